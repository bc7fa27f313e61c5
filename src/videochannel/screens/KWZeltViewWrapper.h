#pragma once
// The wrapper of the script UI's native view "KWZelt": it takes one
// property, "opts" (KWZeltOpts, read by KWZeltOpts::scriptFields), and each
// time it is set keeps those options and replaces
// the video channel screen it shows with a new one made from them, sized to
// the view's bounds on every layout pass. The assembly gives it the maker of
// the screen.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "videochannel/KWZeltOpts.h"

namespace tolvan {

class KWZeltViewController;

class KWZeltViewWrapper : public platform::ui::View {
 public:
  static constexpr const char* kNativeViewName = "KWZelt";
  using ScreenMaker = std::function<std::shared_ptr<KWZeltViewController>(const KWZeltOpts&)>;

  explicit KWZeltViewWrapper(ScreenMaker maker);
  ~KWZeltViewWrapper() override;
  std::string className() const override { return "KWZeltViewWrapper"; }

  void setOpts(const KWZeltOpts& opts);
  const KWZeltOpts& opts() const { return opts_; }
  const std::shared_ptr<KWZeltViewController>& zeltController() const { return screen_; }
  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  ScreenMaker maker_;
  KWZeltOpts opts_;
  std::shared_ptr<KWZeltViewController> screen_;
};

}  // namespace tolvan
