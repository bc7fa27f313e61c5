/*
 * Turns a view tree into calls on a simplex solver and reads rectangles back out of the solution.
 * Notifications such as constraintAdded or frameChanged only update the solver or set one of two
 * flags: dirty_ asks for a new solve, structureDirty_ for a new solver. solveIfNeeded does the
 * deferred work, either through rebuild, which writes the whole tree into a script and runs it, or
 * through feedEdits. Solver variables hold positions in the root's coordinates, so frameFor
 * converts back to the superview's. Results are current only after solveIfNeeded has run.
 */
#include "platform/ui/layout/LayoutEngine.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/SolverBlueprints.h"
#include "platform/ui/layout/SolverScript.h"

namespace platform::ui {

using layout::LinearExpression;
using layout::Relation;
using layout::SimplexSolver;

namespace {
// Frames fed from outside win over every optional constraint.
constexpr double kEditWeight = 1e7;
// Shared by all engines and only ever rising, so a caller compares two readings instead of
// interpreting one.
uint64_t gBoundaryMarks = 0;
}  // namespace

uint64_t LayoutEngine::boundaryMarks() {
  return gBoundaryMarks;
}

void LayoutEngine::touched() {
  // A fitting engine only measures, so it must not cause a layout pass. A root that is no
  // boundary, or has no superview, is not marked from here either.
  if (freeSize_ || !root_->boundary_ || !root_->superview_) return;
  // Count before marking: setNeedsLayout would hide whether the root was clean. Several changes
  // before the next layout therefore count once.
  if (!root_->needsLayout_) ++gBoundaryMarks;
  root_->setNeedsLayout();
}

void LayoutEngine::structureChanged() {
  structureDirty_ = true;
  touched();
}

void LayoutEngine::safeAreaChanged() {
  if (!usesSafeArea_) return;
  // Insets are baked into the constraints' constants by addAttribute and no record says which
  // ones, so the whole solver is made again.
  structureDirty_ = true;
  touched();
}

void LayoutEngine::boundsOriginChanged(View* v) {
  // Views without an item have no variables here. For the others the new origin enters through
  // forEachEdit, which subtracts the parent's bounds origin from the centre of a view placed by
  // frame.
  if (!contains(v)) return;
  dirty_ = true;
  touched();
}

namespace {
// Spread the priorities so that a higher one wins over several points of
// a lower one, as the platform's engine behaves.
double spreadWeight(float priority) {
  // Every 200 points of priority multiply the weight by ten: 200 gives 10, 250 about 17.8, 750
  // about 5623 and 999 just under 1e5. All of them stay below kEditWeight. Priorities under 1
  // count as 1.
  return std::pow(10.0, std::max(priority, 1.0f) / 200.0);
}
}  // namespace

double priorityWeight(float priority) {
  // Required is a class of its own and not the top of the curve: the solver gives such constraints
  // no error symbols, so they hold or are refused.
  if (priority >= 1000) return SimplexSolver::kRequired;
  // Whole priorities are nearly all there are: worked out once.
  static const auto table = [] {
    std::array<double, 1000> t{};
    for (int p = 0; p < 1000; ++p) t[static_cast<size_t>(p)] = spreadWeight(static_cast<float>(p));
    return t;
  }();
  // Fractions and negative priorities miss the table and are computed on the spot. The check for a
  // whole number keeps 250.5 from being cut down to the entry for 250.
  if (priority >= 0 && priority == std::floor(priority)) return table[static_cast<size_t>(priority)];
  return spreadWeight(priority);
}

LayoutEngine::LayoutEngine(View* root) : root_(root) {}

LayoutEngine::LayoutEngine(View* root, Size target, float hp, float vp)
    : root_(root), freeSize_(true), target_(target), hPriority_(hp), vPriority_(vp) {}

LayoutEngine::~LayoutEngine() = default;

bool LayoutEngine::inTree(const View* v) const {
  // Includes views inside a boundary below the root, although collect does not descend there. A
  // constraint held higher up may name such a view, and it then gets an item.
  return v && (v == root_ || v->isDescendantOf(root_));
}

void LayoutEngine::collect(View* v, std::vector<LayoutConstraint*>& out, size_t& views) {
  ++views;
  // Constraints come out in tree order, a view's own before those of its subviews. The same tree
  // thus yields the same sequence of solver calls.
  for (const auto& c : v->constraints_) out.push_back(c.get());
  for (const auto& s : v->subviews_) {
    // A boundary's subtree has an engine of its own; a fitting size takes everything.
    if (s->boundary_ && !freeSize_) continue;
    collect(s.get(), out, views);
  }
}

// The calls of a build, and what each was made for.
struct LayoutEngine::Build {
  // Ties a call's position in the script to what must learn its id after the run. The item is kept
  // as an index because items_ may still grow and move while the script is written.
  struct Origin {
    enum class Kind : uint8_t { Other, Intrinsic, Constraint } kind = Kind::Other;
    size_t item = 0;
    LayoutConstraint* constraint = nullptr;
  };
  layout::SolverScript script;
  std::vector<Origin> origins;
  LinearExpression scratch;

