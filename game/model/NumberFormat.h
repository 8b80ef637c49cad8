#pragma once
// The text form of numbers in stored model text and JSON: general format with at most 7 (float) or 15
// (double) significant digits, a point as decimal separator, and exponent form (2.684512E+08, 1E-05)
// for magnitudes from 10^digits up or below 0.00001. Stored delivery times depend on this exact form.
#include <string>

namespace Common::Model::NumberFormat {

std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace Common::Model::NumberFormat
