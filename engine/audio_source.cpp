/*
 * Counts every play, and as audible only those for which the audio call returns true.
 */
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace tl {

void AudioSource::Play() {
  ++plays;
  if (GetEngine().audio.Play(clip, volume)) ++audible;
}

}  // namespace tl
