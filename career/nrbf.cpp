#include "career/nrbf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <memory>
#include <vector>

#include "engine/base/utf8.h"

namespace tl {
namespace {

// Record types used by this stream.
constexpr std::uint8_t kStreamHeader = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kObjectString = 0x06;
constexpr std::uint8_t kMemberReference = 0x09;
constexpr std::uint8_t kObjectNull = 0x0A;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kLibrary = 0x0C;
// A run of nulls stands for several absent values, its count held in one byte here and in four for
// the next type. The writer emits one kObjectNull per absent text instead; the reader accepts all
// three.
constexpr std::uint8_t kObjectNullMultiple256 = 0x0D;
constexpr std::uint8_t kObjectNullMultiple = 0x0E;

// Member type bytes: the binary type, and for primitives the primitive type.
constexpr std::uint8_t kBinaryPrimitive = 0;
constexpr std::uint8_t kBinaryString = 1;
// Binary types and primitive types are separate number spaces, so this 1 does not clash with
// kBinaryString: the two kinds of byte sit in different blocks of the class record.
constexpr std::uint8_t kPrimitiveBoolean = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::uint8_t kPrimitiveSingle = 11;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// The writer numbers strings upwards from here because 1 and 2 are taken by the root object and
// the library, and ids must not repeat. The reader does not rely on these values: it takes the
// root id from the header.
constexpr std::int32_t kFirstStringId = 3;
constexpr std::string_view kClassName = "PlayerData";

// Bytes a member's value takes inline (a String member is a record of its own).
constexpr std::size_t InlineWidth(MemberKind kind) {
  switch (kind) {
    case MemberKind::Single: return 4;
    case MemberKind::Int32: return 4;
    case MemberKind::Boolean: return 1;
    case MemberKind::String: return 0;
  }
  return 0;
}

constexpr std::size_t SumOfInlineWidths() {
  std::size_t n = 0;
  for (const MemberInfo& m : kPlayerDataMembers) n += InlineWidth(m.kind);
  return n;
}

constexpr std::size_t kStringMemberCount = MemberCount(MemberKind::String);
constexpr std::size_t kPrimitiveMemberCount = kPlayerDataMemberCount - kStringMemberCount;
constexpr std::size_t kPrimitiveBytes = SumOfInlineWidths();

constexpr std::uint8_t PrimitiveCode(MemberKind kind) {
  switch (kind) {
    case MemberKind::Single: return kPrimitiveSingle;
    case MemberKind::Int32: return kPrimitiveInt32;
    case MemberKind::Boolean: return kPrimitiveBoolean;
    case MemberKind::String: break;
  }
  return 0;
}

const char* KindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::String: return "String";
    case MemberKind::Single: return "Single";
    case MemberKind::Int32: return "Int32";
    case MemberKind::Boolean: return "Boolean";
  }
  return "?";
}

// ---- writing ------------------------------------------------------------------

constexpr char* PutU32(char* p, std::uint32_t v) {
  // Least significant byte first, by shifts, so the result does not depend on the machine's byte
  // order: 300 becomes 2C 01 00 00. Like the other Put functions it checks no space and returns
  // the position after what it wrote; the caller sizes the buffer beforehand.
  p[0] = static_cast<char>(v);
  p[1] = static_cast<char>(v >> 8);
  p[2] = static_cast<char>(v >> 16);
  p[3] = static_cast<char>(v >> 24);
  return p + 4;
}

constexpr char* PutI32(char* p, std::int32_t v) {
  return PutU32(p, static_cast<std::uint32_t>(v));
}

// The bytes of a length-prefixed string of `n` bytes, shortest form.
constexpr std::size_t LpsSize(std::size_t n) {
  // One length byte covers sizes up to 127, and each further 7 bits cost one more. For n = 300,
  // 300 >> 7 is 2, so there are two length bytes and 302 in all. Buffers are sized from this, so
  // it must agree with PutLps.
  std::size_t lengthBytes = 1;
  for (std::size_t rest = n >> 7; rest != 0; rest >>= 7) ++lengthBytes;
  return lengthBytes + n;
}

