#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/layout/LayoutEngine.h"

namespace platform::ui {

namespace {
// Calls `f` on each view of a copy of `views` that keeps them alive: every
// walk over the subviews that calls out (hooks, layout, safe-area changes) may
// see the list change under it. Small lists (nearly all) are copied on the
// stack, as layout passes run per frame.
template <class F>
void forEachInSnapshot(const std::vector<std::shared_ptr<View>>& views, F f) {
  constexpr size_t kInline = 8;
  if (views.size() > kInline) {
    auto copy = views;
    for (auto& v : copy) f(*v);
    return;
  }
  std::shared_ptr<View> copy[kInline];
  size_t n = views.size();
  for (size_t i = 0; i < n; ++i) copy[i] = views[i];
  for (size_t i = 0; i < n; ++i) f(*copy[i]);
}
}  // namespace

View::View() : layer_(std::make_shared<Layer>()) {
  layer_->view_ = this;
}

View::View(const Rect& frame) : View() {
  setFrame(frame);
}

View::~View() {
  std::vector<View*> stack;
  for (auto& s : subviews_) {
    s->superview_ = nullptr;
    stack.push_back(s.get());
  }
  while (!stack.empty()) {
    View* v = stack.back();
    stack.pop_back();
    // Subviews held elsewhere outlive this view: they leave its window
    // without hearing about it (no virtual calls from a destructor).
    v->window_ = nullptr;
    for (auto& s : v->subviews_) stack.push_back(s.get());
  }
  layer_->view_ = nullptr;
  for (auto& c : constraints_) c->holder_ = nullptr;
  for (auto& g : gestures_) g->setView(nullptr);
}

// --- Geometry ----------------------------------------------------------------

Rect View::frame() const {
  Rect local{-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height()};
  Rect r = transform_.isIdentity() ? local : transform_.apply(local);
  return r.offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame) {
  TOLVAN_ASSERT_MAIN();
  Rect f = frame.standardized();
  Size old = bounds_.size;
  Point oldCenter = center_;
  Rect oldBounds = bounds_;
  if (transform_.isIdentity()) {
    bounds_.size = f.size;
  } else {
    // With a transform the frame is not well defined; keep the size, move the centre.
  }
  center_ = f.center();
  layer_->setBounds(bounds_);
  layer_->setPosition(center_);
  if (view_animation::active()) {
    if (oldCenter != center_) view_animation::record(*layer_, "position", oldCenter, center_);
    if (oldBounds != bounds_) view_animation::record(*layer_, "bounds", oldBounds, bounds_);
  }
  if (old != bounds_.size) boundsSizeChanged(old);
  if (old != bounds_.size || oldCenter != center_) notifyEnginesOfFrame(old != bounds_.size);
}

void View::setBounds(const Rect& b) {
  TOLVAN_ASSERT_MAIN();
  Rect nb = b;
  nb.size.width = std::abs(nb.size.width);
  nb.size.height = std::abs(nb.size.height);
  Size old = bounds_.size;
  Point oldOrigin = bounds_.origin;
  if (view_animation::active() && nb != bounds_) view_animation::record(*layer_, "bounds", bounds_, nb);
  bounds_ = nb;
  layer_->setBounds(bounds_);
  if (old != bounds_.size) boundsSizeChanged(old);
  if (old != bounds_.size || oldOrigin != bounds_.origin) {
    notifyEnginesOfFrame(old != bounds_.size);
    if (oldOrigin != bounds_.origin) {
      // Subviews placed by constraints move with the bounds origin: their
      // frames are re-applied, and those placed by frame are fed again.
      setNeedsLayout();
      if (auto* e = layoutEngine()) e->boundsOriginChanged(this);
    }
  }
}

void View::setCenter(Point c) {
  if (c == center_) return;
  if (view_animation::active()) view_animation::record(*layer_, "position", center_, c);
  center_ = c;
  layer_->setPosition(c);
  notifyEnginesOfFrame(false);
}

void View::setTransform(const AffineTransform& t) {
  if (view_animation::active() && t != transform_)
    view_animation::record(*layer_, "transform", transform_, t);
  transform_ = t;
  layer_->setTransform(t);
}

void View::boundsSizeChanged(const Size& oldSize) {
  setNeedsLayout();
  if (autoresizesSubviews_) autoresizeSubviews(oldSize);
  if (!subviews_.empty()) notifySafeAreaChanged();
}

void View::autoresizeSubviews(const Size& oldSize) {
  double dw = bounds_.size.width - oldSize.width;
  double dh = bounds_.size.height - oldSize.height;
  // setFrame reaches subclasses, which may change this list.
  forEachInSnapshot(subviews_, [&](View& s) {
    View* sub = &s;
    uint32_t m = sub->autoresizingMask_;
    if (sub->superview_ != this || m == AutoresizingNone || !sub->translatesMask_) return;
    Rect f = sub->frame();
    // Share the change among the flexible parts in proportion to their sizes.
    auto distribute = [](double delta, double before, double size, double after, bool fb, bool fs, bool fa,
                         double& outPos, double& outSize) {
      double flexible = (fb ? before : 0) + (fs ? size : 0) + (fa ? after : 0);
      int count = (fb ? 1 : 0) + (fs ? 1 : 0) + (fa ? 1 : 0);
      if (count == 0) return;
      auto share = [&](bool f, double part) {
        if (!f) return 0.0;
        return flexible > 0 ? delta * part / flexible : delta / count;
      };
      outPos += share(fb, before);
      outSize += share(fs, size);
    };
    double x = f.x(), w = f.width(), y = f.y(), h = f.height();
    distribute(dw, f.x(), f.width(), oldSize.width - f.maxX(), m & AutoresizingFlexibleLeftMargin,
               m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin, x, w);
    distribute(dh, f.y(), f.height(), oldSize.height - f.maxY(), m & AutoresizingFlexibleTopMargin,
               m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin, y, h);
    sub->setFrame({x, y, std::max(0.0, w), std::max(0.0, h)});
  });
}

// --- Look ------------------------------------------------------------------

double View::alpha() const {
  return layer_->opacity();
}
void View::setAlpha(double a) {
  a = std::clamp(a, 0.0, 1.0);
  if (view_animation::active() && a != layer_->opacity())
    view_animation::record(*layer_, "opacity", layer_->opacity(), a);
  layer_->setOpacity(a);
}
bool View::isHidden() const {
  return layer_->isHidden();
}
void View::setHidden(bool h) {
  layer_->setHidden(h);
}
bool View::clipsToBounds() const {
  return layer_->masksToBounds();
}
void View::setClipsToBounds(bool c) {
  layer_->setMasksToBounds(c);
}
Color View::backgroundColor() const {
  return layer_->backgroundColor();
}
void View::setBackgroundColor(const Color& c) {
  if (view_animation::active() && c != layer_->backgroundColor()) {
    view_animation::record(*layer_, "backgroundColor", layer_->backgroundColor(), c);
  }
  layer_->setBackgroundColor(c);
}

Color View::tintColor() const {
  for (const View* v = this; v; v = v->superview_) {
    if (v->tintColor_) return *v->tintColor_;
  }
  return Color::systemBlue();
}

void View::setTintColor(std::optional<Color> c) {
  tintColor_ = c;
  std::function<void(View*)> notify = [&](View* v) {
    v->tintColorDidChange();
    for (auto& s : v->subviews_) {
      if (!s->tintColor_) notify(s.get());
    }
  };
  notify(this);
}

View* View::viewWithTag(int64_t tag) {
  if (tag_ == tag) return this;
  for (auto& s : subviews_) {
    if (auto* v = s->viewWithTag(tag)) return v;
  }
  return nullptr;
}

// --- Hierarchy -------------------------------------------------------------

View* View::root() {
  View* v = this;
  while (v->superview_) v = v->superview_;
  return v;
}

View* View::engineRoot() const {
  const View* v = this;
  while (v->superview_ && !v->boundary_) v = v->superview_;
  return const_cast<View*>(v);
}

LayoutEngine* View::layoutEngine() const {
  return engineRoot()->engine_.get();
}

LayoutEngine* View::itemEngine() const {
  return superview_ ? superview_->layoutEngine() : engine_.get();
}

void View::notifyEnginesOfFrame(bool sizeChanged) {
  layoutInputsChanged();
  if (auto* e = itemEngine()) e->frameChanged(this);
  // A boundary is also the root of its own engine, which only feeds its size.
  if (sizeChanged && boundary_ && superview_ && engine_) engine_->frameChanged(this);
}

void View::markEnginesStructureChanged() {
  for (View* v = this; v; v = v->superview_) {
    if (v->engine_ && (v->boundary_ || !v->superview_)) v->engine_->structureChanged();
  }
}

void View::layoutInputsChanged() {
  for (View* v = this; v; v = v->superview_) ++v->layoutGeneration_;
}

void View::setLayoutBoundary() {
  if (superview_ || !subviews_.empty() || !constraints_.empty() || engine_) return;
  boundary_ = true;
}

void View::dissolveBoundary() {
  if (!boundary_) return;
  boundary_ = false;
  // Its subtree goes back to the engine above, which starts over.
  if (superview_) engine_.reset();
  if (auto* e = layoutEngine()) e->structureChanged();
  setNeedsLayout();
}

void View::dissolveBoundariesCrossedBy(const LayoutConstraint& c) {
  const View* involved[3] = {c.holder_, c.first_, c.second_};
  auto inside = [&](const View* b) {
    for (const View* v : involved) {
      if (v && v != b && !v->isDescendantOf(b)) return false;
    }
    return true;
  };
  for (const View* start : involved) {
    for (const View* v = start; v && v->superview_; v = v->superview_) {
      if (v->boundary_ && !inside(v)) const_cast<View*>(v)->dissolveBoundary();
    }
  }
}

void View::dissolveBoundariesCrossedInSubtree() {
  for (const auto& c : constraints_) dissolveBoundariesCrossedBy(*c);
  for (const auto& s : subviews_) s->dissolveBoundariesCrossedInSubtree();
}

void View::addSubview(const std::shared_ptr<View>& view) {
  insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
  TOLVAN_ASSERT_MAIN();
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  auto keep = view;
  if (view->superview_ == this) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    size_t from = static_cast<size_t>(it - subviews_.begin());
    subviews_.erase(it);
    if (index > from) --index;
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), view);
    return;
  }
  if (view->superview_) view->removeFromSuperview();
  view->willMoveToSuperview(this);
  if (view->window_ != window_) view->willMoveToWindow(window_);
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), view);
  view->superview_ = this;
  // What the joining subtree has still to update or lay out, this tree's
  // passes now reach.
  if (view->subtreeNeedsUpdateConstraints_) {
    view->subtreeNeedsUpdateConstraints_ = false;
    view->markSubtreeNeedsUpdateConstraints();
  }
  if (view->subtreeNeedsLayout_) {
    view->subtreeNeedsLayout_ = false;
    view->markSubtreeNeedsLayout();
  }
  // The subtree joins this tree's constraints (a boundary keeps its own engine).
  bool hadEngine = view->engine_ != nullptr;
  if (!view->boundary_) view->engine_.reset();
  View* r = root();
  if (hadEngine || r->engine_) {
    if (!r->engine_) r->engine_ = std::make_unique<LayoutEngine>(r);
    view->markEnginesStructureChanged();
    // Constraints the subtree brings may reach across a boundary it joins.
    view->dissolveBoundariesCrossedInSubtree();
  }
  layoutInputsChanged();
  didAddSubview(view.get());
  Window* oldWindow = view->window_;
  view->setWindowRecursive(window_);
  view->didMoveToSuperview();
  view->notifySafeAreaChanged();
  (void)oldWindow;
  setNeedsLayout();
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
  if (it == subviews_.end()) return addSubview(view);
  insertSubview(view, static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
  if (it == subviews_.end()) return addSubview(view);
  insertSubview(view, static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::bringSubviewToFront(const View* view) {
  TOLVAN_ASSERT_MAIN();
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.push_back(std::move(keep));
}

void View::sendSubviewToBack(const View* view) {
  TOLVAN_ASSERT_MAIN();
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), std::move(keep));
}

