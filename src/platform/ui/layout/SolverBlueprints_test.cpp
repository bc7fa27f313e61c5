// Builds replayed from a recording against the same builds solved afresh:
// the same solution to the bit, the same ties, and a tableau that goes on
// changing the same way. (Cells laid out through the engine from another
// cell's recording: ConstraintLayout_test.)

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/layout/SolverBlueprints.h"
#include "platform/ui/layout/SolverScript.h"

namespace platform::ui::layout {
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
}  // namespace platform::ui::layout
