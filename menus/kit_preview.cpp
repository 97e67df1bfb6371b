/*
 * Copies two form inputs onto the shirt picture. OnSceneStart looks up the image and label once;
 * OnFrame then reads the number field every frame, but redoes the kit and number colour only when
 * the picked side changes. The kits come from the Player component's list of national teams.
 */
#include "menus/kit_preview.h"

#include "art/colour_difference.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "menus/next_button.h"

namespace tl {

void KitPreview::OnSceneStart() {
  if (auto* img = Object().Get<Image>()) shirt_ = Object().RefTo(img);
  if (GameObject* n = Object().FindChild("KitNumber"))
    if (auto* label = n->Get<TextLabel>()) shirtNumber_ = n->RefTo(label);
}

void KitPreview::OnFrame() {
  TextLabel* onShirt = shirtNumber_.Get();
  // Only a number "Kick off" would take, as the career will keep it (without leading zeros).
  if (const InputField* typed = number.Get(); typed && onShirt) {
    // A rejected entry gives an empty view, which blanks the label; an accepted "07" is cut to
    // "7", and the last digit stays.
    std::string_view shown = NextButton::IsShirtNumber(typed->text) ? std::string_view(typed->text) : "";
    while (shown.size() > 1 && shown[0] == '0') shown.remove_prefix(1);
    if (onShirt->text != shown) onShirt->text = std::string(shown);
  }

  const Dropdown* list = sides.Get();
  const int side = list ? list->value : -1;
  // A missing list gives -1, the starting value of shownSide_, so nothing below runs without one.
  if (side == shownSide_) return;
  shownSide_ = side;
  GameObject* p = GetEngine().FindByName("Player");
  const Player* player = p ? p->Get<Player>() : nullptr;
  if (!player || side < 0 || size_t(side) >= player->nationalTeams.size()) return;
  const NationalTeam& team = *player->nationalTeams[size_t(side)];
  // A kit name without a sprite leaves the previous picture.
  if (Image* img = shirt_.Get())
    if (const Sprite* kit = GetEngine().sprites.Find(team.nationalTeamKit)) img->sprite = kit;
  if (onShirt) {
    const Rgb& body = team.kit.primary;
    const Color shirt = Color::From255(body[0], body[1], body[2]);
    onShirt->color = Lightness(shirt) > 60 ? look::kTextOnAccent : look::kTextPrimary;
  }
}

}  // namespace tl
