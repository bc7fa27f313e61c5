/*
 * Runs the screen from one state number: setState switches the button, texts, avatars, profile
 * request, menu and loading HUD together, so the other methods only choose the next number.
 * viewDidLoad builds the views and starts at 0 or 1; from 0 the token check leads on to 2 or 3. A
 * tap on the button ends in state 2, or passes through handleError to state 1. The menu of state 2
 * starts the disconnect flow, which leaves the screen once it has succeeded. Asynchronous steps
 * keep their subscriptions in separate members and reach the screen through weak pointers.
 */
#include "account/screens/facebook/KWFBConnectViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/facebook/KWFBErrors.h"
#include "account/facebook/KWFBInfoMe.h"
#include "account/facebook/KWFBLoginManager.h"
#include "account/screens/authorize/KWAuthorizationScreenServices.h"
#include "account/screens/facebook/KWFBAvatarNameView.h"
#include "account/screens/facebook/KWFBConnectAvatarsView.h"
#include "account/screens/facebook/KWFBLinkConflict.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "net/MoxTCPError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// The game catalogue as the games feature provides it on the screen's hub.
std::shared_ptr<const KWAuthorizationScreenServices> fbConnectGameCatalogue(
    const std::weak_ptr<KWClientStream>& stream) {
  auto hub = stream.lock();
  // Asks has() before get(), so a hub without the games feature gives null. presentFBGrantConflict
  // accepts that null and falls back to the plain conflict message.
  return hub && hub->ports().has<KWAuthorizationScreenServices>()
             ? hub->ports().get<KWAuthorizationScreenServices>()
             : nullptr;
}

}  // namespace

namespace {

// Results of the disconnect request that handleDisconnectError tells apart; any other failure gets
// the general message.
constexpr std::uint32_t kResultNoPassword = 170;
constexpr std::uint32_t kResultFreshConnection = 172;

}  // namespace

KWFBConnectViewController::KWFBConnectViewController(KWScreenContext context)
    : context_(std::move(context)) {}

void KWFBConnectViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_cate_name_fb");
  // The closures below end up in the button and the subscription, both owned by this screen. A
  // strong pointer in them would make the screen keep itself alive.
  auto weak = platform::weakSelf(this);
  auto hub = context_.lockHub();

  // The two accounts side by side with the link between them.
  avatarsView_ = KWFBConnectAvatarsView::create(context_);
  view()->addSubview(avatarsView_);

  fbButton_ = platform::ui::Button::make();
  if (auto blue = platform::ui::Color::fromHex("#5077d1")) fbButton_->setBackgroundColor(*blue);
  fbButton_->setImage(platform::ui::ImageAssets::shared().named("facebook_button_icon"));
  fbButton_->setTitle(kwPhraseOf(context_, "ky_label_connect_fb"));
  fbButton_->setTitleColor(platform::ui::Color::white(1));
  fbButton_->layer()->setCornerRadius(2);
  fbButton_->setClipsToBounds(true);
  fbButton_->setAccessibilityIdentifier(kConnectButtonID);
  fbButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto me = weak.lock()) me->didTapConnect();
  });
  view()->addSubview(fbButton_);

  connectToFBLabel_ = std::make_shared<platform::ui::Label>();
  connectToFBLabel_->setText(kwPhraseOf(context_, "ky_label_connect_fb_explain"));
  connectToFBLabel_->setFont(KWTheme::fontOfSize(12));
  connectToFBLabel_->setNumberOfLines(0);
  connectToFBLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  connectToFBLabel_->setAccessibilityIdentifier(kLabelID);
  view()->addSubview(connectToFBLabel_);

  // Connected on the server: the token decides between 2 and 3.
  auto user = hub ? kw_currentUserVM(*hub) : nullptr;
  // With the hub, the user record or the login manager missing there is nothing to check, and the
  // screen falls to state 1 as if not connected.
  auto facebook = hub ? hub->manager<KWFBLoginManager>() : nullptr;
  if (user && user->isFacebookConnected && facebook) {
    // Has to come before the subscribe: should the check answer at once, its 2 or 3 must be the
    // last state set and not be overwritten by 0.
    setState(0);
    check_ = facebook->checkAccessTokenIsValidAddingRedDot(false).take(1).subscribeNext([weak](bool valid) {
      if (auto me = weak.lock()) me->setState(valid ? 2 : 3);
    });
  } else {
    setState(1);
  }
  configureTheme();
}

