/*
 * Turns JSON text into the lists of clubs and national sides, accepting a list whole or not at
 * all. The loaders read a file and pass its text to the matching parser, and both parsers run
 * through ParseEntries with their own reader function. Readers throw EntryFault with only the end
 * of the message; ParseEntries catches it, puts the source and the entry's label in front and
 * returns an empty list. Because both minimum counts are above zero, an empty list can only mean a
 * fault, and LoadGameData relies on that.
 */
#include "career/club_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

using nlohmann::json;

// The league table matches a club by exact comparison of its name's bytes, so
// every league name and club name must be spelt exactly as the tables have it.
constexpr std::array<std::string_view, 8> kLeagueNames = {
    "Premiere", "Premiere Sub", "El Ligo",  "Liga Eins",
    "Ligue Une", "Serie Un",    "Turkiye", "Turkiye Alt"};
// ReadChoice compares with these exactly, letter case included, so a new pattern must be added
// here before a data file can use it.
constexpr std::array<std::string_view, 5> kKitPatterns = {"plain", "stripes", "hoops", "sash",
                                                          "halves"};
constexpr std::array<std::string_view, 3> kEmblemDevices = {"star", "band", "cross"};

// The message in ReadReputation spells this limit out as 5, so change both together.
constexpr float kTopReputation = 5.0f;

/// A fault in one entry; `what()` is the part of the message after the entry's label.
class EntryFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds the quotes without escaping what is inside, so the result suits messages and not JSON.
std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

/// "club 5 ("Köln Rot")", or "club 5" while the name cannot be read.
std::string EntryLabel(std::string_view kind, std::size_t index, const json& entry) {
  std::string label = std::string(kind) + " " + std::to_string(index);
  // The label is also built for entries that have failed their checks, so the entry may be of any
  // JSON type and the name may be absent.
  if (entry.is_object()) {
    auto it = entry.find("name");
    if (it != entry.end() && it->is_string()) label += " (" + Quoted(it->get_ref<const std::string&>()) + ")";
  }
  return label;
}

/// Rejects fields that are not in `fields` and reports the first one missing.
/// `prefix` is the path of a nested object ("kit.") for the messages.
void CheckFields(const json& object, std::initializer_list<std::string_view> fields,
                 std::string_view prefix) {
  // Unknown fields are looked for first, so a misspelt field is reported by the spelling found:
  // "repp" gives unknown field "repp", not missing field "rep".
  for (const auto& [key, value] : object.items()) {
    if (std::find(fields.begin(), fields.end(), key) == fields.end())
      throw EntryFault("unknown field " + Quoted(std::string(prefix) + key));
  }
  for (std::string_view field : fields) {
    if (!object.contains(field))
      throw EntryFault("missing field " + Quoted(std::string(prefix) + std::string(field)));
  }
}

// Callers run CheckFields on `parent` first, so at() finds the field. The result refers into
// `parent` and lives only as long as it does.
const json& Object(const json& parent, std::string_view field, std::string_view prefix) {
  const json& value = parent.at(field);
  if (!value.is_object())
    throw EntryFault("field " + Quoted(std::string(prefix) + std::string(field)) +
                     " must be an object");
  return value;
}

/// Decodes the next code point of well-formed UTF-8 (the JSON parser has already
/// rejected ill-formed bytes) and advances `i` past it.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // Plain char may be signed, and then bytes from 0x80 up would be negative and pass for ASCII in
  // the comparison below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // The lead byte gives the length, and its low bits start the value. For "ö", bytes C3 B6, the
  // length is 2, the lead leaves 3, and (3 << 6) | 0x36 = 0xF6.
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t k = 1; k < length && i + k < s.size(); ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  // Moves by the full length even if the loop above stopped at the end of the text, so callers
  // must test `i < size` and not `i != size`.
  i += length;
  return cp;
}

// These are Unicode's general blocks of combining diacritical marks: the main one, Extended,
// Supplement, for Symbols, and Half Marks.
bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

