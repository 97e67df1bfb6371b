/*
 * Makes uniquely named folders under the first base that accepts one and deletes them with their
 * contents. A ScratchPlace becomes an ordered list of bases; the creating loop walks it and
 * gathers each refusal for the exception thrown when all fail. ScratchFolder's clean-up ignores
 * errors, so its destructor does not throw over a folder that cannot be removed.
 */
#include "engine/platform/scratch_folder.h"

#include <random>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace tl {

std::vector<std::filesystem::path> ScratchBases(ScratchPlace place) {
  std::vector<std::filesystem::path> bases;
  if (place == ScratchPlace::kMemory) bases.emplace_back("/dev/shm");
  std::error_code ec;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
  bases.push_back(ec ? std::filesystem::path("/tmp") : temporary);
  return bases;
}

std::filesystem::path MakeScratchFolder(const std::string& prefix,
                                        const std::vector<std::filesystem::path>& bases) {
  std::random_device random;
  std::string tried;
  for (const std::filesystem::path& base : bases) {
    std::error_code ec;
    // A name taken already is tried again under another; any other refusal moves on.
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path candidate =
          base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
      // False without an error means the directory already exists, so another random number is
      // tried; if all 100 attempts end so, `ec` is clear and the message says every name was
      // taken.
      if (std::filesystem::create_directory(candidate, ec)) return candidate;
      if (ec && ec != std::errc::file_exists) break;
    }
    tried += (tried.empty() ? "" : "; ") + base.string() + ": " +
             (ec ? ec.message() : std::string("every name taken"));
  }
  throw std::runtime_error("cannot make a scratch folder (" + tried + ")");
}

std::filesystem::path MakeScratchFolder(const std::string& prefix, ScratchPlace place) {
  return MakeScratchFolder(prefix, ScratchBases(place));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::Empty() const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace tl
