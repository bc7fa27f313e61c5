// Builds replayed from a recording against the same builds solved afresh:
// the same solution to the bit, the same ties, and a tableau that goes on
// changing the same way.

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/LayoutEngine.h"
#include "platform/ui/layout/SolverBlueprints.h"
#include "platform/ui/layout/SolverScript.h"

namespace platform::ui {
namespace layout {
namespace {

// Values as bits, so that -0 and 0 (or two NaNs) do not pass for each other.
std::vector<uint64_t> bitsOf(SimplexSolver& s, uint32_t variables) {
  s.updateVariables();
  std::vector<uint64_t> out;
  for (VarId v = 0; v < variables; ++v) out.push_back(std::bit_cast<uint64_t>(s.value(v)));
  return out;
}

// A random shape: a few variables, two of them edited, constraints of one
// to three terms with required, equal and unequal weights (ties and
// conflicts on purpose), some made only after the one before held.
struct Shape {
  uint32_t variables;
  struct C {
    std::vector<Term> terms;
    Relation rel;
    double weight;
    bool afterSuccess;
    double constant;
  };
  std::vector<C> constraints;
  std::vector<VarId> edits;
};

Shape randomShape(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const double coefficients[] = {1, -1, 0.5, 2, -1};
  const double weights[] = {SimplexSolver::kRequired, SimplexSolver::kRequired, 10, 10, 1000, 31.6};
  Shape s;
  s.variables = 5 + static_cast<uint32_t>(pick(5));
  s.edits = {0, 1};
  const int count = 6 + pick(10);
  for (int i = 0; i < count; ++i) {
    Shape::C c;
    const int terms = 1 + pick(3);
    for (int t = 0; t < terms; ++t)
      c.terms.push_back({static_cast<VarId>(pick(int(s.variables))), coefficients[pick(5)]});
    c.rel = static_cast<Relation>(pick(3));
    c.weight = weights[pick(6)];
    c.afterSuccess = pick(6) == 0;
    c.constant = 10.0 * (pick(5) - 2);
    s.constraints.push_back(c);
  }
  return s;
}

// The shape with its constants moved a little or a lot, so that paths repeat and differ.
SolverScript scriptOf(const Shape& shape, std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // (Constants that cancel but for a hair leave rows inside the solver's zero.)
  const double moves[] = {0, 0, 0, 1e-9, -1e-9, 3, -3, 60};
  SolverScript script;
  for (uint32_t v = 0; v < shape.variables; ++v) script.newVariable();
  for (VarId v : shape.edits) script.addEditVariable(v, 1e7);
  for (const auto& c : shape.constraints) {
    LinearExpression e;
    e.terms = c.terms;
    e.constant = c.constant + moves[pick(8)];
    script.addConstraint(e, c.rel, c.weight, c.afterSuccess);
  }
  for (VarId v : shape.edits) script.suggestValue(v, 10.0 * (pick(5) - 2) + moves[pick(8)]);
  return script;
}

// What the caller does next with a solver: move the edits, drop and add constraints.
std::vector<std::string> continueWith(SimplexSolver& s, const Shape& shape,
                                      const std::vector<ConstraintId>& ids, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<std::string> log;
  auto step = [&](const std::function<void()>& f) {
    try {
      f();
      log.push_back("ok");
    } catch (const std::exception& e) {
      log.push_back(e.what());
    }
    for (auto b : bitsOf(s, shape.variables)) log.push_back(std::to_string(b));
  };
  for (int i = 0; i < 6; ++i) {
    switch (pick(3)) {
      case 0:
        step([&] { s.suggestValue(shape.edits[size_t(pick(2))], pick(300) - 150); });
        break;
      case 1:
        step([&] {
          ConstraintId id = ids[size_t(pick(int(ids.size())))];
          if (s.hasConstraint(id)) s.removeConstraint(id);
        });
        break;
      default:
        step([&] {
          LinearExpression e;
          e.add(VarId(pick(int(shape.variables))), 1).constant = pick(200) - 100;
          s.addConstraint(e, static_cast<Relation>(pick(3)), pick(2) ? SimplexSolver::kRequired : 100);
        });
        break;
    }
  }
  return log;
}

TEST(SolverBlueprintsTest, ReplayedBuildsEqualFreshOnesToTheBit) {
  std::mt19937 rng(70);
  SolverBlueprints blueprints;
  for (int round = 0; round < 60; ++round) {
    const Shape shape = randomShape(rng);
    for (int instance = 0; instance < 25; ++instance) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " instance " << instance);
      const SolverScript script = scriptOf(shape, rng);
      SimplexSolver fresh, built;
      std::vector<ConstraintId> freshIds, builtIds;
      ASSERT_EQ(fresh.run(script, freshIds), blueprints.run(script, built, builtIds));
      ASSERT_EQ(builtIds, freshIds);
      ASSERT_EQ(bitsOf(built, shape.variables), bitsOf(fresh, shape.variables));
      const auto seed = static_cast<uint32_t>(round * 100 + instance);
      ASSERT_EQ(continueWith(built, shape, builtIds, seed), continueWith(fresh, shape, freshIds, seed));
    }
  }
  // Both ways were taken: replays, and constants that led elsewhere.
  EXPECT_GT(blueprints.stats().replayed, 100u);
  EXPECT_GT(blueprints.stats().solved, 60u * 2);
  EXPECT_LE(blueprints.entries(), SolverBlueprints::kMaxEntries);
  EXPECT_LE(blueprints.bytes(), SolverBlueprints::kMaxBytes);
}

// Constants that differ only inside the solver's zero: a suggestion a hair
// past a required bound leaves a row a hair below zero, which counts as
// feasible; one well past it does not, though the signs are the same.
TEST(SolverBlueprintsTest, ConstantsNearZeroTakeTheirOwnPath) {
  auto script = [](double suggested) {
    SolverScript s;
    VarId x = s.newVariable();
    s.addEditVariable(x, 1e7);
    LinearExpression atMost;
    atMost.add(x, 1).constant = -10;
    s.addConstraint(atMost, Relation::LessOrEqual, SimplexSolver::kRequired);
    s.suggestValue(x, suggested);
    return s;
  };
  SolverBlueprints blueprints;
  for (double suggested : {10 + 1e-9, 15.0, 10 + 1e-9, 15.0, 5.0}) {
    SCOPED_TRACE(suggested);
    SimplexSolver fresh, built;
    std::vector<ConstraintId> freshIds, builtIds;
    fresh.run(script(suggested), freshIds);
    blueprints.run(script(suggested), built, builtIds);
    EXPECT_EQ(bitsOf(built, 1), bitsOf(fresh, 1));
  }

  EXPECT_EQ(blueprints.stats().replayed + blueprints.stats().solved, 5u);
  EXPECT_GE(blueprints.stats().replayed, 2u);
}

}  // namespace
}  // namespace layout

namespace {

// A view with a fixed intrinsic size, like a one-line label.
class Text : public View {
 public:
  explicit Text(Size s) : size_(s) {}
  Size intrinsicContentSize() const override { return size_; }

 private:
  Size size_;
};

class SolverBlueprintsLayoutTest : public testing::PlatformTest {};

// Cells of one list: a title and a detail of equal priorities that do not
// always both fit (the title or the detail gives way: a tie), a badge under
// the title. A cell laid out from another cell's recording is placed exactly
// as one solved alone.
TEST_F(SolverBlueprintsLayoutTest, CellsOfOneShapeLayOutAsIfEachWereTheFirst) {
  struct Cell {
    std::shared_ptr<View> root;
    std::shared_ptr<Text> title, detail, badge;
  };
  auto make = [](double width, double titleWidth, double detailWidth) {
    Cell c{std::make_shared<View>(Rect{0, 0, width, 60}), std::make_shared<Text>(Size{titleWidth, 20}),
           std::make_shared<Text>(Size{detailWidth, 20}), std::make_shared<Text>(Size{40, 14})};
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

}  // namespace
}  // namespace platform::ui
