/*
 * Holds one process-wide store pointer and forwards requests to it, dropping them when it is null.
 */
#include "engine/platform/write_through.h"

namespace tl {
namespace {
WriteThrough* gStore = nullptr;
}

void InstallWriteThrough(WriteThrough* store) { gStore = store; }
WriteThrough* InstalledWriteThrough() { return gStore; }
void RequestWriteThrough() {
  if (gStore) gStore->Request();
}

}  // namespace tl
