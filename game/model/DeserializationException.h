#pragma once
// Raised by the typed JSON reader when a tree value cannot become the asked-for type.
#include <stdexcept>
#include <string>

namespace Common::Model {

class DeserializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a text that should hold a number does not.
class FormatException : public std::runtime_error {
public:
    FormatException() : std::runtime_error("Input string was not in a correct format.") {}
};

}  // namespace Common::Model
