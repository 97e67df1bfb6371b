/*
 * Tests the loader from two sides. The first group loads the shipped files and checks the order,
 * names and reputations that the game's rules are described as needing; those tests mostly share
 * one copy from RealData. The second group feeds made-up text to the parsers: ListWith builds a
 * valid list and puts one bad entry at position 5, so the label in the message is known in
 * advance. A rejection must give an empty list as well as a message with the right parts.
 */
#include "career/club_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

const std::filesystem::path kDataDir = TOUCHLINE_SOURCE_DATA_DIR;

// Loads the shipped files on the first call and keeps them for the tests that follow. The
// expectation inside runs just once, so a load error counts against whichever test calls first.
const GameData& RealData() {
  static const GameData data = [] {
    std::string error;
    GameData loaded = LoadGameData(kDataDir, &error);
    EXPECT_EQ(error, "");
    return loaded;
  }();
  return data;
}

// Every other league counts as first tier here, "Turkiye" included.
bool IsSecondTier(const std::string& league) {
  return league == "Premiere Sub" || league == "Turkiye Alt";
}

TEST(ClubData, TheShippedFilesLoad) {
  // Starts with text in it, so the check below also proves that a successful load clears the
  // message.
  std::string error = "untouched";
  const GameData data = LoadGameData(kDataDir, &error);
  EXPECT_EQ(error, "");
  // The club count is exact, one above the loader's minimum of 79; the national sides have only a
  // lower bound.
  EXPECT_EQ(data.clubs.size(), 80u);
  EXPECT_GE(data.nationalTeams.size(), 24u);
}

// The league table names its rows from these lists and replaces the row whose
// name equals the footballer's club, byte for byte.
TEST(ClubData, EachLeagueHoldsExactlyItsTenClubs) {
  // Eight leagues of ten names. Sets are used because the order of clubs within a league doesn't
  // matter, and no club can vanish by merging, as the loader refuses repeated names.
  const std::map<std::string, std::set<std::string>> leagues = {
      {"Liga Eins", {"München Rot", "Dortmund Gelb", "Leipzig Rot", "Leverkusen Rot",
                     "Wolfsburg Grün", "Berlin Blau", "Köln Rot", "Mainz Rot", "Stuttgart Rot",
                     "Bochum Blau"}},
      {"Turkiye", {"Aslanspor", "Kanaryaspor", "Kartalgücü", "Trabzon Mavi", "Antalya Kırmızı",
                   "Kazımpaşa", "Ankaragüçlü", "Erzurum Mavi", "Denizli Yeşil",
                   "Adanalılarspor"}},
      {"Turkiye Alt", {"Ümraniyeliler", "Tuzla Mavi", "İstanbul Sarı", "Bursa Yeşil",
                       "Manisalılar", "Altınorda", "Gençlerkadrosu", "Samsun Kırmızı",
                       "Balıkesirliler", "EsEsSpor"}},
      {"Premiere", {"Liverpool Red", "Manchester Blue", "Tottenham White", "Manchester Red",
                    "London Blue", "London Armory", "Leicester Blue", "Leeds Yellow",
                    "Newhold United", "London Black"}},
      {"Premiere Sub", {"Bournemouth Red", "Middlesbrough Red", "Red Rovers", "Stoke Red",
                        "Reading Blue", "Cardiff Blue", "Barnley Red", "Derby Black",
                        "Hull Yellow", "Blackpool Orange"}},
      {"El Ligo", {"Madrid Blanco", "Madrid Rojo", "Barcelona Azul", "Sevilla Rojo",
                   "San Sebastian", "Valencia Rojo", "Real Barcelona", "Getafe Azul",
                   "Pamplona RA", "Mallorca Rojo"}},
      {"Ligue Une", {"Paris Bleu", "Monaco Rouge", "Marseille Bleu", "Lyon Bleu", "Lille Rouge",
                     "Bordeaux Bleu", "ST Etienne", "Lorraine Blanche", "Nantes Jaune",
                     "Lorient Orange"}},
      {"Serie Un", {"Torino Nero", "Milano Blu", "Napoli Blu", "Bergamo Blu", "Roma Blu",
                    "Milano Rosso", "Roma Rossa", "Udine Nero", "Genoa Rossa", "Torino Rosso"}},
  };
  std::map<std::string, std::set<std::string>> found;
  for (const Team& club : RealData().clubs) found[*club.teamLeague].insert(*club.teamName);
  for (const auto& [league, names] : leagues) {
    SCOPED_TRACE(league);
    // Indexing adds an empty set for a league that wasn't found, so a missing league fails here as
    // a plain mismatch.
    EXPECT_EQ(found[league], names);
  }
  // By now each expected league has a key in `found`, so the sizes differ only if the file has a
  // league that isn't listed above.
  EXPECT_EQ(found.size(), leagues.size());
}

