// The hub's league table, through the real hub scene.
#include "competitions/rank_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "awards/testing/hub_panels.h"
#include "career/team.h"
#include "career/testing/career_fixture.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/pixels.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::CareerTest;

// ---- TeamScore ----

TEST(TeamScoreTest, ComparesByPlainDifferenceAndAboveNothing) {
  TeamScore a(MakeText("A"), 7), b(MakeText("B"), 3);
  EXPECT_EQ(a.CompareTo(&b), 4);
  EXPECT_EQ(b.CompareTo(&a), -4);
  EXPECT_EQ(a.CompareTo(&a), 0);
  EXPECT_EQ(a.CompareTo(nullptr), 1);
}

TEST(TeamScoreTest, ExtremePointsKeepTheirOrder) {
  // A plain int difference would wrap here and put the lower count first.
  TeamScore top(MakeText("A"), INT_MAX), bottom(MakeText("B"), -5);
  EXPECT_GT(top.CompareTo(&bottom), 0);
  EXPECT_LT(bottom.CompareTo(&top), 0);
}

// ---- the table in the hub ----

struct Row {
  std::string position, name, points;
  float x[3] = {0, 0, 0};  // position, name, points label
  std::string pointsObject;
};

class LeagueTableTest : public CareerTest {
 protected:
  void TearDown() override {
    player().playerTeam = nullptr;  // a club of the test's own goes before the record
    CareerTest::TearDown();
  }

  /// A club of the test's own, outside the configured list.
  void AtOwnClub(const char* name, const char* league) {
    ownClub_.teamName = MakeText(name);
    ownClub_.teamLeague = MakeText(league);
    ownClub_.teamRep = 3;
    player().playerTeam = &ownClub_;
  }
  void SetPoints(int pT, std::array<int, 9> others) {
    Player& p = player();
    p.pT = pT;
    int* slots[9] = {&p.tP1, &p.tP2, &p.tP3, &p.tP4, &p.tP5, &p.tP6, &p.tP7, &p.tP8, &p.tP9};
    for (int i = 0; i < 9; ++i) *slots[i] = others[std::size_t(i)];
  }

  /// A club of the configured list, by name.
  void AtClubNamed(std::string_view name) {
    const auto& clubs = player().teamList;
    for (std::size_t i = 0; i < clubs.size(); ++i)
      if (TextOr(clubs[i]->teamName, "") == name) return AtClub(int(i));
    FAIL() << "no club " << name;
  }

  /// Opens the hub's league panel (match count 0: hub entry adds no points).
  GameObject& OpenTable() {
    CareerUnderWay();
    h().Load("Hub");
    testing::OpenPanel(h(), "LeaguePanel");
    GameObject* table = h().Find("LeagueTable");
    if (!table) throw std::runtime_error("no league table");
    return *table;
  }

  /// The rows by their local y, top first, with each label's x.
  static std::vector<Row> Rows(const GameObject& table) {
    std::map<float, Row, std::greater<>> byY;
    for (const GameObject* c : table.Children()) {
      const TextLabel* label = c->Get<TextLabel>();
      const float x = c->transform.position.x, y = c->transform.position.y;
      EXPECT_FLOAT_EQ(c->transform.position.z, -2) << c->Name();
      if (c->Name() == "LegPos(Clone)") {
        byY[y].position = label->text;
        byY[y].x[0] = x;
      } else if (c->Name() == "LegName(Clone)") {
        byY[y].name = label->text;
        byY[y].x[1] = x;
      } else if (c->Name().rfind("LegText", 0) == 0) {
        byY[y].points = label->text;
        byY[y].x[2] = x;
        byY[y].pointsObject = c->Name();
      }
    }
    std::vector<Row> rows;
    float expectY = 500;
    for (auto& [y, row] : byY) {
      EXPECT_FLOAT_EQ(y, expectY) << row.name;
      expectY -= 100;
      rows.push_back(row);
    }
    return rows;
  }

