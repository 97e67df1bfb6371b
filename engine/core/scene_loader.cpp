/*
 * Turns scene JSON into objects in three steps: Parse makes the JSON tree, Plan checks it and
 * fills a ScenePlan, and Build creates objects and templates from that plan. Fields that name
 * scene objects wait in pending_ until the whole tree stands, so a reference may point forward in
 * the file. Field readers throw plain errors, which the planner and builder catch and pass to Fail
 * to add file, object and field. Build appends to build_ and pending_ without emptying them, so
 * Reset has to come between two builds. CloneTree copies an existing tree and uses none of this
 * state.
 */
#include "engine/core/scene_loader.h"

#include <set>

#include "engine/platform/atomic_file.h"
#include "engine/core/engine.h"

namespace tl {
namespace {

// PlanObject refuses any key not listed here, so a new object key has to be added to this set as
// well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "size", "children", "components"};
// "comment" is accepted but never read by Plan, which leaves room for a note in the file.
const std::set<std::string, std::less<>> kTopKeys = {"version", "camera",  "canvas",
                                                     "templates", "objects", "comment"};

// Leaves out the parts that are empty. With all four given the text reads: <Broken>: object "Ball"
// field "Holder.cont": unknown field.
[[noreturn]] void Fail(const std::string& file, const std::string& object, const std::string& field,
                       const std::string& reason) {
  std::string msg = file;
  if (!object.empty()) msg += ": object \"" + object + "\"";
  if (!field.empty()) msg += " field \"" + field + "\"";
  msg += ": " + reason;
  throw SceneError(msg);
}

// Callers index the result up to minCount without checking again, so the length test here is what
// keeps them in bounds. Both limits are inclusive.
std::vector<float> Numbers(const nlohmann::json& j, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    throw std::runtime_error("expected a list of " + std::to_string(minCount) +
                             (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                             " numbers");
  std::vector<float> out;
  for (auto& v : j) {
    if (!v.is_number()) throw std::runtime_error("expected numbers");
    out.push_back(v.get<float>());
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- field readers

void FieldReader<Vec2>::Read(const nlohmann::json& j, LoadContext&, Vec2& out) {
  auto n = Numbers(j, 2, 2);
  out = {n[0], n[1]};
}

// Two numbers give z = 0, so [1, 2] becomes {1, 2, 0}. PlanObject overrides that for scale.
void FieldReader<Vec3>::Read(const nlohmann::json& j, LoadContext&, Vec3& out) {
  auto n = Numbers(j, 2, 3);
  out = {n[0], n[1], n.size() > 2 ? n[2] : 0.f};
}

void FieldReader<Color>::Read(const nlohmann::json& j, LoadContext&, Color& out) {
  // Only an object whose single key is "rgb255" takes the 0 to 255 form. Any other object falls
  // through to Numbers, which refuses it because it is not a list. A missing alpha means opaque in
  // both forms: 255 here, 1 below.
  if (j.is_object() && j.contains("rgb255") && j.size() == 1) {
    auto n = Numbers(j["rgb255"], 3, 4);
    out = Color::From255(n[0], n[1], n[2], n.size() > 3 ? n[3] : 255.f);
    return;
  }
  auto n = Numbers(j, 3, 4);
  out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.f};
}

// Takes exactly one key, so giving both "object" and "template" is an error and neither silently
// wins. Null empties the reference, while a name that finds nothing throws.
void FieldReader<Ref<GameObject>>::Read(const nlohmann::json& j, LoadContext& ctx,
                                        Ref<GameObject>& out) {
  if (j.is_null()) {
    out.Reset();
    return;
  }
  if (!j.is_object() || j.size() != 1)
    throw std::runtime_error("expected {\"object\": name} or {\"template\": name}");
  GameObject* found = nullptr;
  if (j.contains("object") && j["object"].is_string()) {
    found = ctx.FindObject(j["object"].get<std::string>());
    if (!found) throw std::runtime_error("no object named \"" + j["object"].get<std::string>() + "\"");
  } else if (j.contains("template") && j["template"].is_string()) {
    found = ctx.FindTemplate(j["template"].get<std::string>());
    if (!found)
      throw std::runtime_error("no template named \"" + j["template"].get<std::string>() + "\"");
  } else {
    throw std::runtime_error("expected {\"object\": name} or {\"template\": name}");
  }
  out = found->AsRef();
}

// The field holds a plain pointer obtained from the engine's sprites and does not own it. Null in
// the file clears it; an unknown name throws.
void FieldReader<const Sprite*>::Read(const nlohmann::json& j, LoadContext& ctx,
                                      const Sprite*& out) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains("sprite") || !j["sprite"].is_string())
    throw std::runtime_error("expected {\"sprite\": name}");
  auto name = j["sprite"].get<std::string>();
  out = ctx.engine.sprites.Find(name);
  if (!out) throw std::runtime_error("no sprite named \"" + name + "\"");
}

Component* ResolveComponentPath(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object() || j.size() != 1 || !j.contains("component") || !j["component"].is_string())
    throw std::runtime_error("expected {\"component\": \"Object/Type\"}");
  auto path = j["component"].get<std::string>();
  // Splits at the last slash because the object part may itself be a path: "Later/Child/TextLabel"
  // gives object "Later/Child" and type "TextLabel". A path with either side empty, such as
  // "/TextLabel" or "Later/", is refused below.
  auto slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
    throw std::runtime_error("expected \"Object/Type\", got \"" + path + "\"");
  std::string objectName = path.substr(0, slash), type = path.substr(slash + 1);
  GameObject* o = ctx.FindObject(objectName);
  if (!o) throw std::runtime_error("no object named \"" + objectName + "\"");
  Component* c = o->GetByType(type);
  if (!c) throw std::runtime_error("object \"" + objectName + "\" has no component " + type);
  return c;
}

// Resolves the target first, since the operations on offer depend on the type of the component
// found. `out` is written only after every check has passed, so a failed read leaves it as it was.
void FieldReader<BoundAction>::Read(const nlohmann::json& j, LoadContext& ctx, BoundAction& out) {
  if (!j.is_object() || !j.contains("target") || !j.contains("operation") ||
      !j["operation"].is_string())
    throw std::runtime_error(
        "expected {\"target\": {\"component\": \"Object/Type\"}, \"operation\": name}");
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "operation" && k != "argument")
      throw std::runtime_error("unknown key \"" + k + "\" in a bound action");
  Component* c = ResolveComponentPath(j["target"], ctx);
  auto op = j["operation"].get<std::string>();
  const ComponentType* type = ctx.engine.registry.Find(c->TypeName());
  // When the type is not registered the iterator is only a placeholder; the test below checks
  // `type` first and never compares it.
  auto it = type ? type->actions.find(op) : decltype(type->actions)::const_iterator{};
  if (!type || it == type->actions.end())
    throw std::runtime_error(c->TypeName() + " has no operation " + op);
  // A missing "argument" becomes JSON null, and the operation's own `accepts` decides whether null
  // will do.
  nlohmann::json argument = j.value("argument", nlohmann::json());
  // Checked now: a click must not be the first to find that the argument cannot be taken.
  if (!it->second.accepts(argument))
    throw std::runtime_error(c->TypeName() + "." + op + " cannot take the argument " +
                             argument.dump());
  out.target = c->Object().RefTo(c);
  out.operation = op;
  out.argument = std::move(argument);
  out.invoke = it->second.invoke;
}

