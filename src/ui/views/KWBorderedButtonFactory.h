#pragma once
// Outlined plain buttons: corner radius 3, a one-point border and a title in
// the given colours (red #E72F2F when none is given), clipped to bounds.

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

std::shared_ptr<platform::ui::Button> borderedButtonWithFrame(const platform::ui::Rect& frame);
std::shared_ptr<platform::ui::Button> borderedButtonWithFrame(const platform::ui::Rect& frame,
                                                              const platform::ui::Color& color);
std::shared_ptr<platform::ui::Button> borderedButtonWithFrame(const platform::ui::Rect& frame,
                                                              const platform::ui::Color& borderColor,
                                                              const platform::ui::Color& titleColor);

}  // namespace tolvan
