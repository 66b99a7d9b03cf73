#pragma once
// Tables of cases: related cases are one table, each case a struct whose
// `name` names its test. A loop over the table with SCOPED_TRACE(c.name), or
// INSTANTIATE_TEST_SUITE_P(Group, Suite, ::testing::ValuesIn(kCases), case_name).
#include <gtest/gtest.h>

#include <string>

namespace orvk20::testing {

struct CaseName {
  // Letters and digits stay; anything else, which gtest does not allow, becomes '_'.
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.name;
    for (char& c : name) {
      const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (!plain) c = '_';
    }
    return name;
  }
};
inline constexpr CaseName case_name{};

}  // namespace orvk20::testing
