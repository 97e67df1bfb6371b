#pragma once
// Scene-file fields that name configured data: {"club": "Leeds Yellow"} for a
// club of the club list and {"nation": "Brasil"} for a national side (null for
// none); lists of either, and {"clubs": {"league": "Premiere"}} for every club of
// one league in the club list's order. A name that is not configured fails the
// scene load.
#include <stdexcept>
#include <string>
#include <vector>

#include "career/club_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace tl {

template <>
struct FieldReader<const Team*> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, const Team*& out) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("club") || !j["club"].is_string())
      throw std::runtime_error("expected {\"club\": \"Name\"}");
    const std::string name = j["club"].get<std::string>();
    if (const GameData* data = ctx.engine.services.Find<GameData>())
      for (const Team& t : data->clubs)
        if (t.teamName && *t.teamName == name) {
          out = &t;
          return;
        }
    throw std::runtime_error("no club named \"" + name + "\"");
  }
};

template <>
struct FieldReader<const NationalTeam*> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, const NationalTeam*& out) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("nation") || !j["nation"].is_string())
      throw std::runtime_error("expected {\"nation\": \"Name\"}");
    const std::string name = j["nation"].get<std::string>();
    if (const GameData* data = ctx.engine.services.Find<GameData>())
      for (const NationalTeam& n : data->nationalTeams)
        if (n.nationalTeamName && *n.nationalTeamName == name) {
          out = &n;
          return;
        }
    throw std::runtime_error("no national side named \"" + name + "\"");
  }
};

/// [{"club": "…"}, …], or {"clubs": {"league": "Premiere"}}: the league's clubs,
/// strongest first. A league without a club fails, so a list drawn from is never empty.
template <>
struct FieldReader<std::vector<const Team*>> {
  static void Read(const nlohmann::json& j, LoadContext& ctx, std::vector<const Team*>& out) {
    out.clear();
    if (j.is_array()) {
      for (const auto& item : j) {
        const Team* team = nullptr;
        FieldReader<const Team*>::Read(item, ctx, team);
        out.push_back(team);
      }
      return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("clubs") || !j["clubs"].is_object() ||
        j["clubs"].size() != 1 || !j["clubs"].contains("league") || !j["clubs"]["league"].is_string())
      throw std::runtime_error(R"(expected a list of clubs or {"clubs": {"league": "Name"}})");
    const std::string league = j["clubs"]["league"].get<std::string>();
    if (const GameData* data = ctx.engine.services.Find<GameData>())
      for (const Team& t : data->clubs)
        if (t.teamLeague && *t.teamLeague == league) out.push_back(&t);
    if (out.empty()) throw std::runtime_error("no clubs in the league \"" + league + "\"");
  }
};

}  // namespace tl
