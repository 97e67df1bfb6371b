/*
 * Checks a saved career for values that could not come from normal play and returns one readable
 * message per fault, so an empty result means no rule was broken. CareerProblems gathers the club
 * names from the game data, then tests texts, age, ratings, list positions and title counts in
 * turn, adding to one shared collector. Checking carries on after a fault, so a single call can
 * report several. The history text goes to its own line-by-line parser, which needs the player's
 * age and the club names. A separate loader supplies the game data from the source tree and throws
 * if no clubs come back.
 */
#include "app/testing/career_check.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

#include "career/league_titles.h"
#include "engine/base/utf8.h"

namespace tl::testing {
namespace {

/// The name field takes this many code points, the shirt number two digits.
constexpr int kNameLimit = 20;
constexpr int kNumberLimit = 2;
/// League matches 1 to 10, then at most a European cup and a world cup.
constexpr int kLastMatchCount = 16;

class Problems {
 public:
  void Add(const std::string& what) { lines_.push_back(what); }
  // Both bounds are inclusive. The test is written as a negated "inside" check so that NaN, which
  // fails each comparison, is reported too. A pAge of 61 gives "pAge=61 outside 17..60".
  template <class T>
  void Range(const char* member, T value, double lo, double hi) {
    if (!(double(value) >= lo && double(value) <= hi)) {
      std::ostringstream s;
      s << member << "=" << value << " outside " << lo << ".." << hi;
      Add(s.str());
    }
  }
  // Moves the collected lines out, so call it last.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

/// Valid UTF-8 without control characters; false with the reason in `why`.
bool CleanText(const std::string& text, std::string* why) {
  for (size_t at = 0; at < text.size();) {
    uint32_t cp = 0;
    // Decoding moves `at` forward, so the start is kept for the message to name the first byte of
    // the offending character.
    size_t from = at;
    if (!DecodeUtf8(text, at, cp)) {
      *why = "a broken UTF-8 sequence at byte " + std::to_string(from);
      return false;
    }
    if (cp < 0x20 || cp == 0x7F) {
      *why = "control character " + std::to_string(cp) + " at byte " + std::to_string(from);
      return false;
    }
  }
  return true;
}

bool AllDigits(const std::string& text) {
  // Without this an empty text would pass, as the loop would find nothing to reject.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool HalfStep(float value) { return std::nearbyint(double(value) * 2) == double(value) * 2; }

/// The statistics history: "age  club  overall" lines, ages rising, each no more than the age.
void CheckHistory(const std::string& history, const PlayerData& r, const std::set<std::string>& clubs,
                  Problems& p) {
  std::istringstream lines(history);
  std::string line;
  int lastAge = 0;
  while (std::getline(lines, line)) {
    std::string why;
    if (!CleanText(line, &why)) p.Add("pSaver line \"" + line + "\": " + why);
    // The first and last double spaces part the fields, so a club name may itself hold a double
    // space. In "17  Rovers  64.5" a is 2 and b is 10, giving a club of 10 - 2 - 2 = 6 characters.
    // With just one separator both searches meet at the same place and the line is rejected.
    const size_t a = line.find("  ");
    const size_t b = a == std::string::npos ? a : line.rfind("  ");
    if (a == std::string::npos || b == a) {
      p.Add("pSaver line \"" + line + "\" is not \"age  club  overall\"");
      continue;
    }
    // Text that is not a number gives 0, which the lower limit of 17 then reports.
    const int age = std::atoi(line.substr(0, a).c_str());
    const std::string club = line.substr(a + 2, b - a - 2);
    const double overall = std::strtod(line.substr(b + 2).c_str(), nullptr);
    if (age <= lastAge || age < 17 || age > r.pAge)
      p.Add("pSaver line \"" + line + "\": ages must rise, from 17 to pAge " + std::to_string(r.pAge));
    // An empty club is accepted.
    if (!club.empty() && !clubs.count(club)) p.Add("pSaver line \"" + line + "\": unknown club");
    if (!(overall >= 0 && overall <= 100)) p.Add("pSaver line \"" + line + "\": overall outside 0..100");
    // Set even after a faulty age, so the next line is compared with this one; malformed lines
    // skip it.
    lastAge = age;
  }
  // getline also returns an unterminated last line, so the missing newline has to be looked for
  // separately.
  if (!history.empty() && history.back() != '\n') p.Add("pSaver does not end its last line");
}

}  // namespace

std::vector<std::string> CareerProblems(const PlayerData& r, const GameData& data) {
  Problems p;
  std::set<std::string> clubs;
  for (const Team& t : data.clubs)
    if (t.teamName) clubs.insert(*t.teamName);

  // Every text the save holds is clean UTF-8.
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (m.kind != MemberKind::String) continue;
    const Text& t = r.*(m.text);
    std::string why;
    // pSaver is exempt because its newlines count as control characters; CheckHistory tests it
    // line by line instead.
    if (t && !CleanText(*t, &why) && m.name != "pSaver") p.Add(std::string(m.name) + ": " + why);
  }
  if (r.pName) {
    p.Range("pName code points", CountCodePoints(*r.pName), 0, kNameLimit);
  }
  for (const Text* number : {&r.pNumber, &r.pKitNumber}) {
    // Empty when a new career was begun and left before anything was typed.
    if (*number && !(*number)->empty() && !(AllDigits(**number) && int((*number)->size()) <= kNumberLimit))
      p.Add("shirt number \"" + **number + "\" is not one or two digits");
  }

