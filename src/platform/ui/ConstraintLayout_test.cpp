// Constraint layout against frames worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/SimplexSolver.h"
#include "platform/ui/layout/SolverBlueprints.h"

namespace platform::ui {
namespace {

using layout::LinearExpression;
using layout::Relation;
using layout::SimplexSolver;

// A view with a fixed intrinsic size, like a one-line label.
class SizedView : public View {
 public:
  explicit SizedView(Size s) : size_(s) {}
  Size intrinsicContentSize() const override { return size_; }
  void setSize(Size s) {
    size_ = s;
    invalidateIntrinsicContentSize();
  }

 private:
  Size size_;
};

TEST(SimplexSolverTest, RequiredAndWeakConstraintsAndEdits) {
  SimplexSolver s;
  auto x = s.newVariable(), y = s.newVariable();
  // x + y == 100, x >= 30, weak x == 10, strong y == 40.
  LinearExpression sum;
  sum.add(x, 1).add(y, 1).constant = -100;
  s.addConstraint(sum, Relation::Equal, SimplexSolver::kRequired);
  LinearExpression xmin;
  xmin.add(x, 1).constant = -30;
  s.addConstraint(xmin, Relation::GreaterOrEqual, SimplexSolver::kRequired);
  LinearExpression xweak;
  xweak.add(x, 1).constant = -10;
  auto weak = s.addConstraint(xweak, Relation::Equal, 1);
  LinearExpression ystrong;
  ystrong.add(y, 1).constant = -40;
  auto strong = s.addConstraint(ystrong, Relation::Equal, 1000);
  s.updateVariables();
  EXPECT_DOUBLE_EQ(s.value(x), 60);
  EXPECT_DOUBLE_EQ(s.value(y), 40);

  s.removeConstraint(strong);
  s.updateVariables();
  EXPECT_DOUBLE_EQ(s.value(x), 30);  // the weak wish for 10 stops at the required minimum
  s.removeConstraint(weak);

  s.addEditVariable(y, 1e6);
  s.suggestValue(y, 25);
  s.updateVariables();
  EXPECT_DOUBLE_EQ(s.value(x), 75);
  s.suggestValue(y, 90);  // would push x under 30: the required minimum wins
  s.updateVariables();
  EXPECT_DOUBLE_EQ(s.value(x), 30);
  EXPECT_DOUBLE_EQ(s.value(y), 70);

  LinearExpression conflict;
  conflict.add(x, 1).constant = -10;
  EXPECT_THROW(s.addConstraint(conflict, Relation::LessOrEqual, SimplexSolver::kRequired),
               layout::UnsatisfiableConstraint);
  s.updateVariables();
  EXPECT_DOUBLE_EQ(s.value(x), 30);
}

// Random systems: whatever the solver accepts as required must hold in its
// solution, through additions, removals and edits in any order.
TEST(SimplexSolverTest, AcceptedRequiredConstraintsAlwaysHold) {
  std::mt19937 rng(20261217);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 200; ++round) {
    SimplexSolver s;
    std::vector<layout::VarId> vars;
    for (int i = 0; i < 6; ++i) vars.push_back(s.newVariable());
    struct Kept {
      layout::ConstraintId id;
      LinearExpression e;
      Relation rel;
    };
    std::vector<Kept> required;
    std::vector<layout::ConstraintId> optional;
    for (auto v : {vars[0], vars[1]}) s.addEditVariable(v, 1e6);
    for (int step = 0; step < 30; ++step) {
      int what = pick(10);
      if (what < 6) {
        LinearExpression e;
        int terms = 1 + pick(3);
        for (int t = 0; t < terms; ++t)
          e.add(vars[static_cast<size_t>(pick(6))], pick(5) - 2 + (pick(2) ? 0.5 : 0));
        e.constant = pick(200) - 100;
        Relation rel = static_cast<Relation>(pick(3));
        bool req = pick(2) == 0;
        try {
          auto id = s.addConstraint(e, rel, req ? SimplexSolver::kRequired : 1 + pick(1000));
          if (req) {
            required.push_back({id, e, rel});
          } else {
            optional.push_back(id);
          }
        } catch (const layout::UnsatisfiableConstraint&) {
        }
      } else if (what < 8 && !required.empty()) {
        size_t i = static_cast<size_t>(pick(static_cast<int>(required.size())));
        s.removeConstraint(required[i].id);
        required.erase(required.begin() + static_cast<ptrdiff_t>(i));
      } else if (what < 9 && !optional.empty()) {
        size_t i = static_cast<size_t>(pick(static_cast<int>(optional.size())));
        s.removeConstraint(optional[i]);
        optional.erase(optional.begin() + static_cast<ptrdiff_t>(i));
      } else {
        s.suggestValue(vars[static_cast<size_t>(pick(2))], pick(400) - 200);
      }
      s.updateVariables();
      for (const auto& k : required) {
        double v = k.e.constant;
        for (const auto& t : k.e.terms) v += t.coefficient * s.value(t.var);
        switch (k.rel) {
          case Relation::Equal:
            ASSERT_NEAR(v, 0, 1e-6) << "round " << round << " step " << step;
            break;
          case Relation::LessOrEqual:
            ASSERT_LE(v, 1e-6) << "round " << round << " step " << step;
            break;
          case Relation::GreaterOrEqual:
            ASSERT_GE(v, -1e-6) << "round " << round << " step " << step;
            break;
        }
      }
    }
  }
}

// An optional constraint's constant moved in place must leave the tableau
// where a solver built afresh with the new constants lands: the required
// constraints hold and the weighted error of the optional ones is as small
// (the solution itself may differ where the optimum is not unique).
TEST(SimplexSolverTest, ShiftedConstantsSolveLikeAFreshBuild) {
  std::mt19937 rng(20261229);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  struct Made {
    LinearExpression e;
    Relation rel;
    double weight;
    layout::ConstraintId id;
  };
  auto violation = [](const Made& m, const SimplexSolver& s) {
    double v = m.e.constant;
    for (const auto& t : m.e.terms) v += t.coefficient * s.value(t.var);
    switch (m.rel) {
      case Relation::Equal:
        return std::abs(v);
      case Relation::LessOrEqual:
        return std::max(0.0, v);
      case Relation::GreaterOrEqual:
        return std::max(0.0, -v);
    }
    return 0.0;
  };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    SimplexSolver s;
    std::vector<layout::VarId> vars;
    for (int i = 0; i < 5; ++i) vars.push_back(s.newVariable());
    s.addEditVariable(vars[0], 1e6);
    double edited = pick(200);
    s.suggestValue(vars[0], edited);
    std::vector<Made> made;
    for (int i = 0; i < 8; ++i) {
      Made m;
      int terms = 1 + pick(3);
      for (int t = 0; t < terms; ++t)
        m.e.add(vars[static_cast<size_t>(pick(5))], pick(5) - 2 + (pick(2) ? 0.5 : 0));
      m.e.constant = pick(200) - 100;
      m.rel = static_cast<Relation>(pick(3));
      m.weight = pick(4) == 0 ? SimplexSolver::kRequired : 1 + pick(1000);
      try {
        m.id = s.addConstraint(m.e, m.rel, m.weight);
        made.push_back(m);
      } catch (const layout::UnsatisfiableConstraint&) {
      }
    }
    for (int step = 0; step < 12; ++step) {
      Made& m = made[static_cast<size_t>(pick(static_cast<int>(made.size())))];
      const double delta = pick(160) - 80;
      if (!s.shiftConstant(m.id, delta)) {
        ASSERT_GE(m.weight, SimplexSolver::kRequired) << "only required constraints refuse";
        continue;
      }
      m.e.constant += delta;
      if (pick(3) == 0) {
        edited = pick(200);
        s.suggestValue(vars[0], edited);
      }
    }
    SimplexSolver fresh;
    for (size_t i = 0; i < vars.size(); ++i) fresh.newVariable();
    fresh.addEditVariable(vars[0], 1e6);
    fresh.suggestValue(vars[0], edited);
    for (const auto& m : made) fresh.addConstraint(m.e, m.rel, m.weight);
    s.updateVariables();
    fresh.updateVariables();
    double error = 1e6 * std::abs(s.value(vars[0]) - edited);
    double freshError = 1e6 * std::abs(fresh.value(vars[0]) - edited);
    for (const auto& m : made) {
      if (m.weight >= SimplexSolver::kRequired) {
        ASSERT_NEAR(violation(m, s), 0, 1e-6);
        continue;
      }
      error += m.weight * violation(m, s);
      freshError += m.weight * violation(m, fresh);
    }
    ASSERT_NEAR(error, freshError, 1e-6 * std::max(1.0, freshError));
  }
}

