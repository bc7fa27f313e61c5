#include "platform/ui/layout/SimplexSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui::layout {

namespace {
constexpr double kEpsilon = 1e-8;
bool nearZero(double v) {
  return std::abs(v) < kEpsilon;
}
}  // namespace

// --- Row -------------------------------------------------------------------

void SimplexSolver::Cells::grow(uint32_t capacity) {
  auto* bigger = static_cast<Cell*>(::operator new(capacity * sizeof(Cell)));
  std::memcpy(static_cast<void*>(bigger), data_, size_ * sizeof(Cell));
  if (data_ != inlineData()) ::operator delete(data_);
  data_ = bigger;
  capacity_ = capacity;
}

void SimplexSolver::Row::insert(Symbol s, double c) {
  Cell* it = cells.find(s);
  if (it != cells.end()) {
    it->second += c;
    if (nearZero(it->second)) cells.erase(it);
    return;
  }
  if (!nearZero(c)) cells.emplace_back(s, c);
}

void SimplexSolver::Row::insert(const Row& other, double c) {
  constant += other.constant * c;
  for (const auto& [sym, oc] : other.cells) insert(sym, oc * c);
}

void SimplexSolver::Row::remove(Symbol s) {
  Cell* it = cells.find(s);
  if (it != cells.end()) cells.erase(it);
}

void SimplexSolver::Row::reverseSign() {
  constant = -constant;
  for (auto& cell : cells) cell.second = -cell.second;
}

// Turns "0 = a·s + rest" into "s = -rest/a".
void SimplexSolver::Row::solveFor(Symbol s) {
  double coeff = 0;
  Cell* it = cells.find(s);
  if (it != cells.end()) {
    coeff = -1.0 / it->second;
    cells.erase(it);
  }
  constant *= coeff;
  for (auto& cell : cells) cell.second *= coeff;
}

void SimplexSolver::Row::solveFor(Symbol lhs, Symbol rhs) {
  insert(lhs, -1.0);
  solveFor(rhs);
}

void SimplexSolver::Row::substitute(Symbol s, const Row& row) {
  Cell* it = cells.find(s);
  if (it == cells.end()) return;
  double c = it->second;
  cells.erase(it);
  insert(row, c);
}

// --- Solver ----------------------------------------------------------------

void SimplexSolver::putRow(Symbol s, Row row) {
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
  if (!s.valid()) s = makeSymbol(SymType::External);
  return s;
}

