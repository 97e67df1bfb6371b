// Timed sequences, time scale, settings, string tables and the random source.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <functional>
#include <fstream>
#include <set>

#include "engine/testing/harness.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

// Drives small engines through testing::Harness and checks what becomes of delayed callbacks,
// saved settings, text lookups and random draws. The sequence tests share a fixture with one scene
// object, whose empty component serves only as the owner that StartSequence needs; they let time
// pass with RunFrames. The settings tests open a Harness on a temporary folder, and several open
// another on the same folder once the first is destroyed, which stands for a restart. The string
// and random tests use their classes directly, without an engine.
class Waiter : public Component {};

// The pointer w leads into the scene that SetUp loads. A test that loads a scene again must look
// its component up anew, as the old one belonged to the scene before.
class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before the load, because the scene text names the component type by this string.
    h.engine().registry.Register<Waiter>("Waiter");
    h.LoadText("S", R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
    w = h.Find("W")->Get<Waiter>();
  }
  Harness h{HarnessOptions::EngineOnly()};
  Waiter* w = nullptr;
};

TEST_F(SequenceTest, TwoPendingSequencesEachRunOnceWhenDue) {
  std::vector<std::pair<char, uint64_t>> ran;
  uint64_t startFrame = h.engine().clock.frame;
  w->StartSequence(1.0, [&] { ran.push_back({'a', h.engine().clock.frame}); });
  // The second wait starts while the first is still pending, so the two overlap: a is due 60
  // frames after the start and b after 90, both within the 150 frames run here.
  h.RunFrames(30);
  w->StartSequence(1.0, [&] { ran.push_back({'b', h.engine().clock.frame}); });
  h.RunFrames(120);
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].first, 'a');
  // Due in the first frame whose game time reaches start + 1 s: 60 frames of 1/60 s later.
  EXPECT_EQ(ran[0].second, startFrame + 60);
  EXPECT_EQ(ran[1].second, startFrame + 30 + 60);
  EXPECT_EQ(h.engine().PendingSequences(), 0u);
}

