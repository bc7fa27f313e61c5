/*
 * Turns keyboard notifications into animated layout changes: an offset of the bounds origin for a
 * plain view, a bottom inset for a scroll view. In both classes make() builds the object and then
 * calls start(), and the handlers lock their weak views and read the keyboard info before they
 * touch anything. What a show records (shifted_, or shown_ with originalInset_) is what the later
 * hide works from. unregister() ends both subscriptions.
 */
#include "ui/views/KWKeyboardShift.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace tolvan {

using platform::ui::KeyboardInfo;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// A usable keyboard height: finite, at least 0 and at most `limit`.
double usableHeight(double h, double limit) {
  // The isfinite test is needed beside the comparison: NaN <= 0 is false, so NaN would otherwise
  // pass through.
  if (!std::isfinite(h) || h <= 0) return 0;
  // A negative limit counts as 0, and a limit that is not finite sets no cap. With a limit of 667,
  // a height of 5000 becomes 667 and 216 stays 216.
  return std::isfinite(limit) ? std::min(h, std::max(0.0, limit)) : h;
}

// Keyboard frame from the key window into `view`.
double keyboardHeightIn(const View& view, const KeyboardInfo& info) {
  // Without a key window the frame is used unconverted. Only its height counts in the end, so
  // where the keyboard sits on the screen plays no part.
  Rect frame = info.endFrame;
  if (auto* window = platform::ui::Window::keyWindow()) frame = view.convertRectFrom(frame, window);
  return usableHeight(frame.height(), view.bounds().height());
}

template <class Handler>
platform::Subscription observe(std::string_view name, Handler handler) {
  return platform::NotificationCenter::defaultCenter().addObserverForName(name, nullptr, std::move(handler));
}

}  // namespace

std::shared_ptr<KWKeyboardShift> KWKeyboardShift::make(const std::shared_ptr<View>& view,
                                                       const std::shared_ptr<View>& keep) {
  auto shift = std::make_shared<KWKeyboardShift>(Made{}, view, keep);
  // Observers start here and not in the constructor, because a weak self exists only once a
  // shared_ptr owns the object.
  shift->start();
  return shift;
}

KWKeyboardShift::KWKeyboardShift(Made, const std::shared_ptr<View>& view, const std::shared_ptr<View>& keep)
    : view_(view), keep_(keep) {}

void KWKeyboardShift::start() {
  willShow_ = observe(platform::ui::kKeyboardWillShowNotification,
                      platform::bindWeak(this, &KWKeyboardShift::keyboardWillShow));
  willHide_ = observe(platform::ui::kKeyboardWillHideNotification,
                      platform::bindWeak(this, &KWKeyboardShift::keyboardWillHide));
}

// Stops further reactions but moves nothing: a view that is shifted at this moment keeps its
// offset.
void KWKeyboardShift::unregister() {
  willShow_.dispose();
  willHide_.dispose();
}

void KWKeyboardShift::keyboardWillShow(const platform::Notification& n) {
  auto view = view_.lock();
  auto keep = keep_.lock();
  auto info = KeyboardInfo::from(n.userInfo());
  if (!view || !keep || !info) return;
  const double padding = padding_.value_or(kDefaultPadding);
  // The frame is in the coordinates of keep's superview, so the sum below holds when keep is a
  // direct subview of the view.
  const double bottom = keep->frame().maxY();
  const double k = keyboardHeightIn(*view, *info);
  // The room under keep once the padding is taken off, negative if keep ends below the view. For a
  // view of 667, a bottom of 600 and a padding of 11 it is 56, so a keyboard of 216 overlaps by
  // 160.
  const double free = view->bounds().height() - (padding + bottom);
  const double overlap = k - free;
  // Written as a negated comparison so that a NaN overlap returns here as well.
  if (!(overlap > 0) || !std::isfinite(overlap)) return;
  shifted_ = true;
  std::weak_ptr<View> weak = view;
  View::animate(
      info->duration,
      [weak, overlap] {
        if (auto v = weak.lock()) {
          auto b = v->bounds();
          // The offset is set, not added, so a second show without a hide does not pile up. Moving
          // the bounds origin changes neither keep's frame nor the bounds height, so the next
          // overlap is computed from the same base.
          b.origin.y = overlap;
          v->setBounds(b);
        }
      },
      {}, 0, info->curve);
}

void KWKeyboardShift::keyboardWillHide(const platform::Notification& n) {
  // Without an earlier shift the bounds origin is left alone, whatever its value.
  if (!shifted_) return;
  auto view = view_.lock();
  auto keep = keep_.lock();
  auto info = KeyboardInfo::from(n.userInfo());
  if (!view || !keep || !info) return;
  const double k = keyboardHeightIn(*view, *info);
  if (!(k - (view->bounds().height() - keep->frame().maxY()) > 0)) return;
  std::weak_ptr<View> weak = view;
  View::animate(
      info->duration,
      [weak] {
        if (auto v = weak.lock()) {
          auto b = v->bounds();
          b.origin.y = 0;
          v->setBounds(b);
        }
      },
      {}, 0, info->curve);
}

std::shared_ptr<KWKeyboardResize> KWKeyboardResize::make(
    const std::shared_ptr<platform::ui::ScrollView>& scrollView) {
  auto resize = std::make_shared<KWKeyboardResize>(Made{}, scrollView);
  resize->start();
  return resize;
}

KWKeyboardResize::KWKeyboardResize(Made, const std::shared_ptr<platform::ui::ScrollView>& scrollView)
    : scrollView_(scrollView) {}

void KWKeyboardResize::start() {
  willShow_ = observe(platform::ui::kKeyboardWillShowNotification,
                      platform::bindWeak(this, &KWKeyboardResize::keyboardWillShow));
  willHide_ = observe(platform::ui::kKeyboardWillHideNotification,
                      platform::bindWeak(this, &KWKeyboardResize::keyboardWillHide));
}

void KWKeyboardResize::unregister() {
  willShow_.dispose();
  willHide_.dispose();
}

void KWKeyboardResize::keyboardWillShow(const platform::Notification& n) {
  auto scroll = scrollView_.lock();
  auto info = KeyboardInfo::from(n.userInfo());
  if (!scroll || !info) return;
  // The cap is the scroll view's own height, so a short scroll view gets an inset no larger than
  // itself.
  const double k = usableHeight(info->endFrame.height(), scroll->bounds().height());
  View::animate(
      info->duration,
      [&] {
        // Only the first show saves the inset. Saving again when the keyboard changes height would
        // store the keyboard's inset as the original, and the hide would restore that.
        if (!shown_) {
          originalInset_ = scroll->contentInset();
          shown_ = true;
        }
        // The keyboard height replaces the bottom inset and is not added to it: a bottom of 49
        // with a keyboard of 216 gives 216, not 265. The other three sides keep their saved
        // values.
        const platform::ui::EdgeInsets insets{originalInset_.top, originalInset_.left, k,
                                              originalInset_.right};
        scroll->setContentInset(insets);
        scroll->setScrollIndicatorInsets(insets);
      },
      {}, 0, info->curve);
}

void KWKeyboardResize::keyboardWillHide(const platform::Notification& n) {
  auto scroll = scrollView_.lock();
  auto info = KeyboardInfo::from(n.userInfo());
  if (!scroll || !info) return;
  View::animate(
      info->duration,
      [&] {
        scroll->setContentInset(originalInset_);
        scroll->setScrollIndicatorInsets(originalInset_);
        // Clearing the flag lets the next show save the inset afresh, including changes made while
        // the keyboard was down.
        shown_ = false;
      },
      {}, 0, info->curve);
}

}  // namespace tolvan