TEST(ClubData, ClubsRunStrongestFirst) {
  const auto& clubs = RealData().clubs;
  for (std::size_t i = 1; i < clubs.size(); ++i) {
    // Equal neighbours are allowed; only a rise from one position to the next fails.
    EXPECT_LE(clubs[i].teamRep, clubs[i - 1].teamRep)
        << "position " << i << " " << *clubs[i].teamName << " after " << *clubs[i - 1].teamName;
  }
  // The top flights' giants lead the list; the second tier fills its end.
  EXPECT_FALSE(IsSecondTier(*clubs.front().teamLeague));
  EXPECT_TRUE(IsSecondTier(*clubs.back().teamLeague));
}

// Loans send a footballer who fell behind his club to a weak side: all of the
// loan positions are second-tier clubs, weaker than every first-tier club.
TEST(ClubData, LoanPositionsHoldWeakSecondTierClubs) {
  const auto& clubs = RealData().clubs;
  // The loop below reads up to position 77, so a shorter list must stop the test here.
  ASSERT_GE(clubs.size(), 78u);
  // Starts at the highest reputation the loader accepts, so a first-tier club can only keep or
  // lower it.
  float weakestFirstTier = 5;
  for (const Team& club : clubs) {
    if (!IsSecondTier(*club.teamLeague)) weakestFirstTier = std::min(weakestFirstTier, club.teamRep);
  }
  // Both ends are included, which makes 14 positions. The strict comparison means that a loan club
  // may not even tie with the weakest first-tier club.
  for (std::size_t i = 64; i <= 77; ++i) {
    SCOPED_TRACE(*clubs[i].teamName);
    EXPECT_TRUE(IsSecondTier(*clubs[i].teamLeague));
    EXPECT_LE(clubs[i].teamRep, 2.5f);
    EXPECT_LT(clubs[i].teamRep, weakestFirstTier);
  }
}

// The first offer card of each rating comes from a club at the footballer's
// level or half a step above, so it is a club that would offer him a renewal
// two seasons later if he keeps his rating.
TEST(ClubData, FirstOfferOfEachRatingIsAClubWithinHalfAStep) {
  // `first` and `last` are list positions, both included. `age` takes no part in the check; it
  // tells rows with the same rating apart in the trace.
  struct Row {
    float rating;
    int age;
    std::size_t first, last;
  };
  // Ranges overlap, which narrows them. Positions 0 to 3 stand in the rows for 5 and 4.5, and the
  // loader allows nothing above 5, so they must be exactly 5. Positions 8 to 13 stand in the rows
  // for 4.5 and 4, which leaves only 4.5.
  const Row rows[] = {{5, 25, 0, 3},   {4.5f, 25, 0, 7},   {4.5f, 33, 8, 13}, {4, 25, 8, 22},
                      {4, 33, 23, 29}, {3.5f, 25, 23, 39}, {3, 25, 40, 55},   {2.5f, 25, 56, 63},
                      {2, 25, 64, 69}, {1.5f, 25, 70, 72}};
  const auto& clubs = RealData().clubs;
  for (const Row& row : rows) {
    for (std::size_t i = row.first; i <= row.last; ++i) {
      SCOPED_TRACE("rating " + std::to_string(row.rating) + " age " + std::to_string(row.age) +
                   " position " + std::to_string(i));
      // at() throws on a list that is too short, which fails the test instead of reading past the
      // end.
      const double rep = clubs.at(i).teamRep;
      // Exact comparison works because whole and half steps have exact binary values. For rating
      // 4, a club at 4 or at 4.5 passes and one at 5 fails.
      EXPECT_TRUE(rep == row.rating || rep - 0.5 == row.rating) << *clubs[i].teamName << " " << rep;
    }
  }
}

