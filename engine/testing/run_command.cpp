/*
 * Runs a shell command through a pipe, collecting its output until end of file before asking for
 * the exit status.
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
  // An exit with code 3 gives 3; death by a signal has no exit code and gives -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string Quoted(const std::filesystem::path& path) {
  // Built by appends: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string&&.
  std::string quoted;
  quoted.reserve(path.native().size() + 2);
  return quoted.append(1, '\'').append(path.native()).append(1, '\'');
}

}  // namespace tl::testing
