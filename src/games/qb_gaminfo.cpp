/*
 * A game's header plus its solutions, kept in slots 1..MaxLev. Bit i of FSolved is set exactly
 * when slot i holds a solution, and every method that adds, removes, moves or swaps a solution
 * updates both together. TMapSet builds on these, shifting and swapping its boards in step.
 */
#include "games/qb_gaminfo.h"

#include <algorithm>

#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_gaminfo";

// ASCII letters only, as the catalogue has always ordered names.
unsigned char UpperAscii(char c) {
  return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}
}  // namespace

void TGamInfo::NewInfo(const std::string& name, const std::string& author, int stars) {
  DeleteSol(0);
  FDone = false;
  Init(name, author, stars);
}

// Level 0 clears every slot and all solved bits, but leaves the replayed bits untouched.
bool TGamInfo::DeleteSol(int i) {
  if (i == 0) {
    bool any = false;
    for (auto& s : FSols) {
      any = any || s.has_value();
      s.reset();
    }
    FSolved = 0;
    return any;
  }
  if (i < 1 || i > MaxLev || !FSols[i]) return false;
  FSols[i].reset();
  FSolved = static_cast<std::uint16_t>(FSolved & ~(1u << i));
  return true;
}

void TGamInfo::Assign(const TGamInfo& other) {
  TGamBase::Assign(other);
  FDone = other.FDone;
  DeleteSol(0);
  // Only solutions up to this game's level count, which was just copied, are taken.
  for (int i = 1; i <= FNLev; ++i) {
    if (other.FSols[i]) {
      FSols[i] = ExactCopy(*other.FSols[i]);
      FSolved = static_cast<std::uint16_t>(FSolved | (1u << i));
    }
  }
}

void TGamInfo::Put_Sol(const TLevSol* s, int i) {
  Check(s != nullptr, "s=NIL in TGamInfo.Put_Sol()!", kUnit);
  // Positions past the current level count are ignored, so solutions can only be stored after the
  // levels exist.
  if (i < 1 || i > FNLev) return;
  FSols[i] = ExactCopy(*s);
  FSolved = static_cast<std::uint16_t>(FSolved | (1u << i));
}

void TGamInfo::Put_Sol(TLevSol&& s, int i) {
  if (i < 1 || i > FNLev) return;
  FSols[i] = std::move(s);
  FSolved = static_cast<std::uint16_t>(FSolved | (1u << i));
}

void TGamInfo::Delete_Level(int i) {
  DeleteSol(i);
  Drop_Level();
  // Later solutions move down one place with their bits. Deleting level 3 moves slots 4..9 into
  // 3..8 and empties slot 9.
  for (int k = std::max(i, 1); k < MaxLev; ++k) {
    FSols[k] = std::move(FSols[k + 1]);
    const bool solved = FSols[k].has_value();
    FSolved = static_cast<std::uint16_t>(solved ? FSolved | (1u << k) : FSolved & ~(1u << k));
  }
  FSols[MaxLev].reset();
  FSolved = static_cast<std::uint16_t>(FSolved & ~(1u << MaxLev));
}

void TGamInfo::SwapLevels(int i, int j) {
  if (i < 1 || i > MaxLev || j < 1 || j > MaxLev) return;
  std::swap(FSols[i], FSols[j]);
  const bool si = (FSolved >> i) & 1, sj = (FSolved >> j) & 1;
  // With i=2 and j=5 where only level 2 is solved, bit 2 is cleared and bit 5 is set.
  FSolved =
      static_cast<std::uint16_t>((FSolved & ~((1u << i) | (1u << j))) | (sj << i) | (si << j));
}

void TGamInfo::Set_Replayed(int i) {
  // Only the upper bound is checked.
  Check(i <= FNLev, "n>N_Lev in TGamInfo.Set_Replayed()!", kUnit);
  FReplayed = static_cast<std::uint16_t>(FReplayed | (1u << i));
}

bool TGamInfo::SetDone(bool done) {
  if (done == FDone) return false;
  FDone = done;
  return true;
}

int TGamInfo::WriteSols(TTextWriter& out) const {
  int n = 0;
  // This scans every slot up to MaxLev, not only up to the level count.
  for (int i = 1; i <= MaxLev; ++i) {
    if (!FSols[i]) continue;
    FSols[i]->WriteSol(out, FGameName, i, FStars);
    ++n;
  }
  return n;
}

std::string TGamInfo::SoleSolver() const {
  std::string name;
  int seen = 0;
  for (int i = 1; i <= MaxLev; ++i) {
    if (!FSols[i]) continue;
    ++seen;
    if (name.empty()) {
      name = FSols[i]->Name();
    } else if (FSols[i]->Name() != name) {
      return "";
    }
  }
  // The result is empty when two holders differ or when any level is unsolved. For three levels
  // all held by "A" the result is "A"; with two of three solved it is "".
  return seen < FNLev ? "" : name;
}

int TGamInfo::CompareNames(const TGamInfo& a, const TGamInfo& b) {
  const std::string& x = a.GameName();
  const std::string& y = b.GameName();
  const std::size_t common = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char p = UpperAscii(x[i]), q = UpperAscii(y[i]);
    if (p != q) return p < q ? -1 : 1;
  }
  // After an equal common part, the shorter name comes first, so "abc" sorts before "ABCD".
  // Otherwise "b" sorts after "A" because of case folding.
  return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

}  // namespace qb
