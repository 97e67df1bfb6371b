/*
 * Tells a ComponentRegistry how scene data maps onto the engine's own component types. Three kinds
 * of pieces meet in RegisterEngineComponents: FieldReader specialisations turn JSON into enums and
 * the parameter map, Field calls bind a JSON name to a member, and Check functions judge the
 * values of a whole component. A check returns an empty string when it accepts the component;
 * otherwise it returns the message and leaves the name of the offending field in `field`.
 */
#include "engine/core/builtin_components.h"

#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/pointer_drag.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/animation_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {

// This and the other FieldReader specialisations must come before RegisterEngineComponents, whose
// Field calls use them; declared after that first use, they would make the program ill-formed.
template <>
struct FieldReader<TextLabel::Align> {
  static void Read(const nlohmann::json& j, LoadContext&, TextLabel::Align& out) {
    using A = TextLabel::Align;
    // The table pairs each accepted spelling with its value, so a new enumerator can be read from
    // data only once it is added here.
    EnumFieldReader<A>::Read(j, {{"left", A::Left}, {"center", A::Center}, {"right", A::Right}}, out);
  }
};

template <>
struct FieldReader<InputField::ContentType> {
  static void Read(const nlohmann::json& j, LoadContext&, InputField::ContentType& out) {
    using C = InputField::ContentType;
    EnumFieldReader<C>::Read(j, {{"standard", C::Standard}, {"digits", C::Digits}}, out);
  }
};

// Without a specialisation for this type, the "bodyType" field below would fall to the general
// FieldReader.
template <>
struct FieldReader<RigidBody::BodyType> {
  static void Read(const nlohmann::json& j, LoadContext&, RigidBody::BodyType& out) {
    using B = RigidBody::BodyType;
    EnumFieldReader<B>::Read(
        j, {{"dynamic", B::Dynamic}, {"kinematic", B::Kinematic}, {"static", B::Static}}, out);
  }
};

template <>
struct FieldReader<Collider::Shape> {
  static void Read(const nlohmann::json& j, LoadContext&, Collider::Shape& out) {
    using S = Collider::Shape;
    // The spelling chosen here also decides which of the collider's fields CheckCollider looks at.
    EnumFieldReader<S>::Read(
        j, {{"circle", S::Circle}, {"box", S::Box}, {"edgeChain", S::EdgeChain}}, out);
  }
};

/// {"name": true, …}: an animation controller's boolean parameters.
template <>
struct FieldReader<std::map<std::string, bool, std::less<>>> {
  static void Read(const nlohmann::json& j, LoadContext&, std::map<std::string, bool, std::less<>>& out) {
    if (!j.is_object()) throw std::runtime_error("expected {\"name\": true or false, …}");
    // Replaces what the map held, so parameters set earlier do not survive beside the ones read.
    out.clear();
    for (auto& [k, v] : j.items()) {
      // Strictly true or false: 1 or "true" is refused, and the message names the parameter.
      // Entries handled before the bad one are already in `out` when this throws.
      if (!v.is_boolean()) throw std::runtime_error("parameter \"" + k + "\" is not true or false");
      out[k] = v.get<bool>();
    }
  }
};

namespace {

// Formats a value for the messages below. %g drops trailing zeros, so -0.5 reads "-0.5" where
// std::to_string would give "-0.500000"; it keeps six significant digits, which fits easily in the
// buffer.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

// A collider's shape must have an extent: Box2D cannot build an empty or inside-out one.
std::string CheckCollider(const Collider& c, std::string& field) {
  // Only the fields the chosen shape uses are checked: a circle with a zero size passes, and so
  // does a box with a zero radius. `field` is set before each test so that an early return already
  // names the culprit.
  switch (c.shape) {
    case Collider::Shape::Circle:
      field = "radius";
      // Written as !(x > 0) rather than x <= 0 because every comparison with NaN is false: this
      // form refuses NaN as well as zero and negative values. The other floating-point checks here
      // use the same form.
      if (!(c.radius > 0)) return "the radius must be above 0 (got " + Number(c.radius) + ")";
      break;
    case Collider::Shape::Box:
      field = "size";
      // One bad side is enough, and both are reported: a size of 2 by 0 gives "(got 2, 0)".
      if (!(c.size.x > 0) || !(c.size.y > 0))
        return "the width and height must be above 0 (got " + Number(c.size.x) + ", " +
               Number(c.size.y) + ")";
      break;
    case Collider::Shape::EdgeChain: {
      field = "points";
      // An open chain needs two points for one edge, a closed one three to enclose an area. A loop
      // with two points is refused with "a closed edge chain needs at least 3 points (got 2)".
      // Only the number is tested, not where the points lie.
      size_t least = c.loop ? 3 : 2;
      if (c.points.size() < least)
        return std::string(c.loop ? "a closed" : "an") + " edge chain needs at least " +
               std::to_string(least) + " points (got " + std::to_string(c.points.size()) + ")";
      break;
    }
  }
  // Reached by every shape that passed its own test. Zero is allowed for friction and restitution,
  // unlike for the extents above.
  field = "friction";
  if (!(c.friction >= 0)) return "must not be negative";
  field = "restitution";
  if (!(c.restitution >= 0)) return "must not be negative";
  // An empty message means accepted; `field` still holds "restitution" then, so it has meaning
  // only beside a non-empty message.
  return {};
}

// Mass must be strictly positive, while a drag of 0 is accepted. The body type plays no part, so a
// static or kinematic body needs a positive mass too.
std::string CheckRigidBody(const RigidBody& b, std::string& field) {
  field = "mass";
  if (!(b.mass > 0)) return "the mass must be above 0 (got " + Number(b.mass) + ")";
  field = "linearDrag";
  if (!(b.linearDrag >= 0)) return "must not be negative (got " + Number(b.linearDrag) + ")";
  return {};
}

std::string CheckInputField(const InputField& f, std::string& field) {
  field = "characterLimit";
  // Zero passes because it stands for no limit, so only values below it are refused.
  if (f.characterLimit < 0) return "must not be negative (0 means no limit)";
  return {};
}

}  // namespace

