// Larger text on every screen: with "LargerText" on, each scene and each of its panels keeps
// every widget on the canvas, every text inside its rectangle at the size it is drawn, and no
// two texts over one another; and the type really is larger where a screen has room for it
// (three texts in four at least 1.2 times larger).
// Measured on the real scene files at the screen's own pixel scale, as the renderer draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "career/save_system.h"
#include "career/season_ledger.h"
#include "career/settings_keys.h"
#include "career/testing/career_fixture.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"
#include "menus/sight_options.h"

namespace tl {
namespace {

constexpr float kSlack = 2;  // canvas units of rounding allowed at an edge

struct Box {
  float left, right, bottom, top;
  bool Overlaps(const Box& o) const {
    return left < o.right - kSlack && o.left < right - kSlack && bottom < o.top - kSlack &&
           o.bottom < top - kSlack;
  }
};

// A drawn text: where it is, what it says and the layer it belongs to (the nearest ancestor
// that covers the whole canvas: a panel over the screen, or the canvas itself).
struct DrawnText {
  std::string name, text;
  Box box;
  const GameObject* layer;
  float size, asked;
  const GameObject* object;
  size_t order;  // position in drawing order
};

// An opaque picture and where it comes in drawing order: what it covers is not seen.
struct Cover {
  Box box;
  const GameObject* object;
  size_t order;
};

bool IsAncestor(const GameObject* a, const GameObject* of) {
  for (const GameObject* p = of->Parent(); p; p = p->Parent())
    if (p == a) return true;
  return false;
}

bool Inside(const Box& in, const Box& out) {
  return in.left >= out.left - kSlack && in.right <= out.right + kSlack &&
         in.bottom >= out.bottom - kSlack && in.top <= out.top + kSlack;
}

bool Drawable(const GameObject& o) {
  return !o.MarkedForRemoval() && o.ActiveInHierarchy();
}

Box RectOf(const GameObject& o) {
  const Vec3 c = o.WorldPosition();
  const Vec2 s = o.WorldScale();
  const float hw = 0.5f * std::fabs(o.transform.size.x * s.x);
  const float hh = 0.5f * std::fabs(o.transform.size.y * s.y);
  return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

const GameObject* LayerOf(const GameObject& o) {
  for (const GameObject* a = o.Parent(); a; a = a->Parent()) {
    if (a->Get<Canvas>()) return a;
    if (a->transform.size.x >= Screen::kCanvasWidth && a->transform.size.y >= Screen::kCanvasHeight)
      return a;
  }
  return nullptr;
}

// What one look at the screen found wrong, one line each, and how its texts were drawn.
struct Survey {
  std::vector<std::string> faults;
  std::vector<DrawnText> texts;
};

Survey Look(Engine& e) {
  Survey out;
  std::vector<Cover> covers;
  size_t order = 0;
  const float textScale = e.screen.textScale, ppu = e.screen.Scale();
  const Box canvas{-Screen::kCanvasWidth / 2 - kSlack, Screen::kCanvasWidth / 2 + kSlack,
                   -Screen::kCanvasHeight / 2 - kSlack, Screen::kCanvasHeight / 2 + kSlack};
  for (const auto& root : e.Objects()) {
    if (!root->Get<Canvas>() || !Drawable(*root) || root->Parent()) continue;
    std::as_const(*root).VisitTree([&](const GameObject& o) {
      if (!o.ActiveSelf() || o.MarkedForRemoval()) return false;
      const bool widget = o.Get<Image>() || o.Get<TextLabel>() || o.Get<Button>() ||
                          o.Get<InputField>() || o.Get<Dropdown>();
      if (!widget) return true;
      const Box r = RectOf(o);
      ++order;
      if (const Image* image = o.Get<Image>(); image && image->enabled && image->color.a >= 0.9f && !image->sprite)
        covers.push_back({r, &o, order});
      if (r.left < canvas.left || r.right > canvas.right || r.bottom < canvas.bottom ||
          r.top > canvas.top)
        out.faults.push_back(o.Name() + " reaches off the canvas");
      const TextLabel* label = o.Get<TextLabel>();
      if (!label || !label->enabled || label->text.empty() || label->color.a <= 0) return true;
      const Vec2 box{std::fabs(o.transform.size.x), std::fabs(o.transform.size.y)};
      // As drawn with larger text, and as drawn without it (a label that may shrink or cut a
      // text too long for it does so at both).
      const float size = label->DrawnFontSize(box, textScale, ppu);
      const std::string& shown = label->DrawnText(box, textScale, ppu);
      const float ownSize = label->DrawnFontSize(box, 1, ppu);
      const bool fitsAtAll = TextFits(label->DrawnText(box, 1, ppu), ownSize, label->bold, label->wrap, box, ppu);
      if (fitsAtAll && !TextFits(shown, size, label->bold, label->wrap, box, ppu))
        out.faults.push_back(o.Name() + " (\"" + label->text + "\") does not fit its box");
      if (!fitsAtAll)
        out.faults.push_back(o.Name() + " (\"" + label->text + "\") does not fit its box even at its own size");
      const Vec2 ext = TextExtent(shown, size, label->bold, label->wrap, box.x, ppu);
      const Vec3 c = o.WorldPosition();
      float left = c.x - ext.x / 2;
      if (label->align == TextLabel::Align::Left) left = r.left;
      if (label->align == TextLabel::Align::Right) left = r.right - ext.x;
      // The glyphs, without the leading below the last line.
      const float inked = ext.y - size * 0.2f;
      out.texts.push_back({o.Name(), label->text, {left, left + ext.x, c.y - inked / 2, c.y + inked / 2},
                           LayerOf(o), size, ownSize, &o, order});
      return true;
    });
  }
  // A text under an opaque picture drawn after it (an open list, a panel) is not seen.
  auto hidden = [&](const DrawnText& t) {
    for (const Cover& c : covers)
      if (c.order > t.order && !IsAncestor(c.object, t.object) && Inside(t.box, c.box)) return true;
    return false;
  };
  for (size_t i = 0; i < out.texts.size(); ++i)
    for (size_t j = i + 1; j < out.texts.size(); ++j) {
      const DrawnText &a = out.texts[i], &b = out.texts[j];
      if (a.layer == b.layer && a.box.Overlaps(b.box) && !hidden(a) && !hidden(b))
        out.faults.push_back(a.name + " (\"" + a.text + "\") and " + b.name + " (\"" + b.text +
                             "\") overlap");
    }
  return out;
}

std::string Lines(const std::vector<std::string>& v) {
  std::ostringstream s;
  for (const std::string& l : v) s << "\n  " << l;
  return s.str();
}

class LargerText : public testing::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    settings().Set(settings_keys::kLargerText, 1);
    SightOptions::ApplyTextScale(engine());  // as the options row does
  }

