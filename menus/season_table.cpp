#include "menus/season_table.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

constexpr float kLineHeight = 1.25f;  // line height as a multiple of the type size

struct Season {
  std::string_view age, club, overall;
};

// One history line: age, club and overall, separated by two blanks (a club's name
// has single blanks only).
Season Split(std::string_view line) {
  Season s;
  const std::size_t first = line.find("  ");
  const std::size_t last = line.rfind("  ");
  if (first == std::string_view::npos) {
    s.club = line;
    return s;
  }
  s.age = line.substr(0, first);
  if (last == first) {
    s.overall = line.substr(first + 2);
    return s;
  }
  s.club = line.substr(first + 2, last - first - 2);
  s.overall = line.substr(last + 2);
  return s;
}

}  // namespace

void SeasonTable::OnEnable() {
  TextLabel* history = Object().Get<TextLabel>();
  if (!history) return;
  history->enabled = false;  // the columns show it

  std::vector<Season> seasons;
  std::string_view rest = history->text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (!line.empty()) seasons.push_back(Split(line));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const std::size_t from =
      maxRows > 0 && seasons.size() > std::size_t(maxRows) ? seasons.size() - std::size_t(maxRows) : 0;

  std::string ageColumn, clubColumn, overallColumn;
  const TextLabel* clubLabel = clubs.Get();
  for (std::size_t i = from; i < seasons.size(); ++i) {
    const char* newline = i + 1 < seasons.size() ? "\n" : "";
    ageColumn.append(seasons[i].age).append(newline);
    std::string club(seasons[i].club);
    if (clubLabel) club = CutWithEllipsis(club, clubLabel->fontSize, clubLabel->bold, clubWidth);
    clubColumn.append(club).append(newline);
    overallColumn.append(seasons[i].overall).append(newline);
  }
  // The columns hang from the same top edge, one line per season, so the rows line up.
  const std::size_t rows = seasons.size() - from;
  for (auto [column, text] : {std::pair{&ages, &ageColumn}, std::pair{&clubs, &clubColumn},
                              std::pair{&overalls, &overallColumn}}) {
    TextLabel* l = column->Get();
    if (!l) continue;
    l->text = *text;
    Transform& t = l->Object().transform;
    t.size.y = std::max(1.f, float(rows) * l->fontSize * kLineHeight);
    t.position.y = top - t.size.y * 0.5f;
  }
  if (GameObject* placeholder = empty.Get()) placeholder->SetActive(seasons.empty());
}

}  // namespace tl