// Length as 7-bit groups, least significant first, shortest form.
constexpr char* PutLps(char* p, std::string_view s) {
  std::size_t n = s.size();
  do {
    // For a size of 300 the first round takes 300 & 0x7F = 0x2C, leaves n = 2 and so writes 0xAC
    // with the continuation bit; the second writes 0x02 and ends. The loop tests after writing, so
    // an empty string still gets its single 0 length byte.
    auto b = static_cast<std::uint8_t>(n & 0x7F);
    n >>= 7;
    if (n != 0) b |= 0x80;
    *p++ = static_cast<char>(b);
  } while (n != 0);
  return std::copy(s.begin(), s.end(), p);
}

// The class record from its name to its last member type: the same in every
// well-formed file written in the shortest form.
constexpr std::size_t SchemaSize() {
  // Class name, four-byte member count, a binary type byte per member and a primitive type byte
  // per non-text member; the loop adds the member names. BuildSchema must write exactly these
  // parts.
  std::size_t n = LpsSize(kClassName.size()) + 4 + kPlayerDataMemberCount + kPrimitiveMemberCount;
  for (const MemberInfo& m : kPlayerDataMembers) n += LpsSize(m.name.size());
  return n;
}

constexpr std::array<char, SchemaSize()> BuildSchema() {
  std::array<char, SchemaSize()> out{};
  char* p = out.data();
  p = PutLps(p, kClassName);
  p = PutI32(p, static_cast<std::int32_t>(kPlayerDataMemberCount));
  for (const MemberInfo& m : kPlayerDataMembers) p = PutLps(p, m.name);
  for (const MemberInfo& m : kPlayerDataMembers)
    *p++ = static_cast<char>(m.kind == MemberKind::String ? kBinaryString : kBinaryPrimitive);
  for (const MemberInfo& m : kPlayerDataMembers)
    if (m.kind != MemberKind::String) *p++ = static_cast<char>(PrimitiveCode(m.kind));
  // During constant evaluation a throw is a compile error, so a change that makes SchemaSize and
  // the writing above disagree does not build.
  if (p != out.data() + out.size()) throw "the schema's size is miscounted";
  return out;
}

constexpr std::array<char, SchemaSize()> kSchema = BuildSchema();

constexpr std::string_view Schema() { return {kSchema.data(), kSchema.size()}; }

