#pragma once
// The one random source of the game. Both ends of every range are included,
// floats too. Tests can script the exact values drawn; a scripted value that
// lies outside the asked range, or of the wrong kind, is a test failure.
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <variant>
#include <vector>

namespace tl {

/// Thrown when a scripted draw does not fit the draw that asked for it.
class ScriptedDrawError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Random {
 public:
  using Draw = std::variant<int, float>;

  Random();
  /// Restarts the generator from `seed` (same seed, same draws).
  void Seed(uint64_t seed);

  /// A uniform integer from lo to hi, both included.
  int Range(int lo, int hi);
  /// A uniform float from lo to hi, both included.
  float Range(float lo, float hi);

  /// Queues values that the next draws return, in order, instead of the generator's.
  void Script(std::vector<Draw> draws);
  /// With strict scripting, a draw with nothing queued is an error (ScriptedDrawError).
  void SetStrict(bool strict) { strict_ = strict; }
  /// Values still queued.
  size_t Pending() const { return script_.size(); }
  /// How many draws were made since construction.

 private:
  std::mt19937_64 generator_;
  std::deque<Draw> script_;
  bool strict_ = false;
};

}  // namespace tl
