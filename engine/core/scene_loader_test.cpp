// Scene files: fields set in the scene, references, and the one message a broken file gives.
#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "engine/testing/harness.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

// Loads scene text into an engine and checks what comes out: component fields and object data when
// the text is good, one error message when it is broken. Holder is the component under test, with
// fields of many kinds (numbers, text, vectors, references, lists, bound actions) that the fixture
// registers by name before each test, since the scene text can only set fields the registry knows.
// Good scenes go through the harness and are read back from the live objects. Broken ones go
// through LoadError, which expects the refusal and hands back the engine's fatal error for the
// test to search.
class Holder : public Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  Vec2 minPower;
  Color tint;
  Ref<GameObject> target;
  Ref<GameObject> dot;
  Ref<TextLabel> text;
  std::vector<int> list;
  std::vector<BoundAction> onClick;
  void Ping(std::string who) { pinged = who; }
  std::string pinged;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().registry.Register<Holder>("Holder")
        .Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("label", &Holder::label)
        .Field("minPower", &Holder::minPower)
        .Field("tint", &Holder::tint)
        .Field("target", &Holder::target)
        .Field("dot", &Holder::dot)
        .Field("text", &Holder::text)
        .Field("list", &Holder::list)
        .Field("onClick", &Holder::onClick)
        .Action("Ping", &Holder::Ping);
  }
  // A failed expectation here doesn't stop the test, so the message is returned either way. The
  // scene name "Broken" is what shows up as "<Broken>" in messages, because a scene given as text
  // has no path.
  std::string LoadError(const std::string& json) {
    EXPECT_FALSE(h.engine().LoadSceneFromText("Broken", json));
    return h.engine().FatalError();
  }
  Harness h{HarnessOptions::EngineOnly()};
};

TEST_F(SceneLoaderTest, FieldsAndReferencesAreSetBeforeAnyoneRuns) {
  // H comes before Later in the file, so its references point at objects further down. They
  // resolve because fields naming scene objects are set only after every object is built. In
  // "Later/Child/TextLabel" the last part is the component type and the rest is the object's path.
  h.LoadText("S", R"({
    "version": 1,
    "templates": [{"name": "Dot"}],
    "objects": [
      {"name": "H", "tag": "Opposition", "position": [1, 2, 3], "rotation": 90, "scale": [2, 2],
       "components": [{"type": "Holder", "count": 4, "speed": 7.5, "label": "ü€",
         "minPower": [-1.5, 0.25], "tint": {"rgb255": [255, 0, 0]},
         "target": {"object": "Later/Child"}, "dot": {"template": "Dot"},
         "text": {"component": "Later/Child/TextLabel"}, "list": [1, 2, 3]}]},
      {"name": "Later", "active": false, "children": [
        {"name": "Child", "components": [{"type": "TextLabel", "text": "hi"}]}]}
    ]})");
  Holder& holder = h.Get<Holder>("H");
  EXPECT_EQ(holder.count, 4);
  // 7.5, -1.5 and 0.25 have exact binary forms, so comparing floats for equality is sound here.
  EXPECT_EQ(holder.speed, 7.5f);
  EXPECT_EQ(holder.label, "ü€");
  EXPECT_EQ(holder.minPower, (Vec2{-1.5f, 0.25f}));
  // 255 maps to 1 and 0 to 0; the alpha left out of the file reads as 1.
  EXPECT_EQ(holder.tint, (Color{1, 0, 0, 1}));
  ASSERT_TRUE(holder.target);  // references may point at inactive objects
  EXPECT_EQ(holder.target->Name(), "Child");
  ASSERT_TRUE(holder.dot);
  EXPECT_TRUE(holder.dot->IsTemplate());
  ASSERT_TRUE(holder.text);
  EXPECT_EQ(holder.text->text, "hi");
  EXPECT_EQ(holder.list, (std::vector<int>{1, 2, 3}));
  GameObject* o = h.Find("H");
  EXPECT_EQ(o->Tag(), "Opposition");
  EXPECT_EQ(h.engine().FindByTag("Opposition"), o);
  EXPECT_EQ(o->transform.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(o->transform.scale.x, 2);
}

TEST_F(SceneLoaderTest, BoundActionsCallTheOperationByName) {
  h.engine().registry.Register<Component>("Plain");
  h.LoadText("S", R"({"objects": [{"name": "H", "components": [{"type": "Holder"}]}]})");
  LoadContext ctx{h.engine(), nullptr};
  BoundAction action;
  // Reads the action outside any scene build, so "H/Holder" has to resolve to the component
  // already loaded above.
  FieldReader<BoundAction>::Read(
      nlohmann::json::parse(R"({"target": {"component": "H/Holder"}, "operation": "Ping", "argument": "Hub"})"),
      ctx, action);
  action.Call();
  EXPECT_EQ(h.Get<Holder>("H").pinged, "Hub");
}

