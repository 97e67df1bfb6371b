/*
 * Adds export and import buttons to the options window and moves the save file through the
 * installed file exchange. The button row and a message note share one place in the window, and
 * showing one hides the other. Import only opens the chooser; OnFrame polls for the chosen bytes
 * and passes them to TakeCareer, which checks them before it writes anything. Without an exchange
 * nothing is built and the frame step returns at once.
 */
#include "menus/career_file_buttons.h"

#include "career/nrbf.h"
#include "career/save_file.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_exchange.h"
#include "engine/render/look.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// The row takes the place of the footnote under the sight options, the language row moves
// down by the room the buttons need (canvas units, in the options window).
constexpr float kRowY = -600, kRowHeight = 110, kButtonWidth = 425, kButtonGap = 30;
constexpr float kLanguageY = -755, kWindowGrowth = 60;
constexpr double kNoteSeconds = 4;

GameObject& RowButton(Engine& engine, GameObject& row, const char* name, const char* wording, float x) {
  GameObject* button = engine.CreateObject(name, &row);
  button->transform.position = {x, 0, 0};
  button->transform.size = {kButtonWidth, kRowHeight};
  Image& back = engine.AddComponent<Image>(*button, "Image");
  back.color = Color::From255(34, 52, 84);
  back.cornerRadius = look::kCornerRadius;
  back.outlineWidth = 3;
  back.outlineColor = look::kAccent;
  engine.AddComponent<Button>(*button, "Button");
  GameObject* caption = engine.CreateObject(std::string(name) + "Label", button);
  caption->transform.size = {kButtonWidth - 40, kRowHeight};
  TextLabel& text = engine.AddComponent<TextLabel>(*caption, "TextLabel");
  text.text = wording;
  text.fontSize = 40;
  text.bold = true;
  text.color = look::kTextPrimary;
  text.align = TextLabel::Align::Center;
  return *button;
}

}  // namespace

void CareerFileButtons::OnCreate() {
  if (!InstalledFileExchange()) return;
  Engine& engine = GetEngine();
  GameObject& window = Object();
  if (GameObject* footnote = engine.FindByName("OptionsFootnote")) footnote->SetActive(false);
  if (GameObject* language = engine.FindByName("LanguageButton"))
    language->transform.position.y = kLanguageY;

  GameObject* row = engine.CreateObject("CareerFileRow", &window);
  row->transform.position = {0, kRowY, 0};
  row->transform.size = {2 * kButtonWidth + kButtonGap, kRowHeight};
  // Each button's centre lies half a button and half a gap from the middle: (425 + 30) / 2 =
  // 227.5. The buttons then cover -440 to -15 and 15 to 440, which fills the row's width of 880.
  const float x = (kButtonWidth + kButtonGap) / 2;
  RowButton(engine, *row, "ExportCareer", "Export career", -x).Get<Button>()->AddHandler(
      this, &CareerFileButtons::Export);
  RowButton(engine, *row, "ImportCareer", "Import career", x).Get<Button>()->AddHandler(
      this, &CareerFileButtons::Import);
  row_ = row->AsRef();

  GameObject* note = engine.CreateObject("CareerFileNote", &window);
  note->transform.position = {0, kRowY, 0};
  note->transform.size = {2 * kButtonWidth + kButtonGap, kRowHeight};
  Image& back = engine.AddComponent<Image>(*note, "Image");
  back.color = look::WithAlpha(look::kPanel, 1);
  back.cornerRadius = look::kCornerRadius;
  back.outlineWidth = 3;
  back.outlineColor = look::kPanelLine;
  GameObject* line = engine.CreateObject("CareerFileNoteText", note);
  line->transform.size = {2 * kButtonWidth + kButtonGap - 40, kRowHeight - 10};
  TextLabel& text = engine.AddComponent<TextLabel>(*line, "TextLabel");
  text.fontSize = 32;
  text.color = look::kTextPrimary;
  text.align = TextLabel::Align::Center;
  noteText_ = line->RefTo(&text);
  note_ = note->AsRef();
  note->SetActive(false);

  // The window grows at its foot by the room the row takes, so the language row keeps its
  // margin: what it holds stays where it is on the canvas.
  window.transform.size.y += kWindowGrowth;
  // The position is the window's centre, so lowering it by half the growth, 30 units, keeps the
  // top edge in place while the foot drops by the full 60.
  window.transform.position.y -= kWindowGrowth / 2;
  // Child positions are relative to the window, so raising them by 30 cancels its move. This has
  // to come after the row and the note are created: both were placed at -600 and end at -570,
  // which is -600 as measured from the window's old centre.
  for (GameObject* child : window.Children())
    if (child) child->transform.position.y += kWindowGrowth / 2;
}