  // The scratch expression, emptied.
  LinearExpression& expression() {
    // The one scratch object is handed out each time, so an expression must be in the script
    // before the next one is asked for.
    scratch.terms.clear();
    scratch.constant = 0;
    return scratch;
  }

  void add(uint32_t call, Origin origin) {
    // Call numbers count all calls, also those that nobody needs an id for. These gaps stay
    // Kind::Other: registering call 6 first makes seven origins, of which six are Other.
    if (origins.size() <= call) origins.resize(call + 1);
    origins[call] = origin;
  }
};

LayoutEngine::Item& LayoutEngine::addItem(View* v, Build& build) {
  // A view named by several constraints gets its variables once; later requests return the same
  // item.
  if (uint32_t found = index_.find(v); found != layout::PointerIndex::kMissing) return items_[found];
  if (v != root_) addItem(v->superview_, build);  // ancestors first: their frames come first
  layout::SolverScript& script = build.script;
  Item item;
  item.view = v;
  item.left = script.newVariable();
  item.top = script.newVariable();
  item.width = script.newVariable();
  item.height = script.newVariable();
  // The item is indexed before its constraints are written, and addressed by position from here
  // on, since an earlier reference into items_ would not survive growth.
  size_t at = items_.size();
  items_.push_back(item);
  index_.set(v, static_cast<uint32_t>(at));
  Item& it = items_[at];
  if (v == root_) {
    // The root sits at 0,0, which makes its coordinates the common system for all other items.
    // Without this the whole tree could slide freely.
    script.addConstraint(build.expression().add(it.left, 1), Relation::Equal, SimplexSolver::kRequired);
    script.addConstraint(build.expression().add(it.top, 1), Relation::Equal, SimplexSolver::kRequired);
    if (freeSize_) {
      LinearExpression& w = build.expression();
      // Width minus target equals zero, at the given priority only: content that needs more room
      // with a stronger constraint can push the fitting size away from the target.
      w.add(it.width, 1).constant = -target_.width;
      script.addConstraint(w, Relation::Equal, priorityWeight(hPriority_));
      LinearExpression& h = build.expression();
      h.add(it.height, 1).constant = -target_.height;
      script.addConstraint(h, Relation::Equal, priorityWeight(vPriority_));
      addIntrinsic(at, build);
    } else {
      // An edited root takes its size from its bounds, so addIntrinsic and shiftIntrinsic leave it
      // alone.
      it.edited = true;
      script.addEditVariable(it.width, kEditWeight);
      script.addEditVariable(it.height, kEditWeight);
    }
  } else if (v->translatesMask_) {
    // Position is fed relative to the superview, because that is what the frame states. The
    // required ties then give the absolute position: with the parent at left 100 and relX at 20,
    // left becomes 120, and it follows when the solver moves the parent.
    it.edited = true;
    it.relX = script.newVariable();
    it.relY = script.newVariable();
    // The superview has its item already through the recursion above; otherwise itemOf would
    // throw.
    const Item& parent = itemOf(v->superview_);
    script.addConstraint(build.expression().add(it.left, 1).add(parent.left, -1).add(it.relX, -1),
                         Relation::Equal, SimplexSolver::kRequired);
    script.addConstraint(build.expression().add(it.top, 1).add(parent.top, -1).add(it.relY, -1),
                         Relation::Equal, SimplexSolver::kRequired);
    for (auto var : {it.relX, it.relY, it.width, it.height}) script.addEditVariable(var, kEditWeight);
  } else {
    addIntrinsic(at, build);
  }
  return items_[at];
}

template <class Add>
void LayoutEngine::forEachIntrinsic(Item& item, Size size, LinearExpression& e, Add&& add) const {
  // Edited views get their size from their frame, and an intrinsic size would compete with it.
  if (item.edited) return;
  auto axis = [&](layout::VarId var, double value, LayoutAxis a) {
    const auto i = static_cast<size_t>(a);
    // Noted even when negative, so that shiftIntrinsic can later tell that the axis had no
    // constraints.
    item.intrinsicSize[i] = value;
    if (value < 0) return;
    const double hug = priorityWeight(item.view->contentHuggingPriority(a));
    const double resist = priorityWeight(item.view->contentCompressionResistancePriority(a));
    // Weights lie in pairs: horizontal hugging and resistance at 0 and 1, vertical ones at 2 and
    // 3. shiftIntrinsic compares against the same places.
    item.intrinsicWeight[2 * i] = hug;
    item.intrinsicWeight[2 * i + 1] = resist;
    e.terms.clear();
    // For a size of 40 the expression is "width - 40". Hugging wants it at most 0, resistance at
    // least 0, so each side can be given up at its own weight.
    e.add(var, 1).constant = -value;
    // The resistance goes in only where the hugging did (a required
    // hugging the other constraints break keeps neither).
    add(e, Relation::LessOrEqual, hug, false);
    add(e, Relation::GreaterOrEqual, resist, true);
  };
  axis(item.width, size.width, LayoutAxis::Horizontal);
  axis(item.height, size.height, LayoutAxis::Vertical);
}

void LayoutEngine::addIntrinsic(size_t at, Build& build) {
  Item& item = items_[at];
  if (item.edited) return;
  // Only writes the calls down. The ids exist once the script has run, and rebuild then files them
  // in the item through these origins.
  forEachIntrinsic(item, item.view->intrinsicContentSize(), build.scratch,
                   [&](const LinearExpression& e, Relation rel, double weight, bool afterSuccess) {
                     build.add(build.script.addConstraint(e, rel, weight, afterSuccess),
                               {Build::Origin::Kind::Intrinsic, at});
                   });
}

void LayoutEngine::addIntrinsic(Item& item, Size size) {
  // The old constraints must go first, or the old size would keep pulling against the new one.
  for (uint8_t i = 0; i < item.intrinsicCount; ++i) solver_->removeConstraint(item.intrinsic[i]);
  item.intrinsicCount = 0;
  bool held = true;
  LinearExpression scratch;
  forEachIntrinsic(item, size, scratch,
                   [&](const LinearExpression& e, Relation rel, double weight, bool afterSuccess) {
                     // The second of a pair is skipped when the first was refused, the same rule
                     // that afterSuccess expresses in a script. Each hugging call sets held anew,
                     // so a failure on one axis does not affect the other.
                     if (afterSuccess && !held) return;
                     try {
                       // The right side of the assignment is evaluated first, so a throw leaves
                       // intrinsicCount untouched and the used part of the array holds valid ids
                       // only.
                       item.intrinsic[item.intrinsicCount++] = solver_->addConstraint(e, rel, weight);
                       held = true;
                     } catch (const std::exception&) {
                       // A required hugging or resistance that the other constraints break.
                       held = false;
                     }
                   });
}

bool LayoutEngine::shiftIntrinsic(Item& item, Size size, bool& changed) {
  changed = false;
  const std::array<double, 2> sizes{size.width, size.height};
  uint8_t expected = 0;
  // All checks run before the first constant moves. A false return therefore leaves solver and
  // item as they were, ready for addIntrinsic.
  for (size_t i = 0; i < 2; ++i) {
    // An axis that comes or goes changes which constraints there are.
    if ((sizes[i] < 0) != (item.intrinsicSize[i] < 0)) return false;
    if (sizes[i] < 0) continue;
    const auto a = static_cast<LayoutAxis>(i);
    if (priorityWeight(item.view->contentHuggingPriority(a)) != item.intrinsicWeight[2 * i] ||
        priorityWeight(item.view->contentCompressionResistancePriority(a)) !=
            item.intrinsicWeight[2 * i + 1]) {
      return false;
    }
    // Required ones may not hold at another size: those are made again.
    if (item.intrinsicWeight[2 * i] >= SimplexSolver::kRequired ||
        item.intrinsicWeight[2 * i + 1] >= SimplexSolver::kRequired) {
      return false;
    }
    expected += 2;
  }
  // Every one of them went in (none dropped as unsatisfiable).
  if (item.intrinsicCount != expected) return false;
  // The ids lie packed, without gaps for an absent axis: a view with only a height has its pair at
  // 0 and 1. Hence a running position and not 2 * i.
  uint8_t next = 0;
  for (size_t i = 0; i < 2; ++i) {
    if (sizes[i] < 0) continue;
    // The constraints read "dimension - size", so the constant falls by what the size grows.
    const double delta = item.intrinsicSize[i] - sizes[i];
    if (delta != 0) {
      changed = true;
      solver_->shiftConstant(item.intrinsic[next], delta);
      solver_->shiftConstant(item.intrinsic[next + 1], delta);
      item.intrinsicSize[i] = sizes[i];
    }
    next += 2;
  }
  return true;
}

void LayoutEngine::addAttribute(LinearExpression& e, const Item& it, int attribute, double scale) const {
  auto a = static_cast<LayoutAttribute>(attribute);
  // Insets are asked for only where a safe edge needs them; for the other attributes they stay
  // unused.
  EdgeInsets safe;
  if (a == LayoutAttribute::SafeLeft || a == LayoutAttribute::SafeRight || a == LayoutAttribute::SafeTop ||
      a == LayoutAttribute::SafeBottom) {
    safe = it.view->safeAreaInsets();
  }
  auto term = [&](layout::VarId v, double c) { e.add(v, scale * c); };
  switch (a) {
    case LayoutAttribute::Left:
    // Leading is always the left edge and Trailing the right one; writing direction plays no part
    // here.
    case LayoutAttribute::Leading:
      term(it.left, 1);
      break;
    case LayoutAttribute::SafeLeft:
      term(it.left, 1);
      e.constant += scale * safe.left;
      break;
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
      term(it.left, 1);
      term(it.width, 1);
      break;
    case LayoutAttribute::SafeRight:
      term(it.left, 1);
      term(it.width, 1);
      // The inset moves the edge inwards: left 0, width 300 and a right inset of 20 give 280.
      // Scale applies to the inset too, so a negated second attribute stays consistent.
      e.constant += scale * -safe.right;
      break;
    case LayoutAttribute::Top:
      term(it.top, 1);
      break;
    case LayoutAttribute::SafeTop:
      term(it.top, 1);
      e.constant += scale * safe.top;
      break;
    case LayoutAttribute::Bottom:
      term(it.top, 1);
      term(it.height, 1);
      break;
    case LayoutAttribute::SafeBottom:
      term(it.top, 1);
      term(it.height, 1);
      e.constant += scale * -safe.bottom;
      break;
    case LayoutAttribute::Width:
      term(it.width, 1);
      break;
    case LayoutAttribute::Height:
      term(it.height, 1);
      break;
    case LayoutAttribute::CenterX:
      term(it.left, 1);
      // Left 10 and width 40 give a centre of 10 + 0.5 * 40 = 30.
      term(it.width, 0.5);
      break;
    case LayoutAttribute::CenterY:
      term(it.top, 1);
      term(it.height, 0.5);
      break;
    case LayoutAttribute::NotAnAttribute:
      break;
  }
}

const LayoutEngine::Item& LayoutEngine::itemOf(const View* v) const {
  uint32_t at = index_.find(v);
  // Missing views end the operation here, so callers first make sure that every view of a
  // constraint has an item.
  if (at == layout::PointerIndex::kMissing) throw std::out_of_range("view not in the layout engine");
  return items_[at];
}

Relation LayoutEngine::expressionOf(const LayoutConstraint* c, LinearExpression& e) {
  auto safe = [](LayoutAttribute a) {
    return a == LayoutAttribute::SafeLeft || a == LayoutAttribute::SafeRight ||
           a == LayoutAttribute::SafeTop || a == LayoutAttribute::SafeBottom;
  };
  // Only ever switched on here and reset by rebuild. After the last such constraint is removed it
  // may stay set, which costs no more than an extra rebuild.
  if (safe(c->firstAttr_) || safe(c->secondAttr_)) usesSafeArea_ = true;
  const Item& first = itemOf(c->first_);
  e.terms.clear();
  e.constant = 0;
  addAttribute(e, first, static_cast<int>(c->firstAttr_), 1);
  if (c->second_ && c->secondAttr_ != LayoutAttribute::NotAnAttribute) {
    // The second side moves over to the left, hence the minus. "a.width = 2 * b.width + 8" becomes
    // "a.width - 2 * b.width - 8 = 0", with the same relation against zero.
    addAttribute(e, itemOf(c->second_), static_cast<int>(c->secondAttr_), -c->multiplier_);
  }
  e.constant -= c->constant_;
  return c->relation_ == LayoutRelation::Equal             ? Relation::Equal
         : c->relation_ == LayoutRelation::LessThanOrEqual ? Relation::LessOrEqual
                                                           : Relation::GreaterOrEqual;
}

void LayoutEngine::addConstraintToSolver(LayoutConstraint* c) {
  LinearExpression e;
  // Each of the two attributes contributes at most two terms.
  e.terms.reserve(4);
  Relation rel = expressionOf(c, e);
  try {
    installed_.set(c, solver_->addConstraint(e, rel, priorityWeight(c->priority_)));
  } catch (const std::exception&) {
    // As the platform does: break the constraint and carry on.
    unsatisfiable_.push_back(c);
  }
}

bool LayoutEngine::rebuild() {
  // Everything that refers to the old solver goes with it: variables in items_, ids in installed_
  // and the list of dropped constraints.
  solver_ = std::make_unique<SimplexSolver>();
  items_.clear();
  index_.clear();
  installed_.clear();
  unsatisfiable_.clear();
  usesSafeArea_ = false;

  std::vector<LayoutConstraint*> all;
  size_t views = 0;
  collect(root_, all, views);
  installed_.reserve(all.size());
  index_.reserve(views);
  items_.reserve(views);
  // The calls are written down first and made in one go, so that a tree of
  // a shape solved before (the next cell of a list) replays that build.
  Build build;
  // Room for every call: the constraints, and per view its intrinsic size
  // or its frame's edits and their values.
  const size_t calls = all.size() + 8 * views + 4;
  build.script.reserve(calls, 3 * calls);
  build.origins.reserve(calls);
  addItem(root_, build);
  std::vector<LayoutConstraint*> usable;
  usable.reserve(all.size());
  for (auto* c : all) {
    // A constraint that reaches outside the tree is left out without counting as unsatisfiable.
    if (!inTree(c->first_)) continue;
    if (c->second_ && !inTree(c->second_)) continue;
    // Items for all constraints are made before any constraint is written, so that expressionOf
    // finds both views. Views that no usable constraint names, directly or as an ancestor, get no
    // item.
    addItem(c->first_, build);
    if (c->second_) addItem(c->second_, build);
    usable.push_back(c);
  }
  for (auto* c : usable) {
    LinearExpression& e = build.scratch;
    // expressionOf empties the scratch itself and also sets usesSafeArea_ again for the new
    // solver.
    Relation rel = expressionOf(c, e);
    build.add(build.script.addConstraint(e, rel, priorityWeight(c->priority_)),
              {Build::Origin::Kind::Constraint, 0, c});
  }
  // The edit variables' first values, as feedEdits would suggest them next.
  forEachEdit([&](layout::VarId var, double value) { build.script.suggestValue(var, value); });
  structureDirty_ = false;
  // The flag stays up until solveIfNeeded has read the solution out; it is cleared there.
  dirty_ = true;

  std::vector<layout::ConstraintId> ids;
  bool fed = layout::SolverBlueprints::shared().run(build.script, *solver_, ids);
  for (size_t i = 0; i < build.origins.size(); ++i) {
    const Build::Origin& o = build.origins[i];
    if (o.kind == Build::Origin::Kind::Intrinsic) {
      Item& item = items_[o.item];
      // An id of 0 means the call added nothing. Skipping those packs the ids, which
      // shiftIntrinsic notices as a count lower than expected.
      if (ids[i]) item.intrinsic[item.intrinsicCount++] = ids[i];
    } else if (o.kind == Build::Origin::Kind::Constraint) {
      if (ids[i]) {
        installed_.set(o.constraint, ids[i]);
      } else {
        // As the platform does: break the constraint and carry on.
        unsatisfiable_.push_back(o.constraint);
      }
    }
  }
  return fed;
}

void LayoutEngine::constraintAdded(LayoutConstraint* c) {
  touched();
  // With a rebuild due there is nothing to add to: collect will find the constraint on its view.
  if (structureDirty_ || !solver_) return;
  // Variables are created in rebuild only, so a constraint on a view without an item cannot be
  // added in place.
  if (!contains(c->first_) || (c->second_ && !contains(c->second_))) {
    structureDirty_ = true;
    return;
  }
  addConstraintToSolver(c);
  dirty_ = true;
}

void LayoutEngine::constraintRemoved(LayoutConstraint* c) {
  // The constraint serves purely as a key here and is never dereferenced. An entry in installed_
  // also proves that a solver exists.
  if (uint32_t id = installed_.find(c); id != layout::PointerIndex::kMissing) {
    try {
      solver_->removeConstraint(id);
    } catch (const std::exception&) {
      structureDirty_ = true;  // start over rather than trust the tableau
    }
    installed_.erase(c);
    dirty_ = true;
    touched();
  }
  // A dropped constraint was never installed, so it must leave this list separately or the pointer
  // would remain after the constraint is gone.
  std::erase(unsatisfiable_, c);
}

void LayoutEngine::constraintChanged(LayoutConstraint* c) {
  if (structureDirty_ || !solver_) return;
  // Taking it out and adding it again covers a change of constant, multiplier or priority alike.
  // If the removal asked for a rebuild, the second call stops early and the rebuild picks up the
  // new values.
  constraintRemoved(c);
  constraintAdded(c);
}

void LayoutEngine::intrinsicSizeChanged(View* v) {
  if (structureDirty_ || !solver_) return;
  uint32_t at = index_.find(v);
  if (at == layout::PointerIndex::kMissing) return;
  Item& item = items_[at];
  if (!item.edited) {
    // Reused cells set new texts of the same kind over and over: most of
    // these keep every constraint and move only its size.
    const Size size = item.view->intrinsicContentSize();
    bool changed = false;
    try {
      // Try the cheap move first; constraints are made anew only if an axis, a weight or a refused
      // constraint stands in the way.
      if (!shiftIntrinsic(item, size, changed)) {
        addIntrinsic(item, size);
        changed = true;
      }
    } catch (const std::exception&) {
      structureDirty_ = true;  // start over rather than trust the tableau
      changed = true;
    }
    // An equal size ends here, without a solve or a layout pass.
    if (!changed) return;
  }
  dirty_ = true;
  touched();
}

void LayoutEngine::frameChanged(View* v) {
  uint32_t at = index_.find(v);
  // For a view placed by constraints the frame is a result. Reacting to it would make every layout
  // pass trigger the next one.
  if (at != layout::PointerIndex::kMissing && items_[at].edited) {
    dirty_ = true;
    touched();
  }
}

template <class Suggest>
void LayoutEngine::forEachEdit(Suggest&& suggest) const {
  for (const auto& it : items_) {
    if (!it.edited) continue;
    const View* v = it.view;
    Size size = v->bounds_.size;
    // The root's position is not fed, being fixed at 0,0.
    if (v == root_) {
      suggest(it.width, size.width);
      suggest(it.height, size.height);
      continue;
    }
    const View* parent = v->superview_;
    // Gives the offset from the parent's visible origin: centre 50, width 20 and a parent origin
    // of 10 yield 50 - 10 - 10 = 30. frameFor adds that origin back.
    suggest(it.relX, v->center_.x - size.width / 2 - parent->bounds_.origin.x);
    suggest(it.relY, v->center_.y - size.height / 2 - parent->bounds_.origin.y);
    suggest(it.width, size.width);
    suggest(it.height, size.height);
  }
}

void LayoutEngine::feedEdits() {
  forEachEdit([&](layout::VarId var, double value) { solver_->suggestValue(var, value); });
}

void LayoutEngine::solveIfNeeded() {
  if (!structureDirty_ && !dirty_) return;
  bool fed = false;
  try {
    if (structureDirty_) {
      fed = rebuild();  // its build feeds the edit variables too
    } else {
      feedEdits();
      fed = true;
    }
  } catch (const std::exception&) {
  }
  // Either the incremental feed or the first build failed, and the tableau may be half changed. A
  // second attempt starts from an empty solver.
  if (!fed) {
    try {
      rebuild();
    } catch (const std::exception&) {
      // Leave the last good frames in place.
    }
  }
  dirty_ = false;
  // Pivots change rows only; value() sees the new solution after this call.
  solver_->updateVariables();
  for (auto& it : items_) {
    if (it.edited) continue;
    Rect r = rectOf(it);
    // Exact comparison works because rectOf rounds. After a rebuild, last is a default Rect, so
    // the items are compared with that and not with their previous rectangles.
    if (r != it.last) {
      it.last = r;
      if (it.view->superview_) it.view->superview_->setNeedsLayout();
    }
  }
}

Rect LayoutEngine::absoluteRect(const View* v) const {
  uint32_t found = index_.find(v);
  if (found == layout::PointerIndex::kMissing) return {};
  return rectOf(items_[found]);
}

Rect LayoutEngine::rectOf(const Item& it) const {
  auto val = [&](layout::VarId id) {
    double x = solver_->value(id);
    // Keep frames free of -0 and rounding dust.
    double r = std::round(x * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;
  };
  return {val(it.left), val(it.top), val(it.width), val(it.height)};
}

std::optional<Rect> LayoutEngine::frameFor(const View* v) const {
  uint32_t found = index_.find(v);
  // No frame for views placed by frame, as theirs is the input, nor for those without a superview
  // to be relative to.
  if (found == layout::PointerIndex::kMissing || items_[found].edited || !v->superview_) return std::nullopt;
  // Solved just now and unchanged since: the rectangle kept from the solve.
  const Item& item = items_[found];
  Rect abs = item.last;
  const View* parent = v->superview_;
  Rect pAbs = absoluteRect(parent);
  // Absolute left 120 in a parent at 100 whose bounds origin is 5 gives 120 - 100 + 5 = 25.
  return Rect{abs.x() - pAbs.x() + parent->bounds_.origin.x, abs.y() - pAbs.y() + parent->bounds_.origin.y,
              abs.width(), abs.height()};
}

}  // namespace platform::ui
