// The hub's club banner, kit labels and boot deal, through the real hub scene.
#include <gtest/gtest.h>

#include "art/colour_difference.h"
#include "career/team.h"
#include "career/testing/career_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"
#include "transfers/team_display.h"

namespace tl {
namespace {

using testing::CareerTest;

// Scales channels of 0 to 255 to 0 to 1 with full alpha. The division runs in double and is
// rounded to float once, because the tests compare the result with the banner's colour through
// EXPECT_EQ.
Color Banner255(float r, float g, float b) {
  return {float(double(r) / 255.0), float(double(g) / 255.0), float(double(b) / 255.0), 1};
}

TEST_F(CareerTest, TheBannerShowsTheClubOrDuringAWorldCupTheNationalSide) {
  struct Case {
    bool worldCup;
    int matchCount;
    bool nationalSide;
  };
  // The world cup flag alone does not switch the banner: with a count of 4 or 11 the national side
  // shows, but with a count of 0 the club is still expected.
  for (Case c : {Case{false, 4, false}, Case{true, 4, true}, Case{true, 11, true}, Case{true, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "world cup " << c.worldCup << ", count " << c.matchCount);
    CareerUnderWay();
    AtClub(ClubWith("Serie Un", 4.5f));
    Player& p = player();
    p.nationalTeamIndex = 5;
    p.isOnWorldC = c.worldCup;
    p.MatchCount = c.matchCount;
    p.yearsSinceWorldCup = 1;  // no call-up of its own
    // The record must be complete before this call, since the banner decides in its first frame
    // and later changes would not reach it.
    EnterHub();
    const Team& club = *p.playerTeam;
    const NationalTeam& side = *p.nationalTeams[5];
    const TextLabel& name = h().Get<TextLabel>("TeamName");
    const Image& back = h().Get<Image>("TeamNameBack");
    const Image& kit = h().Get<Image>("TeamKit");
    if (c.nationalSide) {
      EXPECT_EQ(name.text, *side.nationalTeamName);
      EXPECT_EQ(back.color, Banner255(side.r, side.g, side.b));
      EXPECT_EQ(kit.sprite, engine().sprites.Find(side.nationalTeamKit));
      EXPECT_EQ(h().Get<TeamDisplay>("TeamNameBack").nationalTeam, &side);
    } else {
      EXPECT_EQ(name.text, *club.teamName);
      EXPECT_EQ(back.color, Banner255(club.r, club.g, club.b));
      EXPECT_EQ(kit.sprite, engine().sprites.Find(club.teamKit));
      EXPECT_EQ(h().Get<TeamDisplay>("TeamNameBack").team, &club);
    }
    // Two failed lookups would compare equal in the kit checks above, so the sprite must also
    // exist.
    ASSERT_NE(kit.sprite, nullptr);
  }
}

TEST_F(CareerTest, TheBannerDecidesInItsFirstFrameOnly) {
  CareerUnderWay();
  AtClub(ClubWith("Serie Un", 4.5f));
  player().MatchCount = 4;
  EnterHub();
  const std::string club = h().Get<TextLabel>("TeamName").text;
  player().isOnWorldC = true;  // a world cup starting while the hub is open changes nothing
  h().RunFrames(3);
  EXPECT_EQ(h().Get<TextLabel>("TeamName").text, club);
  // Asking for the national side by hand does change the name. So the frames above kept the club
  // because the decision was already made, not because there was no side to show.
  h().Get<TeamDisplay>("TeamNameBack").NationalTeamDisplayer();
  EXPECT_EQ(h().Get<TextLabel>("TeamName").text, *player().playerNationalTeam->nationalTeamName);
}

TEST_F(CareerTest, ABannerWithoutAClubKeepsWhatTheSceneShows) {
  CareerUnderWay();
  player().playerTeam = nullptr;
  player().MatchCount = 3;
  // Loads the scene without EnterHub, so that its own colour, name and kit can be noted before the
  // frames below give the banner its chance to change them.
  h().Load("Hub");
  const Color sceneColour = h().Get<Image>("TeamNameBack").color;
  const std::string sceneName = h().Get<TextLabel>("TeamName").text;
  const Sprite* sceneKit = h().Get<Image>("TeamKit").sprite;
  h().RunFrames(2);
  EXPECT_EQ(h().Get<Image>("TeamNameBack").color, sceneColour);
  EXPECT_EQ(h().Get<TextLabel>("TeamName").text, sceneName);
  EXPECT_EQ(h().Get<Image>("TeamKit").sprite, sceneKit);
  EXPECT_EQ(h().Get<TeamDisplay>("TeamNameBack").team, nullptr);
}

TEST_F(CareerTest, TheOverallIsWrittenFromTheSaveAndColouredByItsBand) {
  struct Case {
    float ovr;
    const char* shown;
    Color colour;
  };
  // Each band includes its lower edge: 90 takes the top colour and 89.9 the next one down, while
  // 49.9 falls into the same lowest band as 0.
  for (Case c : {Case{100, "100", Color::From255(14, 204, 21)}, Case{90, "90", Color::From255(14, 204, 21)},
                 Case{89.9f, "89.9", Color::From255(73, 213, 83)}, Case{80, "80", Color::From255(73, 213, 83)},
                 Case{70, "70", Color::From255(144, 204, 6)}, Case{60, "60", Color::From255(204, 191, 19)},
                 Case{50, "50", Color::From255(204, 113, 21)}, Case{49.9f, "49.9", Color::From255(204, 16, 9)},
                 Case{0, "0", Color::From255(204, 16, 9)}}) {
    SCOPED_TRACE(c.ovr);
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.MatchCount = 3;
    p.ovr = c.ovr;
    p.playerAge = 23;
    p.playerName = MakeText("Ana Ferreira");
    EnterHub();
    const TextLabel& rep = h().Get<TextLabel>("PlayerRep");
    // PlayerNameKit reads this text from the save, not from the live record, so the value has been
    // written and read back by now. Whole numbers must come out without decimals.
    EXPECT_EQ(rep.text, c.shown);
    EXPECT_EQ(rep.color, c.colour);
    EXPECT_EQ(h().Get<TextLabel>("PlayerAge").text, "Age: 23");
    EXPECT_EQ(h().Get<TextLabel>("KitName").text, "Ana Ferreira");
  }
}

TEST_F(CareerTest, TheOverallsColourFollowsTheLiveOverallWhileItsTextStays) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  player().MatchCount = 3;
  player().ovr = 50;
  EnterHub();
  // Crosses the edge at 50. OnFrame colours from the live overall, while the text was written once
  // from the save in OnSceneStart.
  player().ovr = 49.9f;
  h().RunFrames(1);
  EXPECT_EQ(h().Get<TextLabel>("PlayerRep").color, Color::From255(204, 16, 9));
  EXPECT_EQ(h().Get<TextLabel>("PlayerRep").text, "50");
}

TEST_F(CareerTest, ALongNameOnTheKitIsDrawnSmallerButWhole) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  player().MatchCount = 3;
  player().playerName = MakeText("Ana");
  EnterHub();
  // The size the label is drawn at, as the renderer asks for it.
  auto drawn = [&](const TextLabel& label) {
    return label.DrawnFontSize(label.Object().transform.size, engine().screen.textScale, engine().screen.Scale());
  };
  // Kept as a plain number, because the hub is entered again before the comparison; the label
  // itself is looked up afresh after that.
  const float usual = drawn(h().Get<TextLabel>("KitName"));
  player().playerName = MakeText("Maximiliano Gündoğan");
  EnterHub();
  const TextLabel& name = h().Get<TextLabel>("KitName");
  const Vec2 box = name.Object().transform.size;
  EXPECT_EQ(name.text, "Maximiliano Gündoğan");
  EXPECT_LT(drawn(name), usual);
  // Equality with the full text rules out a name cut to fit, so the smaller size alone has to make
  // it fit the box.
  EXPECT_EQ(name.DrawnText(box, engine().screen.textScale, engine().screen.Scale()), name.text) << "whole";
  EXPECT_LE(MeasureTextWidth(name.text, drawn(name), name.bold), box.x + 1);
}

// ---- the kit on its banner ----

TEST_F(CareerTest, EveryKitReadsOnItsBanner) {
  // The shirt sits on a disc over the banner, both mostly in the club's own colour: the disc
  // must set the shirt's body apart by colour (light blue on light blue, black on black).
  CareerUnderWay();
  // This reference is used across all the hub entries below, so the test relies on the career
  // record outliving a scene load.
  Player& p = player();
  p.MatchCount = 3;
  // Mixes the shade into the banner by the shade's alpha: banner 0.8, shade 0.2 and alpha 0.5 give
  // 0.5. It reads the scene at each call, so the hub must show the wanted side first.
  auto colourBehind = [&]() {
    const Color banner = h().Get<Image>("TeamNameBack").color, shade = h().Get<Image>("KitShade").color;
    return Color{banner.r + (shade.r - banner.r) * shade.a, banner.g + (shade.g - banner.g) * shade.a,
                 banner.b + (shade.b - banner.b) * shade.a, 1};
  };
  int strengthened = 0;
  for (std::size_t i = 0; i < p.teamList.size(); ++i) {
    const Team& club = *p.teamList[i];
    SCOPED_TRACE(TextOr(club.teamName, ""));
    AtClub(int(i));
    EnterHub();
    const Color shirt = Banner255(club.kit.primary[0], club.kit.primary[1], club.kit.primary[2]);
    EXPECT_GE(ColourDifference(shirt, colourBehind()), 20.f);
    EXPECT_EQ(h().Get<Image>("TeamNameBack").color, Banner255(club.r, club.g, club.b)) << "the banner keeps its colour";
    // The half step puts an alpha of 60 out of 255 below the limit and 61 above it, clear of float
    // rounding.
    if (h().Get<Image>("KitShade").color.a > 60.5f / 255.f) ++strengthened;
  }
  RecordProperty("strengthened", strengthened);
  // Both bounds are needed: a count of 0 would mean that no club here exercises the stronger
  // shade, and a full count that it is applied to clubs that do not need it.
  EXPECT_GT(strengthened, 0);
  EXPECT_LT(strengthened, int(p.teamList.size())) << "a shirt that reads keeps the usual shade";
  // The national sides on the banner during a world cup.
  for (const NationalTeam* side : p.nationalTeams) {
    SCOPED_TRACE(TextOr(side->nationalTeamName, ""));
    p.playerNationalTeam = side;
    EnterHub();
    // Called directly, so the loop needs no world cup in the record to put each side on the
    // banner.
    h().Get<TeamDisplay>("TeamNameBack").NationalTeamDisplayer();
    const Color shirt = Banner255(side->kit.primary[0], side->kit.primary[1], side->kit.primary[2]);
    EXPECT_GE(ColourDifference(shirt, colourBehind()), 20.f);
  }
}

// ---- the boot deal ----

struct BootCase {
  int age;
  float ovr;
  int matchCount;
  bool offered;
  int cleaterAfter;  // the deal was 3 before
};

TEST_F(CareerTest, TheBootDealIsOfferedFromEightyFiveAndLostBelow) {
  // Starting from deal 3 tells a kept deal from a lost one, which becomes 0. At 19 with 84 and
  // count 0 the deal is lost; at 18, or with count 1, CCleats returns before it looks at the
  // overall, so even 60 keeps the 3.
  for (BootCase c : {BootCase{19, 85, 0, true, 3}, BootCase{19, 84, 0, false, 0},
                     BootCase{30, 84.9f, 0, false, 0}, BootCase{18, 95, 0, false, 3},
                     BootCase{18, 60, 0, false, 3}, BootCase{19, 95, 1, false, 3},
                     BootCase{19, 60, 1, false, 3}}) {
    SCOPED_TRACE(::testing::Message() << "age " << c.age << ", overall " << c.ovr << ", count "
                                    << c.matchCount);
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.playerAge = c.age;
    p.ovr = c.ovr;
    p.playerScore = 5;  // keeps the chosen shirt number
    p.MatchCount = c.matchCount;
    p.cleater = 3;
    EnterHub();
    // CCleats hides the panel by making it inactive, and these tests read a null result from Find
    // as hidden.
    EXPECT_EQ(h().Find("Sponsorship") != nullptr, c.offered);
    EXPECT_EQ(p.cleater, c.cleaterAfter);
    // The boots on show are those of the deal that stands after the offer.
    EXPECT_EQ(h().Get<SpriteRenderer>("Cleats").sprite, p.cleatsIm[std::size_t(c.cleaterAfter)]);
  }
}

struct DealCase {
  const char* button;
  int drawn;
  bool inRange;
};

// GoogleTest finds this overload through the namespace of DealCase, so it has to stay beside the
// struct. A failing case then reads "DealOne drawing 6" instead of raw bytes.
void PrintTo(const DealCase& c, std::ostream* os) { *os << c.button << " drawing " << c.drawn; }

class BootDealTest : public CareerTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(BootDealTest, EachDealDrawsFromItsOwnBoots) {
  const DealCase& c = GetParam();
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  Player& p = player();
  p.playerAge = 21;
  p.ovr = 90;
  p.playerScore = 5;
  p.MatchCount = 0;
  p.cleater = 0;
  EnterHub();
  ASSERT_NE(h().Find("Sponsorship"), nullptr);
  // Scripted after the hub entry, so the single value is there for the Range call in Take.
  Script({c.drawn});
  if (!c.inRange) {
    // The scripted draw throws when its value lies outside the range asked for, which pins the
    // bounds: 6 does not fit the first deal's 1 to 5, nor 5 the second deal's 6 to 9.
    EXPECT_THROW(h().Click(c.button), ScriptedDrawError);
    // The throw leaves Take before it sets the boots or hides the panel, so the checks below do
    // not apply.
    return;
  }
  h().Click(c.button);
  EXPECT_EQ(p.cleater, c.drawn);
  EXPECT_EQ(h().Find("Sponsorship"), nullptr);
  // An empty picture slot would let two null sprites pass as equal in the next check.
  ASSERT_NE(p.cleatsIm[std::size_t(c.drawn)], nullptr);
  EXPECT_EQ(h().Get<SpriteRenderer>("Cleats").sprite, p.cleatsIm[std::size_t(c.drawn)]);
}

// The first deal gives boots 1 to 5, the second 6 to 9: never 0, 6 or 10 from the wrong deal.
INSTANTIATE_TEST_SUITE_P(Deals, BootDealTest,
                         ::testing::Values(DealCase{"DealOne", 1, true}, DealCase{"DealOne", 5, true},
                                           DealCase{"DealOne", 0, false}, DealCase{"DealOne", 6, false},
                                           DealCase{"DealTwo", 6, true}, DealCase{"DealTwo", 9, true},
                                           DealCase{"DealTwo", 5, false}, DealCase{"DealTwo", 10, false}));

TEST_F(CareerTest, ABootDealCanBeTurnedDownAndIsOfferedAgainAtTheNextVisit) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  Player& p = player();
  p.playerAge = 21;
  p.ovr = 90;
  p.playerScore = 5;
  p.cleater = 4;
  EnterHub();
  h().Click("DeclineDeal");
  EXPECT_EQ(h().Find("Sponsorship"), nullptr);
  EXPECT_EQ(p.cleater, 4);
  // Declining only hides the panel and leaves no mark in the record. OnSceneStart therefore finds
  // the same age, overall and count, and makes the offer again.
  EnterHub();
  EXPECT_NE(h().Find("Sponsorship"), nullptr);
  // A second button that must close the offer, just as DeclineDeal does.
  h().Click("SponsorshipClose");
  EXPECT_EQ(h().Find("Sponsorship"), nullptr);
}

}  // namespace
}  // namespace tl
