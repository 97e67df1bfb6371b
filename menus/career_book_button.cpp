/*
 * Renders the live player's career as an HTML page, writes it into the player data folder and
 * reports the result. A missing player and a failed write both leave `written` false with a reason
 * in `error`, so one branch logs and words either failure.
 */
#include "menus/career_book_button.h"

#include "awards/career_book.h"
#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {
constexpr Color kNoteColor = Color::From255(160, 174, 196);
constexpr Color kFailureColor = Color::From255(235, 64, 52);
}  // namespace

std::filesystem::path CareerBookButton::BookPath(const std::filesystem::path& dataFolder) {
  return dataFolder / "career-book.html";
}

void CareerBookButton::WriteBook() {
  Engine& engine = GetEngine();
  const Player* player = engine.FindComponent<Player>("Player").Get();
  std::filesystem::path file = BookPath(engine.playerDataDir);
  std::string message, error;
  bool written = false;
  if (!player) {
    error = "no career is loaded";
  } else {
    std::string html = CareerBook::Of(*player, engine.decimalSeparator).Html();
    written = WriteCareerBook(file, html, &error);
  }
  if (written) {
    engine.log.Info("career book written to " + file.string());
    message = engine.strings.Translate("Career book saved to {file}", {{"file", file.string()}});
  } else {
    engine.log.Error("career book not written to " + file.string() + ": " + error);
    message = engine.strings.Translate("Could not save the career book: {error}", {{"error", error}});
  }
  // Without a label the outcome is still in the log. The label is switched on here because it may
  // be hidden until there is something to report.
  if (TextLabel* label = note.Get()) {
    label->text = message;
    label->color = written ? kNoteColor : kFailureColor;
    label->Object().SetActive(true);
  }
}

}  // namespace tl
