// Scene entry: what loading each scene does to the career record.
#include <gtest/gtest.h>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/testing/career_fixture.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "career/offer_card.h"

namespace tl {
namespace {

using testing::CareerTest;

// Reads the record back from disk, not from the live player. A missing or undecodable file gives a
// default record, so an expectation of zero or of no text cannot tell an absent save from an empty
// one; it needs another expectation on a non-default value beside it.
PlayerData SavedRecord(const std::filesystem::path& folder) {
  auto bytes = ReadWholeFile(SaveFilePath(folder));
  if (!bytes) return {};
  return DecodePlayerData(*bytes, nullptr).value_or(PlayerData{});
}

// ---- main menu ----

TEST_F(CareerTest, MainMenuTurnsTheAimingAidOnOnlyWhileACareerIsBeingSetUp) {
  settings().Set("Ind", 0);
  h().Load("MainMenu");
  EXPECT_EQ(settings().Get("Ind"), 1);  // "Tutorial" is 0

  CareerUnderWay();
  // Set again because the first load turned it to 1. With a career under way the menu must leave
  // the 0 alone, so a choice to play without the aid outlives a visit to the menu.
  settings().Set("Ind", 0);
  h().Load("MainMenu");
  EXPECT_EQ(settings().Get("Ind"), 0);
}

TEST_F(CareerTest, MainMenuClearsTheFlagsAndReadsTheClubIndexFromTheSave) {
  Player& p = player();
  PlayerData saved;
  // The live record is never given 12, so finding it there after the load shows that the index
  // came from the file.
  saved.pTeam = 12;
  std::string error;
  ASSERT_TRUE(SaveRecordToFile(h().DataDir(), saved, false, &error)) << error;
  // All four start as true, since a flag that was false beforehand would pass without being
  // cleared.
  p.matchCheck = p.hubScene = p.getPName = p.newGameScene = true;
  h().Load("MainMenu");
  EXPECT_FALSE(p.matchCheck);
  EXPECT_FALSE(p.hubScene);
  EXPECT_FALSE(p.getPName);
  EXPECT_FALSE(p.newGameScene);
  EXPECT_EQ(p.playerTeamIndex, 12);
}

TEST_F(CareerTest, MainMenuWithAnUnreadableSaveFallsBackToTheFirstClub) {
  ASSERT_TRUE(WriteFileAtomically(SaveFilePath(h().DataDir()), "not a save", false, nullptr));
  // A leftover index from before. Ending at 0 shows that the fallback overwrites it instead of
  // keeping the last known club.
  player().playerTeamIndex = 30;
  h().Load("MainMenu");
  EXPECT_EQ(player().playerTeamIndex, 0);
  // The unreadable bytes are kept under the reject path, so falling back to the first club does
  // not destroy what was in the file.
  EXPECT_TRUE(std::filesystem::exists(SaveRejectPath(h().DataDir())));
}

TEST_F(CareerTest, EachSceneLoadWritesItsLoadModeToTheLog) {
  h().Load("NewGameStart");
  // An exact count of one also catches a load that is logged twice. The MainMenu line was logged
  // without this test asking for that scene.
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "Scene NewGameStart loaded (Single)"), 1);
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "Scene MainMenu loaded (Single)"), 1);
}

// ---- new-game screen ----

TEST_F(CareerTest, NewGameFillsTheNationalSideDropdown) {
  // Loading this screen draws the five rivals, so the script needs one draw for each, in order,
  // even though only the dropdown is looked at here.
  Script({0, 3, 7, 10, 13});
  h().Load("NewGameStart");
  const Dropdown& dropdown = h().Get<Dropdown>("NationalTeamSelect");
  EXPECT_EQ(dropdown.captionText, "Select National Team");
  // Must stop the test on a mismatch: the loop below uses the option's position as an index into
  // nationalTeams, and a longer dropdown would read past its end.
  ASSERT_EQ(dropdown.options.size(), player().nationalTeams.size());
  for (std::size_t i = 0; i < dropdown.options.size(); ++i)
    EXPECT_EQ(dropdown.options[i], *player().nationalTeams[i]->nationalTeamName);
}