class ConstraintLayoutTest : public testing::PlatformTest {};

TEST_F(ConstraintLayoutTest, EdgesCentreAndMultiplier) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 480});
  auto box = std::make_shared<View>();
  auto half = std::make_shared<View>();
  auto badge = std::make_shared<View>();
  root->addSubview(box);
  root->addSubview(half);
  box->addSubview(badge);
  box->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root).insets({20, 10, 30, 10}); });
  half->makeConstraints([&](ConstraintMaker& make) {
    make.width().equalTo(root).multipliedBy(0.5);
    make.height().equalTo(40);
    make.center().equalTo(root);
  });
  badge->makeConstraints([&](ConstraintMaker& make) {
    make.size().equalTo(Size{16, 16});
    make.top().equalTo(box).offset(4);
    make.right().equalTo(box).offset(-4);
  });
  root->layoutIfNeeded();
  EXPECT_EQ(box->frame(), (Rect{10, 20, 300, 430}));
  EXPECT_EQ(half->frame(), (Rect{80, 220, 160, 40}));
  EXPECT_EQ(badge->frame(), (Rect{280, 4, 16, 16}));  // in box's coordinates

  // A frame change of the root flows through.
  root->setFrame({0, 0, 400, 480});
  root->layoutIfNeeded();
  EXPECT_EQ(box->frame(), (Rect{10, 20, 380, 430}));
  EXPECT_EQ(badge->frame(), (Rect{360, 4, 16, 16}));
  EXPECT_EQ(half->frame(), (Rect{100, 220, 200, 40}));
}

