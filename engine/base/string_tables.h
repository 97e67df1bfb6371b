#pragma once
// Localized string tables: data/strings/<lang>/<Table>.json, one flat object of
// entry → text. The language comes from --lang, the player's choice or the system
// locale; English is the fallback, entry by entry; a missing entry shows its key and
// is logged once. Table names may have aliases (data/strings/aliases.json), so two
// names can lead to one file.
//
// The screens' own wording (labels, buttons, hints written in the scene files or by
// the scripts) is English in the source and keyed by that English text in the table
// "Screens" of every other language: Translate("Next match") is "Nächstes Spiel" in
// German, and any text the table does not hold (a club's name, a number) stays as it is.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tl {

class Log;

class StringTables {
 public:
  void Open(const std::filesystem::path& stringsFolder, std::string language, Log& log);
  void SetLanguage(std::string language);
  const std::string& Language() const { return language_; }

  /// The text of `entry` in `table`: current language, then English, then the key itself.
  const std::string& Get(std::string_view table, std::string_view entry);
  /// True when the entry exists in the current language or in English.
  bool Has(std::string_view table, std::string_view entry);
  /// The current language's wording of `english`, a text the screens show: its entry in
  /// the table "Screens", keyed by the English wording; `english` itself when the language
  /// is English or has no entry for it.
  std::string Translate(std::string_view english);
  /// Translate(english) with each "{key}" slot filled from `slots` (key, value pairs).
  std::string Translate(std::string_view english,
                        std::initializer_list<std::pair<std::string_view, std::string>> slots);
  /// `text` with every "{key}" replaced by `value`.
  static void FillSlot(std::string& text, std::string_view key, std::string_view value);
  /// The table name an alias stands for (the name itself when it is no alias).
  std::string Canonical(std::string_view table) const;

  /// The language of the system locale ("de" from "de_DE.UTF-8"), "en" when unknown.
  static std::string SystemLanguage();
  /// The table that holds the screens' wording, keyed by its English text.
  static constexpr std::string_view kScreensTable = "Screens";

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  const Table* Load(const std::string& language, const std::string& table);

  std::filesystem::path folder_;
  std::string language_ = "en";
  Log* log_ = nullptr;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::map<std::string, Table, std::less<>> loaded_;  // "<lang>/<table>"
  std::set<std::string, std::less<>> missingLogged_;
  std::set<std::string, std::less<>> shownKeys_;  // a missing entry shows its own key
};

}  // namespace tl
