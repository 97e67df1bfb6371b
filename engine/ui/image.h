#pragma once
// Image: a UI rectangle (the object's size) drawn as a rounded box in a
// colour, optionally with an outline, or as a sprite tinted by the colour.
// A `style` (engine/render/styles.h) sets the fill, corner and outline when
// the object is created.
#include <string>

#include "engine/core/component.h"
#include "engine/base/math.h"

namespace tl {

struct Sprite;
struct ScenePlan;
struct Screen;
class SpriteLibrary;

class Image : public Component {
 public:
  void OnCreate() override;

  Color color = colors::kWhite;
  const Sprite* sprite = nullptr;  ///< drawn in the rectangle instead of the box when set
  float cornerRadius = 0;          ///< canvas units
  float outlineWidth = 0;          ///< canvas units; 0 = none
  Color outlineColor = colors::kWhite;
  std::string style;               ///< a named look; empty: the fields as given
};

/// Tessellates the sprites the images of a scene file draw, at the sizes they have at
/// `screen`'s scale, so that its first frame finds them ready: a start-up does this while
/// its window opens (the meshes are kept in `sprites`).
void WarmSpritesOf(const ScenePlan& plan, const Screen& screen, SpriteLibrary& sprites);

}  // namespace tl
