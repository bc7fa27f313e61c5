#pragma once
// Keeps content above the on-screen keyboard while its owner keeps this
// object (screens hold it from view load until they go away). Made with
// make(), which starts the keyboard observers bound to a weak self: a
// notification after the owner let go does nothing.
//  - KWKeyboardShift moves a whole view's content up (its bounds origin)
//    just enough that a chosen view's bottom clears the keyboard by a padding
//    (11 points unless set), and back down when the keyboard hides;
//  - KWKeyboardResize grows a scroll view's bottom inset to the keyboard's
//    height and restores the inset saved at the first show after a hide.
// A keyboard frame that is empty, not finite or taller than the view never
// gives a negative or non-finite offset or inset: the height is taken as 0
// when unusable and limited to the view's height.

#include <memory>
#include <optional>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Notification;
}
namespace tolvan {

class KWKeyboardShift : public std::enable_shared_from_this<KWKeyboardShift> {
  struct Made {
    explicit Made() = default;
  };

 public:
  static constexpr double kDefaultPadding = 11;

  // Subscribes `view` to the keyboard's will-show and will-hide notifications.
  static std::shared_ptr<KWKeyboardShift> make(
      const std::shared_ptr<platform::ui::View>& view,
      const std::shared_ptr<platform::ui::View>& viewToKeepAboveKeyboard);
  KWKeyboardShift(Made, const std::shared_ptr<platform::ui::View>& view,
                  const std::shared_ptr<platform::ui::View>& viewToKeepAboveKeyboard);
  KWKeyboardShift(const KWKeyboardShift&) = delete;
  KWKeyboardShift& operator=(const KWKeyboardShift&) = delete;

  void setLastViewBottomPadding(std::optional<double> padding) { padding_ = padding; }
  bool hasShiftedViewForKeyboard() const { return shifted_; }
  void unregister();

 private:
  void start();
  void keyboardWillShow(const platform::Notification& n);
  void keyboardWillHide(const platform::Notification& n);

  std::weak_ptr<platform::ui::View> view_;
  std::weak_ptr<platform::ui::View> keep_;
  std::optional<double> padding_;
  bool shifted_ = false;
  platform::Subscription willShow_;
  platform::Subscription willHide_;
};

class KWKeyboardResize : public std::enable_shared_from_this<KWKeyboardResize> {
  struct Made {
    explicit Made() = default;
  };

 public:
  static std::shared_ptr<KWKeyboardResize> make(const std::shared_ptr<platform::ui::ScrollView>& scrollView);
  KWKeyboardResize(Made, const std::shared_ptr<platform::ui::ScrollView>& scrollView);
  KWKeyboardResize(const KWKeyboardResize&) = delete;
  KWKeyboardResize& operator=(const KWKeyboardResize&) = delete;

  bool keyboardShown() const { return shown_; }
  const platform::ui::EdgeInsets& originalInset() const { return originalInset_; }
  void setOriginalInset(const platform::ui::EdgeInsets& insets) { originalInset_ = insets; }
  void unregister();

 private:
  void start();
  void keyboardWillShow(const platform::Notification& n);
  void keyboardWillHide(const platform::Notification& n);

  std::weak_ptr<platform::ui::ScrollView> scrollView_;
  platform::ui::EdgeInsets originalInset_;
  bool shown_ = false;
  platform::Subscription willShow_;
  platform::Subscription willHide_;
};

}  // namespace tolvan
