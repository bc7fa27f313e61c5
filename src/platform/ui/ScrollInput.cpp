/*
 * Turns wheel and key input into offset changes on one chosen scroll view. Each entry point lays
 * out the window, picks a target, moves it, then runs the main loop and lays out again, so a
 * caller sees the settled result. The move itself is direct, without animation or bounce.
 */
#include "platform/ui/ScrollInput.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

// Nearest enabled scroll view from `v` upwards, `v` included. A null `v` gives null, so callers
// can pass a missing hit or focus straight in.
ScrollView* scrollInputViewAround(View* v) {
  for (; v; v = v->superview())
    if (auto* s = dynamic_cast<ScrollView*>(v); s && s->isScrollEnabled()) return s;
  return nullptr;
}

void scrollInputCollect(View* v, std::vector<ScrollView*>& out) {
  if (auto* s = dynamic_cast<ScrollView*>(v); s && s->isScrollEnabled()) out.push_back(s);
  for (const auto& sub : v->subviews()) scrollInputCollect(sub.get(), out);
}

bool scrollInputMove(ScrollView& view, Point delta) {
  // Checked first, because for such a view the offset limits say nothing about the content it
  // really moves.
  if (auto* own = dynamic_cast<ScrollsOwnContent*>(&view)) return own->scrollContentBy(delta);
  const Point lo = view.minimumContentOffset(), hi = view.maximumContentOffset();
  const Point before = view.contentOffset();
  // A running animation would overwrite the new offset on its next step.
  view.stopScrolling();
  view.setContentOffset(
      {std::clamp(before.x + delta.x, lo.x, hi.x), std::clamp(before.y + delta.y, lo.y, hi.y)});
  // At a limit the clamped offset equals the old one, so the result is false; the move is not
  // handed on to an outer scroll view.
  return view.contentOffset() != before;
}

void scrollInputSettle(InputDriver& driver) {
  RunLoop::main().runUntilIdle();
  driver.window().layoutIfNeeded();
}

}  // namespace

bool scrollWheel(InputDriver& driver, Point p, Point delta) {
  Window& window = driver.window();
  window.layoutIfNeeded();
  ScrollView* target = scrollInputViewAround(window.hitTest(p));
  const bool moved = target && scrollInputMove(*target, delta);
  scrollInputSettle(driver);
  return moved;
}

bool pressScrollKey(InputDriver& driver, ScrollKey key) {
  Window& window = driver.window();
  window.layoutIfNeeded();
  ScrollView* target = scrollInputViewAround(window.firstResponderView());
  if (!target) {
    std::vector<ScrollView*> found;
    scrollInputCollect(&window, found);
    double largest = 0;
    for (ScrollView* v : found) {
      const Rect r = driver.visibleRect(*v);
      // Starting from 0 with `<=` skips views of no visible area, and on a tie keeps the one found
      // first, which is the outer one when views are nested.
      if (r.isNull() || r.size.width * r.size.height <= largest) continue;
      largest = r.size.width * r.size.height;
      target = v;
    }
  }
  if (!target) return false;
  // A view 600 points high moves by 560, keeping one line in sight. One 50 points high would move
  // by 10, so the lower bound makes it a full line of 40.
  const double page = std::max(kScrollInputLine, target->bounds().size.height - kScrollInputLine);
  const double dy = key == ScrollKey::PageDown ? page
                    : key == ScrollKey::PageUp ? -page
                    : key == ScrollKey::Down   ? kScrollInputLine
                                               : -kScrollInputLine;
  const bool moved = scrollInputMove(*target, {0, dy});
  scrollInputSettle(driver);
  return moved;
}

}  // namespace platform::ui