// The league points depend on where a club's reputation sits: first-tier clubs
// earn by "at least 4.5" or "at most 4" ("Turkiye": at least 4 or below), the
// second tier by "at least 2.5" or "at most 2". Between those a club would
// never earn a point, so no club sits there; every boundary value is used.
TEST(ClubData, ReputationsSitOnTheLeaguePointBoundariesNeverBetween) {
  std::set<std::pair<std::string, float>> used;  // tier, reputation
  for (const Team& club : RealData().clubs) {
    SCOPED_TRACE(*club.teamName);
    const std::string& league = *club.teamLeague;
    const float rep = club.teamRep;
    // Doubling turns half steps into whole numbers: 3.5 gives 7 and passes, while 3.7 gives 7.4,
    // rounds to 7 and fails.
    EXPECT_EQ(std::nearbyint(rep * 2), rep * 2) << "reputations are whole or half steps";
    if (IsSecondTier(league)) {
      // The interval is open, so 2 and 2.5 themselves pass.
      EXPECT_FALSE(rep > 2 && rep < 2.5f);
      used.insert({"second", rep});
    } else if (league == "Turkiye") {
      // No gap check is needed, since half steps leave nothing between 3.5 and 4. The tier has its
      // own label so that its two boundary values are looked up apart from those of the other
      // first-tier leagues.
      used.insert({"Turkiye", rep});
    } else {
      EXPECT_FALSE(rep > 4 && rep < 4.5f);
      used.insert({"first", rep});
    }
  }
  // Each pair must occur at least once, which keeps both sides of each boundary in use.
  for (const auto& needed : std::vector<std::pair<std::string, float>>{
           {"first", 4.5f}, {"first", 4}, {"Turkiye", 4}, {"Turkiye", 3.5f},
           {"second", 2.5f}, {"second", 2}}) {
    EXPECT_TRUE(used.count(needed)) << needed.first << " tier has no club at " << needed.second;
  }
}

// Names are compared byte for byte, so they must be stored composed: no
// combining diacritical mark (U+0300..U+036F, UTF-8 lead bytes CC and CD) in
// either file, while the accented names themselves are present.
TEST(ClubData, NamesAreStoredComposed) {
  // Searches the raw bytes of the files, before any JSON decoding.
  for (const char* file : {"clubs.json", "national_teams.json"}) {
    SCOPED_TRACE(file);
    const auto text = ReadWholeFile(kDataDir / file);
    ASSERT_TRUE(text.has_value());
    // U+0300 to U+033F are encoded as CC 80 to CC BF, so any CC byte would begin a combining mark.
    EXPECT_EQ(text->find('\xCC'), std::string::npos);
    // CD covers U+0340 to U+037F, and only the part up to U+036F, CD 80 to CD AF, is combining
    // marks. A second byte of B0 or more is therefore allowed.
    for (std::size_t at = text->find('\xCD'); at != std::string::npos; at = text->find('\xCD', at + 1))
      EXPECT_GE(static_cast<unsigned char>((*text)[at + 1]), 0xB0) << "combining mark at byte " << at;
  }
  std::set<std::string> nations;
  for (const NationalTeam& side : RealData().nationalTeams) nations.insert(*side.nationalTeamName);
  // Files with their accents stripped would pass the byte search too, so some accented names must
  // be there.
  for (const char* accented : {"Türkiye", "España", "Österreich"}) EXPECT_TRUE(nations.count(accented)) << accented;
}

