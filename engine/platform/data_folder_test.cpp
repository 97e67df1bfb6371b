// The player's data folder: found writable whatever lies in it under other names.
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/testing/harness.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, NoFileOfTheFolderMakesItLookUnwritable) {
  const fs::path dir = testing::MakeTempFolder("touchline-data-folder");
  // Names a probe of the folder might take, taken by a folder and a pipe.
  fs::create_directories(dir / ".touchline-write-test" / "inside");
  ASSERT_EQ(::mkfifo((dir / ".touchline-write-test.tmp").c_str(), 0600), 0);
  std::string error;
  const auto found = ResolvePlayerDataFolder(dir.string(), &error);
  EXPECT_TRUE(found) << error;
  EXPECT_TRUE(fs::is_directory(dir / ".touchline-write-test" / "inside")) << "what was there was touched";
  // The probe leaves nothing behind.
  int left = 0;
  for (const auto& entry : fs::directory_iterator(dir)) left += entry.path().filename().string().rfind(".touchline-write-test.", 0) == 0;
  EXPECT_EQ(left, 1);  // only the pipe put there
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tl