// The scene being built is searched first, so one of its objects hides an object of the same name
// that the engine kept from before. Without a build the engine alone is asked.
GameObject* LoadContext::FindObject(const std::string& nameOrPath) const {
  if (build)
    if (GameObject* o = build->FindObject(nameOrPath)) return o;
  return engine.FindByName(nameOrPath);  // objects kept from an earlier scene
}

// Unlike FindObject this does not fall back: during a build a template has to come from the same
// file, even if the current scene has one of that name.
GameObject* LoadContext::FindTemplate(const std::string& name) const {
  if (build) return build->FindTemplate(name);
  return engine.CurrentScene().Template(name);
}

// ---------------------------------------------------------------- scene build

GameObject* Scene::Template(std::string_view templateName) const {
  // The list is flat and holds the children of templates too, so the parent test keeps a child
  // from being found as a template in its own right.
  for (auto& t : templates)
    if (!t->Parent() && t->Name() == templateName) return t.get();
  return nullptr;
}

// Looks up a plain name or a path and returns the first match in file order. For a path, an object
// with the right first name but without the rest is skipped: given two objects "A" of which only
// the second has a child "B", "A/B" finds that child.
GameObject* SceneBuild::FindObject(const std::string& nameOrPath) const {
  // The objects that carry a name, in file order: from the plan's index once every object
  // of the file is built, else by walking what is built so far.
  auto named = [&](const std::string& name, auto&& visit) {
    // The index stores positions, not pointers, so it fits `objects` only when both are complete
    // and in the same order. PlanObject numbers a parent before its children and BuildObject
    // appends in that same order; changing one without the other would make names resolve to the
    // wrong objects.
    if (plan && objects.size() == plan->objectCount) {
      auto it = plan->objectsByName.find(name);
      if (it == plan->objectsByName.end()) return static_cast<GameObject*>(nullptr);
      for (uint32_t i : it->second)
        if (GameObject* found = visit(objects[i])) return found;
      return static_cast<GameObject*>(nullptr);
    }
    for (GameObject* o : objects)
      if (o->Name() == name)
        if (GameObject* found = visit(o)) return found;
    return static_cast<GameObject*>(nullptr);
  };
  auto slash = nameOrPath.find('/');
  if (slash == std::string::npos) return named(nameOrPath, [](GameObject* o) { return o; });
  // "A/B/C": a root (or any object) named A, then children by name.
  return named(nameOrPath.substr(0, slash), [&](GameObject* o) {
    GameObject* at = o;
    size_t start = slash + 1;
    // Takes one path segment per turn. For "Later/Child" start is 6 and no further slash exists,
    // so FindChild("Child") gives the answer and the loop ends. A segment that finds nothing makes
    // `at` null, which ends the walk and lets the next object of the first name be tried.
    while (at && start <= nameOrPath.size()) {
      auto next = nameOrPath.find('/', start);
      at = at->FindChild(nameOrPath.substr(start, next == std::string::npos ? std::string::npos
                                                                             : next - start));
      if (next == std::string::npos) break;
      start = next + 1;
    }
    return at;
  });
}

