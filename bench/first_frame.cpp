// Times a program from its start to the first frame it presents: the clock is read just
// before the program is started, and the program (run with TOUCHLINE_FRAME_STATS set)
// prints the moment of its first present on stderr ("first_present_ns=", CLOCK_MONOTONIC).
// Prints "first_frame_ms=<start to first present> exit_ms=<start to exit>", or fails
// when the program presents nothing or ends badly. Its own output goes to /dev/null.
// Usage: touchline_first_frame PROGRAM [ARGUMENTS...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

extern char** environ;

namespace {

long long Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: touchline_first_frame PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  setenv("TOUCHLINE_FRAME_STATS", "1", 1);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  pid_t child = 0;
  const long long start = Now();
  if (posix_spawn(&child, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "touchline_first_frame: cannot start %s\n", argv[1]);
    return 1;
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    output.append(buffer, size_t(n));
  }
  int status = 0;
  waitpid(child, &status, 0);
  const long long end = Now();
  const size_t at = output.find("first_present_ns=");
  if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "touchline_first_frame: %s presented nothing or failed:\n%s", argv[1],
                 output.c_str());
    return 1;
  }
  const long long presented = std::atoll(output.c_str() + at + std::strlen("first_present_ns="));
  std::printf("first_frame_ms=%.3f exit_ms=%.3f\n", double(presented - start) / 1e6,
              double(end - start) / 1e6);
  return 0;
}
