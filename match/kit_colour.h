#pragma once
// KitColour: how the mate is told apart. He wears the club's colours (the
// national side's while there is no club yet: the tutorial match), but always
// stands out from the opponents and the grass at a glance, and never by hue
// alone: a thick light ring around him (the "Ring" child, drawn as it is), a
// star on his chest (the "Mark" child) in a colour that contrasts with his
// shirt, and a shirt colour far from the opponents' red and from both grass
// bands: the first colour, else the side's other colour, else white. With the
// colour-safe look ("SafeColours" 1) the opponents are dark (`safeOpponentKit`)
// and the shirt must also be lighter than them by `lightnessGap` as a person
// without red or green cones sees both, so no red-green pair is left to hue.
// It changes nothing in how a match is played.
#include "engine/base/math.h"
#include "engine/core/component.h"

namespace tl {

class KitColour : public Component {
 public:
  Color opponentKit = Color::From255(235, 64, 52);  ///< the opponents' shirt; set in the scene
  Color grassLight = Color::From255(46, 139, 62);   ///< the light grass band; set in the scene
  Color grassDark = Color::From255(38, 120, 54);    ///< the dark grass band; set in the scene
  /// The smallest ColourDifference (art/colour_difference.h) the shirt keeps from the opponents' red and the grass.
  float minimumDifference = 40;
  /// The opponents' shirt with the colour-safe look; set in the scene.
  Color safeOpponentKit = Color::From255(80, 12, 14);
  /// With the colour-safe look: how much lighter (CIE L*) than the opponents the shirt is seen
  /// with protanopia and with deuteranopia.
  float lightnessGap = 30;

  /// Colours the shirt (the sprite on this object) and the mark.
  void OnCreate() override;

  /// The first of `first`, `second` and white that is far enough from the opponents and
  /// the grass.
  Color ShirtFrom(Color first, Color second) const;
  /// The same, with the colour-safe look: also `lightnessGap` lighter than the safe opponents.
  Color SafeShirtFrom(Color first, Color second) const;
  /// The mark's colour on `shirt`: dark on a light shirt, white on a dark one.
  static Color MarkOn(Color shirt);
};

}  // namespace tl
