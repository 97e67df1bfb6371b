// The player's own texts at their widest legal values on every screen that shows them: a
// name of twenty of the widest letters (Latin "W", "Æ", Chinese) and the club of the widest
// name, in English and German, at the usual size and with larger text. Every label that
// holds one of them is measured as the renderer draws it (its size and its text, cut or
// not): it fits its rectangle, is drawn no smaller than the smallest type of the game, and
// its rectangle stays on the canvas and inside the plate or card it sits on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "career/save_system.h"
#include "engine/base/utf8.h"
#include "career/settings_keys.h"
#include "career/testing/career_fixture.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"
#include "menus/language_choice.h"
#include "menus/sight_options.h"

namespace tl {
namespace {

constexpr float kSlack = 2;      // canvas units of rounding allowed at an edge
constexpr float kSmallest = 30;  // the smallest type a screen may draw

struct Rect {
  float left, right, bottom, top;
  bool Holds(const Rect& in) const {
    return in.left >= left - kSlack && in.right <= right + kSlack && in.bottom >= bottom - kSlack &&
           in.top <= top + kSlack;
  }
};

Rect RectOf(const GameObject& o) {
  const Vec3 c = o.WorldPosition();
  const Vec2 s = o.WorldScale();
  const float hw = 0.5f * std::fabs(o.transform.size.x * s.x), hh = 0.5f * std::fabs(o.transform.size.y * s.y);
  return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

/// The plate or card a label sits on: its nearest ancestor drawn as a picture that does not
/// cover the whole canvas.
const GameObject* PlateOf(const GameObject& o) {
  for (const GameObject* a = o.Parent(); a; a = a->Parent()) {
    if (a->Get<Canvas>()) return nullptr;
    const Image* image = a->Get<Image>();
    if (image && image->enabled && a->transform.size.x < Screen::kCanvasWidth) return a;
  }
  return nullptr;
}

struct Found {
  std::vector<std::string> faults;
  int labels = 0;  // labels holding one of the texts
};

/// Every drawn label whose text holds one of `texts`, measured.
Found Measure(Engine& e, const std::vector<std::string>& texts) {
  Found out;
  const float textScale = e.screen.textScale, ppu = e.screen.Scale();
  const Rect canvas{-Screen::kCanvasWidth / 2, Screen::kCanvasWidth / 2, -Screen::kCanvasHeight / 2,
                    Screen::kCanvasHeight / 2};
  for (const auto& root : e.Objects()) {
    if (!root->Get<Canvas>() || root->Parent() || !root->ActiveInHierarchy() || root->MarkedForRemoval()) continue;
    std::as_const(*root).VisitTree([&](const GameObject& o) {
      if (!o.ActiveSelf() || o.MarkedForRemoval()) return false;
      const TextLabel* label = o.Get<TextLabel>();
      if (!label || !label->enabled || label->color.a <= 0) return true;
      bool holds = false;
      for (const std::string& t : texts) holds = holds || label->text.find(t) != std::string::npos;
      if (!holds) return true;
      ++out.labels;
      const Vec2 box{std::fabs(o.transform.size.x), std::fabs(o.transform.size.y)};
      const float size = label->DrawnFontSize(box, textScale, ppu);
      const std::string& shown = label->DrawnText(box, textScale, ppu);
      const std::string what = o.Name() + " (\"" + shown + "\" at " + std::to_string(int(size)) + ")";
      if (!TextFits(shown, size, label->bold, label->wrap, box, ppu))
        out.faults.push_back(what + " runs out of its box of " + std::to_string(int(box.x)) + " × " +
                             std::to_string(int(box.y)));
      if (size < kSmallest - 0.01f) out.faults.push_back(what + " is drawn below " + std::to_string(int(kSmallest)));
      const Rect r = RectOf(o);
      if (!canvas.Holds(r)) out.faults.push_back(what + " reaches off the canvas");
      if (const GameObject* plate = PlateOf(o); plate && !RectOf(*plate).Holds(r))
        out.faults.push_back(what + " reaches out of " + plate->Name());
      return true;
    });
  }
  return out;
}

struct Variant {
  std::string name;  // twenty code points of one wide letter
  const char* language;
  bool larger;
};

std::string Describe(const Variant& v) {
  return "twenty of " + v.name.substr(0, NextCodePointStart(v.name, 0)) + ", " + v.language +
         (v.larger ? ", larger text" : "");
}

std::vector<Variant> Variants() {
  std::vector<Variant> out;
  std::string w, ae, han;
  for (int i = 0; i < 20; ++i) w += "W", ae += "Æ", han += "漢";
  for (const std::string* name : {&w, &ae, &han})
    for (const char* language : {"en", "de"})
      for (bool larger : {false, true}) out.push_back({*name, language, larger});
  return out;
}

class WidestTexts : public testing::CareerTest {
 protected:
  /// A career under way with the name of `v` at the club of the widest name, in the
  /// language and the type size of `v`.
  void Career(const Variant& v, int matchCount, bool firstTier = false) {
    Start();
    settings().Set(settings_keys::kLanguage, std::string(v.language) == "de" ? 2 : 1);
    LanguageChoice::ApplyStored(engine());
    settings().Set(settings_keys::kLargerText, v.larger ? 1 : 0);
    SightOptions::ApplyTextScale(engine());
    CareerUnderWay();
    Player& p = player();
    int widest = 0;
    float widestWidth = 0;
    for (std::size_t i = 0; i < p.teamList.size(); ++i) {
      const std::string league = TextOr(p.teamList[i]->teamLeague, "");
      if (firstTier && (league == "Premiere Sub" || league == "Turkiye Alt")) continue;
      const float width = MeasureTextWidth(TextOr(p.teamList[i]->teamName, ""), 60, true);
      if (width > widestWidth) widest = int(i), widestWidth = width;
    }
    AtClub(widest);
    club_ = TextOr(p.playerTeam->teamName, "");
    p.playerName = MakeText(v.name);
    p.playerNumber = MakeText("88");
    p.kitNumber = p.playerNumber;
    p.playerAge = 24;
    p.ovr = 88;
    p.playerScore = 5;
    p.m2 = 5;
    p.MatchCount = matchCount;
    p.saver = MakeText("23  " + club_ + "  80\n");
    p.seasonCheck = 24;
    SaveSystem::SavePlayer(p);
  }

  void Check(const Variant& v, const std::string& screen, std::vector<std::string> more = {}) {
    h().RunFrames(2);
    more.push_back(v.name);
    more.push_back(club_);
    Found f = Measure(engine(), more);
    std::ostringstream lines;
    for (const std::string& l : f.faults) lines << "\n  " << l;
    EXPECT_TRUE(f.faults.empty()) << screen << ", " << Describe(v) << ":" << lines.str();
    EXPECT_GT(f.labels, 0) << screen << ": no label shows the name or the club";
  }

  std::string club_;
};

TEST_F(WidestTexts, TheHub) {
  for (const Variant& v : Variants()) {
    Career(v, 3);
    EnterHub();
    Check(v, "hub");
    h().Click("League");
    Check(v, "league table");
  }
}

TEST_F(WidestTexts, TheGoldenBallNight) {
  for (const Variant& v : Variants()) {
    Career(v, 8);
    PlayMatch(5, {0});
    h().RunFrames(3);
    engine().random.Script({91, 90, 94, 88, 93});
    h().Click("Next");
    h().RunFrames(3);
    for (int i = 0; i < 3; ++i) h().Click("DorBack");
    Check(v, "golden ball night");
  }
}

TEST_F(WidestTexts, TheSeasonsEnd) {
  for (const Variant& v : Variants()) {
    Career(v, 9);
    Player& p = player();
    p.Contract = 1;
    p.pT = 24;
    p.tP1 = 40;  // third place: no cup, so the season ends at the tenth match
    p.tP2 = 38;
    PlayMatch(3, {0});
    h().RunFrames(13);
    Check(v, "season's end");
  }
}

TEST_F(WidestTexts, TheNewCareerScreen) {
  for (const Variant& v : Variants()) {
    Career(v, 0);
    h().Load("NewGameStart");
    h().Click("PlayerName");
    h().TypeText(v.name);
    h().RunFrames(1);
    Found f = Measure(engine(), {v.name});
    EXPECT_TRUE(f.faults.empty()) << Describe(v) << ": " << (f.faults.empty() ? "" : f.faults[0]);
    EXPECT_GT(f.labels, 0) << "the typed name is shown";
  }
}

TEST_F(WidestTexts, TheTransferOffersWithTheRenewal) {
  // At the end of a contract the footballer's own club, the widest, offers on the fifth card.
  for (const Variant& v : Variants()) {
    Career(v, 0);
    player().Contract = 0;
    h().Load("TransferScene");
    Check(v, "transfer offers");
  }
}

TEST_F(WidestTexts, TheMatchAndItsResultCard) {
  // The commentary of a goal names the footballer; the card at full time repeats it.
  for (const Variant& v : Variants()) {
    Career(v, 3);
    bool sawCard = false;
    std::vector<std::string> faults;
    PlayMatch(5, {0}, [&] {
      const GameObject* card = h().Find("ResultCard");
      if (!card || sawCard) return;
      sawCard = true;
      Found f = Measure(engine(), {v.name});
      faults = f.faults;
      EXPECT_GT(f.labels, 0) << "the card shows no line with the name";
    });
    EXPECT_TRUE(sawCard) << Describe(v);
    EXPECT_TRUE(faults.empty()) << Describe(v) << ": " << (faults.empty() ? "" : faults[0]);
  }
}

TEST_F(WidestTexts, TheNewsAndTheFans) {
  for (const Variant& v : Variants()) {
    Career(v, 3);
    EnterHub();
    h().Click("NewsButton");
    Check(v, "news");
  }
}

TEST_F(WidestTexts, TheEuropeanCupWithTheWidestClubs) {
  // The footballer's club and its three opponents the widest of the first tier.
  for (const Variant& v : Variants()) {
    Career(v, 10, true);
    Player& p = player();
    std::vector<std::pair<float, std::string>> others;
    for (const Team* club : p.teamList) {
      const std::string league = TextOr(club->teamLeague, ""), name = TextOr(club->teamName, "");
      if (league == "Premiere Sub" || league == "Turkiye Alt" || club->teamLeague == p.playerTeam->teamLeague ||
          *club->teamLeague == *p.playerTeam->teamLeague)
        continue;
      others.push_back({MeasureTextWidth(name, 60, true), name});
    }
    std::sort(others.rbegin(), others.rend());
    ASSERT_GE(others.size(), 3u);
    p.championsL = true;
    p.ageCont = true;
    p.leg2 = MakeText(others[0].second);
    p.leg3 = MakeText(others[1].second);
    p.leg4 = MakeText(others[2].second);
    p.DrawTeam = true;
    SaveSystem::SavePlayer(p);
    EnterHub();
    h().RunFrames(2);
    h().Click("Europa");
    Check(v, "European cup", {others[0].second, others[1].second, others[2].second});
  }
}

}  // namespace
}  // namespace tl
