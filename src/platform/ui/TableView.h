#pragma once
// A vertical list in sections, as the phone's table view: rows of cells
// reused by identifier, per-row heights (estimated until shown), section
// headers and footers, a table header and footer, reloads and animated
// batch inserts and deletes, selection, swipe actions, a section index and
// a background view. Only the rows inside the bounds have cells.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

class TableView;
class TableIndexView;
class Label;

inline constexpr double kTableViewAutomaticDimension = -1;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

// One button of the actions a swipe on a row reveals.
class ContextualAction {
 public:
  enum class Style { Normal, Destructive };
  // The handler calls `completion` with true when the action was performed.
  using Handler =
      std::function<void(ContextualAction&, View& sourceView, std::function<void(bool)> completion)>;

  ContextualAction(Style style, std::string title, Handler handler)
      : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}
  Style style() const { return style_; }
  const std::string& title() const { return title_; }
  std::optional<Color> backgroundColor() const { return color_; }
  void setBackgroundColor(std::optional<Color> c) { color_ = std::move(c); }
  void perform(View& source, std::function<void(bool)> completion) {
    if (handler_)
      handler_(*this, source, std::move(completion));
    else if (completion)
      completion(false);
  }

 private:
  Style style_;
  std::string title_;
  Handler handler_;
  std::optional<Color> color_;
};

struct SwipeActionsConfiguration {
  std::vector<std::shared_ptr<ContextualAction>> actions;
  bool performsFirstActionWithFullSwipe = true;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int64_t numberOfSections(TableView&) { return 1; }
  virtual int64_t numberOfRows(TableView&, int64_t section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) = 0;
  virtual std::optional<std::string> titleForHeader(TableView&, int64_t /*section*/) { return std::nullopt; }
  virtual std::optional<std::string> titleForFooter(TableView&, int64_t /*section*/) { return std::nullopt; }
  virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
  virtual int64_t sectionForSectionIndexTitle(TableView&, const std::string& /*title*/, int64_t index) {
    return index;
  }
  virtual bool canEditRow(TableView&, const IndexPath&) { return true; }
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // kTableViewAutomaticDimension measures the cell; a negative answer
  // other than that (the default) uses the table's rowHeight.
  virtual double heightForRow(TableView&, const IndexPath&) { return -2; }
  // > 0 defers heightForRow until the row is shown.
  virtual double estimatedHeightForRow(TableView&, const IndexPath&) { return -2; }
  virtual double heightForHeader(TableView&, int64_t /*section*/) { return -2; }
  virtual double heightForFooter(TableView&, int64_t /*section*/) { return -2; }
  virtual std::shared_ptr<View> viewForHeader(TableView&, int64_t /*section*/) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooter(TableView&, int64_t /*section*/) { return nullptr; }
  virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
  virtual void didEndDisplayingCell(TableView&, TableViewCell&, const IndexPath&) {}
  virtual bool shouldHighlightRow(TableView&, const IndexPath&) { return true; }
  // Returns the row to select (another, or nullopt for none).
  virtual std::optional<IndexPath> willSelectRow(TableView&, const IndexPath& ip) { return ip; }
  virtual void didSelectRow(TableView&, const IndexPath&) {}
  virtual void didDeselectRow(TableView&, const IndexPath&) {}
  virtual void accessoryButtonTapped(TableView&, const IndexPath&) {}
  virtual std::optional<SwipeActionsConfiguration> trailingSwipeActions(TableView&, const IndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<SwipeActionsConfiguration> leadingSwipeActions(TableView&, const IndexPath&) {
    return std::nullopt;
  }
};

class TableView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
  using ViewFactory = std::function<std::shared_ptr<View>(const std::string& reuseIdentifier)>;

  explicit TableView(TableViewStyle style = TableViewStyle::Plain);
  TableView(const Rect& frame, TableViewStyle style);
  ~TableView() override;
  std::string className() const override { return "TableView"; }
  TableViewStyle style() const { return style_; }

