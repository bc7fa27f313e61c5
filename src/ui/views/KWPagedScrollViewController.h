#pragma once
// The base of full-screen browsers that page sideways through items, one
// zoomable page each, on black, titled "page/count". At most five page views
// live (the current page and two each side); the others go to a pool. Pages
// left behind return to their minimum zoom once a swipe settles. A single tap
// toggles full-screen mode (no navigation or status bar); a double tap zooms.
// Subclasses supply the items and fill page views in configureScrollItem.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWZoomScrollView;

class KWPagedScrollViewController : public KWViewController, public platform::ui::ScrollViewDelegate {
 public:
  static constexpr uint64_t kReach = 2;

  KWPagedScrollViewController();
  ~KWPagedScrollViewController() override;
  std::string className() const override { return "KWPagedScrollViewController"; }

  const std::vector<std::any>& pagedScrollItems() const { return items_; }
  void setPagedScrollItems(std::vector<std::any> items) { items_ = std::move(items); }
  void refresh();
  platform::ui::Size pagedScrollViewContentSize() const;
  void scrollToPage(uint64_t page, bool animated);
  bool isFullScreen() const { return fullScreen_; }
  virtual void setIsFullScreen(bool v);
  void updateNavAndStatusBar();
  void didTapImage();
  void didDoubleTapImage(platform::ui::GestureRecognizer& recognizer);
  void layoutScrollView();
  void updateScrollView();
  void resetZoomExceptForPage(std::optional<uint64_t> page);
  void recycleExpiredViewsAtCurrentPage(uint64_t page);
  void prepareAdjacentPagesAtCurrentPage(uint64_t page);
  void recycleResultsView(const std::shared_ptr<KWZoomScrollView>& view);
  virtual std::shared_ptr<KWZoomScrollView> dequeueResultsView();
  bool hasActiveViewAtCurrentPage(uint64_t page) const { return imageViews_.count(page) > 0; }
  virtual void configureScrollItemAtIndex(uint64_t /*page*/, KWZoomScrollView& /*view*/) {}
  void configureTitle();

  uint64_t currentPage() const { return currentPage_; }
  const std::shared_ptr<platform::ui::ScrollView>& pagedScrollView() const { return scrollView_; }
  const std::map<uint64_t, std::shared_ptr<KWZoomScrollView>>& imageViews() const { return imageViews_; }
  const std::vector<std::shared_ptr<KWZoomScrollView>>& recycledResultsView() const { return pool_; }
  bool isLoaded() const { return loaded_; }

  bool showNavigationBar() const override { return !fullScreen_; }
  bool allowFullScreenMode() const override { return true; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

 private:
  platform::ui::Rect pageRect(uint64_t page) const;

  std::vector<std::any> items_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::map<uint64_t, std::shared_ptr<KWZoomScrollView>> imageViews_;
  std::vector<std::shared_ptr<KWZoomScrollView>> pool_;
  uint64_t currentPage_ = 0;
  std::shared_ptr<platform::ui::TapGestureRecognizer> singleTap_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> doubleTap_;
  bool fullScreen_ = false;
  bool isScrolling_ = false;
  bool loaded_ = false;
  std::optional<std::pair<uint64_t, bool>> intendedScroll_;
};

}  // namespace tolvan
