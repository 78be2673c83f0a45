#pragma once
// Damages a file's bytes the ways disks and hands do: a changed byte, a cut, an inserted
// character that matters to the format, a file ending early.

#include <random>
#include <string>
#include <string_view>

namespace qb::test {

// Up to `maxEdits` edits; inserted characters are drawn from `alphabet`.
inline std::string Mutate(std::string s, std::mt19937& rng, int maxEdits, std::size_t maxCut,
                          std::string_view alphabet) {
  std::uniform_int_distribution<int> kind(0, 3), byte(0, 255);
  const int edits = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxEdits));
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const std::size_t at = rng() % s.size();
    switch (kind(rng)) {
      case 0:
        s[at] = static_cast<char>(byte(rng));
        break;
      case 1:
        s.erase(at, 1 + rng() % maxCut);
        break;
      case 2:
        s.insert(at, 1, alphabet[rng() % alphabet.size()]);
        break;
      default:
        s.resize(at);
        break;
    }
  }
  return s;
}

}  // namespace qb::test
