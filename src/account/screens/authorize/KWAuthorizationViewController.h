#pragma once
// The consent screen of an app authorisation: the requesting game's icon
// and name beside the signed-in user's avatar, a sentence naming the game,
// and Cancel / OK. OK authorises (the caller is opened with the code and
// the session's ordinary root comes back); Cancel and the Close bar item
// answer the caller with "user_cancelled". A request whose app id is not a
// number shows "Invalid Game. No App ID" and nothing else. The root of the
// authorise stack while a request waits in a user session.

#include <memory>
#include <optional>

#include "account/screens/authorize/KWAuthorizationScreenServices.h"
#include "hub/KWScreenContext.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform::ui

namespace tolvan {

class KWAvatarView;
class KWClientStream;
class KWGameIconView;
struct KWAuthorizeParams;

class KWAuthorizationViewController : public KWViewController {
 public:
  static constexpr const char* kOKButtonID = "authorize.ok";
  static constexpr const char* kCancelButtonID = "authorize.cancel";
  static constexpr const char* kLabelID = "authorize.label";

  KWAuthorizationViewController(KWScreenContext context, std::shared_ptr<const KWAuthorizeParams> parameters);
  ~KWAuthorizationViewController() override;

  const std::shared_ptr<const KWAuthorizeParams>& parameters() const { return parameters_; }
  const std::optional<KWAuthorizationGame>& gameObj() const { return gameObj_; }
  platform::ui::Label* label() const { return label_.get(); }
  bool shouldCustomizeBackButton() const override { return false; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  void requestGameInfo();
  void updateGameInfo();
  void didTapCloseButton();
  void didTapCancelButton();
  void didTapOKButton();

 private:
  std::shared_ptr<KWClientStream> stream() const { return stream_.lock(); }
  std::uint32_t gameID() const;
  std::shared_ptr<KWAuthorizationScreenServices> gameCatalogue() const;
  void followCurrentUser();

  KWScreenContext context_;
  std::weak_ptr<KWClientStream> stream_;
  std::shared_ptr<const KWAuthorizeParams> parameters_;
  std::optional<KWAuthorizationGame> gameObj_;
  bool invalid_ = false;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<KWGameIconView> iconView_;
  std::shared_ptr<platform::ui::ImageView> connectorIcon_;
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::Label> label_;
  std::shared_ptr<platform::ui::View> btnContainer_;
  std::shared_ptr<platform::ui::Button> cancelButton_;
  std::shared_ptr<platform::ui::Button> okButton_;
  rx::Subscription userSubscription_;
  rx::Subscription gameSubscription_;
  rx::Subscription authorizeSubscription_;
};

}  // namespace tolvan