TEST_F(SequenceTest, AZeroWaitRunsInTheNextFrameNotThisOne) {
  int runs = 0;
  w->StartSequence(0, [&] { ++runs; });
  // Checked before any frame runs, so a callback called from inside StartSequence itself would
  // fail here.
  EXPECT_EQ(runs, 0);
  h.RunFrames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(SequenceTest, NothingAdvancesAtTimeScaleZeroButFramesGoOn) {
  int runs = 0;
  w->StartSequence(0.5, [&] { ++runs; });
  // Stopped only after the wait began, so this covers a sequence that is already pending. The 200
  // frames below would be more than 3 s at normal speed, far past the 0.5 s asked for.
  h.engine().clock.timeScale = 0;
  uint64_t frame = h.engine().clock.frame;
  h.RunFrames(200);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(h.engine().clock.frame, frame + 200);
  h.engine().clock.timeScale = 1;
  // 0.5 s is 30 frames of 1/60 s; the extra frame leaves room for rounding in the summed time.
  h.RunFrames(31);
  EXPECT_EQ(runs, 1);
}

// The time scale belongs to the scene that set it: a scene left while time stood still (a
// press held in the aiming aid) must not start the next one frozen, with its waits never due.
TEST_F(SequenceTest, EverySceneBeginsWithTimeRunning) {
  h.engine().clock.timeScale = 0;
  h.LoadText("S", R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
  EXPECT_EQ(h.engine().clock.timeScale, 1);
  int runs = 0;
  h.Find("W")->Get<Waiter>()->StartSequence(0.5, [&] { ++runs; });
  h.RunFrames(31);
  EXPECT_EQ(runs, 1);
}

TEST_F(SequenceTest, HidingOrRemovingTheOwnerStopsItsSequences) {
  int runs = 0;
  w->StartSequence(0.1, [&] { ++runs; });
  // Hidden before any frame has run; the wait would be due after about 6 frames, so 20 are ample
  // to show that it was dropped.
  h.Find("W")->SetActive(false);
  h.RunFrames(20);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(h.engine().FindByName("W"), nullptr);  // hidden: not found
  // A search by name passes over hidden objects, so the scene's one object is taken from the
  // engine's own list.
  GameObject* o = h.engine().Objects().front().get();
  o->SetActive(true);
  w->StartSequence(0.1, [&] { ++runs; });
  h.engine().Destroy(o);
  h.RunFrames(20);
  EXPECT_EQ(runs, 0);
}

TEST_F(SequenceTest, ASequenceStartedWhileItsOwnerIsHiddenOrRemovedNeverRuns) {
  struct Case {
    const char* name;
    // The step `before` runs ahead of StartSequence and `after` follows it, so the start itself
    // falls while the owner is hidden or marked for removal.
    std::function<void(GameObject&)> before, after;
  };
  const Case cases[] = {
      {"hidden, then shown again", [](GameObject& o) { o.SetActive(false); },
       [](GameObject& o) { o.SetActive(true); }},
      {"marked for removal", [this](GameObject& o) { h.engine().Destroy(&o); },
       [](GameObject&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.LoadText("S", R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
    // Both references are taken before the owner is hidden, since it could not be found by name
    // afterwards.
    GameObject& o = *h.Find("W");
    Waiter& waiter = *o.Get<Waiter>();
    int runs = 0;
    c.before(o);
    waiter.StartSequence(0.1, [&] { ++runs; });
    c.after(o);
    h.RunFrames(20);
    EXPECT_EQ(runs, 0);
    // The refused start must not stay queued either, even when its owner is shown again.
    EXPECT_EQ(h.engine().PendingSequences(), 0u);
  }
}

TEST_F(SequenceTest, ASequenceMayStartAnother) {
  std::vector<int> order;
  w->StartSequence(0.1, [&] {
    order.push_back(1);
    // Started from inside a running callback, so the engine must cope with a new sequence arriving
    // while it runs one. The two waits take about 12 frames together, well within the 30.
    w->StartSequence(0.1, [&] { order.push_back(2); });
  });
  h.RunFrames(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SettingsTest, MissingKeysReadZeroAndValuesSurviveARestart) {
  auto folder = testing::MakeTempFolder("touchline-settings");
  {
    Harness h(HarnessOptions{{}, false, "en", folder});
    EXPECT_EQ(h.engine().settings.Get("Tutorial"), 0);
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Volume", -3);
  }
  {
    // The first engine is gone by now, so these values can only come from the folder.
    Harness h(HarnessOptions{{}, false, "en", folder});
    EXPECT_EQ(h.engine().settings.Get("Tutorial"), 1);
    EXPECT_EQ(h.engine().settings.Get("Volume"), -3);
    EXPECT_EQ(h.engine().settings.Get("Never"), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
  std::filesystem::remove_all(folder);
}

TEST(SettingsTest, ACorruptFileIsKeptAsideAndTreatedAsEmpty) {
  auto folder = testing::MakeTempFolder("touchline-settings");
  // Broken JSON, an array in place of an object, a text value and a fraction: one value that is no
  // integer is enough to refuse the file.
  for (const char* bad : {"{not json", "[1, 2]", "{\"Ind\": \"yes\"}", "{\"Ind\": 1.5}"}) {
    std::ofstream(folder / "settings.json") << bad;
    Harness h(HarnessOptions{{}, false, "en", folder});
    EXPECT_EQ(h.engine().settings.Get("Ind"), 0) << bad;
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json.bad")) << bad;
    std::ifstream kept(folder / "settings.json.bad");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, bad);  // kept, not overwritten
    h.engine().settings.Set("Ind", 1);
    // Frees the plain .bad name, which the next round expects to find in use again.
    std::filesystem::remove(folder / "settings.json.bad");
  }
  std::filesystem::remove_all(folder);
}

TEST(SettingsTest, AnUnreadableFileIsKeptAsideToo) {
  auto folder = testing::MakeTempFolder("touchline-settings");
  // A folder where the file should be cannot be read as settings, even by root.
  std::filesystem::create_directories(folder / "settings.json" / "inside");
  {
    Harness h(HarnessOptions{{}, false, "en", folder});
    EXPECT_EQ(h.engine().settings.Get("Ind"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.json.bad" / "inside"));
    h.engine().settings.Set("Ind", 1);
  }
  // A second engine reads the value back, which proves that a real file could be written once the
  // folder had been moved out of the way.
  Harness again(HarnessOptions{{}, false, "en", folder});
  EXPECT_EQ(again.engine().settings.Get("Ind"), 1);
  std::filesystem::remove_all(folder);
}

TEST(SettingsTest, WhatIsNoSettingsFileIsKeptAsideUnderANameOfItsOwnWithoutWaiting) {
  auto folder = testing::MakeTempFolder("touchline-settings");
  const auto file = folder / "settings.json";
  // Each a file the store must refuse, and none may make it wait or read it whole.
  const struct {
    // `what` labels the case in a failure, `make` puts the bad file in place and `said` is a piece
    // of the log line that must explain the refusal.
    const char* what;
    std::function<void()> make;
    const char* said;
  } cases[] = {
      {"nested far deeper than an object of integers",
       [&] { std::ofstream(file) << "{\"Ind\": " << std::string(20000, '[') << std::string(20000, ']') << "}"; },
       "nested deeper"},
      {"not UTF-8", [&] { std::ofstream(file) << "{\"\xc3\x28\": 1}"; }, "unreadable"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is a pipe"},
      {"larger than memory (sparse)",
       [&] {
         std::ofstream(file) << "{}";
         // Grows the two bytes to 64 GiB without filling the disk. The cast comes before the shift
         // because 64 << 30 does not fit a 32-bit int.
         ASSERT_EQ(::truncate(file.c_str(), off_t(64) << 30), 0);
       },
       "more than the 65536"},
  };
  int kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    Harness h(HarnessOptions{{}, false, "en", folder});
    EXPECT_EQ(h.engine().settings.OpenFound(), Settings::Found::kSetAside);
    bool said = false;
    for (const auto& line : h.engine().log.Lines()) said = said || line.text.find(c.said) != std::string::npos;
    EXPECT_TRUE(said) << "no line says " << c.said;
    // Kept beside the earlier ones, never over them (until the last name is reached).
    ++kept;
    // The first file kept gets the plain name and later ones a number: .bad, .bad.2, .bad.3,
    // .bad.4.
    const auto name = kept == 1 ? folder / "settings.json.bad"
                                : folder / ("settings.json.bad." + std::to_string(kept));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(name))) << name;
    // The path must be free again, also for the next case: mkfifo fails on a name that exists.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
  }
  std::filesystem::remove_all(folder);
}

TEST(SettingsTest, SettingsThatAreALinkAreWrittenThroughIt) {
  auto folder = testing::MakeTempFolder("touchline-settings");
  const auto elsewhere = folder / "elsewhere.json";
  std::ofstream(elsewhere) << "{\"Ind\": 1}";
  std::filesystem::create_symlink(elsewhere, folder / "settings.json");
  {
    Harness h(HarnessOptions{{}, false, "en", folder});
    EXPECT_EQ(h.engine().settings.Get("Ind"), 1);
    h.engine().settings.Set("Diff", 1);
  }
  // A rename onto the link's own name would put a plain file in its place, so the store has to
  // find the link's target and replace that.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "settings.json")) << "the link was replaced";
  std::ifstream in(elsewhere);
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(written.find("\"Diff\": 1"), std::string::npos) << written;
  std::filesystem::remove_all(folder);
}

class StringsTest : public ::testing::Test {
 protected:
  // The German table lacks _bye on purpose, to force the fallback, and the alias maps the
  // lower-case name to the real table.
  void SetUp() override {
    folder = testing::MakeTempFolder("touchline-strings");
    std::filesystem::create_directories(folder / "en");
    std::filesystem::create_directories(folder / "de");
    std::ofstream(folder / "en" / "Talk.json") << R"({"_hi": "Hello", "_bye": "Bye"})";
    std::ofstream(folder / "de" / "Talk.json") << R"({"_hi": "Hallo"})";
    std::ofstream(folder / "aliases.json") << R"({"talk": "Talk"})";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  // Takes the error for a missing key; as a fixture member it outlives the StringTables local to
  // the test.
  Log log;
};

TEST_F(StringsTest, LanguageThenEnglishThenTheKey) {
  log.SetEcho(false);
  StringTables t;
  t.Open(folder, "de", log);
  EXPECT_EQ(t.Get("Talk", "_hi"), "Hallo");
  EXPECT_EQ(t.Get("Talk", "_bye"), "Bye");          // English fallback
  EXPECT_EQ(t.Get("talk", "_hi"), "Hallo");         // an alias leads to the same table
  EXPECT_EQ(t.Get("Talk", "_missing"), "_missing");  // the key shows
  EXPECT_EQ(t.Get("Talk", "_missing"), "_missing");
  int errors = 0;
  for (auto& l : log.Lines()) errors += l.level == Log::Level::Error;
  // The total also shows that neither the English fallback nor the alias counts as an error.
  EXPECT_EQ(errors, 1);  // logged once
  // There is no folder for this language, so the lookup falls through to English.
  t.SetLanguage("fr");
  EXPECT_EQ(t.Get("Talk", "_hi"), "Hello");
}

TEST(RandomTest, BothEndsOfEveryRangeAreReachable) {
  Random r;
  r.Seed(7);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) ints.insert(r.Range(0, 5));
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(r.Range(4, 4), 4);
  // Float ends: the draw is inclusive, so scripted ends are legal and generated values never
  // leave the range.
  r.Script({-1.5f, 1.6f});
  EXPECT_EQ(r.Range(-1.5f, 1.6f), -1.5f);
  EXPECT_EQ(r.Range(-1.5f, 1.6f), 1.6f);
  // Both start outside the range on the far side, so the first draw replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 100000; ++i) {
    float v = r.Range(-1.5f, 1.6f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, -1.5f);
  EXPECT_LE(hi, 1.6f);
  // The outer 0.01 is about 1/310 of the 3.1 wide range, so some 320 of 100000 even draws should
  // land there.
  EXPECT_LT(lo, -1.49f);
  EXPECT_GT(hi, 1.59f);
}

TEST(RandomTest, SeededSourcesRepeat) {
  Random a, b;
  a.Seed(99);
  b.Seed(99);
  // The draws alternate between the two sources, so they agree only if each keeps a state of its
  // own.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomTest, ScriptedDrawsAreCheckedAgainstTheirRange) {
  Random r;
  r.Script({3, 64, 2.0f});
  EXPECT_EQ(r.Range(0, 5), 3);
  EXPECT_THROW(r.Range(65, 70), ScriptedDrawError);  // 64 lies below the range
  EXPECT_THROW(r.Range(0, 5), ScriptedDrawError);    // a float scripted for an integer draw
  r.Script({78});
  // 78 is one above the upper end, the counterpart of the case below the range.
  EXPECT_THROW(r.Range(64, 77), ScriptedDrawError);
  // Without strict mode an empty script falls back to generated values, as in the range test
  // above; with it the draw throws.
  r.SetStrict(true);
  EXPECT_THROW(r.Range(0, 1), ScriptedDrawError);  // nothing scripted
}

}  // namespace
}  // namespace tl