void CareerFileButtons::OnFrame() {
  FileExchange* exchange = InstalledFileExchange();
  if (!exchange) return;
  // Read before TakeCareer can run, because Tell counts the note's end from this value. A note put
  // up at 10.0 seconds goes in the first frame at or after 14.0.
  now_ = GetEngine().clock.realTime;
  if (std::optional<std::string> chosen = exchange->TakeChosen()) TakeCareer(*chosen);
  if (GameObject* note = note_.Get(); note && note->ActiveInHierarchy() && now_ >= noteUntil_) {
    note->SetActive(false);
    if (GameObject* row = row_.Get()) row->SetActive(true);
  }
}

// The English wording is what gets translated, and `detail` fills a {detail} mark in it, if there
// is one. A message that arrives while another is showing replaces its text and starts the four
// seconds again.
void CareerFileButtons::Tell(const std::string& english, const std::string& detail) {
  Engine& engine = GetEngine();
  if (TextLabel* text = noteText_.Get())
    text->text = engine.strings.Translate(english, {{"detail", detail}});
  if (GameObject* note = note_.Get()) note->SetActive(true);
  if (GameObject* row = row_.Get()) row->SetActive(false);
  noteUntil_ = now_ + kNoteSeconds;
}

void CareerFileButtons::Export() {
  Engine& engine = GetEngine();
  FileExchange* exchange = InstalledFileExchange();
  std::string why;
  const std::optional<std::string> bytes = ReadWholeFile(SaveFilePath(engine.playerDataDir), &why);
  // The stored file must decode before it is offered, so a missing save and an unreadable one both
  // end in the same message. What goes out is the file's own bytes, not a fresh encoding, and
  // progress not yet saved is not in it.
  if (!bytes || !DecodePlayerData(*bytes, nullptr)) {
    Tell("No career to export yet");
    return;
  }
  if (!exchange || !exchange->Offer("player.mrd", *bytes)) {
    Tell("The browser did not take the file");
    return;
  }
  engine.log.Info("career exported as player.mrd (" + std::to_string(bytes->size()) + " bytes)");
  Tell("Career exported as player.mrd");
}

void CareerFileButtons::Import() {
  if (FileExchange* exchange = InstalledFileExchange()) exchange->Choose();
}

bool CareerFileButtons::TakeCareer(const std::string& bytes) {
  Engine& engine = GetEngine();
  std::string error;
  if (!DecodePlayerData(bytes, &error)) {
    engine.log.Error("career file refused: " + error);
    Tell("Not a sound career file: nothing was changed");
    return false;
  }
  // The file is kept as it came, byte for byte; the career before it stays as the backup.
  const std::filesystem::path save = SaveFilePath(engine.playerDataDir);
  std::string why;
  // The old save has to be copied before the next write replaces it. When there is no save to
  // read, the backup file is left as it is.
  if (std::optional<std::string> old = ReadWholeFile(save, &why))
    WriteFileAtomically(SaveBackupPath(engine.playerDataDir), *old, true, &why);
  if (!WriteFileAtomically(save, bytes, true, &error)) {
    engine.log.Error("career file not taken: " + error);
    Tell("The career could not be stored: {detail}", error);
    return false;
  }
  engine.log.Info("career imported (" + std::to_string(bytes.size()) + " bytes)");
  // The menu reads the career afresh ("Continue" leads to it).
  engine.LoadScene("MainMenu");
  // Success puts up no note, since the scene that holds it is being replaced.
  return true;
}

}  // namespace tl