/// A display name: non-empty, no surrounding blanks, and composed. The names
/// are Latin letters with accents, each of which has a precomposed form, so a
/// combining mark means the text was stored decomposed and would not compare
/// equal with the composed spelling.
Text ReadName(const json& entry, std::string_view field) {
  const json& value = entry.at(field);
  if (!value.is_string()) throw EntryFault("field " + Quoted(field) + " must be a text");
  const auto& name = value.get_ref<const std::string&>();
  // Must come before the blank check, as front() and back() are undefined on an empty string.
  if (name.empty()) throw EntryFault("field " + Quoted(field) + " is empty");
  if (name.front() == ' ' || name.back() == ' ')
    throw EntryFault("field " + Quoted(field) + " has blanks around it");
  for (std::size_t i = 0; i < name.size();) {
    // NextCodePoint moves `i`, so the start is kept for the message. In "Ko" followed by U+0308
    // the mark is reported at byte 2.
    const std::size_t at = i;
    if (IsCombiningMark(NextCodePoint(name, i)))
      throw EntryFault("field " + Quoted(field) + " is in decomposed form (combining mark at byte " +
                       std::to_string(at) + "); store it composed (NFC)");
  }
  // Copies the name, because the JSON document is gone once ParseEntries returns.
  return std::make_shared<const std::string>(name);
}

// Accepts a text only if it equals one of `choices` byte for byte. The prefix serves the message
// alone: "kit." and "pattern" are reported as "kit.pattern".
template <std::size_t N>
std::string ReadChoice(const json& parent, std::string_view field, std::string_view prefix,
                       const std::array<std::string_view, N>& choices) {
  const json& value = parent.at(field);
  const std::string path = std::string(prefix) + std::string(field);
  if (!value.is_string()) throw EntryFault("field " + Quoted(path) + " must be a text");
  const auto& text = value.get_ref<const std::string&>();
  if (std::find(choices.begin(), choices.end(), text) == choices.end())
    throw EntryFault("field " + Quoted(path) + " has unknown value " + Quoted(text));
  return text;
}

/// An [r, g, b] colour of three whole numbers 0 to 255.
Rgb ReadColour(const json& parent, std::string_view field, std::string_view prefix) {
  const json& value = parent.at(field);
  // Builds the one message that all the failures below share, and only when one is thrown.
  const auto fault = [&] {
    return EntryFault("field " + Quoted(std::string(prefix) + std::string(field)) +
                      " must be [r, g, b] of whole numbers 0 to 255");
  };
  if (!value.is_array() || value.size() != 3) throw fault();
  Rgb colour{};
  for (std::size_t i = 0; i < 3; ++i) {
    const json& component = value[i];
    // The JSON library stores 7 as unsigned, -1 as signed and 2.0 as floating point, so even 2.0
    // is refused here.
    if (component.is_number_unsigned()) {
      // Read at 64 bits before the range check, so a large number can't wrap round into 0 to 255.
      const auto v = component.get<std::uint64_t>();
      if (v > 255) throw fault();
      colour[i] = static_cast<float>(v);
    } else {
      throw fault();  // negative, fractional or not a number
    }
  }
  return colour;
}

float ReadReputation(const json& entry) {
  const json& value = entry.at("rep");
  if (!value.is_number()) throw EntryFault("field \"rep\" must be a number");
  const double rep = value.get<double>();
  // NaN needs its own test, since both comparisons are false for it.
  if (!std::isfinite(rep) || rep < 0.0 || rep > kTopReputation)
    throw EntryFault("field \"rep\" must lie between 0 and 5");
  return static_cast<float>(rep);
}

// CheckFields runs before the reads, so their at() calls can't miss. The kit object itself has an
// empty prefix because it sits directly in the entry; its own fields get "kit.".
KitStyle ReadKit(const json& entry) {
  const json& kit = Object(entry, "kit", "");
  CheckFields(kit, {"pattern", "primary", "secondary"}, "kit.");
  KitStyle style;
  style.pattern = ReadChoice(kit, "pattern", "kit.", kKitPatterns);
  style.primary = ReadColour(kit, "primary", "kit.");
  style.secondary = ReadColour(kit, "secondary", "kit.");
  return style;
}

EmblemStyle ReadEmblem(const json& entry) {
  const json& emblem = Object(entry, "emblem", "");
  CheckFields(emblem, {"device", "primary", "secondary"}, "emblem.");
  EmblemStyle style;
  style.device = ReadChoice(emblem, "device", "emblem.", kEmblemDevices);
  style.primary = ReadColour(emblem, "primary", "emblem.");
  style.secondary = ReadColour(emblem, "secondary", "emblem.");
  return style;
}

