#include "platform/ui/layout/SimplexSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui::layout {

namespace {
constexpr double kEpsilon = 1e-8;
bool nearZero(double v) { return std::abs(v) < kEpsilon; }
}  // namespace

// --- Row -------------------------------------------------------------------

double SimplexSolver::Row::coefficientFor(Symbol s) const {
  for (const auto& [sym, c] : cells) {
    if (sym == s) return c;
  }
  return 0;
}

void SimplexSolver::Row::insert(Symbol s, double c) {
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    if (it->first == s) {
      it->second += c;
      if (nearZero(it->second)) cells.erase(it);
      return;
    }
  }
  if (!nearZero(c)) cells.emplace_back(s, c);
}

void SimplexSolver::Row::insert(const Row& other, double c) {
  constant += other.constant * c;
  for (const auto& [sym, oc] : other.cells) insert(sym, oc * c);
}

void SimplexSolver::Row::remove(Symbol s) {
  auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& p) { return p.first == s; });
  if (it != cells.end()) cells.erase(it);
}

void SimplexSolver::Row::reverseSign() {
  constant = -constant;
  for (auto& cell : cells) cell.second = -cell.second;
}

// Turns "0 = a·s + rest" into "s = -rest/a".
void SimplexSolver::Row::solveFor(Symbol s) {
  double coeff = 0;
  auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& p) { return p.first == s; });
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
  auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& p) { return p.first == s; });
  if (it == cells.end()) return;
  double c = it->second;
  cells.erase(it);
  insert(row, c);
}

// --- Solver ----------------------------------------------------------------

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
      tags_[id] = tag;
      removeConstraint(id);
      throw UnsatisfiableConstraint();
    }
  } else {
    row.solveFor(subject);
    substitute(subject, row);
    rows_[subject] = std::move(row);
  }
  ConstraintId id = nextConstraint_++;
  tags_[id] = tag;
  optimize(objective_);
  return id;
}