  /// A career under way at a first-tier club with a long name and a few seasons behind him.
  void Career() {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.playerName = MakeText("Maximiliano Gündoğan");
    p.playerNumber = MakeText("10");
    p.kitNumber = p.playerNumber;
    p.playerAge = 24;
    p.ovr = 84;
    p.playerScore = 5;
    p.m2 = p.playerScore;
    p.MatchCount = 3;
    p.yearsSinceWorldCup = 1;
    p.saver = MakeText("21  " + TextOr(p.playerTeam->teamName, "") + "  71\n22  " +
                       TextOr(p.playerTeam->teamName, "") + "  76\n23  " +
                       TextOr(p.playerTeam->teamName, "") + "  80\n");
    p.seasonCheck = 24;
    SaveSystem::SavePlayer(p);
  }

  /// Looks at the screen as it is now, as `what`; every fault fails the case.
  void Check(const std::string& what) {
    h().RunFrames(2);
    Survey s = Look(engine());
    EXPECT_TRUE(s.faults.empty()) << what << ":" << Lines(s.faults);
    for (const DrawnText& t : s.texts) {
      ++texts_;
      if (t.size >= t.asked * kGrown - 0.5f)
        ++grown_;
      else
        kept_.push_back(what + ": " + t.name + " at " + std::to_string(int(t.size)) + " of " +
                        std::to_string(int(t.asked)));
    }
  }

  void TearDown() override {
    // Most of the type grows by the whole step: the screens have room for it.
    if (texts_ > 0) {
      const double share = double(grown_) / double(texts_);
      RecordProperty("grownShare", std::to_string(share));
      EXPECT_GE(share, kGrownShare) << grown_ << " of " << texts_
                                    << " texts drawn at least 1.2 times larger; held back:" << Lines(kept_);
    }
  }

