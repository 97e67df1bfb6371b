/*
 * Ties the scene fields "clip" and "volume" to AudioSource members; the play counters are not
 * registered as fields.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"

namespace tl {

void RegisterAudioComponents(ComponentRegistry& r) {
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume);
}

}  // namespace tl
