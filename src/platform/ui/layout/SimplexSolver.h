#pragma once
// An incremental linear constraint solver in the Cassowary style: a dual
// simplex tableau that keeps required constraints exact and minimises the
// weighted error of the optional ones. Constraints can be added and removed
// one by one, and edit variables take suggested values, each step reusing the
// previous solution.

#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::ui::layout {

using VarId = uint32_t;
using ConstraintId = uint32_t;

struct Term {
  VarId var;
  double coefficient;
};

// Σ coefficient·var + constant.
struct LinearExpression {
  std::vector<Term> terms;
  double constant = 0;

  LinearExpression& add(VarId v, double c) {
    terms.push_back({v, c});
    return *this;
  }
};

enum class Relation { LessOrEqual, Equal, GreaterOrEqual };

// Thrown for required constraints that cannot hold together (the layout
// engine catches it, drops the constraint and reports it).
class UnsatisfiableConstraint : public std::runtime_error {
 public:
  UnsatisfiableConstraint() : std::runtime_error("unsatisfiable required constraint") {}
};

class SolverScript;
class SolverTrace;

class SimplexSolver {
 public:
  // Weight of a required constraint (anything at or above it is required).
  static constexpr double kRequired = 1e15;

  VarId newVariable();
  // Room for about this many variables and constraints, so that building a
  // tableau does not grow its tables step by step.
  void reserve(size_t variables, size_t constraints);
  double value(VarId v) const { return v < values_.size() ? values_[v] : 0; }

  // expression (relation) 0, with `weight` (kRequired for required).
  ConstraintId addConstraint(const LinearExpression& expr, Relation rel, double weight);
  void removeConstraint(ConstraintId id);
  // Adds `delta` to the constant of an optional constraint's expression in
  // place: the constraint's marker takes up the change and the dual simplex
  // makes the tableau feasible again, as for a suggested value, with no
  // removal, new symbols or pivots from a fresh row. False, with nothing
  // changed, for a required constraint (its change could make the tableau
  // unsatisfiable; remove and add it instead) or one not present.
  bool shiftConstant(ConstraintId id, double delta);
  bool hasConstraint(ConstraintId id) const { return id < tags_.size() && tags_[id].present; }

  // A variable whose value is suggested from outside, held with `weight`
  // (below required).
  void addEditVariable(VarId v, double weight);
  void removeEditVariable(VarId v);
  bool hasEditVariable(VarId v) const { return v < edits_.size() && edits_[v].present; }
  void suggestValue(VarId v, double value);

  // Copies the solution into the variables' values.
  void updateVariables();
  size_t rowCount() const { return rows_.size(); }

  // Makes the calls of `script` on this fresh solver. `ids` gets, per call,
  // the constraint's id (an edit's constraint for an edit variable), 0 where
  // the constraint could not hold or was not made, 0 for a suggested value.
  // With `trace`, records what the
  // build did with its constants (SolverTrace); a build the trace cannot
  // stand for leaves it invalid. False when a suggested value failed (the
  // calls after it are not made).
  bool run(const SolverScript& script, std::vector<ConstraintId>& ids, SolverTrace* trace = nullptr);
  // Becomes `solved` (a solver that recorded `trace`) with the constants of
  // the trace's replay, `constants`.
  void restore(const SimplexSolver& solved, const std::vector<double>& constants);
  // Roughly what the tableau takes on the heap.
  size_t memoryBytes() const;

 private:
  enum class SymType : uint8_t { Invalid, External, Slack, Error, Dummy };
  struct Symbol {
    uint32_t id = 0;
    SymType type = SymType::Invalid;
    bool valid() const { return type != SymType::Invalid; }
    bool operator<(const Symbol& o) const { return id < o.id; }
    bool operator==(const Symbol& o) const { return id == o.id; }
  };
  struct Cell {
    Symbol first;
    double second;
  };
  // A row's cells in insertion order (the pivot rules scan them in that
  // order). Most rows hold a handful, so they live inline; only long rows
  // (the objective) go to the heap.
  class Cells {
   public:
    Cells() = default;
    Cells(const Cells& o) { assign(o); }
    Cells(Cells&& o) noexcept { take(o); }
    Cells& operator=(const Cells& o) {
      if (this != &o) {
        size_ = 0;
        assign(o);
      }
      return *this;
    }
    Cells& operator=(Cells&& o) noexcept {
      if (this != &o) {
        release();
        take(o);
      }
      return *this;
    }
    ~Cells() { release(); }

    Cell* begin() { return data_; }
    Cell* end() { return data_ + size_; }
    const Cell* begin() const { return data_; }
    const Cell* end() const { return data_ + size_; }
    bool empty() const { return size_ == 0; }
    uint32_t size() const { return size_; }
    size_t heapBytes() const { return data_ == inlineDataConst() ? 0 : capacity_ * sizeof(Cell); }
    void emplace_back(Symbol s, double c) {
      if (size_ == capacity_) grow(capacity_ * 2);
      new (data_ + size_) Cell{s, c};
      ++size_;
      seen_ |= bit(s.id);
    }
    // False means the symbol is surely not in the row; most lookups end here.
    bool mayHold(Symbol s) const { return (seen_ & bit(s.id)) != 0; }
    Cell* find(Symbol s) {
      if (!mayHold(s)) return end();
      Cell* p = begin();
      while (p != end() && !(p->first == s)) ++p;
      return p;
    }
    const Cell* find(Symbol s) const { return const_cast<Cells*>(this)->find(s); }
    void erase(Cell* at) {
      for (Cell* p = at + 1; p != end(); ++p) p[-1] = *p;
      --size_;
    }

