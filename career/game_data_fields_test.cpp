// Scene fields that name a configured club or national side.
#include "career/game_data_fields.h"

#include <gtest/gtest.h>

#include "app/testing/game_harness.h"
#include "transfers/offer.h"

namespace tl {
namespace {

// The argument goes into the text as raw JSON, so a test can pass an object or a bare null.
std::string SceneWithOffer(const std::string& oTeam) {
  return R"json({"version": 1, "objects": [
    {"name": "Offer1", "components": [{"type": "Offer", "oTeam": )json" +
         oTeam + "}]}]}";
}

TEST(GameDataFieldsTest, AClubIsNamedByItsTeamName) {
  testing::GameHarness h;
  h.LoadText("TransferScene", SceneWithOffer(R"({"club": "München Rot"})"));
  const Offer& offer = h.Get<Offer>("Offer1");
  ASSERT_NE(offer.oTeam, nullptr);
  EXPECT_EQ(*offer.oTeam->teamName, "München Rot");
  // Compares the address, not just the name: the field points into the loaded club list and holds
  // no copy.
  EXPECT_EQ(offer.oTeam, &h.engine().services.Find<GameData>()->clubs[1]);

  // The offer is fetched again after the second load, because the reference above was taken from
  // the first scene.
  h.LoadText("TransferScene", SceneWithOffer("null"));
  EXPECT_EQ(h.Get<Offer>("Offer1").oTeam, nullptr);
}

TEST(GameDataFieldsTest, AnUnknownClubFailsTheSceneWithItsName) {
  testing::GameHarness h;
  EXPECT_FALSE(h.engine().LoadSceneFromText("TransferScene",
                                            SceneWithOffer(R"({"club": "Nowhere Town"})")));
  // The reader's exception text carries the name, and it has to reach the engine's error message.
  EXPECT_NE(h.engine().FatalError().find("Nowhere Town"), std::string::npos);
  testing::GameHarness h2;
  // A nation where a club belongs fails on the key, before any name is looked up.
  EXPECT_FALSE(h2.engine().LoadSceneFromText("TransferScene", SceneWithOffer(R"({"nation": "Brasil"})")));
}

TEST(GameDataFieldsTest, ANationalSideIsNamedByItsName) {
  testing::GameHarness h;
  LoadContext ctx{h.engine(), nullptr};
  const NationalTeam* side = nullptr;
  FieldReader<const NationalTeam*>::Read(nlohmann::json{{"nation", "Brasil"}}, ctx, side);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(*side->nationalTeamName, "Brasil");
  EXPECT_THROW(FieldReader<const NationalTeam*>::Read(nlohmann::json{{"nation", "Atlantis"}}, ctx, side),
               std::runtime_error);
}

TEST(GameDataFieldsTest, AClubListIsNamedClubByClubOrByLeague) {
  testing::GameHarness h;
  LoadContext ctx{h.engine(), nullptr};
  const std::vector<Team>& clubs = h.engine().services.Find<GameData>()->clubs;
  std::vector<const Team*> list;

  FieldReader<std::vector<const Team*>>::Read(nlohmann::json::parse(R"({"clubs": {"league": "Serie Un"}})"), ctx,
                                              list);
  std::vector<const Team*> serieUn;
  // The expected list is built in club-list order, which the reader must keep.
  for (const Team& t : clubs)
    if (*t.teamLeague == "Serie Un") serieUn.push_back(&t);
  EXPECT_EQ(list, serieUn);  // the league's clubs, strongest first
  EXPECT_EQ(list.size(), 10u);

  // The list still holds the ten clubs from above, so this also shows that the reader clears it
  // first.
  FieldReader<std::vector<const Team*>>::Read(
      nlohmann::json::parse(R"([{"club": "München Rot"}, {"club": "Madrid Blanco"}])"), ctx, list);
  EXPECT_EQ(list, (std::vector<const Team*>{&clubs[1], &clubs[0]}));

  // In turn: a league with no clubs, a string where an object belongs, the league without its
  // clubs wrapper, and a list with an unknown club.
  for (const char* bad : {R"({"clubs": {"league": "Atlantis Liga"}})", R"({"clubs": "Premiere"})",
                          R"({"league": "Premiere"})", R"([{"club": "Nowhere Town"}])"})
    EXPECT_THROW(FieldReader<std::vector<const Team*>>::Read(nlohmann::json::parse(bad), ctx, list),
                 std::runtime_error)
        << bad;
}

}  // namespace
}  // namespace tl
