#pragma once
// The view a script screen's "KWLuckyDraw" component gets: it holds the
// lucky-draw view as its only subview, filling it at every layout.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWRCTLuckyDrawView;

class KWRCTLuckyDrawWrapperView : public platform::ui::View {
 public:
  explicit KWRCTLuckyDrawWrapperView(KWScreenContext context);
  std::string className() const override { return "KWRCTLuckyDrawWrapperView"; }
  const std::shared_ptr<KWRCTLuckyDrawView>& luckyDrawView() const { return luckyDrawView_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWRCTLuckyDrawView> luckyDrawView_;
};

}  // namespace tolvan