   private:
    static constexpr uint32_t kInline = 6;
    static uint64_t bit(uint32_t id) { return uint64_t{1} << (id & 63); }
    void grow(uint32_t capacity);
    void assign(const Cells& o) {
      if (o.size_ > capacity_) grow(o.size_);
      std::memcpy(static_cast<void*>(data_), o.data_, o.size_ * sizeof(Cell));
      size_ = o.size_;
      seen_ = o.seen_;
    }
    void take(Cells& o) {
      if (o.data_ == o.inlineData()) {
        data_ = inlineData();
        capacity_ = kInline;
        std::memcpy(static_cast<void*>(data_), o.data_, o.size_ * sizeof(Cell));
      } else {
        data_ = o.data_;
        capacity_ = o.capacity_;
        o.data_ = o.inlineData();
        o.capacity_ = kInline;
      }
      size_ = o.size_;
      seen_ = o.seen_;
      o.size_ = 0;
      o.seen_ = 0;
    }
    void release() {
      if (data_ != inlineData()) ::operator delete(data_);
      data_ = inlineData();
      capacity_ = kInline;
      size_ = 0;
      seen_ = 0;
    }

    Cell* inlineData() { return reinterpret_cast<Cell*>(inline_); }
    const Cell* inlineDataConst() const { return reinterpret_cast<const Cell*>(inline_); }

    Cell* data_ = inlineData();
    uint32_t size_ = 0;
    uint32_t capacity_ = kInline;
    // One bit per symbol id modulo 64, set for every symbol ever put in
    // (erasing leaves it: a stale bit only costs a scan).
    uint64_t seen_ = 0;
    alignas(Cell) unsigned char inline_[kInline * sizeof(Cell)];
  };
  // A row's constant-changing steps take the solver's trace (null when
  // not recording) and record themselves there under the row's slot.
  struct Row {
    double constant = 0;
    uint32_t slot = 0;  // the constant's slot in the trace being recorded
    Cells cells;

    double coefficientFor(Symbol s) const {
      const Cell* it = cells.find(s);
      return it != cells.end() ? it->second : 0;
    }
    void insert(Symbol s, double c);
    void insert(const Row& other, double c, SolverTrace* trace);
    void remove(Symbol s);
    void reverseSign(SolverTrace* trace);
    void solveFor(Symbol s, SolverTrace* trace);
    void solveFor(Symbol lhs, Symbol rhs, SolverTrace* trace);
    void substitute(Symbol s, const Row& row, SolverTrace* trace);
  };
  struct Tag {
    Symbol marker;
    Symbol other;
    double weight = 0;
    // The marker's coefficient in the row the constraint was made as.
    double markerCoefficient = 0;
    bool present = false;
  };
  struct Edit {
    ConstraintId constraint = 0;
    double constant = 0;
    bool present = false;
    uint32_t slot = 0;  // of the constant, while recording
  };
  void setTag(ConstraintId id, Tag tag);

  Symbol makeSymbol(SymType t) { return {nextSymbol_++, t}; }
  Symbol varSymbol(VarId v);
  // `input`: the script call whose constant `constant` is, -1 for none.
  ConstraintId addConstraint(std::span<const Term> terms, double constant, int input, Relation rel,
                             double weight);
  void suggestValue(VarId v, double value, int input);
  Row createRow(std::span<const Term> terms, double constant, int input, Relation rel, double weight,
                Tag& tag);
  // A copy with a slot of its own.
  Row copyRow(const Row& row);
  // The rows a ratio test weighs, for the trace.
  void recordRatioWinner(int winner, Symbol entering, bool marker) const;
  Symbol chooseSubject(const Row& row, const Tag& tag) const;
  bool allDummies(const Row& row) const;
  bool addWithArtificialVariable(const Row& row);
  void substitute(Symbol s, const Row& row);
  void optimize(Row& objective);
  void dualOptimize();
  Symbol enteringSymbol(const Row& objective) const;
  Symbol dualEnteringSymbol(const Row& row) const;
  Symbol anyPivotableSymbol(const Row& row) const;
  // Row positions: -1 when none.
  int leavingRow(Symbol entering) const;
  int markerLeavingRow(Symbol marker) const;
  void removeMarkerEffects(Symbol marker, double weight);

  // The basic rows, densely stored for fast sweeps, and where each symbol's row is.
  struct Basic {
    Symbol symbol;
    Row row;
  };
  int findRow(Symbol s) const { return s.id < rowOf_.size() ? rowOf_[s.id] : -1; }
  void putRow(Symbol s, Row row);
  Row takeRow(int index);

  uint32_t nextSymbol_ = 1;
  ConstraintId nextConstraint_ = 1;
  std::vector<double> values_;
  std::vector<Symbol> varSymbols_;
  std::vector<Basic> rows_;
  std::vector<int> rowOf_;
  // By constraint id and by variable (ids are dense and never reused).
  std::vector<Tag> tags_;
  std::vector<Edit> edits_;
  std::vector<Symbol> infeasible_;
  Row objective_;
  Row* artificial_ = nullptr;
  SolverTrace* trace_ = nullptr;
};

}  // namespace platform::ui::layout
