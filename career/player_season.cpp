// The season cycle: the career record's step in every frame. It carries out the
// work that scene entry flagged and moves the career along. Once a scene runs
// nothing here allocates or touches a file, except the once-per-entry hub work
// and the once-per-run reload.
#include <algorithm>
#include <string>

#include "career/club_data.h"
#include "career/match_result.h"
#include "career/player.h"
#include "career/rating.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

std::string_view LeagueOf(const Team* team) {
  return team && team->teamLeague ? std::string_view(*team->teamLeague) : std::string_view();
}

// Replaces `field` only when the text differs, so the text object stays the same
// while the user does not type (and a frame allocates nothing).
void CopyText(Text& field, const std::string& text) {
  if (!field || *field != text) field = MakeText(text);
}

}  // namespace

void Player::OnFrame() {
  TakeNationalSideFromDropdown();  // 1. new-game screen: the picked national side
  TakeMatchRating();               // 2. match: the ball's stars are the match rating
  if (transferScene) {             // 3. transfer scene, once per visit: the offers, then
    Transfer();                    //    their market values
    Value();
    transferScene = false;
  }
  DoHubWork();                     // 4. hub: once per entry, in its first frame
  CallUpForWorldCup();             // 5. world cup call-up
  CaptureNameAndNumber();          // 6. name and number from the new-game screen
  TrackClubPosition();             // 7. the club's position in the club list
  ReloadFromSaveFile();            // 8. once per app run, once a career is under way
}

bool Player::SeasonOver() const {
  const bool inACup = championsL || euL;
  // A world cup that the frame step calls up in its next frame counts as under way
  // already: a cup's back button can move the count to the call-up's step in the frame
  // before the call-up sees it, and the season would end without its world cup.
  const bool worldCupDue = yearsSinceWorldCup == 4 && MatchCount >= (inACup ? 12 : 10);
  const bool worldCup = isOnWorldC || worldCupDue;
  // The last step: 9 with no cup and no world cup, 11 with one of them, 14 with a
  // European cup followed by a world cup.
  const int lastStep = inACup ? (worldCup ? 14 : 11) : (worldCup ? 11 : 9);
  return MatchCount > lastStep;
}

void Player::TakeNationalSideFromDropdown() {
  if (!newGameScene) return;
  const Dropdown* dropdown = nationalTeamSelect.Get();
  if (!dropdown) return;
  nationalTeamIndex = dropdown->value;
  if (nationalTeamIndex >= 0 && std::size_t(nationalTeamIndex) < nationalTeams.size())
    playerNationalTeam = nationalTeams[std::size_t(nationalTeamIndex)];
}

void Player::TakeMatchRating() {
  if (!matchScene) return;
  getPName = false;
  newGameScene = false;
  const MatchResult* result = getPlayerScore.Get();
  if (!result) return;
  const float stars = float(result->Stars());
  // The tutorial match's rating goes to m2, where the first hub visit takes it from.
  if (GetEngine().settings.Get(settings_keys::kTutorial) != 0) {
    playerOScore = stars;
    soloScore = stars;
  } else {
    m2 = stars;
  }
}

