#pragma once
// career/: the career core. The career record `Player` (this file) holds the
// whole state of a career and outlives every scene; `PlayerData` and
// `SaveSystem` keep it in the save file; `SLManager` saves it when the app is
// paused, resumed or quits; scene entry (player_scene_entry.cpp), the per-frame
// season cycle (player_season.cpp) and the rating and league arithmetic
// (rating.h) move it along.
//
// Every other script finds the record by the object name "Player" and reads or
// writes its fields directly. Fields are listed in their fixed order; the
// comment names the save member that carries a field (— : not saved).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "career/match_result.h"
#include "career/season_steps.h"
#include "career/text.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/signal.h"

namespace tl {

class Dropdown;
class Engine;
class GameObject;
class InputField;
class OfferCard;
class SLManager;
struct PlayerData;
class SpriteRenderer;
class TextLabel;
struct NationalTeam;
struct Sprite;
struct Team;

/// The golden-ball rivals' names, in the order the rival draw addresses them by position.
inline constexpr std::array<std::string_view, 15> kRivalNames{
    "Velorinho", "Bertolan", "Quevedra",  "Lombrezzi", "Solvanta", "Kreuvel", "Trovelho", "Guaspeta",
    "Thibarel",  "Ventorio", "Pelmasso",  "Crayle",    "Wendrick", "Brannhof", "Keldorf"};

class Player : public Component {
 public:
  Player();

  // ---- scene elements and scripts of the current scene (—) ----
  Ref<SLManager> slManager;  ///< the save manager "SaveLoadManager", bound on hub entry
  Ref<OfferCard> offer1;     ///< transfer scene card "Offer1"
  Ref<OfferCard> offer2;     ///< transfer scene card "Offer2"
  Ref<OfferCard> offer3;     ///< transfer scene card "Offer3"
  Ref<OfferCard> offer4;     ///< transfer scene card "Offer4"
  Ref<OfferCard> offer5;     ///< transfer scene card "Offer5": the current club's renewal
  Ref<GameObject> TSText2;   ///< transfer scene's renewal notice, hidden on entry
  Ref<TextLabel> val1;       ///< transfer scene's "Value1" (market value)
  Ref<TextLabel> val2;       ///< "Value2"
  Ref<TextLabel> val3;       ///< "Value3"
  Ref<TextLabel> val4;       ///< "Value4"
  Ref<TextLabel> val5;       ///< "Value5"
  Ref<InputField> getName;   ///< new-game screen's "PlayerName"

  // ---- identity ----
  Text playerName;            ///< pName: the footballer's name
  Ref<InputField> getNumber;  ///< new-game screen's "UniformNumber" (—)
  Text playerNumber;          ///< pNumber: the chosen shirt number, as typed
  Text kitNumber;             ///< pKitNumber: the number worn at the club (may be playerNumber itself)

  // ---- rating ----
  Ref<MatchResult> getPlayerScore;  ///< the result shown by the match ball "Ball(Clone)" (—)
  float playerScore = 0;            ///< pScore: rating, 0 to 5 in half steps
  float playerOScore = 0;           ///< (—) rating of the last match, whole stars 0 to 5
  float soloScore = 0;              ///< pSoloScore: the same last-match rating, read by the cups
  float m1 = 0;                     ///< (—) mean of the last rating update
  float m2 = 0;                     ///< m2: the rating the next update starts from
  float ovr = 0;                    ///< pOvr: overall, 0 to 100
  float o1 = 0;                     ///< (—) candidate overall of the last rating update
  int playerAge = 17;               ///< pAge: years
  bool ageCont = false;             ///< pAgeCont: this season's age and contract step is taken

  // ---- club ----
  const Team* playerTeam = nullptr;  ///< (via pTeam) the current club; null when there is none
  int playerTeamIndex = 0;           ///< pTeam: position of the club in teamList

  // ---- work pending for the frame step (—) ----
  bool newGameScene = false;
  bool matchScene = false;
  bool transferScene = false;
  bool hubScene = false;
  bool getPName = true;    ///< copy name and number from the input fields every frame
  bool nameAssign = true;  ///< reload from the save file in the first frame with "Tutorial" 1

  // ---- season ----
  int MatchCount = 0;              ///< pMatchCount: the season's step counter
  int Contract = 0;                ///< pContract: seasons completed under this contract, 0 to 2
  Ref<TextLabel> statistics;       ///< hub's "StatisticsText" (—)
  Text saver;                      ///< pSaver: season statistics history, one line per season
  int seasonCheck = 0;             ///< pSeasonCheck: age of the last statistics line (0: none)
  bool statWriter = false;         ///< (—) a statistics line is due on this hub entry
  bool matchCheck = false;         ///< (—) a match was entered since the last main-menu visit
  int loyalty = 0;                 ///< pLoyalty: renewals with the same club in a row
  Ref<SpriteRenderer> cpt;         ///< hub's "Captain" badge (—)
  Ref<GameObject> loan;            ///< hub's "Loan" notice (—)
  bool onLoan = false;             ///< (—) just loaned out; cleared when a hub panel closes
  Ref<GameObject> Traject;         ///< match's aim line "TrajectoryParent" (—)

