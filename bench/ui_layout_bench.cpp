// Laying out 1,000 list rows with constraints, beside the same frames set by
// hand (the limit). Each row: an avatar, a title, a time and a subtitle.
// Each benchmark times both in one run; counter "ratio" = constraints / hand.

#include <benchmark/benchmark.h>

#include "PairedTiming.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/SimplexSolver.h"

namespace {

using namespace platform::ui;

const int kRows = bench::sized(1000, 50);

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

// The same rows with labels: their sizes come from measuring their texts.
struct LabelRow {
  std::shared_ptr<View> cell, avatar;
  std::shared_ptr<Label> title, time, subtitle;
};

template <class R>
void constrain(R& r) {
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
}

Row makeRow(int i, bool constrained) {
  Row r;
  r.cell = std::make_shared<View>(Rect{0, 0, 375, 70});
  r.avatar = std::make_shared<View>();
  r.title = std::make_shared<Text>(Size{100.0 + i % 50, 18});
  r.time = std::make_shared<Text>(Size{40, 14});
  r.subtitle = std::make_shared<Text>(Size{150.0 + i % 120, 16});
  for (auto v : std::vector<std::shared_ptr<View>>{r.avatar, r.title, r.time, r.subtitle})
    r.cell->addSubview(v);
  if (constrained) constrain(r);
  return r;
}

LabelRow makeLabelRow(bool constrained) {
  LabelRow r;
  r.cell = std::make_shared<View>(Rect{0, 0, 375, 70});
  r.avatar = std::make_shared<View>();
  r.title = std::make_shared<Label>();
  r.time = std::make_shared<Label>();
  r.subtitle = std::make_shared<Label>();
  r.time->setFont(Font::systemFont(13));
  r.subtitle->setFont(Font::systemFont(15));
  for (auto v : std::vector<std::shared_ptr<View>>{r.avatar, r.title, r.time, r.subtitle})
    r.cell->addSubview(v);
  if (constrained) {
    constrain(r);
    r.subtitle->makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(r.cell).offset(-10); });
  }
  return r;
}

// Two sets of texts, so that every pass measures new content.
void setTexts(LabelRow& r, int i, int pass) {
  r.title->setText("Friend number " + std::to_string(i + pass));
  r.time->setText(std::to_string(10 + (i + pass) % 12) + ":4" + std::to_string(pass));
  r.subtitle->setText(pass ? "See you tomorrow at the station" : "Last message " + std::to_string(i * 7));
}

