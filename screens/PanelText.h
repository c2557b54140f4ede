#pragma once
// Number texts shared by the spending panels.
#include <string>

namespace PanelText {

// The plain decimal text of a double: 15 significant digits, trailing zeros dropped (0.07 * 100 gives "7").
std::string Decimal(double value);
// One digit after the point, at least one before it, halves away from zero ("#0.0").
std::string OneDecimal(double value);

}  // namespace PanelText
