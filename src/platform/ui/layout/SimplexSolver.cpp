/*
 * Solves weighted linear constraints incrementally in the manner of the Cassowary algorithm. Each
 * row states a basic symbol as a constant plus multiples of non-basic symbols, which count as
 * zero, so a variable's value is its row's constant. Adding or removing a constraint changes rows
 * and then lowers objective_, the weighted sum of errors, through optimize. Moving a constant
 * keeps the coefficients, queues rows that turned negative in infeasible_ and repairs them in
 * dualOptimize. While run has a trace attached, arithmetic on constants and the decisions that
 * depend on them are recorded in slots, and restore puts constants for those slots into a copy of
 * a solved tableau.
 */
#include "platform/ui/layout/SimplexSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/layout/NearZero.h"
#include "platform/ui/layout/SolverScript.h"
#include "platform/ui/layout/SolverTrace.h"

namespace platform::ui::layout {

// --- Row -------------------------------------------------------------------

void SimplexSolver::Cells::grow(uint32_t capacity) {
  // Cells are moved as raw bytes, which relies on their being trivially copyable. The capacity
  // must be at least size_.
  auto* bigger = static_cast<Cell*>(::operator new(capacity * sizeof(Cell)));
  std::memcpy(static_cast<void*>(bigger), data_, size_ * sizeof(Cell));
  // The first cells live inside the object itself, and that storage must not go to operator
  // delete.
  if (data_ != inlineData()) ::operator delete(data_);
  data_ = bigger;
  capacity_ = capacity;
}

void SimplexSolver::Row::insert(Symbol s, double c) {
  Cell* it = cells.find(s);
  if (it != cells.end()) {
    it->second += c;
    // A coefficient that cancels out is dropped, so a symbol missing from a row means zero.
    // Keeping the dust would let a later pivot divide by it.
    if (nearZero(it->second)) cells.erase(it);
    return;
  }
  if (!nearZero(c)) cells.emplace_back(s, c);
}

void SimplexSolver::Row::insert(const Row& other, double c, SolverTrace* trace) {
  // Adds c times the other row. It must be a different row, because the loop below changes this
  // one's cells while reading the other's.
  constant += other.constant * c;
  if (trace) trace->addScaled(slot, other.slot, c);
  for (const auto& [sym, oc] : other.cells) insert(sym, oc * c);
}

void SimplexSolver::Row::remove(Symbol s) {
  Cell* it = cells.find(s);
  // Drops the symbol without making up for it, which is right only for a symbol whose value is
  // zero, like the artificial one.
  if (it != cells.end()) cells.erase(it);
}

void SimplexSolver::Row::reverseSign(SolverTrace* trace) {
  constant = -constant;
  if (trace) trace->negate(slot);
  for (auto& cell : cells) cell.second = -cell.second;
}

// Turns "0 = a·s + rest" into "s = -rest/a".
void SimplexSolver::Row::solveFor(Symbol s, SolverTrace* trace) {
  // The symbol has to be in the row; with coeff left at 0 the whole row would be multiplied away.
  // Example: "0 = 2s + 4x - 6" gives coeff -0.5 and thus "s = -2x + 3".
  double coeff = 0;
  Cell* it = cells.find(s);
  if (it != cells.end()) {
    coeff = -1.0 / it->second;
    cells.erase(it);
  }
  constant *= coeff;
  if (trace) trace->scale(slot, coeff);
  for (auto& cell : cells) cell.second *= coeff;
}

void SimplexSolver::Row::solveFor(Symbol lhs, Symbol rhs, SolverTrace* trace) {
  // A row that reads "lhs = rest" becomes "0 = -lhs + rest" and is then solved for rhs. "a = 10 -
  // 2b" turns into "b = 5 - 0.5a", the core of every pivot.
  insert(lhs, -1.0);
  solveFor(rhs, trace);
}

void SimplexSolver::Row::substitute(Symbol s, const Row& row, SolverTrace* trace) {
  Cell* it = cells.find(s);
  if (it == cells.end()) return;
  // Take the coefficient before erasing, as the cell is gone afterwards.
  double c = it->second;
  cells.erase(it);
  insert(row, c, trace);
}

// --- Solver ----------------------------------------------------------------

void SimplexSolver::putRow(Symbol s, Row row) {
  // rowOf_ maps a symbol's id to its row, with -1 for symbols that are not basic.
  if (rowOf_.size() <= s.id) rowOf_.resize(s.id + 1, -1);
  int i = rowOf_[s.id];
  if (i >= 0) {
    rows_[static_cast<size_t>(i)].row = std::move(row);
    return;
  }
  rowOf_[s.id] = static_cast<int>(rows_.size());
  rows_.push_back({s, std::move(row)});
}

SimplexSolver::Row SimplexSolver::takeRow(int index) {
  auto i = static_cast<size_t>(index);
  Row r = std::move(rows_[i].row);
  // The last row fills the gap, so removal costs the same wherever the row was. Row indices and
  // references held across this call are no longer valid: taking row 1 of 5 puts the former row 4
  // at 1.
  rowOf_[rows_[i].symbol.id] = -1;
  if (i + 1 != rows_.size()) {
    rows_[i] = std::move(rows_.back());
    rowOf_[rows_[i].symbol.id] = index;
  }
  rows_.pop_back();
  return r;
}

void SimplexSolver::reserve(size_t variables, size_t constraints) {
  values_.reserve(variables);
  varSymbols_.reserve(variables);
  edits_.reserve(variables);
  tags_.reserve(constraints + 1);
  rows_.reserve(variables + constraints);
  // Each constraint makes up to two symbols beside the variables' own.
  rowOf_.reserve(variables + 2 * constraints + 1);
}

VarId SimplexSolver::newVariable() {
  VarId id = static_cast<VarId>(values_.size());
  values_.push_back(0);
  varSymbols_.push_back(Symbol{});
  return id;
}

SimplexSolver::Symbol SimplexSolver::varSymbol(VarId v) {
  Symbol& s = varSymbols_.at(v);
  // Symbols are made at first use. A variable that no constraint mentions never enters the
  // tableau, and updateVariables gives it 0.
  if (!s.valid()) s = makeSymbol(SymType::External);
  return s;
}

ConstraintId SimplexSolver::addConstraint(const LinearExpression& expr, Relation rel, double weight) {
  // An input of -1 says that the constant belongs to no script call, so a trace records it as a
  // fixed number.
  return addConstraint(expr.terms, expr.constant, -1, rel, weight);
}

ConstraintId SimplexSolver::addConstraint(std::span<const Term> terms, double constant, int input,
                                          Relation rel, double weight) {
  Tag tag;
  Row row = createRow(terms, constant, input, rel, weight, tag);
  Symbol subject = chooseSubject(row, tag);
  // Only markers of required equalities are left, so the constraint depends on earlier ones. A
  // second required "x = 5" leaves constant 0 and is redundant; "x = 7" after it leaves 2 and
  // contradicts.
  if (!subject.valid() && allDummies(row)) {
    if (trace_) trace_->expectNearZero(row.slot, nearZero(row.constant));
    if (!nearZero(row.constant)) {
      // Undo what createRow put into the objective.
      removeMarkerEffects(tag.marker, weight);
      throw UnsatisfiableConstraint();
    }
    subject = tag.marker;
  }
  if (!subject.valid()) {
    if (!addWithArtificialVariable(row)) {
      // The refused constraint gets an id and a tag just long enough for removeConstraint to take
      // its traces out of rows and objective.
      ConstraintId id = nextConstraint_++;
      setTag(id, tag);
      removeConstraint(id);
      throw UnsatisfiableConstraint();
    }
  } else {
    // Substitute before storing: the other rows must lose the subject, which is about to become
    // basic, while its own row must not be substituted into itself.
    row.solveFor(subject, trace_);
    substitute(subject, row);
    putRow(subject, std::move(row));
  }
  ConstraintId id = nextConstraint_++;
  setTag(id, tag);
  optimize(objective_);
  return id;
}

void SimplexSolver::setTag(ConstraintId id, Tag tag) {
  if (tags_.size() <= id) tags_.resize(id + 1);
  tag.present = true;
  tags_[id] = tag;
}

SimplexSolver::Row SimplexSolver::createRow(std::span<const Term> terms, double constant, int input,
                                            Relation rel, double weight, Tag& tag) {
  Row row;
  row.constant = constant;
  if (trace_) {
    row.slot = trace_->newSlot();
    if (input >= 0) {
      trace_->input(row.slot, static_cast<uint32_t>(input));
    } else {
      trace_->constant(row.slot, constant);
    }
  }
  for (const auto& t : terms) {
    // Skipped before varSymbol, so that a zero multiplier creates no symbol for its variable.
    if (nearZero(t.coefficient)) continue;
    Symbol s = varSymbol(t.var);
    // A basic variable is replaced by its row. Rows may mention non-basic symbols only, or
    // constants would no longer be values.
    int at = findRow(s);
    if (at >= 0) {
      row.insert(rows_[static_cast<size_t>(at)].row, t.coefficient, trace_);
    } else {
      row.insert(s, t.coefficient);
    }
  }
  tag.weight = weight;
  bool required = weight >= kRequired;
  if (rel != Relation::Equal) {
    // "x <= 10" becomes "x - 10 + slack = 0" and "x >= 10" becomes "x - 10 - slack = 0", with
    // slack never negative.
    double coeff = rel == Relation::LessOrEqual ? 1.0 : -1.0;
    Symbol slack = makeSymbol(SymType::Slack);
    tag.marker = slack;
    tag.markerCoefficient = coeff;
    row.insert(slack, coeff);
    if (!required) {
      Symbol error = makeSymbol(SymType::Error);
      tag.other = error;
      // The error has the opposite sign to the slack and takes up the violation: with x at 13 for
      // an optional "x <= 10" it is 3 and costs 3 * weight.
      row.insert(error, -coeff);
      objective_.insert(error, weight);
    }
  } else if (!required) {
    // Two errors, since neither may be negative: for "x = 10", x at 13 makes plus 3, and x at 8
    // makes minus 2.
    Symbol plus = makeSymbol(SymType::Error);
    Symbol minus = makeSymbol(SymType::Error);
    tag.marker = plus;
    tag.other = minus;
    tag.markerCoefficient = -1.0;
    row.insert(plus, -1.0);
    row.insert(minus, 1.0);
    objective_.insert(plus, weight);
    objective_.insert(minus, weight);
  } else {
    // The dummy changes no value and may never enter the basis. It marks where this equation went,
    // so that removeConstraint can find it again.
    tag.marker = makeSymbol(SymType::Dummy);
    row.insert(tag.marker, 1.0);
  }
  // The sign decides whether the row is turned round, so a trace has to note it before the
  // constant changes. markerCoefficient keeps the sign from before the turn.
  if (trace_) trace_->expectNegative(row.slot, row.constant < 0);
  if (row.constant < 0) row.reverseSign(trace_);
  return row;
}

SimplexSolver::Row SimplexSolver::copyRow(const Row& row) {
  Row copy = row;
  if (trace_) {
    // The copy needs a slot of its own; otherwise pivots on it would overwrite the original's
    // recorded constant.
    copy.slot = trace_->newSlot();
    trace_->copy(copy.slot, row.slot);
  }
  return copy;
}

SimplexSolver::Symbol SimplexSolver::chooseSubject(const Row& row, const Tag& tag) const {
  for (const auto& [sym, c] : row.cells) {
    // Layout variables may take any sign, so solving for one is always possible, whatever the
    // constant.
    if (sym.type == SymType::External) return sym;
  }
  if (tag.marker.type == SymType::Slack || tag.marker.type == SymType::Error) {
    // Slacks and errors may not be negative. With the constant at least 0, a negative coefficient
    // guarantees that: "0 = 10 - 2e" gives e = 5, whereas a positive one would give a negative
    // value.
    if (row.coefficientFor(tag.marker) < 0) return tag.marker;
  }
  if (tag.other.type == SymType::Slack || tag.other.type == SymType::Error) {
    if (row.coefficientFor(tag.other) < 0) return tag.other;
  }
  return {};
}

bool SimplexSolver::allDummies(const Row& row) const {
  return std::all_of(row.cells.begin(), row.cells.end(),
                     [](const auto& c) { return c.first.type == SymType::Dummy; });
}

bool SimplexSolver::addWithArtificialVariable(const Row& row) {
  Symbol art = makeSymbol(SymType::Slack);
  // Adds the row as "art = row" and minimises a copy of it. If that reaches zero, the row can hold
  // together with the others; if not, it contradicts them.
  putRow(art, copyRow(row));
  Row artificial = copyRow(row);
  // Lets substitute keep the temporary objective in step with each pivot. It points at a local and
  // must be cleared before returning.
  artificial_ = &artificial;
  optimize(artificial);
  bool success = nearZero(artificial.constant);
  if (trace_) trace_->expectNearZero(artificial.slot, success);
  artificial_ = nullptr;

  int at = findRow(art);
  // The artificial symbol may end up basic at zero and then has to be pivoted out first. An empty
  // row says nothing more and can simply be left out.
  if (at >= 0) {
    Row r = takeRow(at);
    if (r.cells.empty()) return success;
    Symbol entering = anyPivotableSymbol(r);
    if (!entering.valid()) return false;
    r.solveFor(art, entering, trace_);
    substitute(entering, r);
    putRow(entering, std::move(r));
  }
  // Once non-basic, the symbol is worth zero and its column can be deleted without changing any
  // value.
  for (auto& b : rows_) b.row.remove(art);
  objective_.remove(art);
  return success;
}

void SimplexSolver::substitute(Symbol s, const Row& row) {
  for (auto& b : rows_) {
    // mayHold rules rows out cheaply; substitute still does the exact look-up.
    if (b.row.cells.mayHold(s)) b.row.substitute(s, row, trace_);
    // Layout variables may be negative. The other rows may not and are queued, to be examined when
    // dualOptimize next runs.
    if (b.symbol.type == SymType::External) continue;
    if (trace_) trace_->expectNegative(b.row.slot, b.row.constant < 0);
    if (b.row.constant < 0) infeasible_.push_back(b.symbol);
  }
  objective_.substitute(s, row, trace_);
  if (artificial_) artificial_->substitute(s, row, trace_);
}

void SimplexSolver::optimize(Row& objective) {
  // The objective must be one that substitute rewrites, objective_ or the current artificial_, or
  // no pivot would change what this loop tests.
  for (;;) {
    Symbol entering = enteringSymbol(objective);
    if (!entering.valid()) return;
    int at = leavingRow(entering);
    if (at < 0) throw std::logic_error("layout objective is unbounded");
    // Record before takeRow: the ratio test reads the rows as they stand, and the winner is an
    // index into them.
    if (trace_) recordRatioWinner(at, entering, false);
    Symbol leaving = rows_[static_cast<size_t>(at)].symbol;
    Row row = takeRow(at);
    row.solveFor(leaving, entering, trace_);
    substitute(entering, row);
    putRow(entering, std::move(row));
  }
}

void SimplexSolver::dualOptimize() {
  while (!infeasible_.empty()) {
    Symbol leaving = infeasible_.back();
    infeasible_.pop_back();
    int at = findRow(leaving);
    // Entries may be stale: since it was queued, a symbol can have left the basis or its row
    // become feasible again. Both cases are skipped.
    if (at < 0) continue;
    const Row& current = rows_[static_cast<size_t>(at)].row;
    const bool feasible = nearZero(current.constant) || current.constant >= 0;
    if (trace_) trace_->expectFeasible(current.slot, feasible);
    if (feasible) continue;
    Symbol entering = dualEnteringSymbol(current);
    if (!entering.valid()) throw std::logic_error("layout dual optimise failed");
    // Invalidates current, which is why the entering symbol was chosen beforehand.
    Row row = takeRow(at);
    row.solveFor(leaving, entering, trace_);
    substitute(entering, row);
    putRow(entering, std::move(row));
  }
}

SimplexSolver::Symbol SimplexSolver::enteringSymbol(const Row& objective) const {
  for (const auto& [sym, c] : objective.cells) {
    // A negative coefficient means that raising this symbol lowers the cost. The first one found
    // is taken, not the steepest, and dummies are excluded because they must stay at zero.
    if (sym.type != SymType::Dummy && c < 0) return sym;
  }
  return {};
}

SimplexSolver::Symbol SimplexSolver::dualEnteringSymbol(const Row& row) const {
  Symbol entering;
  double ratio = std::numeric_limits<double>::max();
  for (const auto& [sym, c] : row.cells) {
    if (c > 0 && sym.type != SymType::Dummy) {
      // The smallest ratio keeps all objective coefficients non-negative after the pivot. Costs 6
      // and 4 over coefficients 2 and 1 give 3 and 4, so the first enters.
      double r = objective_.coefficientFor(sym) / c;
      if (r < ratio) {
        ratio = r;
        entering = sym;
      }
    }
  }
  return entering;
}

SimplexSolver::Symbol SimplexSolver::anyPivotableSymbol(const Row& row) const {
  for (const auto& [sym, c] : row.cells) {
    if (sym.type == SymType::Slack || sym.type == SymType::Error) return sym;
  }
  return {};
}

// Ties go to the lowest symbol, so that the result does not depend on how the rows are stored.
int SimplexSolver::leavingRow(Symbol entering) const {
  double ratio = std::numeric_limits<double>::max();
  int found = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Basic& b = rows_[i];
    if (b.symbol.type == SymType::External) continue;
    double c = b.row.coefficientFor(entering);
    if (c < 0) {
      // How far the entering symbol can rise before this row reaches zero. Constant 10 with -2
      // allows 5 and constant 6 with -3 allows 2, so the second row leaves; taking the first would
      // push the second below zero.
      double r = -b.row.constant / c;
      if (r < ratio || (found >= 0 && r == ratio && b.symbol < rows_[static_cast<size_t>(found)].symbol)) {
        ratio = r;
        found = static_cast<int>(i);
      }
    }
  }
  return found;
}

