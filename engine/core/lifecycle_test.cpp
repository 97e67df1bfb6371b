// The lifecycle and load order of scene objects, through real scene text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/ui/button.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

std::vector<std::string>* gJournal = nullptr;

// Writes "<object>.<step>" for every lifecycle step it sees.
class Recorder : public Component {
 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnSceneStart() override { Note("start"); }
  void OnFrame() override {
    if (noteFrames) Note("frame");
  }
  void OnDestroy() override { Note("destroy"); }
  void Note(const char* step) {
    if (gJournal) gJournal->push_back(Object().Name() + "." + step);
  }
  bool noteFrames = false;
};

// Subscribes to the scene-loaded notification while enabled.
class LoadListener : public Component {
 public:
  void OnEnable() override {
    sub = GetEngine().sceneLoaded.Subscribe(
        [this](const Scene& s, LoadSceneMode m) {
          if (gJournal) gJournal->push_back(Object().Name() + ".loaded:" + s.Name() + ":" + ToString(m));
        },
        Object().Life());
  }
  void OnDisable() override { sub.Unsubscribe(); }
  void OnSceneStart() override {
    if (gJournal) gJournal->push_back(Object().Name() + ".start");
  }
  Signal<const Scene&, LoadSceneMode>::Subscription sub;
};

// A kept singleton like the career record: the second one removes itself at scene start.
class Keeper : public Component {
 public:
  static inline Keeper* live = nullptr;
  void OnEnable() override {
    sub = GetEngine().sceneLoaded.Subscribe([this](const Scene&, LoadSceneMode) { ++loads; },
                                            Object().Life());
  }
  void OnDisable() override { sub.Unsubscribe(); }
  void OnSceneStart() override {
    if (live && live != this) {
      GetEngine().Destroy(&Object());
    } else {
      live = this;
      GetEngine().KeepAcrossScenes(&Object());
    }
  }
  void OnDestroy() override {
    if (live == this) live = nullptr;
  }
  int loads = 0;
  Signal<const Scene&, LoadSceneMode>::Subscription sub;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gJournal = &journal;
    Keeper::live = nullptr;
    auto& r = h.engine().registry;
    r.Register<Recorder>("Recorder").Field("noteFrames", &Recorder::noteFrames);
    r.Register<LoadListener>("LoadListener");
    r.Register<Keeper>("Keeper");
  }
  void TearDown() override { gJournal = nullptr; }

  std::vector<std::string> journal;
  Harness h{HarnessOptions::EngineOnly()};
};

const char* kScene = R"({
  "version": 1,
  "objects": [
    {"name": "A", "components": [{"type": "Recorder"}, {"type": "LoadListener"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]},
    {"name": "B", "components": [{"type": "Recorder"}],
     "children": [{"name": "B1", "components": [{"type": "Recorder"}]}]}
  ]
})";

TEST_F(LifecycleTest, SceneLoadOrderCreatesAllThenNotifiesThenStarts) {
  h.LoadText("First", kScene);
  std::vector<std::string> expected = {
      "A.create", "A.enable", "B.create", "B.enable", "B1.create", "B1.enable",
      "A.loaded:First:Single",  // the notification fires for the first scene too
      "A.start", "A.start", "B.start", "B1.start"};  // A has two components
  EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, WhichStepRanWhen) {
  h.LoadText("First", kScene);
  journal.clear();
  h.RunFrames(1);
  EXPECT_TRUE(journal.empty());

  // Shown later: create and enable inside SetActive, start before its first frame.
  GameObject* hidden = nullptr;
  for (auto& o : h.engine().Objects())
    if (o->Name() == "Hidden") hidden = o.get();
  ASSERT_NE(hidden, nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.create", "Hidden.enable"}));
  h.RunFrames(1);
  EXPECT_EQ(journal.back(), "Hidden.start");

  // Hidden again and shown again: no second create or start.
  journal.clear();
  hidden->SetActive(false);
  hidden->SetActive(true);
  h.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.disable", "Hidden.enable"}));

  // Removed while active: marked now, disable and destroy at the end of the frame, children too.
  journal.clear();
  GameObject* b = h.Find("B");
  h.engine().Destroy(b);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(h.Find("B"), nullptr);
  EXPECT_EQ(h.Find("B1"), nullptr);
  h.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"B.disable", "B.destroy", "B1.disable", "B1.destroy"}));
}

