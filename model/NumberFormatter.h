#pragma once
// Short money texts: leading digits, a point, `ndigits` further digits cut
// off (not rounded) and one unit letter per power of a thousand.
#include <string>

class NumberFormatter {
public:
    static const std::string units;  // "kmbtqQsSONdUD"

    // Amounts below 1000 come back as plain whole numbers. Not-a-number and
    // infinities give "0"; negative amounts get a leading "-".
    static std::string Format(double num, int ndigits);
};
