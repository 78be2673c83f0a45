/*
 * Resolves paths component by component against the names actually on disk, comparing with
 * Windows-1252 case folding. FindPath keeps each component that exists as spelt and otherwise
 * picks the smallest case-blind match from a directory scan. The listing functions resolve the
 * folder the same way, filter entries with MatchesPattern and a kind test, and sort them with the
 * same case-blind order.
 */
#include "control/d_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "games/qb_names.h"

namespace qb {

namespace fs = std::filesystem;

namespace {

char Fold(char c) {
  return LowerCase1252(c);
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(Fold(a[i]));
    const auto cb = static_cast<unsigned char>(Fold(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Ties are broken on raw bytes, so "A.txt" sorts before "a.txt" and the order never depends on
  // directory order.
  return a < b;  // same but for case: a fixed order all the same
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}

// Splits at "/" keeping empty components out; `absolute` tells a leading "/".
std::vector<std::string> Components(const std::string& path, bool& absolute) {
  std::vector<std::string> parts;
  absolute = !path.empty() && path.front() == '/';
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of `folder` named `name` but for case; empty when there is none.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  std::error_code ec;
  // An empty folder means the current directory, which is where the first component of a relative
  // path is sought.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return {};
  std::string best;
  bool found = false;
  for (const auto& entry : it) {
    const std::string candidate = entry.path().filename().string();
    if (!SameNameIgnoringCase(candidate, name)) continue;
    // Among several matches such as "data" and "Data", the smallest under LessIgnoringCase wins,
    // here "Data".
    if (!found || LessIgnoringCase(candidate, best)) best = candidate;
    found = true;
  }
  return best;
}

template <typename Keep>
std::vector<std::string> List(const std::string& folder, const std::string& pattern, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(fs::path(FindPath(folder)), ec);
  if (ec) return names;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (MatchesPattern(name, pattern) && keep(entry, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Only this exact pattern has that meaning; any other "*." is matched literally by the loop
  // below.
  if (pattern == "*.") return name.find('.') == std::string::npos;
  // Iterative wildcard match: remember the last "*" and retry from one character further.
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      // On a mismatch after a '*', the star absorbs one more character. "*.TXT" on "ab.txt"
      // retries from 'b', then from '.', and then matches.
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string FindPath(const std::string& path) {
  // The quick path: an existing or empty path needs no scanning.
  if (path.empty() || Exists(path)) return path;
  bool absolute = false;
  const std::vector<std::string> parts = Components(path, absolute);
  std::string real = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = real + part;
    // "." and ".." are taken as written; an exact existing component is preferred before any
    // directory scan.
    if (part != "." && part != ".." && !Exists(next)) {
      const std::string match = MatchEntry(real, part);
      // One unmatched component makes the whole lookup give back the path as given.
      if (match.empty()) return path;
      next = real + match;
    }
    real = next;
    if (i + 1 < parts.size()) real += '/';
  }
  // A trailing '/' of the input is kept; path is not empty here because of the check above.
  if (path.back() == '/') real += '/';
  return real;
}

bool FileExistsAnyCase(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(FindPath(path)), ec);
}

bool FolderExistsAnyCase(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(FindPath(path)), ec);
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
  return List(folder, pattern, [](const fs::directory_entry& e, const std::string&) {
    std::error_code ec;
    return e.is_regular_file(ec);
  });
}

std::vector<std::string> ListFolders(const std::string& folder, const std::string& pattern) {
  return List(folder, pattern, [](const fs::directory_entry& e, const std::string& name) {
    std::error_code ec;
    // Names beginning with '.' are left out, whatever the pattern.
    return name.front() != '.' && e.is_directory(ec);
  });
}

}  // namespace qb