// Runs `measured` and `limit` once per iteration and reports both and their ratio.
template <class A, class B>
void paired(benchmark::State& state, A measured, B limit, int items) {
  auto t = bench::runPaired(state, measured, limit, "constraints_ms", "hand_ms");
  double n = double(state.iterations());
  state.counters["rows/s"] =
      benchmark::Counter(double(items) * n / std::chrono::duration<double>(t.measured).count());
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
void BM_ConstraintRelayout(benchmark::State& state) {
  std::vector<Row> constrained, hand;
  for (int i = 0; i < kRows; ++i) constrained.push_back(makeRow(i, true));
  for (int i = 0; i < kRows; ++i) hand.push_back(makeRow(i, false));
  double width = 375;
  paired(
      state,
      [&] {
        width = width == 375 ? 320 : 375;
        for (auto& r : constrained) {
          r.cell->setFrame({0, 0, width, 70});
          r.cell->layoutIfNeeded();
        }
        benchmark::DoNotOptimize(constrained.back().subtitle->frame());
      },
      [&] {
        for (auto& r : hand) {
          r.cell->setFrame({0, 0, width, 70});
          layOutByHand(r);
        }
        benchmark::DoNotOptimize(hand.back().subtitle->frame());
      },
      kRows);
}
BENCHMARK(BM_ConstraintRelayout)->Unit(benchmark::kMillisecond);

// Making each row's constraints and its first layout, as a list does for new cells.
void BM_ConstraintBuildAndLayout(benchmark::State& state) {
  paired(
      state,
      [&] {
        for (int i = 0; i < kRows; ++i) {
          Row r = makeRow(i, true);
          r.cell->layoutIfNeeded();
          benchmark::DoNotOptimize(r.subtitle->frame());
        }
      },
      [&] {
        for (int i = 0; i < kRows; ++i) {
          Row r = makeRow(i, false);
          layOutByHand(r);
          benchmark::DoNotOptimize(r.subtitle->frame());
        }
      },
      kRows);
}
BENCHMARK(BM_ConstraintBuildAndLayout)->Unit(benchmark::kMillisecond);

// The solver's own share of building and laying out a row: the same
// equations the views' constraints and intrinsic sizes make, put straight
// into a fresh solver, beside the whole view path. "ratio" = views / solver
// alone, so (build + layout ratio) / this ratio is what solving itself costs
// against frames set by hand.
void addRowEquations(layout::SimplexSolver& solver, int i) {
  using layout::LinearExpression;
  using layout::Relation;
  using layout::SimplexSolver;
  struct Box {
    layout::VarId x, y, w, h;
  };
  auto box = [&] {
    return Box{solver.newVariable(), solver.newVariable(), solver.newVariable(), solver.newVariable()};
  };
  const Box cell = box(), avatar = box(), title = box(), time = box(), subtitle = box();
  auto eq = [&](LinearExpression e, Relation r = Relation::Equal, double weight = SimplexSolver::kRequired) {
    solver.addConstraint(e, r, weight);
  };
  // The cell's frame, as its superview sets it.
  eq(LinearExpression{{{cell.x, 1}}, 0});
  eq(LinearExpression{{{cell.y, 1}}, 0});
  eq(LinearExpression{{{cell.w, 1}}, -375});
  eq(LinearExpression{{{cell.h, 1}}, -70});
  eq(LinearExpression{{{avatar.x, 1}, {cell.x, -1}}, -12});
  eq(LinearExpression{{{avatar.y, 1}, {cell.y, -1}}, -12});
  eq(LinearExpression{{{avatar.w, 1}}, -40});
  eq(LinearExpression{{{avatar.h, 1}}, -40});
  eq(LinearExpression{{{time.x, 1}, {time.w, 1}, {cell.x, -1}, {cell.w, -1}}, 12});
  eq(LinearExpression{{{time.y, 1}, {cell.y, -1}}, -10});
  eq(LinearExpression{{{title.x, 1}, {avatar.x, -1}, {avatar.w, -1}}, -10});
  eq(LinearExpression{{{title.x, 1}, {title.w, 1}, {time.x, -1}}, 8}, Relation::LessOrEqual);
  eq(LinearExpression{{{title.y, 1}, {cell.y, -1}}, -10});
  eq(LinearExpression{{{subtitle.x, 1}, {title.x, -1}}, 0});
  eq(LinearExpression{{{subtitle.x, 1}, {subtitle.w, 1}, {cell.x, -1}, {cell.w, -1}}, 12},
     Relation::LessOrEqual);
  eq(LinearExpression{{{subtitle.y, 1}, {title.y, -1}, {title.h, -1}}, -4});
  // Intrinsic sizes: hugging (250) and compression resistance (750) per axis.
  const double sizes[3][2] = {{100.0 + i % 50, 18}, {40, 14}, {150.0 + i % 120, 16}};
  const Box texts[3] = {title, time, subtitle};
  for (int k = 0; k < 3; ++k) {
    const layout::VarId dims[2] = {texts[k].w, texts[k].h};
    for (int a = 0; a < 2; ++a) {
      eq(LinearExpression{{{dims[a], 1}}, -sizes[k][a]}, Relation::LessOrEqual, 250);
      eq(LinearExpression{{{dims[a], 1}}, -sizes[k][a]}, Relation::GreaterOrEqual, 750);
    }
  }
  solver.updateVariables();
}

void BM_ConstraintSolverShare(benchmark::State& state) {
  bench::runPaired(
      state,
      [&] {
        for (int i = 0; i < kRows; ++i) {
          Row r = makeRow(i, true);
          r.cell->layoutIfNeeded();
          benchmark::DoNotOptimize(r.subtitle->frame());
        }
      },
      [&] {
        for (int i = 0; i < kRows; ++i) {
          layout::SimplexSolver solver;
          addRowEquations(solver, i);
          benchmark::DoNotOptimize(solver.value(0));
        }
      },
      "views_ms", "solver_ms");
}
BENCHMARK(BM_ConstraintSolverShare)->Unit(benchmark::kMillisecond);

// The height a row of labels needs, worked out in code from the same texts.
double handHeight(LabelRow& r, double width) {
  Size ts = r.time->intrinsicContentSize();
  Size tt = r.title->intrinsicContentSize();
  Size st = r.subtitle->intrinsicContentSize();
  benchmark::DoNotOptimize(std::min(tt.width, width - 12 - ts.width - 8 - 62) +
                           std::min(st.width, width - 74));
  return 10 + tt.height + 4 + st.height + 10;
}

// Heights of sizing cells (the compressed fitting size) for new texts in
// every pass, beside the same heights worked out by hand from the same texts.
void BM_ConstraintFittingHeight(benchmark::State& state) {
  std::vector<LabelRow> constrained, hand;
  for (int i = 0; i < kRows; ++i) constrained.push_back(makeLabelRow(true));
  for (int i = 0; i < kRows; ++i) hand.push_back(makeLabelRow(false));
  int pass = 0;
  double a = 0, b = 0;
  paired(
      state,
      [&] {
        pass ^= 1;
        a = 0;
        for (int i = 0; i < kRows; ++i) {
          setTexts(constrained[i], i, pass);
          a += constrained[i]
                   .cell->systemLayoutSizeFittingSize({375, 0}, kPriorityRequired, kPriorityFittingSizeLevel)
                   .height;
        }
      },
      [&] {
        b = 0;
        for (int i = 0; i < kRows; ++i) {
          setTexts(hand[i], i, pass);
          b += handHeight(hand[i], 375);
        }
      },
      kRows);
  if (a != b) state.SkipWithError("the heights differ");
}
BENCHMARK(BM_ConstraintFittingHeight)->Unit(benchmark::kMillisecond);

// The same heights asked again for unchanged content: answered from the
// cache, beside the hand-worked heights (whose labels keep their text layouts).
void BM_ConstraintFittingHeightUnchanged(benchmark::State& state) {
  std::vector<LabelRow> constrained, hand;
  for (int i = 0; i < kRows; ++i) {
    constrained.push_back(makeLabelRow(true));
    setTexts(constrained.back(), i, 0);
    hand.push_back(makeLabelRow(false));
    setTexts(hand.back(), i, 0);
  }
  paired(
      state,
      [&] {
        double total = 0;
        for (auto& r : constrained) {
          total += r.cell->systemLayoutSizeFittingSize({375, 0}, kPriorityRequired, kPriorityFittingSizeLevel)
                       .height;
        }
        benchmark::DoNotOptimize(total);
      },
      [&] {
        double total = 0;
        for (auto& r : hand) total += handHeight(r, 375);
        benchmark::DoNotOptimize(total);
      },
      kRows);
}
BENCHMARK(BM_ConstraintFittingHeightUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
