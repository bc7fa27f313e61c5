// Laying out 1,000 list rows with constraints, beside the same frames set by
// hand (the limit). Each row: an avatar, a title, a time and a subtitle.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/View.h"

namespace {

using namespace platform::ui;

constexpr int kRows = 1000;

class Text : public View {
 public:
  explicit Text(Size s) : size_(s) {}
  Size intrinsicContentSize() const override { return size_; }

 private:
  Size size_;
};

struct Row {
  std::shared_ptr<View> cell, avatar;
  std::shared_ptr<Text> title, time, subtitle;
};

Row makeRow(int i, bool constrained) {
  Row r;
  r.cell = std::make_shared<View>(Rect{0, 0, 375, 70});
  r.avatar = std::make_shared<View>();
  r.title = std::make_shared<Text>(Size{100.0 + i % 50, 18});
  r.time = std::make_shared<Text>(Size{40, 14});
  r.subtitle = std::make_shared<Text>(Size{150.0 + i % 120, 16});
  for (auto v : std::vector<std::shared_ptr<View>>{r.avatar, r.title, r.time, r.subtitle}) r.cell->addSubview(v);
  if (!constrained) return r;
  View* cell = r.cell.get();
  r.avatar->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(cell).offset(12);
    make.size().equalTo(Size{40, 40});
  });
  r.time->makeConstraints([&](ConstraintMaker& make) {
    make.right().equalTo(cell).offset(-12);
    make.top().equalTo(cell).offset(10);
  });
  r.title->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(anchors(r.avatar).right()).offset(10);
    make.right().lessThanOrEqualTo(anchors(r.time).left()).offset(-8);
    make.top().equalTo(cell).offset(10);
  });
  r.subtitle->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(anchors(r.title).left());
    make.right().lessThanOrEqualTo(cell).offset(-12);
    make.top().equalTo(anchors(r.title).bottom()).offset(4);
  });
  return r;
}

// The same frames, worked out in code.
void layOutByHand(Row& r) {
  double w = r.cell->bounds().width();
  r.avatar->setFrame({12, 12, 40, 40});
  Size ts = r.time->intrinsicContentSize();
  r.time->setFrame({w - 12 - ts.width, 10, ts.width, ts.height});
  Size tt = r.title->intrinsicContentSize();
  double titleX = 12 + 40 + 10;
  double titleW = std::min(tt.width, w - 12 - ts.width - 8 - titleX);
  r.title->setFrame({titleX, 10, titleW, tt.height});
  Size st = r.subtitle->intrinsicContentSize();
  r.subtitle->setFrame({titleX, 10 + tt.height + 4, std::min(st.width, w - 12 - titleX), st.height});
}

// Relayout at alternating widths so that every pass has real work.
void BM_ConstraintLayout(benchmark::State& state) {
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(makeRow(i, true));
  double width = 375;
  for (auto _ : state) {
    width = width == 375 ? 320 : 375;
    for (auto& r : rows) {
      r.cell->setFrame({0, 0, width, 70});
      r.cell->layoutIfNeeded();
    }
    benchmark::DoNotOptimize(rows.back().subtitle->frame());
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConstraintLayout)->Unit(benchmark::kMillisecond);

void BM_HandLayout(benchmark::State& state) {
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(makeRow(i, false));
  double width = 375;
  for (auto _ : state) {
    width = width == 375 ? 320 : 375;
    for (auto& r : rows) {
      r.cell->setFrame({0, 0, width, 70});
      layOutByHand(r);
    }
    benchmark::DoNotOptimize(rows.back().subtitle->frame());
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HandLayout)->Unit(benchmark::kMillisecond);

// Making each row's constraints and its first layout, as a list does for new cells.
void BM_ConstraintBuildAndLayout(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      Row r = makeRow(i, true);
      r.cell->layoutIfNeeded();
      benchmark::DoNotOptimize(r.subtitle->frame());
    }
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConstraintBuildAndLayout)->Unit(benchmark::kMillisecond);

void BM_HandBuildAndLayout(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      Row r = makeRow(i, false);
      layOutByHand(r);
      benchmark::DoNotOptimize(r.subtitle->frame());
    }
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HandBuildAndLayout)->Unit(benchmark::kMillisecond);

// Heights of sizing cells (the compressed fitting size) against summing by hand.
void BM_ConstraintFittingHeight(benchmark::State& state) {
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(makeRow(i, true));
  for (auto& r : rows) {
    r.subtitle->makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(r.cell).offset(-10); });
  }
  for (auto _ : state) {
    double total = 0;
    for (auto& r : rows) {
      total += r.cell->systemLayoutSizeFittingSize({375, 0}, kPriorityRequired, kPriorityFittingSizeLevel).height;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConstraintFittingHeight)->Unit(benchmark::kMillisecond);

void BM_HandFittingHeight(benchmark::State& state) {
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(makeRow(i, false));
  for (auto _ : state) {
    double total = 0;
    for (auto& r : rows) {
      double text = 10 + r.title->intrinsicContentSize().height + 4 + r.subtitle->intrinsicContentSize().height + 10;
      total += std::max(text, 12.0 + 40 + 12);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HandFittingHeight)->Unit(benchmark::kMillisecond);

}  // namespace
