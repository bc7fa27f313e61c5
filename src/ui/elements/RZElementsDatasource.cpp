/*
 * Answers the table's callbacks from the element tree under rootElement_. create attaches a new
 * object through setUp and leaves the tree unfilled; refresh then runs the build, reopens rows and
 * reloads the table, which leads back into the callbacks. Row callbacks find their element through
 * the root's elementAtIndexPath, where the children of open rows count as rows too. The stored
 * table is weak and may be gone, so code that goes through it checks for null first. isEmpty,
 * isScrollAtBottom and indexPathOfLastElement question the table, not the tree.
 */
#include "ui/elements/RZElementsDatasource.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/foundation/WeakSelf.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::View;

std::shared_ptr<RZElementsDatasource> RZElementsDatasource::create(
    const std::shared_ptr<TableView>& tableView, BuildBlock buildBlock, bool useAutomaticDimensions) {
  // Done in two steps because weakSelf in setUp needs an object that a shared_ptr already owns,
  // which is not yet so inside the constructor.
  auto ds = std::make_shared<RZElementsDatasource>();
  ds->setUp(tableView, std::move(buildBlock), useAutomaticDimensions);
  return ds;
}

RZElementsDatasource::RZElementsDatasource() : rootElement_(std::make_shared<RZRootElement>()) {}

RZElementsDatasource::~RZElementsDatasource() {
  // The table holds us weakly: an expired pointer there can only be cleared.
  if (auto table = tableView_.lock()) {
    // A non-null pointer belongs to a data source or delegate set later, and stays in place.
    if (!table->dataSource()) table->setDataSource({});
    if (!table->tableDelegate()) table->setDelegate({});
  }
}

void RZElementsDatasource::setUp(const std::shared_ptr<TableView>& tableView, BuildBlock buildBlock,
                                 bool useAutomaticDimensions) {
  setTableView(tableView);
  if (tableView) {
    tableView->setDelegate(platform::weakSelf(this));
    tableView->setDataSource(platform::weakSelf(this));
  }
  buildBlock_ = std::move(buildBlock);
  if (!useAutomaticDimensions && tableView) tableView->setEstimatedRowHeight(0);
  // With −1 stored, defaultCellHeight() answers 44.
  defaultCellHeight_ = -1;
  rootElement_ = std::make_shared<RZRootElement>();
}

void RZElementsDatasource::setTableView(const std::shared_ptr<TableView>& tableView) {
  tableView_ = tableView;
  if (tableView) tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
}

void RZElementsDatasource::buildElements() {
  // Without a block the root stays as it is. An override in a subclass takes the place of the
  // block call unless it calls this method.
  if (buildBlock_) buildBlock_(*rootElement_);
}

void RZElementsDatasource::refresh() {
  auto table = tableView();
  const auto offset = table ? table->contentOffset() : platform::ui::Point{};
  std::map<std::string, bool> expanded;
  for (const auto& section : rootElement_->sections()) {
    for (const auto& row : section->rows()) {
      // Noted before buildElements, which may replace these rows. The last row wins when
      // identifiers repeat: if the first is open and the second closed, false is kept.
      if (row->hasChildrenArray()) expanded[row->uniqueIdentifier()] = row->isChildrenActive();
    }
  }
  buildElements();
  for (const auto& section : rootElement_->sections()) {
    for (const auto& row : section->rows()) {
      if (!row->hasChildrenArray()) continue;
      auto it = expanded.find(row->uniqueIdentifier());
      // Only open states are put back. A row that was closed, or is new, keeps the state the build
      // gave it.
      if (it != expanded.end() && it->second) row->setIsChildrenActive(true);
    }
  }
  if (!table) return;
  table->reloadData();
  table->setContentOffset(offset);
}

std::shared_ptr<RZElementsDatasource> RZElementsDatasource::copyWithTableView(
    const std::shared_ptr<TableView>& tableView) const {
  // The result is a plain RZElementsDatasource even when this is a subclass.
  // useAutomaticDimensions takes its default of false, so a non-null table gets an estimated row
  // height of 0.
  auto c = create(tableView, buildBlock_);
  c->setDefaultCellHeight(defaultCellHeight());
  c->defaultSectionFooterHeight_ = defaultSectionFooterHeight_;
  c->defaultSectionHeaderHeight_ = defaultSectionHeaderHeight_;
  c->autoDeselect_ = autoDeselect_;
  // Replaces the bare root from setUp, so the copy can answer the table before any refresh.
  c->rootElement_ = std::static_pointer_cast<RZRootElement>(rootElement_->copy());
  return c;
}

bool RZElementsDatasource::isEmpty() const {
  auto table = tableView();
  if (!table || table->numberOfSections() == 0) return true;
  int64_t rows = 0;
  for (int64_t s = 0; s < table->numberOfSections(); ++s) rows += table->numberOfRows(s);
  return rows == 0;
}

bool RZElementsDatasource::isScrollAtBottom() const {
  auto table = tableView();
  if (!table || table->numberOfSections() == 0) return true;
  auto visible = table->indexPathsForVisibleRows();
  // Sorting puts the furthest visible path at the back. With sections of 2 and 3 rows, the answer
  // is true once section 1, row 2 is visible.
  std::sort(visible.begin(), visible.end());
  const IndexPath last = visible.empty() ? IndexPath{} : visible.back();
  const int64_t lastSection = table->numberOfSections() - 1;
  return last.section == lastSection && last.row == table->numberOfRows(lastSection) - 1;
}

