#pragma once
// What encode refuses: a value outside its field's limits, a model number that does not name the
// radio's family and variant, and a value that would read back from the image as another one.
// Only what the values change is checked, so that a radio's own odd bytes can be carried through.
#include "image_file.h"
#include "json_form.h"

namespace orvk20::codeplug_tool {

// Packs `values` over `based` into `image`, which holds the image `based` was unpacked from;
// refuses, leaving `image` as it was, what encode refuses.
void encode_values(const json& values, const Unpacked& based, codeplug::codeplug_image& image);

// Sets the band limits and the header's model number that `values` leaves out from the family
// and variant, and refuses those it names, and an older file's second model number, that
// disagree with them.
void settle_model(const json& values, Unpacked& radio);

// Refuses a value that `radio` holds and `base` does not, when its field's limits do not allow it.
void check_limits(const Unpacked& base, const Unpacked& radio);

// `packed` as packing left it, `back` as the packed image unpacks: refuses a value changed from
// `base` that does not come back.
void check_read_back(const Unpacked& base, const Unpacked& packed, const Unpacked& back);

}  // namespace orvk20::codeplug_tool