TEST_F(CareerTest, NewCareerResetTouchesTheCareerAndLeavesTheRest) {
  // Every field set below gets a value that differs from its reset value, so a field the reset
  // forgets shows up as a failure. A new career field belongs either in this group or in the group
  // that is left alone.
  Player& p = player();
  AtClub(8);
  p.kitNumber = MakeText("31");
  p.saver = MakeText("17  X  60\n");
  p.playerScore = p.soloScore = 4;
  p.ovr = 80;
  p.MatchCount = 6;
  p.Contract = 2;
  p.seasonCheck = 20;
  p.loyalty = 3;
  p.jSp = 2;
  p.cleater = 7;
  p.hasDor = 2;
  p.yearsSinceWorldCup = 3;
  p.playerAge = 24;
  p.ageCont = p.championsL = p.euL = p.DrawTeam = p.champing = p.isOnWorldC = p.finded = true;
  p.leg2 = p.leg3 = p.leg4 = p.fin = MakeText("Club");
  p.wcleg2 = p.wcleg3 = p.wcleg4 = p.wcfin = MakeText("Side");
  p.pT = p.tP1 = p.tP5 = p.tP9 = 17;
  p.premiereC = p.premiereSubC = p.elLigoC = p.ligaEinsC = p.ligueUneC = p.serieUnC = p.turkiyeC =
      p.turkiyeAltC = p.ChampL = p.EuroL = p.worldC = 1;
  // Left alone by the reset:
  p.m2 = 3.5f;
  // dorDone stays set here although it is cleared with the other season flags by the first match
  // of a season.
  p.dorDone = true;
  p.onLoan = true;
  p.nationalTeamIndex = 4;
  p.playerName = MakeText("Ana");
  p.playerNumber = MakeText("9");

  Script({0, 3, 7, 10, 13});
  h().Load("NewGameStart");
  EXPECT_EQ(p.playerTeam, nullptr);
  EXPECT_FALSE(p.kitNumber);
  EXPECT_FALSE(p.saver);
  // Index 0 is also the first club of the list, so the index alone does not say that there is no
  // club; the null playerTeam above does.
  EXPECT_EQ(p.playerTeamIndex, 0);
  EXPECT_EQ(p.playerScore, 0);
  EXPECT_EQ(p.soloScore, 0);
  EXPECT_EQ(p.ovr, 0);
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_EQ(p.Contract, 0);
  EXPECT_EQ(p.seasonCheck, 0);
  EXPECT_EQ(p.loyalty, 0);
  EXPECT_EQ(p.jSp, 0);
  EXPECT_EQ(p.cleater, 0);
  EXPECT_EQ(p.hasDor, 0);
  EXPECT_EQ(p.yearsSinceWorldCup, 0);
  // The age goes back to the starting age of 17 and not to zero; the statistics lines of a career
  // begin with it.
  EXPECT_EQ(p.playerAge, 17);
  for (bool flag : {p.ageCont, p.championsL, p.euL, p.DrawTeam, p.champing, p.isOnWorldC, p.finded})
    EXPECT_FALSE(flag);
  for (const Text* t : {&p.leg2, &p.leg3, &p.leg4, &p.fin, &p.wcleg2, &p.wcleg3, &p.wcleg4, &p.wcfin})
    EXPECT_FALSE(*t);
  for (int points : {p.pT, p.tP1, p.tP2, p.tP3, p.tP4, p.tP5, p.tP6, p.tP7, p.tP8, p.tP9})
    EXPECT_EQ(points, 0);
  for (int count : {p.premiereC, p.premiereSubC, p.elLigoC, p.ligaEinsC, p.ligueUneC, p.serieUnC,
                    p.turkiyeC, p.turkiyeAltC, p.ChampL, p.EuroL, p.worldC})
    EXPECT_EQ(count, 0);

  EXPECT_EQ(p.m2, 3.5f);
  EXPECT_TRUE(p.dorDone);
  EXPECT_TRUE(p.onLoan);
  EXPECT_EQ(p.nationalTeamIndex, 4);
  // The index survives the reset and the side is looked up from it, so index 4 has to give the
  // fifth side of the list.
  EXPECT_EQ(p.playerNationalTeam, p.nationalTeams[4]);
  EXPECT_EQ(*p.playerName, "Ana");
  EXPECT_EQ(*p.playerNumber, "9");
  EXPECT_TRUE(p.getPName);
  EXPECT_TRUE(p.newGameScene);
}