std::optional<IndexPath> RZElementsDatasource::indexPathOfLastElement() const {
  auto table = tableView();
  if (!table || table->numberOfSections() == 0) return std::nullopt;
  const int64_t lastSection = table->numberOfSections() - 1;
  const int64_t rows = table->numberOfRows(lastSection);
  // Stops an empty last section from giving row −1. With 3 rows in the second of two sections the
  // result is section 1, row 2.
  if (rows == 0) return std::nullopt;
  return IndexPath::forRow(rows - 1, lastSection);
}

std::shared_ptr<View> RZElementsDatasource::viewForHeaderFooterInSection(int64_t index, int type) const {
  if (index < 0 || index >= rootElement_->numberOfSections()) return nullptr;
  const auto& section = rootElement_->sections()[static_cast<size_t>(index)];
  const auto& own = type == 0 ? section->headerView() : section->footerView();
  if (own) return own;
  auto blank = std::make_shared<View>();
  // A section without a colour gets a clear view; null is returned only for an index out of range.
  blank->setBackgroundColor(section->sectionColor().value_or(platform::ui::Color::clear()));
  return blank;
}

int64_t RZElementsDatasource::numberOfSections(TableView&) {
  return rootElement_->numberOfSections();
}

int64_t RZElementsDatasource::numberOfRows(TableView&, int64_t section) {
  return rootElement_->numberOfRowsInSection(section);
}

std::shared_ptr<platform::ui::TableViewCell> RZElementsDatasource::cellForRow(TableView& table,
                                                                              const IndexPath& ip) {
  auto element = rootElement_->elementAtIndexPath(ip);
  if (!element) return std::make_shared<platform::ui::TableViewCell>();
  // The height is dropped here; the call lets the element do its work for the table's current
  // width before its cell is made.
  if (auto* dynamic = dynamic_cast<RZElementDynamicHeight*>(element.get())) {
    (void)dynamic->requiredHeightForWidth(table.bounds().width());
  }
  return element->cellForTableView(table);
}

std::optional<std::string> RZElementsDatasource::titleForHeader(TableView&, int64_t section) {
  return rootElement_->titleForHeaderInSection(section);
}

std::optional<std::string> RZElementsDatasource::titleForFooter(TableView&, int64_t section) {
  return rootElement_->titleForFooterInSection(section);
}

double RZElementsDatasource::heightForRow(TableView& table, const IndexPath& ip) {
  auto element = rootElement_->elementAtIndexPath(ip);
  // dynamic_cast on a null pointer gives null, so a path with no element also ends at the default
  // height.
  auto* dynamic = dynamic_cast<RZElementDynamicHeight*>(element.get());
  if (!dynamic) return defaultCellHeight();
  const double h = dynamic->requiredHeightForWidth(table.bounds().width());
  // Zero counts as no usable height, so the row gets the default instead, 44 if none was set.
  if (h == 0) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("RZElementsDatasource", this),
                         "tableView:heightForRowAtIndexPath:", KWLogLevelInfo, "HEIGHT IS ZERO");
    return defaultCellHeight();
  }
  return h;
}

// The first of these that exists wins: the height a dynamic view asks for, the section's own
// height, the data source's default. The last resort, numeric_limits<double>::min(), is the
// smallest positive normal double and not a negative number: practically no height, yet not 0.
double RZElementsDatasource::headerFooterHeight(TableView& table, int64_t index, bool header) const {
  if (index < 0 || index >= rootElement_->numberOfSections()) return std::numeric_limits<double>::min();
  const auto& section = rootElement_->sections()[static_cast<size_t>(index)];
  const auto& view = header ? section->headerView() : section->footerView();
  if (auto* dynamic = dynamic_cast<RZElementDynamicHeight*>(view.get())) {
    return dynamic->requiredHeightForWidth(table.bounds().width());
  }
  // Presence decides, not value: an own height of 0 is returned as 0 even if the default is 20.
  if (const auto& own = header ? section->headerHeight() : section->footerHeight()) return *own;
  if (const auto& fallback = header ? defaultSectionHeaderHeight_ : defaultSectionFooterHeight_)
    return *fallback;
  return std::numeric_limits<double>::min();
}

double RZElementsDatasource::heightForHeader(TableView& table, int64_t section) {
  return headerFooterHeight(table, section, true);
}

double RZElementsDatasource::heightForFooter(TableView& table, int64_t section) {
  return headerFooterHeight(table, section, false);
}

std::shared_ptr<View> RZElementsDatasource::viewForHeader(TableView&, int64_t section) {
  return viewForHeaderFooterInSection(section, 0);
}

std::shared_ptr<View> RZElementsDatasource::viewForFooter(TableView&, int64_t section) {
  return viewForHeaderFooterInSection(section, 1);
}

void RZElementsDatasource::didSelectRow(TableView& table, const IndexPath& ip) {
  // The local pointer keeps the element alive while its handler runs, even if that replaces the
  // tree.
  if (auto element = rootElement_->elementAtIndexPath(ip)) element->selectedCellForTableView(table);
  if (autoDeselect_) table.deselectRow(ip, true);
}

void reloadElements(TableView& tableView, const std::vector<std::shared_ptr<RZElement>>& elements) {
  std::vector<IndexPath> rows;
  for (const auto& element : elements) {
    // Elements must not be null. Those without an index path in this table are left out.
    if (auto ip = element->indexPathForTableView(tableView)) rows.push_back(*ip);
  }
  tableView.reloadRows(rows, platform::ui::TableViewRowAnimation::None);
}

}  // namespace tolvan
