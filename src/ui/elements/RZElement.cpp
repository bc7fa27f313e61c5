/*
 * Turns a row into a configured cell, finds its place in the flattened table, opens and closes its
 * children and runs its tap action. Configuration rewrites what a reused cell kept from its former
 * row. Expansion goes through toggleExpansion, which looks up the index path, flips the flag
 * through setIsChildrenActive so that the root's expanded set follows, and tells the table which
 * rows came or went. The links to root and section are weak, so the root hears of a change only
 * once both are set.
 */
#include "ui/elements/RZElement.h"

#include <cstdio>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;
using platform::ui::TableViewRowAnimation;
using platform::ui::View;

RZElement::RZElement() = default;
RZElement::~RZElement() = default;

std::shared_ptr<RZElementCell> RZElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<RZElementCell>(platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
}

const RZElement::Elements& RZElement::children() const {
  // Static, so the returned reference stays valid for a row without a children array.
  static const Elements kNone;
  return children_ ? *children_ : kNone;
}

void RZElement::setIsChildrenActive(bool active) {
  // The flag is stored even when the row is not linked yet; registration needs both links, and
  // rowIndexInSection_ must be current by then.
  isChildrenActive_ = active;
  auto root = rootElement();
  auto section = sectionElement();
  if (!root || !section) return;
  if (active) {
    root->registerActiveElement(rowIndexInSection_, section->sectionIndex());
  } else {
    root->unregisterActiveElement(rowIndexInSection_, section->sectionIndex());
  }
}

void RZElement::addTarget(std::weak_ptr<void> target, Selector selector) {
  target_ = std::move(target);
  selector_ = std::move(selector);
}

void RZElement::addAccessoryTarget(std::weak_ptr<void> target, Selector selector) {
  accessoryTarget_ = std::move(target);
  accessorySelector_ = std::move(selector);
}

bool RZElement::targetAnswersSelector() const {
  return selector_ && !target_.expired();
}

bool RZElement::accessoryTargetAnswersSelector() const {
  return accessorySelector_ && !accessoryTarget_.expired();
}

bool RZElement::sendAccessoryAction() {
  auto target = accessoryTarget_.lock();
  if (!target || !accessorySelector_) return false;
  // The locked target stays alive for the whole call, which runs at once, unlike the tap action.
  auto selector = accessorySelector_;  // the call may replace it
  selector(target, *this);
  return true;
}

void RZElement::flushTopSeperator() {
  static const SeparatorLayout kFlushTop = [](const Rect& bounds, View& line) {
    line.setFrame({0, 0, bounds.width(), KWTheme::pixel()});
  };
  // Stored on the row only: a cell already on screen gets the block at its next configuration.
  layoutTopSeperator_ = kFlushTop;
}

void RZElement::flushBottomSeperator() {
  static const SeparatorLayout kFlushBottom = [](const Rect& bounds, View& line) {
    // The line ends at the bottom edge: with a height of 44 and a pixel of 0.5 it starts at 43.5.
    line.setFrame({0, bounds.height() - KWTheme::pixel(), bounds.width(), KWTheme::pixel()});
  };
  layoutBottomSeperator_ = kFlushBottom;
}

std::string RZElement::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return "<" + className() + ": " + address + ">";
}

std::string RZElement::uniqueIdentifier() const {
  // The fallback holds the object's address, so a keyless row that is built anew does not keep its
  // identifier.
  return key_.empty() ? description() : key_;
}

std::shared_ptr<RZElement> RZElement::newInstance() const {
  // Subclasses override this so that copy() produces their own class.
  return std::make_shared<RZElement>();
}

std::shared_ptr<RZElement> RZElement::copy() const {
  auto c = newInstance();
  if (children_) {
    Elements copies;
    copies.reserve(children_->size());
    // Each child copies itself through its virtual copy(), so child classes and deeper levels are
    // kept.
    for (const auto& child : *children_) copies.push_back(child->copy());
    c->children_ = std::move(copies);
  }
  // Set directly, not through setIsChildrenActive: the copy has no root or section to register
  // with yet.
  c->isChildrenActive_ = isChildrenActive_;
  c->hasNextPage_ = hasNextPage_;
  c->key_ = key_;
  c->cellAccessoryView_ = cellAccessoryView_;
  c->cellAccessoryType_ = cellAccessoryType_;
  c->target_ = target_;
  c->selector_ = selector_;
  c->accessorySelector_ = accessorySelector_;
  c->accessoryTarget_ = accessoryTarget_;
  c->borderStyle_ = borderStyle_;
  c->onTap_ = onTap_;
  return c;
}

