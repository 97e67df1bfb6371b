#pragma once
// TeamDisplay: the hub's club banner. It shows the kit, the name and the colour
// of the footballer's club, or of his national side while a world cup runs.
// It decides once, in its first frame; after that only the two public calls
// change it (the season end shows the club again, the European cup's panel the
// national side).
#include <array>

#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Image;
class Player;
class TextLabel;
struct NationalTeam;
struct Team;

/// The colour of the disc behind a kit of body colour `shirt` on a banner of `banner`: the
/// usual faint night-navy shade where the shirt reads on it, else, no stronger than needed,
/// a darker shade under a light shirt or a lighter one under a dark shirt.
Color KitShadeOn(Color banner, Color shirt);

class TeamDisplay : public Component {
 public:
  const Team* team = nullptr;                  ///< the club last shown
  const NationalTeam* nationalTeam = nullptr;  ///< the national side last shown
  Ref<Player> player;                          ///< the career record
  Ref<Image> tNameBack;                        ///< the banner background "TeamNameBack"
  Ref<Image> kitShade;                         ///< the disc behind the kit "KitShade"
  Ref<Image> tKit;                             ///< the kit picture (set in the scene)
  Ref<TextLabel> tName;                        ///< the name (set in the scene)
  bool runOnce = true;                         ///< the first frame's choice is still to come

  /// Finds the career record and the banner background.
  void OnCreate() override;
  /// First frame only: the national side during a world cup (not before its first
  /// match), the club otherwise.
  void OnFrame() override;

  /// Shows the footballer's club; does nothing while he has none.
  void TeamDisplayer();
  /// Shows the footballer's national side.
  void NationalTeamDisplayer();

 private:
  // Colours the background (0 to 255 per component) and inks the name to read on it; the
  // disc behind the kit is shaded so that a shirt of the banner's own colour reads on it.
  void Paint(float r, float g, float b, const std::array<float, 3>& shirt255);
};

}  // namespace tl
