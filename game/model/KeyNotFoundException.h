#pragma once
// Raised when a value is read by a key its map does not hold: a programming error (an undeclared key).
#include <stdexcept>
#include <string>

namespace Common::Model {

class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

}  // namespace Common::Model
