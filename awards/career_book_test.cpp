// The career book's page: what it reads from the save record and its season
// history, and that every text of the career reaches the page escaped.
#include "awards/career_book.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tl {
namespace {

// Reputation and both colours are the same for every club, so a check on rgb(200,16,46) proves
// that some club's shirt was drawn, not which one.
Team Club(const char* name, const char* league, const char* pattern) {
  Team t;
  t.teamName = MakeText(name);
  t.teamLeague = MakeText(league);
  t.teamRep = 4;
  t.kit = {pattern, {200, 16, 46}, {250, 250, 250}};
  return t;
}

struct Book {
  std::vector<Team> clubs = {Club("Leeds Yellow", "Premiere", "stripes"),
                             Club("Paris Bleu", "Ligue Une", "sash")};
  NationalTeam side;
  PlayerData record;

  Book() {
    side.nationalTeamName = MakeText("Brasil");
    side.kit = {"plain", {254, 221, 0}, {0, 155, 58}};
    side.emblem = {"star", {0, 155, 58}, {254, 221, 0}};
    record.pName = MakeText("Ana Ferreira");
    record.pNumber = MakeText("9");
    record.pKitNumber = record.pNumber;
  }
  // Collects the clubs' addresses at the moment of the call. Push a club before calling Make: a
  // later push_back is not in the book and may move the vector's elements, which leaves the
  // collected pointers dangling.
  CareerBook Make(const SeasonLedger* ledger = nullptr) const {
    std::vector<const Team*> c;
    for (const Team& t : clubs) c.push_back(&t);
    return CareerBook(record, c, {&side}, '.', ledger);
  }
};

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa". An empty `what` would match at every position and give size + 1.
size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SeasonHistoryTest, LinesSplitIntoAgeClubAndOverall) {
  struct Case {
    const char* history;
    char separator;
    std::vector<HistoryLine> lines;
  };
  // Double blanks separate the columns, but the age is taken from the front and the overall from
  // the end, so "18  Rot  Weiß  62.5" keeps its club name whole. A blank line gives no row. A line
  // that does not split stays whole as the club, without age or overall: "x9  Club  70" gives up
  // even its readable 70.
  const Case cases[] = {
      {"", '.', {}},
      {"18  Leeds Yellow  78\n", '.', {{18, "Leeds Yellow", 78.f, "78"}}},
      {"17  A  60\n\n18  Rot  Weiß  62.5\n", '.',
       {{17, "A", 60.f, "60"}, {18, "Rot  Weiß", 62.5f, "62.5"}}},  // two blanks inside a name
      {"19  Roma Blu  77,5", ',', {{19, "Roma Blu", 77.5f, "77,5"}}},  // no final line feed
      {"not a season line\n", '.', {{std::nullopt, "not a season line", std::nullopt, ""}}},
      {"x9  Club  70\n", '.', {{std::nullopt, "x9  Club  70", std::nullopt, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    std::vector<HistoryLine> got = ParseSeasonHistory(c.history, c.separator);
    ASSERT_EQ(got.size(), c.lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].age, c.lines[i].age);
      EXPECT_EQ(got[i].club, c.lines[i].club);
      EXPECT_EQ(got[i].overall, c.lines[i].overall);
      // The text keeps the figure as written while `overall` is parsed with the separator: "77,5"
      // stays "77,5" beside 77.5f.
      EXPECT_EQ(got[i].overallText, c.lines[i].overallText);
    }
  }
}

TEST(SeasonHistoryTest, Ordinals) {
  // The last digit picks the ending except for 11 to 13: 21 gives "21st", but 11 gives "11th".
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},  {4, "4th"},
                                               {10, "10th"}, {11, "11th"}, {12, "12th"},
                                               {13, "13th"}, {21, "21st"}, {102, "102nd"}};
  for (auto [n, text] : cases) EXPECT_EQ(Ordinal(n), text);
}