TEST_F(CareerTest, RivalsAreDrawnFromTheirStretchesOfTheNameList) {
  struct Case {
    std::vector<Random::Draw> draws;
    const char* names[5];
  };
  // A draw is a position in the whole name list, not an offset within the rival's stretch:
  // footThree gets Guaspeta from 7 and Ventorio from 9. The first row holds the lowest draw used
  // for each rival, the second the highest.
  const Case cases[] = {
      {{0, 3, 7, 10, 13}, {"Velorinho", "Lombrezzi", "Guaspeta", "Pelmasso", "Brannhof"}},
      {{2, 6, 9, 12, 14}, {"Quevedra", "Trovelho", "Ventorio", "Wendrick", "Keldorf"}},
      {{1, 4, 8, 11, 13}, {"Bertolan", "Solvanta", "Thibarel", "Crayle", "Brannhof"}},
  };
  for (const Case& c : cases) {
    Script(c.draws);
    h().Load("NewGameStart");
    const Player& p = player();
    const Text* rivals[] = {&p.footOne, &p.footTwo, &p.footThree, &p.footFour, &p.footFive};
    for (int i = 0; i < 5; ++i) {
      // Checked before the text is dereferenced on the next line, because a rival without a name
      // holds no text object.
      ASSERT_TRUE(*rivals[i]);
      EXPECT_EQ(**rivals[i], c.names[i]) << i;
    }
    // Exactly five draws were taken. A leftover would mean that a rival was not drawn.
    EXPECT_EQ(engine().random.Pending(), 0u);
  }
}

TEST_F(CareerTest, ARivalDrawOutsideItsStretchFails) {
  // Position 3 is in the list and is a good draw for footTwo, so the error comes from footOne's
  // own range and not from the end of the list.
  Script({3, 3, 7, 10, 13});  // footOne comes from positions 0 to 2 only
  EXPECT_THROW(engine().LoadSceneNow("NewGameStart"), ScriptedDrawError);
}

TEST_F(CareerTest, TheNewGameScreenTakesNameNumberAndSideEveryFrame) {
  Script({0, 3, 7, 10, 13});
  h().Load("NewGameStart");
  Player& p = player();
  h().Get<InputField>("PlayerName").text = "Ana";
  h().Get<InputField>("UniformNumber").text = "9";
  // The dropdown's value is the position in nationalTeams, the same order in which its options
  // were filled.
  h().Get<Dropdown>("NationalTeamSelect").value = 3;
  h().RunFrames(1);
  ASSERT_TRUE(p.playerName && p.playerNumber);
  EXPECT_EQ(*p.playerName, "Ana");
  EXPECT_EQ(*p.playerNumber, "9");
  EXPECT_EQ(p.nationalTeamIndex, 3);
  EXPECT_EQ(p.playerNationalTeam, p.nationalTeams[3]);
  // The address is kept because comparing contents could not tell a text that was left alone from
  // an equal one made anew in each frame.
  const std::string* number = p.playerNumber.get();
  h().RunFrames(2);
  EXPECT_EQ(p.playerNumber.get(), number);  // unchanged text: the same text object
  // The counterpart of the check above: a changed field must still reach the record within one
  // frame.
  h().Get<InputField>("UniformNumber").text = "10";
  h().RunFrames(1);
  EXPECT_EQ(*p.playerNumber, "10");
}

