// Runs one command and prints what it cost as a whole process, from the exec
// to its end: wall time and CPU time in microseconds, peak resident memory in
// kilobytes and the exit status, on one line:
//   wall_us cpu_us max_rss_kb status
// Start-up figures need more resolution than /usr/bin/time's hundredths.
//
//   launch_clock COMMAND [ARGS...]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long long Micros(const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; }

long long NowMicros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: launch_clock COMMAND [ARGS...]\n");
    return 2;
  }
  const long long start = NowMicros();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("launch_clock: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("launch_clock: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("launch_clock: wait");
    return 2;
  }
  const long long wall = NowMicros() - start;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%lld %lld %ld %d\n", wall, Micros(usage.ru_utime) + Micros(usage.ru_stime),
              usage.ru_maxrss, code);
  return 0;
}
