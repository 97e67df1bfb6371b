/*
 * Ties the menu and hub component classes to the names that scenes use for them. A class is
 * registered under a string, then the members a scene may set are chained on as fields and the
 * methods that can be run by name as actions. A wrong C++ member here fails to compile, but a
 * changed string still compiles and no longer matches scene data written with the old one.
 * Overrides such as NextButton::OnFrame need no entry, because they are reached as virtual
 * functions of Component.
 */
#include "menus/menus_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "menus/ads.h"
#include "menus/canvas_sprite.h"
#include "menus/career_book_button.h"
#include "menus/career_file_buttons.h"
#include "menus/continue_set.h"
#include "menus/folder_not_writable_screen.h"
#include "menus/save_damage_note.h"
#include "menus/credits.h"
#include "menus/kit_preview.h"
#include "menus/language_choice.h"
#include "menus/menu_column.h"
#include "menus/end_of_season.h"
#include "menus/folder_in_use_screen.h"
#include "menus/last_result.h"
#include "menus/new_career_confirm.h"
#include "menus/shirt_number_notice.h"
#include "menus/next_button.h"
#include "menus/on_clicker.h"
#include "menus/save_notice.h"
#include "menus/scene_agent.h"
#include "menus/season_line.h"
#include "menus/season_table.h"
#include "menus/sight_options.h"
#include "menus/version_label.h"