TEST_F(ConstraintLayoutTest, PrioritiesAndInequalities) {
  auto root = std::make_shared<View>(Rect{0, 0, 300, 100});
  auto a = std::make_shared<View>();
  root->addSubview(a);
  a->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(root);
    make.height().equalTo(10);
    make.width().lessThanOrEqualTo(200);  // required cap
    make.width().equalTo(250).priorityHigh();
    make.width().greaterThanOrEqualTo(120).priorityLow();
  });
  root->layoutIfNeeded();
  EXPECT_EQ(a->frame().width(), 200);  // the wish for 250 gives way to the required cap

  // A higher priority beats a lower one pulling the other way.
  auto b = std::make_shared<View>();
  root->addSubview(b);
  b->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(root);
    make.height().equalTo(10);
    make.width().equalTo(50).priority(300);
    make.width().equalTo(80).priority(700);
  });
  root->layoutIfNeeded();
  EXPECT_EQ(b->frame().width(), 80);

  // update changes the constant of the matching constraint in place.
  b->updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(90).priority(700); });
  root->layoutIfNeeded();
  EXPECT_EQ(b->frame().width(), 90);
  size_t count = root->constraints().size();
  EXPECT_EQ(b->constraints().size(), 3u);  // height and the two widths
  // remake drops every constraint made for b before.
  b->remakeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(root).offset(5);
    make.top().equalTo(root);
    make.size().equalTo(Size{7, 8});
  });
  root->layoutIfNeeded();
  EXPECT_EQ(b->frame(), (Rect{5, 0, 7, 8}));
  EXPECT_EQ(root->constraints().size(), count);  // left and top, replaced
  EXPECT_EQ(b->constraints().size(), 2u);        // width and height
}