TEST_F(LifecycleTest, InactiveAtLoadStartsOnlyWhenShown) {
  h.LoadText("First", kScene);
  for (auto& line : journal) EXPECT_EQ(line.rfind("Hidden.", 0), std::string::npos) << line;
}

TEST_F(LifecycleTest, FrameStepsRunAfterStartAndSkipHiddenObjects) {
  h.LoadText("S", R"({"objects": [
    {"name": "F", "components": [{"type": "Recorder", "noteFrames": true}]}]})");
  journal.clear();
  h.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"F.frame", "F.frame"}));
  journal.clear();
  h.Find("F")->SetActive(false);
  h.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"F.disable"}));
}

TEST_F(LifecycleTest, FindByNameSkipsHiddenAndRemovedObjects) {
  h.LoadText("S", kScene);
  EXPECT_NE(h.Find("A"), nullptr);
  EXPECT_EQ(h.Find("Hidden"), nullptr);  // exists, but inactive
  h.Find("B")->SetActive(false);
  EXPECT_EQ(h.Find("B1"), nullptr);  // active itself, but under a hidden parent
  h.engine().Destroy(h.Find("A"));
  EXPECT_EQ(h.Find("A"), nullptr);  // marked, not yet freed
}

TEST_F(LifecycleTest, RefReadsEmptyOnceItsObjectIsGone) {
  h.LoadText("S", kScene);
  Ref<GameObject> a = h.Find("A")->AsRef();
  Ref<Recorder> rec = h.Find("A")->RefTo(h.Find("A")->Get<Recorder>());
  ASSERT_TRUE(a);
  ASSERT_TRUE(rec);
  h.engine().Destroy(a.Get());
  EXPECT_FALSE(a);
  EXPECT_FALSE(rec);
  h.RunFrames(1);  // freed: the handle still reads empty and never dangles
  EXPECT_EQ(a.Get(), nullptr);
}

TEST_F(LifecycleTest, SecondKeptObjectRemovesItselfWithoutUnsubscribingTheFirst) {
  const char* menu = R"({"objects": [{"name": "Keeper", "components": [{"type": "Keeper"}]}]})";
  h.LoadText("Menu", menu);
  Keeper* first = Keeper::live;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->loads, 1);

  h.LoadText("Other", R"({"objects": []})");
  EXPECT_EQ(Keeper::live, first);
  EXPECT_EQ(first->loads, 2);

  h.LoadText("Menu", menu);  // a second Keeper is built; it goes at the end of the frame
  EXPECT_EQ(Keeper::live, first);
  int keepers = 0;
  for (auto& o : h.engine().Objects())
    if (o->Name() == "Keeper" && !o->MarkedForRemoval()) ++keepers;
  EXPECT_EQ(keepers, 1);
  h.RunFrames(1);
  EXPECT_EQ(h.engine().Objects().size(), 1u);

  int before = first->loads;
  h.LoadText("Other", R"({"objects": []})");
  EXPECT_EQ(first->loads, before + 1);  // the first's subscription survived
  EXPECT_EQ(h.engine().sceneLoaded.Count(), 1u);
}

TEST_F(LifecycleTest, ClonesAreNamedAfterTheirTemplateAndStartAtOnce) {
  h.LoadText("S", R"({
    "templates": [{"name": "Dot", "active": false, "components": [{"type": "Recorder"}],
                   "children": [{"name": "Inner", "components": [{"type": "Recorder"}]}]}],
    "objects": [{"name": "Parent", "position": [10, 0]}]})");
  journal.clear();
  GameObject* tmpl = h.engine().CurrentScene().Template("Dot");
  ASSERT_NE(tmpl, nullptr);
  tmpl->transform.scale = {2, 2, 1};  // templates may change at run time; copies take the current state
  GameObject* c = h.engine().CreateFromTemplate(*tmpl, {1, 2, 0}, 0, h.Find("Parent"));
  EXPECT_EQ(c->Name(), "Dot(Clone)");
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_EQ(c->transform.scale.x, 2);
  EXPECT_EQ(c->WorldPosition().x, 11);  // coordinates are local to the parent
  EXPECT_EQ(journal, (std::vector<std::string>{"Dot(Clone).create", "Dot(Clone).enable",
                                               "Inner.create", "Inner.enable"}));
  EXPECT_EQ(h.Find("Dot(Clone)"), c);
  EXPECT_EQ(h.Find("Dot"), nullptr);  // templates live outside the tree
}

