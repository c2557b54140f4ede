/*
 * Turns doubles into text by working on the digits snprintf prints; OneDecimal rounds those digits
 * itself.
 */
#include "screens/PanelText.h"

#include <cmath>
#include <cstdio>

#include "model/NumberText.h"

namespace PanelText {

std::string Decimal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string OneDecimal(double value)
{
    if (!std::isfinite(value)) return NumberText::Fixed(value, 1);
    // The exact decimal expansion, rounded at the first decimal with halves away from zero.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(value));
    std::string digits(buffer);
    const std::size_t point = digits.find('.');
    // Looks at the second decimal only: 0.25 has '5' there and gives "0.3".
    const bool up = digits[point + 2] >= '5';
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, 1);
    // Carries through nines: 9.96 keeps "99", which turns to "00", gains a '1' and becomes "10.0".
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    std::string out = kept.substr(0, kept.size() - 1) + "." + kept.back();
    // Drops the sign of a rounded zero: -0.04 gives "0.0".
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + out;
}

}  // namespace PanelText