// Everything before the member values: header, library, class record.
std::string BuildPrefix(std::string_view libraryName) {
  constexpr std::size_t kHeaderBytes = 1 + 4 * 4;
  std::string out(kHeaderBytes + 1 + 4 + LpsSize(libraryName.size()) + 1 + 4 + kSchema.size() + 4,
                  '\0');
  char* p = out.data();
  *p++ = static_cast<char>(kStreamHeader);
  p = PutI32(p, kRootId);
  p = PutI32(p, -1);  // header id
  p = PutI32(p, 1);   // major version
  p = PutI32(p, 0);   // minor version
  *p++ = static_cast<char>(kLibrary);
  p = PutI32(p, kLibraryId);
  p = PutLps(p, libraryName);
  *p++ = static_cast<char>(kClassWithMembersAndTypes);
  p = PutI32(p, kRootId);
  p = std::copy(kSchema.begin(), kSchema.end(), p);
  p = PutI32(p, kLibraryId);
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

std::string EncodeWithPrefix(const PlayerData& record, std::string_view prefix) {
  // An upper bound: the prefix, all numbers, one byte for the end record, then each text at its
  // full size even if it turns into a reference. The writing below is unchecked, so the bound must
  // cover the worst case; the final resize cuts off what shared strings saved.
  std::size_t bound = prefix.size() + kPrimitiveBytes + 1;
  for (const MemberInfo& m : kPlayerDataMembers)
    if (m.kind == MemberKind::String) {
      const Text& t = record.*m.text;
      bound += t ? 1 + 4 + LpsSize(t->size()) : 1;  // a reference (5) is never longer
    }
  std::string out(bound, '\0');
  char* p = out.data();
  p = std::copy(prefix.begin(), prefix.end(), p);

  // Strings already written, by object: the same object again becomes a reference.
  std::array<const std::string*, kStringMemberCount> written{};
  std::array<std::int32_t, kStringMemberCount> writtenIds{};
  std::size_t writtenCount = 0;
  std::int32_t nextId = kFirstStringId;

  for (const MemberInfo& m : kPlayerDataMembers) {
    switch (m.kind) {
      case MemberKind::String: {
        // Sameness goes by the string object's address, not its characters: two equal texts held
        // by different objects are both written out in full.
        const std::string* s = (record.*m.text).get();
        if (s == nullptr) {
          *p++ = static_cast<char>(kObjectNull);
          break;
        }
        // 0 can mean "not written yet" because ids start at kFirstStringId.
        std::int32_t earlier = 0;
        for (std::size_t i = 0; i < writtenCount; ++i)
          if (written[i] == s) earlier = writtenIds[i];
        if (earlier != 0) {
          *p++ = static_cast<char>(kMemberReference);
          p = PutI32(p, earlier);
          break;
        }
        written[writtenCount] = s;
        writtenIds[writtenCount++] = nextId;
        *p++ = static_cast<char>(kObjectString);
        p = PutI32(p, nextId++);
        p = PutLps(p, *s);
        break;
      }
      case MemberKind::Single:
        p = PutU32(p, std::bit_cast<std::uint32_t>(record.*m.single));
        break;
      case MemberKind::Int32:
        p = PutI32(p, record.*m.int32);
        break;
      case MemberKind::Boolean:
        *p++ = static_cast<char>((record.*m.boolean) ? 1 : 0);
        break;
    }
  }
  *p++ = static_cast<char>(kMessageEnd);
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

// ---- reading ------------------------------------------------------------------

bool ValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char* end = p + s.size();
  while (p < end) {
    // Plain ASCII, eight bytes at a time.
    while (end - p >= 8) {
      // memcpy reads the word without needing p to be aligned. The mask tests the top bit of all
      // eight bytes, so byte order does not matter; one set bit hands over to the byte-wise path
      // below.
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      if ((word & 0x8080808080808080ull) != 0) break;
      p += 8;
    }
    if (p == end) break;
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    std::uint32_t cp;
    // C0 and C1 are left out because they could only encode code points below 0x80 in two bytes.
    // For ü, C3 BC, the lead gives 3 and the next byte makes (3 << 6) | 0x3C = 0xFC.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;  // continuation byte, overlong lead, or beyond U+10FFFF
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;  // overlong
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;                              // surrogate
    if (cp > 0x10FFFF) return false;
    p += extra + 1;
  }
  return true;
}

// A cursor over the input that never reads past its end.
class Reader {
 public:
  // Holds a view only, so the input has to outlive the reader. pos_ never exceeds the size, which
  // lets the methods subtract it without wrapping. After a failure the cursor may stand in the
  // middle of a record; callers stop there and take Error().
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  /// Skips `expected` when the input continues with exactly those bytes.
  bool SkipIfNext(std::string_view expected) {
    // substr clips at the end of the input, so a short remainder simply compares unequal. On a
    // mismatch the cursor stays put, and ReadSchema can start from the same place.
    if (bytes_.substr(pos_, expected.size()) != expected) return false;
    pos_ += expected.size();
    return true;
  }

  [[gnu::cold, gnu::noinline]] bool Fail(std::size_t at, const std::string& what) {
    error_ = what + " (at byte " + std::to_string(at) + ")";
    return false;
  }
  const std::string& Error() const { return error_; }

  [[gnu::always_inline]] bool Byte(std::uint8_t* v, const char* what) {
    if (bytes_.size() == pos_) [[unlikely]]
      return FailEnd("file ends before ", what);
    *v = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }

  [[gnu::always_inline]] bool U32(std::uint32_t* v, const char* what) {
    if (bytes_.size() - pos_ < 4) [[unlikely]]
      return FailEnd("file ends inside ", what);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    *v = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
         std::uint32_t{b[3]} << 24;
    pos_ += 4;
    return true;
  }

  [[gnu::always_inline]] bool I32(std::int32_t* v, const char* what) {
    std::uint32_t u = 0;
    if (!U32(&u, what)) return false;
    *v = static_cast<std::int32_t>(u);
    return true;
  }

  // A length-prefixed UTF-8 string: 1 to 5 length bytes (padding allowed), the
  // fifth holding at most 3 bits, and the bytes themselves inside the input.
  bool Lps(std::string_view* v, const char* what) {
    std::size_t start = pos_;
    std::uint32_t length = 0;
    if (pos_ < bytes_.size() && (static_cast<std::uint8_t>(bytes_[pos_]) & 0x80) == 0) {
      length = static_cast<std::uint8_t>(bytes_[pos_++]);  // the usual one-byte length
    } else {
      if (!LongLength(&length, start, what)) return false;
    }
    // Checked against the bytes left before the view is made, since substr alone would shorten it
    // silently.
    if (length > bytes_.size() - pos_)
      return Fail(start, std::string(what) + " of " + std::to_string(length) +
                             " bytes runs past the end of the file");
    *v = bytes_.substr(pos_, length);
    pos_ += length;
    if (!ValidUtf8(*v)) return Fail(start, std::string(what) + " is not valid UTF-8");
    return true;
  }

 private:
  // A length of two to five bytes (or the end of the input where one belongs).
  bool LongLength(std::uint32_t* out, std::size_t start, const char* what) {
    std::uint32_t length = 0;
    // Each byte adds 7 bits, lowest first, and a set top bit announces another: AC 02 gives 0x2C +
    // (2 << 7) = 300. Padding such as 85 00 is accepted and gives 5.
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!Byte(&b, what)) return false;
      if (i == 4) {
        // Four bytes have supplied 28 bits, so the fifth may add three more and the length stays
        // below 2^31. The test also refuses a fifth byte with its continuation bit set, so no
        // length takes more than five bytes.
        if (b > 0x07) return Fail(start, std::string("length of ") + what + " is out of range");
        length |= std::uint32_t{b} << 28;
        break;
      }
      length |= std::uint32_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    *out = length;
    return true;
  }

  [[gnu::cold, gnu::noinline]] bool FailEnd(const char* how, const char* what) {
    return Fail(pos_, std::string(how) + what);
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

// A text member whose value refers to a string by id. The string may come later in the stream, so
// Decode resolves it once the end record is reached; the offset is kept for the error message.
struct PendingReference {
  const MemberInfo* member;
  std::int32_t id = 0;
  std::size_t offset;
};

// A string the record keeps: its id, its bytes in the input, and the member
// that holds it (none for a string after the class that only references need).
struct DefinedString {
  std::int32_t id = 0;
  std::string_view value;
  const MemberInfo* member;
};

// Object ids, kept on the stack for any file of usual size and on the heap past that.
class IdList {
 public:
  [[gnu::always_inline]] void Add(std::int32_t id) {
    if (count_ < local_.size()) [[likely]] {
      local_[count_++] = id;
      return;
    }
    Spill(id);
  }
  /// The smallest id listed twice, or nothing.
  std::optional<std::int32_t> Repeat() {
    std::int32_t* first = spill_.empty() ? local_.data() : spill_.data();
    std::int32_t* last = spill_.empty() ? local_.data() + count_ : spill_.data() + spill_.size();
    // Sorting brings equal ids together for adjacent_find: 3, 1, 3, 2 becomes 1, 2, 3, 3 and
    // yields 3. It works in place, so the order of insertion is lost.
    std::sort(first, last);
    std::int32_t* repeat = std::adjacent_find(first, last);
    if (repeat == last) return std::nullopt;
    return *repeat;
  }
  bool Contains(std::int32_t id) const {
    const std::int32_t* first = spill_.empty() ? local_.data() : spill_.data();
    const std::int32_t* last =
        spill_.empty() ? local_.data() + count_ : spill_.data() + spill_.size();
    return std::find(first, last, id) != last;
  }

 private:
  [[gnu::noinline]] void Spill(std::int32_t id) {
    // The first spill copies over all the ids held locally, after which spill_ is the full list.
    // Repeat and Contains depend on that: once spill_ has entries, they look at it alone.
    if (spill_.empty()) spill_.assign(local_.begin(), local_.end());
    spill_.push_back(id);
  }

  std::array<std::int32_t, 2 * kStringMemberCount + 8> local_;
  std::size_t count_ = 0;
  std::vector<std::int32_t> spill_;
};

// A string record after its type byte: a positive id, then the text.
[[gnu::always_inline]] inline bool ReadStringRecord(Reader& r, IdList& ids, std::int32_t* id,
                                                    std::string_view* value, std::size_t start) {
  if (!r.I32(id, "a string record") || !r.Lps(value, "a string")) return false;
  if (*id <= 0) return r.Fail(start, "string id " + std::to_string(*id) + " is not positive");
  ids.Add(*id);
  return true;
}

// The 61 member values in table order, each number stored straight into its field.
struct MemberReader {
  Reader& r;
  PlayerData& record;
  IdList& ids;
  // Each text member adds at most one entry to either pending or defined, so one slot per text
  // member is enough for both while the members are read.
  std::array<PendingReference, kStringMemberCount>& pending;
  std::array<DefinedString, kStringMemberCount>& defined;
  std::size_t pendingCount = 0;
  std::size_t definedCount = 0;
  std::size_t nullsLeft = 0;  // text members still covered by a run of nulls

  bool ReadAll() {
    // Expands to Read<0>() && Read<1>() && ... in table order and stops at the first that returns
    // false. Each member's kind is settled at compile time, so no switch runs for the numbers.
    return [this]<std::size_t... I>(std::index_sequence<I...>) {
      return (Read<I>() && ...);
    }(std::make_index_sequence<kPlayerDataMemberCount>());
  }

  template <std::size_t I>
  [[gnu::always_inline]] bool Read() {
    constexpr const MemberInfo& m = kPlayerDataMembers[I];
    if constexpr (m.kind == MemberKind::Single) {
      std::uint32_t bits = 0;
      if (!r.U32(&bits, m.name.data())) return false;
      record.*m.single = std::bit_cast<float>(bits);
      return true;
    } else if constexpr (m.kind == MemberKind::Int32) {
      return r.I32(&(record.*m.int32), m.name.data());
    } else if constexpr (m.kind == MemberKind::Boolean) {
      std::uint8_t b = 0;
      if (!r.Byte(&b, m.name.data())) return false;
      record.*m.boolean = b != 0;
      return true;
    } else {
      // A run of 3 nulls met at one text member sets nullsLeft to 2; the next two members use them
      // up here without reading a byte. ReadText has already checked that those members are texts,
      // so no number is passed over.
      if (nullsLeft != 0) {
        --nullsLeft;  // absent
        return true;
      }
      return ReadText(I);
    }
  }

  // The record that a text member's value is: a string, null, a run of nulls or a reference.
  bool ReadText(std::size_t i) {
    const MemberInfo& m = kPlayerDataMembers[i];
    std::uint8_t type = 0;
    const std::size_t at = r.Offset();
    if (!r.Byte(&type, m.name.data())) return false;
    switch (type) {
      case kObjectString: {
        std::int32_t id = 0;
        std::string_view value;
        if (!ReadStringRecord(r, ids, &id, &value, at)) return false;
        defined[definedCount++] = {id, value, &m};
        return true;
      }
      case kObjectNull:
        return true;
      case kMemberReference: {
        std::int32_t id = 0;
        if (!r.I32(&id, "a reference")) return false;
        pending[pendingCount++] = {&m, id, at};
        return true;
      }
      case kObjectNullMultiple256:
      case kObjectNullMultiple: {
        std::int32_t count = 0;
        if (type == kObjectNullMultiple256) {
          std::uint8_t small = 0;
          if (!r.Byte(&small, "a null run")) return false;
          count = small;
        } else if (!r.I32(&count, "a null run")) {
          return false;
        }
        // count < 1 is tested before the cast, so a negative count never turns into a huge size.
        // The run includes member i itself: with 61 members, one met at index 50 may cover at most
        // 11.
        if (count < 1 || static_cast<std::size_t>(count) > kPlayerDataMemberCount - i)
          return r.Fail(at, "a run of " + std::to_string(count) + " nulls at member " +
                                std::string(m.name) + " does not fit the members left");
        for (std::size_t k = 1; k < static_cast<std::size_t>(count); ++k) {
          if (kPlayerDataMembers[i + k].kind != MemberKind::String)
            return r.Fail(at, "a run of nulls covers the non-text member " +
                                  std::string(kPlayerDataMembers[i + k].name));
        }
        nullsLeft = static_cast<std::size_t>(count) - 1;  // those members stay absent
        return true;
      }
      default:
        return r.Fail(at, "record type " + std::to_string(type) + " where the text of " +
                              std::string(m.name) + " belongs");
    }
  }
};

// The class name, member names and member types, checked against the table.
bool ReadSchema(Reader& r) {
  // Runs after the byte-for-byte comparison has failed, from the same position. It passes a schema
  // whose string lengths are padded but whose content is equal, and otherwise names the first part
  // that differs. `at` is set before each checked part so that the message points at its start.
  std::int32_t memberCount = 0;
  std::string_view className;
  std::size_t at = r.Offset();
  if (!r.Lps(&className, "the class name")) return false;
  if (className != kClassName) {
    r.Fail(at, "the object is a \"" + std::string(className) + "\", not a PlayerData");
    return false;
  }
  at = r.Offset();
  if (!r.I32(&memberCount, "the member count")) return false;
  if (memberCount != static_cast<std::int32_t>(kPlayerDataMemberCount)) {
    r.Fail(at, "PlayerData has " + std::to_string(memberCount) + " members, not " +
                   std::to_string(kPlayerDataMemberCount));
    return false;
  }
  for (const MemberInfo& m : kPlayerDataMembers) {
    std::string_view name;
    at = r.Offset();
    if (!r.Lps(&name, "a member name")) return false;
    if (name != m.name) {
      r.Fail(at, "member \"" + std::string(name) + "\" where \"" + std::string(m.name) +
                     "\" belongs");
      return false;
    }
  }
  for (const MemberInfo& m : kPlayerDataMembers) {
    std::uint8_t binaryType = 0;
    at = r.Offset();
    if (!r.Byte(&binaryType, "the member types")) return false;
    std::uint8_t expected = m.kind == MemberKind::String ? kBinaryString : kBinaryPrimitive;
    if (binaryType != expected) {
      r.Fail(at, "member " + std::string(m.name) + " has binary type " +
                     std::to_string(binaryType) + ", not " + std::to_string(expected));
      return false;
    }
  }
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (m.kind == MemberKind::String) continue;
    std::uint8_t primitive = 0;
    at = r.Offset();
    if (!r.Byte(&primitive, "the member types")) return false;
    if (primitive != PrimitiveCode(m.kind)) {
      r.Fail(at, "member " + std::string(m.name) + " has primitive type " +
                     std::to_string(primitive) + ", not " + KindName(m.kind));
      return false;
    }
  }
  return true;
}

// Fills `record` from the stream; false, with the reader saying why, when it is not one.
bool Decode(Reader& r, PlayerData& record) {
  std::uint8_t type = 0;
  std::size_t at = r.Offset();
  if (!r.Byte(&type, "the stream header")) return false;
  if (type != kStreamHeader) {
    r.Fail(at, "not a save stream: first record type " + std::to_string(type));
    return false;
  }
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!r.I32(&rootId, "the stream header") || !r.I32(&headerId, "the stream header") ||
      !r.I32(&major, "the stream header") || !r.I32(&minor, "the stream header"))
    return false;
  if (major != 1 || minor != 0) {
    r.Fail(at, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    return false;
  }

  // Every object id seen (root, libraries, strings), checked for repeats at the
  // end. Each such record takes at least 6 bytes of the input, which bounds this list.
  IdList ids;
  IdList libraries;

  // Libraries, then the class record.
  for (;;) {
    at = r.Offset();
    if (!r.Byte(&type, "the class record")) return false;
    if (type == kClassWithMembersAndTypes) break;
    if (type == kLibrary) {
      std::int32_t libraryId = 0;
      std::string_view name;
      if (!r.I32(&libraryId, "a library record") || !r.Lps(&name, "a library name"))
        return false;
      if (libraryId <= 0) {
        r.Fail(at, "library id " + std::to_string(libraryId) + " is not positive");
        return false;
      }
      libraries.Add(libraryId);
      ids.Add(libraryId);
      continue;
    }
    if (type >= 1 && type <= 4) {
      r.Fail(at, "class record of type " + std::to_string(type) + " instead of one with member types");
    } else {
      r.Fail(at, "unexpected record type " + std::to_string(type) + " before the class record");
    }
    return false;
  }

  std::int32_t objectId = 0;
  if (!r.I32(&objectId, "the class record")) return false;
  if (objectId != rootId) {
    r.Fail(at, "class object id " + std::to_string(objectId) + " is not the root id " +
                   std::to_string(rootId));
    return false;
  }
  ids.Add(objectId);
  // Files in the shortest form (all writers we know) match the schema byte for
  // byte; anything else is checked piece by piece.
  if (!r.SkipIfNext(Schema()) && !ReadSchema(r)) return false;
  std::int32_t classLibrary = 0;
  at = r.Offset();
  if (!r.I32(&classLibrary, "the class record")) return false;
  if (!libraries.Contains(classLibrary)) {
    r.Fail(at, "no library record with id " + std::to_string(classLibrary));
    return false;
  }

  // Member values.
  std::array<PendingReference, kStringMemberCount> pending;
  // Strings a member holds or a reference needs: every text member adds at most one.
  std::array<DefinedString, kStringMemberCount> defined;

  auto readString = [&](std::int32_t* id, std::string_view* value, std::size_t start) {
    return ReadStringRecord(r, ids, id, value, start);
  };

  MemberReader members{r, record, ids, pending, defined};
  // Numbers may already be in the record when this fails, so after a false result the record must
  // not be used; DecodePlayerData drops it.
  if (!members.ReadAll()) return false;
  std::size_t pendingCount = members.pendingCount;
  std::size_t definedCount = members.definedCount;

  // Strings placed after the class (targets of references), up to the end record.
  for (;;) {
    at = r.Offset();
    if (!r.Byte(&type, "the end record")) return false;
    if (type == kMessageEnd) break;
    if (type != kObjectString) {
      r.Fail(at, "unexpected record type " + std::to_string(type) + " after the members");
      return false;
    }
    std::int32_t id = 0;
    std::string_view value;
    if (!readString(&id, &value, at)) return false;
    // A string that no member refers to still has its id and text checked, but it gets no entry in
    // defined and is never copied.
    bool wanted = false;
    for (std::size_t k = 0; k < pendingCount; ++k) wanted = wanted || pending[k].id == id;
    bool known = false;
    for (std::size_t k = 0; k < definedCount; ++k) known = known || defined[k].id == id;
    // Each wanted id is added once, and only references want one: the members that
    // hold a string and those that refer to one together are at most the text members.
    if (wanted && !known && definedCount < defined.size()) defined[definedCount++] = {id, value, nullptr};
  }

  // Has to wait for the end record, when the list holds the root, the libraries and all strings.
  // Passing it also means that an id names one object, so the search below can take the first
  // match. The list keeps no offsets, hence byte 0 in the message.
  if (std::optional<std::int32_t> repeat = ids.Repeat()) {
    r.Fail(0, "object id " + std::to_string(*repeat) + " is used twice");
    return false;
  }

  // Where each reference points, checked before any text is made.
  std::array<std::size_t, kStringMemberCount> targets;
  for (std::size_t k = 0; k < pendingCount; ++k) {
    const PendingReference& ref = pending[k];
    std::size_t target = 0;
    while (target < definedCount && defined[target].id != ref.id) ++target;
    if (target < definedCount) {
      targets[k] = target;
    } else if (ref.id == rootId || libraries.Contains(ref.id)) {
      r.Fail(ref.offset, std::string(ref.member->name) + " refers to object " +
                             std::to_string(ref.id) + ", which is not a string");
      return false;
    } else {
      r.Fail(ref.offset, std::string(ref.member->name) + " refers to object " +
                             std::to_string(ref.id) + ", which does not exist");
      return false;
    }
  }

  // The texts, made in one allocation: each its own string object, all kept by one block.
  if (definedCount != 0) {
    // Each Text made below points at one string but shares ownership of the whole array, so all
    // the strings stay in memory until the last such Text is gone.
    std::shared_ptr<std::string[]> block = std::make_shared<std::string[]>(definedCount);
    for (std::size_t k = 0; k < definedCount; ++k) {
      block[k].assign(defined[k].value);
      if (defined[k].member != nullptr) record.*(defined[k].member->text) = Text(block, &block[k]);
    }
    // A referring member gets the address of the same string object as its target, so
    // EncodeWithPrefix finds it shared and writes a reference again.
    for (std::size_t k = 0; k < pendingCount; ++k)
      record.*(pending[k].member->text) = Text(block, &block[targets[k]]);
  }
  return true;
}

// General format with `precision` significant digits, as .NET prints it.
std::string FormatGeneral(float value, int precision) {
  // Needs a finite value, since the text for NaN or infinity has no exponent to find. FormatSingle
  // handles those first, and zero too.
  char buf[64];
  // One digit stands before the point, hence precision - 1 after it. 1234.5 at precision 7 becomes
  // 1.234500e+03, then the digits 1234500 with exponent 3, and 12345 once the trailing zeros are
  // dropped.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                           precision - 1);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  std::size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  std::string_view expText = sci.substr(ePos + 1);
  if (expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Fixed notation for exponents from -4 to precision - 1, otherwise scientific. At precision 7,
  // 1000000 (exponent 6) is printed in full and 10000000 as 1E+07; 0.0001 stays fixed and 0.00001
  // becomes 1E-05.
  if (exponent > -5 && exponent < precision) {
    if (exponent >= 0) {
      auto whole = static_cast<std::size_t>(exponent) + 1;
      // The point falls after exponent + 1 digits. For 1234.5 that is 4, so 12345 splits into 1234
      // and 5; for 1200 the digits are just 12 and two zeros are added.
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  return out;
}

// The three escapes of the dump's own; any other control character (none in a text the
// game writes) is escaped too, so that a crafted save cannot drive the terminal.
void AppendQuoted(std::string& out, const std::string& s) {
  out += '"';
  size_t run = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    const char c = i < s.size() ? s[i] : '\0';
    const char* escape = c == '\n' ? "\\n" : c == '"' ? "\\\"" : c == '\\' ? "\\\\" : nullptr;
    if (!escape && i < s.size()) continue;
    AppendWithControlsEscaped(std::string_view(s).substr(run, i - run), out);
    if (escape) out += escape;
    run = i + 1;
  }
  out += '"';
}

}  // namespace

std::string EncodePlayerData(const PlayerData& record) {
  static const std::string prefix = BuildPrefix(kSaveLibraryName);
  return EncodeWithPrefix(record, prefix);
}

std::string EncodePlayerDataWithLibrary(const PlayerData& record, std::string_view libraryName) {
  // The temporary prefix lives until the end of the full expression, so the view of it is valid
  // for the whole call.
  return EncodeWithPrefix(record, BuildPrefix(libraryName));
}

std::optional<PlayerData> DecodePlayerData(std::string_view bytes, std::string* error) {
  Reader reader(bytes);
  // The record is made in place and reset on failure, so callers never see a half-filled one. Its
  // texts are copies, so `bytes` need not outlive the result. A non-null `error` is emptied on
  // success.
  std::optional<PlayerData> record(std::in_place);
  if (!Decode(reader, *record)) record.reset();
  if (error) *error = record ? std::string() : reader.Error();
  return record;
}

std::string FormatSingle(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";  // negative zero too
  // Seven significant digits when they read back to the same float, else nine.
  std::string shortForm = FormatGeneral(value, 7);
  float back = 0.0f;
  // One third is stored as about 0.333333343; its seven-digit form 0.3333333 reads back as a
  // different float, so nine digits are printed. 0.1 reads back equal and stays 0.1.
  std::from_chars(shortForm.data(), shortForm.data() + shortForm.size(), back);
  if (back == value) return shortForm;
  return FormatGeneral(value, 9);
}

std::string DumpPlayerData(const PlayerData& record) {
  std::string out;
  out.reserve(2048);
  for (const MemberInfo& m : kPlayerDataMembers) {
    out += m.name;
    out += '=';
    switch (m.kind) {
      case MemberKind::String:
        if (const Text& t = record.*m.text) AppendQuoted(out, *t);
        else out += "<null>";
        break;
      case MemberKind::Single: out += FormatSingle(record.*m.single); break;
      case MemberKind::Int32: out += std::to_string(record.*m.int32); break;
      case MemberKind::Boolean: out += (record.*m.boolean) ? "true" : "false"; break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace tl
