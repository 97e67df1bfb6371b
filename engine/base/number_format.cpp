/*
 * Formats floats for display through printf's general format and finds the user's decimal
 * separator from the environment.
 */
#include "engine/base/number_format.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>

namespace tl {

std::string FormatFloat(float value, char decimalSeparator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to 0, so "-0" is never shown.
  if (value == 0) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", double(value));
  std::string s = buf;
  // %G keeps trailing zeros only with '#'; it may print an exponent as E+07.
  auto e = s.find('E');
  // The exponent is split off first, so trimming zeros cannot touch it: "1.234568E+07" becomes
  // "1.234568" and "E+07".
  std::string mantissa = s.substr(0, e), exponent = e == std::string::npos ? "" : s.substr(e);
  // Only digits after a point may be trimmed; without this check "100" would shrink to "1".
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  if (!exponent.empty()) {
    // "E+07" stays two digits at least, as the general format shows it.
    std::string sign = exponent.substr(1, 1), digits = exponent.substr(2);
    while (digits.size() > 2 && digits.front() == '0') digits.erase(0, 1);
    exponent = "E" + sign + digits;
  }
  for (char& c : mantissa)
    if (c == '.') c = decimalSeparator;
  return mantissa + exponent;
}

char DecimalSeparatorFromLocale() {
  const char* name = nullptr;
  // The first variable that is set and not empty decides, so LC_ALL overrides the other two.
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      name = v;
      break;
    }
  if (!name) return '.';
  try {
    // The constructor throws for a locale the system does not have, which leads to '.'.
    std::locale loc(name);
    return std::use_facet<std::numpunct<char>>(loc).decimal_point();
  } catch (const std::exception&) {
    return '.';
  }
}

}  // namespace tl
