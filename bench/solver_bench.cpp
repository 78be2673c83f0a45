// Speed of the solver: a whole search over a room of stones, boxes and food.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "solver/qb_solver.h"

namespace {

using namespace qb;

void DrawRows(TMap& m, const std::vector<std::string>& rows) {
  m.Clear();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const TCell cell = CellOfLetter(rows[r][c]);
      if (cell != Empty) m.Put(MakePos(static_cast<int>(r + 1), static_cast<int>(c + 1)), cell);
    }
  }
}

// A room where stones fall, roll and crack a box; a search without a bound stores some tens of
// thousands of boards before the last food is reached, the bounded one a few dozen.
void BM_SolveRoom(benchmark::State& state) {
  TMap level;
  DrawRows(level, {"##############", "#H  *  +   * #", "#  -#-  * ## #", "# * = #  *  +#",
                   "#  ##  -  # *#", "#+  *     =  #", "##############"});
  std::size_t states = 0;
  for (auto _ : state) {
    const TSolveResult r = Solve(level, {5'000'000, MaxMoves});
    states += r.States;
    state.SetLabel(std::string(OutcomeName(r.Outcome)) + " in " +
                   std::to_string(r.Solution.Count()));
  }
  state.counters["boards/s"] =
      benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  state.counters["boards"] = static_cast<double>(states) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
