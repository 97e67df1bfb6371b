/*
 * Exercises the PlayerData save codec from both ends: records go through the encoder and back
 * through the decoder, and hand-assembled byte streams go to the decoder alone. The small helpers
 * build single records, and Stream joins them into a whole default file whose parts a case edits
 * before Bytes() puts them together. The decoder is thus checked against bytes the encoder did not
 * make, including layouts the encoder's own rules would not give. Fixture files supply reference
 * bytes and dump texts. Pointer comparisons matter as much as text comparisons here, because which
 * members share one Text object is part of what a save keeps.
 */
#include "career/nrbf.h"

#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "career/testing/save_records.h"

namespace tl {
namespace {

using testing::FirstLines;
using testing::NrbfFixtureDir;
using testing::ReadBytes;
using testing::SampleRecord;

// The library name stored in the default fixture. Encoding under this name is what lets the output
// be compared with that file byte for byte.
constexpr std::string_view kPeerLibrary =
    "PlayerDataPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// ---- a small stream assembler for hand-made inputs ----------------------------

std::string I32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
          static_cast<char>(u >> 24)};
}

// Puts the byte length in front of the text, seven bits per byte with the lowest group first; the
// high bit says another length byte follows. A length of 202 (0xCA) leaves 0x4A in the low group,
// written as CA, and then 1, giving CA 01.
std::string Lps(std::string_view s) {
  std::string out;
  std::size_t n = s.size();
  // The body runs before the test, so an empty text still gets its single length byte of zero.
  do {
    auto b = static_cast<unsigned char>(n & 0x7F);
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (n);
  return out.append(s);
}

// Records are put together by appends: GCC 12 at -O3 warns falsely (-Wrestrict) on
// "literal" + std::string&&.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  // Parts given as plain literals become views that end at the first NUL, so a zero byte has to
  // come in as a std::string with an explicit length. The parts may be temporaries, as they live
  // until the caller's full expression ends and are copied here.
  for (std::string_view part : parts) out.append(part);
  return out;
}
// A string record: type byte 6, the object id, then the prefixed text. The id is what Ref() names,
// and it must be unique among the stream's objects.
std::string Str(std::int32_t id, std::string_view s) { return Join({"\x06", I32(id), Lps(s)}); }
// A reference record: type byte 9 and the id of a string defined elsewhere in the stream, five
// bytes in all.
std::string Ref(std::int32_t id) { return Join({"\x09", I32(id)}); }
// A null record is this one byte; it takes no id, so absent texts do not use up numbers.
const std::string kNull = "\x0A";

// An unknown name marks the test as failed but does not stop it: the caller goes on with member 0,
// which keeps the index valid.
std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kPlayerDataMembers.size(); ++i)
    if (kPlayerDataMembers[i].name == name) return i;
  ADD_FAILURE() << "no member " << name;
  return 0;
}

// Every part of a stream, each editable before it is put together.
struct Stream {
  // Seventeen bytes: record type 0, root id 1, header id -1, then version 1.0. The root id has to
  // equal the id in classStart, so a case that changes one changes both unless the mismatch is its
  // point.
  std::string header = std::string("\x00", 1) + I32(1) + I32(-1) + I32(1) + I32(0);
  // Library record with id 2; classLibrary below must name an id defined here.
  std::string libraries = "\x0C" + I32(2) + Lps(kSaveLibraryName);
  // Record type 5, a class that carries its member names and types. The count of 61 is written on
  // its own and does not follow the size of names, so a case can make the two disagree.
  std::string classStart = "\x05" + I32(1) + Lps("PlayerData") + I32(61);
  std::vector<std::string> names;
  // One byte per member: 1 for a text, 0 for a primitive.
  std::vector<std::string> types;
  // Holds entries for non-text members only, so an index here is not a member index: entry 0
  // belongs to the first primitive member, while member 0, pName, is a text and has none.
  std::vector<std::string> primitives;
  std::string classLibrary = I32(2);
  std::vector<std::string> values;  // one per member
  // Everything after the last member value. Cases put extra string records in front of the end
  // record here, or drop the end record.
  std::string tail = "\x0B";

