/*
 * Looks up the game's texts by table and entry in JSON files, one folder per language, read on
 * first use and then cached. Open sets the folder, the aliases and the language; a lookup by table
 * and entry resolves the alias, then tries the current language and after it English. Translate
 * works differently: the English text is itself the key, and it comes back unchanged when there is
 * no translation.
 */
#include "engine/base/string_tables.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/base/log.h"

namespace tl {
namespace {

// A language is a code of letters ("en", "de"): anything else in a locale variable or on the
// command line ("/etc", "../x", "") would name a folder outside the tables, so English it is.
std::string LanguageCode(std::string language) {
  // "DE" becomes "de", while "de_DE" holds an underscore and falls back to "en"; a region must be
  // cut off beforehand, as SystemLanguage does.
  if (language.size() < 2 || language.size() > 8) return "en";
  for (char& c : language) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return "en";
  }
  return language;
}

}  // namespace

void StringTables::Open(const std::filesystem::path& stringsFolder, std::string language,
                        Log& log) {
  folder_ = stringsFolder;
  log_ = &log;
  // This ends the life of strings Get returned by reference from these tables.
  loaded_.clear();
  aliases_.clear();
  missingLogged_.clear();
  language_ = LanguageCode(std::move(language));
  if (auto text = ReadWholeFile(folder_ / "aliases.json")) {
    try {
      auto json = nlohmann::json::parse(*text);  // kept alive: items() refers to it
      for (auto& [alias, name] : json.items()) aliases_[alias] = name.get<std::string>();
    } catch (const std::exception& e) {
      log.Error("strings: " + (folder_ / "aliases.json").string() + ": " + e.what());
    }
  }
}

// Cached tables stay, as their keys include the language.
void StringTables::SetLanguage(std::string language) { language_ = LanguageCode(std::move(language)); }

std::string StringTables::Canonical(std::string_view table) const {
  auto it = aliases_.find(table);
  return it == aliases_.end() ? std::string(table) : it->second;
}

const StringTables::Table* StringTables::Load(const std::string& language,
                                              const std::string& table) {
  std::string key = language + "/" + table;
  auto it = loaded_.find(key);
  if (it != loaded_.end()) return &it->second;
  // The entry is made before the file is read, so a missing or broken file leaves an empty table
  // that is not tried again until Open. The result is therefore never null.
  Table& result = loaded_[key];
  auto path = folder_ / language / (table + ".json");
  if (auto text = ReadWholeFile(path)) {
    try {
      auto json = nlohmann::json::parse(*text);  // kept alive: items() refers to it
      for (auto& [entry, value] : json.items()) result[entry] = value.get<std::string>();
    } catch (const std::exception& e) {
      if (log_) log_->Error("strings: " + path.string() + ": " + e.what());
      // Drops the entries read before the bad one, so that lookups fall back to English for the
      // whole table.
      result.clear();
    }
  }
  return &result;
}

bool StringTables::Has(std::string_view table, std::string_view entry) {
  std::string name = Canonical(table);
  for (const std::string& lang : {language_, std::string("en")}) {
    const Table* t = Load(lang, name);
    if (t->find(entry) != t->end()) return true;
  }
  return false;
}

const std::string& StringTables::Get(std::string_view table, std::string_view entry) {
  std::string name = Canonical(table);
  for (const std::string& lang : {language_, std::string("en")}) {
    const Table* t = Load(lang, name);
    auto it = t->find(entry);
    if (it != t->end()) return it->second;
  }
  std::string key = name + "/" + std::string(entry);
  // Logged once per table and entry until the next Open, whichever alias was asked for.
  if (missingLogged_.insert(key).second && log_)
    log_->Error("strings: no entry \"" + std::string(entry) + "\" in table \"" + name + "\"");
  // The entry's name is shown in place of the text, and is stored because the caller gets a
  // reference.
  return *shownKeys_.emplace(entry).first;
}

std::string StringTables::Translate(std::string_view english) {
  if (language_ == "en" || english.empty()) return std::string(english);
  const Table* t = Load(language_, std::string(kScreensTable));
  auto it = t->find(english);
  return it == t->end() ? std::string(english) : it->second;
}

std::string StringTables::Translate(
    std::string_view english,
    std::initializer_list<std::pair<std::string_view, std::string>> slots) {
  std::string text = Translate(english);
  for (const auto& [key, value] : slots) FillSlot(text, key, value);
  return text;
}

void StringTables::FillSlot(std::string& text, std::string_view key, std::string_view value) {
  // Built by appends: GCC 12 at -O3 warns falsely (-Wrestrict) on "{" + std::string + "}".
  std::string slot;
  slot.reserve(key.size() + 2);
  slot.append(1, '{').append(key).append(1, '}');
  // The search resumes after the inserted value: with "12" for n, "{n} - {n}" becomes "12 - {n}"
  // and goes on from index 2. A value containing its own slot would otherwise loop forever.
  for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
    text.replace(at, slot.size(), value);
}

std::string StringTables::SystemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset; the first one filled decides, so LC_ALL=C gives English
    // whatever LANG says.
    if (v && *v) {
      std::string s(v);
      if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "en";
      // "de_DE.UTF-8" gives "de"; without a separator the whole value is returned.
      auto cut = s.find_first_of("_.@");
      return s.substr(0, cut);
    }
  }
  return "en";
}

}  // namespace tl
