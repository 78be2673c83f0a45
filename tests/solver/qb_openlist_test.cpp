#include "solver/qb_openlist.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qb {
namespace {

// Boards come out lowest priority first and, among equals, the last pushed first, across the
// blocks a priority's stack is kept in; memory goes back as the stacks empty.
TEST(OpenList, LowestPriorityFirstAndLastInFirstOutAmongEquals) {
  TOpenList open;
  std::mt19937 random(11);
  std::vector<std::vector<std::uint32_t>> expected(40);
  for (std::uint32_t board = 0; board < 30000; ++board) {
    const std::size_t key = random() % expected.size();
    open.Push(key, board);
    expected[key].push_back(board);
  }
  EXPECT_EQ(open.Size(), 30000u);
  const std::size_t full = open.MemoryBytes();
  EXPECT_GE(full, 30000u * 4);
  for (std::size_t key = 0; key < expected.size(); ++key) {
    while (!expected[key].empty()) {
      ASSERT_EQ(open.Lowest(), key);
      ASSERT_EQ(open.Next(), expected[key].back());
      ASSERT_EQ(open.Pop(), expected[key].back());
      expected[key].pop_back();
    }
  }
  EXPECT_EQ(open.Lowest(), TOpenList::Empty);
  EXPECT_EQ(open.Size(), 0u);
  EXPECT_LT(open.MemoryBytes(), full / 4);
}

// A board pushed below the lowest priority taken so far (a shorter way found in a weighted
// search) comes out next.
TEST(OpenList, ALowerPriorityPushedLaterComesFirst) {
  TOpenList open;
  open.Push(10, 1);
  open.Push(12, 2);
  ASSERT_EQ(open.Lowest(), 10u);
  EXPECT_EQ(open.Pop(), 1u);
  open.Push(5, 3);
  EXPECT_EQ(open.Lowest(), 5u);
  EXPECT_EQ(open.Pop(), 3u);
  EXPECT_EQ(open.Lowest(), 12u);
  EXPECT_EQ(open.Next(), 2u);
}

}  // namespace
}  // namespace qb