GameObject* SceneBuild::FindTemplate(const std::string& name) const {
  // Children of templates are in this list as well, so only roots may match.
  for (GameObject* t : templates)
    if (!t->Parent() && t->Name() == name) return t;
  return nullptr;
}

// An empty readError after a failed read is reported as a missing file; otherwise the reader's own
// reason is passed on.
std::optional<SceneLoader::Parsed> SceneLoader::ParseFile(const std::string& name,
                                                          std::string* error) {
  auto path = engine_.gameDataDir / "scenes" / (name + ".json");
  std::string readError;
  auto text = ReadWholeFile(path, &readError);
  if (!text) {
    *error = path.string() + ": " + (readError.empty() ? "no such scene file" : readError);
    return std::nullopt;
  }
  return Parse(name, *text, path.string(), error);
}

// Checks only that the text is JSON with an object at the top; keys and values are left to Plan.
// fileLabel becomes the `file` that later messages start with.
std::optional<SceneLoader::Parsed> SceneLoader::Parse(const std::string& name,
                                                      const std::string& text,
                                                      const std::string& fileLabel,
                                                      std::string* error) {
  Parsed p{name, fileLabel, {}};
  try {
    p.json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
    *error = fileLabel + ": malformed JSON: " + e.what();
    return std::nullopt;
  }
  if (!p.json.is_object()) {
    *error = fileLabel + ": expected an object at the top";
    return std::nullopt;
  }
  return p;
}