TEST_F(ConstraintLayoutTest, HuggingAndCompressionResistance) {
  // [title][detail] in a row 200 wide: title hugs its text, detail fills; when
  // the texts are too long, the lower compression resistance gives way.
  auto row = std::make_shared<View>(Rect{0, 0, 200, 44});
  auto title = std::make_shared<SizedView>(Size{80, 20});
  auto detail = std::make_shared<SizedView>(Size{50, 20});
  row->addSubview(title);
  row->addSubview(detail);
  title->setContentHuggingPriority(251, LayoutAxis::Horizontal);
  title->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(row).offset(10);
    make.centerY().equalTo(row);
  });
  detail->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(anchors(title).right()).offset(8);
    make.right().equalTo(row).offset(-10);
    make.centerY().equalTo(row);
  });
  row->layoutIfNeeded();
  EXPECT_EQ(title->frame(), (Rect{10, 12, 80, 20}));
  EXPECT_EQ(detail->frame(), (Rect{98, 12, 92, 20}));

  detail->setContentCompressionResistancePriority(740, LayoutAxis::Horizontal);
  title->setSize({150, 20});
  detail->setSize({100, 20});
  row->layoutIfNeeded();
  EXPECT_EQ(title->frame(), (Rect{10, 12, 150, 20}));
  EXPECT_EQ(detail->frame(), (Rect{168, 12, 22, 20}));
}

