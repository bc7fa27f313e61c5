#pragma once
// One gift banner: the sender's name, "sent" and the gift's name, the gift's
// icon, "x" and the quantity in golden gift lettering (KWGiftLabel) fitted to the banner's
// height, and a star at its right end. The banner area slides it in and out;
// the banner itself only holds still in between, on its one-shot hold timer.

#include <functional>
#include <memory>

#include "live/gifts/GiftSendingPack.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWGiftLabel;

class GiftAnimatingView : public platform::ui::View {
 public:
  static constexpr double kIconGap = 28;
  static constexpr double kDigitGap = 3;
  static constexpr double kMaxFontSize = 46;
  static constexpr double kMinFontSize = 5;

  GiftAnimatingView(const platform::ui::Rect& frame, double leftInset);
  ~GiftAnimatingView() override;
  std::string className() const override { return "GiftAnimatingView"; }

  bool isShowingAnimation() const { return isShowingAnimation_; }
  void setIsShowingAnimation(bool v) { isShowingAnimation_ = v; }
  double leftInset() const { return leftInset_; }
  void setLeftInset(double inset);

  void configureBanner(const GiftSendingPack& pack, double rowHeight);
  void fitQuantityFonts(double rowHeight);
  // The largest size from 45 down whose digits fit the row; never below 5.
  static double quantityFontSize(double rowHeight);
  // The panel's outline for its size: square left corners, the top right
  // rounded by 2, the bottom right by 0.61 of the height.
  static platform::ui::Path panelOutline(double width, double height);
  // The narrowest width the content allows at a height.
  double fittingWidth(double rowHeight) const;
  // Runs `completion` once, `seconds` from now; a running hold is replaced.
  void startHoldTimer(double seconds, std::function<void()> completion);
  bool isHolding() const { return waitTimer_ != nullptr; }
  double quantityFontPointSize() const { return quantityFontSize_; }
  void layoutSubviews() override;

  platform::ui::View& bgrView() const { return *bgrView_; }
  platform::ui::Label& userNameLb() const { return *userNameLb_; }
  platform::ui::Label& giftNameLb() const { return *giftNameLb_; }
  KWGiftLabel& giftNumLb() const { return *giftNumLb_; }
  KWGiftLabel& xLb() const { return *xLb_; }

 private:
  void applyFonts();

  std::shared_ptr<platform::ui::View> bgrView_;
  std::shared_ptr<platform::ui::Label> userNameLb_, giftNameLb_;
  std::shared_ptr<platform::ui::ImageView> giftIconView_;
  std::shared_ptr<KWGiftLabel> xLb_, giftNumLb_;
  std::shared_ptr<platform::ui::ImageView> starIconView_;
  bool isShowingAnimation_ = false;
  double leftInset_ = 0;
  double quantityFontSize_ = kMinFontSize;
  double fittedForHeight_ = -1;
  std::shared_ptr<platform::Timer> waitTimer_;
};

}  // namespace tolvan
