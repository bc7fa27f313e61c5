#include "platform/ui/layout/LayoutEngine.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace platform::ui {

using layout::LinearExpression;
using layout::Relation;
using layout::SimplexSolver;

namespace {
// Frames fed from outside win over every optional constraint.
constexpr double kEditWeight = 1e7;
uint64_t gBoundaryMarks = 0;
}  // namespace

uint64_t LayoutEngine::boundaryMarks() {
  return gBoundaryMarks;
}

void LayoutEngine::touched() {
  if (freeSize_ || !root_->boundary_ || !root_->superview_) return;
  if (!root_->needsLayout_) ++gBoundaryMarks;
  root_->setNeedsLayout();
}

void LayoutEngine::structureChanged() {
  structureDirty_ = true;
  touched();
}

void LayoutEngine::safeAreaChanged() {
  if (!usesSafeArea_) return;
  structureDirty_ = true;
  touched();
}

void LayoutEngine::boundsOriginChanged(View* v) {
  if (!contains(v)) return;
  dirty_ = true;
  touched();
}

namespace {
// Spread the priorities so that a higher one wins over several points of
// a lower one, as the platform's engine behaves.
double spreadWeight(float priority) {
  return std::pow(10.0, std::max(priority, 1.0f) / 200.0);
}
}  // namespace

double priorityWeight(float priority) {
  if (priority >= 1000) return SimplexSolver::kRequired;
  // Whole priorities are nearly all there are: worked out once.
  static const auto table = [] {
    std::array<double, 1000> t{};
    for (int p = 0; p < 1000; ++p) t[static_cast<size_t>(p)] = spreadWeight(static_cast<float>(p));
    return t;
  }();
  if (priority >= 0 && priority == std::floor(priority)) return table[static_cast<size_t>(priority)];
  return spreadWeight(priority);
}

LayoutEngine::LayoutEngine(View* root) : root_(root) {}

LayoutEngine::LayoutEngine(View* root, Size target, float hp, float vp)
    : root_(root), freeSize_(true), target_(target), hPriority_(hp), vPriority_(vp) {}

LayoutEngine::~LayoutEngine() = default;

bool LayoutEngine::inTree(const View* v) const {
  return v && (v == root_ || v->isDescendantOf(root_));
}

void LayoutEngine::collect(View* v, std::vector<LayoutConstraint*>& out, size_t& views) {
  ++views;
  for (const auto& c : v->constraints_) out.push_back(c.get());
  for (const auto& s : v->subviews_) {
    // A boundary's subtree has an engine of its own; a fitting size takes everything.
    if (s->boundary_ && !freeSize_) continue;
    collect(s.get(), out, views);
  }
}

LayoutEngine::Item& LayoutEngine::addItem(View* v) {
  auto found = index_.find(v);
  if (found != index_.end()) return items_[found->second];
  if (v != root_) addItem(v->superview_);  // ancestors first: their frames come first
  Item item;
  item.view = v;
  item.left = solver_->newVariable();
  item.top = solver_->newVariable();
  item.width = solver_->newVariable();
  item.height = solver_->newVariable();
  size_t at = items_.size();
  items_.push_back(item);
  index_[v] = at;
  Item& it = items_[at];
  if (v == root_) {
    LinearExpression l, t;
    solver_->addConstraint(l.add(it.left, 1), Relation::Equal, SimplexSolver::kRequired);
    solver_->addConstraint(t.add(it.top, 1), Relation::Equal, SimplexSolver::kRequired);
    if (freeSize_) {
      LinearExpression w, h;
      w.add(it.width, 1).constant = -target_.width;
      h.add(it.height, 1).constant = -target_.height;
      solver_->addConstraint(w, Relation::Equal, priorityWeight(hPriority_));
      solver_->addConstraint(h, Relation::Equal, priorityWeight(vPriority_));
      addIntrinsic(it);
    } else {
      it.edited = true;
      solver_->addEditVariable(it.width, kEditWeight);
      solver_->addEditVariable(it.height, kEditWeight);
    }
  } else if (v->translatesMask_) {
    it.edited = true;
    it.relX = solver_->newVariable();
    it.relY = solver_->newVariable();
    const Item& parent = items_[index_.at(v->superview_)];
    LinearExpression x, y;
    x.add(it.left, 1).add(parent.left, -1).add(it.relX, -1);
    y.add(it.top, 1).add(parent.top, -1).add(it.relY, -1);
    solver_->addConstraint(x, Relation::Equal, SimplexSolver::kRequired);
    solver_->addConstraint(y, Relation::Equal, SimplexSolver::kRequired);
    for (auto var : {it.relX, it.relY, it.width, it.height}) solver_->addEditVariable(var, kEditWeight);
  } else {
    addIntrinsic(it);
  }
  return items_[at];
}

