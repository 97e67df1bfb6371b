#pragma once
// The player's data folder in the page: emscripten's IndexedDB file system mounted at the
// folder, read from the browser's storage before the game starts and written through to it
// after each finished write (one write-through at a time; writes during one are carried by
// the next) and when the page is hidden. A store the browser refuses (a private window) or
// one that is full is told as an outcome the save system shows; the game plays on with the
// files in memory.
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/write_through.h"

namespace tl {

class WebStorage : public WriteThrough {
 public:
  /// Mounts the store at `folder` and reads it into the file system; `ready` runs once that
  /// is done (also when the browser refused the store: the folder then starts empty).
  void Open(const std::string& folder, std::function<void()> ready);
  /// Starts the write-through asked for, if any and none is under way (each frame).
  void Pump();
  /// Starts a write-through now, whatever is under way (the page is being hidden).
  void WriteNow();
  /// True while the store has not confirmed every file written so far.
  bool Pending() const { return requested_ || busy_ > 0; }

  void Request() override { requested_ = true; }
  std::optional<WriteThroughOutcome> TakeOutcome() override;

  /// Called back by the page when a read or write of the store has ended: 0 done, 1 the
  /// store is full, 2 refused; `detail` the browser's words.
  void Finished(bool reading, int status, const std::string& detail);

 private:
  void Start();

  std::string folder_;
  std::function<void()> ready_;
  bool requested_ = false;
  int busy_ = 0;  // write-throughs under way
  bool refused_ = false;
  std::optional<WriteThroughOutcome> outcome_;
};

/// The page's storage while the game runs (for the page's callbacks).
WebStorage& PageStorage();

}  // namespace tl
