/*
 * Solves a script by reusing an earlier solve of the same shape: the recorded trace is replayed
 * with the new constants and, if that succeeds, the solver is restored from the stored tableau.
 * Otherwise the script is solved in full and, when its trace is valid, kept for later runs.
 * Entries stay ordered from most to least recently used, and bytes_ must equal the sum of their
 * sizes.
 */
#include "platform/ui/layout/SolverBlueprints.h"

#include "platform/ui/layout/SolverScript.h"
#include "platform/ui/layout/SolverTrace.h"

namespace platform::ui::layout {

namespace {
// Recordings of one shape kept at most (its cells taking different paths).
constexpr size_t kMaxVariants = 4;
}  // namespace

struct SolverBlueprints::Entry {
  SolverScript shape;
  SimplexSolver solved;
  SolverTrace trace;
  std::vector<ConstraintId> ids;
  size_t bytes = 0;
};

SolverBlueprints::SolverBlueprints() = default;
SolverBlueprints::~SolverBlueprints() = default;

SolverBlueprints& SolverBlueprints::shared() {
  static SolverBlueprints blueprints;
  return blueprints;
}

void SolverBlueprints::clear() {
  entries_.clear();
  bytes_ = 0;
}

bool SolverBlueprints::run(const SolverScript& script, SimplexSolver& solver,
                           std::vector<ConstraintId>& ids) {
  size_t variants = 0;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    Entry& e = **it;
    if (!e.shape.sameShape(script)) continue;
    ++variants;
    // A failed replay is no error: another variant may still fit these constants.
    if (!e.trace.replay(script.constants(), constants_)) continue;
    solver.restore(e.solved, constants_);
    ids = e.ids;
    entries_.splice(entries_.begin(), entries_, it);
    ++stats_.replayed;
    return true;
  }
  ++stats_.solved;
  if (script.calls().size() > kMaxCalls) return solver.run(script, ids);
  auto entry = std::make_unique<Entry>();
  if (!solver.run(script, ids, &entry->trace)) return false;
  if (!entry->trace.valid()) return true;
  if (variants >= kMaxVariants) {
    // The shape's least recently used variant makes room.
    for (auto it = entries_.end(); it != entries_.begin();) {
      --it;
      if ((*it)->shape.sameShape(script)) {
        // Subtract before erasing, which frees the entry holding the size.
        bytes_ -= (*it)->bytes;
        entries_.erase(it);
        break;
      }
    }
  }
  entry->shape = script;
  entry->solved = solver;
  entry->ids = ids;
  // Measured once the copies are in place, so the sizes are those of what is stored.
  entry->bytes = sizeof(Entry) + entry->trace.bytes() + entry->solved.memoryBytes() + entry->shape.bytes() +
                 entry->ids.capacity() * sizeof(ConstraintId);
  insert(std::move(entry));
  return true;
}

void SolverBlueprints::insert(std::unique_ptr<Entry> entry) {
  bytes_ += entry->bytes;
  entries_.push_front(std::move(entry));
  // Eviction starts at the back, so an entry that alone exceeds kMaxBytes pushes out all the
  // others and then itself.
  while (!entries_.empty() && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
    bytes_ -= entries_.back()->bytes;
    entries_.pop_back();
  }
}

}  // namespace platform::ui::layout
