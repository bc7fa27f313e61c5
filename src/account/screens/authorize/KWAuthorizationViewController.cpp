/*
 * Shows the consent screen and turns its buttons into calls on the authorise manager. Loading
 * rejects a request without a usable app id; otherwise it builds the views, fills the sentence
 * from the catalogue's present record and then asks for a fresh one. Both that answer and a theme
 * change pass through updateGameInfo, which rebuilds the sentence and asks for a new layout. OK
 * authorises and then finishes or clears the authorisation, while Cancel and Close share one path
 * that answers the caller with an error. Callbacks hold the screen and the hub weakly and lock
 * them when they run.
 */
#include "account/screens/authorize/KWAuthorizationViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "account/authorize/KWAuthorizeManager.h"
#include "account/screens/KWAccountAvatarUser.h"
#include "hub/KWClientStream.h"
#include "net/KWAuthorizeParams.h"
#include "net/MoxTCPError.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWGameIconView.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

namespace {

using platform::ui::Button;
using platform::ui::Control;
using platform::ui::ControlEventTouchUpInside;
using platform::ui::Rect;

// The side of both the game icon and the avatar, and also the space above them.
constexpr double kSide = 70;

std::shared_ptr<platform::ui::Image> imageOfColor(const platform::ui::Color& color) {
  return platform::ui::Image::solid(color);
}

}  // namespace

// stream_ is initialised from context_, not from the parameter, which has been moved from by then.
// This relies on context_ being declared before stream_ in the class.
KWAuthorizationViewController::KWAuthorizationViewController(
    KWScreenContext context, std::shared_ptr<const KWAuthorizeParams> parameters)
    : context_(std::move(context)), stream_(context_.hub()), parameters_(std::move(parameters)) {}

KWAuthorizationViewController::~KWAuthorizationViewController() = default;

// The game catalogue on this screen's hub, when a feature provides one (none
// does yet: the sentence then names an unknown game).
std::shared_ptr<KWAuthorizationScreenServices> KWAuthorizationViewController::gameCatalogue() const {
  auto hub = context_.lockHub();
  return hub && hub->ports().has<KWAuthorizationScreenServices>()
             ? hub->ports().get<KWAuthorizationScreenServices>()
             : nullptr;
}

// Gives 0 both when there are no parameters and when the app id cannot be read, so 0 is never a
// valid game here and viewDidLoad turns it away.
std::uint32_t KWAuthorizationViewController::gameID() const {
  if (!parameters_) return 0;
  auto id = parameters_->appIDValue();
  return id.ok() ? *id : 0;
}

// Needs avatarView_ to exist, so it runs after the views are built. The avatar is set once at
// once, because the signal reports later changes, and then again on each change of the current
// user.
void KWAuthorizationViewController::followCurrentUser() {
  auto hub = stream();
  if (!hub || !avatarView_) return;
  avatarView_->setUser(std::make_shared<KWAccountAvatarUser>(kw_currentUserVM(*hub)));
  auto weak = platform::weakSelf(this);
  userSubscription_ = hub->didUpdateCurrentUser().subscribeNext([weak](const rx::Unit&) {
    auto me = weak.lock();
    auto h = me ? me->stream() : nullptr;
    if (h && me->avatarView_)
      me->avatarView_->setUser(std::make_shared<KWAccountAvatarUser>(kw_currentUserVM(*h)));
  });
}

void KWAuthorizationViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_game_login");
  auto weak = platform::weakSelf(this);
  // Wraps a member function as a control handler. The screen owns its buttons, so the handlers
  // keep only a weak reference; a strong one would form a cycle.
  auto on = [weak](void (KWAuthorizationViewController::*action)()) {
    return [weak, action](Control&) {
      if (auto me = weak.lock()) ((*me).*action)();
    };
  };

  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);
  // The bar items are set before the request is checked, so a rejected request can still be
  // closed.
  navigationItem().setLeftBarButtonItem(KWBarButtonItem::barButtonItemTitle(
      kwPhraseOf(context_, "ky_bt_cancel"), weak, on(&KWAuthorizationViewController::didTapCloseButton), 1));
  navigationItem().setRightBarButtonItem(KWBarButtonItem::barButtonItem(
      platform::ui::ImageAssets::shared().named("refresh_btn_icon"),
      platform::ui::ImageAssets::shared().named("refresh_btn_icon_highlighted"), std::nullopt, weak,
      on(&KWAuthorizationViewController::requestGameInfo), 2));

  // From here a rejected request has only the scroll view, and every view created below stays
  // null. invalid_ tells the layout so, while updateGameInfo and configureTheme test label_
  // instead. An app id of "0" reads as a number but is rejected by the last condition.
  if (!parameters_ || !parameters_->appIDValue().ok() || gameID() == 0) {
    invalid_ = true;
    presentViewController(KWAlertViewController::alertWithErrorMessage("Invalid Game. No App ID"), true);
    return;
  }
  auto services = gameCatalogue();
  // The record already at hand names the game at once, until the refreshed one arrives.
  if (services && services->gameObjectForGameID) gameObj_ = services->gameObjectForGameID(gameID());

  iconView_ = std::make_shared<KWGameIconView>();
  scrollView_->addSubview(iconView_);
  connectorIcon_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("icon_connector"));
  scrollView_->addSubview(connectorIcon_);
  avatarView_ = KWAvatarView::create(Rect{0, 0, kSide, kSide});
  avatarView_->setShouldNavigateToProfile(false);
  scrollView_->addSubview(avatarView_);
  label_ = std::make_shared<platform::ui::Label>();
  label_->setFont(KWTheme::boldFontOfSize(14));
  label_->setNumberOfLines(0);
  label_->setTextAlignment(platform::ui::TextAlignment::Center);
  label_->setAccessibilityIdentifier(kLabelID);
  scrollView_->addSubview(label_);
  btnContainer_ = std::make_shared<platform::ui::View>();
  btnContainer_->layer()->setCornerRadius(30);
  btnContainer_->setClipsToBounds(true);
  scrollView_->addSubview(btnContainer_);

  cancelButton_ = Button::make();
  cancelButton_->setTitle(kwPhraseOf(context_, "ky_bt_cancel"));
  cancelButton_->setAccessibilityIdentifier(kCancelButtonID);
  cancelButton_->addTarget(weak, ControlEventTouchUpInside,
                           on(&KWAuthorizationViewController::didTapCancelButton));
  btnContainer_->addSubview(cancelButton_);
  okButton_ = Button::make();
  okButton_->setTitle(kwPhraseOf(context_, "ky_bt_ok"));
  okButton_->setAccessibilityIdentifier(kOKButtonID);
  okButton_->addTarget(weak, ControlEventTouchUpInside, on(&KWAuthorizationViewController::didTapOKButton));
  btnContainer_->addSubview(okButton_);

  // The order matters: the sentence is drawn from the present record before the refresh starts,
  // since the refresh may answer at once and its record must not be overwritten by an older
  // drawing. configureTheme comes last because it colours the label and buttons made above.
  followCurrentUser();
  updateGameInfo();
  requestGameInfo();
  configureTheme();
}

void KWAuthorizationViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const Rect bounds = view()->bounds();
  scrollView_->setFrame(bounds);
  if (invalid_) return;
  const double w = bounds.size.width;
  // A missing connector image is laid out as 20 x 20. In a view 375 wide that puts the connector
  // at x 177.5, the icon at 177.5 - 10 - 70 = 97.5 and the avatar at 197.5 + 10 = 207.5, so the
  // row is centred on the connector.
  const auto connector =
      connectorIcon_->image() ? connectorIcon_->image()->size() : platform::ui::Size{20, 20};
  const double top = kSide;
  connectorIcon_->setFrame(Rect{(w - connector.width) / 2, top + (kSide - connector.height) / 2,
                                connector.width, connector.height});
  iconView_->setFrame(Rect{connectorIcon_->frame().origin.x - 10 - kSide, top, kSide, kSide});
  avatarView_->setFrame(Rect{connectorIcon_->frame().maxX() + 10, top, kSide, kSide});
  // A view narrower than the two 20-point margins would give a negative width, so it stops at 0.
  const double labelWidth = std::max(0.0, w - 40);
  // The height depends on how the sentence wraps at this width, and 100000 leaves it practically
  // unbounded. The button container is placed from the label's frame, so the label must be laid
  // out first.
  const double labelHeight = label_->sizeThatFits({labelWidth, 100000}).height;
  label_->setFrame(Rect{20, top + kSide + 30, labelWidth, labelHeight});
  btnContainer_->setFrame(Rect{20, label_->frame().maxY() + 30, labelWidth, 60});
  const double pixel = KWTheme::pixel();
  // The buttons leave a gap one pixel wide in which the container's separator colour shows as the
  // dividing line. With a width of 335 and a pixel of 0.5, each button is 167.25 wide and OK
  // starts at 167.75.
  const double half = (labelWidth - pixel) / 2;
  cancelButton_->setFrame(Rect{0, 0, half, 60});
  okButton_->setFrame(Rect{half + pixel, 0, half, 60});
  scrollView_->setContentSize({w, btnContainer_->frame().maxY() + 70});
}

// Also the action of the refresh bar item. Without a catalogue it does nothing, and shows no
// loading view that nobody would remove. The bar item is disabled until the answer, so a second
// tap cannot start another request.
void KWAuthorizationViewController::requestGameInfo() {
  auto services = gameCatalogue();
  if (!services || !services->updatedGameObject) return;
  if (auto* right = navigationItem().rightBarButtonItem().get()) right->setEnabled(false);
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // Shared by both outcomes: removes the loading view, enables the refresh item again and returns
  // the screen, or null when it is gone.
  auto finish = [weak] {
    auto me = weak.lock();
    // Typed rather than a plain nullptr, because both returns of the lambda must deduce the same
    // type.
    if (!me) return std::shared_ptr<KWAuthorizationViewController>();
    hudHideInView(*me->view());
    if (auto* right = me->navigationItem().rightBarButtonItem().get()) right->setEnabled(true);
    return me;
  };
  gameSubscription_ = services->updatedGameObject(gameID()).take(1).subscribe(
      [finish](const std::optional<KWAuthorizationGame>& game) {
        auto me = finish();
        if (!me) return;
        // An answer without a record keeps the one found earlier, so a known name does not turn
        // into the unknown game.
        if (game) me->gameObj_ = game;
        me->updateGameInfo();
      },
      [finish](const platform::Error&) {
        auto me = finish();
        if (!me) return;
        me->presentViewController(KWAlertViewController::alertWithErrorMessage(
                                      kwPhraseOf(me->context_, "hud_process_request_error")),
                                  true);
      });
}

