#pragma once
// The native view "KWZelt" of the script UI: it takes one property, "opts"
// (KWZeltOpts, read by KWZeltOpts::scriptFields), and each time it is set
// replaces the video channel screen it shows with a new one made from those
// options, sized to the view's bounds on every layout pass. The assembly
// gives it the maker of the screen.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "videochannel/KWZeltOpts.h"

namespace tolvan {

class KWZeltViewController;

class KWZeltHostView : public platform::ui::View {
 public:
  static constexpr const char* kNativeViewName = "KWZelt";
  using ScreenMaker = std::function<std::shared_ptr<KWZeltViewController>(const KWZeltOpts&)>;

  explicit KWZeltHostView(ScreenMaker maker);
  ~KWZeltHostView() override;
  std::string className() const override { return "KWZeltHostView"; }

  void setOpts(const KWZeltOpts& opts);
  const std::shared_ptr<KWZeltViewController>& screen() const { return screen_; }
  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  ScreenMaker maker_;
  std::shared_ptr<KWZeltViewController> screen_;
};

}  // namespace tolvan
