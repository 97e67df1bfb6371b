#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the sound source with its scene fields.
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace tl
