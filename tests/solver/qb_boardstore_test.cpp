#include "solver/qb_boardstore.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "solver/qb_layoutstore.h"

namespace qb {
namespace {

// Many keys, so the table doubles several times: every key is found again as the board it was
// stored as, with its way there, and keys never stored are not found.
TEST(BoardStore, FindsEveryBoardAgainAcrossGrowth) {
  TBoardStore store;
  std::mt19937_64 random(3);
  std::set<std::uint64_t> keys;
  while (keys.size() < 50000) {
    keys.insert(TBoardStore::KeyOf(static_cast<std::uint32_t>(random() % 40000),
                                   static_cast<int>(random() % 1024)));
  }
  std::vector<std::uint64_t> order(keys.begin(), keys.end());
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto parent = static_cast<std::uint32_t>(i == 0 ? TBoardStore::None : i - 1);
    ASSERT_EQ(store.Add(order[i], TBoardStore::Hash(order[i]), parent, static_cast<int>(i % 4),
                        static_cast<int>(i % 4097), TBoardStore::MostBoards, SIZE_MAX),
              i);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t found = store.Find(order[i], TBoardStore::Hash(order[i]));
    ASSERT_EQ(found, i);
    EXPECT_EQ(store.Key(found), order[i]);
    EXPECT_EQ(TBoardStore::KeyOf(TBoardStore::LayoutOf(order[i]), TBoardStore::HeroOf(order[i])),
              order[i]);
    EXPECT_EQ(store.Move(found), static_cast<int>(i % 4));
    EXPECT_EQ(store.Cost(found), static_cast<int>(i % 4097));
    EXPECT_EQ(store.Parent(found), i == 0 ? TBoardStore::None : i - 1);
    EXPECT_FALSE(store.Expanded(found));
  }
  for (int k = 0; k < 1000; ++k) {
    const std::uint64_t key = TBoardStore::KeyOf(40000 + static_cast<std::uint32_t>(k), k % 1024);
    EXPECT_EQ(store.Find(key, TBoardStore::Hash(key)), TBoardStore::None);
  }
}

// A shorter way keeps the board's key and whether it was expanded, and neither spills into the
// others' fields, at the largest values each can hold.
TEST(BoardStore, AShorterWayKeepsKeyAndExpandedMark) {
  TBoardStore store;
  const std::uint64_t key = TBoardStore::KeyOf((1u << 27) - 1, 1023);
  const std::uint32_t i =
      store.Add(key, TBoardStore::Hash(key), 7, 3, TBoardStore::MostCost, 10, SIZE_MAX);
  ASSERT_EQ(i, 0u);
  store.SetExpanded(i);
  store.SetWay(i, 5, 1, 12);
  EXPECT_EQ(store.Key(i), key);
  EXPECT_TRUE(store.Expanded(i));
  EXPECT_EQ(store.Parent(i), 5u);
  EXPECT_EQ(store.Move(i), 1);
  EXPECT_EQ(store.Cost(i), 12);
}

TEST(BoardStore, RefusesBoardsBeyondItsLimits) {
  TBoardStore store;
  EXPECT_EQ(store.Add(1, TBoardStore::Hash(1), TBoardStore::None, 0, 0, 10, 1000),
            TBoardStore::None);  // not even the first chunk fits
  ASSERT_EQ(store.Add(1, TBoardStore::Hash(1), TBoardStore::None, 0, 0, 1, SIZE_MAX), 0u);
  EXPECT_EQ(store.Add(2, TBoardStore::Hash(2), 0, 0, 1, 1, SIZE_MAX), TBoardStore::None);
  EXPECT_EQ(store.Count(), 1u);
}

// Layouts that differ in a single bit are different layouts; equal bytes are one layout.
TEST(LayoutStore, TellsApartLayoutsOneBitApart) {
  for (const std::size_t bytes : {1u, 7u, 8u, 21u, 40u}) {
    TLayoutStore store(bytes, 4);
    std::mt19937 random(static_cast<unsigned>(bytes));
    std::vector<std::uint8_t> base(bytes + 4, 0);
    for (std::size_t b = 0; b < bytes; ++b) base[b] = static_cast<std::uint8_t>(random());
    std::vector<std::vector<std::uint8_t>> layouts{base};
    for (std::size_t bit = 0; bit < bytes * 8; ++bit) {
      std::vector<std::uint8_t> other = base;
      other[bit / 8] = static_cast<std::uint8_t>(other[bit / 8] ^ (1u << (bit % 8)));
      layouts.push_back(other);
    }
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const std::uint64_t hash = TLayoutStore::Hash(layouts[i].data(), bytes);
      ASSERT_EQ(store.Find(layouts[i].data(), hash), TLayoutStore::None) << bytes << " " << i;
      ASSERT_EQ(store.Add(layouts[i].data(), hash, SIZE_MAX), i);
    }
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const std::vector<std::uint8_t> copy = layouts[i];
      EXPECT_EQ(store.Find(copy.data(), TLayoutStore::Hash(copy.data(), bytes)), i);
      EXPECT_TRUE(std::equal(copy.begin(), copy.begin() + static_cast<long>(bytes),
                             store.Layout(static_cast<std::uint32_t>(i))));
    }
  }
}

}  // namespace
}  // namespace qb
