/*
 * Turns touches into control events and runs the actions registered for them. Each touch handler
 * first updates the tracking, inside and highlighted flags and then sends its events, so an action
 * sees the control's new state. Registrations are shared entries in one list; sending works on a
 * copy of the matching ones, and an entry's active flag and event mask tell a send under way that
 * the entry has since been ended. State changes go through the setters, which call
 * stateDidChange() and ask for a redraw only when a value really changes.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

Subscription Control::addAction(uint32_t events, Action action) {
  TOLVAN_ASSERT_MAIN();
  auto entry = std::make_shared<Entry>(Entry{events, std::move(action), {}, false, true});
  entries_->push_back(entry);
  // Weak on both sides, so the subscription neither keeps the control's actions alive nor breaks
  // if it outlives the control.
  std::weak_ptr<Entries> weakEntries = entries_;
  std::weak_ptr<Entry> weakEntry = entry;
  return Subscription::action([weakEntries, weakEntry] {
    auto e = weakEntry.lock();
    if (!e) return;
    // Erasing the entry isn't enough, since a send under way may hold it in its snapshot; the flag
    // makes that send skip it.
    e->active = false;
    if (auto entries = weakEntries.lock()) std::erase(*entries, e);
  });
}

void Control::addTarget(std::weak_ptr<const void> owner, uint32_t events, Action action) {
  TOLVAN_ASSERT_MAIN();
  entries_->push_back(
      std::make_shared<Entry>(Entry{events, std::move(action), std::move(owner), true, true}));
}

void Control::removeTarget(const void* owner, uint32_t events) {
  TOLVAN_ASSERT_MAIN();
  for (auto& e : *entries_) {
    // Takes away just the given events, and a null owner matches every entry, including those from
    // addAction. An entry for touch down and touch up inside stays registered for the latter when
    // only touch down is removed.
    if (owner == nullptr || (e->hasOwner && e->owner.lock().get() == owner)) e->events &= ~events;
  }
  std::erase_if(*entries_, [](const auto& e) {
    if (e->events != 0) return false;
    e->active = false;
    return true;
  });
}

void Control::removeAllActions() {
  TOLVAN_ASSERT_MAIN();
  for (auto& e : *entries_) e->active = false;
  entries_->clear();
}

uint32_t Control::allControlEvents() const {
  uint32_t all = 0;
  for (const auto& e : *entries_) all |= e->events;
  return all;
}

void Control::sendActionsForControlEvents(uint32_t events) {
  TOLVAN_ASSERT_MAIN();
  // An action may add or end actions or release the control: work on a
  // snapshot, and skip an action ended before its turn.
  auto keep = platform::sharedSelf(this);
  std::vector<std::shared_ptr<Entry>> run;
  // Entries whose owner has died are dropped here, on the next send, as nothing reports the death
  // itself.
  std::erase_if(*entries_, [](const auto& e) { return e->hasOwner && e->owner.expired(); });
  for (const auto& e : *entries_) {
    if (e->events & events) run.push_back(e);
  }
  for (auto& e : run) {
    // The mask is tested again because an earlier action may have called removeTarget(), which can
    // clear these events yet leave the entry active for others.
    if (!e->active || !(e->events & events)) continue;
    auto owner = e->owner.lock();  // kept alive while its action runs
    if (e->hasOwner && !owner) continue;
    e->action(*this);
  }
}

void Control::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // enabled_ is already false at this point, so the stateDidChange() set off by losing the
  // highlight sees the control as disabled.
  if (!e && tracking_) cancelTracking();
  stateDidChange();
  setNeedsDisplay();
}

void Control::setSelected(bool s) {
  if (selected_ == s) return;
  selected_ = s;
  stateDidChange();
  setNeedsDisplay();
}

void Control::setHighlighted(bool h) {
  if (highlighted_ == h) return;
  highlighted_ = h;
  stateDidChange();
  setNeedsDisplay();
}

// The flags combine: disabled and selected together give 2 | 4 = 6, so test single bits and don't
// compare for equality.
uint32_t Control::state() const {
  uint32_t s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

bool Control::beginTracking(Point) {
  return true;
}
bool Control::continueTracking(Point) {
  return true;
}
void Control::endTracking(Point) {}
void Control::cancelTracking() {
  tracking_ = false;
  setHighlighted(false);
}

View* Control::hitTest(Point p) {
  // A disabled control swallows nothing: touches go to what is behind it.
  if (!enabled_) return nullptr;
  return View::hitTest(p);
}

bool Control::pointInside(Point p) const {
  return touchArea().contains(p);
}

Rect Control::touchArea() const {
  const Rect b = bounds();
  // Half the shortfall goes on each side: 24 wide with a minimum of 44 grows by 10 left and right.
  // The max keeps a control that is already larger from shrinking.
  const double dx = std::max(0.0, minimumTouchSize_.width - b.width()) / 2;
  const double dy = std::max(0.0, minimumTouchSize_.height - b.height()) / 2;
  return b.insetBy(-dx, -dy);
}

Rect Control::touchFrame() const {
  const Rect area = touchArea();
  const Rect f = frame();
  // The bounds origin is subtracted because that point of the control sits at the frame's origin
  // in the superview.
  return area.offsetBy(f.origin.x - bounds().origin.x, f.origin.y - bounds().origin.y);
}

bool Control::insideWithSlop(Point p) const {
  return bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(p);
}

// Claims just the single tap with one finger; double taps and taps with more fingers are left to
// the ancestors' recognizers.
bool Control::claimsTapsFromAncestors(const TapGestureRecognizer& tap) const {
  return enabled_ && tap.numberOfTapsRequired() == 1 && tap.numberOfTouchesRequired() == 1;
}

void Control::touchesBegan(const TouchSet& touches, const Event&) {
  if (!enabled_ || touches.empty()) return;
  Point p = touches.front()->locationInView(this);
  touchInside_ = true;
  // A false result turns off the tracking hooks alone; the highlight and the touch events carry
  // on.
  tracking_ = beginTracking(p);
  setHighlighted(true);
  sendActionsForControlEvents(touches.front()->tapCount() > 1
                                  ? ControlEventTouchDown | ControlEventTouchDownRepeat
                                  : ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event&) {
  if (!enabled_ || touches.empty()) return;
  Point p = touches.front()->locationInView(this);
  bool inside = insideWithSlop(p);
  // The old value is read before it is overwritten, since enter and exit are sent only on the move
  // that crosses the border.
  bool was = touchInside_;
  touchInside_ = inside;
  setHighlighted(inside);
  // Once this returns false the hook isn't called again until a new touch begins.
  if (tracking_) tracking_ = continueTracking(p);
  uint32_t events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
  if (inside && !was) events |= ControlEventTouchDragEnter;
  if (!inside && was) events |= ControlEventTouchDragExit;
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event&) {
  if (touches.empty()) return;
  Point p = touches.front()->locationInView(this);
  bool inside = insideWithSlop(p);
  touchInside_ = inside;
  if (tracking_) endTracking(p);
  tracking_ = false;
  setHighlighted(false);
  // Comes after the clean-up, so a control disabled during a touch still loses its highlight but
  // sends no touch-up event.
  if (!enabled_) return;
  sendActionsForControlEvents(inside ? ControlEventTouchUpInside | ControlEventPrimaryActionTriggered
                                     : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event&) {
  if (tracking_) cancelTracking();
  // Cleared again because a subclass may override cancelTracking() without calling the base
  // version.
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace platform::ui
