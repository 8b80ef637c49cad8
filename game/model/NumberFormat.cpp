/*
 * Writes a number by taking its rounded significant digits and decimal exponent from to_chars and
 * laying them out again in fixed or exponent form. Both public functions share FormatGeneral and
 * differ only in precision.
 */
#include "game/model/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Common::Model::NumberFormat {

namespace {
// Compared with the unrounded value: the double 0.00001 stays fixed, while the float 0.00001f is
// slightly smaller and gives 1E-05.
constexpr double SMALLEST_FIXED = 0.00001;

std::string FormatGeneral(double value, int precision) {
    // These texts have no 'e' for the digit loop below to stop at. The zero test also drops the
    // sign of -0.0.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    // Rounding to the significant digits first: the exponent is that of the rounded value, so that
    // 9999999.6 written with 7 digits is 1E+07, not 10000000.
    char buffer[64];
    // One digit stands before the point, hence precision - 1 after it. The spare byte holds the
    // terminator atoi needs.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                       std::chars_format::scientific, precision - 1);
    *written.ptr = '\0';
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string digits;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= precision || std::fabs(value) < SMALLEST_FIXED) {
        out += digits[0];
        // Appended rather than "." + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
        if (digits.size() > 1) out.append(".").append(digits, 1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        // 1500 has digits "15" and exponent 3, so it is padded to four places; 12.5 has "125" and
        // exponent 1, so the point goes after two.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // 0.00123 has exponent -3, so two zeros precede "123".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}
}  // namespace

std::string FormatFloat(float value) {
    return FormatGeneral(static_cast<double>(value), 7);
}

std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

}  // namespace Common::Model::NumberFormat
