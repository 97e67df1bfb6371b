#pragma once
// A populated save record, shared by the save tests and benchmarks.
#include "career/player_data.h"

namespace tl::testing {

/// The populated record the peer writes with `write-sample`: the kit number is
/// the very object of the chosen number, two members share one "" object, and
/// two equal "Leeds" texts are different objects.
inline PlayerData SampleRecord() {
  PlayerData p;
  Text empty = MakeText("");
  p.pName = MakeText("Ada Striker");
  p.pNumber = MakeText("9");
  p.pKitNumber = p.pNumber;
  p.pScore = 3.5f;
  p.pSoloScore = 77.5f;
  p.pTeam = -1;
  p.pAge = 23;
  p.pAgeCont = true;
  p.pMatchCount = 2147483647;
  p.pContract = 3;
  p.pSeasonCheck = -2147483647 - 1;
  p.m2 = -0.25f;
  p.pSaver = MakeText("17  Leeds Yellow  60\n18  Leeds Yellow  78\n");
  p.pLoyalty = 5;
  p.pOvr = 81.75f;
  p.pChamp = true;
  p.pjSp = 1000000;
  p.pCleater = 2;
  p.pHasDor = 1;
  p.pChampionsL = true;
  p.pDrawTeam = true;
  p.pLeg2 = MakeText("M\xC3\xBCnchen Rot");
  p.pLeg3 = empty;
  p.pFin = MakeText("Leeds");
  p.pntIndex = 7;
  p.pwcLeg2 = MakeText("Brasil");
  p.pwcLeg4 = empty;
  p.pYearsSinceWorldCrown = 4;
  p.pWorldC = 1;
  p.pIsOnWorldC = true;
  p.ppT = 9;
  p.ptP1 = 1; p.ptP2 = 2; p.ptP3 = 3; p.ptP4 = 4; p.ptP5 = 5;
  p.ptP6 = 6; p.ptP7 = 7; p.ptP8 = 8; p.ptP9 = 9;
  p.pPremiereC = 1;
  p.pElLigoC = 2;
  p.pSerieUnC = 1;
  p.pChampL = 3;
  p.pEuroL = 1;
  p.pFootOne = MakeText("Left");
  p.pFootTwo = MakeText("Leeds");
  p.pFootFive = MakeText("Right");
  return p;
}

}  // namespace tl::testing