// Two texts of equal priorities that cannot both have their size: which one
// gives way depends on the order the solver meets the constraints in, and a
// list must lay its cells out the same way from one release to the next.
// A cell laid out fresh and one reused with the same texts (every size put
// in again, in the order the views went in) must agree as well.
TEST_F(ConstraintLayoutTest, EqualPrioritiesResolveTheSameWayEveryTime) {
  struct Case {
    double width;
    bool packed;  // the second text ends at the row's right edge
    Rect first, second, firstAfterResize, secondAfterResize;
  };
  const Case cases[] = {
      {200, false, {0, 0, 60, 20}, {68, 0, 132, 20}, {0, 0, 142, 20}, {150, 0, 150, 20}},
      {200, true, {0, 0, 60, 20}, {60, 0, 140, 20}, {0, 0, 150, 20}, {150, 0, 150, 20}},
      {400, true, {0, 0, 150, 20}, {150, 0, 250, 20}, {0, 0, 170, 20}, {170, 0, 130, 20}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(::testing::Message() << tc.width << (tc.packed ? " packed" : ""));
    auto row = std::make_shared<View>(Rect{0, 0, tc.width, 60});
    auto a = std::make_shared<SizedView>(Size{150, 20});
    auto b = std::make_shared<SizedView>(Size{150, 20});
    auto badge = std::make_shared<SizedView>(Size{60, 20});
    for (auto v : {std::shared_ptr<View>(a), std::shared_ptr<View>(b), std::shared_ptr<View>(badge)})
      row->addSubview(v);
    a->makeConstraints([&](ConstraintMaker& make) { make.left().top().equalTo(row.get()); });
    b->makeConstraints([&](ConstraintMaker& make) {
      if (tc.packed) {
        make.left().equalTo(anchors(a).right());
        make.right().equalTo(row.get());
      } else {
        make.left().equalTo(anchors(a).right()).offset(8);
        make.right().lessThanOrEqualTo(row.get());
      }
      make.top().equalTo(row.get());
    });
    badge->makeConstraints([&](ConstraintMaker& make) {
      make.centerX().equalTo(row.get());
      make.top().equalTo(anchors(a).bottom());
      make.width().lessThanOrEqualTo(anchors(a).width());
    });
    row->layoutIfNeeded();
    EXPECT_EQ(a->frame(), tc.first);
    EXPECT_EQ(b->frame(), tc.second);
    const Rect badgeFrame = badge->frame();

    // The same sizes put in again, in the order the views went in.
    a->setSize({150, 20});
    b->setSize({150, 20});
    badge->setSize({60, 20});
    row->layoutIfNeeded();
    EXPECT_EQ(a->frame(), tc.first);
    EXPECT_EQ(b->frame(), tc.second);
    EXPECT_EQ(badge->frame(), badgeFrame);

    // A new text puts its size in again, and the row is resized.
    a->setSize({170, 20});
    row->layoutIfNeeded();
    row->setFrame({0, 0, 300, 60});
    row->layoutIfNeeded();
    EXPECT_EQ(a->frame(), tc.firstAfterResize);
    EXPECT_EQ(b->frame(), tc.secondAfterResize);
  }
}

// A reused cell's texts change size again and again: the engine moves the
// sizes' constants in place where it can and makes them again where an axis
// or a priority changed; either way the views go where a cell laid out
// afresh with the same sizes puts them.
TEST_F(ConstraintLayoutTest, NewIntrinsicSizesPlaceViewsAsAFreshLayoutDoes) {
  struct Step {
    const char* what;
    Size title, detail;
    float detailResistance = 760;  // above the title's: no tie
  };
  const Step steps[] = {
      {"first", {80, 20}, {60, 16}},
      {"wider title", {140, 20}, {60, 16}},
      {"detail too wide for the row", {140, 20}, {260, 16}},
      {"taller texts", {140, 30}, {260, 24}},
      {"same sizes again", {140, 30}, {260, 24}},
      {"detail gives way first", {200, 20}, {200, 16}, 740},  // a new priority: made again
      {"title without a width", {-1, 20}, {60, 16}, 740},
      {"title with one again", {90, 20}, {60, 16}, 740},
      {"back to the first", {80, 20}, {60, 16}},
  };
  struct Row {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 80});
    std::shared_ptr<SizedView> title, detail;
    Row(Size t, Size d, float resistance) {
      title = std::make_shared<SizedView>(t);
      detail = std::make_shared<SizedView>(d);
      root->addSubview(title);
      root->addSubview(detail);
      detail->setContentCompressionResistancePriority(resistance, LayoutAxis::Horizontal);
      View* r = root.get();
      title->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(r).offset(10);
        make.width().equalTo(30).priority(200);  // where it has no width of its own
      });
      detail->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(anchors(title).right()).offset(8);
        make.right().lessThanOrEqualTo(r).offset(-10);
        make.top().equalTo(anchors(title).bottom()).offset(2);
      });
      root->layoutIfNeeded();
    }
  };
  Row reused(steps[0].title, steps[0].detail, steps[0].detailResistance);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    reused.detail->setContentCompressionResistancePriority(step.detailResistance, LayoutAxis::Horizontal);
    reused.title->setSize(step.title);
    reused.detail->setSize(step.detail);
    reused.root->layoutIfNeeded();
    layout::SolverBlueprints::shared().clear();
    Row fresh(step.title, step.detail, step.detailResistance);
    EXPECT_EQ(reused.title->frame(), fresh.title->frame());
    EXPECT_EQ(reused.detail->frame(), fresh.detail->frame());
  }
  EXPECT_EQ(reused.title->frame(), (Rect{10, 10, 80, 20}));
  EXPECT_EQ(reused.detail->frame(), (Rect{98, 32, 60, 16}));
}

