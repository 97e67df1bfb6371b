/*
 * Counts play requests and passes the source itself along as the voice to restart.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/engine.h"

namespace tl {

void AudioSource::Play() {
  ++plays;
  if (GetEngine().audio.Play(clip, volume, this)) ++audible;
}

}  // namespace tl
