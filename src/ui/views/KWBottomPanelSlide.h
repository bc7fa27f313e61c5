#pragma once
// A panel over a screen that slides up from below its frame into place, and
// back down out of sight (the live stream's gift keyboard and subscription
// panel). Sliding in puts the panel in `superview` at `frame` and shows it;
// sliding out hides it and takes it out of its superview at the end. Each
// completion runs once the slide has ended.

#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

void kwSlidePanelIn(const std::shared_ptr<platform::ui::View>& panel, platform::ui::View& superview,
                    const platform::ui::Rect& frame, double seconds, std::function<void()> completion);
void kwSlidePanelOut(const std::shared_ptr<platform::ui::View>& panel, double seconds,
                     std::function<void()> completion);

}  // namespace tolvan