void KWFBConnectViewController::setState(int state) {
  // The button exists only after viewDidLoad has begun building, so an earlier call is dropped
  // whole: not even state_ changes.
  if (!fbButton_) return;
  // Stored before the rest because followProfile reads state_ rather than taking a parameter.
  state_ = state;
  // Visible in 1 and 3 only, the two states in which a tap can start a connect. The title is left
  // alone in 0 and 2, since nobody sees it there.
  fbButton_->setHidden(state == 0 || state == 2);
  if (state == 1) fbButton_->setTitle(kwPhraseOf(context_, "ky_label_connect_fb"));
  if (state == 3) fbButton_->setTitle(kwPhraseOf(context_, "ky_label_reconnect_fb"));
  connectToFBLabel_->setText(kwPhraseOf(
      context_, state == 2 ? "ky_label_connect_fb_explain_success" : "ky_label_connect_fb_explain"));
  // The avatars loop until the connection is confirmed; a loop already
  // running goes on rather than starting over.
  const int avatars = state == 2 ? 2 : 0;
  const bool looping = avatarsView_->state() == 0 || avatarsView_->state() == 1;
  // Screen states 0, 1 and 3 all want the loop. Going from 0 to 3 while the avatars are in phase 1
  // calls nothing, so the animation does not jump; going from 2 to 3 restarts it with 0; going
  // from 0 to 2 passes 2 once, and a repeated 2 is skipped.
  if (avatars == 2 ? avatarsView_->state() != 2 : !looping) avatarsView_->setState(avatars);
  followProfile();
  std::shared_ptr<KWFBLoginManager> facebook;
  if (auto hub = context_.lockHub()) facebook = hub->manager<KWFBLoginManager>();
  auto weak = platform::weakSelf(this);
  if (state == 2 && facebook && facebook->isDisconnectEnabled()) {
    // The menu appears only in state 2 and only when the manager allows disconnecting. The other
    // branch clears the item, so a menu set earlier does not survive a change to another state.
    navigationItem().setRightBarButtonItem(KWBarButtonItem::barButtonItemImageMore(
        weak,
        [weak](platform::ui::Control&) {
          if (auto me = weak.lock()) me->didTapMore();
        },
        2));
  } else {
    navigationItem().setRightBarButtonItem(nullptr);
  }
  if (state == 0)
    hudShowLoadingInView(*view());
  else
    hudHideInView(*view());
  // The label's position depends on whether the button is hidden, and its size on the text, so
  // every state change needs a new layout.
  view()->setNeedsLayout();
}

void KWFBConnectViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  const double w = b.width();
  const auto fitted = avatarsView_->sizeThatFits(b.size);
  // Takes 20 points off each side of the fitted width: a fit of 320 in a view 320 wide gives a
  // frame 280 wide starting at x = 20.
  const double avatarsWidth = fitted.width - 40;
  avatarsView_->setFrame({(w - avatarsWidth) / 2, 30, avatarsWidth, fitted.height});
  fbButton_->setFrame({20, avatarsView_->frame().maxY() + 30, w - 40, 50});
  // A hidden button gives up its room. With the avatars ending at 150 the button spans 180 to 230
  // and the label starts at 247; without the button it starts at 167.
  const double top =
      fbButton_->isHidden() ? avatarsView_->frame().maxY() + 17 : fbButton_->frame().maxY() + 17;
  const auto size = connectToFBLabel_->sizeThatFits({w - 40, 100000});
  connectToFBLabel_->setFrame({(w - size.width) / 2, top, size.width, size.height});
}

void KWFBConnectViewController::followProfile() {
  auto* name = avatarsView_->fbAvatarNameView();
  auto hub = context_.lockHub();
  auto facebook = hub ? hub->manager<KWFBLoginManager>() : nullptr;
  // Not connected, or no manager to ask: a request still running is dropped first, so that a late
  // answer cannot put a profile back after the name view has been cleared.
  if (state_ == 1 || !facebook) {
    profile_.dispose();
    name->setInfo(nullptr);
    return;
  }
  auto weak = platform::weakSelf(this);
  // A new state cancels the request still running for the last one.
  profile_ = facebook->requestMe().take(1).subscribe(
      [weak](const std::shared_ptr<KWFBInfoMe>& me) {
        if (auto self = weak.lock()) self->avatarsView_->fbAvatarNameView()->setInfo(me);
      },
      [weak](const platform::Error&) {
        if (auto self = weak.lock()) self->avatarsView_->fbAvatarNameView()->setInfo(nullptr);
      });
}

