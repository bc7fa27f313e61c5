/*
 * Turns a list's scroll offset into the collapse of the header above it. absorbScroll reads the
 * table's offset, asks forScroll how much of it the header takes, stores the new progression and
 * writes back what is left for the list. progression_ runs from 0 (header shown) to 1 (header gone
 * under the title bar) and is the state that scrolling and layout share: layout places and fades
 * the views from it. install has to come before layout, which does nothing while there is no
 * header.
 */
#include "forum/screens/KWForumCollapsingUserHeader.h"

#include <algorithm>

#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumUserHeaderView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {

using platform::ui::Rect;

// The scroll taken is counted as a share of H. With H = 200 and y = 50, p = 0 becomes 0.25 and the
// list goes back to 0; from p = 0.9 only 20 points are taken, so p ends at 1 and the list keeps
// 30. A pull mirrors this: from p = 0.1, y = -50 gives p = 0 and offset -30.
KWForumHeaderCollapseStep KWForumHeaderCollapseStep::forScroll(double p, double y, double H) {
  KWForumHeaderCollapseStep step;
  step.progression = p;
  // Without a height there is nothing to collapse, and the shares below would divide by zero.
  if (H <= 0) return step;
  if (y >= 0) {
    if (p >= 1) return step;
    const double r = y / H;
    if (r <= 1 - p) return {p + r, 0.0, false};
    return {1.0, y - (1 - p) * H, true};
  }
  if (p <= 0) return step;
  const double r = -y / H;
  if (p - r >= 0) return {p - r, 0.0, false};
  return {0.0, y + p * H, true};
}

namespace {

double forumCollapsingUserHeaderStatusBarHeight() {
  const double h = platform::ui::Screen::main().statusBarHeight();
  return h <= 0 ? 20 : h;
}

}  // namespace

KWForumCollapsingUserHeader::KWForumCollapsingUserHeader(Metrics metrics)
    : metrics_(metrics),
      backBtn_(KWLayoutableButton::backButton()),
      titleView_(std::make_shared<platform::ui::Label>()),
      navDivider_(std::make_shared<platform::ui::View>()),
      headerDivider_(std::make_shared<platform::ui::View>()),
      tableView_(kwForumListTable()),
      loadingView_(KWWebLoadingView::create()) {}

void KWForumCollapsingUserHeader::install(platform::ui::View& root,
                                          std::shared_ptr<KWForumUserHeaderView> header,
                                          const std::string& title) {
  header_ = std::move(header);
  root.addSubview(backBtn_);
  titleView_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleView_->setFont(KWTheme::boldFontOfSize(17));
  titleView_->setText(title);
  root.addSubview(titleView_);
  root.addSubview(navDivider_);
  root.addSubview(header_);
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  root.addSubview(tableView_);
  root.addSubview(headerDivider_);
  root.addSubview(loadingView_);
  // The header is added after the button and slides up across the title bar's space, so the button
  // has to be raised to stay on top.
  root.bringSubviewToFront(backBtn_.get());
}

void KWForumCollapsingUserHeader::layout(const Rect& b) const {
  if (!header_) return;
  const double S = forumCollapsingUserHeaderStatusBarHeight();
  const double W = b.width();
  const double p = progression_;
  const double H = KWForumUserHeaderView::desiredHeight();
  const double px = KWTheme::pixel();
  // The header has faded out at two thirds of the way, before it is fully under the title bar.
  const double headerAlpha = std::max(0.0, 1 - 1.5 * p);
  backBtn_->setFrame(Rect{5, S + 5, kBackButtonSize, kBackButtonSize});
  const double inset = metrics_.titleInset;
  titleView_->setFrame(Rect{inset, S, std::max(0.0, W - 2 * inset), 40});
  titleView_->setAlpha(p);
  navDivider_->setFrame(Rect{0, titleView_->frame().maxY(), W, px});
  navDivider_->setAlpha(p);
  // At p = 1 the header's bottom edge meets the divider's, so the table starts right below the
  // title bar.
  header_->setFrame(Rect{0, navDivider_->frame().maxY() - H * p, W, H});
  header_->setAlpha(headerAlpha);
  headerDivider_->setFrame(Rect{0, header_->frame().maxY(), W, px});
  headerDivider_->setAlpha(headerAlpha);
  const double tableY = headerDivider_->frame().maxY();
  const double tableHeight = metrics_.tableEndsAtBottom ? b.height() - tableY : b.height() - (S + 41);
  tableView_->setFrame(Rect{0, tableY, W, std::max(0.0, tableHeight)});
  loadingView_->setFrame(kwForumLoadingFrame(b));
}

void KWForumCollapsingUserHeader::applyTheme(const KWThemeCommon& common) const {
  tableView_->setBackgroundColor(common.tableGapColor());
  backBtn_->setTintColor(common.colorIconTint());
  titleView_->setTextColor(common.primaryTextColor());
  navDivider_->setBackgroundColor(common.separatorColor());
  headerDivider_->setBackgroundColor(common.cellSeparatorColor());
}

void KWForumCollapsingUserHeader::setTableOffset(double y, double reported) const {
  // The table's drag measures from where it began: moving the offset under
  // a finger moves the drag's origin with it, so the next report is only
  // the finger's further way.
  if (tableView_->isDragging()) {
    auto& pan = tableView_->panGestureRecognizer();
    auto t = pan.translationInView(tableView_.get());
    // A finger 30 points up gives a translation of -30 and a reported offset of 30; going back to
    // offset 0 adds 30, which leaves a translation of 0.
    t.y += reported - y;
    pan.setTranslation(t, tableView_.get());
  }
  auto offset = tableView_->contentOffset();
  offset.y = y;
  tableView_->setContentOffset(offset);
}

KWForumCollapsingUserHeader::Scroll KWForumCollapsingUserHeader::absorbScroll() {
  const double y = tableView_->contentOffset().y;
  const auto step =
      KWForumHeaderCollapseStep::forScroll(progression_, y, KWForumUserHeaderView::desiredHeight());
  if (step.progression == progression_ && !step.offset) return {step.listScrolls, false};
  // The progression is set before the offset moves: the table reports the
  // new offset at once, and that report must see the new state.
  progression_ = step.progression;
  // Setting the offset can lead back into absorbScroll. That inner call ends here, because the
  // offset it reads is already the one its own step asks for or the step asks for none.
  if (step.offset && *step.offset != y) setTableOffset(*step.offset, y);
  return {step.listScrolls, true};
}

}  // namespace tolvan
