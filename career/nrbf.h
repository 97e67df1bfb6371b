#pragma once
// The save file's byte format: one PlayerData in an MS-NRBF (.NET binary
// serialization) stream. Only what that one object needs is written, and the
// reader accepts exactly that object, strictly and within the input's bounds.
#include <optional>
#include <string>
#include <string_view>

#include "career/player_data.h"

namespace tl {

/// The library name under which PlayerData is filed in the files we write.
inline constexpr std::string_view kSaveLibraryName =
    "Touchline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The whole save stream for `record`. A text member holding the very same
/// object as an earlier member is written as a reference to it; every other
/// present text gets its own record (ids 3, 4, 5, ...).
std::string EncodePlayerData(const PlayerData& record);

/// As EncodePlayerData, filed under another library name (files other writers produce).
std::string EncodePlayerDataWithLibrary(const PlayerData& record, std::string_view libraryName);

/// Reads a save stream. Nothing, with `error` (optional) saying why, unless the
/// bytes are a well-formed stream holding exactly one PlayerData with the 61
/// members. Members that refer to one string come back sharing one Text object.
/// Bytes after the end record are ignored.
std::optional<PlayerData> DecodePlayerData(std::string_view bytes, std::string* error);

/// A Single as .NET's round-trip format prints it ("R", invariant culture).
std::string FormatSingle(float value);

/// The 61 `name=value` lines (each ending in '\n') that `touchline --dump-save` prints.
std::string DumpPlayerData(const PlayerData& record);

}  // namespace tl