int SimplexSolver::markerLeavingRow(Symbol marker) const {
  double r1 = std::numeric_limits<double>::max();
  double r2 = r1;
  int first = -1, second = -1, third = -1;
  auto lower = [&](int candidate, int current) {
    return current < 0 ||
           rows_[static_cast<size_t>(candidate)].symbol < rows_[static_cast<size_t>(current)].symbol;
  };
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Basic& b = rows_[i];
    int at = static_cast<int>(i);
    double c = b.row.coefficientFor(marker);
    // Three choices in falling order: restricted rows with a negative coefficient, those with a
    // positive one, then rows of layout variables. The first two go by the smallest ratio, the
    // last by the lowest symbol.
    if (c == 0) continue;
    if (b.symbol.type == SymType::External) {
      if (lower(at, third)) third = at;
    } else if (c < 0) {
      double r = -b.row.constant / c;
      if (r < r1 || (r == r1 && lower(at, first))) {
        r1 = r;
        first = at;
      }
    } else {
      double r = b.row.constant / c;
      if (r < r2 || (r == r2 && lower(at, second))) {
        r2 = r;
        second = at;
      }
    }
  }
  if (first >= 0) return first;
  if (second >= 0) return second;
  return third;
}

void SimplexSolver::recordRatioWinner(int winner, Symbol entering, bool marker) const {
  // The rows weighed, in the order the test weighs them; a marker leaving
  // weighs the rows with a negative coefficient if there are any, else the
  // positive ones, else (no constant involved) the external ones.
  using RatioTest = SolverTrace::RatioTest;
  RatioTest test = RatioTest::Entering;
  if (marker) {
    bool negative = std::any_of(rows_.begin(), rows_.end(), [&](const Basic& b) {
      return b.symbol.type != SymType::External && b.row.coefficientFor(entering) < 0;
    });
    test = negative ? RatioTest::MarkerNegative : RatioTest::MarkerPositive;
  }
  // Checked first against the constants as they stand, each candidate's
  // slot standing for its place in `constants`.
  std::vector<SolverTrace::Candidate> candidates;
  std::vector<double> constants;
  std::vector<uint32_t> slots;
  int position = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Basic& b = rows_[i];
    if (b.symbol.type == SymType::External) continue;
    double c = b.row.coefficientFor(entering);
    // Must admit the same rows as the test that picked the winner, or the position recorded would
    // refer to another list.
    if (test == RatioTest::MarkerPositive ? !(c > 0) : !(c < 0)) continue;
    if (static_cast<int>(i) == winner) position = static_cast<int>(candidates.size());
    candidates.push_back({static_cast<uint32_t>(constants.size()), b.symbol.id, c});
    constants.push_back(b.row.constant);
    slots.push_back(b.row.slot);
  }
  if (marker && candidates.empty()) return;  // an external row left: no constant decided it
  // The trace's test must pick the row this solver picked.
  if (position < 0 || SolverTrace::ratioWinner(test, candidates, constants.data()) != position) {
    trace_->invalidate();
    return;
  }
  // Places in the local array are exchanged for the rows' trace slots, so that the test can be
  // repeated on other constants.
  for (size_t i = 0; i < candidates.size(); ++i) candidates[i].slot = slots[i];
  trace_->expectRatioWinner(test, candidates, position);
}