TEST_F(LifecycleTest, AnObjectPutUnderOneMarkedForRemovalGoesWithIt) {
  struct Case {
    const char* name;
    std::function<GameObject*(Engine&, GameObject& marked)> put;
  };
  const Case cases[] = {
      {"a copy made under it",
       [](Engine& e, GameObject& marked) {
         return e.CreateFromTemplate(*e.CurrentScene().Template("Dot"), {}, 0, &marked);
       }},
      {"a live object moved under it",
       [](Engine& e, GameObject& marked) {
         GameObject* b = e.FindByName("B");
         b->SetParent(&marked);
         return b;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.LoadText("S", R"({
      "templates": [{"name": "Dot", "components": [{"type": "Recorder", "noteFrames": true}]}],
      "objects": [{"name": "P"},
                  {"name": "B", "components": [{"type": "Recorder", "noteFrames": true}]}]})");
    h.RunFrames(1);
    GameObject* p = h.Find("P");
    h.engine().Destroy(p);
    GameObject* put = c.put(h.engine(), *p);
    std::string name = put->Name();
    EXPECT_TRUE(put->MarkedForRemoval());
    EXPECT_EQ(h.Find(name), nullptr);
    h.engine().Destroy(put);  // "remove it if it exists" must stay safe
    journal.clear();
    h.RunFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), name + ".frame"), 0);
    EXPECT_LE(std::count(journal.begin(), journal.end(), name + ".destroy"), 1);
    for (auto& o : h.engine().Objects()) EXPECT_NE(o->Name(), name) << "still there";
    EXPECT_EQ(h.Find("P"), nullptr);
  }
}

TEST_F(LifecycleTest, ALoadBetweenFramesFreesWhatDestroyMarkedKeptOrNot) {
  h.LoadText("S", R"({"objects": [{"name": "K", "components": [{"type": "Recorder"}]},
                                  {"name": "L", "components": [{"type": "Recorder"}]}]})");
  h.engine().KeepAcrossScenes(h.Find("K"));
  h.engine().Destroy(h.Find("K"));
  journal.clear();
  h.LoadText("Next", R"({"objects": []})");
  EXPECT_EQ(journal, (std::vector<std::string>{"K.disable", "K.destroy", "L.disable", "L.destroy"}));
  EXPECT_TRUE(h.engine().Objects().empty());
}

TEST(SignalTest, ASubscriptionMayOutliveItsNotification) {
  Signal<int>::Subscription kept;
  int calls = 0;
  {
    Signal<int> signal;
    kept = signal.Subscribe([&](int) { ++calls; });
    signal.Emit(1);
    EXPECT_TRUE(kept.Active());
  }
  EXPECT_FALSE(kept.Active());
  kept.Unsubscribe();  // and its destructor later: neither touches the gone notification
  EXPECT_EQ(calls, 1);
}

// Requests scene loads and removals inside a frame step and keeps going after them.
class Requester : public Component {
 public:
  void OnFrame() override {
    if (done) return;
    done = true;
    GetEngine().LoadScene("Ignored");
    GetEngine().LoadScene("Next");  // the second request replaces the first
    GetEngine().Destroy(&Object());
    ranAfterRequests = true;
    stillFindable = GetEngine().FindByName(Object().Name()) != nullptr;
  }
  bool done = false;
  static inline bool ranAfterRequests = false;
  static inline bool stillFindable = true;
};

