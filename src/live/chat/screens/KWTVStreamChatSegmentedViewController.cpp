/*
 * Places the header and the pages side by side in a scrolling container, from state that the
 * setters store. Changes to the height or the extension take effect through
 * viewWillLayoutSubviews, which runs the base layout first and then sets its own frames over it.
 */
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"

#include "platform/ui/ScrollView.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

void KWTVStreamChatSegmentedViewController::viewDidLoad() {
  // Set ahead of the base viewDidLoad so the height is in place while that runs; the title font
  // has to wait until after it, when the header view can exist.
  setHeaderHeight(kHeaderHeight);
  KWSegmentedViewController::viewDidLoad();
  if (headerView()) headerView()->setTitleFont(KWTheme::fontOfSize(15));
}

void KWTVStreamChatSegmentedViewController::configureTheme() {
  KWSegmentedViewController::configureTheme();
  if (isViewLoaded()) view()->setBackgroundColor(platform::ui::Color::clear());
}

void KWTVStreamChatSegmentedViewController::setHeightAboveHeader(double h) {
  heightAboveHeader_ = h;
  setHideSegmentHeader(h > 0);
  if (isViewLoaded()) view()->setNeedsLayout();
}

void KWTVStreamChatSegmentedViewController::setHideSegmentHeader(bool hide) {
  hideSegmentHeader_ = hide;
  if (headerView()) headerView()->setAlpha(hide ? 0 : 1);
}

void KWTVStreamChatSegmentedViewController::setExtendContentViewBeyondBounds(bool extend) {
  extendContentViewBeyondBounds_ = extend;
  if (!isViewLoaded() || !headerView() || !contentContainer()) return;
  // The frames are updated at once, not on the next layout pass, so the content already covers the
  // header's area when the stacking order changes.
  viewWillLayoutSubviews();
  view()->bringSubviewToFront(extend ? static_cast<const platform::ui::View*>(contentContainer().get())
                                     : static_cast<const platform::ui::View*>(headerView().get()));
}

void KWTVStreamChatSegmentedViewController::setDisableScroll(bool disable) {
  disableScroll_ = disable;
  if (contentContainer()) contentContainer()->setScrollEnabled(!disable);
}

void KWTVStreamChatSegmentedViewController::viewWillLayoutSubviews() {
  KWSegmentedViewController::viewWillLayoutSubviews();
  if (!headerView() || !contentContainer()) return;
  const double t = view()->safeAreaInsets().top;
  const double W = view()->bounds().size.width, H = view()->bounds().size.height;
  headerView()->setFrame({{0, t + heightAboveHeader_}, {W, headerHeight()}});
  // With a safe area of 20 and a header of 41 the content starts at 61; in a view 600 high that
  // leaves 539. Once it is extended, or a height is kept above the header, it starts at 20.
  const double top =
      heightAboveHeader_ <= 0 && !extendContentViewBeyondBounds_ ? headerView()->frame().maxY() : t;
  contentContainer()->setFrame({{0, top}, {W, std::max(0.0, H - top)}});
  const auto page = contentContainer()->bounds();
  const auto& pages = segmentVCs();
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i]->view()->setFrame({{page.size.width * static_cast<double>(i), 0}, page.size});
  contentContainer()->setContentSize({page.size.width * static_cast<double>(pages.size()), page.size.height});
  const int64_t selected = selectedIndex();
  // Page origins depend on the width, so the offset is set again: page 2 sits at x = 640 when
  // pages are 320 wide, but at 750 when they are 375.
  if (selected >= 0 && static_cast<size_t>(selected) < pages.size())
    contentContainer()->setContentOffset(pages[selected]->view()->frame().origin);
}

}  // namespace tolvan
