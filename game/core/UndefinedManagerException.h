#pragma once
// Thrown by a manager lookup that finds nothing; callers that treat a manager as optional catch this.
#include <stdexcept>
#include <string>

namespace Common::Managers {

class UndefinedManagerException : public std::runtime_error {
public:
    explicit UndefinedManagerException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Common::Managers
