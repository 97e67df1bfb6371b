#pragma once
// UTF-8, the one encoding of every text in the engine: decoding and encoding
// code points, counting them, and finding where they begin.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

/// Decodes the code point that starts at `at` into `cp` and moves `at` past it. False (and
/// `at` moved on by one byte) for a broken sequence: a stray or missing continuation byte,
/// an overlong form, a surrogate or a value above U+10FFFF.
bool DecodeUtf8(std::string_view text, size_t& at, uint32_t& cp);
/// Appends `cp` (at most U+10FFFF) encoded.
void AppendUtf8(uint32_t cp, std::string& out);
/// Code points in `text` (each byte that does not continue a sequence counts as one).
int CountCodePoints(std::string_view text);
/// Where the code point after the one that starts at `at` begins (`text.size()` at the end).
size_t NextCodePointStart(std::string_view text, size_t at);
/// Where the last code point of `text` begins (0 for empty text).
size_t LastCodePointStart(std::string_view text);

/// Appends `text` with nothing left that a terminal would act on: a control character
/// (U+0000 to U+001F but the tab, U+007F to U+009F) written as `\u00XX`, and a byte that
/// belongs to no whole UTF-8 sequence as `\xNN`; every other letter as it is.
void AppendWithControlsEscaped(std::string_view text, std::string& out);
/// The same, as a new text.
std::string WithControlsEscaped(std::string_view text);

}  // namespace tl
