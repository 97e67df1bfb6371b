// Scene entry: what each scene load does to the career record. The handler
// runs after the new scene's objects are created and before any of them starts,
// so screens that read the record when they start see what it set here.
#include <string>

#include "career/club_data.h"
#include "career/match_result.h"
#include "career/offer_card.h"
#include "career/player.h"
#include "career/rating.h"
#include "career/save_system.h"
#include "career/season_ledger.h"
#include "career/settings_keys.h"
#include "career/sl_manager.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void Player::OnSceneLoaded(const Scene& scene, LoadSceneMode mode) {
  const std::string& name = scene.Name();
  // The match scene is gone before this runs: one left before full time did not happen.
  if (matchEntry_.underWay) GiveBackUnfinishedMatch();
  if (name == "MainMenu") EnterMainMenu();
  if (name == "NewGameStart") EnterNewGame();
  if (name == "MatchScene") EnterMatch();
  else matchScene = false;
  if (name == "Hub") EnterHub();
  if (name == "TransferScene") EnterTransfer();
  GetEngine().log.Info("Scene " + name + " loaded (" + ToString(mode) + ")");
}

void Player::EnterMainMenu() {
  Engine& engine = GetEngine();
  matchCheck = false;
  hubScene = false;
  getPName = false;
  newGameScene = false;
  // The club comes back through the saved index; no save record counts as the default one.
  playerTeamIndex = SaveSystem::LoadPlayerOrDefault(engine).pTeam;
  if (engine.settings.Get(settings_keys::kTutorial) == 0) engine.settings.Set(settings_keys::kInd, 1);
  // A match is left for the main menu only before its full time: it is played again, and
  // the hub entered from here moves no points.
  pointsDue = false;
}

void Player::EnterNewGame() {
  Engine& engine = GetEngine();
  getPName = true;
  newGameScene = true;
  getName = engine.FindComponent<InputField>("PlayerName");
  getNumber = engine.FindComponent<InputField>("UniformNumber");
  nationalTeamSelect = engine.FindComponent<Dropdown>("NationalTeamSelect");

  if (Dropdown* dropdown = nationalTeamSelect.Get()) {
    dropdown->ClearOptions();
    dropdown->captionText = engine.strings.Translate("Select National Team");
    std::vector<std::string> names;
    names.reserve(nationalTeams.size());
    for (const NationalTeam* side : nationalTeams) names.push_back(TextOr(side->nationalTeamName, ""));
    dropdown->AddOptions(names);
  }
  if (nationalTeamIndex >= 0 && std::size_t(nationalTeamIndex) < nationalTeams.size())
    playerNationalTeam = nationalTeams[std::size_t(nationalTeamIndex)];

  ResetForNewCareer();
  DrawRivals();
}

void Player::ResetForNewCareer() {
  // Left alone: m2, dorDone, onLoan, nationalTeamIndex, and the name and number,
  // which the frame step copies from the input fields.
  playerTeam = nullptr;
  kitNumber = nullptr;
  saver = nullptr;
  playerTeamIndex = 0;
  playerScore = 0;
  soloScore = 0;
  ovr = 0;
  MatchCount = 0;
  Contract = 0;
  seasonCheck = 0;
  loyalty = 0;
  jSp = 0;
  cleater = 0;
  hasDor = 0;
  yearsSinceWorldCup = 0;
  playerAge = 17;
  ageCont = false;
  championsL = false;
  euL = false;
  DrawTeam = false;
  champing = false;
  isOnWorldC = false;
  finded = false;
  leg2 = leg3 = leg4 = fin = nullptr;
  wcleg2 = wcleg3 = wcleg4 = wcfin = nullptr;
  pT = 0;
  tP1 = tP2 = tP3 = tP4 = tP5 = tP6 = tP7 = tP8 = tP9 = 0;
  premiereC = premiereSubC = elLigoC = ligaEinsC = ligueUneC = serieUnC = turkiyeC = turkiyeAltC = 0;
  ChampL = EuroL = worldC = 0;
}

