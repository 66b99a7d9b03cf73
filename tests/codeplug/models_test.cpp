/*
 * Checks the model lookups in both directions and what is read from a model number's characters.
 * One lookup goes from family and variant to a model number with its band limits, the other from
 * an entered model number back to the codes. The two are not exact inverses, so each has its own
 * cases, and blank or cut-short numbers are covered as well.
 */
#include "codeplug/models.h"

#include <gtest/gtest.h>

namespace orvk20::codeplug {
namespace {

TEST(Models, NumberOfFamilyAndVariant) {
  struct Case {
    std::int16_t family, variant;
    const char* number;
    std::int16_t lower, upper;
  };
  for (const Case& c : {Case{0, 0, "V33RZA7120_Z", 1360, 1740}, Case{0, 6, "V34WEF7110_Z", 4030, 5120},
                        Case{1, 0, "V41RZA7110_Z", 300, 500}, Case{1, 1, "V41WEF7120_Z", 300, 500},
                        Case{5, 1, "VXXWEF7110_Z", 0, 0}, Case{6, 7, "V44RVA7126_Z", 4030, 5120}}) {
    const auto row = model_number_of(c.family, c.variant);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->model_number, c.number);
    EXPECT_EQ(row->codes.band_lower_limit, c.lower);
    EXPECT_EQ(row->codes.band_upper_limit, c.upper);
  }
  // A pair without a row gives an empty result, not a neighbour's row: family 1 has variants 0 and
  // 1 above, and variant 2 is already past them.
  EXPECT_FALSE(model_number_of(1, 2));
  EXPECT_FALSE(model_number_of(5, 7));
  EXPECT_FALSE(model_number_of(3, 0));
}

// Family 1 variant 0 is V41RZA7110_Z when looked up by its codes but is entered as V41RZA7120_Z,
// so a name obtained from the codes cannot always be fed back in.
TEST(Models, EntryNamesFamilyOneDifferently) {
  const auto low = model_codes_of("V41RZA7120_Z");
  ASSERT_TRUE(low);
  EXPECT_EQ(low->family, 1);
  EXPECT_EQ(low->variant, 0);
  EXPECT_EQ(low->band_lower_limit, 300);
  EXPECT_FALSE(model_codes_of("V41RZA7110_Z"));  // the unpacked name is not entered
  const auto rva = model_codes_of("V43RVA7126_Z");
  ASSERT_TRUE(rva);
  EXPECT_EQ(rva->family, 6);
  EXPECT_EQ(rva->variant, 3);
  EXPECT_FALSE(model_codes_of("VXXRZA7120_Z"));
  for (std::size_t i = 0; i < 10; ++i) {  // the offered part of the list
    const auto codes = model_codes_of(kModelSelectionList[i]);
    ASSERT_TRUE(codes) << kModelSelectionList[i];
    // A family 1 name would come back changed, so the round trip to the same name is required of
    // family 0 alone.
    if (codes->family == 0) {
      EXPECT_EQ(model_number_of(codes->family, codes->variant)->model_number, kModelSelectionList[i]);
    }
  }
}

TEST(Models, Description) {
  struct Case {
    const char* number;
    bool keypad;
    const char *type, *band, *power;
  };
  // The keypad text needs a type to attach to: an empty number with a keypad still has an empty
  // type. VXX keeps its type while band and power stay empty.
  for (const Case& c : {
           Case{"V34WEF7110_Z", false, "Talk Back Pager", "UHF", "2 W"},
           Case{"V41RZA7110_Z", false, "Conventional", "Lowband", "5.5 W"},
           Case{"V43RZA7120_Z", true, "Conventional, DTMF Keypad", "VHF", "5 W"},
           Case{"V44RVA7120_Z", false, "Conventional", "UHF", "4 W"},
           Case{"VXXRZA7120_Z", false, "Conventional", "", ""},
           Case{"", true, "", "", ""},
           Case{"V4", false, "", "", ""},
       }) {
    const ModelText t = model_description(c.number, c.keypad);
    EXPECT_EQ(t.title, "Orvane K20+ Portable");
    EXPECT_EQ(t.type, c.type) << c.number;
    EXPECT_EQ(t.band, c.band) << c.number;
    EXPECT_EQ(t.power, c.power) << c.number;
  }
  // The labels are worded apart from the description: LOW BAND here, Lowband there.
  EXPECT_EQ(band_label("V34RZA7120_Z"), "UHF");
  EXPECT_EQ(band_label("V43RZA7120_Z"), "VHF");
  EXPECT_EQ(band_label("V41RZA7110_Z"), "LOW BAND");
  EXPECT_EQ(band_label("VXXRZA7120_Z"), "") << "a blank board has no band yet";
  EXPECT_EQ(band_label(""), "");
}

// The second character is the power class, the third the band; class 4's watts depend on the band.
TEST(Models, PowerAndBandDigits) {
  struct Case {
    const char* number;
    ModelBand band;
    const char* watts;
  };
  // Class 3 gives 2 W on all three bands; class 4 gives 5.5, 5 or 4 W for band digits 1, 3 and 4.
  // V53 has a valid band digit but no watts for its class, so band and power are decided
  // separately.
  for (const Case& c : {
           Case{"V33RZA7120_Z", ModelBand::vhf, "2"},
           Case{"V34WEF7110_Z", ModelBand::uhf, "2"},
           Case{"V31RZA7120_Z", ModelBand::low_band, "2"},
           Case{"V41RZA7110_Z", ModelBand::low_band, "5.5"},
           Case{"V43RVA7126_Z", ModelBand::vhf, "5"},
           Case{"V44WEF7110_Z", ModelBand::uhf, "4"},
           Case{"VXXRZA7120_Z", ModelBand::none, ""},
           Case{"V4XRZA7120_Z", ModelBand::none, ""},
           Case{"V53RZA7120_Z", ModelBand::vhf, ""},
           Case{"V4", ModelBand::none, ""},
           Case{"", ModelBand::none, ""},
       }) {
    EXPECT_EQ(band_of_model(c.number), c.band) << c.number;
    EXPECT_EQ(power_watts(c.number), c.watts) << c.number;
  }
}

}  // namespace
}  // namespace orvk20::codeplug
