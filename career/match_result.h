#pragma once
// MatchResult: what a running match shows the career record. The record finds it
// on the match ball "Ball(Clone)" when the match scene loads and copies its stars
// in every frame of the match, so the value in the last match frame is the
// match's rating. The match implements it; the career never sees the ball itself.

namespace tl {

class MatchResult {
 public:
  /// Points won so far in the running match: whole stars, 0 to 5 in play.
  virtual int Stars() const = 0;

 protected:
  MatchResult() = default;
  MatchResult(const MatchResult&) = default;
  MatchResult& operator=(const MatchResult&) = default;
  ~MatchResult() = default;
};

}  // namespace tl
