#pragma once
// A container screen of sibling pages: the segmented header under the top
// bars and, below it, a paging scroll view with every page's view side by
// side. Tapping a title scrolls to its page (0.3 s); a swipe that comes to
// rest on a page selects its title. Subclasses supply the pages.
//
// An empty page list shows an empty header and no content; a layout pass
// always puts the selected page at rest.

#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWSegmentedHeaderView.h"

namespace tolvan {

class KWSegmentedViewController : public KWViewController,
                                  public KWSegmentedHeaderViewDelegate,
                                  public platform::ui::ScrollViewDelegate {
 public:
  static constexpr double kDefaultHeaderHeight = 33;
  static constexpr double kScrollDuration = 0.3;

  KWSegmentedViewController();
  ~KWSegmentedViewController() override;
  std::string className() const override { return "KWSegmentedViewController"; }

  const std::vector<std::shared_ptr<platform::ui::ViewController>>& segmentVCs() const { return segmentVCs_; }
  void setSegmentVCs(std::vector<std::shared_ptr<platform::ui::ViewController>> pages);
  virtual void setUpSegments();
  int64_t defaultSegment() const { return defaultSegment_; }
  void setDefaultSegment(int64_t index);
  void toggleSegment(int64_t index);
  double headerHeight() const { return headerHeight_; }
  void setHeaderHeight(double h) { headerHeight_ = h; }
  int64_t selectedIndex() const { return headerView_ ? headerView_->selectedIndex() : 0; }
  const std::shared_ptr<platform::ui::ScrollView>& contentContainer() const { return contentContainer_; }
  const std::shared_ptr<KWSegmentedHeaderView>& headerView() const { return headerView_; }

  void segmentedHeaderViewDidSelectIndex(KWSegmentedHeaderView& header, int64_t index,
                                         int64_t fromIndex) override;
  void updateHeaderAfterScroll();
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  std::vector<std::shared_ptr<platform::ui::ViewController>> segmentVCs_;
  int64_t defaultSegment_ = 0;
  std::shared_ptr<platform::ui::ScrollView> contentContainer_;
  std::shared_ptr<KWSegmentedHeaderView> headerView_;
  double headerHeight_ = kDefaultHeaderHeight;
};

}  // namespace tolvan
