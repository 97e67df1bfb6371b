/*
 * Serves each draw from the scripted queue first and from the generator only once the queue is
 * empty. Scripted draws leave the generator's state alone, so they do not shift a seeded sequence.
 * In strict mode an empty queue throws instead.
 */
#include "engine/base/random.h"

#include <string>

namespace tl {

Random::Random() : generator_(std::random_device{}()) {}

void Random::Seed(uint64_t seed) { generator_.seed(seed); }

void Random::Script(std::vector<Draw> draws) {
  for (auto& d : draws) script_.push_back(d);
}

int Random::Range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  if (!script_.empty()) {
    Draw d = script_.front();
    // The value leaves the queue before it is checked, so a draw that throws has still used it up.
    script_.pop_front();
    const int* v = std::get_if<int>(&d);
    if (!v)
      throw ScriptedDrawError("scripted a float for an integer draw from " + std::to_string(lo) +
                              " to " + std::to_string(hi));
    if (*v < lo || *v > hi)
      throw ScriptedDrawError("scripted " + std::to_string(*v) + " for an integer draw from " +
                              std::to_string(lo) + " to " + std::to_string(hi));
    return *v;
  }
  if (strict_) throw ScriptedDrawError("unscripted integer draw");
  std::uniform_int_distribution<int> dist(lo, hi);
  return dist(generator_);
}

float Random::Range(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  if (!script_.empty()) {
    Draw d = script_.front();
    script_.pop_front();
    const float* v = std::get_if<float>(&d);
    if (!v)
      throw ScriptedDrawError("scripted an integer for a float draw from " + std::to_string(lo) +
                              " to " + std::to_string(hi));
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(*v >= lo && *v <= hi))
      throw ScriptedDrawError("scripted " + std::to_string(*v) + " for a float draw from " +
                              std::to_string(lo) + " to " + std::to_string(hi));
    return *v;
  }
  if (strict_) throw ScriptedDrawError("unscripted float draw");
  // 2^24 + 1 evenly spaced values including both ends; the standard
  // distribution is half-open and would never give `hi`.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> dist(0, kSteps);
  // Integers up to 2^24 are exact in a float, so t can reach exactly 1.
  float t = float(dist(generator_)) / float(kSteps);
  // Returning hi itself avoids rounding: lo + (hi - lo) need not equal hi in floats.
  if (t >= 1.f) return hi;
  float v = lo + (hi - lo) * t;
  // Rounding can also lift a value just above hi when t is below 1.
  return v > hi ? hi : v;
}

}  // namespace tl
