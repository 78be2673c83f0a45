// The look-up tables of start-up, each built and searched two ways on the same keys: with
// Boost's flat hash map, and with the open table written for the game before (kept here as the
// yardstick). A hand-made table stays in the game only where it is clearly faster.
//
// Names: the catalogue's game names, looked up once per solution line and per player record.
// Records: the hall-of-fame index of game, level and player, built while the file is read
// (merging the later records of a key into the first).

#include <benchmark/benchmark.h>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "games/qb_names.h"
#include "records/qb_logdb.h"

namespace {

using namespace qb;

struct TEntry {
  std::string Name;
};

std::vector<std::unique_ptr<TEntry>> MakeEntries(int games) {
  std::vector<std::unique_ptr<TEntry>> entries;
  for (int g = 0; g < games; ++g) {
    entries.push_back(std::make_unique<TEntry>(TEntry{"Game " + std::to_string(g)}));
  }
  return entries;
}

std::vector<std::string> MakeQueries(int games, int count) {
  std::mt19937 rng(5);
  std::vector<std::string> queries;
  for (int i = 0; i < count; ++i) queries.push_back("Game " + std::to_string(rng() % games));
  return queries;
}

// The hand-made names table: entries by name, probed one slot after another, never more than
// half full.
class THandNames {
 public:
  explicit THandNames(const std::vector<std::unique_ptr<TEntry>>& entries) {
    std::size_t slots = 64;
    while (slots < 2 * (entries.size() + 1)) slots *= 2;
    FSlots.assign(slots, nullptr);
    for (const auto& e : entries) {
      TEntry*& slot = FSlots[SlotOf(e->Name)];
      if (slot == nullptr) slot = e.get();
    }
  }
  TEntry* Find(std::string_view name) const { return FSlots[SlotOf(name)]; }

 private:
  std::size_t SlotOf(std::string_view name) const {
    const std::size_t mask = FSlots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(HashName(name)) & mask;
    while (FSlots[slot] != nullptr && FSlots[slot]->Name != name) slot = (slot + 1) & mask;
    return slot;
  }
  std::vector<TEntry*> FSlots;
};

void BM_Names(benchmark::State& state) {
  const bool boostMap = state.range(0) == 1;
  const int games = static_cast<int>(state.range(1));
  const auto entries = MakeEntries(games);
  const auto queries = MakeQueries(games, games * 49);  // 9 solutions and 40 records a game
  for (auto _ : state) {
    std::size_t found = 0;
    if (boostMap) {
      boost::unordered_flat_map<std::string, TEntry*, TNameHash, std::equal_to<>> names;
      names.reserve(entries.size());
      for (const auto& e : entries) names.try_emplace(e->Name, e.get());
      for (const std::string& q : queries) found += names.find(std::string_view(q)) != names.end();
    } else {
      const THandNames names(entries);
      for (const std::string& q : queries) found += names.Find(q) != nullptr;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(boostMap ? "boost flat map" : "hand-made");
}
BENCHMARK(BM_Names)
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->ArgNames({"boost", "games"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Records with some later lines of a key already read, as a file that grew over the years has.
std::vector<TLog> MakeRecords(int count) {
  std::mt19937 rng(9);
  const int games = count / 40;
  std::vector<TLog> records;
  for (int i = 0; i < count; ++i) {
    TLog r;
    r.GameName = "Game " + std::to_string(rng() % games);
    r.Player = "Player " + std::to_string(rng() % 2000);
    r.Level = static_cast<std::uint8_t>(1 + rng() % 9);
    r.Steps = static_cast<std::uint16_t>(20 + rng() % 300);
    records.push_back(r);
  }
  return records;
}

std::uint64_t KeyHash(const TLog& r) {
  std::uint64_t h = HashName(r.GameName);
  h ^= HashName(r.Player) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(r.Level) * 0xFF51AFD7ED558CCDull;
  return h;
}

bool SameKey(const TLog& a, const TLog& b) {
  return a.Level == b.Level && a.GameName == b.GameName && a.Player == b.Player;
}

// The hand-made record index: slots of a 32-bit hash tag and a position plus one.
std::size_t IndexHandMade(std::vector<TLog>& logs) {
  std::size_t slots = 64;
  while (slots < 2 * (logs.size() + 1)) slots *= 2;
  std::vector<std::uint64_t> table(slots, 0);
  const std::size_t mask = slots - 1;
  std::vector<std::uint32_t> tags;
  tags.reserve(logs.size());
  for (const TLog& r : logs) {
    const std::uint64_t h = KeyHash(r);
    tags.push_back(static_cast<std::uint32_t>(h ^ (h >> 32)));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (i + 8 < logs.size()) __builtin_prefetch(&table[tags[i + 8] & mask]);
    std::size_t slot = tags[i] & mask;
    for (;; slot = (slot + 1) & mask) {
      const std::uint64_t s = table[slot];
      if (s == 0) break;
      if ((s >> 32) == tags[i] && SameKey(logs[(s & 0xFFFFFFFFu) - 1], logs[i])) break;
    }
    if (table[slot] == 0) {
      if (kept != i) logs[kept] = std::move(logs[i]);
      table[slot] = (static_cast<std::uint64_t>(tags[i]) << 32) | (kept + 1);
      ++kept;
      continue;
    }
    TLog& stored = logs[(table[slot] & 0xFFFFFFFFu) - 1];
    if (logs[i].Steps < stored.Steps) stored = std::move(logs[i]);
  }
  logs.resize(kept);
  return kept;
}

// The same with Boost's flat set of positions, hashed and compared through the records.
struct TRecordHash {
  using is_transparent = void;
  using is_avalanching = void;
  const std::vector<TLog>* Logs;
  std::size_t operator()(std::uint32_t at) const { return KeyHash((*Logs)[at]); }
  std::size_t operator()(const TLog& r) const { return KeyHash(r); }
};
struct TRecordEqual {
  using is_transparent = void;
  const std::vector<TLog>* Logs;
  bool operator()(std::uint32_t a, std::uint32_t b) const { return a == b; }
  bool operator()(const TLog& r, std::uint32_t at) const { return SameKey(r, (*Logs)[at]); }
  bool operator()(std::uint32_t at, const TLog& r) const { return SameKey(r, (*Logs)[at]); }
};

std::size_t IndexBoost(std::vector<TLog>& logs) {
  boost::unordered_flat_set<std::uint32_t, TRecordHash, TRecordEqual> index(
      logs.size(), TRecordHash{&logs}, TRecordEqual{&logs});
  std::size_t kept = 0;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const auto it = index.find(logs[i]);
    if (it == index.end()) {
      if (kept != i) logs[kept] = std::move(logs[i]);
      index.insert(static_cast<std::uint32_t>(kept++));
      continue;
    }
    TLog& stored = logs[*it];
    if (logs[i].Steps < stored.Steps) stored = std::move(logs[i]);
  }
  logs.resize(kept);
  return kept;
}

void BM_Records(benchmark::State& state) {
  const bool boostMap = state.range(0) == 1;
  const std::vector<TLog> records = MakeRecords(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TLog> logs = records;
    state.ResumeTiming();
    benchmark::DoNotOptimize(boostMap ? IndexBoost(logs) : IndexHandMade(logs));
    state.PauseTiming();
    logs = {};
    state.ResumeTiming();
  }
  state.SetLabel(boostMap ? "boost flat set" : "hand-made");
}
BENCHMARK(BM_Records)
    ->ArgsProduct({{0, 1}, {20000, 200000}})
    ->ArgNames({"boost", "records"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
