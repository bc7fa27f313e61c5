// Scrolling a 200-row table whose reused cells hold two labels each, placed
// by constraints, beside the same table with the labels placed by frames
// (the limit). One iteration scrolls 400 steps down and back.
// Counter "ratio" = constrained time / frames-only time, measured in one run.

#include <benchmark/benchmark.h>

#include "PairedTiming.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "BenchSize.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

using namespace platform::ui;

// Both counts feed scroll() below: kRows sets how far the table can move, kSteps how finely that
// way is divided.
const int kRows = bench::sized(200, 20);
const int kSteps = bench::sized(400, 20);

class ConstrainedCell : public TableViewCell {
 public:
  // The constraints are made once per cell, after the labels have joined the content view; reuse
  // changes just the texts. The id "c" has to match the one given to Table::make for this class.
  ConstrainedCell() : TableViewCell(TableViewCellStyle::Default, "c") {
    title_ = std::make_shared<Label>();
    detail_ = std::make_shared<Label>();
    contentView().addSubview(title_);
    contentView().addSubview(detail_);
    View* content = &contentView();
    title_->makeConstraints([&](ConstraintMaker& make) {
      make.left().top().equalTo(content).offset(12);
      // A bound, not an equality: a short title keeps its own width, a long one ends 12 before the
      // right edge.
      make.right().lessThanOrEqualTo(content).offset(-12);
    });
    detail_->makeConstraints([&](ConstraintMaker& make) {
      make.left().equalTo(anchors(title_).left());
      make.top().equalTo(anchors(title_).bottom()).offset(2);
      make.right().lessThanOrEqualTo(content).offset(-12);
    });
  }
  Label& title() { return *title_; }
  Label& detail() { return *detail_; }

 private:
  std::shared_ptr<Label> title_, detail_;
};

class FramedCell : public TableViewCell {
 public:
  FramedCell() : TableViewCell(TableViewCellStyle::Default, "f") {
    title_ = std::make_shared<Label>();
    detail_ = std::make_shared<Label>();
    contentView().addSubview(title_);
    contentView().addSubview(detail_);
  }
  void layoutSubviews() override {
    // The base class lays out first, before the content view's bounds are read. The frames repeat
    // ConstrainedCell's numbers: with a title 18 high, the detail starts at 12 + 18 + 2 = 32.
    // Change both cells together, or the ratio compares different layouts.
    TableViewCell::layoutSubviews();
    double w = contentView().bounds().width() - 24;
    Size t = title_->intrinsicContentSize();
    title_->setFrame({12, 12, std::min(t.width, w), t.height});
    Size d = detail_->intrinsicContentSize();
    detail_->setFrame({12, 12 + t.height + 2, std::min(d.width, w), d.height});
  }
  Label& title() { return *title_; }
  Label& detail() { return *detail_; }

 private:
  std::shared_ptr<Label> title_, detail_;
};

// Serves both tables, so that texts and heights match and the cell class is what differs. Cell
// needs a default constructor, title() and detail().
template <class Cell>
class Source : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Source(std::string id) : id_(std::move(id)) {}
  int64_t numberOfRows(TableView&, int64_t) override { return kRows; }
  std::shared_ptr<TableViewCell> cellForRow(TableView& tv, const IndexPath& ip) override {
    // The cast is unchecked, so id_ must belong to cells of class Cell alone. A reused cell may
    // still show another row, which is why both texts are set below.
    auto cell = std::static_pointer_cast<Cell>(tv.dequeueReusableCell(id_));
    if (!cell) cell = std::make_shared<Cell>();
    cell->title().setText("Title of row " + std::to_string(ip.row));
    cell->detail().setText(ip.row % 2 ? "Seen" : "Last message " + std::to_string(ip.row * 3));
    return cell;
  }
  double heightForRow(TableView&, const IndexPath&) override { return 60; }

 private:
  std::string id_;
};

struct Table {
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 375, 667});
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{0, 0, 375, 667}, TableViewStyle::Plain);
  // Holds a Source of either cell class with its type erased; shared_ptr still runs the right
  // destructor.
  std::shared_ptr<void> source;

  template <class Cell>
  static Table make(const std::string& id) {
    Table t;
    auto s = std::make_shared<Source<Cell>>(id);
    t.source = s;
    t.root->addSubview(t.table);
    t.table->setDataSource(s);
    t.table->setDelegate(s);
    t.root->layoutIfNeeded();
    return t;
  }

  // Down to the end and back up, 400 steps in all.
  void scroll() {
    // 60 repeats heightForRow and 667 the table's height: 200 rows give 12000 - 667 = 11333.
    double maxY = kRows * 60.0 - 667;
    for (int i = 0; i < kSteps; ++i) {
      // With 400 steps k runs from 0 to 199, then from 199 to 0, so each scroll ends at the top,
      // where the next begins. kSteps must be even and at least 4, or k overshoots or the divisor
      // is 0.
      int k = i < kSteps / 2 ? i : kSteps - 1 - i;
      table->setContentOffset({0, maxY * k / (kSteps / 2 - 1)});
      root->layoutIfNeeded();
    }
  }
};

void BM_TableScroll(benchmark::State& state) {
  Table constrained = Table::make<ConstrainedCell>("c");
  Table framed = Table::make<FramedCell>("f");
  bench::runPaired(
      state, [&] { constrained.scroll(); }, [&] { framed.scroll(); }, "constrained_ms", "frames_ms");
}
BENCHMARK(BM_TableScroll)->Unit(benchmark::kMillisecond);

}  // namespace