// ---- match ----

TEST_F(CareerTest, TheTutorialMatchIsNotCountedAndRatesIntoM2) {
  Player& p = player();
  ASSERT_EQ(settings().Get("Tutorial"), 0);
  PlayMatch(3);  // the tutorial match leads to the transfer scene
  EXPECT_EQ(p.MatchCount, 0);
  // The three stars land in m2, while playerOScore stays 0. This is how the tutorial gives the
  // first rating without counting as a match.
  EXPECT_EQ(p.m2, 3);
  EXPECT_EQ(p.playerOScore, 0);
  EXPECT_FALSE(p.matching);
  EXPECT_TRUE(p.matchCheck);
  // Four offers, then their four values, in the order they are drawn. The script has to be in
  // place before the frame that draws them.
  Script({47, 57, 61, 66, 100, 200, 200, 200});  // the transfer scene's offers and values
  h().RunFrames(1);

  settings().Set("Tutorial", 1);
  p.nameAssign = false;
  // No rating is negative, so if the callback never runs the comparison with 3 fails instead of
  // passing by accident.
  float m2InMatch = -1;
  // m2 is read inside the match because hub entry, which follows within the same call, updates it.
  PlayMatch(4, {0} /* the other clubs on hub entry */, [&] { m2InMatch = p.m2; });
  EXPECT_EQ(m2InMatch, 3);  // a career match leaves m2 to the hub's rating update
  EXPECT_EQ(p.MatchCount, 1);
  EXPECT_EQ(p.playerOScore, 4);
  EXPECT_EQ(p.soloScore, 4);
}

TEST_F(CareerTest, TheRecordTakesTheBallsStarsInEveryMatchFrame) {
  CareerUnderWay();
  Player& p = player();
  const struct {
    int stars;
    // The stars come one at a time, so a match of 2 stars must read 0, 1, 2. A skipped count or a
    // fall back to an earlier one changes the list.
    std::vector<float> taken;  // the record's rating each time it changed during the match
  } cases[] = {{2, {0, 1, 2}}, {0, {0}}, {5, {0, 1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    // The record still holds the stars of the case before. The second case expects nothing but 0,
    // which a leftover 2 would spoil.
    p.playerOScore = p.soloScore = 0;
    int frames = 0, behind = 0;
    std::vector<float> taken;
    PlayMatch(c.stars, {0}, [&] {
      ++frames;
      const float stars = float(h().Get<Ball>("Ball(Clone)").score);
      // Exact comparison of floats is fine here, as small whole numbers are represented exactly.
      if (p.playerOScore != stars || p.soloScore != stars) ++behind;
      // Only changes are added, so a long run of equal frames leaves a single entry whatever the
      // frame count.
      if (taken.empty() || taken.back() != p.playerOScore) taken.push_back(p.playerOScore);
    });
    // Guards the next expectation: with no frames seen, the count of frames behind would be 0 and
    // prove nothing.
    EXPECT_GT(frames, 100);
    EXPECT_EQ(behind, 0) << "frames in which the record did not hold the ball's stars";
    EXPECT_EQ(taken, c.taken);
    // The stars of the last match frame are the match's rating.
    EXPECT_EQ(p.playerOScore, float(c.stars));
    EXPECT_EQ(p.soloScore, float(c.stars));
    EXPECT_FALSE(p.getPName);
    EXPECT_FALSE(p.newGameScene);
    EXPECT_FALSE(p.matchScene);  // hub entry ends the copying
  }
}

TEST_F(CareerTest, TheAimLineIsShownUnlessTheAimingAidIsOff) {
  const struct {
    int ind;
    // The value 2 shows that the aid is a test against 0 and not a test for 1.
    bool shown;
  } cases[] = {{1, true}, {0, false}, {2, true}};
  for (const auto& c : cases) {
    settings().Set("Ind", c.ind);
    EnterMatch();
    ASSERT_TRUE(player().Traject.Get());
    EXPECT_EQ(player().Traject->ActiveSelf(), c.shown) << c.ind;
  }
}

// ---- transfer scene ----

TEST_F(CareerTest, TransferSceneEntryTakesTheRatingAndTheClubJustLeft) {
  Player& p = player();
  p.m2 = 3.5f;
  // Without a club object the scene has to find the club through the index, here 20.
  p.playerTeam = nullptr;
  p.playerTeamIndex = 20;
  p.hubScene = true;
  h().Load("TransferScene");
  EXPECT_EQ(p.playerScore, 3.5f);
  EXPECT_EQ(p.playerTeam, p.teamList[20]);
  ASSERT_TRUE(p.TSText2.Get());
  // The object must be found and yet be hidden, which is why the reference is asserted first.
  EXPECT_FALSE(p.TSText2->ActiveSelf());
  const Ref<OfferCard>* offers[] = {&p.offer1, &p.offer2, &p.offer3, &p.offer4, &p.offer5};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(offers[i]->Get()) << i;
    // Slot i must hold the object numbered i + 1. Swapped slots would put an offer beside another
    // offer's value.
    EXPECT_EQ(offers[i]->Get()->Object().Name(), "Offer" + std::to_string(i + 1));
  }
  const Ref<TextLabel>* values[] = {&p.val1, &p.val2, &p.val3, &p.val4, &p.val5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*values[i])->Object().Name(), "Value" + std::to_string(i + 1));
  EXPECT_TRUE(p.transferScene);
  EXPECT_FALSE(p.hubScene);
}

