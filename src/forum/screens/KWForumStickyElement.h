/*
 * Declares the cell and the row element for a pinned thread. The element owns the sticky data and
 * hands a copy to whichever cell the table shows it on, so a cell can move between rows without
 * the rows sharing state. The row's height is a constant, so nothing has to be laid out to know
 * it.
 */
#pragma once
// One pinned thread above a forum's latest threads: a red outlined badge
// reading "ky_top" and the thread's title on one line, 48 points high at
// every width. The builder attaches the tap.

#include <memory>
#include <string>

#include "forum/KWForumTopic.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
// A forward declaration is enough, since the header holds the label through a shared_ptr and a
// reference; code that calls the label includes its header itself.
class Label;
}

namespace tolvan {

class KWPaddingLabel;

// Holds the two labels from construction on, so leadTitle() and title() can be dereferenced before
// any sticky is set.
class KWForumStickyElementCell : public RZElementCell {
 public:
  KWForumStickyElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumStickyElementCell"; }
  void updateWithSticky(const KWForumSticky& sticky);
  const KWForumSticky& sticky() const { return sticky_; }
  KWPaddingLabel& leadTitle() const { return *leadTitle_; }
  platform::ui::Label& title() const { return *title_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  // The cell's own copy of the last sticky passed to updateWithSticky; default-constructed until
  // then.
  KWForumSticky sticky_;
  std::shared_ptr<KWPaddingLabel> leadTitle_;
  std::shared_ptr<platform::ui::Label> title_;
};

class KWForumStickyElement : public RZElement, public RZElementDynamicHeight {
 public:
  // Leaves the 16-point single-line title and the small badge room to be centred; the cell's
  // layout clips both to the height it is given.
  static constexpr double kHeight = 48;
  explicit KWForumStickyElement(KWForumSticky sticky) : sticky_(std::move(sticky)) {}
  std::string className() const override { return "KWForumStickyElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The width can be ignored because the title stays on one line and is shortened instead of
  // wrapped.
  double requiredHeightForWidth(double) override { return kHeight; }
  const KWForumSticky& sticky() const { return sticky_; }

 protected:
  // The new row takes its own copy of the sticky.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumStickyElement>(sticky_);
  }

 private:
  KWForumSticky sticky_;
};

}  // namespace tolvan
