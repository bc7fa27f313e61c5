/*
 * Records solver calls as parallel lists: calls_ and constants_ share one index, while all
 * constraint terms lie in one flat array that a call points into. Adding a call also feeds a
 * running hash, which leaves the constants out, and sameShape uses that hash to reject most
 * mismatches before it compares contents.
 */
#include "platform/ui/layout/SolverScript.h"

#include <algorithm>
#include <bit>

namespace platform::ui::layout {

void SolverScript::clear() {
  variables_ = 0;
  calls_.clear();
  terms_.clear();
  constants_.clear();
  hash_ = 0;
}

void SolverScript::reserve(size_t calls, size_t terms) {
  calls_.reserve(calls);
  constants_.reserve(calls);
  terms_.reserve(terms);
}

void SolverScript::mix(uint64_t v) {
  // One step of a 64-bit multiplicative mix; shapes only need telling apart.
  hash_ = (hash_ ^ v) * 0x100000001b3ull;
  hash_ ^= hash_ >> 29;
}

uint32_t SolverScript::push(Call call, double constant) {
  // The constant is never mixed in, so scripts that differ only there keep equal hashes.
  mix(uint64_t(call.kind) | uint64_t(call.relation) << 8 | uint64_t(call.afterSuccess) << 16 |
      uint64_t(call.var) << 32);
  mix(std::bit_cast<uint64_t>(call.weight));
  calls_.push_back(call);
  constants_.push_back(constant);
  return static_cast<uint32_t>(calls_.size() - 1);
}

uint32_t SolverScript::addConstraint(const LinearExpression& expr, Relation rel, double weight,
                                     bool afterSuccess) {
  Call call;
  call.kind = Kind::Constraint;
  call.relation = rel;
  call.afterSuccess = afterSuccess;
  // Taken before the terms are appended, so it is the offset of this call's first term: after
  // calls of 2 and 3 terms, the next starts at 5.
  call.firstTerm = static_cast<uint32_t>(terms_.size());
  call.termCount = static_cast<uint32_t>(expr.terms.size());
  call.weight = weight;
  for (const Term& t : expr.terms) {
    terms_.push_back(t);
    mix(uint64_t(t.var) << 32 ^ std::bit_cast<uint64_t>(t.coefficient));
  }
  return push(call, expr.constant);
}

uint32_t SolverScript::addEditVariable(VarId v, double weight) {
  Call call;
  call.kind = Kind::Edit;
  call.var = v;
  call.weight = weight;
  // An edit has no constant, but the 0 keeps constants_ aligned with calls_.
  return push(call, 0);
}

uint32_t SolverScript::suggestValue(VarId v, double value) {
  Call call;
  call.kind = Kind::Suggest;
  call.var = v;
  return push(call, value);
}

bool SolverScript::sameShape(const SolverScript& o) const {
  // Equal hashes don't prove equal shapes, so the lists are still compared in full.
  if (hash_ != o.hash_ || variables_ != o.variables_ || calls_ != o.calls_) return false;
  return std::equal(
      terms_.begin(), terms_.end(), o.terms_.begin(), o.terms_.end(),
      [](const Term& a, const Term& b) { return a.var == b.var && a.coefficient == b.coefficient; });
}

}  // namespace platform::ui::layout
