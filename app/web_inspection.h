#pragma once
// What the page's tests may look at (never touch): the scene shown and where named objects
// are on the screen, with their labels' text, and the match ball's state, as JSON for
// touchline_inspect(). Input reaches the game only through the browser's own events.
#include <string>

namespace tl {

class Engine;

/// The engine the page runs (null: none yet).
void InspectEngine(Engine* engine);

/// The report for `names` (comma-separated; "world:" before a name places it through the
/// main camera instead of the canvas; "point:X:Y" is the world point X, Y through it).
std::string InspectionReport(Engine& engine, const std::string& names);

}  // namespace tl