void SimplexSolver::removeMarkerEffects(Symbol marker, double weight) {
  // Slacks and dummies never carry a weight in the objective, so there is nothing to take back.
  if (marker.type != SymType::Error) return;
  int at = findRow(marker);
  if (at >= 0) {
    // A basic error was replaced by its row when it entered the basis, so its share of the cost is
    // that row times the weight, constant included.
    objective_.insert(rows_[static_cast<size_t>(at)].row, -weight, trace_);
  } else {
    objective_.insert(marker, -weight);
  }
}

void SimplexSolver::removeConstraint(ConstraintId id) {
  if (!hasConstraint(id)) return;
  // Copied and marked absent first, so that a throw further down leaves no constraint that could
  // be removed twice.
  Tag tag = tags_[id];
  tags_[id].present = false;
  // Must come before the marker's row is taken: a basic error's share of the objective can be
  // worked out from that row only.
  removeMarkerEffects(tag.marker, tag.weight);
  removeMarkerEffects(tag.other, tag.weight);

  int at = findRow(tag.marker);
  if (at >= 0) {
    takeRow(at);
  } else {
    int leaving = markerLeavingRow(tag.marker);
    if (leaving < 0) throw std::logic_error("layout constraint marker not found");
    if (trace_) recordRatioWinner(leaving, tag.marker, true);
    Symbol sym = rows_[static_cast<size_t>(leaving)].symbol;
    Row row = takeRow(leaving);
    row.solveFor(sym, tag.marker, trace_);
    // The marker is pivoted into the basis and its row is not stored. Leaving out putRow is what
    // removes the constraint.
    substitute(tag.marker, row);
  }
  optimize(objective_);
}

