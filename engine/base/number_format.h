#pragma once
// Numbers shown to a person: integers plainly; floats in the general format
// with at most 7 significant digits, trailing zeros dropped, and the decimal
// separator of the user's locale (read once at start; tests pin '.').
#include <string>

namespace tl {

/// 78 → "78", 3.5 → "3.5" (or "3,5"), 0.1f → "0.1", 1e7 → "1E+07".
std::string FormatFloat(float value, char decimalSeparator = '.');

/// The decimal separator of LC_NUMERIC in the environment ('.' when unknown).
char DecimalSeparatorFromLocale();

}  // namespace tl
