#pragma once
// Localized string tables: data/strings/<lang>/<Table>.json, one flat object of
// entry → text. The language comes from --lang or the system locale; English
// is the fallback; a missing entry shows its key and is logged once. Table names
// may have aliases (data/strings/aliases.json), so two names can lead to one file.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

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
  /// The table name an alias stands for (the name itself when it is no alias).
  std::string Canonical(std::string_view table) const;

  /// The language of the system locale ("de" from "de_DE.UTF-8"), "en" when unknown.
  static std::string SystemLanguage();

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
