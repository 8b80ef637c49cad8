#pragma once
// What a screen is handed when it starts; screens that take arguments derive their own parameter type.
#include <memory>

class StartParameter {
public:
    virtual ~StartParameter() = default;
};

using StartParameterPtr = std::shared_ptr<StartParameter>;

// The parameter as the screen's own type, or none when absent or of another type.
template <class T>
std::shared_ptr<T> StartParameterAs(const StartParameterPtr& parameter) {
    return std::dynamic_pointer_cast<T>(parameter);
}
