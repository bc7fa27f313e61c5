#pragma once
// A row of banners shown one page at a time that turns to the next page every
// 5 s and wraps around endlessly, also under swipes. With n > 1 banners the
// owner passes n + 2 views: a copy of the last, the n banners, a copy of the
// first; logical page p sits in slot p + 1. One banner is passed alone and
// never moves. A drag pauses the rotation; its end starts a fresh period.
// Out of the window the timer stops; under a hidden view (a tab behind
// another) nothing turns.

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "ui/views/KWBannerView.h"

namespace tolvan {

class KWBannerScrollView;

class KWBannerScrollViewDelegate {
 public:
  virtual ~KWBannerScrollViewDelegate() = default;
  virtual void bannerScrollViewDidTapBanner(KWBannerScrollView& scroller, KWBannerView& banner,
                                            platform::ui::Point point) = 0;
};

class KWBannerScrollView : public platform::ui::View,
                           public platform::ui::ScrollViewDelegate,
                           public KWBannerViewDelegate {
 public:
  static constexpr std::chrono::seconds kRotationPeriod{5};

  static std::shared_ptr<KWBannerScrollView> create(const platform::ui::Rect& frame);
  explicit KWBannerScrollView(const platform::ui::Rect& frame);  // for make_shared; use create()
  ~KWBannerScrollView() override;
  std::string className() const override { return "KWBannerScrollView"; }

  void setBannerViews(std::vector<std::shared_ptr<KWBannerView>> views);
  const std::vector<std::shared_ptr<KWBannerView>>& bannerViews() const { return bannerViews_; }
  void setTargetPageIndex(uint64_t page) {
    currentPageIndex_ = page;
    setNeedsLayout();
  }
  void scrollToPageIndex(uint64_t page);
  bool shouldShowBannersView() const { return !bannerViews_.empty(); }
  void startRotation();
  void stopRotation();
  bool isRotationStarted() const { return rotationStarted_; }
  bool isTimerRunning() const { return timer_.isScheduled(); }
  void setShouldHidePageLayout(bool hide);
  void setDelegate(std::weak_ptr<KWBannerScrollViewDelegate> d) { delegate_ = std::move(d); }
  void setHidden(bool hidden);
  int64_t currentPageBasedOnOffset() const;
  uint64_t currentPageIndex() const { return currentPageIndex_; }
  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pageControl_; }

  void didFireTimer();
  void layoutSubviews() override;
  void didMoveToWindow() override;
  void didTapBannerView(KWBannerView& banner, platform::ui::Point point) override;
  void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
  void scrollViewWillEndDragging(platform::ui::ScrollView&, platform::ui::Point velocity,
                                 platform::ui::Point& target) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
  void scrollViewDidEndScrollingAnimation(platform::ui::ScrollView&) override;

 private:
  void startTimer();
  void stopTimer();
  double pageWidth() const;

  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<KWBannerView>> bannerViews_;
  std::shared_ptr<platform::ui::PageControl> pageControl_;
  bool shouldHidePageLayout_ = false;
  std::weak_ptr<KWBannerScrollViewDelegate> delegate_;
  platform::ScheduledTask timer_;
  bool rotationStarted_ = false;
  uint64_t currentPageIndex_ = 0;
};

}  // namespace tolvan
