#pragma once
// The registry of component types by their class names. Scene files name a
// component by `type` (the C++ class name) and give the fields that are set in
// the scene; operations registered as actions can be bound to buttons by name.
//
//   registry.Register<TrajectoryPath>("TrajectoryPath")
//       .Field("dotsNumber", &TrajectoryPath::dotsNumber)
//       .Field("dot", &TrajectoryPath::dot);
//   registry.Register<SceneAgent>("SceneAgent").Action("SceneByName", &SceneAgent::SceneByName);
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class Engine;
struct Sprite;
class SceneBuild;

/// A scene-file problem: the message names the file, the object and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a field reader may use: the engine and the scene being built.
struct LoadContext {
  Engine& engine;
  SceneBuild* build;  ///< null when reading outside a scene file
  /// Finds an object of the scene being built by name or path "A/B" (inactive ones too).
  GameObject* FindObject(const std::string& nameOrPath) const;
  GameObject* FindTemplate(const std::string& name) const;
};

/// Reads one field value from JSON; specialise for new field types (the game
/// adds clubs and national sides). Throws std::runtime_error with a short reason.
template <class T, class Enable = void>
struct FieldReader;

/// An operation bound in a scene file: a component and one of its registered actions.
struct BoundAction {
  Ref<Component> target;
  std::string operation;
  nlohmann::json argument;  ///< null when the operation takes none
  std::function<void(Component&, const nlohmann::json&)> invoke;
  /// Calls the operation if the target still exists.
  void Call() const {
    if (auto* c = target.Get()) invoke(*c, argument);
  }
};

/// Whether a field of type T names objects of the scene being built ({"object": …},
/// {"component": …}, {"template": …}, a bound action). Such fields are read each time the
/// scene is built; every other field is read once per scene file, into a prototype that
/// each build copies.
template <class T>
struct FieldRefersToScene : std::false_type {};
template <class T>
struct FieldRefersToScene<Ref<T>> : std::true_type {};
template <>
struct FieldRefersToScene<BoundAction> : std::true_type {};
template <class T>
struct FieldRefersToScene<std::vector<T>> : FieldRefersToScene<T> {};

/// A field set in the scene: how to read it, and whether it names objects of the scene.
struct ComponentField {
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  bool refersToScene = false;
};

/// An operation a button can call by name, and what it takes.
struct ComponentAction {
  std::function<void(Component&, const nlohmann::json&)> invoke;
  /// Whether `argument` is one the operation can take (any, for one that takes none).
  std::function<bool(const nlohmann::json& argument)> accepts;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::map<std::string, ComponentField, std::less<>> fields;
  std::map<std::string, ComponentAction, std::less<>> actions;
  /// Rules over the whole component, checked once its fields are set; each returns the
  /// reason a field breaks it (and names the field), or an empty text.
  std::vector<std::function<std::string(const Component&, std::string& field)>> checks;
};

class ComponentRegistry {
 public:
  template <class T>
  class Builder {
   public:
    explicit Builder(ComponentType& type) : type_(type) {}
    /// A field set in the scene.
    template <class M>
    Builder& Field(const std::string& name, M T::*member) {
      type_.fields[name] = {[member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              FieldReader<M>::Read(j, ctx, static_cast<T&>(c).*member);
                            },
                            FieldRefersToScene<M>::value};
      return *this;
    }
    /// An operation a button can call by name, without an argument or with one.
    Builder& Action(const std::string& name, void (T::*fn)()) {
      type_.actions[name] = {
          [fn](Component& c, const nlohmann::json&) { (static_cast<T&>(c).*fn)(); },
          [](const nlohmann::json&) { return true; }};
      return *this;
    }
    template <class A>
    Builder& Action(const std::string& name, void (T::*fn)(A)) {
      using Arg = std::decay_t<A>;
      type_.actions[name] = {[fn](Component& c, const nlohmann::json& j) {
                               (static_cast<T&>(c).*fn)(j.get<Arg>());
                             },
                             [](const nlohmann::json& j) {
                               try {
                                 (void)j.get<Arg>();
                                 return true;
                               } catch (const nlohmann::json::exception&) {
                                 return false;
                               }
                             }};
      return *this;
    }

    /// A rule that the component's fields must keep (a size above zero): the scene fails to
    /// load with the field and the reason the rule returns.
    Builder& Check(std::function<std::string(const T&, std::string& field)> rule) {
      type_.checks.push_back([rule = std::move(rule)](const Component& c, std::string& field) {
        return rule(static_cast<const T&>(c), field);
      });
      return *this;
    }

