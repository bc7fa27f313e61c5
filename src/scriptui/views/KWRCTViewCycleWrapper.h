#pragma once
// "KWViewCycleWrapper": the hosted screens below it get no appearance calls
// from the platform (only their views are in the tree), so when the script
// marks the wrapper selected it walks its subviews, depth first, parents
// before children, and calls rctViewWillAppear on every view that adopts
// KWRCTViewCycleProtocol (not on itself). A wrapper selected before its
// first layout walks again at that layout; later layouts do not.

#include "platform/ui/View.h"
#include "scriptui/views/KWRCTOptsConversion.h"

namespace tolvan {

class KWRCTViewCycleWrapper : public platform::ui::View {
 public:
  static constexpr const char* kModuleName = "KWViewCycleWrapper";
  std::string className() const override { return "KWRCTViewCycleWrapper"; }

  const KWRCTViewCycleOpts& opts() const { return opts_; }
  void setOpts(const KWRCTViewCycleOpts& opts);
  bool viewAppeared() const { return viewAppeared_; }
  bool passedFirstLayout() const { return passedFirstLayout_; }
  void layoutSubviews() override;
  static void recursiveCheckViewCycleWithView(platform::ui::View& view);

 private:
  KWRCTViewCycleOpts opts_;
  bool viewAppeared_ = false;
  bool passedFirstLayout_ = false;
};

}  // namespace tolvan