void View::exchangeSubviews(size_t a, size_t b) {
  if (a < subviews_.size() && b < subviews_.size()) std::swap(subviews_[a], subviews_[b]);
}

void View::removeFromSuperview() {
  TOLVAN_ASSERT_MAIN();
  View* parent = superview_;
  if (!parent) return;
  auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                         [this](const auto& s) { return s.get() == this; });
  if (it == parent->subviews_.end()) return;
  parent->removeSubviewAt(static_cast<size_t>(it - parent->subviews_.begin()));
}

void View::removeSubviewAt(size_t index) {
  std::shared_ptr<View> view = subviews_[index];
  if (view->window_) {
    // The first responder inside leaves with it.
    if (auto* fr = view->window_->firstResponderView();
        fr && (fr == view.get() || fr->isDescendantOf(view.get()))) {
      fr->resignFirstResponder();
    }
  }
  willRemoveSubview(view.get());
  view->willMoveToSuperview(nullptr);
  if (view->window_) view->willMoveToWindow(nullptr);
  subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
  view->superview_ = nullptr;
  // Constraints that reach out of the removed subtree (held here or above) go away.
  std::vector<std::pair<View*, LayoutConstraint*>> dead;
  for (View* v = this; v; v = v->superview_) {
    for (auto& c : v->constraints_) {
      bool firstIn = c->first_ && (c->first_ == view.get() || c->first_->isDescendantOf(view.get()));
      bool secondIn = c->second_ && (c->second_ == view.get() || c->second_->isDescendantOf(view.get()));
      if (firstIn || secondIn) dead.emplace_back(v, c.get());
    }
  }
  for (auto& [holder, c] : dead) holder->removeConstraint(c);
  markEnginesStructureChanged();
  layoutInputsChanged();
  if (view->engine_) {
    view->engine_->structureChanged();
  } else if (view->hasConstraintsInTree()) {
    view->engine_ = std::make_unique<LayoutEngine>(view.get());
  }
  view->setWindowRecursive(nullptr);
  view->didMoveToSuperview();
  setNeedsLayout();
}

