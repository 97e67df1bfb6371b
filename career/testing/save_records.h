#pragma once
// Records and files shared by the save-file tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "career/player_data.h"

namespace tl::testing {

/// The shared folder with the save-file fixtures and the peer program.
inline std::filesystem::path NrbfFixtureDir() {
  return std::filesystem::path(TOUCHLINE_SHARED_DIR) / "nrbf";
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The first `n` lines of `text`, each with its '\n'.
inline std::string FirstLines(const std::string& text, int n) {
  std::size_t end = 0;
  for (int i = 0; i < n && end != std::string::npos; ++i) {
    end = text.find('\n', end);
    if (end != std::string::npos) ++end;
  }
  return end == std::string::npos ? text : text.substr(0, end);
}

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

/// A fresh, empty folder for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("touchline-") + (info ? info->test_suite_name() : "t") + "-" +
                       (info ? info->name() : "x") + "-" + std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tl::testing