// Cells of one list: a title and a detail of equal priorities that do not
// always both fit (the title or the detail gives way: a tie), a badge under
// the title. A cell laid out from another cell's recording is placed exactly
// as one solved alone.
TEST_F(ConstraintLayoutTest, CellsOfOneShapeLayOutAsIfEachWereTheFirst) {
  struct Cell {
    std::shared_ptr<View> root;
    std::shared_ptr<SizedView> title, detail, badge;
  };
  auto make = [](double width, double titleWidth, double detailWidth) {
    Cell c{std::make_shared<View>(Rect{0, 0, width, 60}), std::make_shared<SizedView>(Size{titleWidth, 20}),
           std::make_shared<SizedView>(Size{detailWidth, 20}), std::make_shared<SizedView>(Size{40, 14})};
    for (auto v : {c.title, c.detail, c.badge}) c.root->addSubview(v);
    View* root = c.root.get();
    c.title->makeConstraints([&](ConstraintMaker& m) { m.left().top().equalTo(root).offset(10); });
    c.detail->makeConstraints([&](ConstraintMaker& m) {
      m.left().equalTo(anchors(c.title).right()).offset(8);
      m.right().lessThanOrEqualTo(root).offset(-10);
      m.top().equalTo(root).offset(10);
    });
    c.badge->makeConstraints([&](ConstraintMaker& m) {
      m.left().equalTo(anchors(c.title).left());
      m.top().equalTo(anchors(c.title).bottom()).offset(4);
      m.width().lessThanOrEqualTo(anchors(c.title).width());
    });
    c.root->layoutIfNeeded();
    return c;
  };
  struct Case {
    double width, title, detail;
  };
  std::vector<Case> cases;
  for (double width : {180.0, 260.0, 375.0})
    for (double title : {20.0, 90.0, 150.0, 240.0})
      for (double detail : {30.0, 120.0}) cases.push_back({width, title, detail});
  auto& blueprints = layout::SolverBlueprints::shared();
  std::vector<std::vector<Rect>> alone;
  for (const auto& c : cases) {
    blueprints.clear();
    Cell cell = make(c.width, c.title, c.detail);
    alone.push_back({cell.title->frame(), cell.detail->frame(), cell.badge->frame()});
  }
  const auto replayed = blueprints.stats().replayed;
  for (size_t i = cases.size(); i-- > 0;) {
    SCOPED_TRACE(::testing::Message() << cases[i].width << " " << cases[i].title << " " << cases[i].detail);
    Cell cell = make(cases[i].width, cases[i].title, cases[i].detail);
    EXPECT_EQ((std::vector<Rect>{cell.title->frame(), cell.detail->frame(), cell.badge->frame()}), alone[i]);
    // Later layouts too: the cell resized goes where a cell solved alone goes.
    cell.root->setFrame({0, 0, 300, 60});
    cell.root->layoutIfNeeded();
    blueprints.clear();
    Cell fresh = make(cases[i].width, cases[i].title, cases[i].detail);
    fresh.root->setFrame({0, 0, 300, 60});
    fresh.root->layoutIfNeeded();
    EXPECT_EQ(cell.title->frame(), fresh.title->frame());
    EXPECT_EQ(cell.detail->frame(), fresh.detail->frame());
    make(cases[(i + 5) % cases.size()].width, cases[i].title, cases[i].detail);  // warm again
  }
  EXPECT_GT(blueprints.stats().replayed, replayed + cases.size() / 2);
  // A title of 240 in a cell of 180: the title gave way (the tie as pinned by
  // the solver's order), and the replayed cell did the same.
  EXPECT_EQ(alone[6][0], (Rect{10, 10, 122, 20}));
}

TEST_F(ConstraintLayoutTest, SizingCellFittingHeight) {
  // A cell: avatar 40×40 at the left, a title and a body stacked at its
  // right; the cell is as tall as the taller of the avatar and the texts.
  auto cell = std::make_shared<View>(Rect{0, 0, 375, 44});
  auto avatar = std::make_shared<View>();
  auto title = std::make_shared<SizedView>(Size{120, 18});
  auto body = std::make_shared<SizedView>(Size{200, 54});
  for (auto& v : {std::shared_ptr<View>(avatar), std::shared_ptr<View>(title), std::shared_ptr<View>(body)}) {
    cell->addSubview(v);
  }
  avatar->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(cell).offset(12);
    make.size().equalTo(Size{40, 40});
    make.bottom().lessThanOrEqualTo(cell).offset(-12);
  });
  title->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(anchors(avatar).right()).offset(10);
    make.right().lessThanOrEqualTo(cell).offset(-12);
    make.top().equalTo(cell).offset(10);
  });
  body->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(anchors(title).left());
    make.right().lessThanOrEqualTo(cell).offset(-12);
    make.top().equalTo(anchors(title).bottom()).offset(4);
    make.bottom().equalTo(cell).offset(-10);
  });
  Size fit = cell->systemLayoutSizeFittingSize({375, 0}, kPriorityRequired, kPriorityFittingSizeLevel);
  EXPECT_EQ(fit, (Size{375, 10 + 18 + 4 + 54 + 10}));

  body->setSize({200, 10});  // short body: the avatar decides
  fit = cell->systemLayoutSizeFittingSize({375, 0}, kPriorityRequired, kPriorityFittingSizeLevel);
  EXPECT_EQ(fit.height, 12 + 40 + 12);
  // The cell's own frame was not touched.
  EXPECT_EQ(cell->frame(), (Rect{0, 0, 375, 44}));
}

