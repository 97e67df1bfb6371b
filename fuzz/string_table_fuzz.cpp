// Feeds arbitrary bytes to the string-table reader as one of the game's tables. The
// first line names the table ("News\n{...}", or "aliases" for the table of aliases);
// without one the bytes are the "Spiker" table. The game's data is the real one with
// that single file replaced. A table the reader takes must give back every entry as
// written; one it cannot read shows keys. On a table read, the game plays from a
// restart through the main menu, a match and the hub, where every table is shown.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_game.h"

namespace {

namespace fs = std::filesystem;
using tl::fuzzing::Stop;

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries of a table file as the game's rules have them: a flat object of texts.
// Null when the bytes are no such object.
std::optional<Entries> ReadEntries(std::string_view bytes) {
  auto json = nlohmann::json::parse(bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  Entries out;
  for (auto& [key, value] : json.items()) {
    if (!value.is_string()) return std::nullopt;
    out.emplace_back(key, value.get<std::string>());
  }
  return out;
}

// The game's data with a strings folder of its own: everything else is the real data,
// linked; the strings are copied, so one file can be replaced and put back.
class GameData {
 public:
  GameData() : folder_("touchline-string-data") {
    const fs::path real = TOUCHLINE_SOURCE_DATA_DIR;
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "strings")
        fs::create_symlink(entry.path(), folder_.Path() / entry.path().filename());
    fs::copy(real / "strings", Strings(), fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(Strings() / "en")) {
      auto name = entry.path().stem().string();
      tables.push_back(name);
      originals_.push_back(ReadOrStop(entry.path()));
      auto entries = ReadEntries(originals_.back());
      if (!entries) Stop("the shipped table " + name + " does not read");
      shipped_.push_back(std::move(*entries));
    }
    tables.push_back("aliases");
    originals_.push_back(ReadOrStop(Strings() / "aliases.json"));
    shipped_.emplace_back();
  }

  fs::path Path() const { return folder_.Path(); }
  fs::path Strings() const { return folder_.Path() / "strings"; }
  fs::path File(const std::string& table) const {
    return table == "aliases" ? Strings() / "aliases.json" : Strings() / "en" / (table + ".json");
  }
  /// Puts `bytes` in place of `table`, every other table as shipped.
  void Replace(const std::string& table, std::string_view bytes) {
    for (size_t i = 0; i < tables.size(); ++i) Write(File(tables[i]), originals_[i]);
    Write(File(table), bytes);
  }

  /// The entries of `table` as shipped.
  const Entries& Shipped(const std::string& table) const {
    for (size_t i = 0; i < tables.size(); ++i)
      if (tables[i] == table) return shipped_[i];
    Stop("no table " + table);
  }

  std::vector<std::string> tables;

 private:
  static std::string ReadOrStop(const fs::path& path) {
    auto text = tl::ReadWholeFile(path);
    if (!text) Stop("cannot read " + path.string());
    return *text;
  }
  static void Write(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (!tl::WriteFileAtomically(path, bytes, false, &error)) Stop(error);
  }

  tl::ScratchFolder folder_;  // in memory where the system allows
  std::vector<std::string> originals_;
  std::vector<Entries> shipped_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static GameData gameData;
  static tl::fuzzing::FuzzGame game("strings-fuzz", gameData.Path());
  const auto [table, bytes] = tl::fuzzing::NamedInput(
      std::string_view(reinterpret_cast<const char*>(data), size), gameData.tables, "Spiker");

  game.Reset();
  gameData.Replace(table, bytes);
  tl::Engine& engine = game.engine;
  engine.strings.Open(gameData.Strings(), "en", engine.log);

  // A table read whole gives back every entry as written. One that cannot be read is no
  // half table: every entry shows its key, which the game shows like any text, so the
  // game is played only on what was read.
  const auto entries = ReadEntries(bytes);
  if (table == "aliases") {
    if (!entries) return 0;
  } else if (entries) {
    for (const auto& [entry, text] : *entries) {
      if (!engine.strings.Has(table, entry)) Stop("entry \"" + entry + "\" went missing");
      if (engine.strings.Get(table, entry) != text) Stop("entry \"" + entry + "\" changed");
    }
  } else {
    for (const auto& [entry, text] : gameData.Shipped(table))
      if (engine.strings.Has(table, entry) || engine.strings.Get(table, entry) != entry)
        Stop("a table that could not be read still gives \"" + entry + "\"");
    return 0;
  }
  game.PlayFromRestart(/*careerUnderWay=*/true);
  return 0;
}