void Player::DrawRivals() {
  // The five rivals come from fixed stretches of the name list, one draw each.
  if (footNames.empty()) return;
  Random& random = GetEngine().random;
  const int last = int(footNames.size()) - 1;
  auto pick = [&](int lo, int hi) -> Text {
    if (lo > last) return nullptr;
    return footNames[std::size_t(random.Range(lo, std::min(hi, last)))];
  };
  footOne = pick(0, 2);
  footTwo = pick(3, 6);
  footThree = pick(7, 9);
  footFour = pick(10, 12);
  footFive = pick(13, last);
}

void Player::EnterMatch() {
  Engine& engine = GetEngine();
  hubScene = false;
  newGameScene = false;
  getPlayerScore = engine.FindComponent<MatchResult>("Ball(Clone)");
  Traject = engine.FindRef("TrajectoryParent");
  matchEntry_ = {true, MatchCount, playerOScore, soloScore, m2, matchCheck, matching};
  // The tutorial match is not counted.
  if (engine.settings.Get(settings_keys::kTutorial) == 1) MatchCount += 1;
  engine.log.Info(engine.settings.Get(settings_keys::kTutorial) == 1
                      ? "kick-off: match " + std::to_string(MatchCount) + " of the season"
                      : std::string("kick-off: the tutorial match"));
  SetShown(Traject, engine.settings.Get(settings_keys::kInd) != 0);
  matching = false;
  matchScene = true;
  matchCheck = true;
  pointsDue = true;
}

void Player::MatchPlayedToFullTime() {
  if (!matchEntry_.underWay) return;
  matchEntry_.underWay = false;
}

void Player::KeepMatchUnplayed(PlayerData& record) const {
  if (!matchEntry_.underWay) return;
  record.pMatchCount = matchEntry_.matchCount;
  record.pSoloScore = matchEntry_.soloScore;
  record.m2 = matchEntry_.m2;
}

void Player::GiveBackUnfinishedMatch() {
  MatchCount = matchEntry_.matchCount;
  playerOScore = matchEntry_.playerOScore;
  soloScore = matchEntry_.soloScore;
  m2 = matchEntry_.m2;
  matchCheck = matchEntry_.matchCheck;
  matching = matchEntry_.matching;
  matchEntry_.underWay = false;
  GetEngine().log.Info("a match was left before full time: it will be played again (the count "
                       "stays at " + std::to_string(MatchCount) + ")");
}