// Checks one object and its subtree and fills `out`, creating no scene objects. It throws
// SceneError at the first problem, which Plan turns into its error text.
void SceneLoader::PlanObject(const nlohmann::json& j, const std::string& pathPrefix,
                             ScenePlan::ObjectPlan& out, ScenePlan* plan, int depth) {
  // The object's own name is not known yet, so these two errors can name only the parent's path,
  // which is empty for a root.
  if (!j.is_object()) Fail(file_, pathPrefix, "", "expected an object");
  if (!j.contains("name") || !j["name"].is_string()) Fail(file_, pathPrefix, "name", "missing name");
  out.name = j["name"].get<std::string>();
  out.path = pathPrefix.empty() ? out.name : pathPrefix + "/" + out.name;
  const std::string& path = out.path;
  for (auto& [k, v] : j.items())
    if (!kObjectKeys.count(k)) Fail(file_, path, k, "unknown field");
  if (plan) {
    // Numbering happens before the children are visited, which gives parents lower positions than
    // their descendants. A name is noted as duplicate exactly when its second object turns up, so
    // three objects called "Ball" still add one entry.
    auto& same = plan->objectsByName[out.name];
    same.push_back(uint32_t(plan->objectCount++));
    if (same.size() == 2) plan->duplicateNames.push_back(out.name);
  }

  // No build is given because no object of this file exists yet; fields that refer to the scene
  // are put aside below and never read with this context.
  LoadContext ctx{engine_, nullptr};
  try {
    if (j.contains("tag")) FieldReader<std::string>::Read(j["tag"], ctx, out.tag);
  } catch (const std::exception& e) {
    Fail(file_, path, "tag", e.what());
  }
  // The type of `target` picks the reader, and an absent key leaves the plan's default in place.
  auto readTransform = [&](const char* key, auto& target) {
    if (!j.contains(key)) return;
    try {
      FieldReader<std::decay_t<decltype(target)>>::Read(j[key], ctx, target);
    } catch (const std::exception& e) {
      Fail(file_, path, key, e.what());
    }
  };
  readTransform("active", out.active);
  readTransform("position", out.transform.position);
  readTransform("rotation", out.transform.rotation);
  readTransform("scale", out.transform.scale);
  readTransform("size", out.transform.size);
  // The Vec3 reader fills a missing third number with 0, which would flatten the object, so a
  // scale of [2, 2] is corrected to {2, 2, 1}.
  if (j.contains("scale") && j["scale"].is_array() && j["scale"].size() == 2)
    out.transform.scale.z = 1;

  if (j.contains("components")) {
    if (!j["components"].is_array()) Fail(file_, path, "components", "expected a list");
    for (auto& cj : j["components"]) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail(file_, path, "components", "a component without a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const ComponentType* t = engine_.registry.Find(type);
      if (!t) Fail(file_, path, "type", "unknown component type " + type);
      // This pass over the keys has to come before the reading loop, which uses the result of
      // fields.find without testing for the end.
      for (auto& [k, v] : cj.items())
        if (k != "type" && !t->fields.count(k)) Fail(file_, path, type + "." + k, "unknown field");
      ScenePlan::ComponentPlan& c = out.components.emplace_back();
      c.type = t;
      c.prototype = t->create();
      // Fields in the file's (alphabetical) order: those naming no scene object now, into
      // the prototype; the others at each build.
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        if (it.key() == "type") continue;
        const auto found = t->fields.find(it.key());
        if (found->second.refersToScene) {
          // Keeps three pointers: two into the registered type and one into the parsed JSON. The
          // plan therefore has to hold the parsed file for as long as it lives.
          c.sceneFields.push_back({&found->second, &found->first, &it.value()});
          continue;
        }
        try {
          // A SceneError already carries its full message and goes through unchanged; other errors
          // get the object path and "Type.field" added.
          found->second.read(*c.prototype, it.value(), ctx);
        } catch (const SceneError&) {
          throw;
        } catch (const std::exception& e) {
          Fail(file_, path, t->name + "." + it.key(), e.what());
        }
      }
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) Fail(file_, path, "children", "expected a list");
    // Every walk of a tree (this one, the build, the lifecycle, the teardown) goes down
    // one call per level: a bound keeps a broken file from running them out of stack.
    if (depth >= kMaxObjectDepth && !j["children"].empty())
      Fail(file_, path, "children",
           "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    out.children.reserve(j["children"].size());
    for (auto& child : j["children"])
      PlanObject(child, path, out.children.emplace_back(), plan, depth + 1);
  }
}