  // The default record: every text absent, pAge 17.
  Stream() {
    for (const MemberInfo& m : kPlayerDataMembers) {
      names.push_back(Lps(m.name));
      types.push_back(m.kind == MemberKind::String ? "\x01" : std::string("\x00", 1));
      // The primitive code and the value must agree in width, as the reader has no other way to
      // find where the next value starts: Single and Int32 take four bytes, Boolean one.
      switch (m.kind) {
        case MemberKind::String: values.push_back(kNull); break;
        case MemberKind::Single: primitives.push_back("\x0B"); values.push_back(I32(0)); break;
        case MemberKind::Int32:
          primitives.push_back("\x08");
          values.push_back(I32(m.name == "pAge" ? 17 : 0));
          break;
        case MemberKind::Boolean:
          primitives.push_back("\x01");
          values.push_back(std::string("\x00", 1));
          break;
      }
    }
  }
  // Returns the member's raw bytes for editing. They may be replaced by a record of another
  // length, or by nothing when a null run on an earlier member already covers this one.
  std::string& value(std::string_view member) { return values[IndexOf(member)]; }
  // The order is fixed by the format: all names, then all type bytes, then all primitive codes,
  // then the class's library id, and only after those the values. Nothing is checked, so a broken
  // part goes into the stream as it is.
  std::string Bytes() const {
    std::string out = header + libraries + classStart;
    for (const auto& n : names) out += n;
    for (const auto& t : types) out += t;
    for (const auto& p : primitives) out += p;
    out += classLibrary;
    for (const auto& v : values) out += v;
    return out + tail;
  }
};

// ---- fixtures -----------------------------------------------------------------

TEST(SaveFormatTest, FixturesDecodeToTheirDumps) {
  for (const char* name : {"default", "sample"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto record = DecodePlayerData(ReadBytes(NrbfFixtureDir() / (std::string(name) + ".mrd")),
                                   &error);
    ASSERT_TRUE(record) << error;
    // Only the first 61 lines are compared, one for each member; whatever else the text file may
    // hold is left out.
    EXPECT_EQ(DumpPlayerData(*record),
              FirstLines(ReadBytes(NrbfFixtureDir() / (std::string(name) + ".txt")), 61));
  }
}

TEST(SaveFormatTest, SampleFixtureKeepsSharedTextsShared) {
  auto record = DecodePlayerData(ReadBytes(NrbfFixtureDir() / "sample.mrd"), nullptr);
  ASSERT_TRUE(record);
  // Compares addresses, not contents: two equal but separate texts would fail here.
  EXPECT_EQ(record->pKitNumber.get(), record->pNumber.get());
  EXPECT_EQ(record->pwcLeg4.get(), record->pLeg3.get());
  // Equal content written twice stays two objects.
  ASSERT_TRUE(record->pFin && record->pFootTwo);
  EXPECT_NE(record->pFin.get(), record->pFootTwo.get());
  EXPECT_TRUE(SameValues(*record, SampleRecord()));
}

TEST(SaveFormatTest, DefaultRecordEncodesAsTheFixture) {
  const std::string fixture = ReadBytes(NrbfFixtureDir() / "default.mrd");
  EXPECT_EQ(EncodePlayerDataWithLibrary(PlayerData{}, kPeerLibrary), fixture);

  // Our own library name changes the library record and nothing else.
  const std::string ours = EncodePlayerData(PlayerData{});
  // The name starts at 0x16 = 22, after the 17-byte header, the library record's type byte and its
  // four-byte id. The peer name has 69 characters and one length byte, so in the fixture it ends
  // at 22 + 1 + 69 = 92 = 0x5C.
  const std::size_t nameAt = 0x16, fixtureEnd = 0x5C;
  // Counts one length byte, which holds while the library name is shorter than 128 characters. At
  // 64 characters our name ends at 87, and from there on both files must match again.
  const std::size_t ourEnd = nameAt + 1 + kSaveLibraryName.size();
  EXPECT_EQ(ours.substr(0, nameAt), fixture.substr(0, nameAt));
  EXPECT_EQ(ours.substr(nameAt, ourEnd - nameAt), Lps(kSaveLibraryName));
  EXPECT_EQ(ours.substr(ourEnd), fixture.substr(fixtureEnd));
}

TEST(SaveFormatTest, SampleRecordRoundTripsWithTheFixtureLayout) {
  const std::string fixture = ReadBytes(NrbfFixtureDir() / "sample.mrd");
  const std::string ours = EncodePlayerDataWithLibrary(SampleRecord(), kPeerLibrary);
  // Same records in the same places; only the string ids differ (the other writer skips one).
  EXPECT_EQ(ours.size(), fixture.size());
  auto back = DecodePlayerData(ours, nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameValues(*back, SampleRecord()));
  EXPECT_EQ(DumpPlayerData(*back),
            FirstLines(ReadBytes(NrbfFixtureDir() / "sample.txt"), 61));
}

// ---- texts --------------------------------------------------------------------

TEST(SaveFormatTest, KitNumberSharingSurvivesTheFile) {
  struct Case {
    const char* name;
    bool sameObject;
  };
  for (Case c : {Case{"kit number is the chosen number", true},
                 Case{"kit number is an equal copy", false}}) {
    SCOPED_TRACE(c.name);
    PlayerData p;
    p.pName = MakeText("Ada");
    p.pNumber = MakeText("10");
    // Both cases hold equal text; only the object identity differs, and that alone must decide
    // between a reference and a second string record.
    p.pKitNumber = c.sameObject ? p.pNumber : MakeText("10");
    const std::string bytes = EncodePlayerData(p);
    // pName takes id 3, the first id given to a text, so pNumber gets 4.
    const std::string numberRecord = Str(4, "10");
    const std::size_t at = bytes.find(numberRecord);
    ASSERT_NE(at, std::string::npos);
    // Five bytes are a type byte and an id: a whole reference, or the start of a string record.
    // This works because pKitNumber directly follows pNumber in the stream.
    const std::string after = bytes.substr(at + numberRecord.size(), 5);
    EXPECT_EQ(after, c.sameObject ? Ref(4) : Str(5, "10").substr(0, 5));

    auto back = DecodePlayerData(bytes, nullptr);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->pKitNumber);
    EXPECT_EQ(*back->pKitNumber, "10");
    EXPECT_EQ(back->pKitNumber.get() == back->pNumber.get(), c.sameObject);
  }
}

