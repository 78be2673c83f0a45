#pragma once
// Test names made from the rows of a table of cases, for INSTANTIATE_TEST_SUITE_P.

#include <cctype>
#include <string>

namespace qb::test {

// The row's Name with every character that may not stand in a test name as "_".
struct TRowName {
  template <typename Info>
  std::string operator()(const Info& row) const {
    std::string name = row.param.Name;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};

}  // namespace qb::test
