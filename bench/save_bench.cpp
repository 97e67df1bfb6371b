// Save-file costs: the record encoded and decoded in memory, and the whole file
// written (with and without fsync, with the backup copy a real save makes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/testing/sample_record.h"
#include "engine/platform/atomic_file.h"

namespace {

void BM_EncodeRecord(benchmark::State& state) {
  const tl::PlayerData record = tl::testing::SampleRecord();
  for (auto _ : state) {
    std::string bytes = tl::EncodePlayerData(record);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeRecord);

void BM_DecodeRecord(benchmark::State& state) {
  const std::string bytes = tl::EncodePlayerData(tl::testing::SampleRecord());
  for (auto _ : state) {
    auto record = tl::DecodePlayerData(bytes, nullptr);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_DecodeRecord);

// A folder on the disk the build lives on (not a RAM disk), so fsync costs what it costs.
class BenchFolder {
 public:
  BenchFolder()
      : path_(std::filesystem::current_path() / ("save-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Arg: 1 = fsync file and folder.
void BM_WriteSaveFile(benchmark::State& state) {
  BenchFolder dir;
  const bool sync = state.range(0) != 0;
  const std::string bytes = tl::EncodePlayerData(tl::testing::SampleRecord());
  const auto path = tl::SaveFilePath(dir.path());
  std::string error;
  for (auto _ : state)
    if (!tl::WriteFileAtomically(path, bytes, sync, &error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_WriteSaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A full save: read and check the current file, copy it to the backup, write the new one.
void BM_SaveRecordToFile(benchmark::State& state) {
  BenchFolder dir;
  const bool sync = state.range(0) != 0;
  const tl::PlayerData record = tl::testing::SampleRecord();
  std::string error;
  tl::SaveRecordToFile(dir.path(), record, false, &error);
  for (auto _ : state)
    if (!tl::SaveRecordToFile(dir.path(), record, sync, &error))
      state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SaveRecordToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
