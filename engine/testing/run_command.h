#pragma once
// A shell command run to its end, for tests of the program as a user runs it.
#include <filesystem>
#include <string>

namespace tl::testing {

struct CommandOutcome {
  int status = -1;     ///< the exit status; -1 when it did not exit (a signal) or did not start
  std::string output;  ///< stdout and stderr, interleaved as written
};

/// Runs `command` with /bin/sh and waits for it.
CommandOutcome RunCommand(const std::string& command);

/// `path` in single quotes, for a command line (the tests' paths hold no quote).
std::string Quoted(const std::filesystem::path& path);

}  // namespace tl::testing