bool SimplexSolver::shiftConstant(ConstraintId id, double delta) {
  if (!hasConstraint(id)) return false;
  const Tag& tag = tags_[id];
  // Without error symbols a new constant may contradict other constraints, so required ones are
  // refused and the caller has to add them again.
  if (tag.weight >= kRequired || tag.markerCoefficient == 0) return false;
  if (delta == 0) return true;
  if (trace_) trace_->invalidate();  // a trace records whole builds only
  // "expression + constant + m·marker (+ other)": a constant greater by
  // delta is the same row with the marker greater by delta/m, so every row
  // that holds the marker moves by its coefficient times that. The other
  // symbol only ever appears beside the marker as m·(marker - other): where
  // it is basic, its row holds the marker with coefficient 1 and no other
  // row holds the marker.
  const double shift = delta / tag.markerCoefficient;
  if (int at = findRow(tag.marker); at >= 0) {
    Row& r = rows_[static_cast<size_t>(at)].row;
    // Moving "x - 40 <= 0" to 55 has delta -15 and markerCoefficient 1. The slack, 40 - x before,
    // rises by 15 to 55 - x.
    r.constant -= shift;
    if (r.constant < 0) infeasible_.push_back(tag.marker);
  } else if (at = findRow(tag.other); at >= 0) {
    Row& r = rows_[static_cast<size_t>(at)].row;
    r.constant += shift;
    if (r.constant < 0) infeasible_.push_back(tag.other);
  } else {
    for (auto& b : rows_) {
      if (!b.row.cells.mayHold(tag.marker)) continue;
      double c = b.row.coefficientFor(tag.marker);
      if (c == 0) continue;
      b.row.constant += shift * c;
      if (b.symbol.type != SymType::External && b.row.constant < 0) infeasible_.push_back(b.symbol);
    }
  }
  // Coefficients have not changed, so the solution is still optimal in cost and only rows that
  // became negative need repair.
  dualOptimize();
  return true;
}

