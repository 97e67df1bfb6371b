/*
 * Runs a shell command through a pipe and reads its output to the end before pclose collects the
 * status.
 */
#include "engine/testing/run_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace tl::testing {

CommandOutcome RunCommand(const std::string& command) {
  CommandOutcome r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int raw = pclose(p);
  // `exit 3` gives 3; a command killed by a signal has no exit code and gives -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace tl::testing