bool View::isDescendantOf(const View* view) const {
  for (const View* v = superview_; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

void View::setWindowRecursive(Window* window) {
  Window* old = window_;
  if (old != window) {
    window_ = window;
    forEachInSnapshot(subviews_, [this, window](View& s) {
      // A subview that a hook took away has left this tree.
      if (s.superview_ != this) return;
      if (s.window_ != window) s.willMoveToWindow(window);
      if (s.superview_ == this) s.setWindowRecursive(window);
    });
    didMoveToWindow();
    if (window && needsLayout_) window->scheduleLayout();
  }
}

bool View::hasConstraintsInTree() const {
  if (!constraints_.empty()) return true;
  return std::any_of(subviews_.begin(), subviews_.end(),
                     [](const auto& s) { return s->hasConstraintsInTree(); });
}

// --- Coordinates -----------------------------------------------------------

namespace {
// The views' identity test, inlined into the walks below: the header's
// defaulted comparison is too costly to inline in the sanitizer build (its
// checks of every member), and a walkthrough converts every view of the
// window at each look.
[[gnu::always_inline]] inline bool viewUntransformed(const View* v) {
  const AffineTransform& t = v->transform();
  return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

// Maps a point in `v`'s coordinates into its superview's.
Point toSuperview(const View* v, Point p) {
  Rect b = v->bounds();
  Point local{p.x - b.x() - b.width() / 2, p.y - b.y() - b.height() / 2};
  Point t = viewUntransformed(v) ? local : v->transform().apply(local);
  return {t.x + v->center().x, t.y + v->center().y};
}

Point fromSuperview(const View* v, Point p) {
  Rect b = v->bounds();
  Point local{p.x - v->center().x, p.y - v->center().y};
  Point t = viewUntransformed(v) ? local : v->transform().inverted().apply(local);
  return {t.x + b.x() + b.width() / 2, t.y + b.y() + b.height() / 2};
}

// Up from `v` to `ancestor` (exclusive); null goes to the root.
Point upTo(const View* v, const View* ancestor, Point p) {
  for (; v && v != ancestor && v->superview(); v = v->superview()) p = toSuperview(v, p);
  return p;
}

// Down from `ancestor` (exclusive) to `v`.
Point downFrom(const View* ancestor, const View* v, Point p) {
  std::vector<const View*> chain;
  for (; v && v != ancestor && v->superview(); v = v->superview()) chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = fromSuperview(*it, p);
  return p;
}

// The closest view that both are in; null (the root's space) when none or either is null.
const View* commonAncestor(const View* a, const View* b) {
  if (!a || !b) return nullptr;
  for (const View* v = a; v; v = v->superview()) {
    if (v == b || b->isDescendantOf(v)) return v;
  }
  return nullptr;
}

Point convert(const View* from, const View* to, Point p) {
  if (from == to) return p;
  const View* common = commonAncestor(from, to);
  return downFrom(common, to, upTo(from, common, p));
}

// No view from `from` or `to` up to the root turns or scales: every point
// then moves by the same offset, and a rectangle's two far corners give its
// place (the other two share their coordinates).
bool viewPathMovesOnly(const View* from, const View* to) {
  for (const View* v = from; v; v = v->superview())
    if (!viewUntransformed(v)) return false;
  for (const View* v = to; v; v = v->superview())
    if (!viewUntransformed(v)) return false;
  return true;
}

// The rectangle through its four corners `map` takes it to, or through two
// where the views on the way only move it (the same figures, half the work:
// a walkthrough converts every view of the window to its coordinates at each
// look).
template <class Map>
Rect convertViewRect(const Rect& r, bool movesOnly, const Map& map) {
  if (movesOnly && !r.isNull()) {
    const Point lo = map(Point{r.minX(), r.minY()}), hi = map(Point{r.maxX(), r.maxY()});
    return Rect::null().unionWith(Rect{lo.x, lo.y, 0, 0}).unionWith(Rect{hi.x, hi.y, 0, 0});
  }
  Point c[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
  Rect out = Rect::null();
  for (auto& p : c) {
    Point q = map(p);
    out = out.unionWith(Rect{q.x, q.y, 0, 0});
  }
  return out;
}
}  // namespace

Point View::convertPoint(Point p, const View* toView) const {
  return convert(this, toView, p);
}

Point View::convertPointFrom(Point p, const View* fromView) const {
  return convert(fromView, this, p);
}

Rect View::convertRect(const Rect& r, const View* toView) const {
  return convertViewRect(r, viewPathMovesOnly(this, toView),
                         [&](Point p) { return convertPoint(p, toView); });
}

Rect View::convertRectFrom(const Rect& r, const View* fromView) const {
  return convertViewRect(r, viewPathMovesOnly(fromView, this),
                         [&](Point p) { return convertPointFrom(p, fromView); });
}

// --- Hit testing -----------------------------------------------------------

View* View::hitTest(Point p) {
  if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
  if (!pointInside(p)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View* sub = it->get();
    if (View* hit = sub->hitTest(fromSuperview(sub, p))) return hit;
  }
  return this;
}

bool View::pointInside(Point p) const {
  return bounds_.contains(p);
}

Responder* View::nextResponder() const {
  if (nextResponderOverride_) return nextResponderOverride_;
  if (controller_) return controller_;
  return superview_;
}

bool View::becomeFirstResponder() {
  if (!canBecomeFirstResponder() || !window_) return false;
  return window_->setFirstResponder(this);
}

bool View::resignFirstResponder() {
  if (window_ && window_->firstResponderView() == this) window_->clearFirstResponder(this);
  return true;
}

bool View::isFirstResponder() const {
  return window_ && window_->firstResponderView() == this;
}

bool View::endEditing(bool force) {
  if (!window_) return true;
  View* fr = window_->firstResponderView();
  if (!fr || (fr != this && !fr->isDescendantOf(this))) return true;
  if (!force && !fr->canResignFirstResponder()) return false;
  fr->resignFirstResponder();
  if (window_->firstResponderView() == fr) window_->clearFirstResponder(fr);
  return true;
}

// --- Gestures ----------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& r) {
  if (!r) return;
  if (r->view() && r->view() != this) r->view()->removeGestureRecognizer(r.get());
  if (std::find(gestures_.begin(), gestures_.end(), r) != gestures_.end()) return;
  gestures_.push_back(r);
  r->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* r) {
  auto it = std::find_if(gestures_.begin(), gestures_.end(), [r](const auto& g) { return g.get() == r; });
  if (it == gestures_.end()) return;
  auto keep = *it;
  gestures_.erase(it);
  keep->setView(nullptr);
}

// --- Layout ------------------------------------------------------------------

void View::setNeedsLayout() {
  TOLVAN_ASSERT_MAIN();
  needsLayout_ = true;
  markSubtreeNeedsLayout();
  if (window_) window_->scheduleLayout();
}

void View::markSubtreeNeedsLayout() {
  for (View* v = this; v && !v->subtreeNeedsLayout_; v = v->superview_) v->subtreeNeedsLayout_ = true;
}

void View::layoutIfNeeded() {
  TOLVAN_ASSERT_MAIN();
  View* r = root();
  for (int round = 0; round < 4; ++round) {
    if (r->engine_) {
      r->updateConstraintsPass();
      r->engine_->solveIfNeeded();
      // The boundaries around this view solve first too, so that the views
      // they move are marked before the pass looks for the top one.
      for (View* v = this; v->superview_; v = v->superview_) {
        if (v->boundary_ && v->engine_) v->engine_->solveIfNeeded();
      }
    }
    uint64_t marks = LayoutEngine::boundaryMarks();
    View* top = this;
    while (top->superview_ && top->superview_->needsLayout_) top = top->superview_;
    top->layoutPass();
    // A layoutSubviews that moved frame-placed views can move constrained ones again.
    bool again = (r->engine_ && r->engine_->isDirty()) || marks != LayoutEngine::boundaryMarks();
    if (!again) break;
  }
}

void View::layoutPass() {
  // Nothing in this subtree is marked: a settled row of a long list costs
  // one look, not a walk of its views.
  if (!subtreeNeedsLayout_) return;
  if (needsLayout_ && !inLayout_) {
    inLayout_ = true;
    needsLayout_ = false;
    if (controller_) controller_->notifyLayout(true);
    layoutSubviews();
    if (controller_) controller_->notifyLayout(false);
    inLayout_ = false;
  }
  // A snapshot: layout code may add or remove subviews. The mark stays set
  // while the walk runs, so that marks made meanwhile below stop climbing
  // here; after it, it says whether anything is still marked (a subview laid
  // out before a later sibling's layoutSubviews marked it again waits for the
  // next pass, as it always has).
  forEachInSnapshot(subviews_, [this](View& s) {
    if (s.superview_ == this) s.layoutPass();
  });
  subtreeNeedsLayout_ = needsLayout_ || std::any_of(subviews_.begin(), subviews_.end(),
                                                    [](const auto& s) { return s->subtreeNeedsLayout_; });
}

void View::updateConstraintsPass() {
  if (!subtreeNeedsUpdateConstraints_) return;
  subtreeNeedsUpdateConstraints_ = false;
  if (needsUpdateConstraints_) {
    needsUpdateConstraints_ = false;
    updateViewConstraints();
  }
  forEachInSnapshot(subviews_, [](View& s) { s.updateConstraintsPass(); });
}

void View::markSubtreeNeedsUpdateConstraints() {
  for (View* v = this; v && !v->subtreeNeedsUpdateConstraints_; v = v->superview_)
    v->subtreeNeedsUpdateConstraints_ = true;
}

void View::layoutSubviews() {
  applyConstraintLayout();
}

void View::applyConstraintLayout() {
  LayoutEngine* e = layoutEngine();
  if (!e) return;
  e->solveIfNeeded();
  forEachInSnapshot(subviews_, [this, e](View& s) {
    View* sub = &s;
    if (sub->superview_ != this || sub->translatesMask_) return;
    auto f = e->frameFor(sub);
    if (!f) return;
    Size old = sub->bounds_.size;
    Point c = f->center();
    if (view_animation::active()) {
      if (c != sub->center_) view_animation::record(*sub->layer_, "position", sub->center_, c);
      if (f->size != old) {
        Rect nb{sub->bounds_.origin, f->size};
        view_animation::record(*sub->layer_, "bounds", sub->bounds_, nb);
      }
    }
    sub->bounds_.size = f->size;
    sub->center_ = c;
    sub->layer_->setBounds(sub->bounds_);
    sub->layer_->setPosition(c);
    if (old != f->size) sub->boundsSizeChanged(old);
  });
}

Size View::sizeThatFits(Size) const {
  return bounds_.size;
}

void View::sizeToFit() {
  Size s = sizeThatFits(bounds_.size);
  Rect f = frame();
  setFrame({f.origin, s});
}

void View::invalidateIntrinsicContentSize() {
  layoutInputsChanged();
  if (auto* e = itemEngine()) {
    e->intrinsicSizeChanged(this);
    if (superview_) superview_->setNeedsLayout();
  }
}

// --- Safe area ---------------------------------------------------------------

EdgeInsets View::safeAreaInsets() const {
  if (windowSafeArea_) return *windowSafeArea_;
  if (!superview_) return {};
  EdgeInsets parent = superview_->safeAreaInsets();
  if (parent == EdgeInsets{}) return {};
  Rect inner = superview_->bounds_.inset(parent);
  Rect mine = convertRect(bounds_, superview_);
  EdgeInsets out;
  out.top = std::max(0.0, inner.minY() - mine.minY());
  out.left = std::max(0.0, inner.minX() - mine.minX());
  out.bottom = std::max(0.0, mine.maxY() - inner.maxY());
  out.right = std::max(0.0, mine.maxX() - inner.maxX());
  out.top = std::min(out.top, bounds_.height());
  out.bottom = std::min(out.bottom, bounds_.height());
  out.left = std::min(out.left, bounds_.width());
  out.right = std::min(out.right, bounds_.width());
  return out;
}

void View::setWindowSafeAreaInsets(const EdgeInsets& insets) {
  windowSafeArea_ = insets;
  notifySafeAreaChanged();
}

void View::notifySafeAreaChanged() {
  // Only a tree whose root has insets has safe areas to change.
  const View* r = this;
  while (r->superview_) r = r->superview_;
  if (!r->windowSafeArea_) return;
  notifySafeAreaChangedInTree();
  if (auto* e = itemEngine()) e->safeAreaChanged();
}

void View::notifySafeAreaChangedInTree() {
  safeAreaInsetsDidChange();
  if (boundary_ && superview_ && engine_) engine_->safeAreaChanged();
  forEachInSnapshot(subviews_, [this](View& s) {
    if (s.superview_ == this) s.notifySafeAreaChangedInTree();
  });
}

// --- Constraints -------------------------------------------------------------

void View::setTranslatesAutoresizingMaskIntoConstraints(bool v) {
  if (translatesMask_ == v) return;
  translatesMask_ = v;
  layoutInputsChanged();
  // A boundary is placed by frame; placed by constraints it joins the tree above.
  if (!v) dissolveBoundary();
  if (auto* e = itemEngine()) e->structureChanged();
  if (superview_) superview_->setNeedsLayout();
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& c) {
  if (!c || c->holder_ == this) return;
  if (c->holder_) c->holder_->removeConstraint(c.get());
  c->holder_ = this;
  constraints_.push_back(c);
  layoutInputsChanged();
  View* r = root();
  if (!r->engine_) r->engine_ = std::make_unique<LayoutEngine>(r);
  dissolveBoundariesCrossedBy(*c);
  View* er = engineRoot();
  if (!er->engine_) er->engine_ = std::make_unique<LayoutEngine>(er);
  er->engine_->constraintAdded(c.get());
  setNeedsLayout();
  if (c->first_ && c->first_->superview_) c->first_->superview_->setNeedsLayout();
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& cs) {
  for (const auto& c : cs) addConstraint(c);
}

void View::removeConstraint(const LayoutConstraint* c) {
  auto it =
      std::find_if(constraints_.begin(), constraints_.end(), [c](const auto& x) { return x.get() == c; });
  if (it == constraints_.end()) return;
  auto keep = *it;
  constraints_.erase(it);
  keep->holder_ = nullptr;
  layoutInputsChanged();
  if (auto* e = layoutEngine()) e->constraintRemoved(keep.get());
  setNeedsLayout();
  if (keep->first_ && keep->first_->superview_) keep->first_->superview_->setNeedsLayout();
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& cs) {
  for (const auto& c : cs) removeConstraint(c.get());
}

void View::constraintChanged(LayoutConstraint* c) {
  layoutInputsChanged();
  if (auto* e = layoutEngine()) e->constraintChanged(c);
  setNeedsLayout();
  if (c->first_ && c->first_->superview_) c->first_->superview_->setNeedsLayout();
}

float View::contentHuggingPriority(LayoutAxis axis) const {
  return hugging_[static_cast<int>(axis)];
}
void View::setContentHuggingPriority(float p, LayoutAxis axis) {
  hugging_[static_cast<int>(axis)] = p;
  invalidateIntrinsicContentSize();
}
float View::contentCompressionResistancePriority(LayoutAxis axis) const {
  return compression_[static_cast<int>(axis)];
}
void View::setContentCompressionResistancePriority(float p, LayoutAxis axis) {
  compression_[static_cast<int>(axis)] = p;
  invalidateIntrinsicContentSize();
}

Size View::systemLayoutSizeFittingSize(Size target, float hp, float vp) {
  updateConstraintsPass();
  // Self-sizing rows ask again and again for content that has not changed.
  if (fitting_ && fitting_->generation == layoutGeneration_ && fitting_->target == target &&
      fitting_->horizontalPriority == hp && fitting_->verticalPriority == vp) {
    return fitting_->result;
  }
  LayoutEngine engine(this, target, hp, vp);
  engine.solveIfNeeded();
  Rect r = engine.absoluteRect(this);
  // Safe-area insets come from where the view sits, which is no input of its own.
  if (engine.usesSafeArea()) {
    fitting_.reset();
  } else {
    fitting_ = FittingCache{target, hp, vp, layoutGeneration_, r.size};
  }
  return r.size;
}

void View::setNeedsUpdateConstraints() {
  needsUpdateConstraints_ = true;
  subtreeNeedsUpdateConstraints_ = false;  // so that the mark below climbs from here
  markSubtreeNeedsUpdateConstraints();
  setNeedsLayout();
}

void View::updateConstraintsIfNeeded() {
  updateConstraintsPass();
}

void View::drawContent(DrawContext&) const {}

}  // namespace platform::ui

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ConstraintMaker.h"

namespace platform::ui {

std::vector<std::shared_ptr<LayoutConstraint>> View::makeConstraints(
    const std::function<void(ConstraintMaker&)>& f) {
  ConstraintMaker maker(this, ConstraintMaker::Mode::Make);
  f(maker);
  return maker.install();
}

std::vector<std::shared_ptr<LayoutConstraint>> View::updateConstraints(
    const std::function<void(ConstraintMaker&)>& f) {
  ConstraintMaker maker(this, ConstraintMaker::Mode::Update);
  f(maker);
  return maker.install();
}

std::vector<std::shared_ptr<LayoutConstraint>> View::remakeConstraints(
    const std::function<void(ConstraintMaker&)>& f) {
  ConstraintMaker maker(this, ConstraintMaker::Mode::Remake);
  f(maker);
  return maker.install();
}

}  // namespace platform::ui