  static std::vector<float> Bands(const GameObject& table, const char* name = "LegBand(Clone)") {
    std::vector<float> ys;
    for (const GameObject* c : table.Children())
      if (c->Name() == name) {
        EXPECT_FLOAT_EQ(c->transform.position.x, 0);
        ys.push_back(c->transform.position.y);
      }
    return ys;
  }

  static std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (auto& r : rows) names.push_back(r.name);
    return names;
  }

 private:
  Team ownClub_;
};

TEST_F(LeagueTableTest, TheClubAmongItsLeaguesTenTakesItsListedPlace) {
  AtClubNamed("Leeds Yellow");
  SetPoints(14, {3, 9, 20, 1, 12, 7, 16, 5, 11});
  const auto rows = Rows(OpenTable());
  ASSERT_EQ(rows.size(), 10u);
  // The nine others in listed order took tP1 … tP9: Liverpool Red 3, Manchester Blue 9,
  // Tottenham White 20, Manchester Red 1, London Blue 12, London Armory 7, Leicester Blue 16,
  // Newhold United 5, London Black 11; Leeds Yellow 14.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Tottenham White", "20"}, {"Leicester Blue", "16"}, {"Leeds Yellow", "14"},
      {"London Blue", "12"},     {"London Black", "11"},   {"Manchester Blue", "9"},
      {"London Armory", "7"},    {"Newhold United", "5"},  {"Liverpool Red", "3"},
      {"Manchester Red", "1"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].position, std::to_string(i + 1) + ".");
    EXPECT_EQ(rows[i].name, expected[i].first);
    EXPECT_EQ(rows[i].points, expected[i].second);
    EXPECT_EQ(rows[i].pointsObject, "LegText" + std::to_string(i));
    EXPECT_FLOAT_EQ(rows[i].x[0], -340);
    EXPECT_FLOAT_EQ(rows[i].x[1], 0);
    EXPECT_FLOAT_EQ(rows[i].x[2], 265);
  }
}

TEST_F(LeagueTableTest, AClubOutsideItsLeaguesListIsAnEleventhRow) {
  AtOwnClub("Gretna Green", "Premiere");
  SetPoints(0, {4, 4, 4, 4, 4, 4, 4, 4, 4});
  const auto rows = Rows(OpenTable());
  ASSERT_EQ(rows.size(), 11u);
  // The tenth listed club kept 0 points; the stranger's row comes below it.
  EXPECT_EQ(rows[9].name, "London Black");
  EXPECT_EQ(rows[9].points, "0");
  EXPECT_EQ(rows[10].name, "Gretna Green");
  EXPECT_EQ(rows[10].position, "11.");
  EXPECT_EQ(rows[10].pointsObject, "LegText10");
}

TEST_F(LeagueTableTest, EqualPointsKeepTheListedOrderWithTheClubLast) {
  AtClubNamed("Köln Rot");  // "Liga Eins", listed seventh
  SetPoints(6, {6, 2, 6, 2, 6, 2, 6, 2, 6});
  // Others in listed order: München Rot 6, Dortmund Gelb 2, Leipzig Rot 6, Leverkusen Rot 2,
  // Wolfsburg Grün 6, Berlin Blau 2, Mainz Rot 6, Stuttgart Rot 2, Bochum Blau 6.
  const auto rows = Rows(OpenTable());
  EXPECT_EQ(Names(rows), (std::vector<std::string>{
                             "München Rot", "Leipzig Rot", "Wolfsburg Grün", "Mainz Rot",
                             "Bochum Blau", "Köln Rot", "Dortmund Gelb", "Leverkusen Rot",
                             "Berlin Blau", "Stuttgart Rot"}));
}