  // Age, seasons, contract.
  p.Range("pAge", r.pAge, 17, 60);
  // A career starts at 17, so age 17 gives 1 season and age 20 gives 4. This caps the title counts
  // below.
  const int seasons = r.pAge - 17 + 1;  // begun, the current one included
  // Zero is accepted as a value outside the age range.
  if (r.pSeasonCheck != 0) p.Range("pSeasonCheck", r.pSeasonCheck, 17, r.pAge);
  p.Range("pMatchCount", r.pMatchCount, 0, kLastMatchCount);
  p.Range("pContract", r.pContract, 0, 2);
  p.Range("pYearsSinceWorldCrown", r.pYearsSinceWorldCrown, 0, 4);
  p.Range("pLoyalty", r.pLoyalty, 0, kCountCeiling);

  // Ratings.
  p.Range("pScore", r.pScore, 0, 5);
  if (!HalfStep(r.pScore)) p.Add("pScore=" + std::to_string(r.pScore) + " is not in half steps");
  p.Range("pSoloScore", r.pSoloScore, 0, 5);
  p.Range("m2", r.m2, 0, 5);
  p.Range("pOvr", r.pOvr, 0, 100);

  // Positions in the configured lists.
  p.Range("pTeam", r.pTeam, 0, double(data.clubs.size()) - 1);
  p.Range("pntIndex", r.pntIndex, 0, double(data.nationalTeams.size()) - 1);
  p.Range("pjSp", r.pjSp, 0, 2);
  p.Range("pCleater", r.pCleater, 0, 9);

  // Points never go below zero; titles and cups no more than the seasons played.
  for (int32_t PlayerData::*m : {&PlayerData::ppT, &PlayerData::ptP1, &PlayerData::ptP2,
                                 &PlayerData::ptP3, &PlayerData::ptP4, &PlayerData::ptP5,
                                 &PlayerData::ptP6, &PlayerData::ptP7, &PlayerData::ptP8,
                                 &PlayerData::ptP9})
    p.Range("league points", r.*m, 0, kCountCeiling);
  const int titles = LeagueTitles(r);
  for (const LeagueTitleCount& l : kLeagueTitleCounts) p.Range("a title count", r.*l.count, 0, seasons);
  for (int32_t PlayerData::*m : {&PlayerData::pChampL, &PlayerData::pEuroL, &PlayerData::pWorldC,
                                 &PlayerData::pHasDor})
    p.Range("a title count", r.*m, 0, seasons);
  p.Range("league titles in all", titles, 0, seasons);
  // Each cup count can pass alone while the sum is too high: after 3 seasons, 2 and 2 are each
  // allowed but 4 together are not.
  p.Range("European cups in all", r.pChampL + r.pEuroL, 0, seasons);
  // Integer division allows one cup in the first 3 seasons and a second from the 4th.
  p.Range("world cups", r.pWorldC, 0, seasons / 4 + 1);

  if (r.pSaver) CheckHistory(*r.pSaver, r, clubs, p);
  return p.Take();
}

GameData ConfiguredGameData() {
  std::string error;
  GameData d = LoadGameData(TOUCHLINE_SOURCE_DATA_DIR, &error);
  if (d.clubs.empty()) throw std::runtime_error(error);
  return d;
}

}  // namespace tl::testing
