#pragma once
// Locale-independent number texts: the stored forms of the key-value store
// and the fixed-decimal forms of tracking events and log lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NumberText {

// Round-trip form: 15 significant digits, or 17 when 15 do not read back
// exactly; scientific with an upper-case E and a two-digit exponent when the
// exponent is below -4 or at least the digits used; "NaN", "Infinity",
// "-Infinity" for the special values.
std::string RoundTrip(double value);
// Exactly `decimals` digits after the point ("{0:F2}").
std::string Fixed(double value, int decimals);
std::string Int(long long value);
std::string Bool(bool value);  // "True" / "False"

// Surrounding blanks and a leading '+' are accepted; anything else that is
// not a whole number of the right form gives nothing, and so does a number
// out of the type's range (for doubles: overflow and underflow alike).
std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
// Ignores letter case and surrounding blanks.
std::optional<bool> ParseBool(std::string_view text);

// Halves to the even neighbour.
double RoundHalfEven(double value);
double RoundHalfEven(double value, int decimals);

}  // namespace NumberText