struct BadScene {
  const char* what;
  const char* json;
  std::vector<const char*> mentions;  // each must appear in the one message
};

TEST_F(SceneLoaderTest, ABrokenFileFailsWithOneMessageNamingFileObjectAndField) {
  // Nested objects are named by path, as in "Ball/In". 1e400 is beyond the range of a double, so
  // the parser itself refuses it and it counts as malformed JSON. An action with no argument is
  // reported as having null.
  const BadScene cases[] = {
      {"malformed JSON", R"({"objects": [ {"name": )", {"<Broken>", "malformed JSON"}},
      {"unknown type", R"({"objects": [{"name": "Ball", "components": [{"type": "Nope"}]}]})",
       {"<Broken>", "\"Ball\"", "type", "Nope"}},
      {"unknown field",
       R"({"objects": [{"name": "Ball", "components": [{"type": "Holder", "cont": 1}]}]})",
       {"\"Ball\"", "Holder.cont", "unknown field"}},
      {"missing object",
       R"({"objects": [{"name": "Ball", "children": [{"name": "In", "components": [
            {"type": "Holder", "target": {"object": "Ghost"}}]}]}]})",
       {"\"Ball/In\"", "Holder.target", "Ghost"}},
      {"missing template",
       R"({"objects": [{"name": "B", "components": [{"type": "Holder", "dot": {"template": "X"}}]}]})",
       {"\"B\"", "Holder.dot", "template"}},
      {"wrong value type",
       R"({"objects": [{"name": "B", "components": [{"type": "Holder", "count": "four"}]}]})",
       {"\"B\"", "Holder.count", "integer"}},
      {"unknown object key", R"({"objects": [{"name": "B", "colour": 1}]})", {"\"B\"", "colour"}},
      {"bad version", R"({"version": 9, "objects": []})", {"version"}},
      {"number out of range", R"({"objects": [{"name": "B", "position": [1e400, 0]}]})",
       {"<Broken>", "malformed JSON", "1e400"}},
      {"action argument of another type",
       R"({"objects": [{"name": "B", "components": [{"type": "Holder", "onClick":
            [{"target": {"component": "B/Holder"}, "operation": "Ping", "argument": 5}]}]}]})",
       {"\"B\"", "Holder.onClick", "Holder.Ping", "5"}},
      {"action argument missing",
       R"({"objects": [{"name": "B", "components": [{"type": "Holder", "onClick":
            [{"target": {"component": "B/Holder"}, "operation": "Ping"}]}]}]})",
       {"\"B\"", "Holder.onClick", "Holder.Ping", "null"}},
  };
  // All cases share one engine, so each failure must put its own message in place of the previous
  // one.
  for (const auto& c : cases) {
    std::string message = LoadError(c.json);
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << c.what;
  }
}

// `depth` objects, each the only child of the one above, as objects or as templates.
std::string Nested(int depth, const char* list) {
  std::string json = std::string(R"({")") + list + R"(": [)";
  // Nested(3, "objects") opens L1 and L2 around Leaf; the second loop then closes two children
  // lists with their objects, and the last "]}" closes the outer list and the file.
  for (int i = 1; i < depth; ++i) json += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  json += R"({"name": "Leaf"})";
  for (int i = 1; i < depth; ++i) json += "]}";
  return json + "]}";
}

TEST_F(SceneLoaderTest, ObjectsNestedTooDeepAreRefusedAtTheirParent) {
  const int most = SceneLoader::kMaxObjectDepth;
  for (const char* list : {"objects", "templates"}) {
    // Exactly at the limit still loads: 63 wrappers put Leaf at depth 64.
    h.LoadText("S", Nested(most, list));
    std::string message = LoadError(Nested(most + 1, list));
    // One level more puts Leaf at depth 65 under L64. The message gives the whole path, so only
    // its end, L64 and the closing quote, is matched.
    const std::string parent = std::string("L").append(std::to_string(most)).append("\"");
    EXPECT_NE(message.find(parent + " field \"children\""), std::string::npos) << list << ": " << message;
    EXPECT_NE(message.find("nested more than " + std::to_string(most)), std::string::npos) << message;
  }
  // Far too deep: refused the same way, never run out of stack.
  EXPECT_NE(LoadError(Nested(20000, "objects")).find("nested more than"), std::string::npos);
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesNoHalfBuiltObjects) {
  // A is valid and listed first, yet B's unknown type must keep A out as well.
  LoadError(R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
  EXPECT_EQ(h.Find("A"), nullptr);
  // Find skips inactive and removed objects, so the full list is checked too.
  EXPECT_TRUE(h.engine().Objects().empty());
}

}  // namespace
}  // namespace tl
