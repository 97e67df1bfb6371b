/*
 * Converts between UTF-8 bytes and code points and finds where code points begin. DecodeUtf8
 * checks a whole sequence, while counting and stepping only tell continuation bytes from others,
 * so on broken text the two can disagree. The escaping loop relies on DecodeUtf8 moving `at`
 * forward even when it fails.
 */
#include "engine/base/utf8.h"

namespace tl {
namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// `at` must be below text.size(), as the lead byte is read unchecked.
bool DecodeUtf8(std::string_view text, size_t& at, uint32_t& cp) {
  auto lead = static_cast<unsigned char>(text[at]);
  // The lead's high bits give the number of continuation bytes, -1 for a byte that cannot lead:
  // 0xC3 >> 5 is 6, so one follows.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    cp = lead;
    ++at;
    return true;
  }
  // at + extra is the index of the last byte needed, so a sequence cut off by the end fails before
  // any read past it.
  if (extra < 0 || at + size_t(extra) >= text.size()) {
    ++at;
    return false;
  }
  // The mask keeps the lead's payload bits: 0xC3 0xA4 gives 3, then (3 << 6) | 0x24 = 0xE4.
  uint32_t value = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto next = static_cast<unsigned char>(text[at + size_t(k)]);
    if (!Continues(next)) {
      ++at;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by `extra`; 0xC0 0x80 yields 0, below 0x80, and is refused as overlong.
  static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return false;
  }
  cp = value;
  at += size_t(extra) + 1;
  return true;
}

void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

int CountCodePoints(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if (!Continues(c)) ++n;
  return n;
}

size_t NextCodePointStart(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && Continues(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

size_t LastCodePointStart(std::string_view text) {
  if (text.empty()) return 0;
  size_t at = text.size() - 1;
  while (at > 0 && Continues(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

void AppendWithControlsEscaped(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    uint32_t cp = 0;
    // Only the byte at `start` is escaped on failure; the next one is tried afresh as a lead.
    if (!DecodeUtf8(text, at, cp)) {
      const auto byte = static_cast<unsigned char>(text[start]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else if ((cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F)) {
      // Two digits are enough, since cp is at most 0x9F here.
      out += "\\u00";
      out += kHex[cp >> 4];
      out += kHex[cp & 15];
    } else {
      out.append(text.substr(start, at - start));
    }
  }
}

std::string WithControlsEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendWithControlsEscaped(text, out);
  return out;
}

}  // namespace tl
