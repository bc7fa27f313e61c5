#pragma once
// Keeps the chat screen's three hand-placed views in place: the message
// table (its bottom inset), the input toolbar at the bottom (above the
// keyboard while one is up) and the new-message preview on top of the
// toolbar. Keyboard notifications move them only while an editing view is
// recorded, so another screen's or an alert's text input moves nothing.

#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"

namespace platform {
class Notification;
}
namespace tolvan {

class KWMessageTableView;
class KWMessageViewKeyboardAnimator;

class KWMessageViewKeyboardAnimatorDelegate {
 public:
  virtual ~KWMessageViewKeyboardAnimatorDelegate() = default;
  // Answered with updateToolbarHeight(the toolbar's current required height).
  virtual void animatorNeedsUpdatedToolbarHeight(KWMessageViewKeyboardAnimator&) {}
};

class KWMessageViewKeyboardAnimator : public std::enable_shared_from_this<KWMessageViewKeyboardAnimator> {
 public:
  KWMessageViewKeyboardAnimator();
  ~KWMessageViewKeyboardAnimator();
  // Observes the keyboard, bound to a weak self (made with platform::makeStarted).
  void start();
  KWMessageViewKeyboardAnimator(const KWMessageViewKeyboardAnimator&) = delete;
  KWMessageViewKeyboardAnimator& operator=(const KWMessageViewKeyboardAnimator&) = delete;

  void setTableView(std::weak_ptr<KWMessageTableView> v) { tableView_ = std::move(v); }
  void setPreview(std::weak_ptr<platform::ui::View> v) { preview_ = std::move(v); }
  void setToolbarView(std::weak_ptr<platform::ui::View> v) { toolbarView_ = std::move(v); }
  void setDelegate(std::weak_ptr<KWMessageViewKeyboardAnimatorDelegate> d) { delegate_ = std::move(d); }

  double keyboardHeight() const { return keyboardHeight_; }
  platform::ui::View* editingView() const { return editingView_.lock().get(); }
  bool shouldClearEditingView() const { return shouldClearEditingView_; }

  void beginEditingView(const std::shared_ptr<platform::ui::View>& view);
  void endEditingView(const std::shared_ptr<platform::ui::View>& view);
  void updateToolbarHeight(double height);
  void scrollTableViewToBottom();

  void willShowKeyboard(const platform::Notification& notification);
  void willHideKeyboard(const platform::Notification& notification);

 private:
  void askForToolbarHeight();

  std::weak_ptr<KWMessageTableView> tableView_;
  std::weak_ptr<platform::ui::View> preview_;
  std::weak_ptr<platform::ui::View> toolbarView_;
  std::weak_ptr<KWMessageViewKeyboardAnimatorDelegate> delegate_;
  std::weak_ptr<platform::ui::View> editingView_;
  double keyboardHeight_ = 0;
  bool shouldClearEditingView_ = false;
  platform::Subscription willShow_;
  platform::Subscription willHide_;
};

}  // namespace tolvan
