#include "games/qb_names.h"

namespace qb {

std::string CleanName(const std::string& name) {
  std::size_t b = 0, e = name.size();
  while (b < e && static_cast<unsigned char>(name[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(name[e - 1]) <= ' ') --e;
  std::string out = name.substr(b, e - b);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
    if (c == '|') c = '!';
  }
  return out;
}

std::string CleanGameName(const std::string& name) {
  std::string out = CleanName(name);
  std::size_t b = 0;
  while (b < out.size() && (out[b] == '*' || out[b] == ' ')) ++b;
  return out.substr(b);
}

std::optional<std::string> CleanLevelName(const std::string& name) {
  std::string out = CleanName(name);
  if (out == "END") return std::nullopt;
  return out;
}

}  // namespace qb