// Returns either a complete plan or null with `error` set. The finished plan is const, and builds
// clone its prototypes, so it can serve many loads.
std::shared_ptr<const ScenePlan> SceneLoader::Plan(std::shared_ptr<const Parsed> parsed,
                                                   std::string* error) {
  file_ = parsed->file;
  auto plan = std::make_shared<ScenePlan>();
  const auto& j = parsed->json;
  try {
    for (auto& [k, v] : j.items())
      if (!kTopKeys.count(k)) Fail(file_, "", k, "unknown top-level field");
    // The version may be absent. If present it has to be the integer 1; a value such as 1.0 is
    // refused too.
    if (j.contains("version") && (!j["version"].is_number_integer() || j["version"].get<int>() != 1))
      Fail(file_, "", "version", "unsupported version (expected 1)");
    for (const char* key : {"camera", "canvas"})
      if (j.contains(key)) plan->settings[key] = j[key];
    if (j.contains("templates")) {
      if (!j["templates"].is_array()) Fail(file_, "", "templates", "expected a list");
      plan->templates.reserve(j["templates"].size());
      // Passing no plan keeps templates out of the name index and out of objectCount, which must
      // match the number of non-template objects built.
      for (auto& t : j["templates"]) PlanObject(t, "", plan->templates.emplace_back(), nullptr, 1);
    }
    if (j.contains("objects")) {
      if (!j["objects"].is_array()) Fail(file_, "", "objects", "expected a list");
      plan->objects.reserve(j["objects"].size());
      for (auto& o : j["objects"]) PlanObject(o, "", plan->objects.emplace_back(), plan.get(), 1);
    }
  } catch (const SceneError& e) {
    *error = e.what();
    return nullptr;
  }
  // Moving the shared pointer does not move the JSON, so the value pointers collected in the
  // sceneFields stay valid.
  plan->file = std::move(parsed);
  return plan;
}

// Creates the object, hands it to its owner and then recurses into the children. Templates belong
// to `scene`, other objects to the engine, and only the latter go into `built`, the list Build
// uses to undo a failed load.
GameObject* SceneLoader::BuildObject(const ScenePlan::ObjectPlan& plan, GameObject* parent,
                                     bool isTemplate, Scene& scene, std::vector<GameObject*>& built) {
  auto owned = std::make_unique<GameObject>(engine_, plan.name);
  GameObject* o = owned.get();
  o->isTemplate_ = isTemplate;
  if (isTemplate) {
    scene.templates.push_back(std::move(owned));
    build_.templates.push_back(o);
  } else {
    engine_.Adopt(std::move(owned));
    built.push_back(o);
    build_.objects.push_back(o);
  }
  o->AttachWhileBuilding(parent);
  o->tag_ = plan.tag;
  o->active_ = plan.active;
  o->transform = plan.transform;
  o->components_.reserve(plan.components.size());
  for (const ScenePlan::ComponentPlan& c : plan.components) {
    // Each build gets its own copy of the prototype, with the plain fields already set. The object
    // and type name belong to the copy and are filled in here.
    auto copy = c.type->clone(*c.prototype);
    Component* raw = copy.get();
    o->components_.push_back(std::move(copy));
    raw->object_ = o;
    raw->typeName_ = &c.type->name;
    // Components with neither scene fields nor checks are finished at this point. The others are
    // queued with pointers into the plan, so the plan has to outlive the second phase of Build.
    if (!c.sceneFields.empty() || !c.type->checks.empty()) pending_.push_back({raw, &c, &plan.path});
  }
  o->children_.reserve(plan.children.size());
  for (const ScenePlan::ObjectPlan& child : plan.children)
    BuildObject(child, o, isTemplate, scene, built);
  return o;
}