// Entries 0 and 79 are the two ends of the 80 clubs, so numbering that started at 1 would show.
TEST(ClubData, SpritesAreNamedByListPosition) {
  const auto& clubs = RealData().clubs;
  EXPECT_EQ(clubs[0].teamKit, "kit_club_0");
  EXPECT_EQ(clubs[79].teamKit, "kit_club_79");
  const auto& sides = RealData().nationalTeams;
  EXPECT_EQ(sides[3].nationalTeamKit, "kit_nation_3");
  EXPECT_EQ(sides[3].nationalEmblem, "emblem_nation_3");
}

// The colour values differ from channel to channel and between primary and secondary, so a swap
// would be noticed. The 255 is the highest value allowed.
TEST(ClubData, FieldsReachTheRecord) {
  const std::string text = R"([{"name": "Köln Rot", "league": "Liga Eins", "rep": 3.5,
      "color": [237, 28, 36], "kit": {"pattern": "hoops", "primary": [1, 2, 3], "secondary": [4, 5, 255]}}])";
  // A one-club list is short of the minimum; pad it with copies under other names.
  nlohmann::json list = nlohmann::json::parse(text);
  // Starts at 1 because entry 0 is the one under test. The copies run from "Club 1" to "Club 78",
  // which makes 79 entries with different names.
  for (std::size_t i = 1; i < kMinimumClubCount; ++i) {
    // A copy by value, so it stays whole when push_back makes the list grow.
    nlohmann::json copy = list[0];
    copy["name"] = "Club " + std::to_string(i);
    list.push_back(copy);
  }
  std::string error;
  const auto clubs = ParseClubs(list.dump(), "clubs", &error);
  // Stops here on a rejected list, as the checks below read clubs[0].
  ASSERT_EQ(error, "");
  ASSERT_EQ(clubs.size(), kMinimumClubCount);
  const Team& club = clubs[0];
  EXPECT_EQ(*club.teamName, "Köln Rot");
  EXPECT_EQ(*club.teamLeague, "Liga Eins");
  EXPECT_EQ(club.teamRep, 3.5f);
  EXPECT_EQ(club.r, 237);
  EXPECT_EQ(club.g, 28);
  EXPECT_EQ(club.b, 36);
  EXPECT_EQ(club.kit.pattern, "hoops");
  EXPECT_EQ(club.kit.primary, (Rgb{1, 2, 3}));
  EXPECT_EQ(club.kit.secondary, (Rgb{4, 5, 255}));
}

// --- Rejected input -------------------------------------------------------

const char* const kGoodClub =
    R"({"name": "Club", "league": "Premiere", "rep": 3, "color": [1, 2, 3],
        "kit": {"pattern": "plain", "primary": [1, 2, 3], "secondary": [4, 5, 6]}})";

// Passes every field check as it stands. ListWith adds a number to the name, because a list of
// identical names would be refused.
const char* const kGoodSide =
    R"({"name": "Side", "color": [1, 2, 3], "color2": [4, 5, 6],
        "kit": {"pattern": "stripes", "primary": [1, 2, 3], "secondary": [4, 5, 6]},
        "emblem": {"device": "star", "primary": [1, 2, 3], "secondary": [4, 5, 6]}})";

/// A list of `count` good entries named "<stem> <i>", with entry 5 replaced by
/// `bad` (raw JSON text, so it may hold what a JSON library would not write).
std::string ListWith(const char* good, std::size_t count, const std::string& bad) {
  std::string out = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += ",\n";
    // An empty `bad` leaves all entries good. With a `count` of 5 or less there is no position 5,
    // and nothing is replaced.
    if (i == 5 && !bad.empty()) {
      out += bad;
    } else {
      nlohmann::json entry = nlohmann::json::parse(good);
      // The suffix is the position, so entry 2 of a club list is "Club 2". The cases for repeated
      // names depend on this.
      entry["name"] = entry["name"].get<std::string>() + " " + std::to_string(i);
      out += entry.dump();
    }
  }
  return out + "]";
}

