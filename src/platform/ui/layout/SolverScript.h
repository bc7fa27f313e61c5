#pragma once
// The calls that build a fresh solver, written down before they are made:
// its variables, its constraints and edit variables in order, and the first
// values suggested for the edit variables. Two scripts have the same shape
// when they differ at most in their constants (an expression's constant, a
// suggested value): the cells of one list, with other texts and widths.
// SolverBlueprints runs a script, from an earlier build of the same shape
// where it can.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/layout/SimplexSolver.h"

namespace platform::ui::layout {

class SolverScript {
 public:
  enum class Kind : uint8_t { Constraint, Edit, Suggest };
  struct Call {
    Kind kind = Kind::Constraint;
    Relation relation = Relation::Equal;
    // Made only when the call before it held (ids[i - 1] != 0).
    bool afterSuccess = false;
    VarId var = 0;  // of an edit or a suggested value
    uint32_t firstTerm = 0, termCount = 0;
    double weight = 0;
    bool operator==(const Call&) const = default;
  };

  void clear();
  void reserve(size_t calls, size_t terms);
  VarId newVariable() { return variables_++; }
  uint32_t variables() const { return variables_; }

  // Each returns the call's index.
  uint32_t addConstraint(const LinearExpression& expr, Relation rel, double weight,
                         bool afterSuccess = false);
  uint32_t addEditVariable(VarId v, double weight);
  uint32_t suggestValue(VarId v, double value);

  const std::vector<Call>& calls() const { return calls_; }
  std::span<const Term> terms(const Call& call) const {
    return {terms_.data() + call.firstTerm, call.termCount};
  }
  // Per call: the constant of its expression, or the suggested value.
  std::span<const double> constants() const { return constants_; }

  uint64_t shapeHash() const { return hash_; }
  size_t bytes() const {
    return calls_.capacity() * sizeof(Call) + terms_.capacity() * sizeof(Term) +
           constants_.capacity() * sizeof(double);
  }
  bool sameShape(const SolverScript& other) const;

 private:
  void mix(uint64_t v);
  uint32_t push(Call call, double constant);

  uint32_t variables_ = 0;
  std::vector<Call> calls_;
  std::vector<Term> terms_;
  std::vector<double> constants_;
  uint64_t hash_ = 0;
};

}  // namespace platform::ui::layout