  // Both held weakly.
  void setDataSource(std::weak_ptr<TableViewDataSource> ds);
  void setDelegate(std::weak_ptr<TableViewDelegate> d);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return delegate_.lock(); }

  // --- Cells ----------------------------------------------------------------
  void registerCell(const std::string& reuseIdentifier, CellFactory factory);
  void registerHeaderFooterView(const std::string& reuseIdentifier, ViewFactory factory);
  // A cell put aside for reuse, a new one from the registered factory, or null.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
  // Never null: without a factory a default-style cell is made.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& ip);
  std::shared_ptr<View> dequeueReusableHeaderFooterView(const std::string& reuseIdentifier);

  // --- Geometry ---------------------------------------------------------------
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double h) { rowHeight_ = h; }
  double estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }

  const std::shared_ptr<View>& tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(std::shared_ptr<View> v);
  const std::shared_ptr<View>& tableFooterView() const { return tableFooter_; }
  void setTableFooterView(std::shared_ptr<View> v);
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> v);

  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle s);
  Color separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const Color& c) { separatorColor_ = c; }

  int64_t numberOfSections() const { return static_cast<int64_t>(sections_.size()); }
  int64_t numberOfRows(int64_t section) const;
  Rect rectForRow(const IndexPath& ip) const;
  Rect rectForSection(int64_t section) const;
  Rect rectForHeaderInSection(int64_t section) const;
  Rect rectForFooterInSection(int64_t section) const;
  std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
  std::vector<IndexPath> indexPathsForRowsInRect(const Rect& r) const;

  // --- Visible rows -------------------------------------------------------------
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  // The cell of a visible row, else null.
  TableViewCell* cellForRow(const IndexPath& ip) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  View* headerViewForSection(int64_t section) const;
  View* footerViewForSection(int64_t section) const;
  void scrollToRow(const IndexPath& ip, TableViewScrollPosition position, bool animated);

  // --- Reloads and updates --------------------------------------------------------
  void reloadData();
  void reloadSections(const std::set<int64_t>& sections,
                      TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
  void reloadRows(const std::vector<IndexPath>& rows,
                  TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
  // Between begin and end, deletions use the old positions and insertions the
  // new ones, as on the phone. When the data source's counts do not match the
  // updates, the table reloads all its data rather than show wrong rows
  // (debug builds stop there instead, so the data source's fault is seen).
  // Reloads and updates asked for while the table is placing its cells (from
  // cellForRow, willDisplayCell, didEndDisplayingCell: "load more") run as
  // soon as it is done, before the call that placed the cells returns.
  void beginUpdates();
  void endUpdates();
  void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});
  void insertRows(const std::vector<IndexPath>& rows,
                  TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
  void deleteRows(const std::vector<IndexPath>& rows,
                  TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
  void insertSections(const std::set<int64_t>& sections,
                      TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
  void deleteSections(const std::set<int64_t>& sections,
                      TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
  // True when the last batch fell back to a full reload (tests).
  bool lastUpdateWasInconsistent() const { return lastUpdateInconsistent_; }

  // --- Selection ----------------------------------------------------------------
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool v) { allowsSelection_ = v; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool v) { allowsMultipleSelection_ = v; }
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }
  // Programmatic selection: no delegate calls, as on the phone.
  void selectRow(const std::optional<IndexPath>& ip, bool animated, TableViewScrollPosition position);
  void deselectRow(const IndexPath& ip, bool animated);
  // What a tap on a row does: highlight, will-select, select, did-select.
  void userSelectRow(const IndexPath& ip);

  // --- Swipe actions and editing ------------------------------------------------------
  // Reveals the row's trailing actions as buttons (what a left swipe does);
  // false when the delegate offers none.
  bool showSwipeActions(const IndexPath& ip);
  // The row swipe begins only over a row that has swipe actions (or while
  // actions show), so a table without them leaves sideways swipes to the
  // views around it, as on the phone.
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  void hideSwipeActions();
  std::optional<IndexPath> swipedRow() const { return swipedRow_; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = false);

  // The section index shown at the right edge (titles from the data source).
  TableIndexView* sectionIndexView() const { return indexView_.get(); }
  // What a tap on an index title does.
  void selectSectionIndexTitle(size_t index);

  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange() override;

 private:
  struct Section {
    double header = 0;
    double footer = 0;
    std::vector<double> rows;
    std::vector<bool> exact;
    double top = 0;  // content y of the section's header
    std::vector<double> rowTops;
    double height() const;
  };
  struct Update {
    std::set<int64_t> deletedSections, insertedSections;
    std::set<IndexPath> deletedRows, insertedRows;
  };

  void setup();
  double rowHeightFor(const IndexPath& ip, bool exact, TableViewCell* cell);
  double headerHeightFor(int64_t section);
  double footerHeightFor(int64_t section);
  void rebuildModel();
  void recomputeOffsets();
  void updateContentSize();
  void tile();
  void recycle(const IndexPath& ip);
  void recycleAll();
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& ip);
  std::shared_ptr<View> makeHeaderFooter(int64_t section, bool header);
  void applyUpdate(const Update& u);
  // Runs reloads and updates deferred while the table was busy.
  void runDeferred();
  void placeSupplementary();
  void handleTap(Point p);
  void handleSwipe(Point p);
  bool rowHasSwipeActions(const IndexPath& ip);
  void updateIndexView();

  TableViewStyle style_;
  GestureRecognizer* rowSwipe_ = nullptr;  // owned by the view's recognizers
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  std::map<std::string, CellFactory> cellFactories_;
  std::map<std::string, ViewFactory> viewFactories_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
  std::map<std::string, std::vector<std::shared_ptr<View>>> viewPool_;
  std::map<const View*, std::string> viewIdentifiers_;

  double rowHeight_ = 44;
  double estimatedRowHeight_ = 0;
  double sectionHeaderHeight_ = -1;
  double sectionFooterHeight_ = -1;
  std::shared_ptr<View> tableHeader_;
  std::shared_ptr<View> tableFooter_;
  std::shared_ptr<View> backgroundView_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor_ = Color::rgba(0.78, 0.78, 0.8);

  std::vector<Section> sections_;
  bool loaded_ = false;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<int64_t, std::shared_ptr<View>> headers_;
  std::map<int64_t, std::shared_ptr<View>> footers_;
  bool tiling_ = false;
  // Set while cells are placed or the model rebuilt: reloads and updates wait.
  int busy_ = 0;
  bool deferredReload_ = false;
  std::vector<Update> deferredUpdates_;

  int updateDepth_ = 0;
  Update pending_;
  bool lastUpdateInconsistent_ = false;

  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::set<IndexPath> selected_;

  std::optional<IndexPath> swipedRow_;
  std::vector<std::shared_ptr<View>> swipeButtons_;
  bool editing_ = false;
  std::shared_ptr<TableIndexView> indexView_;
};

}  // namespace platform::ui