namespace tl {

// Works on member pointers alone, so no component has to exist when this runs. The members named
// must be accessible from here, which is why NextButton's private references are found by name in
// its own scene start instead.
void RegisterMenusComponents(ComponentRegistry& r) {
  // The main menu, the new-game screen, the options and the credits.
  r.Register<SceneAgent>("SceneAgent").Action("SceneByName", &SceneAgent::SceneByName);
  r.Register<Ads>("Ads");
  // The scene supplies both references, and NewCareerConfirm tests each before use. Ask either
  // shows the panel or goes straight on to StartNew; Keep and StartNew are the two answers.
  r.Register<NewCareerConfirm>("NewCareerConfirm")
      .Field("panel", &NewCareerConfirm::panel)
      .Field("question", &NewCareerConfirm::question)
      .Action("Ask", &NewCareerConfirm::Ask)
      .Action("Keep", &NewCareerConfirm::Keep)
      .Action("StartNew", &NewCareerConfirm::StartNew);
  r.Register<CareerFileButtons>("CareerFileButtons")
      .Action("Export", &CareerFileButtons::Export)
      .Action("Import", &CareerFileButtons::Import);
  r.Register<ContinueSet>("ContinueSet").Field("ccontinue", &ContinueSet::ccontinue);
  r.Register<VersionLabel>("VersionLabel");
  // Scene values for nameText and numberText do not last: NextButton::OnSceneStart replaces them
  // with the labels found as "Text" and "UniText", or with empty references when there are none. A
  // scene value for butt stays only if the object carries no Button of its own.
  r.Register<NextButton>("NextButton")
      .Field("nameText", &NextButton::nameText)
      .Field("numberText", &NextButton::numberText)
      .Field("butt", &NextButton::butt);
  r.Register<KitPreview>("KitPreview")
      .Field("sides", &KitPreview::sides)
      .Field("number", &KitPreview::number);
  // The spacing is the gap between the edges of neighbouring rows, not between their centres. With
  // a spacing of 10, a row centred at y 100 and 40 high ends at 80, so the next row's top edge
  // lies at 70.
  r.Register<MenuColumn>("MenuColumn").Field("spacing", &MenuColumn::spacing);
  // The field "diff" and the action "Diff" are separate entries whose names differ only in case,
  // so keep the case exact when editing either.
  r.Register<Credits>("Credits")
      .Field("cred", &Credits::cred)
      .Field("op", &Credits::op)
      .Field("AudioOnOffCheck", &Credits::AudioOnOffCheck)
      .Field("IndOnOffCheck", &Credits::IndOnOffCheck)
      .Field("DiffOnOffCheck", &Credits::DiffOnOffCheck)
      .Field("audText", &Credits::audText)
      .Field("Indic", &Credits::Indic)
      .Field("diff", &Credits::diff)
      .Action("CredOpen", &Credits::CredOpen)
      .Action("OpOpen", &Credits::OpOpen)
      .Action("MBack", &Credits::MBack)
      .Action("Indicator", &Credits::Indicator)
      .Action("Mute", &Credits::Mute)
      .Action("Diff", &Credits::Diff);
  r.Register<LanguageChoice>("LanguageChoice")
      .Field("valueLabel", &LanguageChoice::valueLabel)
      .Action("Next", &LanguageChoice::Next);
  r.Register<SightOptions>("SightOptions")
      .Action("LargerText", &SightOptions::LargerText)
      .Action("SafeColours", &SightOptions::SafeColours);
  // The hub: its panels, the season end and the season history.
  r.Register<OnClicker>("OnClicker")
      .Field("TeamDisplayer", &OnClicker::TeamDisplayer)
      .Action("Newz", &OnClicker::Newz)
      .Action("Brokel", &OnClicker::Brokel)
      .Action("Statisticz", &OnClicker::Statisticz)
      .Action("LeaguePan", &OnClicker::LeaguePan)
      .Action("Trophie", &OnClicker::Trophie)
      .Action("Retire", &OnClicker::Retire)
      .Action("ClosePanel", &OnClicker::ClosePanel)
      .Action("eosNext", &OnClicker::eosNext);
  // This is the component's name. OnClicker looks up a game object called "EndOfSeason", hides it
  // on creation and shows it once the player's season is over, so the two names are independent of
  // each other.
  r.Register<EndOfSeason>("EndOfSeason");
  r.Register<SeasonTable>("SeasonTable")
      .Field("ages", &SeasonTable::ages)
      .Field("clubs", &SeasonTable::clubs)
      .Field("overalls", &SeasonTable::overalls)
      .Field("empty", &SeasonTable::empty)
      .Field("maxRows", &SeasonTable::maxRows)
      .Field("clubWidth", &SeasonTable::clubWidth)
      .Field("top", &SeasonTable::top);
  r.Register<SeasonLine>("SeasonLine");
  // OnClicker finds the objects "Loan" and "TrophyNotice" through its own lookups, not through the
  // loan and trophyNotice fields here.
  r.Register<LastResult>("LastResult")
      .Field("seasonRating", &LastResult::seasonRating)
      .Field("loan", &LastResult::loan)
      .Field("trophyNotice", &LastResult::trophyNotice)
      .Field("numberNotice", &LastResult::numberNotice);
  r.Register<ShirtNumberNotice>("ShirtNumberNotice").Field("notice", &ShirtNumberNotice::notice);
  r.Register<CareerBookButton>("CareerBookButton")
      .Field("note", &CareerBookButton::note)
      .Action("WriteBook", &CareerBookButton::WriteBook);
  r.Register<CanvasSprite>("CanvasSprite");
  r.Register<SaveNotice>("SaveNotice");
  // Has labels to fill but no action, unlike the two folder screens below, which each register
  // Quit.
  r.Register<SaveDamageNote>("SaveDamageNote")
      .Field("notePanel", &SaveDamageNote::notePanel)
      .Field("titleLabel", &SaveDamageNote::titleLabel)
      .Field("textLabel", &SaveDamageNote::textLabel);
  // The screen of a game refused its data folder (another game holds it).
  r.Register<FolderInUseScreen>("FolderInUseScreen")
      .Field("titleLabel", &FolderInUseScreen::titleLabel)
      .Field("messageLabel", &FolderInUseScreen::messageLabel)
      .Field("quitLabel", &FolderInUseScreen::quitLabel)
      .Action("Quit", &FolderInUseScreen::Quit);
  // The screen of a game whose data folder takes no file (a full disk, a read-only one).
  r.Register<FolderNotWritableScreen>("FolderNotWritableScreen")
      .Field("titleLabel", &FolderNotWritableScreen::titleLabel)
      .Field("messageLabel", &FolderNotWritableScreen::messageLabel)
      .Field("quitLabel", &FolderNotWritableScreen::quitLabel)
      .Action("Quit", &FolderNotWritableScreen::Quit);
}

}  // namespace tl
