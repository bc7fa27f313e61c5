#pragma once
// A box blur of the given radius (points of the image's own pixels) run the
// given number of passes, untinted: the soft band behind a profile header.

#include <memory>

#include "platform/ui/Forward.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> kw_blurredImage(const platform::ui::Image& image, int radius,
                                                     int passes);

}  // namespace tolvan