void LayoutEngine::addIntrinsic(Item& item) {
  for (auto id : item.intrinsic) solver_->removeConstraint(id);
  item.intrinsic.clear();
  if (item.edited) return;
  Size size = item.view->intrinsicContentSize();
  auto add = [&](layout::VarId var, double value, LayoutAxis axis) {
    if (value < 0) return;
    LinearExpression e;
    e.add(var, 1).constant = -value;
    float hug = item.view->contentHuggingPriority(axis);
    float comp = item.view->contentCompressionResistancePriority(axis);
    try {
      item.intrinsic.push_back(solver_->addConstraint(e, Relation::LessOrEqual, priorityWeight(hug)));
      item.intrinsic.push_back(solver_->addConstraint(e, Relation::GreaterOrEqual, priorityWeight(comp)));
    } catch (const std::exception&) {
      // A required hugging or resistance that the other constraints break.
    }
  };
  add(item.width, size.width, LayoutAxis::Horizontal);
  add(item.height, size.height, LayoutAxis::Vertical);
}

void LayoutEngine::addAttribute(LinearExpression& e, const Item& it, int attribute, double scale) const {
  auto a = static_cast<LayoutAttribute>(attribute);
  EdgeInsets safe;
  if (a == LayoutAttribute::SafeLeft || a == LayoutAttribute::SafeRight || a == LayoutAttribute::SafeTop ||
      a == LayoutAttribute::SafeBottom) {
    safe = it.view->safeAreaInsets();
  }
  auto term = [&](layout::VarId v, double c) { e.add(v, scale * c); };
  switch (a) {
    case LayoutAttribute::Left:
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

void LayoutEngine::addConstraintToSolver(LayoutConstraint* c) {
  auto safe = [](LayoutAttribute a) {
    return a == LayoutAttribute::SafeLeft || a == LayoutAttribute::SafeRight ||
           a == LayoutAttribute::SafeTop || a == LayoutAttribute::SafeBottom;
  };
  if (safe(c->firstAttr_) || safe(c->secondAttr_)) usesSafeArea_ = true;
  const Item& first = items_[index_.at(c->first_)];
  LinearExpression e;
  e.terms.reserve(4);
  addAttribute(e, first, static_cast<int>(c->firstAttr_), 1);
  if (c->second_ && c->secondAttr_ != LayoutAttribute::NotAnAttribute) {
    addAttribute(e, items_[index_.at(c->second_)], static_cast<int>(c->secondAttr_), -c->multiplier_);
  }
  e.constant -= c->constant_;
  Relation rel = c->relation_ == LayoutRelation::Equal             ? Relation::Equal
                 : c->relation_ == LayoutRelation::LessThanOrEqual ? Relation::LessOrEqual
                                                                   : Relation::GreaterOrEqual;
  try {
    installed_[c] = solver_->addConstraint(e, rel, priorityWeight(c->priority_));
  } catch (const std::exception&) {
    // As the platform does: break the constraint and carry on.
    unsatisfiable_.push_back(c);
  }
}

void LayoutEngine::rebuild() {
  solver_ = std::make_unique<SimplexSolver>();
  items_.clear();
  index_.clear();
  installed_.clear();
  unsatisfiable_.clear();
  usesSafeArea_ = false;

  std::vector<LayoutConstraint*> all;
  size_t views = 0;
  collect(root_, all, views);
  // Four variables a view (six placed by frame); its intrinsic size and the
  // root's frame add a few constraints each.
  solver_->reserve(6 * views, all.size() + 4 * views + 4);
  installed_.reserve(all.size());
  items_.reserve(views);
  addItem(root_);
  std::vector<LayoutConstraint*> usable;
  usable.reserve(all.size());
  for (auto* c : all) {
    if (!inTree(c->first_)) continue;
    if (c->second_ && !inTree(c->second_)) continue;
    addItem(c->first_);
    if (c->second_) addItem(c->second_);
    usable.push_back(c);
  }
  for (auto* c : usable) addConstraintToSolver(c);
  structureDirty_ = false;
  dirty_ = true;
}

void LayoutEngine::constraintAdded(LayoutConstraint* c) {
  touched();
  if (structureDirty_ || !solver_) return;
  if (!contains(c->first_) || (c->second_ && !contains(c->second_))) {
    structureDirty_ = true;
    return;
  }
  addConstraintToSolver(c);
  dirty_ = true;
}

void LayoutEngine::constraintRemoved(LayoutConstraint* c) {
  auto it = installed_.find(c);
  if (it != installed_.end()) {
    try {
      solver_->removeConstraint(it->second);
    } catch (const std::exception&) {
      structureDirty_ = true;  // start over rather than trust the tableau
    }
    installed_.erase(it);
    dirty_ = true;
    touched();
  }
  std::erase(unsatisfiable_, c);
}

void LayoutEngine::constraintChanged(LayoutConstraint* c) {
  if (structureDirty_ || !solver_) return;
  constraintRemoved(c);
  constraintAdded(c);
}

void LayoutEngine::intrinsicSizeChanged(View* v) {
  if (structureDirty_ || !solver_) return;
  auto it = index_.find(v);
  if (it == index_.end()) return;
  addIntrinsic(items_[it->second]);
  dirty_ = true;
  touched();
}

void LayoutEngine::frameChanged(View* v) {
  auto it = index_.find(v);
  if (it != index_.end() && items_[it->second].edited) {
    dirty_ = true;
    touched();
  }
}

void LayoutEngine::feedEdits() {
  for (const auto& it : items_) {
    if (!it.edited) continue;
    const View* v = it.view;
    Size size = v->bounds_.size;
    if (v == root_) {
      solver_->suggestValue(it.width, size.width);
      solver_->suggestValue(it.height, size.height);
      continue;
    }
    const View* parent = v->superview_;
    solver_->suggestValue(it.relX, v->center_.x - size.width / 2 - parent->bounds_.origin.x);
    solver_->suggestValue(it.relY, v->center_.y - size.height / 2 - parent->bounds_.origin.y);
    solver_->suggestValue(it.width, size.width);
    solver_->suggestValue(it.height, size.height);
  }
}

void LayoutEngine::solveIfNeeded() {
  if (structureDirty_) rebuild();
  if (!dirty_) return;
  dirty_ = false;
  try {
    feedEdits();
  } catch (const std::exception&) {
    try {
      rebuild();
      dirty_ = false;
      feedEdits();
    } catch (const std::exception&) {
      // Leave the last good frames in place.
    }
  }
  solver_->updateVariables();
  for (auto& it : items_) {
    if (it.edited) continue;
    Rect r = rectOf(it);
    if (r != it.last) {
      it.last = r;
      if (it.view->superview_) it.view->superview_->setNeedsLayout();
    }
  }
}

Rect LayoutEngine::absoluteRect(const View* v) const {
  auto found = index_.find(v);
  if (found == index_.end()) return {};
  return rectOf(items_[found->second]);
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
  auto found = index_.find(v);
  if (found == index_.end() || items_[found->second].edited || !v->superview_) return std::nullopt;
  // Solved just now and unchanged since: the rectangle kept from the solve.
  const Item& item = items_[found->second];
  Rect abs = item.last;
  const View* parent = v->superview_;
  Rect pAbs = absoluteRect(parent);
  return Rect{abs.x() - pAbs.x() + parent->bounds_.origin.x, abs.y() - pAbs.y() + parent->bounds_.origin.y,
              abs.width(), abs.height()};
}

}  // namespace platform::ui