void KWFBConnectViewController::configureTheme() {
  KWViewController::configureTheme();
  // The label is null until viewDidLoad makes it, and theming may be asked for earlier.
  // viewDidLoad ends with its own call, which colours the finished label.
  if (connectToFBLabel_)
    connectToFBLabel_->setTextColor(kwAppThemeOf(context_)->common()->primaryLighterTextColor());
}

void KWFBConnectViewController::didTapConnect() {
  auto hub = context_.lockHub();
  auto facebook = hub ? hub->manager<KWFBLoginManager>() : nullptr;
  if (!facebook) return;
  auto weak = platform::weakSelf(this);
  // Held in connect_, so a second tap replaces the attempt before it. The state stays as it is
  // until the login answers.
  connect_ = facebook->loginAndConnect().take(1).subscribe(
      [weak](const rx::Unit&) {
        if (auto me = weak.lock()) me->setState(2);
      },
      [weak](const platform::Error& error) {
        auto me = weak.lock();
        if (!me) return;
        me->handleError(error);
        me->setState(1);
      });
}

void KWFBConnectViewController::presentMessage(const std::string& message) {
  presentViewController(KWAlertViewController::alertWithErrorMessage(message), true);
}

void KWFBConnectViewController::handleError(const platform::Error& error) {
  // Comes before the logout: backing out of the Facebook login shows no message and leaves the
  // kit's session as it was.
  if (fb_isLoginCancelledError(error)) return;
  auto hub = context_.lockHub();
  // Every other failure logs the kit out before a message is chosen, so the next attempt does not
  // start from the login that the server or the kit turned down.
  if (hub && hub->manager<KWFBLoginManager>()) hub->manager<KWFBLoginManager>()->logout();
  if (isTCPErrorOfErrorCode(error, kFBResultFacebookHasOtherAccount))
    return presentMessage(kwPhraseOf(context_, "ky_error_fb_already_connected_to_other_zub"));
  if (isTCPErrorOfErrorCode(error, kFBResultAccountHasOtherFacebook))
    return presentMessage(kwPhraseOf(context_, "ky_error_zub_already_connected_to_other_fb"));
  if (isTCPErrorOfErrorCode(error, kFBResultGrantConflict)) {
    auto weak = platform::weakSelf(this);
    // The message may need a look-up of the game's name first. game_ keeps that look-up running
    // after this method returns; it is empty when the plain message was presented directly.
    game_ = presentFBGrantConflict(context_, fbConnectGameCatalogue(context_.hub()), error,
                                   "ky_error_fb_connect_conflict_fb", [weak](const std::string& message) {
                                     if (auto me = weak.lock()) me->presentMessage(message);
                                   });
    return;
  }
  if (fb_isLoginMistmatchedError(error))
    return presentMessage(kwPhraseOf(context_, "ky_label_mismatch_facebook"));
  presentMessage(kwPhraseOf(context_, "hud_action_failed"));
}

void KWFBConnectViewController::didTapMore() {
  auto weak = platform::weakSelf(this);
  // Acts on a value only, and the flow sends one just after the final OK. A cancelled or failed
  // flow therefore leaves the user on this screen.
  disconnect_ = showDisconnectActionSheet().take(1).subscribeNext([weak](const rx::Unit&) {
    auto me = weak.lock();
    if (me && me->navigationController()) me->navigationController()->popToRootViewController(true);
  });
}

