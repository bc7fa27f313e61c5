/*
 * Splits the row into a cell, which owns the views, and an element, which holds the row's data and
 * sets up the cell the table shows for it. A tap climbs from cell to element to the element's
 * delegate, and both links are weak, so neither keeps its receiver alive.
 */
#pragma once
// The row that loads a list's next page: a "more" button over a hairline,
// which turns into a spinner while the page loads (state 1) and cannot be
// tapped then. Its height follows the screen width (45 points at 375).

#include <cstdint>
#include <memory>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWCommentMoreElement;
class KWCommentMoreElementCell;

class KWCommentMoreElementDelegate {
 public:
  virtual ~KWCommentMoreElementDelegate() = default;
  virtual void commentMoreElementDidTapMore(KWCommentMoreElement& element) = 0;
};

class KWCommentMoreElementCellDelegate {
 public:
  virtual ~KWCommentMoreElementCellDelegate() = default;
  virtual void commentMoreElementCellDidTapMore(KWCommentMoreElementCell& cell) = 0;
};

class KWCommentMoreElementCell : public RZElementCell {
 public:
  KWCommentMoreElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWCommentMoreElementCell"; }
  // To be called once a shared_ptr owns the cell; until then a tap on the button goes nowhere.
  // KWCommentMoreElement::makeCell does it.
  void wireActions();

  std::weak_ptr<KWCommentMoreElementCellDelegate> delegate;
  uint32_t state() const { return state_; }
  void setState(uint32_t state);
  void tappedMore();

  platform::ui::Button& button() const { return *button_; }
  platform::ui::ActivityIndicatorView& activityView() const { return *activityView_; }
  platform::ui::View& topSeparator() const { return *topSeparator_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> topSeparator_;
  std::shared_ptr<platform::ui::Button> button_;
  std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
  uint32_t state_ = 0;
};

class KWCommentMoreElement : public RZElement,
                             public KWCommentMoreElementCellDelegate,
                             public RZElementDynamicHeight {
 public:
  std::string className() const override { return "KWCommentMoreElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;
  void commentMoreElementCellDidTapMore(KWCommentMoreElementCell& cell) override;

  // Where the next page starts. The datasource sets it when it builds the row and reads it back
  // when the row is triggered.
  uint64_t insertIndex = 0;
  // Copied into the cell by cellForTableView, so changing it alone does not alter a cell already
  // on screen.
  uint32_t state = 0;
  std::weak_ptr<KWCommentMoreElementDelegate> delegate;
};

}  // namespace tolvan