TEST_F(CareerTest, AClubIndexOutsideTheListGivesTheFirstClubOnTransferEntry) {
  // One index past the end of the list and one before its start, since a check of the upper bound
  // alone would let -3 through.
  for (int index : {500, -3}) {
    SCOPED_TRACE(index);
    Player& p = player();
    p.playerTeam = nullptr;  // the contract has ended
    p.playerTeamIndex = index;
    h().Load("TransferScene");
    // The index is corrected along with the club, so later lookups by index stay inside the list.
    EXPECT_EQ(p.playerTeamIndex, 0);
    EXPECT_EQ(p.playerTeam, p.teamList[0]);
  }
}

// ---- hub ----

TEST_F(CareerTest, TheFirstHubVisitOfANewCareer) {
  // Main menu → new game → tutorial match → transfer scene → hub.
  Player& p = player();
  Script({1, 4, 8, 11, 13});
  h().Load("NewGameStart");
  h().Get<InputField>("PlayerName").text = "Ana";
  h().Get<InputField>("UniformNumber").text = "9";
  h().Get<Dropdown>("NationalTeamSelect").value = 2;
  h().RunFrames(1);
  // The three stars become the rating that hub entry is expected to show and save below.
  PlayMatch(3);  // the tutorial match: the transfer scene follows
  Script({47, 57, 61, 66, 100, 200, 200, 200});  // its four offers and their values
  h().RunFrames(1);
  const int club = ClubWith("Premiere", 4.5f);  // above the rating: a drawn shirt number
  AtClub(club);
  // Both draws are queued before the scene loads, and their order matters: 1 is taken during
  // entry, 42 only when the first frame runs.
  Script({1, 42});  // the shirt sponsor on entry, the shirt number in the first frame
  LoadBareHub();
  EXPECT_EQ(settings().Get("Tutorial"), 1);
  EXPECT_EQ(p.playerScore, 3);
  EXPECT_EQ(p.ovr, 60);
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_EQ(p.jSp, 1);
  // Read before any hub frame has run, so this is what entry itself saved. The shirt number is
  // drawn a frame later, hence no kit number in it.
  const PlayerData saved = SavedRecord(h().DataDir());
  EXPECT_EQ(saved.pScore, 3);
  EXPECT_EQ(saved.pOvr, 60);
  EXPECT_EQ(saved.pTeam, club);
  EXPECT_EQ(saved.pntIndex, 2);
  EXPECT_EQ(TextOr(saved.pName, "-"), "Ana");
  EXPECT_FALSE(saved.pKitNumber);

  h().RunFrames(1);
  // The label shows the number drawn in this frame, but the reload of the same frame
  // brings back the kit number that hub entry saved: none yet.
  EXPECT_EQ(h().Get<TextLabel>("PlayerNumber").text, "42");
  EXPECT_FALSE(p.kitNumber);
  EXPECT_FALSE(p.nameAssign);
  EXPECT_EQ(p.playerTeamIndex, club);
  EXPECT_EQ(engine().random.Pending(), 0u);
}