std::shared_ptr<platform::ui::TableViewCell> RZElement::cellForTableView(TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<RZElementCell>(tableView.dequeueReusableCell(identifier()));
  if (!cell) cell = makeCell(identifier());
  cell_ = cell;
  // Clears the image first, because a type outside 0 to 3 would otherwise leave the one of the
  // cell's former row.
  cell->setAccessoryType(0);
  cell->setAccessoryType(hasNextPage_ ? 1 : cellAccessoryType_);
  // Comes after the type: a view replaces the accessory width with its own, and a null view
  // restores the width that the type calls for.
  cell->setAccessoryView(cellAccessoryView_);
  cell->setBorderStyle(borderStyle_);
  cell->setTopSeparatorColor(topSeparatorColor_);
  cell->setBottomSeparatorColor(bottomSeparatorColor_);
  cell->setLayoutTopSeperator(layoutTopSeperator_);
  cell->setLayoutBottomSeperator(layoutBottomSeperator_);
  cell->setAccessibilityLabel(accessibilityLabel_);
  cell->setIsChildrenActive(isChildrenActive_);
  cell->configureConstraints();
  return cell;
}

std::optional<IndexPath> RZElement::indexPathForTableView(TableView&) const {
  auto root = rootElement();
  if (!root) return std::nullopt;
  const auto& sections = root->sections();
  for (size_t s = 0; s < sections.size(); ++s) {
    // Counts visible rows within one section. With A, B (2 children), C (3 children) and D, B and
    // C expanded, C's second child is reached with counter 5 and k 1, giving row 6. Children of a
    // collapsed row are not searched, nor are grandchildren.
    int64_t counter = 0;
    for (const auto& row : sections[s]->rows()) {
      if (row.get() == this) return IndexPath::forRow(counter, static_cast<int64_t>(s));
      counter += 1;
      if (!row->isChildrenActive()) continue;
      const auto& kids = row->children();
      for (size_t k = 0; k < kids.size(); ++k) {
        if (kids[k].get() == this)
          return IndexPath::forRow(counter + static_cast<int64_t>(k), static_cast<int64_t>(s));
      }
      counter += static_cast<int64_t>(kids.size());
    }
  }
  return std::nullopt;
}

void RZElement::toggleExpansion(TableView& tableView, bool animated) {
  const auto count = children().size();
  if (count == 0) return;
  const auto path = animated ? indexPathForTableView(tableView) : std::nullopt;
  // Without animation, or when the row has no visible index path, the whole table is reloaded
  // instead of a batch of rows.
  if (!path) {
    setIsChildrenActive(!isChildrenActive_);
    tableView.reloadData();
    return;
  }
  std::vector<IndexPath> rows;
  for (size_t k = 0; k < count; ++k) {
    // Children sit directly below their row: a row at 2 with three children covers 3, 4 and 5.
    rows.push_back(IndexPath::forRow(path->row + 1 + static_cast<int64_t>(k), path->section));
  }
  // The table applies a row reload at once, so the row itself is reloaded
  // before the batch that changes the counts.
  tableView.reloadRows({*path}, TableViewRowAnimation::Automatic);
  tableView.beginUpdates();
  if (isChildrenActive_) {
    // The flag flips inside the batch, so the data source's new row count agrees with the rows
    // deleted or inserted.
    setIsChildrenActive(false);
    tableView.deleteRows(rows, TableViewRowAnimation::Bottom);
  } else {
    setIsChildrenActive(true);
    tableView.insertRows(rows, TableViewRowAnimation::Top);
  }
  tableView.endUpdates();
}

void RZElement::expandChildrenInTableView(TableView& tableView, bool animated) {
  if (!isChildrenActive_) toggleExpansion(tableView, animated);
}

void RZElement::collapseChildrenInTableView(TableView& tableView, bool animated) {
  if (isChildrenActive_) toggleExpansion(tableView, animated);
}

void RZElement::selectedCellForTableView(TableView& tableView, bool animated) {
  toggleExpansion(tableView, animated);
  // The action runs after the selection handling has returned; the queued
  // block keeps the row until then and reads the action again when it runs.
  auto self = shared_from_this();
  // The choice between selector and block is made now. If the target dies before the queued block
  // runs, nothing is called; onTap_ does not step in.
  if (targetAnswersSelector()) {
    platform::RunLoop::main().post([self] {
      auto target = self->target_.lock();
      auto selector = self->selector_;
      if (target && selector) selector(target, *self);
    });
  } else if (onTap_) {
    platform::RunLoop::main().post([self] {
      auto tap = self->onTap_;
      if (tap) tap(*self);
    });
  }
}

}  // namespace tolvan
