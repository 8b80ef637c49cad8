#pragma once
// Checks the form of an e-mail address; an internationalised domain is checked in its ASCII form.
#include <string_view>

namespace Common {

class EmailValidator {
public:
    static bool IsValidEmail(std::string_view strIn);
};

}  // namespace Common