rx::Signal<rx::Unit> KWFBConnectViewController::showDisconnectActionSheet() {
  auto weak = platform::weakSelf(this);
  // The flow can end in four ways: cancelling the first sheet completes without a value; the quota
  // alert and a declined confirmation send the user-cancelled error; a failed request passes on
  // its own error; success sends one value and completes. If the screen or the manager has gone,
  // it completes without a value.
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& s) {
    auto me = weak.lock();
    if (!me) {
      s.sendCompleted();
      return rx::Disposable();
    }
    auto disconnect = [weak, s] {
      auto me = weak.lock();
      auto hub = me ? me->context_.lockHub() : nullptr;
      auto facebook = hub ? hub->manager<KWFBLoginManager>() : nullptr;
      if (!facebook) return s.sendCompleted();
      // Stays up while the request runs. Both the error and the completion handler must hide it,
      // as nothing else in this flow does.
      hudShowLoadingInView(*me->view());
      // Its own member: `disconnect_` holds the flow that waits for the final OK.
      me->disconnectRequest_ = facebook->disconnectFB().take(1).subscribe(
          [](const rx::Unit&) {},
          [weak, s](const platform::Error& error) {
            // The message is shown here, before the error is passed on, so a subscriber need not
            // report it again. The error is sent even when the screen has gone, so that the flow
            // still ends.
            auto me = weak.lock();
            if (me) {
              hudHideInView(*me->view());
              me->handleDisconnectError(error);
            }
            s.sendError(error);
          },
          [weak, s] {
            // Success is read from the completion, not from the value: take(1) completes right
            // after the first value, and a request that ends without one arrives here too.
            auto me = weak.lock();
            if (!me) return s.sendCompleted();
            hudHideInView(*me->view());
            auto done = KWAlertViewController::alertWithMessage(
                kwPhraseOf(me->context_, "ky_fb_disconnect_complete"));
            // The value waits for this tap. Sent any earlier, it would make didTapMore pop the
            // screen while the message is still being shown.
            done->addOkButtonOnTap([s] {
              s.sendNext(rx::Unit());
              s.sendCompleted();
            });
            me->presentViewController(done, true);
          });
    };
    auto sheet = KWActionViewController::create();
    sheet->addButtonWithTitle(kwPhraseOf(me->context_, "ky_label_disconnect"), [weak, s, disconnect] {
      auto me = weak.lock();
      auto hub = me ? me->context_.lockHub() : nullptr;
      auto user = hub ? kw_currentUserVM(*hub) : nullptr;
      if (!me) return s.sendCompleted();
      // An account without a password or user name would have no way in left.
      if (user && user->passwordQuota + user->usernameQuota >= 1) {
        auto alert = KWAlertViewController::alertWithTitle(
            kwPhraseOf(me->context_, "ky_fb_err_disconnect_no_password_and_username"));
        alert->addOkButtonOnTap([s] { s.sendError(KWErrorUtility::userCancelledError()); });
        me->presentViewController(alert, true);
        return;
      }
      auto confirm = KWActionViewController::create();
      confirm->setActionTitleWithTitle(kwPhraseOf(me->context_, "ky_fb_disconnect_confirm"));
      confirm->addButtonWithTitle(kwPhraseOf(me->context_, "ky_action_yes"), disconnect);
      confirm->addCancelWithTitle(kwPhraseOf(me->context_, "ky_bt_cancel"),
                                  [s] { s.sendError(KWErrorUtility::userCancelledError()); });
      me->presentViewController(confirm, true);
    });
    sheet->addCancelWithTitle(kwPhraseOf(me->context_, "ky_bt_cancel"), [s] { s.sendCompleted(); });
    me->presentViewController(sheet, true);
    // Disposing the flow's subscription undoes nothing: sheets stay open, and a running request
    // belongs to disconnectRequest_.
    return rx::Disposable();
  });
}

void KWFBConnectViewController::handleDisconnectError(const platform::Error& error) {
  // Compared by domain and code, which identify the error whatever its text. The user's own cancel
  // needs no message.
  if (error.is(KWErrorUtility::userCancelledError().domain(), KWErrorUtility::userCancelledError().code()))
    return;
  if (isTCPErrorOfErrorCode(error, kResultNoPassword)) {
    auto alert = KWAlertViewController::alertWithErrorMessage(
        kwPhraseOf(context_, "ky_fb_err_disconnect_no_password"));
    alert->addCancelButtonOnTap({});
    // The login services are fetched when the alert is built and kept by the closure, so the tap
    // needs neither this screen nor its hub. Without such services the tap does nothing more.
    alert->addOkButtonOnTap([services = kwHubProvider<KWLoginScreenServices>(context_.lockHub())] {
      if (services) services->navigateToSetUsernamePassword();
    });
    presentViewController(alert, true);
    return;
  }
  hudShowErrorInView(*view(), kwPhraseOf(context_, isTCPErrorOfErrorCode(error, kResultFreshConnection)
                                                       ? "ky_disconnect_facebook_early_error"
                                                       : "hud_action_failed"));
}

}  // namespace tolvan