Team ReadClub(const json& entry, std::size_t index) {
  if (!entry.is_object()) throw EntryFault("must be an object");
  CheckFields(entry, {"name", "league", "rep", "color", "kit"}, "");
  Team team;
  team.teamName = ReadName(entry, "name");
  // ReadChoice returns a plain string, which is wrapped here to match the shared text of the
  // record.
  team.teamLeague = std::make_shared<const std::string>(ReadChoice(entry, "league", "", kLeagueNames));
  team.teamRep = ReadReputation(entry);
  const Rgb banner = ReadColour(entry, "color", "");
  team.r = banner[0];
  team.g = banner[1];
  team.b = banner[2];
  team.kit = ReadKit(entry);
  // The sprite name follows the zero-based position in the file, so entry 5 gets "kit_club_5".
  // Inserting or moving a club renames the sprites of the clubs it shifts.
  team.teamKit = "kit_club_" + std::to_string(index);
  return team;
}

// Works like ReadClub, but with a second colour and an emblem in place of league and reputation.
// The position names both the kit and the emblem sprite.
NationalTeam ReadNationalTeam(const json& entry, std::size_t index) {
  if (!entry.is_object()) throw EntryFault("must be an object");
  CheckFields(entry, {"name", "color", "color2", "kit", "emblem"}, "");
  NationalTeam side;
  side.nationalTeamName = ReadName(entry, "name");
  const Rgb first = ReadColour(entry, "color", "");
  const Rgb second = ReadColour(entry, "color2", "");
  side.r = first[0];
  side.g = first[1];
  side.b = first[2];
  side.r2 = second[0];
  side.g2 = second[1];
  side.b2 = second[2];
  side.kit = ReadKit(entry);
  side.emblem = ReadEmblem(entry);
  side.nationalTeamKit = "kit_nation_" + std::to_string(index);
  side.nationalEmblem = "emblem_nation_" + std::to_string(index);
  return side;
}

/// A field given twice in one object, which the JSON reader would otherwise
/// settle silently by keeping the last value.
struct RepeatedField {
  std::size_t entry = 0;
  std::string field;
};

/// Parses `text` as a top-level list of entries. Throws std::runtime_error
/// with the whole message (source included) on a fault of the file as a whole.
json ParseList(std::string_view text, std::string_view source, std::string_view what,
               std::optional<RepeatedField>* repeated) {
  // One set of keys for each object still open, innermost last, so "primary" in a kit doesn't
  // clash with "primary" in an emblem.
  std::vector<std::set<std::string>> openObjects;
  std::size_t entries = 0;
  const json::parser_callback_t watch = [&](int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        // The top-level list is at depth 0, its entries at depth 1 and a kit or emblem at depth 2.
        if (depth == 1) ++entries;
        openObjects.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!openObjects.empty()) openObjects.pop_back();
        break;
      case json::parse_event_t::key:
        // insert() yields false for a key this object already had. Only the first repeat is kept.
        // The test on `entries` stops `entries - 1` from wrapping when the top level is itself an
        // object, whose keys arrive before any entry is counted.
        if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second &&
            !*repeated && entries > 0)
          *repeated = RepeatedField{entries - 1, parsed.get<std::string>()};
        break;
      default:
        break;
    }
    // Returning false would make the parser drop the value.
    return true;
  };
  json document;
  try {
    document = json::parse(text.begin(), text.end(), watch);
  } catch (const json::exception& e) {  // a syntax error, or a number out of range
    throw std::runtime_error(std::string(source) + ": not valid JSON: " + e.what());
  }
  if (!document.is_array())
    throw std::runtime_error(std::string(source) + ": expected a list of " + std::string(what) +
                             " at the top level");
  return document;
}

