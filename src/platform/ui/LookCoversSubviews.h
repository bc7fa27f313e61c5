#pragma once
// A view that names its look (View::lookKey) for its subviews too: the
// renderer's look cache (LookCache) then draws its picture with them, where
// it would otherwise draw a view with subviews as usual. For small composed
// looks that lists repeat, such as an avatar's initials on their colour.

namespace platform::ui {

class LookCoversSubviews {
 public:
  virtual ~LookCoversSubviews() = default;
};

}  // namespace platform::ui
