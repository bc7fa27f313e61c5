/*
 * Shows a data source's sections and rows in a scrolling list, with cells only for the rows on
 * screen. rebuildModel asks for counts and heights, recomputeOffsets turns them into positions and
 * the content size, and tile makes and recycles cells to match the visible rectangle on layout and
 * scrolling. Batch edits gather in pending_ until applyUpdate maps old positions to new ones.
 * busy_ is raised while the table works through its callbacks; reloads and updates asked for then
 * wait for runDeferred. Tap and swipe recognizers feed selection and the row action buttons.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableIndexView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

namespace {
// Stands for no height given. rowHeightFor compares with ==, so a delegate that returns exactly
// this value falls back to the table's own setting, just as having no delegate does.
constexpr double kUnset = -2;

// Marks the table busy until ended or gone.
class BusyScope {
 public:
  explicit BusyScope(int& busy) : busy_(&busy) { ++*busy_; }
  ~BusyScope() { end(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  // Can be called ahead of the destructor; clearing the pointer keeps the count from going down
  // twice. applyUpdate needs this to reload or tile before its scope closes.
  void end() {
    if (busy_) --*busy_;
    busy_ = nullptr;
  }

 private:
  // Null once ended. The counter belongs to the table and has to outlive the scope.
  int* busy_;
};
constexpr double kDefaultHeaderHeight = 28;
constexpr double kGroupedHeaderHeight = 38;
constexpr double kSwipeButtonWidth = 74;

// The view made for a section title.
class HeaderFooterLabelView : public View {
 public:
  explicit HeaderFooterLabelView(const std::string& text, bool header) : label_(std::make_shared<Label>()) {
    label_->setText(text);
    label_->setFont(header ? Font::boldSystemFont(15) : Font::systemFont(13));
    label_->setTextColor(Color::rgba(0.43, 0.43, 0.45));
    setBackgroundColor(Color::rgba(0.97, 0.97, 0.97));
    addSubview(label_);
  }
  std::string className() const override { return "TableViewHeaderFooterView"; }
  void layoutSubviews() override { label_->setFrame(bounds().inset({0, 15, 0, 15})); }

 private:
  std::shared_ptr<Label> label_;
};
}  // namespace

// Adds up every row on each call, so rectForSection and the footer rectangle cost time in
// proportion to the section's length.
double TableView::Section::height() const {
  double h = header + footer;
  for (double r : rows) h += r;
  return h;
}

TableView::TableView(TableViewStyle style) : style_(style) {
  setup();
}
TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
  setup();
}
TableView::~TableView() = default;

// Shared by both constructors, after style_ is set, since the background depends on it.
void TableView::setup() {
  setBackgroundColor(style_ == TableViewStyle::Grouped ? Color::rgba(0.94, 0.94, 0.96) : Color::whiteColor());
  setAlwaysBounceVertical(true);
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->setCancelsTouchesInView(false);
  tap->addAction([this](GestureRecognizer& g) { handleTap(g.locationInView(this)); });
  addGestureRecognizer(tap);
  auto swipe = std::make_shared<SwipeGestureRecognizer>();
  swipe->setDirection(SwipeDirectionLeft);
  swipe->addAction([this](GestureRecognizer& g) { handleSwipe(g.locationInView(this)); });
  // Kept only to tell this recognizer from the scroll view's own in gestureRecognizerShouldBegin.
  rowSwipe_ = swipe.get();
  addGestureRecognizer(swipe);
  indexView_ = std::make_shared<TableIndexView>();
  // Stays hidden and outside the view tree until updateIndexView gives it titles and
  // placeSupplementary adds it.
  indexView_->setHidden(true);
  indexView_->setSelectAction([this](size_t i) { selectSectionIndexTitle(i); });
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> ds) {
  dataSource_ = std::move(ds);
  // Only marks the model as stale. The next layout reaches tile, which reloads when loaded_ is
  // false, so setting the data source and the delegate together costs one reload.
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
  delegate_ = d;
  // The same object also serves as the scroll view's delegate. An expired or empty pointer locks
  // to null and leaves the scroll view with an empty one.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
  loaded_ = false;
  setNeedsLayout();
}

// --- Cells and reuse -------------------------------------------------------------

void TableView::registerCell(const std::string& id, CellFactory factory) {
  cellFactories_[id] = std::move(factory);
}

void TableView::registerHeaderFooterView(const std::string& id, ViewFactory factory) {
  viewFactories_[id] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& id) {
  TOLVAN_ASSERT_MAIN();
  // recycle fills these pools by reuse identifier. A pooled cell is preferred, then the registered
  // factory; with neither the result is null.
  auto& pool = reusePool_[id];
  if (!pool.empty()) {
    auto cell = pool.back();
    pool.pop_back();
    // State left by the earlier row is cleared before prepareForReuse, so an override of it starts
    // from a plain cell.
    cell->setSelected(false);
    cell->setHighlighted(false);
    // Moving the content back lays the cell out; one that was not swiped
    // waits for the layout of its new row instead of laying out the old one.
    if (cell->swipeOffset() != 0) cell->setSwipeOffset(0);
    cell->prepareForReuse();
    return cell;
  }
  if (auto f = cellFactories_.find(id); f != cellFactories_.end()) return f->second(id);
  return nullptr;
}

// Falls back to a default cell carrying the identifier, so this form does not return null even
// when nothing is registered. The identifier lets recycle pool that cell later.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& id, const IndexPath&) {
  if (auto cell = dequeueReusableCell(id)) return cell;
  return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
}

std::shared_ptr<View> TableView::dequeueReusableHeaderFooterView(const std::string& id) {
  auto& pool = viewPool_[id];
  std::shared_ptr<View> v;
  if (!pool.empty()) {
    v = pool.back();
    pool.pop_back();
  } else if (auto f = viewFactories_.find(id); f != viewFactories_.end()) {
    v = f->second(id);
  }
  // Remembers which pool the view came from, by address. Views that a delegate makes without
  // dequeuing have no entry here and are dropped instead of pooled.
  if (v) viewIdentifiers_[v.get()] = id;
  return v;
}

// --- Heights -------------------------------------------------------------------

double TableView::rowHeightFor(const IndexPath& ip, bool exact, TableViewCell* cell) {
  // With exact false an estimate wins: the delegate's if above 0, then the table's if the delegate
  // gave none. Without one the real height is asked for all the same. The cell matters only for
  // automatic heights, which are measured from it.
  auto d = tableDelegate();
  if (!exact) {
    double e = d ? d->estimatedHeightForRow(*this, ip) : kUnset;
    if (e > 0) return e;
    if (e == kUnset && estimatedRowHeight_ > 0) return estimatedRowHeight_;
  }
  double h = d ? d->heightForRow(*this, ip) : kUnset;
  if (h == kUnset) h = rowHeight_;
  if (h == kTableViewAutomaticDimension) {
    // Nothing to measure yet, so this is a placeholder, 44 if the table has no estimate. tile asks
    // again with the cell once the row is shown.
    if (!cell) return estimatedRowHeight_ > 0 ? estimatedRowHeight_ : 44;
    double w = bounds().width();
    // The width is required and the height may shrink to the content. When that yields no height,
    // the cell's sizeThatFits decides.
    Size fit = cell->systemLayoutSizeFittingSize({w, 0}, kPriorityRequired, kPriorityFittingSizeLevel);
    if (fit.height <= 0) fit = cell->sizeThatFits({w, 0});
    return std::max(0.0, fit.height);
  }
  return std::max(0.0, h);
}

// The first answer wins: delegate, table setting, title, then the delegate view's own height. Zero
// counts as an answer and leaves the header out, while a negative value passes the question on.
// With nothing to show, a grouped table still keeps a gap of 18.
double TableView::headerHeightFor(int64_t s) {
  auto d = tableDelegate();
  double h = d ? d->heightForHeader(*this, s) : kUnset;
  if (h >= 0) return h;
  if (sectionHeaderHeight_ >= 0) return sectionHeaderHeight_;
  auto ds = dataSource();
  bool hasTitle = ds && ds->titleForHeader(*this, s).has_value();
  if (hasTitle) return style_ == TableViewStyle::Grouped ? kGroupedHeaderHeight : kDefaultHeaderHeight;
  if (d) {
    if (auto v = d->viewForHeader(*this, s)) {
      double vh = v->bounds().height();
      // The view was fetched just to read its height. Returning it to its pool lets the delegate
      // dequeue it again when makeHeaderFooter asks for the one to show.
      if (auto it = viewIdentifiers_.find(v.get()); it != viewIdentifiers_.end())
        viewPool_[it->second].push_back(v);
      return vh > 0 ? vh : kDefaultHeaderHeight;
    }
  }
  return style_ == TableViewStyle::Grouped ? 18 : 0;
}

// Same order as for headers, except that a title gets 28 in both styles.
double TableView::footerHeightFor(int64_t s) {
  auto d = tableDelegate();
  double h = d ? d->heightForFooter(*this, s) : kUnset;
  if (h >= 0) return h;
  if (sectionFooterHeight_ >= 0) return sectionFooterHeight_;
  auto ds = dataSource();
  if (ds && ds->titleForFooter(*this, s).has_value()) return kDefaultHeaderHeight;
  if (d) {
    if (auto v = d->viewForFooter(*this, s)) {
      double vh = v->bounds().height();
      if (auto it = viewIdentifiers_.find(v.get()); it != viewIdentifiers_.end())
        viewPool_[it->second].push_back(v);
      return vh > 0 ? vh : kDefaultHeaderHeight;
    }
  }
  return style_ == TableViewStyle::Grouped ? 18 : 0;
}

void TableView::rebuildModel() {
  auto ds = dataSource();
  sections_.clear();
  // A missing data source gives no sections, so the loop below never touches the null pointer;
  // negative counts are taken as 0.
  int64_t n = ds ? std::max<int64_t>(0, ds->numberOfSections(*this)) : 0;
  sections_.resize(static_cast<size_t>(n));
  for (int64_t s = 0; s < n; ++s) {
    auto& sec = sections_[static_cast<size_t>(s)];
    int64_t rows = std::max<int64_t>(0, ds->numberOfRows(*this, s));
    sec.header = headerHeightFor(s);
    sec.footer = footerHeightFor(s);
    sec.rows.resize(static_cast<size_t>(rows));
    sec.exact.resize(static_cast<size_t>(rows));
    auto d = tableDelegate();
    for (int64_t r = 0; r < rows; ++r) {
      IndexPath ip{s, r};
      auto i = static_cast<size_t>(r);
      // With an estimate the row is marked inexact and is measured when tile first shows it, so a
      // long table need not settle every height up front.
      bool estimated = (d && d->estimatedHeightForRow(*this, ip) > 0) || estimatedRowHeight_ > 0;
      if (estimated) {
        sec.rows[i] = rowHeightFor(ip, false, nullptr);
        sec.exact[i] = false;
        continue;
      }
      // Rows measured from their cells are exact only once a cell exists.
      double asked = d ? d->heightForRow(*this, ip) : kUnset;
      bool automatic = asked == kTableViewAutomaticDimension ||
                       (asked == kUnset && rowHeight_ == kTableViewAutomaticDimension);
      // An automatic row gets the placeholder height here and stays inexact, so tile measures it
      // from its cell later.
      sec.rows[i] = rowHeightFor(ip, true, nullptr);
      sec.exact[i] = !automatic;
    }
  }
  recomputeOffsets();
  updateIndexView();
}

// Has to run after any change to heights, as all row and section rectangles come from these tops.
// With a table header 100 high, a section header of 28 and two rows of 44, the section top is 100,
// the rows start at 128 and 172, and the next section starts at 216 if there is no footer.
void TableView::recomputeOffsets() {
  double y = tableHeader_ ? tableHeader_->bounds().height() : 0;
  for (auto& sec : sections_) {
    sec.top = y;
    y += sec.header;
    sec.rowTops.resize(sec.rows.size());
    for (size_t r = 0; r < sec.rows.size(); ++r) {
      sec.rowTops[r] = y;
      y += sec.rows[r];
    }
    y += sec.footer;
  }
  if (tableFooter_) y += tableFooter_->bounds().height();
  Size cs{bounds().width(), y};
  // Set on a real change only, because this also runs in the middle of tiling.
  if (cs != contentSize()) setContentSize(cs);
}

void TableView::updateContentSize() {
  recomputeOffsets();
}

// Answers from the loaded model, not the data source, so it is 0 before the first load and for
// sections out of range.
int64_t TableView::numberOfRows(int64_t section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int64_t>(sections_[static_cast<size_t>(section)].rows.size());
}

Rect TableView::rectForRow(const IndexPath& ip) const {
  // The row check covers bad sections too, since numberOfRows gives 0 for them. Such paths get an
  // empty rectangle.
  if (ip.row < 0 || ip.row >= numberOfRows(ip.section)) return {};
  auto& sec = sections_[static_cast<size_t>(ip.section)];
  return {0, sec.rowTops[static_cast<size_t>(ip.row)], bounds().width(),
          sec.rows[static_cast<size_t>(ip.row)]};
}

Rect TableView::rectForSection(int64_t s) const {
  if (s < 0 || s >= numberOfSections()) return {};
  auto& sec = sections_[static_cast<size_t>(s)];
  return {0, sec.top, bounds().width(), sec.height()};
}

// The header's resting place in the content. In a plain table the view itself may be lower, where
// placeSupplementary has pinned it.
Rect TableView::rectForHeaderInSection(int64_t s) const {
  if (s < 0 || s >= numberOfSections()) return {};
  auto& sec = sections_[static_cast<size_t>(s)];
  return {0, sec.top, bounds().width(), sec.header};
}

Rect TableView::rectForFooterInSection(int64_t s) const {
  if (s < 0 || s >= numberOfSections()) return {};
  auto& sec = sections_[static_cast<size_t>(s)];
  return {0, sec.top + sec.height() - sec.footer, bounds().width(), sec.footer};
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& r) const {
  std::vector<IndexPath> out;
  for (size_t s = 0; s < sections_.size(); ++s) {
    auto& sec = sections_[s];
    if (sec.top > r.maxY() || sec.top + sec.height() < r.minY()) continue;
    // Finds the first row starting below the upper edge, then steps back one to the row that
    // crosses it. With tops 0, 44 and 88 and an edge at 50, the search gives index 2 and the scan
    // starts at row 1.
    auto first = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), r.minY());
    size_t i = first == sec.rowTops.begin() ? 0 : static_cast<size_t>(first - sec.rowTops.begin()) - 1;
    for (; i < sec.rows.size(); ++i) {
      double top = sec.rowTops[i];
      if (top >= r.maxY()) break;
      // Rows that merely touch the edge are left out, as are rows of height 0, which therefore
      // never get a cell from tile.
      if (top + sec.rows[i] > r.minY() && sec.rows[i] > 0)
        out.push_back({static_cast<int64_t>(s), static_cast<int64_t>(i)});
    }
  }
  return out;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
  // A tiny rectangle reuses the binary search, and contains then decides the exact borders. The
  // point is in content coordinates, like the row rectangles.
  for (auto& ip : indexPathsForRowsInRect({p.x, p.y, 0.001, 0.001})) {
    if (rectForRow(ip).contains(p)) return ip;
  }
  return std::nullopt;
}

// --- Tiling --------------------------------------------------------------------

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& ip) {
  auto ds = dataSource();
  std::shared_ptr<TableViewCell> cell = ds ? ds->cellForRow(*this, ip) : nullptr;
  // A data source that gives no cell gets an empty row rather than a crash.
  if (!cell) cell = std::make_shared<TableViewCell>();
  // A reused cell carries its former row's look, so separator and selection are set each time.
  // selected_ is the record, which is how a selection survives scrolling away and back.
  cell->setSeparator(separatorStyle_ != TableViewCellSeparatorStyle::None, separatorColor_);
  cell->setSelected(selected_.count(ip) > 0);
  return cell;
}

void TableView::recycle(const IndexPath& ip) {
  auto it = visible_.find(ip);
  if (it == visible_.end()) return;
  // Holds the cell after it leaves the map, so it is still alive for the delegate call and the
  // pool. Cells with an empty identifier are not pooled.
  auto cell = it->second;
  visible_.erase(it);
  if (cell->superview() == this) cell->removeFromSuperview();
  if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, ip);
  if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleAll() {
  // Walks a copy, because recycle erases from visible_.
  auto rows = visible_;
  for (auto& [ip, cell] : rows) recycle(ip);
  for (auto* m : {&headers_, &footers_}) {
    for (auto& [s, v] : *m) {
      v->removeFromSuperview();
      if (auto it = viewIdentifiers_.find(v.get()); it != viewIdentifiers_.end())
        viewPool_[it->second].push_back(v);
    }
    m->clear();
  }
}

std::shared_ptr<View> TableView::makeHeaderFooter(int64_t s, bool header) {
  auto d = tableDelegate();
  // A view from the delegate wins over a title from the data source. With neither the result is
  // null and the caller places nothing.
  std::shared_ptr<View> v = d ? (header ? d->viewForHeader(*this, s) : d->viewForFooter(*this, s)) : nullptr;
  if (v) return v;
  auto ds = dataSource();
  auto title = ds ? (header ? ds->titleForHeader(*this, s) : ds->titleForFooter(*this, s)) : std::nullopt;
  if (title) return std::make_shared<HeaderFooterLabelView>(*title, header);
  return nullptr;
}

void TableView::tile() {
  // Changes made below to the content size can lead back here through contentOffsetDidChange; the
  // pass already running takes care of them.
  if (tiling_) return;
  if (!loaded_) {
    reloadData();
    return;
  }
  tiling_ = true;
  ++busy_;
  // Showing rows with estimated heights can move the rows after them: a few
  // rounds settle it.
  for (int round = 0; round < 8; ++round) {
    Rect visibleRect{contentOffset(), bounds().size};
    auto wanted = indexPathsForRowsInRect(visibleRect);
    std::set<IndexPath> want(wanted.begin(), wanted.end());
    std::vector<IndexPath> gone;
    for (auto& [ip, cell] : visible_) {
      // Collected first, since recycle erases from the map being walked.
      if (!want.count(ip)) gone.push_back(ip);
    }
    for (auto& ip : gone) recycle(ip);
    bool moved = false;
    for (auto& ip : wanted) {
      auto& sec = sections_[static_cast<size_t>(ip.section)];
      auto r = static_cast<size_t>(ip.row);
      auto it = visible_.find(ip);
      if (it == visible_.end()) {
        auto cell = makeCell(ip);
        // The frame comes first so that the cell has the table's width when its height is
        // measured.
        cell->setFrame({0, sec.rowTops[r], bounds().width(), sec.rows[r]});
        // An inexact row is measured once, on first showing. If an estimate of 44 turns out to be
        // 60, everything after it shifts by 16 and the round starts over with new offsets;
        // differences up to 0.01 are ignored.
        if (!sec.exact[r]) {
          double h = rowHeightFor(ip, true, cell.get());
          sec.exact[r] = true;
          if (std::abs(h - sec.rows[r]) > 0.01) {
            sec.rows[r] = h;
            moved = true;
          }
        }
        it = visible_.emplace(ip, cell).first;
        // The background view holds index 0, so cells go in above it.
        insertSubview(cell, backgroundView_ ? 1 : 0);
        if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, ip);
      }
      // The row just made is already in visible_, so the next round finds it there and does not
      // ask for another cell.
      if (moved) break;
      it->second->setFrame({0, sec.rowTops[r], bounds().width(), sec.rows[r]});
    }
    if (!moved) {
      // Cells are laid out once all are in place: every insertion marks the
      // table, so laying each one out as it came would walk all the cells
      // placed before it again.
      for (auto& ip : wanted) {
        if (auto it = visible_.find(ip); it != visible_.end()) it->second->layoutIfNeeded();
      }
      break;
    }
    recomputeOffsets();
  }
  // Needs the settled offsets, and still runs under busy_ because it asks the delegate and data
  // source for header and footer views.
  placeSupplementary();
  --busy_;
  tiling_ = false;
  // Both flags have to be cleared first: runDeferred returns at once while busy_ is above 0, and
  // tile does so while tiling_ is set.
  runDeferred();
}

void TableView::runDeferred() {
  if (busy_ > 0) return;
  // A reload covers every update asked for with it; several updates in a row
  // are checked against the final counts only, so they become one reload too.
  while (deferredReload_ || !deferredUpdates_.empty()) {
    if (deferredReload_ || deferredUpdates_.size() > 1) {
      // Requests are cleared before the reload runs, so one made by a callback during it counts as
      // new and is picked up afterwards.
      deferredReload_ = false;
      deferredUpdates_.clear();
      reloadData();
    } else {
      // Taken out of the queue before it is applied, because applying can queue further updates
      // and comes back to runDeferred itself.
      auto u = std::move(deferredUpdates_.front());
      deferredUpdates_.clear();
      applyUpdate(u);
    }
  }
}

void TableView::placeSupplementary() {
  Rect visibleRect{contentOffset(), bounds().size};
  double w = bounds().width();
  // Follows the visible rectangle, so the background stands still while the rows scroll.
  if (backgroundView_) backgroundView_->setFrame(visibleRect);
  if (tableHeader_) tableHeader_->setFrame({0, 0, w, tableHeader_->bounds().height()});
  if (tableFooter_) {
    double h = tableFooter_->bounds().height();
    tableFooter_->setFrame({0, contentSize().height - h, w, h});
  }
  // The first pass places headers and the second footers, by the same steps on their own maps.
  for (int pass = 0; pass < 2; ++pass) {
    bool header = pass == 0;
    auto& shown = header ? headers_ : footers_;
    std::set<int64_t> want;
    for (size_t s = 0; s < sections_.size(); ++s) {
      Rect r = header ? rectForHeaderInSection(static_cast<int64_t>(s))
                      : rectForFooterInSection(static_cast<int64_t>(s));
      Rect sec = rectForSection(static_cast<int64_t>(s));
      // A header is wanted while any part of its section shows, since it may be pinned there. The
      // next line narrows this for footers, which need their own rectangle in view.
      bool visible = r.height() > 0 && sec.maxY() > visibleRect.minY() && sec.minY() < visibleRect.maxY();
      if (!header && !(r.maxY() > visibleRect.minY() && r.minY() < visibleRect.maxY())) visible = false;
      if (!visible) continue;
      auto si = static_cast<int64_t>(s);
      want.insert(si);
      auto it = shown.find(si);
      if (it == shown.end()) {
        auto v = makeHeaderFooter(si, header);
        if (!v) continue;
        it = shown.emplace(si, v).first;
        addSubview(v);
      }
      // Plain tables keep a section's header at the top while its rows scroll under it.
      if (header && style_ == TableViewStyle::Plain) {
        // For a section from 100 to 400 with a header of 28 and no inset, an offset of 200 pins
        // the header at 200. At 390 the section's end holds it at 372, so it slides out ahead of
        // the next header.
        double top = std::max(r.minY(), visibleRect.minY() + contentInset().top);
        top = std::min(top, sec.maxY() - r.height());
        r.origin.y = std::max(r.minY(), top);
      }
      it->second->setFrame(r);
      // tile inserts new cells low in the view order, but headers and footers still have to be
      // raised so that rows pass beneath them.
      bringSubviewToFront(it->second.get());
    }
    for (auto it = shown.begin(); it != shown.end();) {
      // What is no longer wanted is removed, and goes back to its pool if it was dequeued. erase
      // returns the next entry, so the loop moves on only for those kept.
      if (want.count(it->first)) {
        ++it;
        continue;
      }
      it->second->removeFromSuperview();
      if (auto id = viewIdentifiers_.find(it->second.get()); id != viewIdentifiers_.end())
        viewPool_[id->second].push_back(it->second);
      it = shown.erase(it);
    }
  }
  if (!indexView_->isHidden()) {
    // Attached on first need, then moved with each tiling so that it stays at the right edge of
    // what is visible.
    if (indexView_->superview() != this) addSubview(indexView_);
    indexView_->setFrame({visibleRect.maxX() - TableIndexView::kWidth, visibleRect.minY(),
                          TableIndexView::kWidth, visibleRect.height()});
    bringSubviewToFront(indexView_.get());
  }
  // Raised last, so the action buttons end up above headers, footers and the index column.
  for (auto& b : swipeButtons_) bringSubviewToFront(b.get());
}

void TableView::contentOffsetDidChange() {
  // Before the first load there is nothing to tile; layoutSubviews does the loading.
  if (loaded_) tile();
}

void TableView::layoutSubviews() {
  TOLVAN_ASSERT_MAIN();
  ScrollView::layoutSubviews();
  // A new width, as after a rotation, has to reach the content size before tile places cells.
  if (loaded_ && std::abs(contentSize().width - bounds().width()) > 0.01) recomputeOffsets();
  tile();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  // visible_ is an ordered map, so the paths come out from top to bottom.
  std::vector<IndexPath> out;
  for (auto& [ip, cell] : visible_) out.push_back(ip);
  return out;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> out;
  for (auto& [ip, cell] : visible_) out.push_back(cell);
  return out;
}

// Null for rows off screen, which have no cell, so callers must check.
TableViewCell* TableView::cellForRow(const IndexPath& ip) const {
  auto it = visible_.find(ip);
  return it == visible_.end() ? nullptr : it->second.get();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
  for (auto& [ip, c] : visible_) {
    if (c.get() == cell) return ip;
  }
  return std::nullopt;
}

View* TableView::headerViewForSection(int64_t s) const {
  auto it = headers_.find(s);
  return it == headers_.end() ? nullptr : it->second.get();
}

View* TableView::footerViewForSection(int64_t s) const {
  auto it = footers_.find(s);
  return it == footers_.end() ? nullptr : it->second.get();
}

void TableView::scrollToRow(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
  // Positions come from the model, so a table not yet shown is loaded first.
  if (!loaded_) reloadData();
  if (ip.row < 0 || ip.row >= numberOfRows(ip.section)) return;
  // Rows with estimated heights above the target settle as they are shown:
  // aim again until the row stays put.
  for (int round = 0; round < (animated ? 1 : 4); ++round) {
    Rect r = rectForRow(ip);
    double h = bounds().height();
    Point o = contentOffset();
    // Middle, for a row at 1000 that is 44 high in a table 600 high, gives 1022 - 300 = 722. None
    // moves only as far as needed and leaves a fully visible row where it is.
    switch (position) {
      case TableViewScrollPosition::Top:
        o.y = r.minY() - contentInset().top;
        break;
      case TableViewScrollPosition::Middle:
        o.y = r.midY() - h / 2;
        break;
      case TableViewScrollPosition::Bottom:
        o.y = r.maxY() - h + contentInset().bottom;
        break;
      case TableViewScrollPosition::None:
        if (r.minY() < o.y + contentInset().top)
          o.y = r.minY() - contentInset().top;
        else if (r.maxY() > o.y + h - contentInset().bottom)
          o.y = r.maxY() - h + contentInset().bottom;
        break;
    }
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    o.y = std::clamp(o.y, lo.y, hi.y);
    // The last move changed nothing, so the target has settled, or the content's edge stops it
    // from going further.
    if (o == contentOffset()) break;
    setContentOffset(o, animated);
  }
}

// --- Reloads and batch updates ---------------------------------------------------

void TableView::reloadData() {
  TOLVAN_ASSERT_MAIN();
  // Called from inside a callback, the reload must wait: replacing sections_ now would pull the
  // model from under the running loop.
  if (busy_ > 0) {
    deferredReload_ = true;
    return;
  }
  ++busy_;
  // Has to come before recycleAll, because it finds the swiped cell through visible_.
  hideSwipeActions();
  recycleAll();
  loaded_ = true;
  rebuildModel();
  --busy_;
  // Selections of rows that no longer exist go.
  std::erase_if(selected_, [this](const IndexPath& ip) { return ip.row >= numberOfRows(ip.section); });
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  Point o = contentOffset();
  Point c{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
  // While a finger drags, the offset is left to the scroll view.
  if (c != o && !isDragging()) setContentOffset(c);
  // Also runs whatever was put off while busy_ was raised above.
  tile();
}

void TableView::reloadSections(const std::set<int64_t>& sections, TableViewRowAnimation) {
  TOLVAN_ASSERT_MAIN();
  if (!loaded_) return reloadData();
  Update u;
  // A reload is a deletion and an insertion at the same place. Reloading section 1 of 3 maps 0 to
  // 0 and 2 to 2, while 1 is removed and read afresh.
  u.deletedSections = sections;
  u.insertedSections = sections;
  applyUpdate(u);
}

void TableView::reloadRows(const std::vector<IndexPath>& rows, TableViewRowAnimation) {
  TOLVAN_ASSERT_MAIN();
  if (!loaded_) return reloadData();
  Update u;
  for (auto& ip : rows) {
    // The same pairing as in reloadSections: these rows get new cells and heights, and the other
    // rows keep theirs.
    u.deletedRows.insert(ip);
    u.insertedRows.insert(ip);
  }
  applyUpdate(u);
}

void TableView::beginUpdates() {
  ++updateDepth_;
}

void TableView::endUpdates() {
  TOLVAN_ASSERT_MAIN();
  if (updateDepth_ == 0) return;
  // Calls nest, and only the outermost end applies the batch. An end without a begin is ignored
  // above.
  if (--updateDepth_ > 0) return;
  auto u = std::move(pending_);
  // Emptied before the batch is applied, so edits made from its callbacks start a new one.
  pending_ = {};
  // A first load reads the final counts anyway, so the collected edits are not needed.
  if (!loaded_) return reloadData();
  applyUpdate(u);
}

void TableView::performBatchUpdates(const std::function<void()>& updates,
                                    std::function<void(bool)> completion) {
  TOLVAN_ASSERT_MAIN();
  beginUpdates();
  if (updates) updates();
  endUpdates();
  // Posted to the run loop, so the completion runs after this call has returned, and it is passed
  // true in each case.
  if (completion) RunLoop::main().post([completion = std::move(completion)] { completion(true); });
}

void TableView::insertRows(const std::vector<IndexPath>& rows, TableViewRowAnimation) {
  TOLVAN_ASSERT_MAIN();
  // Its own begin and end make a lone call apply at once, while inside an open batch it just adds
  // to pending_. The data source must already report the new counts when the outermost end runs.
  beginUpdates();
  pending_.insertedRows.insert(rows.begin(), rows.end());
  endUpdates();
}

void TableView::deleteRows(const std::vector<IndexPath>& rows, TableViewRowAnimation) {
  TOLVAN_ASSERT_MAIN();
  beginUpdates();
  pending_.deletedRows.insert(rows.begin(), rows.end());
  endUpdates();
}

void TableView::insertSections(const std::set<int64_t>& sections, TableViewRowAnimation) {
  TOLVAN_ASSERT_MAIN();
  beginUpdates();
  pending_.insertedSections.insert(sections.begin(), sections.end());
  endUpdates();
}

void TableView::deleteSections(const std::set<int64_t>& sections, TableViewRowAnimation) {
  TOLVAN_ASSERT_MAIN();
  beginUpdates();
  // Collected as positions before the batch, whereas insertions are positions after it;
  // applyUpdate reads them that way whatever the order of the calls.
  pending_.deletedSections.insert(sections.begin(), sections.end());
  endUpdates();
}

namespace {
// Old positions to new ones: survivors keep their order and fill the new
// positions that are not insertions. -1 for removed.
std::vector<int64_t> mapIndices(int64_t oldCount, int64_t newCount, const std::set<int64_t>& removed,
                                const std::set<int64_t>& inserted, bool& consistent) {
  // With 4 old items, 1 removed, an insertion at 0 and 4 new items, old 0 goes to 1, old 1 stays
  // at -1, and 2 and 3 keep their places.
  std::vector<int64_t> map(static_cast<size_t>(std::max<int64_t>(0, oldCount)), -1);
  int64_t next = 0;
  for (int64_t i = 0; i < oldCount; ++i) {
    if (removed.count(i)) continue;
    while (inserted.count(next)) ++next;
    map[static_cast<size_t>(i)] = next++;
  }
  while (inserted.count(next)) ++next;
  for (auto r : removed) consistent = consistent && r >= 0 && r < oldCount;
  for (auto r : inserted) consistent = consistent && r >= 0 && r < newCount;
  // Survivors and insertions together must fill the new count exactly: 3 items less 1 leave next
  // at 2, which does not match a reported 3. The flag is only ever lowered, so one failure holds
  // across several calls.
  consistent = consistent && next == newCount;
  return map;
}
}  // namespace

void TableView::applyUpdate(const Update& u) {
  // A copy waits in the queue, since the running work still relies on the present model.
  if (busy_ > 0) {
    deferredUpdates_.push_back(u);
    return;
  }
  BusyScope busy(busy_);
  // swipedRow_ is an old position, so the buttons have to go before the cells get new paths.
  hideSwipeActions();
  auto ds = dataSource();
  auto old = sections_;
  auto oldCount = static_cast<int64_t>(old.size());
  int64_t newCount = ds ? std::max<int64_t>(0, ds->numberOfSections(*this)) : 0;
  bool ok = true;
  auto sectionMap = mapIndices(oldCount, newCount, u.deletedSections, u.insertedSections, ok);

  std::vector<Section> next(static_cast<size_t>(ok ? newCount : 0));
  // Each surviving old section's rows to their new positions (-1 removed):
  // one vector per section, not a tree node per row, since a long list
  // moving one row would otherwise pay an entry for each of its rows.
  std::vector<std::vector<int64_t>> rowMaps(static_cast<size_t>(std::max<int64_t>(0, oldCount)));
  for (int64_t s = 0; ok && s < oldCount; ++s) {
    int64_t ns = sectionMap[static_cast<size_t>(s)];
    if (ns < 0) continue;
    // Deletions are matched by the old section number and insertions by the new one. If section 0
    // is deleted, old section 1 looks for its insertions under 0.
    std::set<int64_t> del, ins;
    for (auto& ip : u.deletedRows) {
      if (ip.section == s) del.insert(ip.row);
    }
    for (auto& ip : u.insertedRows) {
      if (ip.section == ns) ins.insert(ip.row);
    }
    int64_t rows = std::max<int64_t>(0, ds->numberOfRows(*this, ns));
    auto& os = old[static_cast<size_t>(s)];
    auto rm = mapIndices(static_cast<int64_t>(os.rows.size()), rows, del, ins, ok);
    if (!ok) break;
    auto& sec = next[static_cast<size_t>(ns)];
    // Here -1 marks a height still to be asked for. Surviving rows copy their old height and
    // exactness over it, so they are not measured again.
    sec.rows.assign(static_cast<size_t>(rows), -1);
    sec.exact.assign(static_cast<size_t>(rows), false);
    for (size_t r = 0; r < rm.size(); ++r) {
      if (rm[r] < 0) continue;
      sec.rows[static_cast<size_t>(rm[r])] = os.rows[r];
      sec.exact[static_cast<size_t>(rm[r])] = os.exact[r];
    }
    rowMaps[static_cast<size_t>(s)] = std::move(rm);
  }
  auto mapped = [&](const IndexPath& ip) -> std::optional<IndexPath> {
    if (ip.section < 0 || ip.section >= oldCount) return std::nullopt;
    // A deleted section's row map stayed empty, so the bounds check below rejects all of its rows.
    const auto& rm = rowMaps[static_cast<size_t>(ip.section)];
    if (ip.row < 0 || ip.row >= static_cast<int64_t>(rm.size())) return std::nullopt;
    const int64_t row = rm[static_cast<size_t>(ip.row)];
    if (row < 0) return std::nullopt;
    return IndexPath{sectionMap[static_cast<size_t>(ip.section)], row};
  };
  // Rows named for sections that are themselves inserted or deleted, or out of range, are inconsistent.
  for (auto& ip : u.deletedRows)
    ok = ok && ip.section >= 0 && ip.section < oldCount && !u.deletedSections.count(ip.section);
  for (auto& ip : u.insertedRows)
    ok = ok && ip.section >= 0 && ip.section < newCount && !u.insertedSections.count(ip.section);
  lastUpdateInconsistent_ = !ok;
  if (!ok) {
#if defined(TOLVAN_DEBUG_CHECKS)
    std::fprintf(stderr,
                 "TableView: the data source's row and section counts do not match the batch update "
                 "(deletions at old positions, insertions at new ones)\n");
    std::abort();
#endif
    // Ended first, otherwise reloadData would see the table busy and only queue itself.
    busy.end();
    reloadData();
    return;
  }
  // Fill in the new sections and rows.
  for (int64_t s = 0; s < newCount; ++s) {
    auto& sec = next[static_cast<size_t>(s)];
    bool fresh = u.insertedSections.count(s) > 0;
    if (fresh) {
      int64_t rows = std::max<int64_t>(0, ds->numberOfRows(*this, s));
      sec.rows.assign(static_cast<size_t>(rows), -1);
      sec.exact.assign(static_cast<size_t>(rows), false);
    }
    // Asked again even for surviving sections, as the update may come with other titles or views.
    sec.header = headerHeightFor(s);
    sec.footer = footerHeightFor(s);
    for (size_t r = 0; r < sec.rows.size(); ++r) {
      // Surviving rows already have their height.
      if (sec.rows[r] >= 0) continue;
      IndexPath ip{s, static_cast<int64_t>(r)};
      auto d = tableDelegate();
      bool estimated = (d && d->estimatedHeightForRow(*this, ip) > 0) || estimatedRowHeight_ > 0;
      sec.rows[r] = rowHeightFor(ip, !estimated, nullptr);
      sec.exact[r] = !estimated;
    }
  }
  // Visible cells follow their rows; removed rows' cells go back to the pool.
  std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
  for (auto& [ip, cell] : visible_) {
    auto to = mapped(ip);
    if (to && !u.insertedRows.count(*to)) moved[*to] = cell;
  }
  // Recycling looks cells up by their old paths, so it has to finish before visible_ takes the new
  // ones. The copy is walked because recycle erases.
  auto oldVisible = visible_;
  for (auto& [ip, cell] : oldVisible) {
    auto to = mapped(ip);
    if (!to || u.insertedRows.count(*to)) recycle(ip);
  }
  visible_ = std::move(moved);
  std::set<IndexPath> selected;
  // Selection follows a row to its new position; deleted and reloaded rows map to nothing and lose
  // theirs.
  for (auto& ip : selected_) {
    if (auto to = mapped(ip)) selected.insert(*to);
  }
  selected_ = std::move(selected);
  // Both maps are keyed by old section numbers, so they are emptied and the next tiling asks for
  // the views anew.
  for (auto* m : {&headers_, &footers_}) {
    for (auto& [s, v] : *m) v->removeFromSuperview();
    m->clear();
  }
  // The new model goes in only now, after the cells have been sorted out, and the offsets are
  // worked out from it before anything is placed.
  sections_ = std::move(next);
  recomputeOffsets();
  updateIndexView();
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  Point o = contentOffset();
  Point c{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
  // Setting the offset and tiling have to run with this scope over, or work they put off could not
  // start.
  busy.end();
  if (c != o) setContentOffset(c);
  tile();
  runDeferred();
}

// --- Header, footer and background views --------------------------------------------

void TableView::setTableHeaderView(std::shared_ptr<View> v) {
  if (tableHeader_) tableHeader_->removeFromSuperview();
  tableHeader_ = std::move(v);
  if (tableHeader_) addSubview(tableHeader_);
  // The height is read from the view's bounds, so the view should be sized before it is passed in;
  // every section moves down by that amount.
  recomputeOffsets();
  setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
  if (tableFooter_) tableFooter_->removeFromSuperview();
  tableFooter_ = std::move(v);
  if (tableFooter_) addSubview(tableFooter_);
  recomputeOffsets();
  setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> v) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(v);
  if (backgroundView_) {
    // At the bottom of the view order, beneath the cells that tile inserts at index 1.
    insertSubview(backgroundView_, 0);
    backgroundView_->setFrame({contentOffset(), bounds().size});
  }
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle s) {
  separatorStyle_ = s;
  // Only cells on screen need the change now; makeCell gives the style to later ones.
  for (auto& [ip, cell] : visible_)
    cell->setSeparator(s != TableViewCellSeparatorStyle::None, separatorColor_);
}

void TableView::updateIndexView() {
  auto ds = dataSource();
  auto titles = ds ? ds->sectionIndexTitles(*this) : std::vector<std::string>{};
  // setTitles rebuilds every label, so it is called only when the titles differ.
  if (titles != indexView_->titles()) indexView_->setTitles(std::move(titles));
}

void TableView::selectSectionIndexTitle(size_t index) {
  auto ds = dataSource();
  const auto& titles = indexView_->titles();
  if (!ds || index >= titles.size()) return;
  // The data source decides which section a title leads to, as there may be fewer titles than
  // sections. An answer out of range does nothing.
  int64_t s = ds->sectionForSectionIndexTitle(*this, titles[index], static_cast<int64_t>(index));
  if (s < 0 || s >= numberOfSections()) return;
  Rect r = rectForSection(s);
  Point o{contentOffset().x,
          std::clamp(r.minY() - contentInset().top, minimumContentOffset().y, maximumContentOffset().y)};
  setContentOffset(o);
}

// --- Selection ----------------------------------------------------------------

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  // The lowest path when several rows are selected, as the set is ordered.
  return *selected_.begin();
}

void TableView::selectRow(const std::optional<IndexPath>& ip, bool animated,
                          TableViewScrollPosition position) {
  TOLVAN_ASSERT_MAIN();
  if (!ip) {
    // No path clears the whole selection. A copy is walked because deselectRow erases from
    // selected_. Unlike userSelectRow, this method does not tell the delegate.
    for (auto s : std::set<IndexPath>(selected_)) deselectRow(s, animated);
    return;
  }
  if (ip->row < 0 || ip->row >= numberOfRows(ip->section)) return;
  if (!allowsMultipleSelection_) {
    for (auto s : std::set<IndexPath>(selected_)) {
      if (s != *ip) deselectRow(s, animated);
    }
  }
  selected_.insert(*ip);
  if (auto* c = cellForRow(*ip)) c->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRow(*ip, position, animated);
}

void TableView::deselectRow(const IndexPath& ip, bool animated) {
  selected_.erase(ip);
  // A row off screen has no cell; makeCell reads selected_ when it comes back.
  if (auto* c = cellForRow(ip)) c->setSelected(false, animated);
}

void TableView::userSelectRow(const IndexPath& ip) {
  if (!allowsSelection_ || editing_) return;
  // Delegate calls may drop the last other reference to the table, so it holds itself until the
  // end.
  auto keep = shared();
  auto d = tableDelegate();
  if (d && !d->shouldHighlightRow(*this, ip)) return;
  // With multiple selection a second tap switches the row off.
  if (allowsMultipleSelection_ && selected_.count(ip)) {
    deselectRow(ip, false);
    if (d) d->didDeselectRow(*this, ip);
    return;
  }
  // The delegate may name another row or refuse with no value. A named row is checked against the
  // model, and everything after this uses it instead of the tapped one.
  std::optional<IndexPath> target = d ? d->willSelectRow(*this, ip) : std::optional<IndexPath>(ip);
  if (!target || target->row < 0 || target->row >= numberOfRows(target->section)) return;
  if (!allowsMultipleSelection_) {
    for (auto s : std::set<IndexPath>(selected_)) {
      if (s == *target) continue;
      deselectRow(s, false);
      // Rows losing their selection are reported before the newly selected one.
      if (d) d->didDeselectRow(*this, s);
    }
  }
  selected_.insert(*target);
  if (auto* c = cellForRow(*target)) c->setSelected(true, false);
  if (d) d->didSelectRow(*this, *target);
}

void TableView::handleTap(Point p) {
  // While a row is swiped open, a tap only closes it and selects nothing.
  if (swipedRow_) {
    hideSwipeActions();
    return;
  }
  if (auto ip = indexPathForRowAtPoint(p)) userSelectRow(*ip);
}

// --- Swipe actions --------------------------------------------------------------

void TableView::handleSwipe(Point p) {
  if (auto ip = indexPathForRowAtPoint(p)) showSwipeActions(*ip);
}

bool TableView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer != rowSwipe_) return ScrollView::gestureRecognizerShouldBegin(recognizer);
  // With a row already open the swipe may begin anywhere; showSwipeActions closes that row before
  // it looks at the new one.
  if (swipedRow_) return true;
  auto ip = indexPathForRowAtPoint(recognizer.locationInView(this));
  return ip && rowHasSwipeActions(*ip);
}

bool TableView::rowHasSwipeActions(const IndexPath& ip) {
  auto d = tableDelegate();
  auto ds = dataSource();
  // Actions come from the delegate, so without one there are none. A data source can forbid
  // editing the row; a missing one does not.
  if (!d || (ds && !ds->canEditRow(*this, ip))) return false;
  auto config = d->trailingSwipeActions(*this, ip);
  return config && !config->actions.empty();
}

bool TableView::showSwipeActions(const IndexPath& ip) {
  hideSwipeActions();
  auto d = tableDelegate();
  // Also covers a missing delegate, so d can be used after this check.
  if (!rowHasSwipeActions(ip)) return false;
  auto config = d->trailingSwipeActions(*this, ip);
  auto* cell = cellForRow(ip);
  if (!cell) return false;
  // Two actions take 148. In a row 390 wide the buttons then start at 242 and 316, and the cell's
  // content moves left by the same 148.
  double total = kSwipeButtonWidth * static_cast<double>(config->actions.size());
  cell->setSwipeOffset(-total);
  Rect r = cell->frame();
  double x = r.maxX() - total;
  // The first action sits at the far right, as on the phone.
  for (auto it = config->actions.rbegin(); it != config->actions.rend(); ++it) {
    auto action = *it;
    auto button = Button::make(ButtonType::Custom);
    button->setTitle(action->title());
    button->setTitleColor(Color::whiteColor());
    Color bg = action->backgroundColor().value_or(action->style() == ContextualAction::Style::Destructive
                                                      ? Color::rgba(1, 0.23, 0.19)
                                                      : Color::rgba(0.78, 0.78, 0.8));
    button->setBackgroundColor(bg);
    button->setFrame({x, r.minY(), kSwipeButtonWidth, r.height()});
    x += kSwipeButtonWidth;
    auto weakSelf = platform::weakSelf(this);
    // The action may report back long after the tap, so both closures hold the table weakly and do
    // nothing once it is gone.
    button->addTarget(weakSelf, ControlEventTouchUpInside, [weakSelf, action](Control& source) {
      auto self = weakSelf.lock();
      if (!self) return;
      action->perform(source, [weakSelf](bool) {
        if (auto s = weakSelf.lock()) s->hideSwipeActions();
      });
    });
    addSubview(button);
    swipeButtons_.push_back(button);
  }
  swipedRow_ = ip;
  return true;
}

// Can be called with nothing open. The cell may have scrolled away; dequeueReusableCell then
// resets its offset before it is used again.
void TableView::hideSwipeActions() {
  for (auto& b : swipeButtons_) b->removeFromSuperview();
  swipeButtons_.clear();
  if (swipedRow_) {
    if (auto* c = cellForRow(*swipedRow_)) c->setSwipeOffset(0);
  }
  swipedRow_.reset();
}

void TableView::setEditing(bool editing, bool) {
  editing_ = editing;
  // Leaving editing mode closes an open row. While editing is on, userSelectRow ignores taps.
  if (!editing) hideSwipeActions();
}

}  // namespace platform::ui