TEST_F(CareerTest, HubEntryUpdatesTheRatingAndAtTheNinthMatchTheOverall) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.m2 = 3.5f;
  p.ovr = 50;
  p.MatchCount = 7;
  PlayMatch(4, {0});  // then hub entry moves the other clubs
  EXPECT_EQ(p.MatchCount, 8);
  // The mean of the old rating 3.5 and the new 4 stars is 3.75, and the expected rating is the
  // rounded 4.0.
  EXPECT_EQ(p.playerScore, 4.0f);
  EXPECT_EQ(p.m2, 4.0f);
  EXPECT_EQ(p.o1, 77.5f);
  EXPECT_EQ(p.ovr, 50);  // only at the ninth match

  // Put back to 3.5 so that the ninth match repeats the sum of the eighth: 77.5 again, which now
  // reaches ovr as 78.
  p.m2 = 3.5f;
  PlayMatch(4, {0});
  EXPECT_EQ(p.MatchCount, 9);
  EXPECT_EQ(p.ovr, 78);
  EXPECT_EQ(SavedRecord(h().DataDir()).pOvr, 78);
}

TEST_F(CareerTest, TheNinthMatchsLineCarriesTheOverallThatMatchJustSet) {
  CareerUnderWay();
  Player& p = player();
  const int club = ClubWith("Premiere", 4.5f);
  AtClub(club);
  p.m2 = 3.5f;
  // An old overall that differs from the new one. A line ending in 50 would mean that it was
  // written before the overall was updated.
  p.ovr = 50;
  p.MatchCount = 8;
  PlayMatch(4, {0});  // then hub entry moves the other clubs
  ASSERT_EQ(p.MatchCount, 9);
  ASSERT_TRUE(p.saver);
  EXPECT_EQ(*p.saver, "17  " + *p.teamList[std::size_t(club)]->teamName + "  78\n");
}

TEST_F(CareerTest, ASideIndexOutsideTheListGivesTheFirstSideOnHubEntry) {
  // A save from elsewhere can carry any side index; the reload takes it as it is.
  const auto folder = testing::MakeTempFolder("touchline-career");
  for (int index : {99, -1}) {
    SCOPED_TRACE(index);
    Start(folder);
    // The file is written between the two starts, so the index comes in through the second start's
    // reload and not through the live record.
    PlayerData saved;
    saved.pntIndex = index;
    saved.pMatchCount = 4;
    std::string error;
    ASSERT_TRUE(SaveRecordToFile(folder, saved, false, &error)) << error;
    settings().Set("Tutorial", 1);
    Start(folder);
    h().RunFrames(1);  // the reload
    Player& p = player();
    // Makes sure the bad index really arrived. If the reload had already corrected it, the checks
    // on hub entry would prove nothing.
    ASSERT_EQ(p.nationalTeamIndex, index);
    EnterHub();
    EXPECT_EQ(p.nationalTeamIndex, 0);
    EXPECT_EQ(p.playerNationalTeam, p.nationalTeams[0]);
    // The corrected index is saved as well, so the next start does not meet the bad one again.
    EXPECT_EQ(SavedRecord(folder).pntIndex, 0);
  }
  // Starts once more without the folder, so that the folder is no longer in use when it is
  // deleted.
  Start();
  std::filesystem::remove_all(folder);
}