// One rejection case. Each text in `mentions` must occur somewhere in the message, in no set
// order.
struct BadEntry {
  const char* what;
  std::string entry;          // JSON text of entry 5
  std::vector<std::string> mentions;  // the error names these
};

// Wraps `middle` into an object with a readable name, so the label can show it. `middle` has no
// comma at either end. Cases about the name itself write out the whole object instead.
std::string Club(const std::string& middle) {
  return R"({"name": "Bad Club", )" + middle + "}";
}

const char* const kClubKit = R"("kit": {"pattern": "plain", "primary": [1, 2, 3], "secondary": [4, 5, 6]})";

TEST(ClubDataRejects, MalformedClubEntries) {
  // A std::string, so that the literals below can be joined to it with +; two plain literals can't
  // be.
  const std::string kit = kClubKit;
  const std::string rest = R"("league": "Premiere", "rep": 3, "color": [1, 2, 3], )" + kit;
  const std::vector<BadEntry> cases = {
      {"unknown field", Club(rest + R"(, "stadium": "Anfield Road")"), {"club 5 (\"Bad Club\")", "unknown field \"stadium\""}},
      {"missing reputation", Club(R"("league": "Premiere", "color": [1, 2, 3], )" + kit), {"club 5", "missing field \"rep\""}},
      {"missing name", R"({"league": "Premiere", "rep": 3, "color": [1, 2, 3], )" + kit + "}", {"club 5", "missing field \"name\""}},
      {"two colour components", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2], )" + kit), {"club 5", "\"color\""}},
      {"component above 255", Club(R"("league": "Premiere", "rep": 3, "color": [1, 256, 3], )" + kit), {"club 5", "\"color\""}},
      {"negative component", Club(R"("league": "Premiere", "rep": 3, "color": [1, -1, 3], )" + kit), {"club 5", "\"color\""}},
      {"fractional component", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2.5, 3], )" + kit), {"club 5", "\"color\""}},
      {"component as text", Club(R"("league": "Premiere", "rep": 3, "color": ["red", 2, 3], )" + kit), {"club 5", "\"color\""}},
      {"colour not a list", Club(R"("league": "Premiere", "rep": 3, "color": "red", )" + kit), {"club 5", "\"color\""}},
      {"unknown league", Club(R"("league": "Premier League", "rep": 3, "color": [1, 2, 3], )" + kit), {"club 5", "\"league\"", "\"Premier League\""}},
      {"league in other case", Club(R"("league": "premiere", "rep": 3, "color": [1, 2, 3], )" + kit), {"club 5", "\"league\""}},
      {"reputation above 5", Club(R"("league": "Premiere", "rep": 5.5, "color": [1, 2, 3], )" + kit), {"club 5", "\"rep\""}},
      {"reputation below 0", Club(R"("league": "Premiere", "rep": -0.5, "color": [1, 2, 3], )" + kit), {"club 5", "\"rep\""}},
      {"reputation as text", Club(R"("league": "Premiere", "rep": "4.5", "color": [1, 2, 3], )" + kit), {"club 5", "\"rep\""}},
      {"unknown pattern", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2, 3], "kit": {"pattern": "checks", "primary": [1, 2, 3], "secondary": [4, 5, 6]})"), {"club 5", "\"kit.pattern\"", "\"checks\""}},
      {"kit without secondary", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2, 3], "kit": {"pattern": "plain", "primary": [1, 2, 3]})"), {"club 5", "missing field \"kit.secondary\""}},
      {"unknown kit field", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2, 3], "kit": {"pattern": "plain", "primary": [1, 2, 3], "secondary": [4, 5, 6], "sleeves": [0, 0, 0]})"), {"club 5", "unknown field \"kit.sleeves\""}},
      {"bad kit colour", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2, 3], "kit": {"pattern": "plain", "primary": [1, 2, 3, 4], "secondary": [4, 5, 6]})"), {"club 5", "\"kit.primary\""}},
      {"kit not an object", Club(R"("league": "Premiere", "rep": 3, "color": [1, 2, 3], "kit": "plain")"), {"club 5", "\"kit\""}},
      {"field given twice", Club(R"("league": "Premiere", "rep": 3, "rep": 4, "color": [1, 2, 3], )" + kit), {"club 5", "\"rep\"", "twice"}},
      {"empty name", R"({"name": "", )" + rest + "}", {"club 5", "\"name\""}},
      {"name with a trailing blank", R"({"name": "Leeds Yellow ", )" + rest + "}", {"club 5", "\"name\""}},
      {"name not a text", R"({"name": 7, )" + rest + "}", {"club 5", "\"name\""}},
      {"decomposed name", "{\"name\": \"Ko\xCC\x88ln Rot\", " + rest + "}", {"club 5", "\"name\"", "NFC"}},
      {"decomposed name as escape", R"({"name": "Ko\u0308ln Rot", )" + rest + "}", {"club 5", "\"name\"", "NFC"}},
      {"name of another club", R"({"name": "Club 2", )" + rest + "}", {"club 5 (\"Club 2\")", "club 2"}},
      {"entry not an object", "42", {"club 5", "object"}},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // The list has the minimum length, so it can't be refused for being short.
    const auto clubs = ParseClubs(ListWith(kGoodClub, kMinimumClubCount, c.entry), "test/clubs.json", &error);
    EXPECT_TRUE(clubs.empty());
    // rfind with start 0 can match only at the very beginning, so this tests that the message
    // starts with the source.
    EXPECT_EQ(error.rfind("test/clubs.json: ", 0), 0u) << error;
    for (const std::string& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
  }
}