TEST_F(LifecycleTest, DestroyAndSceneLoadTakeEffectAtTheEndOfTheFrame) {
  h.engine().registry.Register<Requester>("Requester");
  std::filesystem::path scenes = h.DataDir() / "game" / "scenes";
  std::filesystem::create_directories(scenes);
  std::ofstream(scenes / "Next.json") << R"({"objects": [{"name": "N"}]})";
  h.engine().gameDataDir = h.DataDir() / "game";
  h.LoadText("S", R"({"objects": [{"name": "R", "components": [{"type": "Requester"}]}]})");
  Requester::ranAfterRequests = false;
  h.RunFrames(1);
  EXPECT_TRUE(Requester::ranAfterRequests);
  EXPECT_FALSE(Requester::stillFindable);
  EXPECT_EQ(h.engine().CurrentScene().Name(), "Next");
  EXPECT_NE(h.Find("N"), nullptr);
}

// Asks for an immediate load of "Next" from the place `from` names, then goes on using
// itself, as a script would after the call.
class ImmediateLoader : public Component {
 public:
  enum From { kFrame, kClick, kSequence, kLoaded, kPause, kCreate };
  void OnCreate() override {
    if (from == kCreate) Load();
  }
  void OnEnable() override {
    if (from == kLoaded)
      sub = GetEngine().sceneLoaded.Subscribe([this](const Scene&, LoadSceneMode) { Load(); },
                                              Object().Life());
  }
  void OnSceneStart() override {
    if (from == kSequence) StartSequence(0, [this] { Load(); });
    if (from == kClick)
      if (auto* b = Object().Get<Button>()) b->AddHandler(this, &ImmediateLoader::Load);
  }
  void OnFrame() override {
    if (from == kFrame) Load();
  }
  void OnPause(bool) override {
    if (from == kPause) Load();
  }
  void Load() {
    if (asked) return;
    asked = true;
    loadedAtOnce = GetEngine().LoadSceneFromText("Next", R"({"objects": [{"name": "N"}]})");
    ++goneOn;  // this object is still there to write to
  }
  int from = kFrame;
  bool asked = false;
  static inline bool loadedAtOnce = true;
  static inline int goneOn = 0;
  Signal<const Scene&, LoadSceneMode>::Subscription sub;
};