// The length prefix counts UTF-8 bytes, not characters. The last name is 200 letters plus a
// two-byte character, 202 bytes, so its prefix is CA 01; a count of characters would give 201 and
// cut the text.
TEST(SaveFormatTest, NonAsciiTextIsStoredAsUtf8Bytes) {
  const std::string names[] = {
      "M\xC3\xBCller",                                               // ü
      "\xC4\xB0stanbul \xC4\x9F\xC3\xBC\xC5\x9F\xC3\xA7\xC3\xB6 \xC4\xB1I",  // İ ğ ü ş ç ö ı
      "Gol \xF0\x9F\x98\x80",                                        // emoji, 4 bytes
      std::string(200, 'x') + "\xC3\xA9",                            // two-byte length
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    PlayerData p;
    p.pName = MakeText(name);
    const std::string bytes = EncodePlayerData(p);
    EXPECT_NE(bytes.find(Str(3, name)), std::string::npos);
    auto back = DecodePlayerData(bytes, nullptr);
    ASSERT_TRUE(back && back->pName);
    EXPECT_EQ(*back->pName, name);
  }
}

// An empty text is a string record of length zero and an absent one a null record, so the decoder
// must give back a Text object for the first and a null pointer for the second.
TEST(SaveFormatTest, AbsentAndEmptyTextsStayApart) {
  PlayerData p;
  p.pLeg2 = MakeText("");
  auto back = DecodePlayerData(EncodePlayerData(p), nullptr);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->pLeg2);
  EXPECT_EQ(*back->pLeg2, "");
  EXPECT_FALSE(back->pLeg3);
}

// ---- numbers ------------------------------------------------------------------

TEST(SaveFormatTest, NumbersKeepTheirExactBits) {
  PlayerData p;
  p.pScore = std::bit_cast<float>(0xFFC00000u);  // the NaN .NET writes
  p.pSoloScore = -0.0f;
  p.m2 = std::numeric_limits<float>::denorm_min();
  p.pOvr = -std::numeric_limits<float>::infinity();
  p.pTeam = std::numeric_limits<std::int32_t>::min();
  p.pAge = -1;
  p.ppT = std::numeric_limits<std::int32_t>::max();
  p.pFinded = true;
  auto back = DecodePlayerData(EncodePlayerData(p), nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameValues(*back, p));
  // The bits are compared because ordinary float comparison cannot tell: a NaN is unequal to
  // itself, and -0.0f equals 0.0f.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back->pScore), 0xFFC00000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back->pSoloScore), 0x80000000u);
}