// The shared path of both lists. `read` converts one entry and throws EntryFault if it is bad;
// `nameOf` returns the name inside the converted entry. `error` may be null.
template <typename Entry, typename Reader, typename NameOf>
std::vector<Entry> ParseEntries(std::string_view text, std::string_view source,
                                std::string_view kind, std::string_view plural,
                                std::size_t minimum, Reader read, NameOf nameOf,
                                std::string* error) {
  const auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return std::vector<Entry>{};
  };
  try {
    std::optional<RepeatedField> repeated;
    const json document = ParseList(text, source, plural, &repeated);
    // Checked before any entry is read, because the parsed document holds just one of the two
    // values and the reader would find nothing wrong.
    if (repeated) {
      return fail(std::string(source) + ": " +
                  EntryLabel(kind, repeated->entry, document.at(repeated->entry)) + ": field " +
                  Quoted(repeated->field) + " appears twice");
    }
    std::vector<Entry> entries;
    entries.reserve(document.size());
    std::map<std::string, std::size_t, std::less<>> positionByName;
    for (std::size_t i = 0; i < document.size(); ++i) {
      const json& item = document[i];
      // EntryFault is a runtime_error, so without this inner try the outer handler would report it
      // without source or entry. A json::exception isn't one and would pass the outer handler
      // altogether.
      try {
        entries.push_back(read(item, i));
      } catch (const EntryFault& fault) {
        return fail(std::string(source) + ": " + EntryLabel(kind, i, item) + ": " + fault.what());
      } catch (const json::exception& e) {
        return fail(std::string(source) + ": " + EntryLabel(kind, i, item) + ": " + e.what());
      }
      const std::string& name = nameOf(entries.back());
      // emplace keeps the earlier element when the name is taken, so `it->second` is the position
      // of the first holder.
      auto [it, added] = positionByName.emplace(name, i);
      if (!added) {
        return fail(std::string(source) + ": " + EntryLabel(kind, i, item) +
                    ": field \"name\" repeats the name of " + std::string(kind) + " " +
                    std::to_string(it->second));
      }
    }
    // Checked last, so a short list with a bad entry reports the entry.
    if (entries.size() < minimum) {
      return fail(std::string(source) + ": needs at least " + std::to_string(minimum) + " " +
                  std::string(plural) + ", has " + std::to_string(entries.size()));
    }
    // Removes text left from an earlier failed call, so an empty `error` means success.
    if (error) error->clear();
    return entries;
  } catch (const std::runtime_error& e) {
    // Messages from ParseList arrive here and already name the source.
    return fail(e.what());
  }
}

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string* error) {
  std::string why;
  std::optional<std::string> text = ReadWholeFile(file, &why);
  // No text and no reason means the file doesn't exist; a reason means that reading it failed.
  if (!text && error) {
    *error = file.string() + (why.empty() ? ": missing" : ": cannot be read: " + why);
  }
  return text;
}

}  // namespace

// Inside this function `json` is the text parameter and hides the alias of the same name. The
// lambda may dereference the name because ReadName has set it.
std::vector<Team> ParseClubs(std::string_view json, std::string_view source, std::string* error) {
  return ParseEntries<Team>(json, source, "club", "clubs", kMinimumClubCount, ReadClub,
                            [](const Team& t) -> const std::string& { return *t.teamName; }, error);
}

std::vector<NationalTeam> ParseNationalTeams(std::string_view json, std::string_view source,
                                             std::string* error) {
  return ParseEntries<NationalTeam>(
      json, source, "national side", "national sides", kMinimumNationalTeamCount,
      ReadNationalTeam,
      [](const NationalTeam& t) -> const std::string& { return *t.nationalTeamName; }, error);
}

std::vector<Team> LoadClubs(const std::filesystem::path& file, std::string* error) {
  const std::optional<std::string> text = ReadDataFile(file, error);
  if (!text) return {};
  return ParseClubs(*text, file.string(), error);
}

std::vector<NationalTeam> LoadNationalTeams(const std::filesystem::path& file,
                                            std::string* error) {
  const std::optional<std::string> text = ReadDataFile(file, error);
  if (!text) return {};
  return ParseNationalTeams(*text, file.string(), error);
}

// Clubs are read first, and a fault there returns before the second file is opened, so `error`
// describes one fault only.
GameData LoadGameData(const std::filesystem::path& dataDir, std::string* error) {
  GameData data;
  data.clubs = LoadClubs(dataDir / "clubs.json", error);
  if (data.clubs.empty()) return {};
  data.nationalTeams = LoadNationalTeams(dataDir / "national_teams.json", error);
  // Returns a fresh GameData and not `data`, which by now holds a good club list.
  if (data.nationalTeams.empty()) return {};
  return data;
}

}  // namespace tl