TEST_F(CareerTest, EveryHubEntryUntilTheMainMenuRepeatsTheRatingUpdate) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.m2 = 1.0f;
  p.MatchCount = 2;
  PlayMatch(5, {0});
  // The mean of 1 and 5 is 3. The next entry takes the mean of 3 and the same 5, which is 4.
  EXPECT_EQ(p.playerScore, 3.0f);
  Script({0});
  EnterBareHub();  // no match in between: the same last-match rating again
  EXPECT_EQ(p.playerScore, 4.0f);
  h().Load("MainMenu");
  p.nameAssign = false;
  const float before = p.playerScore;
  Script({0});
  EnterBareHub();
  // The menu visit ends the repetition: the rating stays at 4, where one more update would have
  // moved it to 4.5.
  EXPECT_EQ(p.playerScore, before);
}

TEST_F(CareerTest, LeaguePointsForTheClubAndTheOtherNine) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Turkiye", 3.5f));
  p.MatchCount = 3;
  PlayMatch(4, {2});  // a weaker Turkiye club draws with 4 stars
  EXPECT_EQ(p.pT, 1);
  // The draw of 2 picks this row of results for the nine other clubs. It adds up to 13 points,
  // which the sum further down relies on.
  const int row2[] = {1, 1, 3, 3, 3, 1, 1, 0, 0};
  const int others[] = {p.tP1, p.tP2, p.tP3, p.tP4, p.tP5, p.tP6, p.tP7, p.tP8, p.tP9};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(others[i], row2[i]) << i;

  // ScoreMe adds 13 and never touches the club's own points.
  const int pTBefore = p.pT;
  Script({5});
  p.ScoreMe();
  int sum = 0;
  for (int v : {p.tP1, p.tP2, p.tP3, p.tP4, p.tP5, p.tP6, p.tP7, p.tP8, p.tP9}) sum += v;
  // 13 from the match above and 13 from this call. The total holds for the row drawn here, while
  // the split between the clubs depends on the draw.
  EXPECT_EQ(sum, 26);
  EXPECT_EQ(p.pT, pTBefore);
  EXPECT_EQ(p.tP1, 1 + 3);
}

TEST_F(CareerTest, WithoutAMatchSinceTheStartTheOtherClubsStandStill) {
  const auto folder = testing::MakeTempFolder("touchline-career");
  Start(folder);
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  player().MatchCount = 4;
  player().pT = 6;
  player().tP1 = 5;
  // The figures have to be on disk before the restart, since the new start takes its record from
  // the file.
  SaveSystem::SavePlayer(player());
  Start(folder);  // a restart: the last match's rating is 0 and no match was played
  // The reload happens in the first frame. Entering the hub before it would test a record without
  // the saved points.
  h().RunFrames(1);
  Script({});  // no draw may be made: strict scripting catches one
  EnterBareHub();
  EXPECT_EQ(player().pT, 6);
  EXPECT_EQ(player().tP1, 5);
  Start();
  std::filesystem::remove_all(folder);
}

TEST_F(CareerTest, TheAgeAndContractStepIsTakenOncePerSeason) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.MatchCount = 10;
  p.playerAge = 20;
  p.Contract = 1;
  p.yearsSinceWorldCup = 2;
  EnterHub();
  // The second entry finds ageCont already set. Without that guard the age would reach 22 and the
  // contract 3.
  EnterHub();
  EXPECT_EQ(p.playerAge, 21);
  EXPECT_EQ(p.Contract, 2);
  EXPECT_EQ(p.yearsSinceWorldCup, 3);
  EXPECT_TRUE(p.ageCont);

  // The first match of the next season clears the step's flag (and the season's others).
  p.MatchCount = 0;
  // Set by hand so that their clearing can be seen; ageCont is already true from the step above.
  p.dorDone = p.championsL = p.euL = p.champing = p.isOnWorldC = true;
  PlayMatch(2, {3});
  EXPECT_EQ(p.MatchCount, 1);
  for (bool flag : {p.ageCont, p.dorDone, p.championsL, p.euL, p.champing, p.isOnWorldC})
    EXPECT_FALSE(flag);
}

