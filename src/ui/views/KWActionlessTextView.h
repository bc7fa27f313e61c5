#pragma once
// A text view that offers no edit-menu actions (no select, copy, cut or
// paste); typing is unaffected.

#include <string_view>

#include "platform/ui/TextView.h"

namespace tolvan {

class KWActionlessTextView : public platform::ui::TextView {
 public:
  using TextView::TextView;
  std::string className() const override { return "KWActionlessTextView"; }
  bool canPerformAction(std::string_view) const override { return false; }
};

}  // namespace tolvan
