/*
 * Stores one shared pointer that lookups hand back.
 */
#include "engine/platform/file_exchange.h"

namespace tl {
namespace {
// Not owned: replacing it deletes nothing.
FileExchange* gExchange = nullptr;
}

void InstallFileExchange(FileExchange* exchange) { gExchange = exchange; }
FileExchange* InstalledFileExchange() { return gExchange; }

}  // namespace tl
