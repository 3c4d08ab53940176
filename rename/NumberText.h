#pragma once

#include <QString>

namespace NumberText {

// True for a decimal number: optional blanks (any white space), an optional sign "+" or "-",
// ASCII digits with an optional decimal point and fraction (at least one digit: "5", "5.", ".5"),
// optional blanks. Exponents ("1e3"), thousands separators ("1,000") and full-width digits are
// not numbers, so a count is only ever read one way.
bool isNumericText(const QString &text);

// The numeric text rounded to the nearest integer, a half to the even neighbour (2.5 gives 2,
// 3.5 gives 4), worked out on the decimal digits so that no fraction is misread through binary
// floating point. Throws OperationError when text is not numeric or the result does not fit a
// signed 32-bit integer.
qint32 toInt32(const QString &text);

} // namespace NumberText
