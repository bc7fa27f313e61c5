#pragma once
// What one build of a simplex tableau did with its constants. In the solver
// the coefficients of the rows depend only on which pivots were taken, and the
// pivots depend on the constants only through a few comparisons (signs, ratio
// tests). The trace keeps, in order, every arithmetic step on a constant and
// the outcome of every comparison. Replayed with other constants, it gives the
// constants a build of the same calls would reach, bit for bit, or says that
// such a build would take another path (a comparison came out otherwise).
//
// Slots stand for the constants of rows and of edit variables and for a few
// intermediate values; the solver names them while it records.

#include <cstdint>
#include <span>
#include <vector>

namespace platform::ui::layout {

class SolverTrace {
 public:
  // A row that may leave the basis in a ratio test: its constant's slot, its
  // coefficient of the entering symbol and the id of its basic symbol.
  struct Candidate {
    uint32_t slot;
    uint32_t symbol;
    double coefficient;
  };
  // The two ratio tests the solver makes.
  enum class RatioTest : uint8_t {
    // Lowest -constant/coefficient, ties to the lowest symbol (entering a basis).
    Entering,
    // Lowest -constant/coefficient, ties to the lowest symbol, first taken (a marker leaving).
    MarkerNegative,
    // Lowest constant/coefficient, likewise (a marker leaving, positive coefficients).
    MarkerPositive,
  };

  // Traces longer than this stop recording (a screen built once, not a cell).
  static constexpr size_t kMaxSteps = 16384;

  uint32_t newSlot();
  // Writes.
  void constant(uint32_t slot, double value);
  void input(uint32_t slot, uint32_t input);
  void copy(uint32_t slot, uint32_t from);
  // slot += from * factor
  void addScaled(uint32_t slot, uint32_t from, double factor);
  void scale(uint32_t slot, double factor);
  void negate(uint32_t slot);
  void add(uint32_t slot, uint32_t from);
  void subtract(uint32_t slot, uint32_t from);
  // slot = inputs[input] - from
  void inputMinus(uint32_t slot, uint32_t input, uint32_t from);

  // Comparisons and their outcomes. A sign already recorded for a slot that
  // was not written since is not recorded again.
  void expectNegative(uint32_t slot, bool negative);
  void expectNearZero(uint32_t slot, bool nearZero);
  // nearZero(value) || value >= 0: a row the dual pass leaves alone.
  void expectFeasible(uint32_t slot, bool feasible);
  void expectZero(uint32_t slot, bool zero);
  void expectRatioWinner(RatioTest test, std::span<const Candidate> candidates, int winner);

  // Something the trace cannot stand for happened: it is no longer usable.
  void invalidate() { valid_ = false; }
  bool valid() const { return valid_ && steps_.size() <= kMaxSteps; }
  uint32_t slots() const { return slots_; }
  size_t bytes() const;

  // Runs the steps with `inputs`; false when a comparison comes out otherwise.
  // `values` gets the constant of every slot.
  bool replay(std::span<const double> inputs, std::vector<double>& values) const;

  // The ratio tests as the solver makes them: the index of the winning
  // candidate, -1 when there is none.
  static int ratioWinner(RatioTest test, std::span<const Candidate> candidates, const double* constants);

 private:
  enum class Code : uint8_t {
    Constant,
    Input,
    Copy,
    AddScaled,
    Scale,
    Negate,
    Add,
    Subtract,
    InputMinus,
    ExpectNegative,
    ExpectNearZero,
    ExpectFeasible,
    ExpectZero,
    ExpectRatioWinner,
  };
  struct Step {
    Code code;
    uint8_t flag = 0;  // an outcome, or the ratio test
    uint32_t a = 0, b = 0, c = 0;
    double factor = 0;
  };
  void write(Code code, uint32_t slot, uint32_t b = 0, uint32_t c = 0, double factor = 0);
  void expect(Code code, uint32_t slot, bool outcome);

  std::vector<Step> steps_;
  std::vector<Candidate> candidates_;
  // Per slot, while recording: its sign is recorded and it was not written since.
  std::vector<uint8_t> signKnown_;
  uint32_t slots_ = 0;
  bool valid_ = true;
};

}  // namespace platform::ui::layout