void SimplexSolver::addEditVariable(VarId v, double weight) {
  if (hasEditVariable(v)) return;
  // Kept below required so that the constraint always gets two error symbols, the marker and other
  // that suggestValue works with.
  weight = std::min(weight, kRequired / 10);
  LinearExpression e;
  e.add(v, 1.0);
  ConstraintId id = addConstraint(e, Relation::Equal, weight);
  if (edits_.size() <= v) edits_.resize(v + 1);
  // The constraint starts as "v = 0", and the remembered constant has to match, since suggestions
  // are applied as differences from it.
  edits_[v] = Edit{id, 0, true};
  if (trace_) {
    edits_[v].slot = trace_->newSlot();
    trace_->constant(edits_[v].slot, 0);
  }
}

void SimplexSolver::removeEditVariable(VarId v) {
  if (!hasEditVariable(v)) return;
  removeConstraint(edits_[v].constraint);
  edits_[v].present = false;
}

void SimplexSolver::suggestValue(VarId v, double value) {
  suggestValue(v, value, -1);
}

void SimplexSolver::suggestValue(VarId v, double value, int input) {
  if (!hasEditVariable(v)) return;
  Edit& edit = edits_[v];
  double delta = value - edit.constant;
  // The change as a slot of its own: value - the edit's last value.
  uint32_t d = 0;
  if (trace_) {
    // A value without a script position cannot be looked up again for other inputs, so the
    // recording is given up. The max below only keeps the index valid.
    if (input < 0) trace_->invalidate();
    d = trace_->newSlot();
    trace_->inputMinus(d, static_cast<uint32_t>(std::max(input, 0)), edit.slot);
    // Stopping early for an unchanged value is a decision too and is therefore recorded before the
    // return.
    trace_->expectZero(d, delta == 0);
  }
  if (delta == 0) return;
  edit.constant = value;
  // Only after inputMinus has read the old value from this slot.
  if (trace_) trace_->input(edit.slot, static_cast<uint32_t>(std::max(input, 0)));
  const Tag& tag = tags_.at(edit.constraint);

  int at = findRow(tag.marker);
  if (at >= 0) {
    Row& r = rows_[static_cast<size_t>(at)].row;
    // The marker is the excess of v over the suggested value: raising the suggestion from 100 to
    // 120 lowers it by 20. The other error, the shortfall, grows by the same 20 below.
    r.constant -= delta;
    if (trace_) {
      trace_->subtract(r.slot, d);
      trace_->expectNegative(r.slot, r.constant < 0);
    }
    if (r.constant < 0) infeasible_.push_back(tag.marker);
    dualOptimize();
    return;
  }
  at = findRow(tag.other);
  if (at >= 0) {
    Row& r = rows_[static_cast<size_t>(at)].row;
    r.constant += delta;
    if (trace_) {
      trace_->add(r.slot, d);
      trace_->expectNegative(r.slot, r.constant < 0);
    }
    if (r.constant < 0) infeasible_.push_back(tag.other);
    dualOptimize();
    return;
  }
  // Neither error is basic, so v currently meets its suggestion. Every row that mentions the
  // marker moves by its coefficient times delta, which carries the change on to dependent
  // variables.
  for (auto& b : rows_) {
    double c = b.row.coefficientFor(tag.marker);
    if (c != 0) {
      b.row.constant += delta * c;
      if (trace_) trace_->addScaled(b.row.slot, d, c);
      if (b.symbol.type == SymType::External) continue;
      if (trace_) trace_->expectNegative(b.row.slot, b.row.constant < 0);
      if (b.row.constant < 0) infeasible_.push_back(b.symbol);
    }
  }
  dualOptimize();
}