ConstraintId SimplexSolver::addConstraint(const LinearExpression& expr, Relation rel, double weight) {
  Tag tag;
  Row row = createRow(expr, rel, weight, tag);
  Symbol subject = chooseSubject(row, tag);
  if (!subject.valid() && allDummies(row)) {
    if (!nearZero(row.constant)) {
      // Undo what createRow put into the objective.
      removeMarkerEffects(tag.marker, weight);
      throw UnsatisfiableConstraint();
    }
    subject = tag.marker;
  }
  if (!subject.valid()) {
    if (!addWithArtificialVariable(row)) {
      ConstraintId id = nextConstraint_++;
      setTag(id, tag);
      removeConstraint(id);
      throw UnsatisfiableConstraint();
    }
  } else {
    row.solveFor(subject);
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

SimplexSolver::Row SimplexSolver::createRow(const LinearExpression& expr, Relation rel, double weight,
                                            Tag& tag) {
  Row row;
  row.constant = expr.constant;
  for (const auto& t : expr.terms) {
    if (nearZero(t.coefficient)) continue;
    Symbol s = varSymbol(t.var);
    int at = findRow(s);
    if (at >= 0) {
      row.insert(rows_[static_cast<size_t>(at)].row, t.coefficient);
    } else {
      row.insert(s, t.coefficient);
    }
  }
  tag.weight = weight;
  bool required = weight >= kRequired;
  if (rel != Relation::Equal) {
    double coeff = rel == Relation::LessOrEqual ? 1.0 : -1.0;
    Symbol slack = makeSymbol(SymType::Slack);
    tag.marker = slack;
    row.insert(slack, coeff);
    if (!required) {
      Symbol error = makeSymbol(SymType::Error);
      tag.other = error;
      row.insert(error, -coeff);
      objective_.insert(error, weight);
    }
  } else if (!required) {
    Symbol plus = makeSymbol(SymType::Error);
    Symbol minus = makeSymbol(SymType::Error);
    tag.marker = plus;
    tag.other = minus;
    row.insert(plus, -1.0);
    row.insert(minus, 1.0);
    objective_.insert(plus, weight);
    objective_.insert(minus, weight);
  } else {
    tag.marker = makeSymbol(SymType::Dummy);
    row.insert(tag.marker, 1.0);
  }
  if (row.constant < 0) row.reverseSign();
  return row;
}

SimplexSolver::Symbol SimplexSolver::chooseSubject(const Row& row, const Tag& tag) const {
  for (const auto& [sym, c] : row.cells) {
    if (sym.type == SymType::External) return sym;
  }
  if (tag.marker.type == SymType::Slack || tag.marker.type == SymType::Error) {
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
  putRow(art, row);
  Row artificial = row;
  artificial_ = &artificial;
  optimize(artificial);
  bool success = nearZero(artificial.constant);
  artificial_ = nullptr;

  int at = findRow(art);
  if (at >= 0) {
    Row r = takeRow(at);
    if (r.cells.empty()) return success;
    Symbol entering = anyPivotableSymbol(r);
    if (!entering.valid()) return false;
    r.solveFor(art, entering);
    substitute(entering, r);
    putRow(entering, std::move(r));
  }
  for (auto& b : rows_) b.row.remove(art);
  objective_.remove(art);
  return success;
}

void SimplexSolver::substitute(Symbol s, const Row& row) {
  for (auto& b : rows_) {
    if (b.row.cells.mayHold(s)) b.row.substitute(s, row);
    if (b.symbol.type != SymType::External && b.row.constant < 0) infeasible_.push_back(b.symbol);
  }
  objective_.substitute(s, row);
  if (artificial_) artificial_->substitute(s, row);
}

void SimplexSolver::optimize(Row& objective) {
  for (;;) {
    Symbol entering = enteringSymbol(objective);
    if (!entering.valid()) return;
    int at = leavingRow(entering);
    if (at < 0) throw std::logic_error("layout objective is unbounded");
    Symbol leaving = rows_[static_cast<size_t>(at)].symbol;
    Row row = takeRow(at);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    putRow(entering, std::move(row));
  }
}

void SimplexSolver::dualOptimize() {
  while (!infeasible_.empty()) {
    Symbol leaving = infeasible_.back();
    infeasible_.pop_back();
    int at = findRow(leaving);
    if (at < 0) continue;
    const Row& current = rows_[static_cast<size_t>(at)].row;
    if (nearZero(current.constant) || current.constant >= 0) continue;
    Symbol entering = dualEnteringSymbol(current);
    if (!entering.valid()) throw std::logic_error("layout dual optimise failed");
    Row row = takeRow(at);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    putRow(entering, std::move(row));
  }
}

SimplexSolver::Symbol SimplexSolver::enteringSymbol(const Row& objective) const {
  for (const auto& [sym, c] : objective.cells) {
    if (sym.type != SymType::Dummy && c < 0) return sym;
  }
  return {};
}

SimplexSolver::Symbol SimplexSolver::dualEnteringSymbol(const Row& row) const {
  Symbol entering;
  double ratio = std::numeric_limits<double>::max();
  for (const auto& [sym, c] : row.cells) {
    if (c > 0 && sym.type != SymType::Dummy) {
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

void SimplexSolver::removeMarkerEffects(Symbol marker, double weight) {
  if (marker.type != SymType::Error) return;
  int at = findRow(marker);
  if (at >= 0) {
    objective_.insert(rows_[static_cast<size_t>(at)].row, -weight);
  } else {
    objective_.insert(marker, -weight);
  }
}

void SimplexSolver::removeConstraint(ConstraintId id) {
  if (!hasConstraint(id)) return;
  Tag tag = tags_[id];
  tags_[id].present = false;
  removeMarkerEffects(tag.marker, tag.weight);
  removeMarkerEffects(tag.other, tag.weight);

  int at = findRow(tag.marker);
  if (at >= 0) {
    takeRow(at);
  } else {
    int leaving = markerLeavingRow(tag.marker);
    if (leaving < 0) throw std::logic_error("layout constraint marker not found");
    Symbol sym = rows_[static_cast<size_t>(leaving)].symbol;
    Row row = takeRow(leaving);
    row.solveFor(sym, tag.marker);
    substitute(tag.marker, row);
  }
  optimize(objective_);
}

void SimplexSolver::addEditVariable(VarId v, double weight) {
  if (hasEditVariable(v)) return;
  weight = std::min(weight, kRequired / 10);
  LinearExpression e;
  e.add(v, 1.0);
  ConstraintId id = addConstraint(e, Relation::Equal, weight);
  if (edits_.size() <= v) edits_.resize(v + 1);
  edits_[v] = Edit{id, 0, true};
}

void SimplexSolver::removeEditVariable(VarId v) {
  if (!hasEditVariable(v)) return;
  removeConstraint(edits_[v].constraint);
  edits_[v].present = false;
}

void SimplexSolver::suggestValue(VarId v, double value) {
  if (!hasEditVariable(v)) return;
  Edit& edit = edits_[v];
  double delta = value - edit.constant;
  if (delta == 0) return;
  edit.constant = value;
  const Tag& tag = tags_.at(edit.constraint);

  int at = findRow(tag.marker);
  if (at >= 0) {
    Row& r = rows_[static_cast<size_t>(at)].row;
    r.constant -= delta;
    if (r.constant < 0) infeasible_.push_back(tag.marker);
    dualOptimize();
    return;
  }
  at = findRow(tag.other);
  if (at >= 0) {
    Row& r = rows_[static_cast<size_t>(at)].row;
    r.constant += delta;
    if (r.constant < 0) infeasible_.push_back(tag.other);
    dualOptimize();
    return;
  }
  for (auto& b : rows_) {
    double c = b.row.coefficientFor(tag.marker);
    if (c != 0) {
      b.row.constant += delta * c;
      if (b.row.constant < 0 && b.symbol.type != SymType::External) infeasible_.push_back(b.symbol);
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
    values_[v] = at < 0 ? 0 : rows_[static_cast<size_t>(at)].row.constant;
  }
}

}  // namespace platform::ui::layout
