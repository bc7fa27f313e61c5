/*
 * Records arithmetic and comparisons on numbered slots as a flat list of steps, then runs that
 * list again over other inputs. Recording keeps no values, only slots, factors and outcomes;
 * replay computes the values and stops at the first outcome that differs. Ratio tests keep their
 * candidates in a side array that their steps index. Order matters throughout, since a step reads
 * whatever earlier steps left in its slots.
 */
#include "platform/ui/layout/SolverTrace.h"

#include <limits>

#include "platform/ui/layout/NearZero.h"

namespace platform::ui::layout {

uint32_t SolverTrace::newSlot() {
  signKnown_.push_back(0);
  return slots_++;
}

void SolverTrace::write(Code code, uint32_t slot, uint32_t b, uint32_t c, double factor) {
  // The test is > rather than >=, so step 16385 still gets in; that one extra step is what makes
  // valid() false, and later ones are dropped.
  if (steps_.size() > kMaxSteps) return;  // no longer valid(); stop growing
  steps_.push_back({code, 0, slot, b, c, factor});
  // Any write forgets the recorded sign, even a scale by a positive factor, so the next
  // expectNegative records a step again.
  signKnown_[slot] = 0;
}

void SolverTrace::constant(uint32_t slot, double value) {
  write(Code::Constant, slot, 0, 0, value);
}
void SolverTrace::input(uint32_t slot, uint32_t in) {
  write(Code::Input, slot, in);
}
void SolverTrace::copy(uint32_t slot, uint32_t from) {
  write(Code::Copy, slot, from);
}
void SolverTrace::addScaled(uint32_t slot, uint32_t from, double factor) {
  write(Code::AddScaled, slot, from, 0, factor);
}
void SolverTrace::scale(uint32_t slot, double factor) {
  write(Code::Scale, slot, 0, 0, factor);
}
void SolverTrace::negate(uint32_t slot) {
  write(Code::Negate, slot);
}
void SolverTrace::add(uint32_t slot, uint32_t from) {
  write(Code::Add, slot, from);
}
void SolverTrace::subtract(uint32_t slot, uint32_t from) {
  write(Code::Subtract, slot, from);
}
void SolverTrace::inputMinus(uint32_t slot, uint32_t in, uint32_t from) {
  write(Code::InputMinus, slot, in, from);
}

void SolverTrace::expect(Code code, uint32_t slot, bool outcome) {
  if (steps_.size() > kMaxSteps) return;
  steps_.push_back({code, static_cast<uint8_t>(outcome), slot});
}

void SolverTrace::expectNegative(uint32_t slot, bool negative) {
  // Unwritten since its last check, the slot still has the sign checked then.
  if (signKnown_[slot]) return;
  expect(Code::ExpectNegative, slot, negative);
  signKnown_[slot] = 1;
}
void SolverTrace::expectNearZero(uint32_t slot, bool zero) {
  expect(Code::ExpectNearZero, slot, zero);
}
void SolverTrace::expectFeasible(uint32_t slot, bool feasible) {
  expect(Code::ExpectFeasible, slot, feasible);
}
void SolverTrace::expectZero(uint32_t slot, bool zero) {
  expect(Code::ExpectZero, slot, zero);
}

void SolverTrace::expectRatioWinner(RatioTest test, std::span<const Candidate> candidates, int winner) {
  if (steps_.size() > kMaxSteps) return;
  // For this code the fields mean: flag the ratio test, a the offset into candidates_, b the
  // count, c the winner. A winner of -1 is stored unsigned and comes back as -1 when replay casts
  // it to int.
  Step s{Code::ExpectRatioWinner, static_cast<uint8_t>(test), static_cast<uint32_t>(candidates_.size()),
         static_cast<uint32_t>(candidates.size()), static_cast<uint32_t>(winner)};
  // Order must be kept, because the winner is a position in this list.
  candidates_.insert(candidates_.end(), candidates.begin(), candidates.end());
  steps_.push_back(s);
}

size_t SolverTrace::bytes() const {
  return sizeof(*this) + steps_.capacity() * sizeof(Step) + candidates_.capacity() * sizeof(Candidate) +
         signKnown_.capacity();
}

// The same comparisons, in the same order, as the solver's own ratio tests.
int SolverTrace::ratioWinner(RatioTest test, std::span<const Candidate> candidates, const double* k) {
  double best = std::numeric_limits<double>::max();
  int found = -1;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    const int at = static_cast<int>(i);
    // Unlike the marker tests below, a first candidate must be strictly under the starting maximum
    // here; an infinite ratio never wins.
    if (test == RatioTest::Entering) {
      double r = -k[c.slot] / c.coefficient;
      if (r < best || (found >= 0 && r == best && c.symbol < candidates[static_cast<size_t>(found)].symbol)) {
        best = r;
        found = at;
      }
      continue;
    }
    // Constant 6 with coefficient -2 under MarkerNegative gives 3, and so does constant 6 with
    // coefficient 2 under MarkerPositive; on such a tie within one test the lower symbol wins.
    double r = test == RatioTest::MarkerNegative ? -k[c.slot] / c.coefficient : k[c.slot] / c.coefficient;
    bool lower = found < 0 || c.symbol < candidates[static_cast<size_t>(found)].symbol;
    if (r < best || (r == best && lower)) {
      best = r;
      found = at;
    }
  }
  return found;
}

// `inputs` must reach every index recorded by input and inputMinus, as no bounds are checked. On
// false, `values` may be untouched or hold a half-run state, so use it only after true.
bool SolverTrace::replay(std::span<const double> inputs, std::vector<double>& values) const {
  if (!valid()) return false;
  // Every slot starts at 0, so an add into a slot not yet written counts from zero.
  values.assign(slots_, 0.0);
  double* k = values.data();
  for (const Step& s : steps_) {
    switch (s.code) {
      case Code::Constant:
        k[s.a] = s.factor;
        break;
      case Code::Input:
        k[s.a] = inputs[s.b];
        break;
      case Code::Copy:
        k[s.a] = k[s.b];
        break;
      case Code::AddScaled:
        k[s.a] += k[s.b] * s.factor;
        break;
      case Code::Scale:
        k[s.a] *= s.factor;
        break;
      case Code::Negate:
        k[s.a] = -k[s.a];
        break;
      case Code::Add:
        k[s.a] += k[s.b];
        break;
      case Code::Subtract:
        k[s.a] -= k[s.b];
        break;
      case Code::InputMinus:
        k[s.a] = inputs[s.b] - k[s.c];
        break;
      case Code::ExpectNegative:
        // Zero and -0 both count as not negative.
        if ((k[s.a] < 0) != bool(s.flag)) return false;
        break;
      case Code::ExpectNearZero:
        if (nearZero(k[s.a]) != bool(s.flag)) return false;
        break;
      case Code::ExpectFeasible:
        // Not the opposite of ExpectNegative: a value slightly below zero can be negative and
        // still feasible.
        if ((nearZero(k[s.a]) || k[s.a] >= 0) != bool(s.flag)) return false;
        break;
      case Code::ExpectZero:
        if ((k[s.a] == 0) != bool(s.flag)) return false;
        break;
      case Code::ExpectRatioWinner: {
        std::span<const Candidate> c(candidates_.data() + s.a, s.b);
        // The winner is worked out anew from the current slots; the ratios may all change as long
        // as the same candidate wins.
        if (ratioWinner(static_cast<RatioTest>(s.flag), c, k) != static_cast<int>(s.c)) return false;
        break;
      }
    }
  }
  return true;
}

}  // namespace platform::ui::layout
