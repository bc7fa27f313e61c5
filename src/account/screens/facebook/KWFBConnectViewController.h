#pragma once
// Whether the signed-in account is connected to Facebook, connecting it,
// reconnecting it when the Facebook token no longer works, and (behind the
// testers' switch "KWFBConnectShowDisconnect") disconnecting it. States:
// 0 connected, token check running; 1 not connected; 2 connected with a
// working token; 3 connected, token not working.

#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWClientStream;
class KWFBConnectAvatarsView;

class KWFBConnectViewController : public KWViewController {
 public:
  static constexpr const char* kConnectButtonID = "fbconnect.button";
  static constexpr const char* kLabelID = "fbconnect.label";

  explicit KWFBConnectViewController(KWScreenContext context);
  std::string className() const override { return "KWFBConnectViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  int state() const { return state_; }
  void setState(int state);
  platform::ui::Button* fbButton() const { return fbButton_.get(); }
  platform::ui::Label* connectToFBLabel() const { return connectToFBLabel_.get(); }
  KWFBConnectAvatarsView* avatarsView() const { return avatarsView_.get(); }

  void didTapConnect();
  void didTapMore();
  // The message of a failed connect (none for a cancelled Facebook login);
  // the kit is logged out.
  void handleError(const platform::Error& error);
  // The disconnect flow: action sheet, the quota check, the confirmation,
  // the request; one value after the final OK.
  rx::Signal<rx::Unit> showDisconnectActionSheet();
  void handleDisconnectError(const platform::Error& error);

 private:
  void presentMessage(const std::string& message);
  // The Facebook profile the avatars show follows the state.
  void followProfile();

  KWScreenContext context_;
  int state_ = -1;
  std::shared_ptr<KWFBConnectAvatarsView> avatarsView_;
  std::shared_ptr<platform::ui::Button> fbButton_;
  std::shared_ptr<platform::ui::Label> connectToFBLabel_;
  rx::Subscription check_;
  rx::Subscription connect_;
  rx::Subscription disconnect_;
  rx::Subscription disconnectRequest_;
  rx::Subscription game_;
  rx::Subscription profile_;
};

}  // namespace tolvan
