#pragma once
// The native lucky-draw screen: a plain screen around KWLuckyDrawView
// (tab bar hidden while it is pushed). Each appearance clears the lucky
// draw's red dot and tells the red-dot listeners.

#include <cstdint>
#include <memory>

#include "hub/KWScreenContext.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWLuckyDrawScreenSource;
class KWLuckyDrawView;

class KWLuckyDrawViewController : public KWViewController {
 public:
  static constexpr const char* kRedDotID = "com.tolvan.quorvalen.luckydraw.reddot";

  explicit KWLuckyDrawViewController(KWScreenContext context);
  std::string className() const override { return "KWLuckyDrawViewController"; }

  const std::shared_ptr<KWLuckyDrawView>& luckyDrawView() const { return luckyDrawView_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  KWScreenContext context_;
  std::shared_ptr<KWLuckyDrawView> luckyDrawView_;
};

}  // namespace tolvan