TEST_F(CareerTest, TheStatisticsLineIsWrittenOncePerAge) {
  CareerUnderWay();
  Player& p = player();
  const int club = ClubWith("Premiere", 4.5f);
  AtClub(club);
  const std::string name = *p.teamList[std::size_t(club)]->teamName;
  p.MatchCount = 9;
  p.ovr = 78;
  EnterHub();
  EnterHub();  // a second entry at 9 in the same season writes nothing
  ASSERT_TRUE(p.saver);
  EXPECT_EQ(*p.saver, "17  " + name + "  78\n");
  // seasonCheck holds the age of the last line written, which is how a second entry at the same
  // age is recognised.
  EXPECT_EQ(p.seasonCheck, 17);
  EXPECT_FALSE(p.statWriter);

  // The next season at the same club: a second line, the older first.
  p.playerAge = 18;
  p.ovr = 62;
  EnterHub();
  EXPECT_EQ(*p.saver, "17  " + name + "  78\n18  " + name + "  62\n");
  h().Click("StatsButton");  // the history lives on the hub's statistics panel
  EXPECT_EQ(h().Get<TextLabel>("StatisticsText").text, *p.saver);
  EXPECT_EQ(TextOr(SavedRecord(h().DataDir()).pSaver, ""), *p.saver);
}

TEST_F(CareerTest, TheCaptainsBadgeIsPaintedFromThreeRenewals) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  player().MatchCount = 5;
  player().loyalty = 2;
  EnterHub();
  // One renewal short of the limit the badge has an alpha of 0: the sprite is there but invisible.
  EXPECT_EQ(h().Get<SpriteRenderer>("Captain").color, (Color{1, 1, 1, 0}));
  player().loyalty = 3;
  EnterHub();
  EXPECT_EQ(h().Get<SpriteRenderer>("Captain").color, (Color{255, 255, 255, 255}));
}

TEST_F(CareerTest, TheShirtSponsorIsDrawnAtTheSeasonsStartAndShown) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  const Sprite* logos[] = {engine().sprites.Add("test_sponsor_a", {}),
                           engine().sprites.Add("test_sponsor_b", {}),
                           engine().sprites.Add("test_sponsor_c", {})};
  p.jerseyIm.assign(std::begin(logos), std::end(logos));
  p.playerScore = 5;  // keeps the chosen number: no draw for it
  p.MatchCount = 0;
  // The last of the three pictures, so the draw also covers the upper end of the list.
  Script({2});
  EnterBareHub();
  EXPECT_EQ(p.jSp, 2);
  EXPECT_EQ(h().Get<SpriteRenderer>("Sponsor").sprite, logos[2]);

  p.MatchCount = 4;  // during the season the sponsor stays
  p.jSp = 7;         // an index outside the pictures (from a foreign file) shows none
  EnterBareHub();
  EXPECT_EQ(h().Get<SpriteRenderer>("Sponsor").sprite, nullptr);
  // The index is kept as it was, unlike a club or side index outside its list, which is set to 0.
  EXPECT_EQ(p.jSp, 7);
}

TEST_F(CareerTest, TheKitLabelShowsTheNumberAsLastSaved) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.MatchCount = 3;
  // Copied from the live record so that the file differs from it in the shirt number alone.
  PlayerData saved = PlayerDataFrom(p);
  saved.pNumber = MakeText("7");
  std::string error;
  ASSERT_TRUE(SaveRecordToFile(h().DataDir(), saved, false, &error)) << error;
  p.playerNumber = MakeText("10");
  // Order matters within this load: the label is filled from the file, which says 7, and only then
  // is the live 10 saved over it.
  h().Load("Hub");
  EXPECT_EQ(h().Get<TextLabel>("PlayerNumber").text, "7");
  EXPECT_EQ(TextOr(SavedRecord(h().DataDir()).pNumber, ""), "10");  // then hub entry saved
}

}  // namespace
}  // namespace tl
