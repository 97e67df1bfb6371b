/*
 * Mirrors a folder of the in-memory file system to the browser's store through Emscripten's IDBFS.
 * Open loads the store and then calls ready; later, Pump and WriteNow start write-throughs. Both
 * directions report through touchline_storage_finished to Finished, which leaves each write's
 * result for TakeOutcome.
 */
#include "engine/platform/web_storage.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>

namespace tl {

WebStorage& PageStorage() {
  static WebStorage storage;
  return storage;
}

void WebStorage::Open(const std::string& folder, std::function<void()> ready) {
  folder_ = folder;
  ready_ = std::move(ready);
  InstallWriteThrough(this);
  // clang-format off
  EM_ASM({
    const folder = UTF8ToString($0);
    try { FS.mkdirTree(folder); } catch (e) {}
    const done = (status, detail) => {
      const text = String(detail || "");
      const size = lengthBytesUTF8(text) + 1;
      const at = _malloc(size);
      stringToUTF8(text, at, size);
      _touchline_storage_finished(1, status, at);
      _free(at);
    };
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      done(2, "the browser's storage cannot be mounted: " + e);
      return;
    }
    FS.syncfs(true, (error) => {
      if (error) done(2, "the browser's storage cannot be read: " + (error.message || error));
      else done(0, "");
    });
  }, folder_.c_str());
  // clang-format on
}

// A request made during a sync waits here until it ends, so several requests merge into one write.
void WebStorage::Pump() {
  if (requested_ && busy_ == 0) Start();
}

// Unlike Pump, this does not wait for a running sync, so busy_ can exceed 1 and has to be a count.
void WebStorage::WriteNow() {
  if (requested_ || busy_ > 0) Start();
}

void WebStorage::Start() {
  // Cleared before the sync starts, so a request arriving while it runs stays set and gets its own
  // write.
  requested_ = false;
  if (refused_) {  // the browser gave no store at all: nothing written lasts
    outcome_ = WriteThroughOutcome{false, EACCES, "the browser refused its storage to the page"};
    return;
  }
  // Counted before the call because the catch branch reports at once: Finished would otherwise
  // find 0, skip its decrement and leave busy_ stuck at 1, blocking Pump.
  ++busy_;
  // clang-format off
  EM_ASM({
    const done = (status, detail) => {
      const text = String(detail || "");
      const size = lengthBytesUTF8(text) + 1;
      const at = _malloc(size);
      stringToUTF8(text, at, size);
      _touchline_storage_finished(0, status, at);
      _free(at);
    };
    try {
      FS.syncfs(false, (error) => {
        if (!error) { done(0, ""); return; }
        const name = (error && error.name) || "";
        const full = name === "QuotaExceededError" || /quota/i.test(String(error.message || error));
        done(full ? 1 : 2, name + " " + (error.message || error));
      });
    } catch (e) {
      done(2, String(e));
    }
  });
  // clang-format on
}

// Gives each outcome once; one not taken before the next write finishes is overwritten.
std::optional<WriteThroughOutcome> WebStorage::TakeOutcome() {
  std::optional<WriteThroughOutcome> outcome = std::move(outcome_);
  outcome_.reset();
  return outcome;
}

void WebStorage::Finished(bool reading, int status, const std::string& detail) {
  if (reading) {
    if (status != 0) {
      refused_ = true;
      std::fprintf(stderr, "touchline: %s; the career is kept in memory only\n", detail.c_str());
    }
    // Runs after a failed read too, so start-up continues without storage.
    if (auto ready = std::move(ready_)) ready();
    return;
  }
  if (busy_ > 0) --busy_;
  WriteThroughOutcome outcome;
  outcome.stored = status == 0;
  // A QuotaExceededError arrives as status 1 and becomes ENOSPC; other failures arrive as 2 and
  // become EACCES.
  outcome.errorNumber = status == 0 ? 0 : status == 1 ? ENOSPC : EACCES;
  outcome.detail = status == 0 ? "" : "the browser's storage: " + detail;
  // A refusal is told once per change: the next kept write clears it.
  outcome_ = outcome;
}

}  // namespace tl

extern "C" EMSCRIPTEN_KEEPALIVE void touchline_storage_finished(int reading, int status,
                                                                const char* detail) {
  tl::PageStorage().Finished(reading != 0, status, detail ? detail : "");
}
