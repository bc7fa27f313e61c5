#pragma once
// A progress bar with rounded ends (corner radius 6) that is as tall as its
// frame: it fits whatever size it is given.

#include "platform/ui/ProgressView.h"

namespace tolvan {

class KWProgressView : public platform::ui::ProgressView {
 public:
  KWProgressView();
  std::string className() const override { return "KWProgressView"; }
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override { return size; }
};

}  // namespace tolvan
