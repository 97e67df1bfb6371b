// What the C++ library of Debian's emscripten (3.1.6, libc++ of LLVM 14) lacks of C++20 and
// the game uses, for the page build only (force-included by web/CMakeLists.txt): the
// desktop build uses the standard library's own. Each stand-in gives the same results: the
// bits of bit_cast, the correctly rounded digits of the C library's printf and strtof for
// the floating-point conversions, and a shared array of default-made elements.
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
  const char* pattern = format == chars_format::scientific ? "%.*e"
                        : format == chars_format::fixed    ? "%.*f"
                                                           : "%.*g";
  const int n = std::snprintf(first, size_t(last - first), pattern, precision, double(value));
  if (n < 0 || n >= last - first) return {last, errc::value_too_large};
  return {first + n, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  std::string text(first, last);
  char* end = nullptr;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  value = parsed;
  return {first + (end - text.c_str()), errc()};
}

template <class T>
  requires is_unbounded_array_v<T>
shared_ptr<T> make_shared(size_t count) {
  using Element = remove_extent_t<T>;
  return shared_ptr<T>(new Element[count](), default_delete<T>());
}

}  // namespace std
#endif
