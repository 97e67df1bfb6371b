#pragma once
// art/: the game's football drawing — kits and emblems built from club and
// national colours — and the engine's sandbox scene that shows them off.
namespace tl {
class ComponentRegistry;
/// Registers the sandbox's script with its scene fields.
void RegisterArtComponents(ComponentRegistry& registry);
}  // namespace tl