TEST(CareerBookTest, EveryTextOfTheCareerIsEscaped) {
  Book b;
  b.clubs.push_back(Club("Rot & Weiß <FC>", "Liga Eins", "halves"));
  b.side.nationalTeamName = MakeText("Côte <d'Or>");
  b.record.pName = MakeText("<b>Ali & \"Zé\"</b>");
  b.record.pNumber = MakeText("<9>");
  b.record.pKitNumber = MakeText("'7'");
  b.record.pTeam = 2;
  // "Gone" is not in the club list, so its name can reach the page through the history alone.
  b.record.pSaver = MakeText("17  Rot & Weiß <FC>  60\n18  <i>Gone</i>  61\n");
  std::string html = b.Make().Html();

  EXPECT_NE(html.find("&lt;b&gt;Ali &amp; &quot;Zé&quot;&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(html.find("Rot &amp; Weiß &lt;FC&gt;"), std::string::npos);
  EXPECT_NE(html.find("&lt;i&gt;Gone&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(html.find("Côte &lt;d&#39;Or&gt;"), std::string::npos);
  EXPECT_NE(html.find("&lt;9&gt;"), std::string::npos);
  EXPECT_NE(html.find("&#39;7&#39;"), std::string::npos);
  // Finding an escaped copy does not rule out a raw one elsewhere on the page, so the raw pieces
  // are searched for as well.
  for (const char* raw : {"<b>Ali", "\"Zé\"", "<FC>", "<i>", "<d'Or>", "<9>", "'7'"})
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg")) << "no address but SVG's own";
}

TEST(CareerBookTest, TheSeasonInProgressJoinsTheHistory) {
  struct Case {
    const char* what;
    const char* history;  // null: an old save without any history
    int age, matchCount;
    bool ageStepTaken;
    int points;
    std::vector<int> ages;  // of the rows
    bool lastWritten;
    const char* placing;
  };
  // Once the age step is taken, pAge runs a year ahead of the season: 19 after ten matches still
  // means season 18, so no third row appears. At match count 1 a new season has begun despite the
  // flag, and age 18 gets its own row. The placing is empty at 0 matches, says "after n" during
  // the league and drops that at 10.
  const Case cases[] = {
      {"a brand-new career", "", 17, 0, false, 0, {17}, false, ""},
      {"an old save", nullptr, 19, 3, false, 7, {19}, false, "4th after 3"},
      {"mid-season", "17  Leeds Yellow  60\n18  Leeds Yellow  62\n", 19, 6, false, 10,
       {17, 18, 19}, false, "2nd after 6"},
      {"the ninth match's line written", "17  Leeds Yellow  60\n18  Leeds Yellow  62\n", 18, 9,
       false, 22, {17, 18}, true, "1st after 9"},
      {"the league over, the age raised", "17  Leeds Yellow  60\n18  Leeds Yellow  62\n", 19, 10,
       true, 22, {17, 18}, true, "1st"},
      {"between seasons", "17  Leeds Yellow  60\n", 18, 0, true, 0, {17}, true, ""},
      {"the next season's first match, saved before the hub", "17  Leeds Yellow  60\n", 18, 1,
       true, 10, {17, 18}, false, "2nd after 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Book b;
    // A null history and an empty one differ: null marks the old save and brings up the page's
    // "keeps no season history" note, while the new career's empty text does not.
    b.record.pSaver = c.history ? MakeText(c.history) : Text{};
    b.record.pAge = c.age;
    b.record.pMatchCount = c.matchCount;
    b.record.pAgeCont = c.ageStepTaken;
    b.record.ppT = c.points;
    // The placing is one more than the number of rivals ahead. Against 21, 9 and 8, 7 points give
    // 4th, 10 give 2nd and 22 give 1st.
    b.record.ptP1 = 21;
    b.record.ptP2 = 9;
    b.record.ptP3 = 8;
    b.record.pScore = 3.5f;
    CareerBook book = b.Make();
    std::vector<int> ages;
    for (const auto& s : book.Seasons()) ages.push_back(s.age.value_or(-1));
    EXPECT_EQ(ages, c.ages);
    ASSERT_FALSE(book.Seasons().empty());
    const auto& last = book.Seasons().back();
    EXPECT_TRUE(last.inProgress);
    EXPECT_EQ(last.lineWritten, c.lastWritten);
    EXPECT_EQ(last.placing, c.placing);
    EXPECT_EQ(last.rating, 3.5f);
    // Make got no ledger here, so the record's pScore is the one rating known, and it belongs to
    // the last row.
    for (size_t i = 0; i + 1 < book.Seasons().size(); ++i) {
      EXPECT_FALSE(book.Seasons()[i].inProgress);
      EXPECT_FALSE(book.Seasons()[i].rating) << "a past season's rating is not kept";
    }
    std::string html = book.Html();
    EXPECT_EQ(Count(html, "<tr class=\"now\">"), 1u);
    EXPECT_EQ(html.find("keeps no season history") != std::string::npos, c.history == nullptr);
  }
}

TEST(CareerBookTest, PastSeasonsTakeTheLedgersFiguresWhereAgeAndClubMatch) {
  Book b;
  b.record.pSaver = MakeText("17  Leeds Yellow  60\n18  Leeds Yellow  64\n19  Paris Bleu  70\n");
  b.record.pAge = 20;
  b.record.pMatchCount = 4;
  b.record.pScore = 2.5f;
  b.record.ppT = 9;
  SeasonLedger ledger;
  // Age 17: second, the Champions Cup won, the golden ball won.
  PlayerData d;
  d.pAge = 17, d.pMatchCount = 1;
  ledger.Note(d, "Leeds Yellow");
  // Age 18 with the age step taken is still season 17, so this note belongs to the same season as
  // the one above. 20 points against a best rival's 30 make "2nd".
  d.pAge = 18, d.pAgeCont = true, d.pMatchCount = 12, d.pScore = 4.0f, d.ppT = 20, d.ptP1 = 30;
  d.pChampL = 1, d.pHasDor = 1;
  ledger.Note(d, "Leeds Yellow");
  ledger.NoteGoldenBall(17, 1, true);
  // Age 18 at another club than the history's line: not this season's figures.
  d = PlayerData{};
  // The reset above keeps season 17's cup and ball counts out of this note. The history has Leeds
  // Yellow at 18, so this 1.0 rating must not appear in that row.
  d.pAge = 18, d.pMatchCount = 5, d.pScore = 1.0f;
  ledger.Note(d, "Paris Bleu");
  // Age 19: fourth, in the Euro Cup, third at the ceremony.
  d = PlayerData{};
  d.pAge = 20, d.pAgeCont = true, d.pMatchCount = 10, d.pScore = 3.5f, d.ppT = 5;
  d.ptP1 = d.ptP2 = d.ptP3 = 9, d.pEuL = true;
  ledger.Note(d, "Paris Bleu");
  ledger.NoteGoldenBall(19, 3, false);
  // Age 20, the season in progress: the record's own figures come first.
  d = PlayerData{};
  // The ledger holds 1.5 after two matches and the record 2.5 after four, so the expected row
  // shows which source was used.
  d.pAge = 20, d.pMatchCount = 2, d.pScore = 1.5f, d.ppT = 0, d.ptP1 = 3;
  ledger.Note(d, "Leeds Yellow");
  b.record.pTeam = 0;

  CareerBook book = b.Make(&ledger);
  const auto& rows = book.Seasons();
  ASSERT_EQ(rows.size(), 4u);
  struct Want {
    std::optional<float> rating;
    const char* placing;
    std::vector<std::string> cups;
    const char* goldenBall;
  };
  const Want want[] = {
      {4.0f, "2nd", {"won the Champions Cup"}, "won"},
      {std::nullopt, "", {}, ""},
      {3.5f, "4th", {"in the Euro Cup"}, "3rd"},
      {2.5f, "1st after 4", {}, ""},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].rating, want[i].rating);
    EXPECT_EQ(rows[i].placing, want[i].placing);
    EXPECT_EQ(rows[i].cups, want[i].cups);
    EXPECT_EQ(rows[i].goldenBall, want[i].goldenBall);
  }
  // The second and fourth rows both have an empty cup list, but only the second's cups are
  // unknown. This flag tells "none" from "not kept".
  EXPECT_FALSE(rows[1].cupsKept);
  std::string html = book.Html();
  EXPECT_NE(html.find("<span class=\"tag won\">won the Champions Cup</span>"), std::string::npos);
  EXPECT_EQ(Count(html, "title=\"not kept"), 5u)
      << "the second season's rating, placing, cups and ball, and the ball of the season in progress";
}

TEST(CareerBookTest, NoCareerYetGivesAnEmptyBookThatSaysSo) {
  // An empty history alone does not empty the book, as the brand-new career above still gets its
  // first season's row. A default record without clubs gets none.
  CareerBook book(PlayerData{}, {}, {});
  EXPECT_TRUE(book.Seasons().empty());
  std::string html = book.Html();
  EXPECT_NE(html.find("No season yet"), std::string::npos);
  EXPECT_NE(html.find("The cabinet is still empty"), std::string::npos);
  EXPECT_NE(html.find("No club yet"), std::string::npos);
}

TEST(CareerBookTest, KitsCabinetAndClubsComeFromTheRecord) {
  Book b;
  b.record.pSaver = MakeText("17  Leeds Yellow  60\n18  Leeds Yellow  64\n19  Paris Bleu  70\n"
                             "20  Unknown FC  71\n");
  // The history already has a line for age 20, so the season in progress uses that row and the
  // total stays at four.
  b.record.pAge = 20;
  b.record.pTeam = 1;
  // These three counts, 2 + 1 + 3, make the "6 honours in all" expected below.
  b.record.pLigueUneC = 2;
  b.record.pChampL = 1;
  b.record.pHasDor = 3;
  std::string html = b.Make().Html();
  // Stripes and sash are pieces clipped to the shirt; a club the list no longer holds
  // still gets a (plain) shirt.
  EXPECT_GE(Count(html, "<clipPath"), 4u);
  // Leeds Yellow's two seasons give two row shirts but a single club shirt. Unknown FC counts in
  // both groups, hence 4 + 3.
  EXPECT_EQ(Count(html, "<svg class=\"kit\""), 4u + 3u);  // the rows, then one per club
  EXPECT_NE(html.find("rgb(200,16,46)"), std::string::npos);
  EXPECT_NE(html.find("rgb(254,221,0)"), std::string::npos) << "the national side's shirt";
  EXPECT_NE(html.find("Ligue Une title</div><div class=\"count\">× 2"), std::string::npos);
  EXPECT_NE(html.find("Champions Cup</div><div class=\"count\">× 1"), std::string::npos);
  EXPECT_NE(html.find("Golden ball</div><div class=\"count\">× 3"), std::string::npos);
  EXPECT_EQ(html.find("Premiere title"), std::string::npos) << "a title never won is not shown";
  EXPECT_NE(html.find("6 honours in all"), std::string::npos);
  // Seasons are grouped by club: ages 17 and 18 become a range with a plural, a lone season shows
  // one age, and Unknown FC has no league to put in front.
  EXPECT_NE(html.find("Premiere · 2&nbsp;seasons · age&nbsp;17–18"), std::string::npos);
  EXPECT_NE(html.find("Ligue Une · 1&nbsp;season · age&nbsp;19"), std::string::npos);
  EXPECT_NE(html.find(">Unknown FC</div><div class=\"meta\">1&nbsp;season · age&nbsp;20"), std::string::npos);
  // The chart: one dot per season's overall, one diamond for the rating in progress.
  EXPECT_EQ(Count(html, "<title>Overall "), 4u);
  // With no ledger only the last season has a rating, hence one diamond.
  EXPECT_EQ(Count(html, "</title></path>"), 1u);
}

}  // namespace
}  // namespace tl
