/*
 * Turns keyboard notifications and toolbar height changes into frames for the toolbar and preview
 * and a bottom inset for the table. The owner sets the views and delegate, then records an editing
 * view; without one, both keyboard handlers return at once. Each handler stores the new keyboard
 * height first and then asks the delegate for the toolbar height, whose answer in
 * updateToolbarHeight() lays the views out from that stored value. The views are held weakly, so
 * each method checks that they still exist.
 */
#include "chat/screens/KWMessageViewKeyboardAnimator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "chat/screens/KWMessageTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/View.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::View;

KWMessageViewKeyboardAnimator::KWMessageViewKeyboardAnimator() = default;

// Separate from the constructor because binding to a weak self needs an object already owned by a
// shared_ptr.
void KWMessageViewKeyboardAnimator::start() {
  auto& center = platform::NotificationCenter::defaultCenter();
  willShow_ =
      center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                platform::bindWeak(this, &KWMessageViewKeyboardAnimator::willShowKeyboard));
  willHide_ =
      center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                platform::bindWeak(this, &KWMessageViewKeyboardAnimator::willHideKeyboard));
}

KWMessageViewKeyboardAnimator::~KWMessageViewKeyboardAnimator() {
  willShow_.dispose();
  willHide_.dispose();
}

void KWMessageViewKeyboardAnimator::beginEditingView(const std::shared_ptr<View>& view) {
  // Moving from one view to another marks the old one as ended, but the next line clears the mark,
  // so the new view stays recorded through the next keyboard hide.
  if (auto current = editingView_.lock(); current && current != view) endEditingView(current);
  shouldClearEditingView_ = false;
  editingView_ = view;
}

void KWMessageViewKeyboardAnimator::endEditingView(const std::shared_ptr<View>& view) {
  // A null view ends whichever one is recorded; a view that is no longer the recorded one changes
  // nothing.
  if (view && view != editingView_.lock()) return;
  // Only marked here: willHideKeyboard() still needs the recorded view to act on the hide that
  // follows, and clears it afterwards.
  shouldClearEditingView_ = true;
}

void KWMessageViewKeyboardAnimator::askForToolbarHeight() {
  if (auto d = delegate_.lock()) d->animatorNeedsUpdatedToolbarHeight(*this);
}

void KWMessageViewKeyboardAnimator::updateToolbarHeight(double h) {
  auto table = tableView_.lock();
  auto toolbar = toolbarView_.lock();
  if (!table || !toolbar) return;
  // Heights are measured in the table's superview. With H 800, a keyboard of 300 and a toolbar of
  // 50, the inset is 350 and the toolbar's top is at 450; a 32-point preview would start at 418.
  const double H = table->superview() ? table->superview()->bounds().height() : table->bounds().height();
  table->setBottomInset(keyboardHeight_ + h);
  toolbar->setFrame(Rect{0, H - keyboardHeight_ - h, table->frame().width(), h});
  if (auto preview = preview_.lock()) {
    const Rect f = preview->frame();
    preview->setFrame(Rect{0, toolbar->frame().minY() - f.height(), f.width(), f.height()});
    preview->setHidden(true);
  }
}

void KWMessageViewKeyboardAnimator::willShowKeyboard(const platform::Notification& n) {
  auto editing = editingView_.lock();
  if (!editing) return;
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  auto table = tableView_.lock();
  auto toolbar = toolbarView_.lock();
  if (!info || !table || !toolbar) return;
  // Stored before asking, because updateToolbarHeight() computes its frames from this value.
  keyboardHeight_ = info->endFrame.height();
  askForToolbarHeight();
  // Only an editing toolbar stands above the keyboard. For another editing view t is 0, so the
  // toolbar's top meets the keyboard's top and the table makes no room for it.
  const double t = editing == toolbar ? toolbar->frame().height() : 0;
  const double inset = keyboardHeight_ + t;
  const double H = table->superview() ? table->superview()->bounds().height() : table->bounds().height();
  const double top = H - keyboardHeight_ - t;
  std::weak_ptr<KWMessageTableView> weakTable = table;
  std::weak_ptr<View> weakToolbar = toolbar;
  std::weak_ptr<View> weakPreview = preview_;
  View::animate(
      info->duration,
      [&] {
        table->setBottomInset(inset);
        table->scrollToLastPoint();
        const Rect f = toolbar->frame();
        toolbar->setFrame(Rect{0, top, f.width(), f.height()});
        if (auto preview = preview_.lock()) {
          const Rect p = preview->frame();
          preview->setFrame(Rect{0, top - p.height(), p.width(), p.height()});
        }
      },
      [weakTable, weakPreview](bool) {
        // Scrolls again once the animation has ended. The completion holds weak pointers because
        // the screen may be gone by then.
        if (auto t = weakTable.lock()) t->scrollToLastPoint();
        if (auto p = weakPreview.lock()) p->setHidden(true);
      },
      0, info->curve);
}

void KWMessageViewKeyboardAnimator::willHideKeyboard(const platform::Notification& n) {
  if (!editingView_.lock()) return;
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  auto table = tableView_.lock();
  auto toolbar = toolbarView_.lock();
  // Zeroed even if the table or toolbar is gone, so a later layout does not leave room for a
  // keyboard that is down.
  keyboardHeight_ = 0;
  askForToolbarHeight();
  if (table && toolbar) {
    View::animate(
        info ? info->duration : 0,
        [&] {
          const Rect f = toolbar->frame();
          table->setBottomInset(f.height());
          // The list that stood at its bottom above the keyboard stays at its
          // bottom rather than past it.
          const auto offset = table->contentOffset();
          // The larger of the two limits covers content shorter than the table, where the maximum
          // offset can fall below the minimum. With limits 0 and 500, an offset of 800 is pulled
          // back to 500, while 200 stays.
          const double bottom = std::max(table->minimumContentOffset().y, table->maximumContentOffset().y);
          if (offset.y > bottom) table->setContentOffset({offset.x, bottom});
          toolbar->setFrame(Rect{0, table->frame().maxY() - f.height(), f.width(), f.height()});
        },
        {}, 0, info ? info->curve : 0);
  }
  // The recorded view is released only after the hide was handled; a view that was not ended stays
  // recorded for the next keyboard.
  if (shouldClearEditingView_) {
    editingView_.reset();
    shouldClearEditingView_ = false;
  }
}

void KWMessageViewKeyboardAnimator::scrollTableViewToBottom() {
  auto table = tableView_.lock();
  if (!table) return;
  std::weak_ptr<KWMessageTableView> weak = table;
  View::animateWithSpring(
      0.5, 0, 0.7, 0, [&] { table->scrollToLastPoint(); },
      [weak](bool) {
        // Repeats the scroll at the end, in case the content grew while the spring ran.
        if (auto t = weak.lock()) t->scrollToLastPoint();
      });
}

}  // namespace tolvan
