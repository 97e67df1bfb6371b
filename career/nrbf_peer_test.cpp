// Checks the save file against an independent .NET peer (PlayerDataPeer.cs run
// under Mono): it must read what we write, and we must read what it writes.
#include <sys/wait.h>

#include <cstdio>
#include <limits>

#include <gtest/gtest.h>

#include "career/nrbf.h"
#include "career/testing/save_records.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using testing::FirstLines;
using testing::NrbfFixtureDir;
using testing::ReadBytes;
using testing::SampleRecord;
using testing::TempFolder;

// Wraps `s` in single quotes so that the shell takes it as one word and expands nothing in it. A
// single quote cannot stand inside such a word, so each one closes the quotes, adds an escaped
// quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// Runs a shell command; its standard output, and its exit status in `status`.
std::string RunShell(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  // Exit codes are never negative, so -1 can stand for a shell that could not be started and,
  // further down, for one ended by a signal.
  if (!pipe) {
    *status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // pclose waits for the command and returns a wait status, not an exit code: on Linux exit code 1
  // arrives as 256, which the macros unpack.
  int raw = ::pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Looks only at the exit status of `command -v`, so its output is discarded. `name` goes into the
// command unquoted and must be a plain word.
bool HasCommand(const char* name) {
  int status;
  RunShell(std::string("command -v ") + name + " >/dev/null 2>&1", &status);
  return status == 0;
}

// Builds the peer once into the test program's build folder. Empty on failure, with `why`.
fs::path BuildPeer(std::string* why) {
  if (!HasCommand("mcs") || !HasCommand("mono")) {
    *why = "mcs and mono are needed to check the save file against the .NET peer; "
           "./scripts/setup installs mono-mcs mono-runtime";
    return {};
  }
  const fs::path source = NrbfFixtureDir() / "PlayerDataPeer.cs";
  if (!fs::exists(source)) {
    *why = "peer source not found: " + source.string();
    return {};
  }
  // Taken from the running executable, so the result does not depend on the directory the test was
  // started in.
  const fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "nrbf-peer";
  const fs::path exe = dir / "PlayerDataPeer.exe";
  std::error_code ec;
  // A peer at least as new as its source is reused; editing PlayerDataPeer.cs makes the next run
  // compile again.
  if (fs::exists(exe, ec) && fs::last_write_time(exe, ec) >= fs::last_write_time(source, ec))
    return exe;
  fs::create_directories(dir, ec);
  // Test processes may run side by side: each compiles its own copy, then renames
  // it in. The file name is the assembly name the peer writes, so it stays the same.
  const fs::path own = dir / ("build-" + std::to_string(::getpid()));
  const fs::path mine = own / "PlayerDataPeer.exe";
  fs::create_directories(own, ec);
  int status;
  std::string log = RunShell("mcs -out:" + Quote(mine.string()) + " " + Quote(source.string()) + " 2>&1",
                        &status);
  if (status != 0) {
    *why = "mcs could not build the peer: " + log;
    return {};
  }
  fs::rename(mine, exe, ec);
  // Cleanup gets its own error code because `ec` still holds the outcome of the rename, which is
  // checked next.
  std::error_code ignored;
  fs::remove_all(own, ignored);
  if (ec) {
    *why = "cannot place the peer at " + exe.string() + ": " + ec.message();
    return {};
  }
  return exe;
}

// The peer is built once for the suite and its path kept in static members. If that failed,
// `peer_` is empty and SetUp fails each test with the stored reason, before its body can run a
// command with an empty path.
class SavePeerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { peer_ = BuildPeer(&why_); }
  void SetUp() override {
    if (peer_.empty()) FAIL() << why_;
  }

  // The peer's dump of a file (all its lines).
  static std::string PeerRead(const fs::path& file) {
    int status;
    std::string out = RunShell("mono " + Quote(peer_.string()) + " read " + Quote(file.string()) +
                              " 2>&1",
                          &status);
    // Non-fatal, since gtest's ASSERT macros cannot be used in a function that returns a value;
    // the caller still gets the output to compare.
    EXPECT_EQ(status, 0) << out;
    return out;
  }

  static void PeerWrite(const char* mode, const fs::path& file) {
    int status;
    std::string out = RunShell("mono " + Quote(peer_.string()) + " " + mode + " " +
                              Quote(file.string()) + " 2>&1",
                          &status);
    ASSERT_EQ(status, 0) << out;
  }

  static inline fs::path peer_;
  static inline std::string why_;
};

std::string OurDump(const std::string& bytes) {
  std::string error;
  auto record = DecodePlayerData(bytes, &error);
  EXPECT_TRUE(record) << error;
  // After a failed decode the empty dump also makes the caller's comparison fail, instead of
  // dereferencing nothing.
  return record ? DumpPlayerData(*record) : std::string();
}

TEST_F(SavePeerTest, ReadsTheFixturesAsWeDo) {
  for (const char* name : {"default.mrd", "sample.mrd"}) {
    SCOPED_TRACE(name);
    const fs::path file = NrbfFixtureDir() / name;
    EXPECT_EQ(OurDump(ReadBytes(file)), FirstLines(PeerRead(file), 61));
  }
}

TEST_F(SavePeerTest, WeReadWhatThePeerWrites) {
  TempFolder dir;
  for (const char* mode : {"write-default", "write-sample"}) {
    SCOPED_TRACE(mode);
    const fs::path file = dir.path() / (std::string(mode) + ".mrd");
    PeerWrite(mode, file);
    EXPECT_EQ(OurDump(ReadBytes(file)), FirstLines(PeerRead(file), 61));
  }
  // With no shared texts our bytes are the peer's own, library name aside.
  EXPECT_EQ(EncodePlayerDataWithLibrary(
                PlayerData{}, "PlayerDataPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
            ReadBytes(dir.path() / "write-default.mrd"));
  auto sample = DecodePlayerData(ReadBytes(dir.path() / "write-sample.mrd"), nullptr);
  ASSERT_TRUE(sample);
  // Compares addresses, not contents: the peer wrote the kit number as a reference, and decoding
  // must keep the two members on one object.
  EXPECT_EQ(sample->pKitNumber.get(), sample->pNumber.get());
}

TEST_F(SavePeerTest, PeerReadsEveryMemberWeWrite) {
  struct Case {
    const char* name;
    PlayerData record;
  };
  std::vector<Case> cases;
  cases.push_back({"populated", SampleRecord()});
  cases.push_back({"default", PlayerData{}});
  {
    PlayerData p;
    p.pNumber = MakeText("10");
    p.pKitNumber = p.pNumber;
    cases.push_back({"kit number is the chosen number", p});
    // The earlier case holds its own copy of `p`, so giving the kit number a new object here
    // leaves that case shared.
    p.pKitNumber = MakeText("10");
    cases.push_back({"kit number is an equal copy", p});
  }
  {
    PlayerData p = SampleRecord();
    p.pName = MakeText("J\xC3\xBCrgen \xC3\x96zt\xC3\xBCrk");
    p.pLeg2 = MakeText("\xC4\xB0stanbul \xC4\x9F\xC5\x9F\xC3\xA7\xC4\xB1 \xC4\x9E\xC5\x9E\xC3\x87");
    p.pFootOne = MakeText("Gol \xF0\x9F\x98\x80\xF0\x9F\x8F\x86");
    // 300 letters and 10 more bytes make 310, past the 127 that one length byte can hold, so the
    // peer must read a two-byte length.
    p.pSaver = MakeText(std::string(300, 'x') + "\"q\" \\ \n\xE2\x82\xAC");
    cases.push_back({"non-ASCII texts", p});
  }
  const float specials[][4] = {
      {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
       -std::numeric_limits<float>::infinity(), -0.0f},
      {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), 16777216.0f,
       0.1f},
      {1e-5f, 1e7f, 1.0f / 3.0f, 1229159.5f},
      {-123.456f, 9999999.0f, 1e-45f * 3, 2.5e-38f},
  };
  for (const auto& f : specials) {
    PlayerData p;
    p.pScore = f[0];
    p.pSoloScore = f[1];
    p.m2 = f[2];
    p.pOvr = f[3];
    cases.push_back({"special floats", p});
  }

  TempFolder dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / (std::to_string(n++) + ".mrd");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, EncodePlayerData(c.record), false, &error)) << error;
    const std::string peer = PeerRead(file);
    EXPECT_EQ(FirstLines(peer, 61), DumpPlayerData(c.record));
    // Compares the objects, not their contents, so two separate "10" texts count as not shared.
    // The peer reports this on a line outside the 61 member lines, hence the search through its
    // whole output.
    const bool shared = c.record.pNumber && c.record.pNumber == c.record.pKitNumber;
    EXPECT_NE(peer.find(shared ? "same(pNumber,pKitNumber)=yes" : "same(pNumber,pKitNumber)=no"),
              std::string::npos)
        << peer;
  }
}

}  // namespace
}  // namespace tl
