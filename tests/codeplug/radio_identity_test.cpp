#include "codeplug/radio_identity.h"

#include <gtest/gtest.h>

#include <string>

namespace orvk20::codeplug {
namespace {

TEST(RadioIdentity, OnlyAnotherProgrammedSerialNumberDiffers) {
  struct Case {
    const char* what;
    std::string radio;
    bool differs;
  };
  const Case cases[] = {
      {"the same radio", "2730001234", false},
      {"another radio", "2730007777", true},
      {"never programmed", std::string(10, '\xFF'), false},
      {"partly programmed", std::string(9, '\xFF') + "7", true},
      {"not a valid serial number", "ABCDEFGHIJ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(identity_differs(c.radio, "2730001234"), c.differs);
  }
}

}  // namespace
}  // namespace orvk20::codeplug