SimplexSolver::Row SimplexSolver::createRow(const LinearExpression& expr, Relation rel, double weight, Tag& tag) {
  Row row;
  row.constant = expr.constant;
  for (const auto& t : expr.terms) {
    if (nearZero(t.coefficient)) continue;
    Symbol s = varSymbol(t.var);
    auto it = rows_.find(s);
    if (it != rows_.end()) {
      row.insert(it->second, t.coefficient);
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
  rows_[art] = row;
  Row artificial = row;
  artificial_ = &artificial;
  optimize(artificial);
  bool success = nearZero(artificial.constant);
  artificial_ = nullptr;

  auto it = rows_.find(art);
  if (it != rows_.end()) {
    Row r = std::move(it->second);
    rows_.erase(it);
    if (r.cells.empty()) return success;
    Symbol entering = anyPivotableSymbol(r);
    if (!entering.valid()) return false;
    r.solveFor(art, entering);
    substitute(entering, r);
    rows_[entering] = std::move(r);
  }
  for (auto& [sym, r] : rows_) r.remove(art);
  objective_.remove(art);
  return success;
}

void SimplexSolver::substitute(Symbol s, const Row& row) {
  for (auto& [sym, r] : rows_) {
    r.substitute(s, row);
    if (sym.type != SymType::External && r.constant < 0) infeasible_.push_back(sym);
  }
  objective_.substitute(s, row);
  if (artificial_) artificial_->substitute(s, row);
}

void SimplexSolver::optimize(Row& objective) {
  for (;;) {
    Symbol entering = enteringSymbol(objective);
    if (!entering.valid()) return;
    auto it = leavingRow(entering);
    if (it == rows_.end()) throw std::logic_error("layout objective is unbounded");
    Symbol leaving = it->first;
    Row row = std::move(it->second);
    rows_.erase(it);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    rows_[entering] = std::move(row);
  }
}

void SimplexSolver::dualOptimize() {
  while (!infeasible_.empty()) {
    Symbol leaving = infeasible_.back();
    infeasible_.pop_back();
    auto it = rows_.find(leaving);
    if (it == rows_.end() || nearZero(it->second.constant) || it->second.constant >= 0) continue;
    Symbol entering = dualEnteringSymbol(it->second);
    if (!entering.valid()) throw std::logic_error("layout dual optimise failed");
    Row row = std::move(it->second);
    rows_.erase(it);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    rows_[entering] = std::move(row);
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

std::map<SimplexSolver::Symbol, SimplexSolver::Row>::iterator SimplexSolver::leavingRow(Symbol entering) {
  double ratio = std::numeric_limits<double>::max();
  auto found = rows_.end();
  for (auto it = rows_.begin(); it != rows_.end(); ++it) {
    if (it->first.type == SymType::External) continue;
    double c = it->second.coefficientFor(entering);
    if (c < 0) {
      double r = -it->second.constant / c;
      if (r < ratio) {
        ratio = r;
        found = it;
      }
    }
  }
  return found;
}

std::map<SimplexSolver::Symbol, SimplexSolver::Row>::iterator SimplexSolver::markerLeavingRow(Symbol marker) {
  double r1 = std::numeric_limits<double>::max();
  double r2 = r1;
  auto first = rows_.end(), second = rows_.end(), third = rows_.end();
  for (auto it = rows_.begin(); it != rows_.end(); ++it) {
    double c = it->second.coefficientFor(marker);
    if (c == 0) continue;
    if (it->first.type == SymType::External) {
      third = it;
    } else if (c < 0) {
      double r = -it->second.constant / c;
      if (r < r1) {
        r1 = r;
        first = it;
      }
    } else {
      double r = it->second.constant / c;
      if (r < r2) {
        r2 = r;
        second = it;
      }
    }
  }
  if (first != rows_.end()) return first;
  if (second != rows_.end()) return second;
  return third;
}

void SimplexSolver::removeMarkerEffects(Symbol marker, double weight) {
  if (marker.type != SymType::Error) return;
  auto it = rows_.find(marker);
  if (it != rows_.end()) {
    objective_.insert(it->second, -weight);
  } else {
    objective_.insert(marker, -weight);
  }
}

void SimplexSolver::removeConstraint(ConstraintId id) {
  auto t = tags_.find(id);
  if (t == tags_.end()) return;
  Tag tag = t->second;
  tags_.erase(t);
  removeMarkerEffects(tag.marker, tag.weight);
  removeMarkerEffects(tag.other, tag.weight);

  auto it = rows_.find(tag.marker);
  if (it != rows_.end()) {
    rows_.erase(it);
  } else {
    auto leaving = markerLeavingRow(tag.marker);
    if (leaving == rows_.end()) throw std::logic_error("layout constraint marker not found");
    Symbol sym = leaving->first;
    Row row = std::move(leaving->second);
    rows_.erase(leaving);
    row.solveFor(sym, tag.marker);
    substitute(tag.marker, row);
  }
  optimize(objective_);
}

void SimplexSolver::addEditVariable(VarId v, double weight) {
  if (edits_.count(v)) return;
  weight = std::min(weight, kRequired / 10);
  LinearExpression e;
  e.add(v, 1.0);
  ConstraintId id = addConstraint(e, Relation::Equal, weight);
  edits_[v] = Edit{id, 0};
}

void SimplexSolver::removeEditVariable(VarId v) {
  auto it = edits_.find(v);
  if (it == edits_.end()) return;
  removeConstraint(it->second.constraint);
  edits_.erase(it);
}

void SimplexSolver::suggestValue(VarId v, double value) {
  auto e = edits_.find(v);
  if (e == edits_.end()) return;
  Edit& edit = e->second;
  double delta = value - edit.constant;
  if (delta == 0) return;
  edit.constant = value;
  const Tag& tag = tags_.at(edit.constraint);

  auto it = rows_.find(tag.marker);
  if (it != rows_.end()) {
    it->second.constant -= delta;
    if (it->second.constant < 0) infeasible_.push_back(tag.marker);
    dualOptimize();
    return;
  }
  it = rows_.find(tag.other);
  if (it != rows_.end()) {
    it->second.constant += delta;
    if (it->second.constant < 0) infeasible_.push_back(tag.other);
    dualOptimize();
    return;
  }
  for (auto& [sym, row] : rows_) {
    double c = row.coefficientFor(tag.marker);
    if (c != 0) {
      row.constant += delta * c;
      if (row.constant < 0 && sym.type != SymType::External) infeasible_.push_back(sym);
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
    auto it = rows_.find(s);
    values_[v] = it == rows_.end() ? 0 : it->second.constant;
  }
}

}  // namespace platform::ui::layout
