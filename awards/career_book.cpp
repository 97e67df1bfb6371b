/*
 * Builds an HTML page of a player's career, with its styles and drawings inline, and writes it to
 * disk. The constructor merges the save's record, the club lists and the season ledger into
 * seasons_, and the page's sections then read that list and the record without changing either.
 * Html() joins the sections in a fixed order and restarts the counter that gives inline drawings
 * their ids. WriteCareerBookOfSave runs the whole path from files: check the target, load the game
 * data, read the save, read the ledger, build, write. CareerBook::Of builds the same book from a
 * running player.
 */
#include "awards/career_book.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "art/kit_sprites.h"
#include "career/club_data.h"
#include "career/league_titles.h"
#include "career/nrbf.h"
#include "career/player.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/sprite_svg.h"

namespace tl {
namespace {

std::string Esc(std::string_view text) { return EscapeMarkup(text); }

// The carriage return is in the set so that a history with CRLF line ends parses like one with
// plain newlines. Text made of blanks alone gives an empty string, which ParseSeasonHistory uses
// to spot blank lines.
std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

// Accepts plain digits and nothing else: a sign, a blank or a decimal mark gives no value. The
// limit of nine digits keeps the largest result at 999,999,999, which fits a 32-bit int, so the
// loop needs no overflow test.
std::optional<int> WholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Reads a number written with the given decimal mark by turning that mark into the point strtof
// expects in the C locale: with a comma as separator, "72,5" becomes "72.5". A point is accepted
// as well, whatever the separator. Letters are refused before strtof sees them, which rules out
// exponents, "inf" and "nan".
std::optional<float> NumberIn(std::string_view s, char separator) {
  if (s.empty() || s.size() > 16) return std::nullopt;
  std::string plain(s);
  for (char& c : plain) {
    if (c == separator) c = '.';
    else if (!(c >= '0' && c <= '9') && c != '.' && c != '-') return std::nullopt;
  }
  char* end = nullptr;
  float v = std::strtof(plain.c_str(), &end);
  // The character filter still lets through text such as "1.2.3" or "5-3", where strtof stops
  // early. Requiring it to reach the end of the string turns those into no value instead of a part
  // of the number.
  if (end != plain.c_str() + plain.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The match is exact, case included, and the first club of that name wins. Null entries and clubs
// without a name are passed over. A null result is normal, for instance for a club no longer in
// the list: KitPicture then draws a neutral shirt.
const Team* ClubNamed(const std::vector<const Team*>& clubs, std::string_view name) {
  for (const Team* t : clubs)
    if (t && t->teamName && *t->teamName == name) return t;
  return nullptr;
}

// The page's colours: the game's own (night navy, panels, floodlight gold).
constexpr std::string_view kStyle = R"css(
:root{--deep:#0c1628;--panel:#182640;--band:#1d2d4a;--line:#344868;--text:#f5f7fa;
--muted:#a0aec4;--gold:#ffc400;--ink:#141414;--good:#00c86e;--bad:#eb4034}
*{box-sizing:border-box}
html{background:var(--deep)}
body{margin:0;color:var(--text);background:var(--deep);
font:16px/1.45 "DejaVu Sans","Bitstream Vera Sans",Verdana,sans-serif}
.book{max-width:1180px;margin:0 auto;padding:32px 24px 48px}
.panel{background:var(--panel);border:1px solid var(--line);border-radius:18px;
padding:22px 26px;margin:0 0 22px}
h1{font-size:44px;line-height:1.1;margin:4px 0 6px;font-weight:bold;overflow-wrap:anywhere}
h2{font-size:24px;margin:0 0 14px;font-weight:bold}
h2::before{content:"";display:inline-block;width:10px;height:22px;background:var(--gold);
border-radius:3px;margin-right:10px;vertical-align:-3px}
.kicker{color:var(--gold);font-weight:bold;letter-spacing:.14em;font-size:13px;margin:0}
.sub{color:var(--muted);margin:0;font-size:18px}
.sub b{color:var(--text)}
.cover{display:flex;align-items:center;gap:26px}
.cover .who{flex:1;min-width:0}
.shirt{position:relative;flex:none;width:150px;height:150px}
.shirt svg{width:100%;height:100%}
.shirt .no{position:absolute;left:0;right:0;top:54px;text-align:center;font-weight:bold;
font-size:40px;color:var(--ink);text-shadow:0 0 3px rgba(255,255,255,.9)}
.shirt.dark .no{color:#fff;text-shadow:0 0 3px rgba(0,0,0,.9)}
.nation{display:inline-flex;align-items:center;gap:8px;vertical-align:middle}
.tiles{display:grid;grid-template-columns:repeat(7,1fr);gap:12px;margin-top:20px}
.tile.wide{grid-column:span 2}
.tile{background:var(--band);border-radius:14px;padding:12px 14px}
.tile .k{color:var(--muted);font-size:12px;text-transform:uppercase;letter-spacing:.06em;white-space:nowrap}
.tile .v{font-size:26px;font-weight:bold;overflow-wrap:break-word}
.tile.wide .v{font-size:22px;line-height:1.5}
.tile .v.gold{color:var(--gold)}
.scroll{overflow-x:auto}
table{width:100%;border-collapse:collapse;font-size:16px}
th{color:var(--muted);font-weight:normal;font-size:13px;text-transform:uppercase;
letter-spacing:.06em;text-align:left;padding:6px 8px;border-bottom:2px solid var(--line)}
td{padding:6px 8px;vertical-align:middle;border-bottom:1px solid rgba(52,72,104,.5)}
tbody tr:nth-child(even){background:rgba(255,255,255,.03)}
tr.now{background:rgba(255,196,0,.12)!important;box-shadow:inset 4px 0 0 var(--gold)}
.num{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
.ovr{color:var(--gold);font-weight:bold}
.club{display:flex;align-items:center;gap:10px;min-width:0}
.club span{overflow-wrap:anywhere}
.kit{flex:none;display:block}
.none{color:var(--muted);opacity:.6}
.tag{display:inline-block;background:var(--band);border:1px solid var(--line);border-radius:999px;
padding:1px 9px;font-size:13px;margin:1px 4px 1px 0;white-space:nowrap}
.tag.live{border-color:var(--gold);color:var(--gold)}
.tag.won{background:var(--gold);border-color:var(--gold);color:var(--ink);font-weight:bold}
.note{color:var(--muted);font-size:14px;margin:12px 0 0}
.chart svg.plot{width:100%;height:auto;display:block}
.legend svg{vertical-align:-2px}
.cabinet{display:grid;grid-template-columns:repeat(auto-fill,minmax(150px,1fr));gap:14px}
.trophy{background:var(--band);border-radius:14px;padding:14px 10px 12px;text-align:center}
.trophy svg{display:block;margin:0 auto 6px}
.trophy .name{font-size:14px;font-weight:bold}
.trophy .count{color:var(--gold);font-size:22px;font-weight:bold}
.clubs{display:grid;grid-template-columns:repeat(auto-fill,minmax(210px,1fr));gap:14px}
.card{display:flex;gap:12px;align-items:center;background:var(--band);border-radius:14px;padding:12px}
.card .name{font-weight:bold;overflow-wrap:anywhere}
.card .meta{color:var(--muted);font-size:14px}
footer{color:var(--muted);font-size:13px;text-align:center;margin-top:10px}
@media (max-width:760px){.tiles{grid-template-columns:repeat(3,1fr)}table{min-width:680px}}
@media (max-width:620px){h1{font-size:32px}.shirt{width:110px;height:110px}
.shirt .no{top:38px;font-size:30px}.book{padding:14px 8px 32px}.panel{padding:16px 14px}}
@page{margin:12mm}
@media print{
html,body{background:#fff;color:#111}
table{font-size:11px}th{font-size:9px;padding:3px 4px}td{padding:3px 4px}
.club{gap:5px}.club .kit{width:22px;height:22px}
.tag{font-size:9px;padding:0 5px}
.book{max-width:none;padding:0}
.panel{background:#fff;border:1px solid #bbb;break-inside:avoid}
.tile,.trophy,.card,.tag{background:#f2f4f7;border-color:#ccc}
.sub,.tile .k,th,.note,.card .meta,footer{color:#555}
.sub b,h1,h2{color:#111}
.kicker,.ovr,.tile .v.gold,.trophy .count,.tag.live{color:#8a6200}
.tag.won{background:#ffe08a;color:#111}
tr.now{background:#fff4cc!important}
.scroll{overflow:visible}table{min-width:0!important}
svg{-webkit-print-color-adjust:exact;print-color-adjust:exact}
.chart .grid{stroke:#ccc}.chart .axis{fill:#555}
}
)css";

// The trophies of the cabinet: simple gold figures on a plinth.
std::string TrophyPicture(std::string_view kind, std::string_view title) {
  // The kinds draw their shapes in a view box of 100 by 90, and the plinth shared by them is added
  // afterwards at y 76. A figure should reach down to about there: the league shield ends at 14 +
  // 28 + 34 = 76.
  std::string body;
  if (kind == "league") {
    body = "<path d=\"M28 14h44v28c0 18-10 28-22 34C38 70 28 60 28 42z\" fill=\"#ffc400\"/>"
           "<path d=\"M36 22h28v20c0 12-6 19-14 23-8-4-14-11-14-23z\" fill=\"#e0a800\"/>"
           "<path d=\"M50 30l3.5 7 7.5 1-5.5 5 1.5 7.5L50 47l-7 3.5 1.5-7.5-5.5-5 7.5-1z\" "
           "fill=\"#fff2b0\"/>";
  } else if (kind == "champions") {
    body = "<path d=\"M32 12h36v18c0 14-8 24-18 26-10-2-18-12-18-26z\" fill=\"#ffc400\"/>"
           "<path d=\"M32 18c-14 0-16 22 2 26M68 18c14 0 16 22-2 26\" fill=\"none\" "
           "stroke=\"#ffc400\" stroke-width=\"6\"/>"
           "<rect x=\"46\" y=\"55\" width=\"8\" height=\"14\" fill=\"#e0a800\"/>"
           "<rect x=\"38\" y=\"67\" width=\"24\" height=\"7\" rx=\"2\" fill=\"#ffc400\"/>";
  } else if (kind == "euro") {
    body = "<path d=\"M22 18h56c0 22-12 34-28 36-16-2-28-14-28-36z\" fill=\"#ffc400\"/>"
           "<path d=\"M30 24h40c-2 14-10 22-20 24-10-2-18-10-20-24z\" fill=\"#e0a800\"/>"
           "<rect x=\"46\" y=\"53\" width=\"8\" height=\"16\" fill=\"#ffc400\"/>"
           "<rect x=\"36\" y=\"67\" width=\"28\" height=\"7\" rx=\"2\" fill=\"#ffc400\"/>";
  } else if (kind == "world") {
    body = "<circle cx=\"50\" cy=\"28\" r=\"17\" fill=\"#ffc400\"/>"
           "<path d=\"M34 26c10 4 22 4 32 0M38 16c8 6 16 6 24 0M44 12c-4 10-4 22 2 32\" "
           "fill=\"none\" stroke=\"#b88a00\" stroke-width=\"2.5\"/>"
           "<path d=\"M38 44c4 8 4 16 2 25h20c-2-9-2-17 2-25z\" fill=\"#ffc400\"/>"
           "<rect x=\"36\" y=\"67\" width=\"28\" height=\"7\" rx=\"2\" fill=\"#e0a800\"/>";
  } else {  // the golden ball
    // Any kind not matched above lands here too; Cabinet relies on that with its "ball" entry.
    body = "<circle cx=\"50\" cy=\"38\" r=\"26\" fill=\"#ffc400\"/>"
           "<path d=\"M50 26l11 8-4 13H43l-4-13z\" fill=\"#b88a00\"/>"
           "<path d=\"M50 26V13M61 34l12-5M57 47l8 11M43 47l-8 11M39 34l-12-5\" "
           "stroke=\"#b88a00\" stroke-width=\"3\"/>"
           "<circle cx=\"50\" cy=\"38\" r=\"26\" fill=\"none\" stroke=\"#e0a800\" stroke-width=\"2\"/>";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 90\" width=\"84\" "
         "height=\"76\" role=\"img\"><title>" +
         Esc(title) + "</title>" + body +
         "<rect x=\"28\" y=\"76\" width=\"44\" height=\"10\" rx=\"3\" fill=\"#6b4a1e\"/></svg>";
}

// True for a shirt dark enough that a number on it reads in white.
bool IsDark(const Rgb& p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2] < 140.0f; }

}  // namespace

// Splits the history into one entry per non-blank line, with age, club and overall parted by runs
// of two spaces. The first run ends the age and the last one starts the overall, so a club name
// may hold single or double spaces itself: "19  North  End  72" gives 19, "North  End" and 72.
std::vector<HistoryLine> ParseSeasonHistory(std::string_view history, char decimalSeparator) {
  std::vector<HistoryLine> lines;
  size_t start = 0;
  // After a final newline start equals the size; the view is then empty and is skipped, and start
  // has already moved past the end. Moving it before the continue is what lets the loop finish on
  // blank lines.
  while (start <= history.size()) {
    size_t end = history.find('\n', start);
    if (end == std::string_view::npos) end = history.size();
    std::string_view raw = history.substr(start, end - start);
    start = end + 1;
    if (Trim(raw).empty()) continue;
    HistoryLine line;
    size_t first = raw.find("  ");
    size_t last = raw.rfind("  ");
    if (first != std::string_view::npos && last != first) {
      line.age = WholeNumber(Trim(raw.substr(0, first)));
      line.club = Trim(raw.substr(first + 2, last - first - 2));
      line.overallText = Trim(raw.substr(last + 2));
      line.overall = NumberIn(line.overallText, decimalSeparator);
    }
    // A line is taken apart completely or not at all. If the age or the overall can't be read, the
    // whole trimmed line is kept in the club's place, so the reader still sees what the save said,
    // and the missing age later keeps it out of the ledger lookup.
    if (!line.age || !line.overall) line = HistoryLine{std::nullopt, Trim(raw), std::nullopt, {}};
    lines.push_back(std::move(line));
    if (end == history.size()) break;
  }
  return lines;
}

// A tens digit of 1 is tested first because 11, 12 and 13 take "th" although they end in 1, 2 and
// 3; the same goes for 111. So 12 gives "12th", while 22 gives "22nd".
std::string Ordinal(int n) {
  int tens = (n / 10) % 10, unit = n % 10;
  const char* suffix = tens == 1 ? "th" : unit == 1 ? "st" : unit == 2 ? "nd" : unit == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

// Works in three steps whose order matters: the history's lines, then an added entry for the
// current season if the history lacks it, then the record's live figures laid over the last entry.
// The ledger may be null, and what is needed from it is copied into the seasons here, so it need
// not outlive the call.
CareerBook::CareerBook(const PlayerData& record, const std::vector<const Team*>& clubs,
                       const std::vector<const NationalTeam*>& nationalTeams,
                       char decimalSeparator, const SeasonLedger* ledger)
    : record_(record), clubs_(clubs), separator_(decimalSeparator) {
  // The sign is tested before the cast, because -1 turned into size_t would be a huge index. A
  // record with an index outside its list still gives a book: the cover leaves out the nation or
  // shows a dash for the club.
  if (record.pntIndex >= 0 && size_t(record.pntIndex) < nationalTeams.size())
    nation_ = nationalTeams[size_t(record.pntIndex)];
  if (record.pTeam >= 0 && size_t(record.pTeam) < clubs.size())
    currentClub_ = clubs[size_t(record.pTeam)];

  // A missing history and an empty one both parse to no lines, so the difference is noted here for
  // the table's closing note.
  historyMissing_ = !record.pSaver;
  for (HistoryLine& line : ParseSeasonHistory(record.pSaver ? *record.pSaver : "", separator_)) {
    Season s;
    s.age = line.age;
    s.club = line.club;
    s.team = ClubNamed(clubs_, line.club);
    s.overall = line.overall;
    s.overallText = line.overallText;
    // The ledger is looked up by age and club together, so a line whose age could not be read gets
    // no ledger figures. The condition groups as (ledger and age) first, then the lookup or null.
    if (const LedgerSeason* kept = ledger && s.age ? ledger->Find(*s.age, s.club) : nullptr)
      TakeFromLedger(s, *kept);
    seasons_.push_back(std::move(s));
  }

  // The season the save is in: its age is raised at the tenth match, so once this
  // season's step has been taken the season's own age is one less.
  if (!record.pName && seasons_.empty() && record.pMatchCount == 0) return;  // no career yet
  int seasonAge = SeasonAgeOf(record.pAge, record.pAgeCont, record.pMatchCount);
  // The history's last line is compared with the season's age to see whether the current season is
  // already in the list. Without this check a season whose line has been written would show twice.
  // A last line without a readable age compares unequal, so an entry is added after it.
  bool written = !seasons_.empty() && seasons_.back().age == seasonAge;
  if (!written) {
    Season s;
    s.age = seasonAge;
    // A player without a club gets an empty name; the table prints "no club" for it and Clubs()
    // passes it over.
    s.club = currentClub_ && currentClub_->teamName ? *currentClub_->teamName : "";
    s.team = currentClub_;
    s.overall = record.pOvr;
    s.overallText = Number(record.pOvr);
    // Marks an entry made from the record rather than from the history. It gets the "in progress"
    // tag in the table and is left out of the cover's count of seasons.
    s.lineWritten = false;
    if (const LedgerSeason* kept = ledger ? ledger->Find(seasonAge, s.club) : nullptr)
      TakeFromLedger(s, *kept);
    seasons_.push_back(std::move(s));
  }
  // The record's own figures for the season it is in, where it still holds them.
  Season& now = seasons_.back();
  // The list can't be empty at this point, and its last entry is the current season whether it was
  // read or just added, so one row gets the gold band.
  now.inProgress = true;
  // The record replaces the ledger's rating here, and the placing below once a match has been
  // played, because the record is the live state of this season. Cups are merged instead.
  now.rating = record.pScore;
  int count = record.pMatchCount;
  if (count >= 1) {
    const std::array<int, 9> others = {record.ptP1, record.ptP2, record.ptP3,
                                       record.ptP4, record.ptP5, record.ptP6,
                                       record.ptP7, record.ptP8, record.ptP9};
    // The place is one more than the number of rivals with strictly more points, so level teams
    // share the better place. With 20 points against rivals on 25, 22, 20 and less, two are above
    // and the result is "3rd".
    int above = int(std::count_if(others.begin(), others.end(),
                                  [&](int p) { return p > record.ppT; }));
    now.placing = Ordinal(above + 1);
    // The suffix also matters to SeasonTable, which shows the champions tag for a placing of
    // exactly "1st": "1st after 6" is a lead, not a title.
    if (count < 10) now.placing += " after " + std::to_string(count);
  }
  // Searches for the cup's name inside the entries already there, so that "won the World Cup" from
  // the ledger keeps a weaker "in the World Cup" from being added beside it.
  auto add = [&](const char* cup) {
    if (std::none_of(now.cups.begin(), now.cups.end(),
                     [&](const std::string& c) { return c.find(cup) != std::string::npos; }))
      now.cups.push_back(std::string("in the ") + cup);
  };
  if (count >= 1) {
    if (record.pChampionsL) add("Champions Cup");
    if (record.pEuL) add("Euro Cup");
    if (record.pIsOnWorldC) add("World Cup");
    // From here on an empty cup list means that he played in none, and the table shows it
    // differently from a season whose cups were not recorded.
    now.cupsKept = true;
  }
}

// Fills in what a history line doesn't hold: rating, placing, cups and golden ball. It appends to
// the cups without looking for duplicates, so it must run at most once per season, as the
// constructor does.
void CareerBook::TakeFromLedger(Season& s, const LedgerSeason& kept) {
  s.rating = kept.rating;
  if (kept.place) {
    s.placing = Ordinal(*kept.place);
    if (kept.placedAfter < 10) s.placing += " after " + std::to_string(kept.placedAfter);
  }
  // A win takes the place of mere participation, and several wins are counted in one entry: two
  // give "won the World Cup ×2". SeasonTable picks the gold tag by the leading "won", so this
  // wording can't change on its own.
  auto cup = [&](const char* name, bool played, int won) {
    if (won > 1) s.cups.push_back("won the " + std::string(name) + " ×" + std::to_string(won));
    else if (won == 1) s.cups.push_back("won the " + std::string(name));
    else if (played) s.cups.push_back("in the " + std::string(name));
  };
  cup("Champions Cup", kept.championsCup, kept.championsCupsWon);
  cup("Euro Cup", kept.euroCup, kept.euroCupsWon);
  cup("World Cup", kept.worldCup, kept.worldCupsWon);
  s.cupsKept = true;
  // The exact text "won" is what SeasonTable compares with to show the tag; a place is stored as
  // an ordinal instead, and with neither the field is left as it was.
  if (kept.goldenBallWon) s.goldenBall = "won";
  else if (kept.goldenBallPlace) s.goldenBall = Ordinal(*kept.goldenBallPlace);
}

CareerBook CareerBook::Of(const Player& player, char decimalSeparator) {
  Engine& engine = player.GetEngine();
  std::string error;
  SeasonLedger ledger = SeasonLedger::Read(engine.playerDataDir, &error);
  // An unreadable ledger is logged and does not stop the book: it is still built from the record,
  // with whatever Read returned.
  if (!error.empty()) engine.log.Info("career book without the season ledger: " + error);
  return CareerBook(PlayerDataFrom(player), player.teamList, player.nationalTeams,
                    decimalSeparator, &ledger);
}

std::string CareerBook::Number(float value) const { return FormatFloat(value, separator_); }

// Takes a null team and draws a plain grey-blue shirt for it, so callers can pass the result of
// ClubNamed directly.
std::string CareerBook::KitPicture(const Team* team, float size, std::string_view title) const {
  // The drawings all sit in one HTML document, where ids must be unique, so each takes the next
  // number. The counter is shared by kits and emblems and changes even in these const methods.
  std::string id = "k" + std::to_string(++pictures_);
  nlohmann::json sprite =
      team ? MakeKitSprite(team->kit.pattern, team->kit.primary, team->kit.secondary)
           : MakeKitSprite("plain", Rgb{96, 112, 140}, Rgb{160, 174, 196});
  std::string svg = SpriteSvg(sprite, id, size, size, title);
  // Position 4 is just after "<svg", so the class becomes the first attribute. This depends on
  // SpriteSvg returning text that begins with that tag.
  return svg.insert(4, " class=\"kit\"");
}

std::string CareerBook::Cover() const {
  std::string name = record_.pName && !record_.pName->empty() ? *record_.pName : "A footballer";
  std::string number = record_.pNumber ? *record_.pNumber : "";
  std::string out = "<header class=\"panel\"><div class=\"cover\">";

  // The national side's shirt with his number on it.
  std::string nationName = nation_ && nation_->nationalTeamName ? *nation_->nationalTeamName : "";
  {
    std::string shirt;
    // True suits the neutral shirt used when there is no nation: its primary colour 96, 112, 140
    // weighs about 20.4 + 80.1 + 10.1 = 110.6, under the limit of 140 in IsDark, so the number is
    // white.
    bool dark = true;
    if (nation_) {
      // Drawn here and not through KitPicture, which takes a Team and adds the "kit" class. The
      // style sheet sizes this one from its "shirt" box.
      std::string id = "k" + std::to_string(++pictures_);
      shirt = SpriteSvg(MakeKitSprite(nation_->kit.pattern, nation_->kit.primary,
                                      nation_->kit.secondary),
                        id, 150, 150, nationName + " kit");
      dark = IsDark(nation_->kit.primary);
    } else {
      shirt = KitPicture(nullptr, 150, "kit");
    }
    // The number comes after the drawing inside the same box, and the style sheet places it over
    // the shirt; "dark" switches it from dark ink to white.
    out += std::string("<div class=\"shirt") + (dark ? " dark" : "") + "\">" + shirt;
    if (!number.empty()) out += "<div class=\"no\">" + Esc(number) + "</div>";
    out += "</div>";
  }

  out += "<div class=\"who\"><p class=\"kicker\">TOUCHLINE · CAREER BOOK</p><h1>" + Esc(name) +
         "</h1><p class=\"sub\">";
  // Entries are finished HTML and are joined below without escaping, so text from the save or the
  // game data has to be escaped when it is put in.
  std::vector<std::string> facts;
  if (!number.empty()) facts.push_back("No. <b>" + Esc(number) + "</b>");
  // The club number is mentioned when both numbers are known and differ; otherwise it would repeat
  // the one before it.
  if (record_.pKitNumber && record_.pNumber && *record_.pKitNumber != *record_.pNumber)
    facts.push_back("wears <b>" + Esc(*record_.pKitNumber) + "</b> at his club");
  if (nation_) {
    std::string id = "e" + std::to_string(++pictures_);
    facts.push_back("<span class=\"nation\">" +
                    SpriteSvg(MakeEmblemSprite(nation_->emblem.device, nation_->emblem.primary,
                                               nation_->emblem.secondary),
                              id, 28, 28, nationName + " emblem") +
                    "<b>" + Esc(nationName) + "</b></span>");
  }
  if (record_.pLoyalty > 2) facts.push_back("club captain");
  for (size_t i = 0; i < facts.size(); ++i) out += (i ? " · " : "") + facts[i];
  out += "</p></div></div>";

  // The career at a glance.
  int seasonsPlayed = int(std::count_if(seasons_.begin(), seasons_.end(),
                                        [](const Season& s) { return s.lineWritten; }));
  std::string club = currentClub_ && currentClub_->teamName ? *currentClub_->teamName : "—";
  // The value is inserted as markup, unescaped: the club's name is passed through Esc by the
  // caller, and the other values are numbers formatted here.
  auto tile = [](std::string_view key, const std::string& value, bool gold, bool wide = false) {
    return std::string("<div class=\"tile") + (wide ? " wide" : "") + "\"><div class=\"k\">" + std::string(key) + "</div><div class=\"v" +
           (gold ? " gold" : "") + "\">" + value + "</div></div>";
  };
  // The style sheet lays the tiles in seven columns. Five single tiles and the double-width club
  // fill them exactly, 5 + 2 = 7, so another tile would start a second row.
  out += "<div class=\"tiles\">";
  out += tile("Age", std::to_string(record_.pAge), false);
  out += tile("Club", Esc(club), false, true);
  out += tile("Rating", Number(record_.pScore) + " / 5", true);
  out += tile("Overall", Number(record_.pOvr), true);
  out += tile("Seasons", std::to_string(seasonsPlayed), false);
  out += tile("Golden balls", std::to_string(record_.pHasDor), record_.pHasDor > 0);
  out += "</div></header>";
  return out;
}

// Renders one row per entry of seasons_ in the order the constructor left them, oldest line first
// as in the history. Figures that are absent show a dash rather than a zero, which would read as a
// real result.
std::string CareerBook::SeasonTable() const {
  std::string out = "<section class=\"panel\"><h2>Season by season</h2>";
  if (seasons_.empty()) {
    out += "<p class=\"note\">No season yet: the book fills in as the career is played.</p>";
    if (historyMissing_ && record_.pName)
      out += "<p class=\"note\">This save keeps no season history.</p>";
    return out + "</section>";
  }
  out += "<div class=\"scroll\"><table><thead><tr><th class=\"num\">Age</th><th>Club</th><th class=\"num\">Rating</th>"
         "<th class=\"num\">Overall</th><th>League</th><th>Cups</th><th class=\"num\">"
         "Golden ball</th></tr></thead><tbody>";
  // Two dashes carry different meanings: this short one with its tooltip stands for a figure that
  // was not recorded, the long one in the cups column for a season known to have had none.
  const std::string unknown = "<span class=\"none\" title=\"not kept for this season\">–</span>";
  for (const Season& s : seasons_) {
    out += s.inProgress ? "<tr class=\"now\">" : "<tr>";
    out += "<td class=\"num\"><b>" + (s.age ? std::to_string(*s.age) : std::string("—")) + "</b></td>";
    out += "<td><div class=\"club\">" + KitPicture(s.team, 40, s.club.empty() ? "kit" : s.club + " kit") +
           "<span>" + (s.club.empty() ? std::string("no club") : Esc(s.club));
    // The band and the tag end at different times: once the season's line is in the history the
    // tag goes, but the row stays highlighted as the latest season.
    if (s.inProgress && !s.lineWritten) out += " <span class=\"tag live\">in progress</span>";
    out += "</span></div></td>";
    out += "<td class=\"num\">" + (s.rating ? Number(*s.rating) : unknown) + "</td>";
    // Shows the overall as the save wrote it instead of formatting the parsed number again, so no
    // digits are lost or added.
    out += "<td class=\"num ovr\">" + (s.overallText.empty() ? unknown : Esc(s.overallText)) + "</td>";
    out += "<td>";
    if (!s.placing.empty()) {
      out += Esc(s.placing);
      // A whole-text comparison, so a placing with "after" and a match count gets no tag.
      if (s.placing == "1st") out += " <span class=\"tag live\">champions</span>";
    } else {
      out += unknown;
    }
    out += "</td><td>";
    for (const std::string& cup : s.cups)
      out += std::string(cup.rfind("won", 0) == 0 ? "<span class=\"tag won\">" : "<span class=\"tag live\">") +
             Esc(cup) + "</span>";
    if (s.cups.empty()) out += s.cupsKept ? "<span class=\"none\">—</span>" : unknown;
    out += "</td><td class=\"num\">";
    if (s.goldenBall == "won") out += "<span class=\"tag won\">won</span>";
    else if (!s.goldenBall.empty()) out += Esc(s.goldenBall);
    else out += unknown;
    out += "</td></tr>";
  }
  out += "</tbody></table></div>";
  out += "<p class=\"note\">Each season's line (age, club, overall) is written after its ninth "
         "league match; its rating, league placing, cups and golden ball come from the game's "
         "season ledger beside the save. A “–” marks a figure not kept (a season played before "
         "the ledger, or a ledger lost). The gold band is the season in progress; the trophy "
         "cabinet counts every title, cup and golden ball of the career.";
  if (historyMissing_)
    out += " This save keeps no season history, so only the season in progress is shown.";
  out += "</p></section>";
  return out;
}

// Draws the plot by hand as SVG: grid and axis figures first, then the overall's line, then the
// markers and ages. SVG paints in document order, so this order keeps the dots above the line and
// the line above the grid.
std::string CareerBook::Chart() const {
  std::string out = "<section class=\"panel chart\"><h2>Rating and overall</h2>";
  std::vector<const Season*> points;
  // A season with one of the two figures is kept, so the loops below have to test the figure they
  // draw.
  for (const Season& s : seasons_)
    if (s.overall || s.rating) points.push_back(&s);
  if (points.empty()) {
    return out + "<p class=\"note\">The chart starts with the first season.</p></section>";
  }
  // Overall on 0–100 at the left, rating on 0–5 at the right: one grid serves both.
  const float w = 900, h = 320, left = 56, right = 56, top = 20, bottom = 46;
  // The margins leave a plot of 900 - 56 - 56 = 788 by 320 - 20 - 46 = 254 units. The same 900 and
  // 320 stand in the viewBox text below and have to change with w and h.
  const float plotW = w - left - right, plotH = h - top - bottom;
  // Seasons are spaced evenly by position, not by age. A single point goes in the middle, since
  // the general formula would divide by zero.
  auto x = [&](size_t i) {
    return points.size() == 1 ? left + plotW / 2
                              : left + plotW * float(i) / float(points.size() - 1);
  };
  // SVG's y grows downwards, hence the 1 minus. An overall of 75 lies at 20 + 254 × 0.25 = 83.5.
  // Values off the scale are held at its edge so that their markers stay inside the plot.
  auto y = [&](float overall) { return top + plotH * (1 - std::clamp(overall, 0.0f, 100.0f) / 100); };
  // Holds the fixed markup and its numbers; snprintf would cut anything longer than 159
  // characters. Text of varying length, such as the tooltips, is appended to the string outside
  // the buffer.
  char buf[160];
  out += "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 900 320\" role=\"img\">"
         "<title>Rating and overall by season</title>";
  // Six lines serve both scales: step 3 is labelled 60 on the left and 3 on the right.
  for (int g = 0; g <= 5; ++g) {
    float gy = y(float(g * 20));
    std::snprintf(buf, sizeof buf,
                  "<line class=\"grid\" x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"#344868\" "
                  "stroke-width=\"1\"/>",
                  double(left), double(gy), double(w - right), double(gy));
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "<text class=\"axis\" x=\"%g\" y=\"%g\" text-anchor=\"end\" fill=\"#a0aec4\" "
                  "font-size=\"14\">%d</text>",
                  double(left - 10), double(gy + 5), g * 20);
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "<text class=\"axis\" x=\"%g\" y=\"%g\" fill=\"#a0aec4\" font-size=\"14\">%d</text>",
                  double(w - right + 10), double(gy + 5), g);
    out += buf;
  }
  std::string line;
  for (size_t i = 0; i < points.size(); ++i) {
    // A season without an overall is left out of the line, which runs straight on to the next one.
    // Positions still come from the index in points, so the line meets the dots drawn later.
    if (!points[i]->overall) continue;
    std::snprintf(buf, sizeof buf, "%s%g,%g", line.empty() ? "" : " ", double(x(i)),
                  double(y(*points[i]->overall)));
    line += buf;
  }
  if (!line.empty())
    out += "<polyline points=\"" + line +
           "\" fill=\"none\" stroke=\"#ffc400\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
  // Rounds the division by 14 up, to keep the ages from crowding: 14 points give (14 + 13) / 14 =
  // 1 and are all labelled, 15 give 2, and 30 give 3. The last point is labelled as well, whatever
  // the step.
  size_t labelEvery = std::max<size_t>(1, (points.size() + 13) / 14);
  for (size_t i = 0; i < points.size(); ++i) {
    const Season& s = *points[i];
    if (s.overall) {
      std::snprintf(buf, sizeof buf,
                    "<circle cx=\"%g\" cy=\"%g\" r=\"6\" fill=\"#ffc400\" stroke=\"#0c1628\" "
                    "stroke-width=\"2\"><title>",
                    double(x(i)), double(y(*s.overall)));
      out += buf + Esc("Overall " + s.overallText) + "</title></circle>";
    }
    if (s.rating) {  // a diamond, told from the overall's dots by shape as well as colour
      // Times 20 brings the 0–5 rating onto the 0–100 scale: 3.5 becomes 70 and lies at 20 + 254 ×
      // 0.3 = 96.2. The path starts at the diamond's top corner, 8 above its centre, which
      // explains the cy - 8 below.
      float cx = x(i), cy = y(*s.rating * 20);
      std::snprintf(buf, sizeof buf,
                    "<path d=\"M%g %gl8 8-8 8-8-8z\" fill=\"#f5f7fa\" stroke=\"#0c1628\" "
                    "stroke-width=\"2\"><title>",
                    double(cx), double(cy - 8));
      out += buf + Esc("Rating " + Number(*s.rating)) + "</title></path>";
    }
    if (i % labelEvery == 0 || i + 1 == points.size()) {
      std::snprintf(buf, sizeof buf,
                    "<text class=\"axis\" x=\"%g\" y=\"%g\" text-anchor=\"middle\" fill=\"#a0aec4\" "
                    "font-size=\"14\">",
                    double(x(i)), double(h - bottom + 22));
      out += buf + (s.age ? std::to_string(*s.age) : std::string("?")) + "</text>";
    }
  }
  std::snprintf(buf, sizeof buf,
                "<text class=\"axis\" x=\"%g\" y=\"%g\" text-anchor=\"middle\" fill=\"#a0aec4\" "
                "font-size=\"13\">age</text>",
                double(left + plotW / 2), double(h - 6));
  out += buf;
  out += "</svg><p class=\"note legend\"><svg width=\"14\" height=\"14\" viewBox=\"0 0 14 14\">"
         "<circle cx=\"7\" cy=\"7\" r=\"6\" fill=\"#ffc400\"/></svg> Overall (0–100, left) "
         "&nbsp; <svg width=\"14\" height=\"14\" viewBox=\"0 0 14 14\"><path d=\"M7 0l7 7-7 7-7-7z\" "
         "fill=\"#f5f7fa\"/></svg> Rating (0–5, right)</p>";
  return out + "</section>";
}

// Counts come from the record's career totals, not from seasons_, so seasons with nothing in the
// ledger don't lower them.
std::string CareerBook::Cabinet() const {
  struct Entry {
    std::string_view kind;
    std::string_view name;
    int count;
  };
  std::vector<Entry> entries;
  // The table pairs a league's name with a pointer to the record's member that counts its titles,
  // so leagues are added there and not here.
  for (const LeagueTitleCount& l : kLeagueTitleCounts) entries.push_back({"league", l.league, record_.*l.count});
  entries.push_back({"champions", "Champions Cup", record_.pChampL});
  entries.push_back({"euro", "Euro Cup", record_.pEuroL});
  entries.push_back({"world", "World Cup", record_.pWorldC});
  entries.push_back({"ball", "Golden ball", record_.pHasDor});
  std::string out = "<section class=\"panel\"><h2>Trophy cabinet</h2>";
  std::string shelf;
  int total = 0;
  for (const Entry& e : entries) {
    // Leaving out zero and negative counts also keeps total at zero exactly when the shelf is
    // empty, which the test after the loop relies on.
    if (e.count <= 0) continue;
    total += e.count;
    std::string name = std::string(e.name) + (e.kind == "league" ? " title" : "");
    shelf += "<div class=\"trophy\">" + TrophyPicture(e.kind, name) + "<div class=\"name\">" +
             Esc(name) + "</div><div class=\"count\">× " + std::to_string(e.count) + "</div></div>";
  }
  if (total == 0)
    return out + "<p class=\"note\">The cabinet is still empty: win a league, a cup or the golden "
                 "ball and it takes its place here.</p></section>";
  return out + "<div class=\"cabinet\">" + shelf + "</div><p class=\"note\">" +
         std::to_string(total) + (total == 1 ? " honour" : " honours") + " in all.</p></section>";
}

// Gathers the seasons by club name, one card per club in order of first appearance. A player who
// returns to a club adds to its existing card. Unlike the cover's tile, the count here includes
// the season in progress.
std::string CareerBook::Clubs() const {
  struct Stay {
    std::string name;
    const Team* team = nullptr;
    int seasons = 0;
    std::vector<int> ages;
  };
  std::vector<Stay> stays;
  for (const Season& s : seasons_) {
    if (s.club.empty()) continue;
    auto it = std::find_if(stays.begin(), stays.end(), [&](const Stay& st) { return st.name == s.club; });
    if (it == stays.end()) {
      stays.push_back({s.club, s.team, 0, {}});
      // push_back may move the elements and invalidate iterators, so the new entry's iterator is
      // taken afresh from the end.
      it = stays.end() - 1;
    }
    it->seasons += 1;
    if (s.age) it->ages.push_back(*s.age);
  }
  std::string out = "<section class=\"panel\"><h2>Clubs</h2>";
  if (stays.empty()) return out + "<p class=\"note\">No club yet.</p></section>";
  out += "<div class=\"clubs\">";
  for (const Stay& st : stays) {
    std::string meta = st.team && st.team->teamLeague ? Esc(*st.team->teamLeague) : "";
    // The ages he played there, in runs: "age 19–20, 27–28".
    std::string span;
    // Joins consecutive ages into runs. For 19, 20, 27, 28 the inner loop carries j to 20, giving
    // "19–20", then starts again at 27 and gives "27–28". A run of one prints a single age. The
    // loop header has no step because i jumps past the run at the bottom.
    for (size_t i = 0; i < st.ages.size();) {
      size_t j = i;
      while (j + 1 < st.ages.size() && st.ages[j + 1] == st.ages[j] + 1) ++j;
      span += (span.empty() ? "age&nbsp;" : ", ") + std::to_string(st.ages[i]) +
              (j > i ? "–" + std::to_string(st.ages[j]) : "");
      i = j + 1;
    }
    std::string seasons = std::to_string(st.seasons) + (st.seasons == 1 ? "&nbsp;season" : "&nbsp;seasons");
    out += "<div class=\"card\">" + KitPicture(st.team, 64, st.name + " kit") +
           "<div><div class=\"name\">" + Esc(st.name) + "</div><div class=\"meta\">" + meta +
           (meta.empty() ? "" : " · ") + seasons + (span.empty() ? "" : " · " + span) +
           "</div></div></div>";
  }
  return out + "</div></section>";
}

std::string CareerBook::Html() const {
  // Restarting the ids makes repeated calls give the same page. As the counter is a member, two
  // threads must not render the same book at once.
  pictures_ = 0;
  std::string name = record_.pName && !record_.pName->empty() ? *record_.pName : "A footballer";
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
      "<title>" + Esc(name) + " · Career book</title><style>";
  out += kStyle;
  out += "</style></head><body><main class=\"book\">";
  out += Cover();
  out += SeasonTable();
  out += Chart();
  out += Cabinet();
  out += Clubs();
  out += "<footer>Made by Touchline from the career's save.</footer></main></body></html>\n";
  return out;
}

// Tries the save first and its backup second, and returns the first that decodes. On failure error
// receives one reason, chosen to be the most telling of the two attempts.
std::optional<PlayerData> ReadSavedCareer(const std::filesystem::path& dataFolder,
                                          std::string* error, const TextBounds& bounds) {
  std::string why;
  for (const std::filesystem::path& file : {SaveFilePath(dataFolder), SaveBackupPath(dataFolder)}) {
    std::string decodeError;
    FileRead read = ReadFileWithin(file, kLargestSave);
    if (read.fault == FileRead::Fault::kNoAccess || read.fault == FileRead::Fault::kFailed) {
      // Not a damaged save: a book of the older backup would pass for the career's.
      if (error) *error = read.error;
      return std::nullopt;
    }
    if (!read.bytes) {
      // An empty error with no bytes is taken as a file that isn't there. The first reason is
      // kept, since the save itself matters more than its backup.
      if (why.empty()) why = read.error.empty() ? "no career saved in " + dataFolder.string() : read.error;
      continue;
    }
    std::optional<PlayerData> record = DecodePlayerData(*read.bytes, &decodeError);
    if (!record) {
      // A damaged file says more than a missing one, so it replaces the "no career" text but not
      // an earlier fault. With the save missing and the backup damaged, the message names the
      // backup. The prefix tested here must match the wording above.
      if (why.empty() || why.rfind("no career", 0) == 0) why = file.string() + ": " + decodeError;
      continue;
    }
    // Both steps change the record in place, whichever file it came from, so callers get it
    // already within the game's limits and text bounds.
    ClampToReach(*record);
    CutToBounds(*record, bounds);
    return record;
  }
  if (error) *error = why;
  return std::nullopt;
}

// Returns a message for a file name the book must not be written to, or an empty string if there
// is no objection. A file that doesn't exist yet passes the first checks, and it needs the folder
// test all the same: one of the game's files may simply not have been created so far.
std::string CareerBookTargetProblem(const std::filesystem::path& file,
                                    const std::filesystem::path& dataFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status looks at the link itself; plain status would follow it and report the target,
  // and the first check below could not see the link.
  const fs::file_status status = fs::symlink_status(file, ec);
  if (fs::is_symlink(status))
    return file.string() + " is a symbolic link, which the book would replace: give the file it "
                           "points to, or a new name";
  if (fs::is_directory(status)) return file.string() + " is a folder: give a file name";
  if (fs::exists(status) && !fs::is_regular_file(status))
    return file.string() + " is not a regular file (a device, a pipe or a socket): give a file name";
  // A name the game keeps in its data folder, however the folder is spelt.
  const std::string name = file.filename().string();
  // A bare name such as "book.html" has an empty parent, which stands for the current folder.
  const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // equivalent compares the folders themselves, so links and different spellings are seen through.
  // It can fail, for instance when a folder doesn't exist, and then the normalised absolute paths
  // are compared as text.
  bool inDataFolder = fs::equivalent(parent, dataFolder, ec);
  if (ec) inDataFolder = fs::absolute(parent, ec).lexically_normal() ==
                         fs::absolute(dataFolder, ec).lexically_normal();
  if (inDataFolder) {
    const fs::path kept[] = {SaveFilePath(dataFolder), SeasonLedger::PathIn(dataFolder),
                             dataFolder / "settings.json", dataFolder / "touchline.lock",
                             dataFolder / "touchline.log"};
    for (const fs::path& p : kept) {
      const std::string keptName = p.filename().string();  // also its copies: .bak, .bad, .tmp…
      // The point after the name matters: "settings.json.bak" is refused with "settings.json",
      // while "settings.json2" is allowed.
      if (name == keptName || name.rfind(keptName + ".", 0) == 0)
        return file.string() + " is one of the game's own files in its data folder: give another name";
    }
  }
  return {};
}

// Returns false with a reason in error if the target, the game data, the save or the writing
// fails. The target is checked first, so a refused name costs no reading.
bool WriteCareerBookOfSave(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& gameData,
                           const std::filesystem::path& file, char decimalSeparator,
                           std::string* error, std::string* warning) {
  if (std::string problem = CareerBookTargetProblem(file, dataFolder); !problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  GameData data = LoadGameData(gameData, error);
  // No clubs counts as a failed load: the record refers to its club by position in this list.
  if (data.clubs.empty()) return false;
  std::optional<PlayerData> record =
      ReadSavedCareer(dataFolder, error, TextBoundsFor(data.clubs, data.nationalTeams));
  if (!record) return false;
  // The book takes lists of pointers, while the loaded data holds the objects. The lists keep the
  // loaded order without gaps, because the record's pTeam and pntIndex are positions in them. The
  // pointers hold as long as data is alive and its vectors are not changed.
  std::vector<const Team*> clubs;
  std::vector<const NationalTeam*> sides;
  for (const Team& t : data.clubs) clubs.push_back(&t);
  for (const NationalTeam& n : data.nationalTeams) sides.push_back(&n);
  std::string ledgerError;
  SeasonLedger ledger = SeasonLedger::Read(dataFolder, &ledgerError);
  // Trouble with the ledger goes to warning, not error, and the book is still written.
  if (!ledgerError.empty() && warning) *warning = "season ledger left out: " + ledgerError;
  return WriteCareerBook(file, CareerBook(*record, clubs, sides, decimalSeparator, &ledger).Html(),
                         error);
}

// Writes finished HTML without checking the target. A name chosen by the user should go through
// CareerBookTargetProblem first, as WriteCareerBookOfSave does.
bool WriteCareerBook(const std::filesystem::path& file, std::string_view html, std::string* error) {
  return WriteFileAtomically(file, html, true, error);
}

}  // namespace tl
