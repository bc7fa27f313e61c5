#pragma once
// The frame both script-UI lucky-draw cards share (congratulations and
// history): the theme's card picture made resizable so that only its centre
// column and the row 28.5 points above its bottom stretch, and everything
// above that row keeps its size.

#include <memory>

namespace platform::ui {
class Image;
}

namespace tolvan {

std::shared_ptr<platform::ui::Image> luckyDrawCardImage(const std::shared_ptr<platform::ui::Image>& image);

}  // namespace tolvan
