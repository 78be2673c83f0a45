// The window tests need a widget application; CTest runs them on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests for CTest needs no Qt at all.
  std::optional<QApplication> app;
  if (!GTEST_FLAG_GET(list_tests)) app.emplace(argc, argv);
  return RUN_ALL_TESTS();
}
