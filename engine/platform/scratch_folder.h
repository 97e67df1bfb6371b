#pragma once
// ScratchFolder: a fresh, empty folder of this process, removed with the object and all in
// it; for the tests, the fuzz targets and the benchmarks. A folder in memory goes on the RAM
// disk (/dev/shm) where the system has one that takes a new folder (a career writes hundreds
// of saves, each with its fsyncs), else in the temporary folder ($TMPDIR, else /tmp): a
// read-only, full or missing /dev/shm costs speed, never a run.
#include <filesystem>
#include <string>
#include <vector>

namespace tl {

enum class ScratchPlace {
  kTemporary,  ///< the temporary folder
  kMemory,     ///< the RAM disk, else the temporary folder
};

/// The folders a scratch folder of `place` is tried in, in turn.
std::vector<std::filesystem::path> ScratchBases(ScratchPlace place);

/// Makes a new empty folder "<prefix>-<process>-<random>" in the first of `bases` that
/// takes one and returns its path. Throws std::runtime_error naming the folders tried
/// and why when none does.
std::filesystem::path MakeScratchFolder(const std::string& prefix,
                                        const std::vector<std::filesystem::path>& bases);
std::filesystem::path MakeScratchFolder(const std::string& prefix,
                                        ScratchPlace place = ScratchPlace::kTemporary);

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix, ScratchPlace place = ScratchPlace::kMemory)
      : path_(MakeScratchFolder(prefix, place)) {}
  ScratchFolder(const std::string& prefix, const std::vector<std::filesystem::path>& bases)
      : path_(MakeScratchFolder(prefix, bases)) {}
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  /// Removes everything inside the folder; the folder stays.
  void Empty() const;

 private:
  std::filesystem::path path_;
};

}  // namespace tl