  static constexpr double kGrownShare = 0.75;  // at least three texts in four
  static constexpr float kGrown = 1.2f;         // of the 1.25 asked for
  int texts_ = 0, grown_ = 0;
  std::vector<std::string> kept_;
};

TEST_F(LargerText, TheMainMenuAndItsPanels) {
  h().RunFrames(1);
  Check("main menu");
  h().Click("OptionsButton");
  Check("options");
  h().Click("OptionsClose");
  h().Click("CreditsButton");
  Check("credits");
}

TEST_F(LargerText, EveryOptionGrowsWithItsNeighboursAndTheLanguageSitsInsideItsPill) {
  constexpr float kPillMargin = 20;  // canvas units between the language's name and its pill's ends
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    engine().strings.SetLanguage(lang);
    h().Load("MainMenu");
    h().RunFrames(1);
    h().Click("OptionsButton");
    h().RunFrames(2);
    const Survey s = Look(engine());
    auto drawn = [&](const std::string& name) -> const DrawnText* {
      for (const DrawnText& t : s.texts)
        if (t.name == name) return &t;
      ADD_FAILURE() << name << " is not drawn";
      return nullptr;
    };
    if (std::string(lang) == "en") {
      for (const char* name : {"Ind", "Audio", "GameMode", "LargerText", "SafeColours", "IndButtonHint",
                               "AudioButtonHint", "DiffButtonHint", "LargerTextButtonHint",
                               "SafeColoursButtonHint", "LanguageCaption", "LanguageHint"}) {
        if (const DrawnText* t = drawn(name)) {
          EXPECT_GE(t->size, t->asked * kGrown - 0.5f) << name;
        }
      }
    }
    const DrawnText* value = drawn("LanguageValue");
    const Box pill = RectOf(*h().Find("LanguagePill"));
    if (value) {
      EXPECT_GE(value->box.left, pill.left + kPillMargin) << value->text;
      EXPECT_LE(value->box.right, pill.right - kPillMargin) << value->text;
    }
  }
  engine().strings.SetLanguage("en");
}

TEST_F(LargerText, TheNewCareerScreen) {
  h().Load("NewGameStart");
  Check("new career, empty");
  h().Click("PlayerName");
  h().TypeText("Maximiliano Gündoğan");
  h().RunFrames(1);
  h().Click("UniformNumber");
  h().TypeText("10");
  Check("new career, filled in");
  h().Click("NationalTeamSelect");
  Check("new career, the national sides open");
}

TEST_F(LargerText, TheHubAndEachOfItsPanels) {
  Career();
  EnterHub();
  Check("hub");
  struct Panel {
    const char *opener, *closer;
  };
  for (Panel p : {Panel{"StatsButton", "StatBack"}, Panel{"MenuButton", "ResumeButton"},
                  Panel{"League", "LeagueBack"}, Panel{"TrophyButton", "TrophyBack"},
                  Panel{"NewsButton", "NewsBack"}, Panel{"Europa", "EuroClose"}}) {
    if (!h().Find(p.opener)) continue;
    h().Click(p.opener);
    Check(std::string("hub, ") + p.opener);
    if (h().Find(p.closer)) h().Click(p.closer);
  }
}

TEST_F(LargerText, TheSeasonEndAndRetirement) {
  Career();
  Player& p = player();
  p.MatchCount = 10;
  p.playerAge = 31;
  EnterHub();
  h().RunFrames(12);
  Check("hub, the season's end");
  h().Load("Hub");
  h().RunFrames(2);
  if (h().Find("Retire")) {
    h().Click("Retire");
    Check("hub, retired");
  }
}

TEST_F(LargerText, TheSeasonEndWithACupAWorldCupAndTheGoldenBall) {
  // The summary at its fullest: the league, the European cup, the world cup and the
  // golden-ball place, each on its own line.
  Career();
  Player& p = player();
  p.MatchCount = 15;
  p.ageCont = true;
  p.champing = p.championsL = true;
  p.isOnWorldC = true;
  p.DrawTeam = p.finded = true;
  p.wcleg2 = MakeText("Nigeria");
  p.wcleg3 = MakeText("France");
  p.wcleg4 = MakeText("Nederland");
  p.wcfin = p.wcleg3;
  p.leg2 = MakeText("München Rot");
  p.leg3 = MakeText("Madrid Blanco");
  p.leg4 = MakeText("Torino Nero");
  p.fin = p.leg3;
  settings().Set(settings_keys::kEuroSemifinalLost, p.playerAge);
  SaveSystem::SavePlayer(p);  // the ledger notes the season
  SeasonLedger::NoteCeremony(engine(), p.playerAge - 1, 4, false);
  EnterHub();
  h().RunFrames(12);
  ASSERT_TRUE(h().Find("EndOfSeason"));
  h().Click("WCClose");  // the world cup's final shown over the summary
  h().RunFrames(2);
  Check("hub, the season's end after a cup and a world cup");
  EXPECT_EQ(h().Get<TextLabel>("EosHonours").text,
            "Champions Cup: out in the semifinal\nWorld Cup: lost the final\nGolden ball: 4th");
}

TEST_F(LargerText, TheTransferOffers) {
  Career();
  player().Contract = 0;
  h().Load("TransferScene");
  Check("transfer offers");
}

TEST_F(LargerText, TheMatch) {
  Career();
  EnterMatch();
  h().RunFrames(1);
  Check("match");
}

}  // namespace
}  // namespace tl
