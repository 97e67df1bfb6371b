/*
 * Compares two career records and brings a record's values within limits. Each pass walks
 * kPlayerDataMembers and reaches the fields through member pointers, so a field missing from that
 * table is neither compared, cut nor clamped. TextBoundsFor derives text limits from the club,
 * side and rival names, and CutToBounds applies them. ClampToReach does the same for numbers, with
 * the limits held in the table. Both change the record in place and return one message per change,
 * so an empty list means the record was left as it was.
 */
#include "career/player_data.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "career/nrbf.h"
#include "engine/base/utf8.h"

namespace tl {

// A member kind without a case here would pass as equal, so a new kind needs its own comparison.
bool SameValues(const PlayerData& a, const PlayerData& b) {
  for (const MemberInfo& m : kPlayerDataMembers) {
    switch (m.kind) {
      case MemberKind::String:
        if (!SameContent(a.*m.text, b.*m.text)) return false;
        break;
      case MemberKind::Single:
        // Comparing bits makes a NaN equal to an identical NaN, which == would not, and tells 0.0
        // from -0.0.
        if (std::bit_cast<std::uint32_t>(a.*m.single) != std::bit_cast<std::uint32_t>(b.*m.single))
          return false;
        break;
      case MemberKind::Int32:
        if (a.*m.int32 != b.*m.int32) return false;
        break;
      case MemberKind::Boolean:
        if (a.*m.boolean != b.*m.boolean) return false;
        break;
    }
  }
  return true;
}

namespace {

// `text` cut to at most `most` code points (at a code point's start).
std::string_view FirstCodePoints(std::string_view text, std::size_t most) {
  // Stepping by whole code points keeps a multi-byte character from being split; a shorter text
  // comes back whole.
  std::size_t at = 0;
  for (std::size_t n = 0; n < most && at < text.size(); ++n) at = NextCodePointStart(text, at);
  return text.substr(0, at);
}

std::size_t LongestName(const Text& name, std::size_t longest) {
  return name ? std::max(longest, std::size_t(CountCodePoints(*name))) : longest;
}

// The bound of a text member other than the history.
std::size_t BoundOf(Text PlayerData::*member, const TextBounds& bounds) {
  using P = PlayerData;
  for (auto club : {&P::pLeg2, &P::pLeg3, &P::pLeg4, &P::pFin})
    if (member == club) return bounds.club;
  for (auto side : {&P::pwcLeg2, &P::pwcLeg3, &P::pwcLeg4, &P::pwcFin})
    if (member == side) return bounds.side;
  for (auto rival : {&P::pFootOne, &P::pFootTwo, &P::pFootThree, &P::pFootFour, &P::pFootFive})
    if (member == rival) return bounds.rival;
  if (member == &P::pNumber || member == &P::pKitNumber) return bounds.number;
  // Any text member not matched above lands here, so a new club, side or rival field must join its
  // list to get that bound.
  return bounds.name;
}

}  // namespace

TextBounds TextBoundsFor(const std::vector<Team>& clubs, const std::vector<NationalTeam>& sides) {
  TextBounds bounds;
  std::size_t club = 0, side = 0, rival = 0;
  for (const Team& t : clubs) club = LongestName(t.teamName, club);
  for (const NationalTeam& n : sides) side = LongestName(n.nationalTeamName, side);
  for (std::string_view r : kRivalNames) rival = std::max(rival, std::size_t(CountCodePoints(r)));
  // An empty list, or one with no names, measures 0; the default bound then stays, as 0 would cut
  // every such text to nothing.
  if (club > 0) bounds.club = club;
  if (side > 0) bounds.side = side;
  bounds.rival = rival;
  return bounds;
}

std::vector<std::string> CutToBounds(PlayerData& record, const TextBounds& bounds) {
  std::vector<std::string> cut;
  // Taken before the loop, because cutting pNumber replaces its text and the kit number could no
  // longer be matched to it.
  const Text chosenNumber = record.pNumber;
  auto cutTo = [&](std::string_view name, Text& text, std::size_t most) {
    if (!text) return;
    const std::string_view kept = FirstCodePoints(*text, most);
    if (kept.size() == text->size()) return;
    cut.push_back(std::string(name) + " of " + std::to_string(CountCodePoints(*text)) +
                  " code points, cut to " + std::to_string(most));
    text = MakeText(std::string(kept));
  };
  auto history = [&](Text& text) {
    if (!text) return;
    // One line per season from age 17: age 17 allows one line, age 20 four. The age is read as it
    // stands at the call, so a later change to it does not cut again.
    const std::size_t seasons = std::size_t(std::max(1, record.pAge - 16));
    std::string kept;
    std::size_t lines = 0, longLines = 0;
    bool dropped = false;
    for (std::size_t at = 0; at < text->size();) {
      std::size_t end = text->find('\n', at);
      const bool last = end == std::string::npos;
      if (last) end = text->size();
      // Tested only when more text remains, so a history of exactly the allowed lines, ending in a
      // line feed, is not counted as dropped. At age 18, "a\nb\nc\n" keeps "a\nb\n": the earliest
      // lines stay.
      if (lines == seasons) {
        dropped = true;
        break;
      }
      const std::string_view line = std::string_view(*text).substr(at, end - at);
      const std::string_view shown = FirstCodePoints(line, bounds.LineLength());
      longLines += shown.size() != line.size();
      kept.append(shown);
      if (!last) kept += '\n';
      ++lines;
      at = end + 1;
    }
    if (!dropped && longLines == 0) return;
    cut.push_back("pSaver of " + std::to_string(std::count(text->begin(), text->end(), '\n')) +
                  " lines, cut to " + std::to_string(lines) + " lines of at most " +
                  std::to_string(bounds.LineLength()) + " code points (one a season of age " +
                  std::to_string(record.pAge) + ")");
    text = MakeText(std::move(kept));
  };
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (m.kind != MemberKind::String) continue;
    Text& text = record.*m.text;
    if (m.text == &PlayerData::pSaver) {
      history(text);
    } else if (m.text == &PlayerData::pKitNumber && text && text == chosenNumber) {
      text = record.pNumber;  // the very same text as the chosen number, cut once
    } else {
      cutTo(m.name, text, BoundOf(m.text, bounds));
    }
  }
  return cut;
}

std::vector<std::string> ClampToReach(PlayerData& record) {
  std::vector<std::string> changed;
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (m.kind == MemberKind::Int32) {
      std::int32_t& value = record.*m.int32;
      // A double holds every 32-bit integer exactly, so the comparison with the limits loses
      // nothing.
      const double wide = value;
      if (wide >= m.reach.lowest && wide <= m.reach.highest) continue;
      const auto clamped = static_cast<std::int32_t>(wide < m.reach.lowest ? m.reach.lowest
                                                                           : m.reach.highest);
      changed.push_back(std::string(m.name) + " " + std::to_string(value) + ", taken as " +
                        std::to_string(clamped));
      value = clamped;
    } else if (m.kind == MemberKind::Single) {
      float& value = record.*m.single;
      if (value >= m.reach.lowest && value <= m.reach.highest) continue;  // NaN fails both
      // Testing the upper limit first sends NaN to the lowest value, since that comparison is
      // false for it.
      const auto clamped = static_cast<float>(value > m.reach.highest ? m.reach.highest
                                                                      : m.reach.lowest);
      changed.push_back(std::string(m.name) + " " + FormatSingle(value) + ", taken as " +
                        FormatSingle(clamped));
      value = clamped;
    }
  }
  return changed;
}

}  // namespace tl
