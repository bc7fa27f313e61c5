#pragma once
// The area that queues and plays gift banners: every pack becomes exactly one
// banner, shown strictly in arrival order, at most two at a time in two rows;
// the rest wait first in, first out. A banner slides in from the left (0.8 s),
// holds 2 s and slides out (0.8 s). The area's root view lets every touch
// through; it starts nothing while it is not visible or has no size, and
// removes itself from its parent when the last banner ends with nothing left.

#include <memory>
#include <vector>

#include "live/gifts/GiftSendingPack.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

class GiftAnimatingView;

class GiftBannerView : public platform::ui::View {
 public:
  std::string className() const override { return "GiftBannerView"; }
  void setObserverCallback(std::function<void()> f) { observerCallback_ = std::move(f); }
  void didMoveToWindow() override;

 private:
  std::function<void()> observerCallback_;
};

class GiftBannerViewController : public platform::ui::ViewController {
 public:
  static constexpr double kRowGap = 12;
  static constexpr double kSlideSeconds = 0.8;
  static constexpr double kHoldSeconds = 2;
  static constexpr double kMoveSeconds = 0.25;
  static constexpr double kMinWidthShare = 0.45;

  static std::shared_ptr<GiftBannerViewController> initWithLeftInset(double leftInset);
  explicit GiftBannerViewController(double leftInset) : leftInset_(leftInset) {}
  std::string className() const override { return "GiftBannerViewController"; }

  void loadView() override;
  void viewDidLoad() override;

  void showInParentWithView(platform::ui::View& parent, const platform::ui::Rect& frame);
  void moveToParentWithView(platform::ui::View& parent, const platform::ui::Rect& frame);
  void updateWithFrame(const platform::ui::Rect& frame, double leftInset);
  void enqueueAnimationWithGiftPack(const std::shared_ptr<const GiftSendingPack>& pack);
  void enqueueAnimationsWithGiftPacks(const GiftSendingPacks& packs);
  void continueAnimationWithGiftPacks(const GiftSendingPacks& packs) {
    enqueueAnimationsWithGiftPacks(packs);
  }
  void enqueueWithoutShowWithGiftPacks(const GiftSendingPacks& packs);
  // The packs still waiting; running banners finish out of sight.
  GiftSendingPacks stopBannersAndClean();
  bool isAnimating() const { return numAnimating_ > 0; }
  bool hasQueuedItems() const { return !animItemArr_.empty(); }

  // Row height for an area height: min((H - 36) / 2, scaled 45).
  static double bannerHeight(double areaHeight);
  const GiftSendingPacks& animItemArr() const { return animItemArr_; }
  const std::vector<std::shared_ptr<GiftAnimatingView>>& animViewArr() const { return animViewArr_; }
  int numAnimating() const { return numAnimating_; }
  double leftInset() const { return leftInset_; }

 private:
  void showNextBanner();
  bool viewVisible();
  double bannerWidth(GiftAnimatingView& banner, double h) const;
  void bannerDidFinish(const std::shared_ptr<GiftAnimatingView>& banner, bool startNext);

  GiftSendingPacks animItemArr_;
  std::vector<std::shared_ptr<GiftAnimatingView>> animViewArr_;
  int numAnimating_ = 0;
  double leftInset_ = 0;
};

}  // namespace tolvan
