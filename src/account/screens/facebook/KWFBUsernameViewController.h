#pragma once
// Sets a new user name for an account that still has user-name changes
// left (an account made from a Facebook login starts without one). The
// name must pass the user-name rule as typed; on success a short success
// HUD shows and the screen closes. A used-up quota refreshes the account
// info, and returns to the root when none is left.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWBorderedTextField;
class KWClientStream;

class KWFBUsernameViewController : public KWViewController {
 public:
  static constexpr const char* kFieldID = "fbusername.field";
  static constexpr const char* kConfirmID = "fbusername.confirm";

  explicit KWFBUsernameViewController(KWScreenContext context);
  std::string className() const override { return "KWFBUsernameViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  KWBorderedTextField* textField() const { return textField_.get(); }
  void didTapConfirm();
  void handleError(const platform::Error& error);

 private:
  void presentMessage(const std::string& phraseKey);

  KWScreenContext context_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> textFieldContainer_;
  std::shared_ptr<KWBorderedTextField> textField_;
  std::shared_ptr<platform::ui::Label> disclaimer_;
  std::shared_ptr<platform::ui::Button> confirm_;
  rx::Subscription request_;
};

}  // namespace tolvan
