// Feeds arbitrary bytes to the save reader. Whatever it accepts must survive a
// write and a second read unchanged, shared texts included. Then the game itself
// takes the file: it starts as after a restart with a career under way (main
// menu, and the reload of the first frame), enters a match and enters the hub.
// The sanitizers stop at the first undefined step any saved value could cause.
#include <cstdint>
#include <string>
#include <string_view>

#include "career/nrbf.h"
#include "career/player_data.h"
#include "career/save_file.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto record = tl::DecodePlayerData(bytes, &error);
  if (!record) {
    if (error.empty()) std::abort();  // a rejection always says why
    return 0;
  }
  const std::string again = tl::EncodePlayerData(*record);
  auto second = tl::DecodePlayerData(again, &error);
  if (!second || !tl::SameValues(*record, *second)) std::abort();
  if ((record->pNumber && record->pKitNumber == record->pNumber) !=
      (second->pNumber && second->pKitNumber == second->pNumber))
    std::abort();
  if (tl::EncodePlayerData(*second) != again) std::abort();  // writing is deterministic

  static tl::fuzzing::FuzzGame game("save-fuzz");
  game.Reset();
  if (!tl::WriteFileAtomically(tl::SaveFilePath(game.Folder()), bytes, false, &error))
    tl::fuzzing::Stop(error);
  game.PlayFromRestart(/*careerUnderWay=*/true);
  return 0;
}
