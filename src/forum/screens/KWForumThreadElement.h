#pragma once
// The row of one thread in a thread list, drawn by a KWForumThreadView.
// Its height is measured on one shared off-screen cell at the asked width
// and kept per width (the bottom of the time label + 18 + one pixel, where
// the separator ends). A cell laid out as a middle row puts its separator
// 18 points under the time label, inset 12 on both sides; a last row's
// full-width separator comes from the row.
//
// A row of a list that asks for it (`showBottomBar`) carries the thread's
// comment and like bar (KWForumThreadBottomBar) across the row, 8 points
// under the time label and 36 high; the separator then stands 10 points
// under the bar. A like the bar carries out becomes the row's thread, so
// the row shows it again when its cell comes back.

#include <memory>
#include <string>

#include "forum/KWForumThread.h"
#include "forum/screens/KWForumThreadElementProtocol.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWClientStream;
class KWForumThreadBottomBar;
class KWForumThreadView;

class KWForumThreadElementCell : public RZElementCell {
 public:
  static constexpr double kSeparatorGap = 18;
  static constexpr double kBottomBarGap = 8;
  static constexpr double kBottomBarHeight = 36;
  static constexpr double kBottomBarSeparatorGap = 10;

  // Its thread view draws with `context` (the one of its rows' screen).
  KWForumThreadElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                           KWScreenContext context);
  std::string className() const override { return "KWForumThreadElementCell"; }
  KWForumThreadView& threadView() const { return *threadView_; }
  // The bar under the thread; made when a row first asks for it, hidden for
  // rows without one.
  const std::shared_ptr<KWForumThreadBottomBar>& bottomBar() const { return bottomBar_; }
  KWForumThreadBottomBar& showBottomBar(const std::weak_ptr<KWClientStream>& hub);
  void hideBottomBar();
  void configureTheme() override;
  void layoutSubviews() override;
  void layoutMyself();

 private:
  KWScreenContext context_;
  std::shared_ptr<KWForumThreadView> threadView_;
  std::shared_ptr<KWForumThreadBottomBar> bottomBar_;
};

class KWForumThreadElement : public RZElement,
                             public RZElementDynamicHeight,
                             public KWForumThreadElementProtocol {
 public:
  KWForumThreadElement(KWForumThread thread, KWScreenContext context);
  std::string className() const override { return "KWForumThreadElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const std::string& title() const { return title_; }
  const platform::ui::Size& cachedSize() const { return cachedSize_; }
  const KWForumThread& threadContent() const override { return thread_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumThreadElement>(thread_, context_);
  }

 private:
  void fill(KWForumThreadView& view) const;

  KWForumThread thread_;
  KWScreenContext context_;
  std::string title_;
  platform::ui::Size cachedSize_{};
};

}  // namespace tolvan