// The quoted names are what scene data must use, so renaming one breaks existing data even though
// the code still compiles. A member without a Field line is not bound to any JSON name here.
void RegisterEngineComponents(ComponentRegistry& r) {
  r.Register<TextLabel>("TextLabel")
      .Field("text", &TextLabel::text)
      .Field("color", &TextLabel::color)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("align", &TextLabel::align)
      .Field("wrap", &TextLabel::wrap)
      .Field("bold", &TextLabel::bold)
      .Field("style", &TextLabel::style);
  r.Register<Image>("Image")
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor)
      .Field("style", &Image::style);
  r.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("order", &SpriteRenderer::order)
      .Field("size", &SpriteRenderer::size);
  r.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("background", &Camera::background);
  // Registered without fields, as DropdownItem is below: the data can name the type, but this code
  // binds none of its members.
  r.Register<Canvas>("Canvas");
  r.Register<Button>("Button")
      .Field("onClick", &Button::onClick)
      .Field("acceptsPresses", &Button::acceptsPresses)
      .Field("targetGraphic", &Button::targetGraphic);
  r.Register<AnimationController>("AnimationController")
      .Field("parameters", &AnimationController::parameters);
  r.Register<LocalizedText>("LocalizedText")
      .Field("table", &LocalizedText::table)
      .Field("entry", &LocalizedText::entry);
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume);
  // The check sees the whole body, so its rules hold for mass and linearDrag together; the
  // switches and the body type have no rule of their own.
  r.Register<RigidBody>("RigidBody")
      .Field("mass", &RigidBody::mass)
      .Field("linearDrag", &RigidBody::linearDrag)
      .Field("freezeRotation", &RigidBody::freezeRotation)
      .Field("bullet", &RigidBody::bullet)
      .Field("canSleep", &RigidBody::canSleep)
      .Field("bodyType", &RigidBody::bodyType)
      .Check(CheckRigidBody);
  // CheckCollider needs `shape`, `loop` and `points` together, which is why these rules sit in a
  // check on the component rather than in the reader of a single field.
  r.Register<Collider>("Collider")
      .Field("shape", &Collider::shape)
      .Field("radius", &Collider::radius)
      .Field("size", &Collider::size)
      .Field("points", &Collider::points)
      .Field("loop", &Collider::loop)
      .Field("offset", &Collider::offset)
      .Field("isSensor", &Collider::isSensor)
      .Field("friction", &Collider::friction)
      .Field("restitution", &Collider::restitution)
      .Check(CheckCollider);
  r.Register<InputField>("InputField")
      .Field("text", &InputField::text)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholderComponent", &InputField::placeholderComponent)
      .Check(CheckInputField);
  r.Register<Dropdown>("Dropdown")
      .Field("options", &Dropdown::options)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionLabel", &Dropdown::captionLabel);
  r.Register<DropdownItem>("DropdownItem");
  // No check is attached, so grabRadius and maxSpeed get no range test from this registration.
  r.Register<PointerDrag>("PointerDrag")
      .Field("grabRadius", &PointerDrag::grabRadius)
      .Field("follow", &PointerDrag::follow)
      .Field("maxSpeed", &PointerDrag::maxSpeed);
}

}  // namespace tl
