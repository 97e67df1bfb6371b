#pragma once
// The page's FileExchange: a file offered is downloaded by the browser; a file chosen comes
// from the browser's file picker, read by the page and handed over between frames.
#include "engine/platform/file_exchange.h"

namespace tl {

class WebFileExchange : public FileExchange {
 public:
  bool Offer(const std::string& name, const std::string& bytes) override;
  void Choose() override;
  std::optional<std::string> TakeChosen() override;

  /// Called back by the page with the chosen file's bytes.
  void Chosen(std::string bytes) { chosen_ = std::move(bytes); }

 private:
  std::optional<std::string> chosen_;
};

/// The page's exchange (for the page's callbacks).
WebFileExchange& PageFileExchange();

}  // namespace tl