   private:
    ComponentType& type_;
  };

  template <class T>
  Builder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto& type = types_[name];
    type.name = name;
    type.create = [] { return std::make_unique<T>(); };
    type.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    return Builder<T>(type);
  }

  const ComponentType* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
};

// ---- field readers for the engine's own types ----

template <>
struct FieldReader<int> {
  static void Read(const nlohmann::json& j, LoadContext&, int& out) {
    if (!j.is_number_integer()) throw std::runtime_error("expected an integer");
    out = j.get<int>();
  }
};
template <>
struct FieldReader<float> {
  static void Read(const nlohmann::json& j, LoadContext&, float& out) {
    if (!j.is_number()) throw std::runtime_error("expected a number");
    out = j.get<float>();
  }
};
template <>
struct FieldReader<double> {
  static void Read(const nlohmann::json& j, LoadContext&, double& out) {
    if (!j.is_number()) throw std::runtime_error("expected a number");
    out = j.get<double>();
  }
};
template <>
struct FieldReader<bool> {
  static void Read(const nlohmann::json& j, LoadContext&, bool& out) {
    if (!j.is_boolean()) throw std::runtime_error("expected true or false");
    out = j.get<bool>();
  }
};
template <>
struct FieldReader<std::string> {
  static void Read(const nlohmann::json& j, LoadContext&, std::string& out) {
    if (!j.is_string()) throw std::runtime_error("expected a text");
    out = j.get<std::string>();
  }
};
template <>
struct FieldReader<Vec2> {
  static void Read(const nlohmann::json& j, LoadContext&, Vec2& out);
};
template <>
struct FieldReader<Vec3> {
  static void Read(const nlohmann::json& j, LoadContext&, Vec3& out);
};
/// A colour: [r, g, b] or [r, g, b, a] on 0–1, or {"rgb255": [r, g, b(, a)]}.
template <>
struct FieldReader<Color> {
  static void Read(const nlohmann::json& j, LoadContext&, Color& out);
};
/// {"object": "Name"} or {"template": "Name"}; null for none.
template <>
struct FieldReader<Ref<GameObject>> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, Ref<GameObject>& out);
};
/// {"sprite": "name"}; null for none.
template <>
struct FieldReader<const Sprite*> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, const Sprite*& out);
};
/// {"target": {"component": "Object/Type"}, "operation": "Name", "argument": …}
template <>
struct FieldReader<BoundAction> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, BoundAction& out);
};

/// Reads an enumeration written as one of its names; `names` lists every name with its value.
template <class E>
struct EnumFieldReader {
  static void Read(const nlohmann::json& j, std::initializer_list<std::pair<const char*, E>> names,
                   E& out) {
    std::string s = j.is_string() ? j.get<std::string>() : "";
    std::string expected;
    for (const auto& [name, value] : names) {
      if (s == name) {
        out = value;
        return;
      }
      expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    throw std::runtime_error("expected one of " + expected);
  }
};

/// Finds component `type` on the object of `path` ("Object/Type"), or throws.
Component* ResolveComponentPath(const nlohmann::json& j, LoadContext& ctx);

/// {"component": "Object/Type"} or {"object": "Object"} (its first T); null for none.
template <class T>
struct FieldReader<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, Ref<T>& out) {
    if (j.is_null()) {
      out.Reset();
      return;
    }
    T* found = nullptr;
    if (j.is_object() && j.contains("object") && j.size() == 1) {
      Ref<GameObject> obj;
      FieldReader<Ref<GameObject>>::Read(j, ctx, obj);
      found = obj.RawUnchecked()->template Get<T>();
      if (!found) throw std::runtime_error("object has no component of the field's type");
    } else {
      found = dynamic_cast<T*>(ResolveComponentPath(j, ctx));
      if (!found) throw std::runtime_error("component is not of the field's type");
    }
    out = found->Object().RefTo(found);
  }
};

template <class T>
struct FieldReader<std::vector<T>> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, std::vector<T>& out) {
    if (!j.is_array()) throw std::runtime_error("expected a list");
    out.clear();
    out.reserve(j.size());
    for (const auto& item : j) {
      T value{};
      FieldReader<T>::Read(item, ctx, value);
      out.push_back(std::move(value));
    }
  }
};

}  // namespace tl