TEST_F(ConstraintLayoutTest, SafeAreaAndFramePlacedParents) {
  auto root = std::make_shared<View>(Rect{0, 0, 375, 812});
  root->setWindowSafeAreaInsets({44, 0, 34, 0});
  // A frame-placed container with a constrained child.
  auto container = std::make_shared<View>(Rect{20, 100, 200, 200});
  auto child = std::make_shared<View>();
  auto bar = std::make_shared<View>();
  root->addSubview(container);
  container->addSubview(child);
  root->addSubview(bar);
  child->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(container).inset(5); });
  bar->makeConstraints([&](ConstraintMaker& make) {
    make.left().right().equalTo(root);
    make.top().equalTo(anchors(root).safeAreaTop());
    make.height().equalTo(44);
  });
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), (Rect{5, 5, 190, 190}));
  EXPECT_EQ(bar->frame(), (Rect{0, 44, 375, 44}));
  container->setFrame({0, 0, 100, 50});
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), (Rect{5, 5, 90, 40}));
}

TEST_F(ConstraintLayoutTest, ConflictingRequiredConstraintIsDroppedAndLeavesWithItsView) {
  auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto v = std::make_shared<View>();
  root->addSubview(v);
  v->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(root);
    make.size().equalTo(Size{30, 30});
  });
  auto extra = v->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(60); });
  root->layoutIfNeeded();
  EXPECT_EQ(v->frame().width(), 30);
  // Taking the subview out takes its constraints with it.
  v->removeFromSuperview();
  EXPECT_TRUE(root->constraints().empty());
}

// A list row inside a scrolled container: the row's content view placed by
// frame, its two texts by constraints. Built with and without a boundary at
// the content view, every step must give both the same frames.
struct BoundaryTree {
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 480});
  std::shared_ptr<View> scroller = std::make_shared<View>(Rect{0, 0, 320, 480});
  std::shared_ptr<View> cell = std::make_shared<View>(Rect{0, 60, 320, 60});
  std::shared_ptr<View> content = std::make_shared<View>();
  std::shared_ptr<SizedView> title = std::make_shared<SizedView>(Size{120, 18});
  std::shared_ptr<SizedView> detail = std::make_shared<SizedView>(Size{400, 16});

  explicit BoundaryTree(bool boundary) {
    if (boundary) content->setLayoutBoundary();
    content->setFrame({0, 0, 300, 60});
    root->addSubview(scroller);
    scroller->addSubview(cell);
    cell->addSubview(content);
    content->addSubview(title);
    content->addSubview(detail);
    title->makeConstraints([&](ConstraintMaker& make) {
      make.left().top().equalTo(content).offset(10);
      make.right().lessThanOrEqualTo(content).offset(-10);
    });
    detail->makeConstraints([&](ConstraintMaker& make) {
      make.left().equalTo(anchors(title).left());
      make.top().equalTo(anchors(title).bottom()).offset(2);
      make.right().lessThanOrEqualTo(content).offset(-10);
    });
    root->layoutIfNeeded();
  }
  std::vector<Rect> frames() const {
    return {scroller->frame(), cell->frame(), content->frame(), title->frame(), detail->frame()};
  }
};

