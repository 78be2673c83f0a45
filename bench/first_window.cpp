// Times programs from their start until their first window is mapped on the X display, and their
// peak memory until then; two commands in turns, so a busy machine slows both alike.
//
// quimbo-first-window RUNS SKIP_TITLE 'COMMAND A' ['COMMAND B']
// Windows titled SKIP_TITLE (the splash box) do not count. Each command runs through /bin/sh.
// Prints the median milliseconds and peak megabytes of each, and the median ratio A/B.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TRun {
  double Ms = -1;  // negative: no window within the time allowed
  double PeakMB = 0;
};

std::string TitleOf(Display* display, Window w) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, w, &name) != 0 && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

TRun TimeFirstWindow(Display* display, const std::string& command, const std::string& skip) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  TRun run;
  const int fd = ConnectionNumber(display);
  while (std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
    if (XPending(display) == 0) {
      fd_set in;
      FD_ZERO(&in);
      FD_SET(fd, &in);
      timeval wait{0, 100000};
      select(fd + 1, &in, nullptr, nullptr, &wait);
      continue;
    }
    XEvent e;
    XNextEvent(display, &e);
    if (e.type != MapNotify || e.xmap.override_redirect) continue;
    if (!skip.empty() && TitleOf(display, e.xmap.window) == skip) continue;
    run.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                 .count();
    break;
  }
  kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.PeakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  XSync(display, True);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS SKIP_TITLE 'COMMAND A' ['COMMAND B']\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string skip = argv[2];
  std::vector<std::string> commands(argv + 3, argv + argc);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  std::vector<std::vector<double>> ms(commands.size()), mb(commands.size());
  std::vector<double> ratio;
  for (int r = 0; r <= runs; ++r) {  // the first round only warms the caches
    std::vector<double> took(commands.size());
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const std::size_t which = (c + static_cast<std::size_t>(r)) % commands.size();
      const TRun run = TimeFirstWindow(display, commands[which], skip);
      if (run.Ms < 0) {
        std::fprintf(stderr, "no window from: %s\n", commands[which].c_str());
        return 1;
      }
      took[which] = run.Ms;
      if (r == 0) continue;
      ms[which].push_back(run.Ms);
      mb[which].push_back(run.PeakMB);
    }
    if (r > 0 && commands.size() > 1) ratio.push_back(took[0] / took[1]);
  }
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::printf("%-8s first window %8.1f ms  peak %6.1f MB  (median of %d)\n",
                c == 0 ? "program" : "yardstick", Median(ms[c]), Median(mb[c]), runs);
  }
  if (!ratio.empty()) std::printf("ratio    %.2f (median of the pairs)\n", Median(ratio));
  XCloseDisplay(display);
  return 0;
}