void SceneLoader::Reset() {
  file_.clear();
  // The plan is only borrowed, so the pointer is dropped together with the lists that belonged to
  // it.
  build_.plan = nullptr;
  build_.objects.clear();
  build_.templates.clear();
  build_.duplicates.clear();
  pending_.clear();
}

// Works in two phases: first the whole tree, then the pending fields and checks. The lists from an
// earlier build must have been cleared with Reset, or old components would be visited again and
// the object count would no longer match the index.
bool SceneLoader::Build(const ScenePlan& plan, Scene& scene, std::vector<GameObject*>& built,
                        std::string* error) {
  file_ = plan.file->file;
  scene.name = plan.file->name;
  scene.file = plan.file->file;
  scene.settings = plan.settings;
  build_.plan = &plan;
  engine_.ReserveObjects(plan.objectCount);
  try {
    for (const auto& t : plan.templates) BuildObject(t, nullptr, true, scene, built);
    for (const auto& o : plan.objects) BuildObject(o, nullptr, false, scene, built);
    // Every object exists now, so fields may point at any of them.
    LoadContext ctx{engine_, &build_};
    // Templates are in this list too, so their references are resolved like those of other
    // objects. A component's checks run right after its own scene fields, when components later in
    // the list may still have theirs unset.
    for (const PendingFields& p : pending_) {
      const ComponentType* t = p.plan->type;
      for (const ScenePlan::SceneField& f : p.plan->sceneFields) {
        try {
          f.field->read(*p.component, *f.value, ctx);
        } catch (const SceneError&) {
          throw;
        } catch (const std::exception& e) {
          Fail(file_, *p.objectPath, t->name + "." + *f.key, e.what());
        }
      }
      for (auto& check : t->checks) {
        std::string field;
        // An empty reason means the rule holds; otherwise the check has also put the field to
        // blame into `field`.
        std::string reason = check(*p.component, field);
        if (!reason.empty()) Fail(file_, *p.objectPath, t->name + "." + field, reason);
      }
    }
    // Duplicates are logged, not refused; a lookup by plain name takes the first one in file
    // order.
    for (const std::string& name : plan.duplicateNames)
      engine_.log.Info(file_ + ": more than one object named \"" + name + "\"");
  } catch (const SceneError& e) {
    *error = e.what();
    // Objects and templates have different owners, so they are removed separately. `built` is
    // cleared as well, so that the caller is not left with pointers to dropped objects.
    engine_.DropUnbuilt(built);
    built.clear();
    scene.templates.clear();
    return false;
  }
  return true;
}

// Copies the present state of the source, not what its file said. The copy is adopted by the
// engine even when the source is a template, and isTemplate_ is not carried over.
GameObject* CloneTree(Engine& engine, const GameObject& source, GameObject* parent) {
  GameObject* o = engine.Adopt(std::make_unique<GameObject>(engine, source.Name()));
  o->tag_ = source.tag_;
  o->active_ = source.active_;
  o->transform = source.transform;
  o->AttachWhileBuilding(parent);
  for (auto& c : source.components_) {
    const ComponentType* type = engine.registry.Find(c->TypeName());
    // A component whose type name is not in the registry has no clone function and is left out of
    // the copy.
    if (!type) continue;
    auto copy = type->clone(*c);
    copy->object_ = o;
    copy->typeName_ = &type->name;
    o->components_.push_back(std::move(copy));
  }
  for (auto* child : source.children_) CloneTree(engine, *child, o);
  return o;
}

}  // namespace tl
