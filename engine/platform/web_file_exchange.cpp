/*
 * Passes files between the game and the browser through functions the page may define on window;
 * without them, Offer returns false and Choose does nothing. Choosing is asynchronous: the page
 * later calls touchline_file_chosen, and the bytes wait in the one shared exchange until
 * TakeChosen collects them.
 */
#include "engine/platform/web_file_exchange.h"

#include <emscripten.h>

namespace tl {

WebFileExchange& PageFileExchange() {
  static WebFileExchange exchange;
  return exchange;
}

bool WebFileExchange::Offer(const std::string& name, const std::string& bytes) {
  // clang-format off
  return EM_ASM_INT({
    if (!window.touchlineDownload) return 0;
    window.touchlineDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
    return 1;
  }, name.c_str(), bytes.data(), bytes.size()) != 0;
  // clang-format on
}

void WebFileExchange::Choose() {
  // clang-format off
  EM_ASM({
    if (!window.touchlineChooseFile) return;
    window.touchlineChooseFile((bytes) => {
      const at = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, at);
      _touchline_file_chosen(at, bytes.length);
      _free(at);
    });
  });
  // clang-format on
}

std::optional<std::string> WebFileExchange::TakeChosen() {
  // Moving from an optional leaves it engaged, so without the reset the next call would report
  // another file.
  std::optional<std::string> chosen = std::move(chosen_);
  chosen_.reset();
  return chosen;
}

}  // namespace tl

extern "C" EMSCRIPTEN_KEEPALIVE void touchline_file_chosen(const char* bytes, int size) {
  tl::PageFileExchange().Chosen(std::string(bytes, size_t(size > 0 ? size : 0)));
}
