// The career's invariants: a fresh record and a record a career could reach hold them; each
// way a record can break them is named.
#include "app/testing/career_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace tl::testing {
namespace {

struct Broken {
  const char* what;
  std::function<void(PlayerData&)> breakIt;
  const char* named;  // a word the problem's line holds
};

// A 21-year-old's record whose history covers the three seasons at 18, 19 and 20. Its values must
// agree with one another, because each broken case changes one field and expects the rest to hold.
PlayerData MidCareer() {
  PlayerData r;
  // The accent and the four-byte UTF-8 character show that a name need not be ASCII to hold.
  r.pName = MakeText("Ana Zé \xF0\x9F\x98\x80");
  r.pNumber = MakeText("10");
  r.pKitNumber = r.pNumber;
  r.pAge = 21;
  r.pSeasonCheck = 20;
  r.pMatchCount = 4;
  r.pContract = 1;
  r.pScore = 3.5f;
  r.m2 = 3.5f;
  r.pOvr = 70;
  r.pTeam = 12;
  r.pPremiereC = 2;
  r.pChampL = 1;
  r.pHasDor = 1;
  // These lines leave out the club; the first test puts one between age and rating, so both
  // layouts are accepted.
  r.pSaver = MakeText("18    60\n19    65\n20    70\n");
  return r;
}

TEST(CareerCheckTest, AFreshRecordAndOneACareerReachesHold) {
  const GameData data = ConfiguredGameData();
  EXPECT_EQ(CareerProblems(PlayerData{}, data), std::vector<std::string>{});
  PlayerData mid = MidCareer();
  // The name comes from the configured list because a club missing from it is reported as unknown;
  // at() throws if there are fewer than four clubs.
  const std::string club = *data.clubs.at(3).teamName;
  mid.pSaver = MakeText("18  " + club + "  60\n19  " + club + "  65\n");
  EXPECT_EQ(CareerProblems(mid, data), std::vector<std::string>{});
}

TEST(CareerCheckTest, EveryBrokenInvariantIsNamed) {
  const GameData data = ConfiguredGameData();
  // Values sit just outside a rule where they can: the club index equals the list's size, one past
  // its last entry, and 4.3 falls between 4.0 and 4.5. The name ending in \xC3 stops after the
  // first byte of a two-byte UTF-8 character. The club case captures data by reference, so data
  // must outlive the table.
  const Broken cases[] = {
      {"too young", [](PlayerData& r) { r.pAge = 16; }, "pAge"},
      {"a club past the list", [&](PlayerData& r) { r.pTeam = int(data.clubs.size()); }, "pTeam"},
      {"no such side", [](PlayerData& r) { r.pntIndex = -1; }, "pntIndex"},
      {"a rating off the half steps", [](PlayerData& r) { r.pScore = 4.3f; }, "half steps"},
      {"an overall past 100", [](PlayerData& r) { r.pOvr = 101; }, "pOvr"},
      {"a count past the season", [](PlayerData& r) { r.pMatchCount = 17; }, "pMatchCount"},
      {"a third contract season", [](PlayerData& r) { r.pContract = 3; }, "pContract"},
      {"more titles than seasons", [](PlayerData& r) { r.pLigaEinsC = 4; }, "league titles"},
      {"negative points", [](PlayerData& r) { r.ptP3 = -1; }, "league points"},
      {"a broken name", [](PlayerData& r) { r.pName = MakeText("Jo\xC3"); }, "pName"},
      {"a control character", [](PlayerData& r) { r.pName = MakeText("Jo\x1B"); }, "control"},
      {"a name past its limit", [](PlayerData& r) { r.pName = MakeText(std::string(21, 'x')); }, "pName"},
      {"a letter in the number", [](PlayerData& r) { r.pNumber = MakeText("1a"); }, "shirt number"},
      {"three digits", [](PlayerData& r) { r.pKitNumber = MakeText("100"); }, "shirt number"},
      {"history ages falling", [](PlayerData& r) { r.pSaver = MakeText("19    60\n18    60\n"); }, "ages must rise"},
      {"history past the age", [](PlayerData& r) { r.pSaver = MakeText("25    60\n"); }, "ages must rise"},
      {"history of an unknown club", [](PlayerData& r) { r.pSaver = MakeText("19  Nowhere FC  60\n"); }, "unknown club"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData r = MidCareer();
    // The fresh record must hold before it is broken, so whatever is reported afterwards comes
    // from breakIt alone.
    ASSERT_EQ(CareerProblems(r, data), std::vector<std::string>{});
    c.breakIt(r);
    const std::vector<std::string> problems = CareerProblems(r, data);
    // front() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(problems.empty());
    // Only the first problem is searched for the word; further lines may follow it.
    EXPECT_NE(problems.front().find(c.named), std::string::npos) << problems.front();
  }
}

}  // namespace
}  // namespace tl::testing