  // ---- league ----
  int pT = 0;   ///< ppT: league points of the footballer's club this season
  int tP1 = 0;  ///< ptP1: league points of the first other club
  int tP2 = 0;  ///< ptP2
  int tP3 = 0;  ///< ptP3
  int tP4 = 0;  ///< ptP4
  int tP5 = 0;  ///< ptP5
  int tP6 = 0;  ///< ptP6
  int tP7 = 0;  ///< ptP7
  int tP8 = 0;  ///< ptP8
  int tP9 = 0;  ///< ptP9
  bool matching = true;    ///< (—) no match since the app started: hub entry leaves the other clubs
  /// (—) a match has been entered since the league points last moved: the hub entry that
  /// follows it moves them once. Kept in memory only: a restart never moves points.
  bool pointsDue = false;
  std::vector<int> cList;  ///< (—) this season's ten point totals, for the placing
  bool champing = false;   ///< pChamp: this season's league title is counted

  // ---- trophies ----
  int premiereC = 0;     ///< pPremiereC: titles in "Premiere"
  int premiereSubC = 0;  ///< pPremiereSubC: titles in "Premiere Sub"
  int elLigoC = 0;       ///< pElLigoC: titles in "El Ligo"
  int ligaEinsC = 0;     ///< pLigaEinsC: titles in "Liga Eins"
  int ligueUneC = 0;     ///< pLigueUneC: titles in "Ligue Une"
  int serieUnC = 0;      ///< pSerieUnC: titles in "Serie Un"
  int turkiyeC = 0;      ///< pTurkiyeC: titles in "Turkiye"
  int turkiyeAltC = 0;   ///< pTurkiyeAltC: titles in "Turkiye Alt"
  int ChampL = 0;        ///< pChampL: wins of the first European cup
  int EuroL = 0;         ///< pEuroL: wins of the second European cup
  int worldC = 0;        ///< pWorldC: world cup wins

  // ---- sponsors (pictures are configured data, —) ----
  std::vector<const Sprite*> cleatsIm;  ///< boot pictures "boots_0" … "boots_9" (null when missing)
  std::vector<const Sprite*> jerseyIm;  ///< shirt-sponsor pictures "sponsor_0" … "sponsor_2"
  const Sprite* cleats = nullptr;       ///< not used by any behaviour
  const Sprite* jerseySpon = nullptr;   ///< not used by any behaviour
  int jSp = 0;                          ///< pjSp: shirt sponsor, 0 to 2
  int cleater = 0;                      ///< pCleater: boot deal, 0 none, 1 to 9

  // ---- golden-ball rivals ----
  std::vector<Text> footNames;  ///< (—) the fifteen rival names, filled when the scene starts
  Text footOne;                 ///< pFootOne
  Text footTwo;                 ///< pFootTwo
  Text footThree;               ///< pFootThree
  Text footFour;                ///< pFootFour
  Text footFive;                ///< pFootFive
  Ref<GameObject> jDorObj;      ///< hub's golden-ball trophy "d'OrTrophy" (—)
  Ref<TextLabel> jDorTimes;     ///< hub's "DorTimes" (—)
  int hasDor = 0;               ///< pHasDor: golden balls won
  bool dorDone = false;         ///< pDorDone: this season's ceremony is held

  // ---- cups ----
  bool championsL = false;         ///< pChampionsL: the club plays the first European cup
  bool euL = false;                ///< pEuL: the club plays the second European cup
  bool DrawTeam = false;           ///< pDrawTeam: the current cup's draw is made
  Text leg2;                       ///< pLeg2: European cup's last four
  Text leg3;                       ///< pLeg3
  Text leg4;                       ///< pLeg4
  Text fin;                        ///< pFin: European cup's other finalist
  Ref<GameObject> euroManager;     ///< hub's "EuroMang" (—)
  std::vector<const NationalTeam*> nationalTeams;  ///< (—) every national side, fixed order
  Ref<Dropdown> nationalTeamSelect;                ///< new-game screen's "NationalTeamSelect" (—)
  const NationalTeam* playerNationalTeam = nullptr;  ///< (via pntIndex) the footballer's side
  bool finded = false;             ///< pFinded: the world cup's background side is picked
  int nationalTeamIndex = 0;       ///< pntIndex: position of the side in nationalTeams
  Text wcleg2;                     ///< pwcLeg2: world cup's last four
  Text wcleg3;                     ///< pwcLeg3
  Text wcleg4;                     ///< pwcLeg4
  Text wcfin;                      ///< pwcFin: world cup's other finalist
  int yearsSinceWorldCup = 0;      ///< pYearsSinceWorldCrown: seasons since the last world cup
  bool isOnWorldC = false;         ///< pIsOnWorldC: a world cup is under way
  Ref<TextLabel> playerKitNumber;  ///< hub's "PlayerNumber" (—)
  std::vector<const Team*> teamList;  ///< (—) every club, strongest first (at least 79)

