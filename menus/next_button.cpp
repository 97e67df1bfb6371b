#include "menus/next_button.h"

#include <string>

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {

namespace {

template <class T>
Ref<T> Named(Engine& engine, std::string_view name) {
  GameObject* o = engine.FindByName(name);
  T* t = o ? o->Get<T>() : nullptr;
  return t ? o->RefTo(t) : Ref<T>();
}

// The blank at the start of `s`, in bytes (0: none).
size_t BlankAtStart(std::string_view s) {
  if (!s.empty() && (s[0] == ' ' || s[0] == '\t')) return 1;
  if (s.starts_with("\u00a0")) return 2;
  if (s.starts_with("\u3000")) return 3;
  return 0;
}

// The blank at the end of `s`, in bytes (0: none).
size_t BlankAtEnd(std::string_view s) {
  if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) return 1;
  if (s.ends_with("\u00a0")) return 2;
  if (s.ends_with("\u3000")) return 3;
  return 0;
}

// The number without leading zeros, when it is a good shirt number.
std::string_view WithoutLeadingZeros(std::string_view number) {
  while (number.size() > 1 && number[0] == '0') number.remove_prefix(1);
  return number;
}

// Writes `tidy` into `field` when it differs (the field shows it in its next frame step).
void Tidy(InputField* field, std::string_view tidy) {
  if (field && field->text != tidy) field->text = std::string(tidy);
}

}  // namespace

std::string_view NextButton::Trimmed(std::string_view name) {
  for (size_t n; (n = BlankAtStart(name)) > 0;) name.remove_prefix(n);
  for (size_t n; (n = BlankAtEnd(name)) > 0;) name.remove_suffix(n);
  return name;
}

bool NextButton::IsShirtNumber(std::string_view number) {
  if (number.empty() || number.size() > 2) return false;
  int value = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 99;
}

void NextButton::OnSceneStart() {
  Engine& engine = GetEngine();
  nameText = Named<TextLabel>(engine, "Text");
  numberText = Named<TextLabel>(engine, "UniText");
  nameField_ = Named<InputField>(engine, "PlayerName");
  numberField_ = Named<InputField>(engine, "UniformNumber");
  hint_ = Named<TextLabel>(engine, "KickOffHint");
  if (Button* b = Object().Get<Button>()) butt = Object().RefTo(b);
  // From here on the next match is the tutorial match of a new career.
  engine.settings.Set(settings_keys::kTutorial, 0);
  // Without a pick the first side is the one played for: show it as chosen.
  if (Dropdown* sides = Named<Dropdown>(engine, "NationalTeamSelect").Get();
      sides && !sides->picked && !sides->options.empty())
    sides->Pick(0);
}

void NextButton::OnFrame() {
  Button* b = butt.Get();
  if (!b) return;
  // Tidied while not being typed into, and at the press on the button: the career copies
  // the fields every frame, so the release frame before the scene changes takes them tidy.
  InputField* name = nameField_.Get();
  InputField* number = numberField_.Get();
  if (name && (b->pressed || !name->Focused())) Tidy(name, Trimmed(name->text));
  if (number && (b->pressed || !number->Focused()) && IsShirtNumber(number->text))
    Tidy(number, WithoutLeadingZeros(number->text));
  const TextLabel* shownName = nameText.Get();
  const TextLabel* shownNumber = numberText.Get();
  const bool named = shownName && !Trimmed(shownName->text).empty();
  const bool numbered = shownNumber && IsShirtNumber(shownNumber->text);
  b->acceptsPresses = named && numbered;
  // A faded "Kick off" says what it waits for.
  if (TextLabel* why = hint_.Get()) {
    const char* wanted = named ? (numbered ? "" : "A shirt number from 1 to 99 is needed")
                               : (numbered ? "A name is needed" : "A name and a shirt number from 1 to 99 are needed");
    if (why->text != GetEngine().strings.Translate(wanted)) why->text = GetEngine().strings.Translate(wanted);
  }
}

}  // namespace tl