// An immediate load inside a frame or a notification would free the objects the running
// loop still walks (the caller among them): it waits for the end of the frame instead,
// like every other load, and says so in the log.
TEST_F(LifecycleTest, AnImmediateLoadFromInsideAFrameOrANotificationWaitsForTheFrameEnd) {
  h.engine().registry.Register<ImmediateLoader>("ImmediateLoader").Field("from", &ImmediateLoader::from);
  struct Case {
    const char* where;
    ImmediateLoader::From from;
    std::function<void(Harness&)> trigger;
  };
  const Case cases[] = {
      {"a frame step", ImmediateLoader::kFrame, [](Harness&) {}},
      {"a click handler", ImmediateLoader::kClick, [](Harness& hh) {
         hh.LetTheSceneSettle();
         hh.PressCanvas({0, 0});
       }},
      {"a timed sequence", ImmediateLoader::kSequence, [](Harness&) {}},
      {"the scene-loaded notification", ImmediateLoader::kLoaded, [](Harness&) {}},
      {"a pause notification", ImmediateLoader::kPause,
       [](Harness& hh) { hh.engine().NotifyPause(true); }},
      {"a creation step during a load", ImmediateLoader::kCreate, [](Harness&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ImmediateLoader::loadedAtOnce = true;
    ImmediateLoader::goneOn = 0;
    h.engine().log.Clear();
    h.LoadText("S", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "L", "size": [400, 400], "components": [
        {"type": "Button"}, {"type": "ImmediateLoader", "from": )" +
                        std::to_string(int(c.from)) + R"(}]}]}]})");
    c.trigger(h);
    EXPECT_EQ(h.engine().CurrentScene().Name(), "S") << "loaded under the caller's feet";
    h.RunFrames(1);
    if (c.from == ImmediateLoader::kClick) {
      h.ReleaseCanvas({0, 0});
      h.RunFrames(1);
    }
    EXPECT_EQ(ImmediateLoader::goneOn, 1);
    EXPECT_FALSE(ImmediateLoader::loadedAtOnce);
    EXPECT_EQ(h.engine().CurrentScene().Name(), "Next");
    EXPECT_NE(h.Find("N"), nullptr);
    EXPECT_EQ(h.engine().PendingScene(), "");
    int said = 0;
    for (auto& l : h.engine().log.Lines())
      said += l.level == Log::Level::Error && l.text.find("\"Next\"") != std::string::npos;
    EXPECT_EQ(said, 1);
  }
}

// Leaves something behind when it goes: a copy of the scene's "Dot" template, kept across
// scene loads when `keep` says so.
class LeaveBehind : public Component {
 public:
  void OnDestroy() override {
    GameObject* dot = GetEngine().CurrentScene().Template("Dot");
    if (!dot) return;
    GameObject* copy = GetEngine().CreateFromTemplate(*dot, {}, 0);
    if (keep) GetEngine().KeepAcrossScenes(copy);
  }
  bool keep = false;
};

// What the old scene's objects make while they go belongs to the old scene: it never starts
// (no step of a scene that is going runs again) and goes with it, so the next scene starts
// without it; only what is kept across loads stays, and it starts once the old scene is gone.
TEST_F(LifecycleTest, ObjectsMadeWhileASceneGoesGoWithIt) {
  h.engine().registry.Register<LeaveBehind>("LeaveBehind").Field("keep", &LeaveBehind::keep);
  struct Case {
    const char* name;
    bool keep;           // the leaving object keeps what it leaves behind
    const char* dot;     // the template's components
    std::vector<std::string> left;
    std::vector<std::string> steps;  // of copies of "Dot"
  };
  const Case cases[] = {
      {"a plain leftover", false, R"([{"type": "Recorder"}])", {"K", "N"}, {}},
      {"a leftover that would leave one behind too", false,
       R"([{"type": "Recorder"}, {"type": "LeaveBehind"}])", {"K", "N"}, {}},
      {"a leftover kept across the load", true, R"([{"type": "Recorder"}])",
       {"K", "Dot(Clone)", "N"}, {"Dot(Clone).create", "Dot(Clone).enable", "Dot(Clone).start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.LoadText("S", std::string(R"({"templates": [{"name": "Dot", "components": )") + c.dot +
                        R"(}], "objects": [{"name": "K", "components": [{"type": "Recorder"}]},
                  {"name": "A", "components": [{"type": "LeaveBehind"}]}]})");
    h.engine().KeepAcrossScenes(h.Find("K"));
    h.Find("A")->Get<LeaveBehind>()->keep = c.keep;
    journal.clear();
    h.LoadText("Next", R"({"objects": [{"name": "N"}]})");
    std::vector<std::string> steps;
    for (auto& line : journal)
      if (line.rfind("Dot(Clone).", 0) == 0) steps.push_back(line);
    EXPECT_EQ(steps, c.steps);
    std::vector<std::string> left;
    for (auto& o : h.engine().Objects()) left.push_back(o->Name());
    EXPECT_EQ(left, c.left);
    for (auto& o : h.engine().Objects())
      if (o->Kept()) h.engine().Destroy(o.get());
    h.RunFrames(1);
  }
}

// Counts the quit notifications it hears.
class QuitProbe : public Component {
 public:
  void OnQuit() override { ++quits; }
  int quits = 0;
};

// The quit may be announced from more than one place (the display going away, then the end of
// the frame loop): components hear it once, so the game saves once.
TEST_F(LifecycleTest, TheQuitIsHeardOnce) {
  h.engine().registry.Register<QuitProbe>("QuitProbe");
  h.LoadText("S", R"({"objects": [{"name": "Q", "components": [{"type": "QuitProbe"}]}]})");
  h.engine().NotifyQuit();
  h.engine().NotifyQuit();
  EXPECT_EQ(h.Get<QuitProbe>("Q").quits, 1);
  EXPECT_TRUE(h.engine().QuitRequested());
}

}  // namespace
}  // namespace tl
