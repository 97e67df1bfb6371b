#pragma once
// How different two colours look to the eye, for the game's drawing: telling a
// player apart from the grass and the other side, or picking a text colour that
// reads on a shirt.
#include "engine/base/math.h"

namespace tl {

/// How different two colours look: the distance in CIE L*a*b* (ΔE 1976; sRGB, D65). About 2
/// is just noticeable; black and white are 100 apart. Opacity is not compared.
float ColourDifference(Color a, Color b);
/// How light a colour looks: CIE L* from 0 (black) to 100 (white).
float Lightness(Color c);

/// The red-green colour-vision deficiencies a look is checked against.
enum class Deficiency { Protanopia, Deuteranopia };
/// `c` as a person with `d` sees it (Machado, Oliveira and Fernandes 2009, full severity,
/// applied to linear sRGB); the opacity is kept.
Color AsSeenWith(Color c, Deficiency d);
/// WCAG contrast ratio of two colours' relative luminance: 1 (equal) to 21 (black on white).
float ContrastRatio(Color a, Color b);

}  // namespace tl
