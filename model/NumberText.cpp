/*
 * Converts numbers and truth values to text and back using to_chars and from_chars, which ignore
 * the locale. The formatters write the special doubles as fixed words, and ParseDouble recognises
 * those same words. Parsers trim blanks, handle a leading plus themselves and then demand that the
 * whole remaining text is consumed. A failed parse is an empty optional, never a zero, so callers
 * can tell bad text from a stored 0.
 */
#include "model/NumberText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace NumberText {

namespace {
std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string General(double value, int precision)
{
    std::array<char, 64> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
    std::string text(buffer.data(), result.ptr);
    // to_chars writes a lower-case exponent letter, while the stored form uses an upper-case one.
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}
}  // namespace

std::string RoundTrip(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 0.1 stays "0.1", but 0.1 + 0.2 gives "0.3" at 15 digits, which reads back differently, so it
    // becomes "0.30000000000000004".
    std::string text = General(value, 15);
    auto back = ParseDouble(text);
    // An empty result also means 17 digits: the largest double rounds up at 15 digits and then no
    // longer fits the type.
    if (!back || *back != value) text = General(value, 17);
    return text;
}

std::string Fixed(double value, int decimals)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The largest double has 309 digits before the point, so the buffer leaves room for sign,
    // point and a moderate number of decimals. If the text still does not fit, the result is "0".
    std::array<char, 400> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer.data(), result.ptr);
}

std::string Int(long long value)
{
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string Bool(bool value) { return value ? "True" : "False"; }

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (text.front() == '+') {
        // from_chars rejects a leading plus, so it is removed here. A second sign must be refused,
        // or "+-5" would read as -5.
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    // from_chars also takes "inf" and "nan"; only the forms above count here.
    for (char c : text) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    }
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The character filter lets texts such as "1-2" through; parsing stops after the 1, and the
    // unread rest rejects them.
    if (result.ptr != text.data() + text.size()) return std::nullopt;
    // Beyond the largest double or too small to be told from zero: not a number this store can hold. Read as
    // nothing, like any other unreadable text, whichever form (digits or exponent) it takes.
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" is read to its end but is out of range, while "1.5"
    // parses as 1 and leaves ".5" behind.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

double RoundHalfEven(double value, int decimals)
{
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // Scaling can overflow for huge values, which are returned unchanged, as are NaN and
    // infinities.
    if (!std::isfinite(scaled)) return value;
    // 0.125 to two decimals scales to 12.5, rounds to 12 and gives 0.12.
    return std::nearbyint(scaled) / scale;
}

}  // namespace NumberText
