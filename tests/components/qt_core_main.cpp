// The wave player needs a Qt application object and its event loop.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests for CTest needs no Qt at all.
  std::optional<QCoreApplication> app;
  if (!GTEST_FLAG_GET(list_tests)) app.emplace(argc, argv);
  return RUN_ALL_TESTS();
}