TEST(SaveFormatTest, SinglesPrintInRoundTripFormat) {
  // Expected texts are what the .NET runtime's "R" format prints for these bits.
  struct Case {
    std::uint32_t bits;
    const char* text;
  };
  // Several rows sit on either side of a change in notation: 9999999 prints plain but 1E+07 with
  // an exponent, and 0.0001 plain but 1E-05 not. The size alone does not decide, since 16777216
  // needs eight digits and stays plain. Minus zero prints as 0, and both NaN signs print alike.
  const Case cases[] = {
      {0x3DCCCCCD, "0.1"},         {0x3F800000, "1"},           {0x4B800000, "16777216"},
      {0x4B800001, "16777218"},    {0x4CBEBC20, "1E+08"},       {0x5F5E1000, "1.600129E+19"},
      {0x7F7FFFFF, "3.40282347E+38"}, {0x00000001, "1.401298E-45"},
      {0x00800000, "1.17549435E-38"}, {0x3727C5AC, "1E-05"},    {0x47C35000, "100000"},
      {0x49960B3C, "1229159.5"},   {0x4996B438, "1234567"},     {0x7FC00000, "NaN"},
      {0xFFC00000, "NaN"},         {0x7F800000, "Infinity"},    {0xFF800000, "-Infinity"},
      {0x80000000, "0"},           {0x3EAAAAAB, "0.333333343"}, {0x42F6E979, "123.456"},
      {0x358637BD, "1E-06"},       {0x38D1B717, "0.0001"},      {0x3F8CCCCD, "1.1"},
      {0x49F423FC, "1999999.5"},   {0x4B189680, "1E+07"},       {0x4B18967F, "9999999"},
      {0xBE800000, "-0.25"},       {0xC2A30000, "-81.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatSingle(std::bit_cast<float>(c.bits)), c.text) << std::hex << c.bits;
}

TEST(SaveFormatTest, DumpQuotesTexts) {
  PlayerData p;
  p.pName = MakeText("say \"hi\"\\\n\tok");
  p.pNumber = MakeText("");
  const std::string dump = DumpPlayerData(p);
  // Quotes, backslashes and newlines are escaped while the tab goes out raw. Taking three lines
  // also proves the newline is escaped: a raw one would split pName over two lines and push
  // pKitNumber out of the comparison.
  EXPECT_EQ(FirstLines(dump, 3),
            "pName=\"say \\\"hi\\\"\\\\\\n\tok\"\npNumber=\"\"\npKitNumber=<null>\n");
}

TEST(SaveFormatTest, DumpEscapesWhatATerminalWouldActOn) {
  // The dump's own escapes stay as they are (a peer prints ordinary texts the same); every
  // other control character, and a byte of no UTF-8 sequence, is written out.
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"ordinary letters", "Zoë 漢 ⚽", "\"Zoë 漢 ⚽\""},
      {"the tab", "a\tb", "\"a\tb\""},
      {"an escape sequence", "\x1b[31mred", "\"\\u001b[31mred\""},
      {"a carriage return", "ok\rfake", "\"ok\\u000dfake\""},
      {"a NUL", std::string("a\0b", 3), "\"a\\u0000b\""},
      {"DEL", "a\x7f", "\"a\\u007f\""},
      {"a C1 control (CSI)", "a\xc2\x9b" "2J", "\"a\\u009b2J\""},
      {"a stray byte", "a\x9b" "2J", "\"a\\x9b2J\""},
      {"next to the dump's own escapes", "\"\x1b\\\n", "\"\\\"\\u001b\\\\\\n\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p;
    p.pName = MakeText(c.text);
    EXPECT_EQ(FirstLines(DumpPlayerData(p), 1), "pName=" + c.shown + "\n");
  }
}

// ---- what the reader takes ----------------------------------------------------

TEST(SaveReaderTest, AcceptsEveryValidVariant) {
  struct Case {
    const char* name;
    // Changes a fresh default stream, so a case states only what differs from a plain valid file.
    std::function<void(Stream&)> edit;
    std::function<void(const PlayerData&)> check;
  };
  // Together these show what the reader must not insist on: particular ids, ascending ids,
  // definitions before references, or shortest length prefixes.
  const Case cases[] = {
      {"another library name and id",
       [](Stream& s) {
         s.libraries = "\x0C" + I32(7) + Lps("GameData, Version=2.1.0.0, Culture=neutral, PublicKeyToken=abc");
         s.classLibrary = I32(7);
       },
       [](const PlayerData& p) { EXPECT_EQ(p.pAge, 17); }},
      {"two libraries, the class filed under the second",
       [](Stream& s) {
         s.libraries += "\x0C" + I32(9) + Lps("Other");
         s.classLibrary = I32(9);
       },
       [](const PlayerData& p) { EXPECT_EQ(p.pAge, 17); }},
      {"any header id",
       [](Stream& s) { s.header = std::string("\x00", 1) + I32(1) + I32(12345) + I32(1) + I32(0); },
       [](const PlayerData& p) { EXPECT_EQ(p.pAge, 17); }},
      {"another root id",
       [](Stream& s) {
         // The new root id goes into both the header and the class record; changing only one is a
         // case the reader must reject.
         s.header = std::string("\x00", 1) + I32(40) + I32(-1) + I32(1) + I32(0);
         s.classStart = "\x05" + I32(40) + Lps("PlayerData") + I32(61);
       },
       [](const PlayerData& p) { EXPECT_EQ(p.pAge, 17); }},
      {"string ids out of order and with gaps",
       [](Stream& s) {
         s.value("pName") = Str(100, "A");
         s.value("pNumber") = Str(50, "B");
       },
       [](const PlayerData& p) {
         EXPECT_EQ(TextOr(p.pName, "-"), "A");
         EXPECT_EQ(TextOr(p.pNumber, "-"), "B");
       }},
      {"a reference to a string of another member",
       [](Stream& s) {
         s.value("pName") = Str(3, "Ada");
         s.value("pFootFive") = Ref(3);
       },
       [](const PlayerData& p) {
         ASSERT_TRUE(p.pFootFive);
         EXPECT_EQ(p.pFootFive.get(), p.pName.get());
       }},
      {"a reference to a string defined by a later member",
       [](Stream& s) {
         // The reference comes before the record that defines id 8, so it can be resolved only
         // after later records have been read.
         s.value("pName") = Ref(8);
         s.value("pSaver") = Str(8, "later");
       },
       [](const PlayerData& p) {
         ASSERT_TRUE(p.pName);
         EXPECT_EQ(p.pName.get(), p.pSaver.get());
         EXPECT_EQ(*p.pName, "later");
       }},
      {"references to a string placed after the members",
       [](Stream& s) {
         s.value("pName") = Ref(50);
         s.value("pFin") = Ref(50);
         // String 60 is referred to by nothing and must be tolerated. String 50 is defined only
         // after all members, yet both references to it must end up at one object.
         s.tail = Str(60, "unused") + Str(50, "after") + "\x0B";
       },
       [](const PlayerData& p) {
         ASSERT_TRUE(p.pName);
         EXPECT_EQ(*p.pName, "after");
         EXPECT_EQ(p.pName.get(), p.pFin.get());
       }},
      {"many libraries and many later strings, every text referring to the last",
       [](Stream& s) {
         for (std::int32_t k = 0; k < 60; ++k)
           s.libraries += Join({"\x0C", I32(1000 + k), Lps(Join({"L", std::to_string(k)}))});
         // The loop adds ids 1000 to 1059 after the default library 2, so the class is filed under
         // the last one of the list.
         s.classLibrary = I32(1059);
         s.tail.clear();
         for (std::int32_t k = 0; k < 80; ++k)
           s.tail += Str(2000 + k, Join({"s", std::to_string(k)}));
         s.tail += "\x0B";
         // Every text points at id 2079, the last of the 80 strings 2000 to 2079, whose content is
         // "s79".
         for (const MemberInfo& m : kPlayerDataMembers)
           if (m.kind == MemberKind::String) s.value(m.name) = Ref(2079);
       },
       [](const PlayerData& p) {
         for (const MemberInfo& m : kPlayerDataMembers) {
           if (m.kind != MemberKind::String) continue;
           ASSERT_TRUE(p.*m.text) << m.name;
           EXPECT_EQ(*(p.*m.text), "s79") << m.name;
           EXPECT_EQ((p.*m.text).get(), p.pName.get()) << m.name;
         }
       }},
      {"padded string lengths",
       [](Stream& s) {
         // A length may carry empty continuation groups: 83 80 80 80 00 is 3 + 0 + 0 + 0 + 0 = 3
         // in five bytes, the most a length may take. Likewise 84 00 is 4 and 8A 80 00 is 10, the
         // length of "PlayerData". The explicit sizes keep the final zero byte.
         s.value("pName") = "\x06" + I32(3) + std::string("\x83\x80\x80\x80\x00", 5) + "Ada";
         s.names[IndexOf("pAge")] = std::string("\x84\x00", 2) + "pAge";
         s.classStart = "\x05" + I32(1) + std::string("\x8A\x80\x00", 3) + "PlayerData" + I32(61);
       },
       [](const PlayerData& p) { EXPECT_EQ(TextOr(p.pName, "-"), "Ada"); }},
      {"empty text next to absent text",
       [](Stream& s) { s.value("pLeg2") = Str(3, ""); },
       [](const PlayerData& p) {
         ASSERT_TRUE(p.pLeg2);
         EXPECT_EQ(*p.pLeg2, "");
         EXPECT_FALSE(p.pLeg3);
       }},
      {"any non-zero flag byte is true",
       [](Stream& s) {
         s.value("pAgeCont") = "\x02";
         s.value("pFinded") = "\xFF";
       },
       [](const PlayerData& p) {
         EXPECT_TRUE(p.pAgeCont);
         EXPECT_TRUE(p.pFinded);
         EXPECT_FALSE(p.pChamp);
       }},
      {"bytes after the end record",
       [](Stream& s) { s.tail = std::string("\x0B garbage \x00\xFF", 12); },
       [](const PlayerData& p) { EXPECT_EQ(p.pAge, 17); }},
      {"a short null run over text members",
       [](Stream& s) {
         s.value("pName") = Str(3, "Ada");
         // Record type 13 holds a one-byte count of nulls and stands for that many members in a
         // row.
         s.value("pLeg2") = "\x0D\x03";  // pLeg2, pLeg3, pLeg4
         // The run already covers these two, so they add no bytes of their own; left as null
         // records they would shift every later value.
         s.value("pLeg3") = s.value("pLeg4") = "";
         s.value("pFin") = Str(4, "Fin");
       },
       [](const PlayerData& p) {
         EXPECT_FALSE(p.pLeg2 || p.pLeg3 || p.pLeg4);
         EXPECT_EQ(TextOr(p.pFin, "-"), "Fin");
       }},
      {"a long null run to the last member",
       [](Stream& s) {
         // Record type 14 is the same with a four-byte count. Five members from pFootOne reach
         // exactly to the last one, pFootFive.
         s.value("pFootOne") = "\x0E" + I32(5);
         for (const char* m : {"pFootTwo", "pFootThree", "pFootFour", "pFootFive"}) s.value(m) = "";
       },
       [](const PlayerData& p) { EXPECT_FALSE(p.pFootOne || p.pFootFive); }},
      {"a null run of one",
       [](Stream& s) {
         s.value("pName") = "\x0D\x01";
         s.value("pNumber") = Str(3, "9");
       },
       [](const PlayerData& p) {
         EXPECT_FALSE(p.pName);
         EXPECT_EQ(TextOr(p.pNumber, "-"), "9");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stream s;
    c.edit(s);
    std::string error;
    auto record = DecodePlayerData(s.Bytes(), &error);
    ASSERT_TRUE(record) << error;
    // A successful read has to leave the error text empty.
    EXPECT_EQ(error, "");
    c.check(*record);
  }
}

TEST(SaveReaderTest, RejectsMalformedStreams) {
  struct Case {
    const char* name;
    std::function<void(Stream&)> edit;
    // Without it a case could pass because the stream broke somewhere else; the word ties the
    // rejection to the intended rule.
    const char* errorPart;  // a word the error must contain
  };
  auto header = [](std::int32_t root, std::int32_t major, std::int32_t minor) {
    return std::string("\x00", 1) + I32(root) + I32(-1) + I32(major) + I32(minor);
  };
  const Case cases[] = {
      {"first record not a header", [](Stream& s) { s.header[0] = 0x01; }, "first record"},
      {"major version 2", [&](Stream& s) { s.header = header(1, 2, 0); }, "version"},
      {"minor version 1", [&](Stream& s) { s.header = header(1, 1, 1); }, "version"},
      {"root id is not the class", [&](Stream& s) { s.header = header(5, 1, 0); }, "root id"},
      {"no library record", [](Stream& s) { s.libraries = ""; }, "no library"},
      {"class filed under an unknown library", [](Stream& s) { s.classLibrary = I32(3); },
       "no library"},
      {"library id not positive",
       [](Stream& s) {
         // The class is filed under 0 as well, so the two ids agree and only the id's value is
         // left to object to.
         s.libraries = "\x0C" + I32(0) + Lps("L");
         s.classLibrary = I32(0);
       },
       "not positive"},
      {"library after the class", [](Stream& s) {
         s.tail = "\x0C" + I32(2) + Lps("L") + "\x0B"; }, "after the members"},
      {"another class name", [](Stream& s) {
         s.classStart = "\x05" + I32(1) + Lps("Settings") + I32(61); }, "not a PlayerData"},
      {"class name with a namespace", [](Stream& s) {
         s.classStart = "\x05" + I32(1) + Lps("Game.PlayerData") + I32(61); }, "not a PlayerData"},
      {"class record without member types", [](Stream& s) { s.classStart[0] = 0x03; },
       "class record of type 3"},
      {"system class record", [](Stream& s) { s.classStart[0] = 0x04; }, "class record of type 4"},
      {"class by id", [](Stream& s) { s.classStart[0] = 0x01; }, "class record of type 1"},
      {"an array instead of a class", [](Stream& s) { s.classStart[0] = 0x10; },
       "unexpected record"},
      {"60 members", [](Stream& s) {
         // Only the count changes; 61 names still follow, so the reader has to object to the
         // number itself.
         s.classStart = "\x05" + I32(1) + Lps("PlayerData") + I32(60); }, "members, not 61"},
      {"62 members", [](Stream& s) {
         s.classStart = "\x05" + I32(1) + Lps("PlayerData") + I32(62); }, "members, not 61"},
      {"a renamed member", [](Stream& s) { s.names[0] = Lps("qName"); }, "qName"},
      {"two members swapped", [](Stream& s) { std::swap(s.names[4], s.names[3]); }, "pSoloScore"},
      {"a text member typed as primitive",
       [](Stream& s) { s.types[IndexOf("pName")] = std::string("\x00", 1); }, "binary type"},
      {"a text member typed as object", [](Stream& s) { s.types[IndexOf("pName")] = "\x02"; },
       "binary type"},
      {"a primitive member typed as text", [](Stream& s) { s.types[IndexOf("pAge")] = "\x01"; },
       "binary type"},
      {"a Single typed as Int32", [](Stream& s) { s.primitives[0] = "\x08"; }, "primitive type"},
      {"an Int32 typed as Int64", [](Stream& s) { s.primitives[2] = "\x09"; }, "primitive type"},
      {"a Boolean typed as Byte", [](Stream& s) { s.primitives[4] = "\x02"; }, "primitive type"},
      {"a typed primitive in a text member",
       [](Stream& s) { s.value("pName") = "\x08\x08" + I32(1); }, "record type 8"},
      {"an object in a text member",
       [](Stream& s) { s.value("pName") = "\x01" + I32(3) + I32(1); }, "record type 1"},
      {"the end record in a text member", [](Stream& s) { s.value("pName") = "\x0B"; },
       "record type 11"},
      {"two strings with one id",
       [](Stream& s) {
         s.value("pName") = Str(3, "a");
         s.value("pNumber") = Str(3, "b");
       },
       "used twice"},
      {"a string with the class's id", [](Stream& s) { s.value("pName") = Str(1, "a"); },
       "used twice"},
      {"a string with the library's id", [](Stream& s) { s.value("pName") = Str(2, "a"); },
       "used twice"},
      {"a later string repeating an id",
       [](Stream& s) {
         s.value("pName") = Str(3, "a");
         // Strings after the members share one id space with those inside them.
         s.tail = Str(3, "b") + "\x0B";
       },
       "used twice"},
      {"a repeat at the end of a long run of later strings",
       [](Stream& s) {
         s.tail.clear();
         for (std::int32_t k = 0; k < 80; ++k) s.tail += Str(2000 + k, "s");
         // Id 2000 was the first of 80, so the repeat is caught only if the whole run is
         // remembered.
         s.tail += Str(2000, "again") + "\x0B";
       },
       "object id 2000 is used twice"},
      {"a class filed under a library missing from a long list",
       [](Stream& s) {
         for (std::int32_t k = 0; k < 60; ++k) s.libraries += Join({"\x0C", I32(1000 + k), Lps("L")});
         // One past the last id added, 1059.
         s.classLibrary = I32(1060);
       },
       "no library record with id 1060"},
      {"a string id of zero", [](Stream& s) { s.value("pName") = Str(0, "a"); }, "not positive"},
      {"a negative string id", [](Stream& s) { s.value("pName") = Str(-4, "a"); },
       "not positive"},
      {"a reference to nothing", [](Stream& s) { s.value("pName") = Ref(50); }, "does not exist"},
      {"a reference to the class", [](Stream& s) { s.value("pName") = Ref(1); }, "not a string"},
      {"a reference to the library", [](Stream& s) { s.value("pName") = Ref(2); },
       "not a string"},
      {"a string length of six bytes",
       [](Stream& s) {
         // The value would be 1 and the text is there, so the sixth length byte is the only thing
         // wrong.
         s.value("pName") = "\x06" + I32(3) + std::string("\x81\x80\x80\x80\x80\x00", 6) + "a";
       },
       "out of range"},
      {"a fifth length byte above 7",
       [](Stream& s) {
         // The fifth byte supplies the bits from 28 up: 8 << 28 is 2^31, just beyond a signed
         // 32-bit length. With 7 there and FF in the four bytes before it the length is
         // 2147483647, which is in range and fails in the next case only because the input ends
         // first.
         s.value("pName") = "\x06" + I32(3) + std::string("\x81\x80\x80\x80\x08", 5) + "a";
       },
       "out of range"},
      {"the largest length",
       [](Stream& s) { s.value("pName") = "\x06" + I32(3) + "\xFF\xFF\xFF\xFF\x07"; },
       "past the end"},
      {"a length running past the end",
       [](Stream& s) { s.value("pFootFive") = "\x06" + I32(3) + "\x7F" + "short"; },
       "past the end"},
      {"a lone continuation byte", [](Stream& s) { s.value("pName") = Str(3, "a\x80"); },
       "UTF-8"},
      {"an overlong slash", [](Stream& s) { s.value("pName") = Str(3, "\xC0\xAF"); }, "UTF-8"},
      {"an overlong three-byte form", [](Stream& s) { s.value("pName") = Str(3, "\xE0\x80\xAF"); },
       "UTF-8"},
      {"a surrogate half (CESU)",
       [](Stream& s) { s.value("pName") = Str(3, "\xED\xA0\xBD\xED\xB8\x80"); }, "UTF-8"},
      {"beyond U+10FFFF", [](Stream& s) { s.value("pName") = Str(3, "\xF4\x90\x80\x80"); },
       "UTF-8"},
      {"a sequence cut short", [](Stream& s) { s.value("pName") = Str(3, "ab\xE2\x82"); },
       "UTF-8"},
      {"invalid UTF-8 in a later string",
       [](Stream& s) { s.tail = Str(9, "\xFF") + "\x0B"; }, "UTF-8"},
      {"invalid UTF-8 in a member name",
       [](Stream& s) { s.names[0] = Lps("pNam\xE9"); }, "UTF-8"},
      {"a null run over a number",
       [](Stream& s) {
         // The run of two would take in pScore, the member after pKitNumber, which is a number and
         // cannot be null.
         s.value("pKitNumber") = "\x0D\x02";
         s.value("pScore") = "";
       },
       "non-text member pScore"},
      {"a null run past the last member",
       [](Stream& s) {
         // pFootFive is the last member, so a run of two has one null too many.
         s.value("pFootFive") = "\x0D\x02";
       },
       "does not fit"},
      {"a null run of zero", [](Stream& s) { s.value("pName") = std::string("\x0D\x00", 2); }, "does not fit"},
      {"a negative null run", [](Stream& s) { s.value("pName") = "\x0E" + I32(-1); },
       "does not fit"},
      {"no end record", [](Stream& s) { s.tail = ""; }, "end record"},
      {"another record instead of the end",
       [](Stream& s) { s.tail = "\x0A\x0B"; }, "after the members"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stream s;
    c.edit(s);
    std::string error;
    EXPECT_FALSE(DecodePlayerData(s.Bytes(), &error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << "error: " << error;
  }
}

TEST(SaveReaderTest, RejectsEveryTruncation) {
  const std::string sample = ReadBytes(NrbfFixtureDir() / "sample.mrd");
  // The whole file has to decode first, otherwise the failures below would prove nothing about the
  // cuts.
  ASSERT_TRUE(DecodePlayerData(sample, nullptr));
  // Goes from empty input to one byte short. The last step can fail only if the fixture ends with
  // its end record, since bytes after that record are ignored and losing one would not matter.
  for (std::size_t n = 0; n < sample.size(); ++n) {
    // A copy of exactly n bytes, so a sanitizer sees any read past the end.
    const std::vector<char> cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n));
    std::string error;
    EXPECT_FALSE(DecodePlayerData(std::string_view(cut.data(), cut.size()), &error)) << n;
    EXPECT_NE(error, "") << n;
  }
}

}  // namespace
}  // namespace tl
