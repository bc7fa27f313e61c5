#pragma once
// Recorded builds of solvers, by the shape of their scripts. A list makes its
// cells from one view tree and one set of constraints over and over, with
// other texts and widths: the first cell of a shape is solved and recorded
// (the solved tableau and its SolverTrace), and the next cells of that shape
// copy the tableau and replay the trace with their own constants. Where a
// replay finds that the constants would lead the solver down another path,
// that cell is solved afresh and recorded as one more variant of the shape.
// Either way a cell gets exactly the tableau, the solution and the ties a
// fresh build would give it.
//
// Bounded: a few dozen builds, within a budget of memory, the least recently
// used going first; builds too long to record are only solved. Main thread
// only, like all layout.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "platform/ui/layout/SimplexSolver.h"

namespace platform::ui::layout {

class SolverScript;

class SolverBlueprints {
 public:
  static constexpr size_t kMaxEntries = 48;
  static constexpr size_t kMaxBytes = size_t{2} << 20;
  // Scripts longer than this are solved without recording.
  static constexpr size_t kMaxCalls = 512;

  SolverBlueprints();
  ~SolverBlueprints();
  // The process's blueprints (main thread).
  static SolverBlueprints& shared();

  // Runs `script` on the fresh `solver` as SimplexSolver::run does, from a
  // recorded build of the same shape where its replay holds.
  bool run(const SolverScript& script, SimplexSolver& solver, std::vector<ConstraintId>& ids);

  struct Stats {
    uint64_t replayed = 0;  // builds made from a recording
    uint64_t solved = 0;    // builds solved (and recorded where they could be)
  };
  const Stats& stats() const { return stats_; }
  size_t entries() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  void clear();

 private:
  struct Entry;
  void insert(std::unique_ptr<Entry> entry);

  std::list<std::unique_ptr<Entry>> entries_;  // most recently used first
  size_t bytes_ = 0;
  Stats stats_;
  std::vector<double> constants_;  // replay scratch
};

}  // namespace platform::ui::layout
