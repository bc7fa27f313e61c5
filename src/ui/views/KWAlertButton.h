#pragma once
// One button of the app-wide alert: its title and actions (an item), and a
// weak link to the alert that owns it. Touch-up-inside tells the alert; a
// button whose alert has gone does nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Button.h"

namespace tolvan {

using KWAlertAction = std::function<void()>;

// A button's title and actions: `onTapAction` runs after the alert has been
// dismissed, `beforeDismissAction` at the tap, before the dismissal starts.
struct KWAlertButtonItem {
  std::string title;
  KWAlertAction onTapAction;
  KWAlertAction beforeDismissAction;
};

// A caller's description of one button (turned into a button when the alert
// loads, unless buttons were added directly).
struct KWAlertButtonInfo {
  KWAlertButtonInfo(std::string title, KWAlertAction handler)
      : title(std::move(title)), handler(std::move(handler)) {}
  std::string title;
  KWAlertAction handler;
};

class KWAlertButton;

class KWAlertButtonDelegate {
 public:
  virtual ~KWAlertButtonDelegate() = default;
  virtual void didTapAlertButton(KWAlertButton& button) = 0;
};

class KWAlertButton : public platform::ui::Button {
 public:
  // Styled from the current theme: popover background, highlighted common
  // colour, 15-pt title in the popover text colour, insets 17/10.
  static std::shared_ptr<KWAlertButton> make(KWAlertButtonItem item,
                                             std::weak_ptr<KWAlertButtonDelegate> delegate);
  // An unstyled button with neither item nor delegate (as one decoded from an archive).
  KWAlertButton();
  std::string className() const override { return "KWAlertButton"; }

  const std::optional<KWAlertButtonItem>& alertButtonItem() const { return item_; }
  std::shared_ptr<KWAlertButtonDelegate> delegate() const { return delegate_.lock(); }
  void onButtonTap();

 private:
  std::optional<KWAlertButtonItem> item_;
  std::weak_ptr<KWAlertButtonDelegate> delegate_;
  platform::Subscription tapAction_;
};

}  // namespace tolvan