TEST(ClubDataRejects, MalformedNationalSides) {
  // This piece ends in a comma, while the kit and emblem pieces don't, so the cases add ", "
  // between those two.
  const std::string colours = R"("color": [1, 2, 3], "color2": [4, 5, 6], )";
  const std::string kit = R"("kit": {"pattern": "plain", "primary": [1, 2, 3], "secondary": [4, 5, 6]})";
  const std::string emblem = R"("emblem": {"device": "star", "primary": [1, 2, 3], "secondary": [4, 5, 6]})";
  const auto side = [](const std::string& middle) { return R"({"name": "Bad Side", )" + middle + "}"; };
  // The decomposed "Espana" is split into two literals after \x83 because a hex escape takes as
  // many hex digits as follow, and the letter "a" is one.
  const std::vector<BadEntry> cases = {
      {"missing emblem", side(colours + kit), {"national side 5 (\"Bad Side\")", "missing field \"emblem\""}},
      {"missing second colour", side(R"("color": [1, 2, 3], )" + kit + ", " + emblem), {"national side 5", "missing field \"color2\""}},
      {"bad second colour", side(R"("color": [1, 2, 3], "color2": [4, 5, 600], )" + kit + ", " + emblem), {"national side 5", "\"color2\""}},
      {"unknown device", side(colours + kit + R"(, "emblem": {"device": "lion", "primary": [1, 2, 3], "secondary": [4, 5, 6]})"), {"national side 5", "\"emblem.device\"", "\"lion\""}},
      {"unknown emblem field", side(colours + kit + R"(, "emblem": {"device": "band", "primary": [1, 2, 3], "secondary": [4, 5, 6], "motto": "x"})"), {"national side 5", "unknown field \"emblem.motto\""}},
      {"unknown field", side(colours + kit + ", " + emblem + R"(, "league": "Premiere")"), {"national side 5", "unknown field \"league\""}},
      {"unknown kit pattern", side(colours + R"("kit": {"pattern": "tartan", "primary": [1, 2, 3], "secondary": [4, 5, 6]}, )" + emblem), {"national side 5", "\"kit.pattern\""}},
      {"decomposed name", "{\"name\": \"Espan\xCC\x83" "a\", " + colours + kit + ", " + emblem + "}", {"national side 5", "NFC"}},
      {"name of another side", R"({"name": "Side 1", )" + colours + kit + ", " + emblem + "}", {"national side 5", "national side 1"}},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Eight sides, since the minimum of four would have no position 5 to replace.
    const auto sides = ParseNationalTeams(ListWith(kGoodSide, 8, c.entry), "test/national_teams.json", &error);
    EXPECT_TRUE(sides.empty());
    EXPECT_EQ(error.rfind("test/national_teams.json: ", 0), 0u) << error;
    for (const std::string& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
  }
}

TEST(ClubDataRejects, MalformedFiles) {
  // Faults of a text as a whole. `clubs` chooses which of the two parsers gets it.
  struct Case {
    const char* what;
    std::string text;
    bool clubs;
    const char* mention;
  };
  // The trailing comma stands after the closing bracket of an otherwise good list. 1e400 is
  // correct JSON grammar but too large for a double; the library throws for it, and ParseList
  // reports that in the same way as a syntax error.
  const std::vector<Case> cases = {
      {"not JSON", "[{\"name\": ", true, "not valid JSON"},
      {"trailing comma", ListWith(kGoodClub, kMinimumClubCount, "") + ",", true, "not valid JSON"},
      {"number out of range", "[{\"name\": \"A\", \"rep\": 1e400}]", true, "not valid JSON"},
      {"object at the top", R"({"clubs": []})", true, "list of clubs"},
      {"one club short", ListWith(kGoodClub, kMinimumClubCount - 1, ""), true, "at least 79 clubs, has 78"},
      {"empty list", "[]", true, "at least 79 clubs, has 0"},
      {"three national sides", ListWith(kGoodSide, 3, ""), false, "at least 4 national sides, has 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const bool empty = c.clubs ? ParseClubs(c.text, "in", &error).empty()
                               : ParseNationalTeams(c.text, "in", &error).empty();
    EXPECT_TRUE(empty);
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
  // The smallest good lists are accepted, so the limits above are exact.
  std::string error;
  EXPECT_EQ(ParseClubs(ListWith(kGoodClub, kMinimumClubCount, ""), "in", &error).size(), kMinimumClubCount) << error;
  EXPECT_EQ(ParseNationalTeams(ListWith(kGoodSide, 4, ""), "in", &error).size(), 4u) << error;
}

TEST(ClubDataRejects, AFaultyFileEmptiesTheGameData) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "club_data_test";
  // Clears what an interrupted earlier run may have left; the first check below needs
  // national_teams.json to be absent.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(kDataDir / "clubs.json", dir / "clubs.json");

  std::string error;
  GameData data = LoadGameData(dir, &error);  // no national_teams.json
  // The copied clubs file is good, so this shows that the fault in the other file empties both
  // lists.
  EXPECT_TRUE(data.clubs.empty());
  EXPECT_TRUE(data.nationalTeams.empty());
  EXPECT_NE(error.find((dir / "national_teams.json").string() + ": missing"), std::string::npos) << error;

  // The temporary stream is destroyed at the end of the statement, which writes out and closes the
  // file before it is loaded. Opening it again later replaces the contents. The bad entry has a
  // readable name, so the label includes "X".
  std::ofstream(dir / "national_teams.json") << ListWith(kGoodSide, 8, R"({"name": "X"})");
  data = LoadGameData(dir, &error);
  EXPECT_TRUE(data.clubs.empty());
  EXPECT_NE(error.find("national_teams.json: national side 5 (\"X\"): missing field"), std::string::npos) << error;

  std::ofstream(dir / "national_teams.json") << ListWith(kGoodSide, 8, "");
  data = LoadGameData(dir, &error);
  // `error` still holds the previous failure when the call is made, so it must have been cleared.
  EXPECT_EQ(error, "");
  EXPECT_EQ(data.clubs.size(), 80u);
  EXPECT_EQ(data.nationalTeams.size(), 8u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tl
