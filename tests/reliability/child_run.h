#pragma once
// Runs a program as a child with a time bound and reports how it ended, what it printed and its
// peak memory (wait4's ru_maxrss), for the tests that feed hostile inputs to the real programs.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace qb::test {

struct TChildResult {
  bool Hung = false;   // still running at the time bound, then killed
  int Signal = 0;      // the signal that ended it, 0 when it exited
  int Exit = -1;       // its exit status when it exited
  long PeakKb = 0;     // its peak resident memory
  std::string Output;  // what it wrote, standard output then standard error
};

// Runs `program` with `args`; its output goes through files in `scratch`, so a child that
// writes much never blocks on a pipe nobody reads.
inline TChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                             const std::string& scratch, std::chrono::seconds bound) {
  const std::string outPath = scratch + "child.out", errPath = scratch + "child.err";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    // A sanitizer's finding must not pass for the program's own failure status.
    ::setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=1", 1);
    ::setenv("UBSAN_OPTIONS", "halt_on_error=1:exitcode=87:print_stacktrace=1", 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  TChildResult r;
  if (pid < 0) return r;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      r.Hung = true;
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  r.PeakKb = usage.ru_maxrss;
  if (WIFSIGNALED(status)) r.Signal = WTERMSIG(status);
  if (WIFEXITED(status)) r.Exit = WEXITSTATUS(status);
  r.Output = ReadAll(outPath) + ReadAll(errPath);
  return r;
}

}  // namespace qb::test