TEST_F(LeagueTableTest, AtTheSeasonsStartTheTableIsTheListWithTheClubLast) {
  AtClubNamed("Kartalgücü");  // "Turkiye"
  SetPoints(0, {});
  const auto rows = Rows(OpenTable());
  EXPECT_EQ(Names(rows), (std::vector<std::string>{
                             "Aslanspor", "Kanaryaspor", "Trabzon Mavi", "Antalya Kırmızı",
                             "Kazımpaşa", "Ankaragüçlü", "Erzurum Mavi", "Denizli Yeşil",
                             "Adanalılarspor", "Kartalgücü"}));
}

TEST_F(LeagueTableTest, AnUnknownLeagueHasNoRowsButItsFiveBands) {
  AtOwnClub("Celtic Green", "Scottish Prem");
  GameObject& table = OpenTable();
  EXPECT_TRUE(Rows(table).empty());
  EXPECT_EQ(Bands(table), (std::vector<float>{500, 300, 100, -100, -300}));
  EXPECT_TRUE(Bands(table, "LegOwnBand(Clone)").empty());
}

TEST_F(LeagueTableTest, WithoutAClubTheTableStaysEmpty) {
  player().playerTeam = nullptr;
  GameObject& table = OpenTable();
  EXPECT_TRUE(Rows(table).empty());
  EXPECT_EQ(Bands(table).size(), 5u);
}

TEST_F(LeagueTableTest, TheFootballersRowAloneIsOnTheGoldBand) {
  AtClubNamed("Paris Bleu");
  SetPoints(10, {12, 11, 9, 8, 7, 6, 5, 4, 3});
  GameObject& table = OpenTable();
  EXPECT_EQ(Bands(table, "LegOwnBand(Clone)"), (std::vector<float>{RankTable::RowY(2)}));
  EXPECT_EQ(Rows(table)[2].name, "Paris Bleu");
  EXPECT_EQ(h().Get<TextLabel>("LeagueName").text, "Ligue Une");

  // Drawn: the row's band is gold, the rows around it are not.
  SoftwareCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Draw(engine(), &error)) << error;
  SDL_Surface* shot = canvas.Surface();
  ASSERT_NE(shot, nullptr);
  auto bandColourAt = [&](int row) {
    Vec3 at = table.WorldPosition();
    Vec2 p = h().engine().screen.CanvasToScreen({at.x + 400, at.y + RankTable::RowY(row) + 30});
    return testing::PixelAt(shot, int(p.x), int(p.y));
  };
  const testing::Rgb8 own = bandColourAt(2), above = bandColourAt(1), below = bandColourAt(3);
  EXPECT_GT(own.r - own.b, 60) << own.r << "," << own.g << "," << own.b;  // gold over navy
  EXPECT_LT(above.r - above.b, 20);
  EXPECT_LT(below.r - below.b, 20);
}

TEST_F(LeagueTableTest, TheTableKeepsItsRowsUntilTheSeasonsPointsChangeAndThenShowsTheNewOnes) {
  AtClubNamed("Leeds Yellow");
  SetPoints(1, {});
  GameObject& table = OpenTable();
  const std::size_t built = table.Children().size();
  testing::OpenPanel(h(), "TrophyRoom");
  testing::OpenPanel(h(), "LeaguePanel");
  EXPECT_EQ(table.Children().size(), built) << "shown again with the same points: not built again";
  EXPECT_EQ(Rows(table)[0].points, "1");

  // The next season started while the hub is open: the points are 0 again.
  player().pT = 0;
  testing::OpenPanel(h(), "TrophyRoom");
  testing::OpenPanel(h(), "LeaguePanel");
  h().RunFrames(1);  // the last build's rows are freed at the end of the frame
  const auto rows = Rows(table);
  ASSERT_EQ(rows.size(), 10u);
  for (const Row& row : rows) EXPECT_EQ(row.points, "0") << row.name;
  EXPECT_EQ(rows[9].name, "Leeds Yellow");  // level on points: the listed clubs first
}

}  // namespace
}  // namespace tl