void Player::DoHubWork() {
  if (!hubScene) return;
  Engine& engine = GetEngine();

  // Loan: a footballer well below his club in the second contract season, at
  // a season's start, goes to one of the weak clubs.
  if (Contract == 1 && MatchCount == 0 && playerTeam &&
      playerScore <= playerTeam->teamRep - 1.5f) {
    const int club = engine.random.Range(64, 77);
    if (std::size_t(club) < teamList.size()) {
      playerTeam = teamList[std::size_t(club)];
      onLoan = true;
    }
  }
  if (GameObject* notice = loan.Get()) notice->SetActive(onLoan);

  if (GameObject* o = engine.FindByName("Cleats"))
    if (SpriteRenderer* boots = o->Get<SpriteRenderer>())
      boots->sprite = (cleater >= 0 && std::size_t(cleater) < cleatsIm.size())
                          ? cleatsIm[std::size_t(cleater)]
                          : nullptr;

  // Shirt number (after the loan, so the loan club's reputation counts): the chosen
  // number for a footballer at his club's level or with exactly three renewals.
  if (MatchCount == 0) {
    if ((playerTeam && playerScore >= playerTeam->teamRep) || loyalty == 3)
      kitNumber = playerNumber;
    else
      kitNumber = MakeText(std::to_string(engine.random.Range(26, 99)));
    if (TextLabel* label = playerKitNumber.Get()) label->text = TextOr(kitNumber, "");
  }

  if (MatchCount == 10) PlaceAtEndOfLeague();

  if (hasDor == 0) {
    if (GameObject* trophy = jDorObj.Get()) trophy->SetActive(false);
  } else if (hasDor > 0) {
    if (GameObject* trophy = jDorObj.Get()) trophy->SetActive(true);
    if (TextLabel* times = jDorTimes.Get()) times->text = std::to_string(hasDor) + "x";
  }

  hubScene = false;
}

void Player::PlaceAtEndOfLeague() {
  cList.clear();
  for (int points : {pT, tP1, tP2, tP3, tP4, tP5, tP6, tP7, tP8, tP9}) cList.push_back(points);
  std::sort(cList.begin(), cList.end());
  const int top = cList.back();
  // The largest value below the top: the one just before the top's first occurrence.
  const auto firstTop = std::find(cList.begin(), cList.end(), top);
  const bool hasSecond = firstTop != cList.begin();
  const int second = hasSecond ? *(firstTop - 1) : top;

  const std::string_view league = LeagueOf(playerTeam);
  if (pT == top) {
    // Level on points with the leader counts as first; a title is counted once a season.
    if (!champing) {
      if (league == "Premiere") ++premiereC, championsL = true;
      else if (league == "Premiere Sub") ++premiereSubC;
      else if (league == "El Ligo") ++elLigoC, championsL = true;
      else if (league == "Liga Eins") ++ligaEinsC, championsL = true;
      else if (league == "Ligue Une") ++ligueUneC, championsL = true;
      else if (league == "Serie Un") ++serieUnC, championsL = true;
      else if (league == "Turkiye") ++turkiyeC, championsL = true;
      else if (league == "Turkiye Alt") ++turkiyeAltC;
      champing = true;
    }
  } else if (hasSecond && pT == second && IsQualifyingLeague(league)) {
    euL = true;  // runner-up of a qualifying league
  } else {
    championsL = false;
    euL = false;
  }
}

void Player::CallUpForWorldCup() {
  const int from = (championsL || euL) ? 12 : 10;
  if (MatchCount >= from && yearsSinceWorldCup == 4) {
    DrawTeam = false;
    isOnWorldC = true;
  }
}

void Player::CaptureNameAndNumber() {
  if (!getPName) return;
  if (const InputField* field = getName.Get()) CopyText(playerName, field->text);
  if (const InputField* field = getNumber.Get()) CopyText(playerNumber, field->text);
}

void Player::TrackClubPosition() {
  if (!playerTeam) return;
  // A club not in the list leaves the index as it is.
  const auto it = std::find(teamList.begin(), teamList.end(), playerTeam);
  if (it != teamList.end()) playerTeamIndex = int(it - teamList.begin());
}

void Player::ReloadFromSaveFile() {
  if (!nameAssign) return;
  Engine& engine = GetEngine();
  if (engine.settings.Get(settings_keys::kTutorial) != 1) return;
  // Once per app run. Without a save record there is nothing to restore: the load
  // has then set "Tutorial" to 0, so the next try waits for the next career's first
  // hub visit instead of reading the file every frame.
  if (auto record = SaveSystem::LoadPlayer(engine)) {
    RestoreSavedFields(*this, *record);
    nameAssign = false;
  }
}

}  // namespace tl