  // ---- lifecycle ----
  /// Takes the configured lists; resets `seasonCheck` when a career is under way.
  void OnCreate() override;
  /// Subscribes OnSceneLoaded to the scene-loaded notification.
  void OnEnable() override;
  /// Removes exactly this instance's subscription.
  void OnDisable() override;
  /// Binds the club, claims the single live instance (or removes a second one),
  /// writes the first-launch settings and fills the rival names.
  void OnSceneStart() override;
  /// The season cycle: one step per frame (player_season.cpp).
  void OnFrame() override;
  void OnDestroy() override;

  // ---- operations ----
  /// Scene entry: binds the new scene's elements and does the once-per-entry career work.
  void OnSceneLoaded(const Scene& scene, LoadSceneMode mode);
  /// Sets the statistics label to `saver` plus one line: age, club, overall, line feed.
  void Writer(int Age, std::string_view Team, float Rep);
  /// Moves the nine other clubs' points by one random row (13 points in all).
  void ScoreMe();
  /// Fills the transfer scene's offer cards by rating and age, and card 5 with the
  /// current club when it offers a renewal (defined in transfers/player_transfer.cpp).
  void Transfer();
  /// Writes the market values beside the offer cards (defined in transfers/player_value.cpp).
  void Value();
  /// True once the season's last step is behind it (the count is past the league's tenth
  /// match, or past the cups and the world cup that follow it): the season-end panel is due
  /// and no further match belongs to this season.
  bool SeasonOver() const;

  /// The match scene tells the record that its match reached full time (its result is
  /// final and saved with it). A match left before then is played again.
  void MatchPlayedToFullTime();
  /// A match is under way and has not reached full time.
  bool MatchUnderWay() const { return matchEntry_.underWay; }
  /// Writes into `record` what the record held before the running match began (its count,
  /// its last rating): a save made while a match is under way (the app quitting, paused or
  /// ending) keeps that match to be played again. Does nothing when no match is under way.
  void KeepMatchUnplayed(PlayerData& record) const;

  /// The single live instance of `engine` (the class-wide `player`); empty until one
  /// claims it when its scene starts, and again once that instance is gone.
  static Ref<Player>& player(Engine& engine);

 private:
  // Scene entry blocks (player_scene_entry.cpp).
  void EnterMainMenu();
  void EnterNewGame();
  void EnterMatch();
  void EnterHub();
  void EnterTransfer();
  void ResetForNewCareer();
  void DrawRivals();

  // Rating and points on hub entry (rating.cpp).
  void ApplyFirstVisitRating();
  void ApplyRatingUpdate();
  void AddClubLeaguePoints();

  // Frame step pieces (player_season.cpp).
  void TakeNationalSideFromDropdown();
  void TakeMatchRating();
  void DoHubWork();
  void PlaceAtEndOfLeague();
  void CallUpForWorldCup();
  void CaptureNameAndNumber();
  void TrackClubPosition();
  void ReloadFromSaveFile();

  // What match entry changed, as it was before: a match left before full time (the scene
  // changes, or the app quits) is given back, so that match is played again.
  struct MatchEntry {
    bool underWay = false;
    int matchCount = 0;
    float playerOScore = 0, soloScore = 0, m2 = 0;
    bool matchCheck = false, matching = false;
  };
  MatchEntry matchEntry_;
  void GiveBackUnfinishedMatch();

  // A subscription that copies as empty: a copied record starts unsubscribed.
  struct SceneLoadedHook {
    Signal<const Scene&, LoadSceneMode>::Subscription subscription;
    SceneLoadedHook() = default;
    SceneLoadedHook(const SceneLoadedHook&) {}
    SceneLoadedHook& operator=(const SceneLoadedHook&) { return *this; }
  };
  SceneLoadedHook sceneLoadedHook_;
};

/// The single live instances kept per engine (the class-wide fields of the
/// career record and the save manager).
struct CareerInstances {
  Ref<Player> player;
  Ref<SLManager> slmanager;
};

}  // namespace tl
