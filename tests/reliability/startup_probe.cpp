// The catalogue's start-up as the game makes it, on folders given on the command line, for the
// hostile-input tests: prints what was taken in and the errors start-up met.
//   quimbo-startup-probe DATAFOLDER GAMEFOLDER

#include <iostream>
#include <string>

#include "records/qb_allgames.h"

namespace {

// A name as it may be shown in a test's message: control bytes as \xNN, at most 60 characters.
std::string Shown(const std::string& name) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name.substr(0, 60)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      out += "\\x";
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  return name.size() > 60 ? out + "..." : out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quimbo-startup-probe DATAFOLDER GAMEFOLDER\n";
    return 2;
  }
  qb::TFolders folders;
  folders.Data = std::string(argv[1]) + "/";
  folders.Games = std::string(argv[2]) + "/";
  folders.Program = folders.Data;
  try {
    const qb::TAllGames all(folders);
    int solutions = 0;
    for (int i = 1; i <= all.Count(); ++i) {
      for (int level = 1; level <= qb::MaxLev; ++level) solutions += all.Game(i).Sol(level) ? 1 : 0;
    }
    std::cout << all.Count() << " games, " << solutions << " solutions, " << all.Logs().Count()
              << " records\n";
    for (int i = 1; i <= all.Count(); ++i)
      std::cout << "game " << Shown(all.Game(i).GameName()) << '\n';
    for (int i = 1; i <= all.Logs().Count(); ++i) {
      const qb::TLog& r = all.Logs().Log(i);
      std::cout << "record " << int{r.Level} << ' ' << r.Seconds << ' ' << r.Steps << ' '
                << Shown(r.GameName) << '|' << Shown(r.Player) << '\n';
    }
    for (const std::string& e : all.StartupErrors()) std::cerr << e << '\n';
  } catch (const std::exception& e) {
    std::cerr << "start-up failed: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