TEST_F(ConstraintLayoutTest, BoundaryGivesTheSameFramesAndDissolvesWhenCrossed) {
  BoundaryTree plain(false), bounded(true);
  EXPECT_EQ(bounded.frames(), plain.frames());
  EXPECT_EQ(bounded.title->frame(), (Rect{10, 10, 120, 18}));
  EXPECT_EQ(bounded.detail->frame(), (Rect{10, 30, 280, 16}));
  struct Step {
    const char* what;
    std::function<void(BoundaryTree&)> change;
    bool fromLabel;  // lay out from the changed text, deep inside, rather than the root
  };
  const Step steps[] = {
      {"scroll",
       [](BoundaryTree& t) {
         t.scroller->setBounds({0, 45, 320, 480});
       },
       false},
      {"move the row",
       [](BoundaryTree& t) {
         t.cell->setFrame({0, 120, 320, 60});
       },
       false},
      {"new text",
       [](BoundaryTree& t) {
         t.title->setSize({200, 20});
       },
       true},
      {"narrower content",
       [](BoundaryTree& t) {
         t.content->setFrame({0, 0, 150, 60});
       },
       false},
      {"constant changed",
       [](BoundaryTree& t) {
         t.detail->updateConstraints(
             [&](ConstraintMaker& make) { make.top().equalTo(anchors(t.title).bottom()).offset(8); });
       },
       true},
      {"constraint across the edge",
       [](BoundaryTree& t) {
         t.title->makeConstraints([&](ConstraintMaker& make) {
           make.width().lessThanOrEqualTo(anchors(t.cell).width()).multipliedBy(0.25);
         });
       },
       false},
      {"scroll back",
       [](BoundaryTree& t) {
         t.scroller->setBounds({0, 0, 320, 480});
       },
       false},
      {"text after dissolving",
       [](BoundaryTree& t) {
         t.detail->setSize({50, 16});
       },
       true},
  };
  for (const auto& step : steps) {
    for (BoundaryTree* t : {&plain, &bounded}) {
      step.change(*t);
      if (step.fromLabel) {
        t->title->layoutIfNeeded();
      } else {
        t->root->layoutIfNeeded();
      }
    }
    EXPECT_EQ(bounded.frames(), plain.frames()) << step.what;
  }
  EXPECT_EQ(bounded.title->frame(), (Rect{10, 10, 80, 20}));
  EXPECT_EQ(bounded.detail->frame(), (Rect{10, 38, 50, 16}));
}

// Counts how often the engine reads its size.
class CountingView : public SizedView {
 public:
  using SizedView::SizedView;
  Size intrinsicContentSize() const override {
    ++reads;
    return SizedView::intrinsicContentSize();
  }
  mutable int reads = 0;
};

TEST_F(ConstraintLayoutTest, FittingSizeIsCachedUntilSomethingInsideChanges) {
  auto cell = std::make_shared<View>(Rect{0, 0, 375, 44});
  auto text = std::make_shared<CountingView>(Size{100, 30});
  auto spacer = std::make_shared<View>(Rect{0, 0, 10, 10});
  cell->addSubview(text);
  cell->addSubview(spacer);
  text->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(cell).offset(10);
    make.bottom().equalTo(cell).offset(-10);
  });
  auto fit = [&] {
    return cell->systemLayoutSizeFittingSize({375, 0}, kPriorityRequired, kPriorityFittingSizeLevel);
  };
  EXPECT_EQ(fit().height, 50);
  int reads = text->reads;
  EXPECT_EQ(fit().height, 50);
  EXPECT_EQ(text->reads, reads) << "unchanged content is a cache hit";
  EXPECT_EQ(cell->systemLayoutSizeFittingSize({320, 0}, kPriorityRequired, kPriorityFittingSizeLevel).height,
            50);
  EXPECT_GT(text->reads, reads) << "another target is measured";

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"new intrinsic size",
       [&] {
         text->setSize({100, 40});
       }},
      {"new constraint",
       [&] {
         text->makeConstraints([&](ConstraintMaker& make) { make.height().greaterThanOrEqualTo(45); });
       }},
      {"frame-placed subview moved",
       [&] {
         spacer->setFrame({0, 0, 10, 20});
       }},
      {"subview added", [&] { cell->addSubview(std::make_shared<View>()); }},
  };
  for (const auto& [what, change] : changes) {
    fit();
    reads = text->reads;
    change();
    fit();
    EXPECT_GT(text->reads, reads) << what;
  }
  EXPECT_EQ(fit().height, 10 + 45 + 10);
}

}  // namespace
}  // namespace platform::ui
