// The saved part of the career record: the save record built from the fields,
// and the reload that copies it back. Texts are shared, not copied, so a kit
// number that is the chosen number stays the very same text object.
#include <algorithm>

#include "career/player.h"
#include "career/save_system.h"

namespace tl {

PlayerData PlayerDataFrom(const Player& p) {
  PlayerData d;
  d.pName = p.playerName;
  d.pNumber = p.playerNumber;
  d.pKitNumber = p.kitNumber;
  d.pScore = p.playerScore;
  d.pSoloScore = p.soloScore;
  // The club's own position: a club taken in the transfer scene's last frame is saved
  // on hub entry, before the frame step has moved the index to it.
  d.pTeam = p.playerTeamIndex;
  if (p.playerTeam) {
    const auto club = std::find(p.teamList.begin(), p.teamList.end(), p.playerTeam);
    if (club != p.teamList.end()) d.pTeam = int(club - p.teamList.begin());
  }
  d.pAge = p.playerAge;
  d.pAgeCont = p.ageCont;
  d.pMatchCount = p.MatchCount;
  d.pContract = p.Contract;
  d.pSeasonCheck = p.seasonCheck;
  d.m2 = p.m2;
  d.pSaver = p.saver;
  d.pLoyalty = p.loyalty;
  d.pOvr = p.ovr;
  d.pChamp = p.champing;
  d.pjSp = p.jSp;
  d.pCleater = p.cleater;
  d.pHasDor = p.hasDor;
  d.pDorDone = p.dorDone;
  d.pChampionsL = p.championsL;
  d.pEuL = p.euL;
  d.pDrawTeam = p.DrawTeam;
  d.pLeg2 = p.leg2;
  d.pLeg3 = p.leg3;
  d.pLeg4 = p.leg4;
  d.pFin = p.fin;
  d.pntIndex = p.nationalTeamIndex;
  d.pwcLeg2 = p.wcleg2;
  d.pwcLeg3 = p.wcleg3;
  d.pwcLeg4 = p.wcleg4;
  d.pwcFin = p.wcfin;
  d.pYearsSinceWorldCrown = p.yearsSinceWorldCup;
  d.pWorldC = p.worldC;
  d.pIsOnWorldC = p.isOnWorldC;
  d.pFinded = p.finded;
  d.ppT = p.pT;
  d.ptP1 = p.tP1;
  d.ptP2 = p.tP2;
  d.ptP3 = p.tP3;
  d.ptP4 = p.tP4;
  d.ptP5 = p.tP5;
  d.ptP6 = p.tP6;
  d.ptP7 = p.tP7;
  d.ptP8 = p.tP8;
  d.ptP9 = p.tP9;
  d.pPremiereC = p.premiereC;
  d.pPremiereSubC = p.premiereSubC;
  d.pElLigoC = p.elLigoC;
  d.pLigaEinsC = p.ligaEinsC;
  d.pLigueUneC = p.ligueUneC;
  d.pSerieUnC = p.serieUnC;
  d.pTurkiyeC = p.turkiyeC;
  d.pTurkiyeAltC = p.turkiyeAltC;
  d.pChampL = p.ChampL;
  d.pEuroL = p.EuroL;
  d.pFootOne = p.footOne;
  d.pFootTwo = p.footTwo;
  d.pFootThree = p.footThree;
  d.pFootFour = p.footFour;
  d.pFootFive = p.footFive;
  return d;
}

void RestoreSavedFields(Player& p, const PlayerData& d) {
  // pTeam is not restored here: the club index comes back through main-menu entry.
  p.playerName = d.pName;
  p.playerNumber = d.pNumber;
  p.kitNumber = d.pKitNumber;
  p.playerScore = d.pScore;
  p.soloScore = d.pSoloScore;
  p.playerAge = d.pAge;
  p.ageCont = d.pAgeCont;
  p.MatchCount = d.pMatchCount;
  p.Contract = d.pContract;
  p.seasonCheck = d.pSeasonCheck;
  p.m2 = d.m2;
  p.saver = d.pSaver;
  p.loyalty = d.pLoyalty;
  p.ovr = d.pOvr;
  p.champing = d.pChamp;
  p.jSp = d.pjSp;
  p.cleater = d.pCleater;
  p.hasDor = d.pHasDor;
  p.dorDone = d.pDorDone;
  p.championsL = d.pChampionsL;
  p.euL = d.pEuL;
  p.DrawTeam = d.pDrawTeam;
  p.leg2 = d.pLeg2;
  p.leg3 = d.pLeg3;
  p.leg4 = d.pLeg4;
  p.fin = d.pFin;
  p.nationalTeamIndex = d.pntIndex;
  p.wcleg2 = d.pwcLeg2;
  p.wcleg3 = d.pwcLeg3;
  p.wcleg4 = d.pwcLeg4;
  p.wcfin = d.pwcFin;
  p.yearsSinceWorldCup = d.pYearsSinceWorldCrown;
  p.worldC = d.pWorldC;
  p.isOnWorldC = d.pIsOnWorldC;
  p.finded = d.pFinded;
  p.pT = d.ppT;
  p.tP1 = d.ptP1;
  p.tP2 = d.ptP2;
  p.tP3 = d.ptP3;
  p.tP4 = d.ptP4;
  p.tP5 = d.ptP5;
  p.tP6 = d.ptP6;
  p.tP7 = d.ptP7;
  p.tP8 = d.ptP8;
  p.tP9 = d.ptP9;
  p.premiereC = d.pPremiereC;
  p.premiereSubC = d.pPremiereSubC;
  p.elLigoC = d.pElLigoC;
  p.ligaEinsC = d.pLigaEinsC;
  p.ligueUneC = d.pLigueUneC;
  p.serieUnC = d.pSerieUnC;
  p.turkiyeC = d.pTurkiyeC;
  p.turkiyeAltC = d.pTurkiyeAltC;
  p.ChampL = d.pChampL;
  p.EuroL = d.pEuroL;
  p.footOne = d.pFootOne;
  p.footTwo = d.pFootTwo;
  p.footThree = d.pFootThree;
  p.footFour = d.pFootFour;
  p.footFive = d.pFootFive;
}

}  // namespace tl
