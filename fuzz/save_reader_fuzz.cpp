// Feeds arbitrary bytes to the save reader. Whatever it accepts must survive a
// write and a second read unchanged, shared texts included.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "career/nrbf.h"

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
  return 0;
}
