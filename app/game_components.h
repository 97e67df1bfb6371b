#pragma once
#include <string>
namespace tl {
class Engine;
/// Registers every screen script of the game and the game's own data (clubs, national
/// sides, their sprites) with the engine.
bool RegisterGame(Engine& engine, std::string* error);
}  // namespace tl