void Player::EnterHub() {
  Engine& engine = GetEngine();
  newGameScene = false;
  hubScene = true;

  slManager = engine.FindComponent<SLManager>("SaveLoadManager");
  statistics = engine.FindComponent<TextLabel>("StatisticsText");
  euroManager = engine.FindRef("EuroMang");
  cpt = engine.FindComponent<SpriteRenderer>("Captain");
  loan = engine.FindRef("Loan");
  playerKitNumber = engine.FindComponent<TextLabel>("PlayerNumber");
  jDorObj = engine.FindRef("d'OrTrophy");
  jDorTimes = engine.FindComponent<TextLabel>("DorTimes");

  // A saved side index outside the list (a foreign or damaged file) falls back to
  // the first side, as a club index does, so the career never runs without a side.
  if (nationalTeamIndex < 0 || std::size_t(nationalTeamIndex) >= nationalTeams.size())
    nationalTeamIndex = 0;
  if (!nationalTeams.empty()) playerNationalTeam = nationalTeams[std::size_t(nationalTeamIndex)];

  // Rating.
  if (engine.settings.Get(settings_keys::kTutorial) == 0) {
    ApplyFirstVisitRating();
    engine.settings.Set(settings_keys::kTutorial, 1);
    SeasonLedger::StartAfresh(engine);  // a new career's first visit: no season of the last one
  } else if (matchCheck) {
    ApplyRatingUpdate();
  }

  // Season steps.
  if (MatchCount == 1) {
    dorDone = false;
    championsL = false;
    ageCont = false;
    champing = false;
    isOnWorldC = false;
    euL = false;
    SetShown(euroManager, true);
  }
  if (MatchCount == 9) statWriter = true;
  if (MatchCount == 10 && !ageCont) {
    Contract += 1;
    playerAge += 1;
    yearsSinceWorldCup += 1;
    ageCont = true;
  }

  // Statistics: one line per age, written with the overall just set at the ninth match.
  if (statWriter) {
    if (seasonCheck < playerAge) {
      const std::string_view club =
          playerTeam && playerTeam->teamName ? std::string_view(*playerTeam->teamName) : "";
      Writer(playerAge, club, ovr);
      seasonCheck = playerAge;
      saver = MakeText(statistics ? statistics->text
                                  : AppendStatisticsLine(TextOr(saver, ""), playerAge, club, ovr,
                                                         GetEngine().decimalSeparator));
    }
    statWriter = false;
  }
  if (TextLabel* label = statistics.Get()) label->text = TextOr(saver, "");

  // Captaincy: the badge is painted with 255 per component (clamped when drawn).
  if (loyalty > 2)
    if (SpriteRenderer* badge = cpt.Get()) badge->color = Color{255, 255, 255, 255};

  // League points: the club's, then the other nine, once per league match, at the hub
  // entry that follows it. A hub entered again without a match (through the main menu,
  // after the options) moves nothing, nor do the cup matches after the league's tenth:
  // the table stands as the league ended until the next season starts.
  if (pointsDue && MatchCount >= 1 && MatchCount <= kLeagueMatches) {
    AddClubLeaguePoints();
    if (!matching) ScoreMe();
  }
  pointsDue = false;

  // Shirt sponsor, drawn anew at the start of a season.
  if (MatchCount == 0) jSp = engine.random.Range(0, 2);
  if (SpriteRenderer* sponsor = engine.FindComponent<SpriteRenderer>("Sponsor").Get())
    sponsor->sprite = (jSp >= 0 && std::size_t(jSp) < jerseyIm.size()) ? jerseyIm[std::size_t(jSp)]
                                                                         : nullptr;

  // The kit label shows the chosen number as last saved.
  if (TextLabel* label = playerKitNumber.Get())
    label->text = TextOr(SaveSystem::LoadPlayerOrDefault(engine).pNumber, "");

  if (SLManager* manager = slManager.Get()) manager->SavePlayer();
}

void Player::EnterTransfer() {
  Engine& engine = GetEngine();
  playerScore = m2;
  TSText2 = engine.FindRef("TSText2");
  SetShown(TSText2, false);
  offer1 = engine.FindComponent<OfferCard>("Offer1");
  offer2 = engine.FindComponent<OfferCard>("Offer2");
  offer3 = engine.FindComponent<OfferCard>("Offer3");
  offer4 = engine.FindComponent<OfferCard>("Offer4");
  offer5 = engine.FindComponent<OfferCard>("Offer5");
  val1 = engine.FindComponent<TextLabel>("Value1");
  val2 = engine.FindComponent<TextLabel>("Value2");
  val3 = engine.FindComponent<TextLabel>("Value3");
  val4 = engine.FindComponent<TextLabel>("Value4");
  val5 = engine.FindComponent<TextLabel>("Value5");
  // After an ended contract this is the club just left, which may be offered again.
  // An index outside the club list falls back to the first club.
  if (playerTeamIndex < 0 || std::size_t(playerTeamIndex) >= teamList.size()) playerTeamIndex = 0;
  if (!teamList.empty()) playerTeam = teamList[std::size_t(playerTeamIndex)];
  transferScene = true;
  hubScene = false;
}

}  // namespace tl
