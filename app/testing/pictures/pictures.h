#pragma once
// touchline_pictures: the pictures of docs/, made through the real scene files, a
// scripted pointer and keyboard, scripted draws and the software renderer. Each screen
// group is a GoogleTest suite in a file of its own here; the program is built with the
// tests but is no test: ./scripts/screenshots runs it (and the game itself for the
// sandbox).
//   touchline_pictures DOCS [MORE] [--gtest_filter=...]
// writes the pictures the README shows to DOCS and, when MORE is given, further states of
// the screens, for looking at them, to MORE.
#include <filesystem>
#include <string>

#include "art/colour_difference.h"
#include "engine/core/engine.h"

namespace tl::pictures {

/// Writes what the screen shows to the docs folder; fails the case when it cannot.
void Shoot(Engine& engine, const std::string& file);
/// Writes what the screen shows to the folder of further states, when there is one.
void ShootMore(Engine& engine, const std::string& file);
/// Writes what the screen shows, as a person with `deficiency` sees it, to the docs folder.
void ShootAsSeenWith(Engine& engine, const std::string& file, Deficiency deficiency);

}  // namespace tl::pictures