// Can be called any number of times, as it builds the whole sentence anew from gameObj_. It
// returns early for a rejected request, which has no label.
void KWAuthorizationViewController::updateGameInfo() {
  if (!label_) return;
  // Without the game's record (not in the catalogue, or its fetch failed)
  // the sentence still names a requester rather than starting with nothing.
  std::string name = gameObj_ ? gameObj_->name : std::string();
  // Covers a record whose name is empty as well as a missing record.
  if (name.empty()) name = kwPhraseOf(context_, "ky_label_unknown_game");
  iconView_->setIconURL(gameObj_ ? gameObj_->iconURL : std::string());
  const std::string sentence = formatPhrase(kwPhraseOf(context_, "ky_label_app_account_link"), {name});
  auto common = kwAppThemeOf(context_)->common();
  platform::ui::TextAttributes rest;
  rest.font = KWTheme::fontOfSize(15);
  rest.foregroundColor = common->primaryTextColor();
  platform::ui::AttributedString text(sentence, rest);
  // The phrase begins with the name: that many characters are the name's.
  const auto nameLength = static_cast<std::uint32_t>(platform::ui::AttributedString(name).length());
  platform::ui::TextAttributes named;
  named.font = KWTheme::mediumFontOfSize(15);
  named.foregroundColor = platform::ui::Color::fromHex("0081FF").value_or(common->primaryTextColor());
  text.setAttributes(named, {0, std::min(nameLength, text.length())});
  label_->setAttributedText(text);
  // A new name can change the number of lines, and with it the place of the buttons.
  view()->setNeedsLayout();
}

// Does not dismiss the screen itself; the answer to the caller is left to the authorise manager.
// Without a hub, manager or parameters the tap has no effect.
void KWAuthorizationViewController::didTapCloseButton() {
  auto hub = stream();
  if (hub && hub->manager<KWAuthorizeManager>() && parameters_)
    hub->manager<KWAuthorizeManager>()->redirectToAppWithAuthError(*parameters_);
}

void KWAuthorizationViewController::didTapCancelButton() {
  didTapCloseButton();
}

void KWAuthorizationViewController::didTapOKButton() {
  auto hub = stream();
  auto manager = hub ? hub->manager<KWAuthorizeManager>() : nullptr;
  if (!manager || !parameters_) return;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // The hub is held apart from the screen, so that a success is finished even when the screen can
  // no longer be locked.
  std::weak_ptr<KWClientStream> weakHub = hub;
  authorizeSubscription_ =
      manager->authorizeWithParams(parameters_)
          .take(1)
          .subscribe(
              [weak, weakHub](const rx::Unit&) {
                if (auto me = weak.lock()) hudHideInView(*me->view());
                auto h = weakHub.lock();
                if (h && h->manager<KWAuthorizeManager>())
                  h->manager<KWAuthorizeManager>()->finishAuthorization();
              },
              [weak, weakHub](const platform::Error& error) {
                auto me = weak.lock();
                if (!me) return;
                hudHideInView(*me->view());
                // Only a lost connection gets the network phrase; every other error gets the
                // general one.
                const char* phrase =
                    isTCPDisconnectedError(error) ? "ky_error_network" : "ky_alert_authorize_error";
                me->presentViewController(
                    KWAlertViewController::alertWithErrorMessage(kwPhraseOf(me->context_, phrase)), true);
                // The screen stays, with its own request for another try.
                auto h = weakHub.lock();
                if (h && h->manager<KWAuthorizeManager>())
                  h->manager<KWAuthorizeManager>()->clearAuthorization();
              });
}

void KWAuthorizationViewController::configureTheme() {
  KWViewController::configureTheme();
  if (!label_) return;
  auto common = kwAppThemeOf(context_)->common();
  label_->setTextColor(common->primaryTextColor());
  btnContainer_->setBackgroundColor(common->separatorColor());
  // The highlighted look is a solid image, since the plain background colour is set once for the
  // button and not per state.
  for (const auto& button : {cancelButton_, okButton_}) {
    button->setBackgroundColor(common->bgColor());
    button->setTitleColor(common->primaryTextColor());
    button->setBackgroundImage(imageOfColor(common->colorBtnHighlighted()),
                               platform::ui::ControlStateHighlighted);
  }
  // The sentence carries its colours in its own attributes, so the label's text colour alone would
  // leave it in the old theme's colours.
  updateGameInfo();
}

}  // namespace tolvan
