#pragma once
// Helpers shared by the pitch's commentators (the goal and out-of-play sensors).
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tl {

class Engine;
class GameObject;
class LocalizedText;
class TextLabel;

/// The object that carries `Ball`: the match ball's name.
inline constexpr const char* kBallName = "Ball(Clone)";
/// The name under which the pitch's sensors open the commentary table.
inline constexpr const char* kCommentaryAlias = "spiker";

/// Binds the label and the localized text of "Commentary", opens it on `table`, and
/// gives its "{name}" slot the player's name as last saved.
void OpenCommentary(Engine& engine, Ref<TextLabel>& label, Ref<LocalizedText>& text,
                    std::string& playerName);
/// `prefix` followed by 1 … `count`: the entry names a commentator draws from.
std::vector<std::string> NumberedEntries(const char* prefix, int count);
/// One line for a sensor's commentary: in a career (setting "Tutorial" 1) a draw from 1 to
/// the number of career entries, otherwise a draw from 1 to the number of tutorial entries.
const std::string& DrawCommentaryEntry(Engine& engine, const std::vector<std::string>& career,
                                       const std::vector<std::string>& tutorial);

}  // namespace tl