void SimplexSolver::updateVariables() {
  for (VarId v = 0; v < values_.size(); ++v) {
    const Symbol& s = varSymbols_[v];
    if (!s.valid()) {
      values_[v] = 0;
      continue;
    }
    int at = findRow(s);
    // A layout variable that is not basic is worth zero, like every symbol outside the basis.
    values_[v] = at < 0 ? 0 : rows_[static_cast<size_t>(at)].row.constant;
  }
}

}  // namespace platform::ui::layout

namespace platform::ui::layout {

bool SimplexSolver::run(const SolverScript& script, std::vector<ConstraintId>& ids, SolverTrace* trace) {
  const auto& calls = script.calls();
  const auto constants = script.constants();
  reserve(script.variables(), calls.size());
  // Script variables are numbered from 0, so the solver must not have any of its own yet.
  for (uint32_t v = 0; v < script.variables(); ++v) newVariable();
  ids.assign(calls.size(), 0);
  trace_ = trace;
  if (trace_) {
    if (nextSymbol_ != 1 || !rows_.empty()) trace_->invalidate();  // traces start from a fresh solver
    objective_.slot = trace_->newSlot();
    trace_->constant(objective_.slot, objective_.constant);
  }
  // Detaches the trace on every way out, including the early return, so that later incremental
  // changes do not write into it.
  struct Detach {
    SolverTrace*& trace;
    ~Detach() { trace = nullptr; }
  } detach{trace_};
  for (size_t i = 0; i < calls.size(); ++i) {
    const SolverScript::Call& call = calls[i];
    // Looks at the call directly before, and counts a skipped call as failed too. This is how a
    // resistance depends on its hugging.
    if (call.afterSuccess && (i == 0 || ids[i - 1] == 0)) continue;
    const int input = static_cast<int>(i);
    switch (call.kind) {
      case SolverScript::Kind::Constraint:
        try {
          // A refused constraint leaves its id at 0 and the trace valid, because the check that
          // refused it was recorded as an expectation.
          ids[i] = addConstraint(script.terms(call), constants[i], input, call.relation, call.weight);
        } catch (const UnsatisfiableConstraint&) {
        } catch (const std::exception&) {
          // The tableau may be half changed: carry on as callers always did,
          // but a trace of this is no build to repeat.
          if (trace_) trace_->invalidate();
        }
        break;
      case SolverScript::Kind::Edit:
        try {
          addEditVariable(call.var, call.weight);
          if (hasEditVariable(call.var)) ids[i] = edits_[call.var].constraint;
        } catch (const std::exception&) {
          if (trace_) trace_->invalidate();
        }
        break;
      case SolverScript::Kind::Suggest:
        try {
          suggestValue(call.var, constants[i], input);
        } catch (const std::exception&) {
          if (trace_) trace_->invalidate();
          // Without all its values the solution is of no use, so the caller is told. Constraints
          // added up to here keep their ids.
          return false;
        }
        break;
    }
  }
  return true;
}

size_t SimplexSolver::memoryBytes() const {
  // Counts reserved capacity, not just what is in use, plus the cells that rows keep outside their
  // inline storage.
  size_t n = sizeof(*this) + values_.capacity() * sizeof(double) + varSymbols_.capacity() * sizeof(Symbol) +
             rows_.capacity() * sizeof(Basic) + rowOf_.capacity() * sizeof(int) +
             tags_.capacity() * sizeof(Tag) + edits_.capacity() * sizeof(Edit) +
             infeasible_.capacity() * sizeof(Symbol) + objective_.cells.heapBytes();
  for (const auto& b : rows_) n += b.row.cells.heapBytes();
  return n;
}

void SimplexSolver::restore(const SimplexSolver& solved, const std::vector<double>& constants) {
  *this = solved;
  // The copied pointers would refer to objects of the other solver's run.
  trace_ = nullptr;
  artificial_ = nullptr;
  // Basis and coefficients come from the solved copy and only constants differ. The vector needs
  // an entry for every slot in use, and slots have meaning only if that solver was built with a
  // trace. Variable values still have to be read out with updateVariables.
  for (auto& b : rows_) b.row.constant = constants[b.row.slot];
  objective_.constant = constants[objective_.slot];
  for (auto& e : edits_) {
    if (e.present) e.constant = constants[e.slot];
  }
}

}  // namespace platform::ui::layout
