/*
 * Turns an amount into its whole decimal digits and cuts the short text straight out of that
 * string, so no rounding can creep in.
 */
#include "model/NumberFormatter.h"

#include <array>
#include <charconv>
#include <cmath>

#include <boost/multiprecision/cpp_int.hpp>

const std::string NumberFormatter::units = "kmbtqQsSONdUD";

namespace {
// The exact decimal digits of a whole-numbered double.
std::string WholeDigits(double whole)
{
    // Below this bound the value fits a long long; larger ones go through a big integer, which
    // keeps every digit.
    if (whole < 9.0e18) {
        std::array<char, 24> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(whole));
        return std::string(buffer.data(), result.ptr);
    }
    boost::multiprecision::cpp_int big(whole);
    return big.str();
}
}  // namespace

std::string NumberFormatter::Format(double num, int ndigits)
{
    if (!std::isfinite(num)) return "0";
    double whole = std::trunc(num);
    if (whole < 0) {
        std::string text = Format(-whole, ndigits);
        text.insert(text.begin(), '-');
        return text;
    }
    std::string s = WholeDigits(whole);
    std::size_t n = s.size();
    std::size_t r = n % 3;
    std::size_t h = r == 0 ? 3 : r;
    // h digits stand before the point and g counts the thousands. 1234567 with two digits has h =
    // 1 and g = 2, giving "1.23m"; 123456 has h = 3 and g = 1, giving "123.45k".
    long g = static_cast<long>(n / 3) - (r == 0 ? 1 : 0);
    if (g <= 0) return s;
    std::size_t digits = ndigits < 0 ? 0 : static_cast<std::size_t>(ndigits);
    std::string out;
    out.reserve(h + 1 + digits + 1);
    out.append(s, 0, h);
    out.push_back('.');
    out.append(s, h, digits);
    // Past the last unit letter, from 1e42 on, the mark is '!'.
    if (g > static_cast<long>(units.size()))
        out.push_back('!');
    else
        out.push_back(units[static_cast<std::size_t>(g - 1)]);
    return out;
}
