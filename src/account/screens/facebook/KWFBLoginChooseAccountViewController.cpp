/*
 * Offers someone who has signed in with Facebook three ways on: log in to an existing account to
 * link it, register through a web page, or return to the first screen of the stack. viewDidLoad
 * builds the views inside a scroll view and wires each button to its method, layout scales the
 * column to the screen, and configureTheme supplies the colours. The registration address is put
 * together only when skip is tapped, from the hub's web service, locale and Facebook token at that
 * moment.
 */
#include "account/screens/facebook/KWFBLoginChooseAccountViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBLogin.h"
#include "account/facebook/KWFBLoginManager.h"
#include "account/screens/facebook/KWFBLoginViewController.h"
#include "account/screens/facebook/KWFacebookSignupWebViewController.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/foundation/URL.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWFBAvatarView.h"
#include "util/URLUtilities.h"
#include "web/screens/KWWebViewController.h"
#include "webapi/KWWebService.h"

namespace tolvan {

namespace {

using platform::ui::Button;
using platform::ui::Control;
using platform::ui::ControlEventTouchUpInside;
using platform::ui::Rect;

// Side of the round picture before scaling; viewDidLayoutSubviews enlarges it on longer screens.
constexpr double kAvatar = 80;

}  // namespace

KWFBLoginChooseAccountViewController::KWFBLoginChooseAccountViewController(KWScreenContext context)
    : context_(std::move(context)) {}

void KWFBLoginChooseAccountViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // Makes a button handler from a member function. The screen owns the buttons and they own their
  // handlers, so the handler holds the screen weakly and does nothing once it has gone.
  auto on = [weak](void (KWFBLoginChooseAccountViewController::*action)()) {
    return [weak, action](Control&) {
      if (auto me = weak.lock()) ((*me).*action)();
    };
  };
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);

  fbAvatar_ = KWFBAvatarView::create();
  fbAvatar_->setFbIconHidden(true);
  fbAvatar_->layer()->setBorderWidth(KWTheme::pixel());
  fbAvatar_->setClipsToBounds(true);
  scrollView_->addSubview(fbAvatar_);

  welcomeToZub_ = std::make_shared<platform::ui::Label>();
  welcomeToZub_->setText(kwPhraseOf(context_, "ky_sm_label_welcome_to_zub"));
  welcomeToZub_->setFont(KWTheme::mediumFontOfSize(20));
  welcomeToZub_->setTextAlignment(platform::ui::TextAlignment::Center);
  scrollView_->addSubview(welcomeToZub_);

  linkToExistingAccount_ = std::make_shared<platform::ui::Label>();
  linkToExistingAccount_->setText(kwPhraseOf(context_, "ky_link_existing_account"));
  linkToExistingAccount_->setFont(KWTheme::fontOfSize(14));
  linkToExistingAccount_->setNumberOfLines(0);
  linkToExistingAccount_->setTextAlignment(platform::ui::TextAlignment::Center);
  scrollView_->addSubview(linkToExistingAccount_);

  confirmConnect_ = Button::make();
  confirmConnect_->setTitle(kwPhraseOf(context_, "ky_action_yes"));
  KWThemeRoundActionButton::themeActionButton(*confirmConnect_);
  confirmConnect_->setAccessibilityIdentifier(kConfirmID);
  confirmConnect_->addTarget(weak, ControlEventTouchUpInside,
                             on(&KWFBLoginChooseAccountViewController::didTapConfirm));
  scrollView_->addSubview(confirmConnect_);

  skipConnect_ = Button::make();
  skipConnect_->setTitle(kwPhraseOf(context_, "ky_label_skip"));
  skipConnect_->setAccessibilityIdentifier(kSkipID);
  skipConnect_->addTarget(weak, ControlEventTouchUpInside,
                          on(&KWFBLoginChooseAccountViewController::didTapSkip));
  scrollView_->addSubview(skipConnect_);

  backToLogin_ = Button::make();
  backToLogin_->setAccessibilityIdentifier(kBackID);
  backToLogin_->addTarget(weak, ControlEventTouchUpInside,
                          on(&KWFBLoginChooseAccountViewController::didTapBack));
  scrollView_->addSubview(backToLogin_);

  // The picture of the Facebook user the login manager holds. The login
  // screen's Facebook login runs in a session whose manager was made before
  // the kit had this identity's token, so until a token check tells it the
  // user, the kit's current token names the identity that just signed in.
  if (auto hub = context_.lockHub(); hub && hub->manager<KWFBLoginManager>()) {
    auto id = hub->manager<KWFBLoginManager>()->currentFBUserID();
    if (!id)
      if (auto token = KWFBLoginManager::currentAccessToken()) id = token->userID;
    fbAvatar_->setFbProfileID(id);
  }
  configureTheme();
}

void KWFBLoginChooseAccountViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const Rect b = view()->bounds();
  scrollView_->setFrame(b);
  const double w = b.width();
  // Scale from the longer side, so turning the device does not change it, and never below 1. A
  // longer side of 852 gives 1.5: the picture grows from 80 to 120 and its top moves from 100 to
  // 150.
  const double s = std::max(1.0, std::max(b.width(), b.height()) / 568.0);
  // Rounds down to half points, which keeps edges on whole pixels at a scale of 2. With a longer
  // side of 667, 5 becomes about 5.87 and then 5.5.
  auto scaled = [s](double x) { return std::floor(x * s * 2) / 2; };
  const double side = scaled(kAvatar);
  fbAvatar_->setFrame({(w - side) / 2, scaled(100), side, side});
  // Half the side makes the square a circle, so it has to follow the scaled side; the clipping set
  // in viewDidLoad cuts the picture to it.
  fbAvatar_->layer()->setCornerRadius(side / 2);
  const double welcomeH = welcomeToZub_->sizeThatFits({w - 60, 1000}).height;
  welcomeToZub_->setFrame({30, fbAvatar_->frame().maxY() + scaled(20), w - 60, welcomeH});
  // Measured at the same width as the frame below, or the wrapped text could need more lines than
  // the height allows. Each view is placed from the bottom of the one above, so the order of these
  // steps matters.
  const double questionH = linkToExistingAccount_->sizeThatFits({w - 40, 1000}).height;
  linkToExistingAccount_->setFrame({20, welcomeToZub_->frame().maxY() + scaled(5), w - 40, questionH});
  const double h = KWThemeRoundActionButton::actionButtonHeight();
  confirmConnect_->setFrame({30, linkToExistingAccount_->frame().maxY() + scaled(20), w - 60, h});
  skipConnect_->setFrame({30, confirmConnect_->frame().maxY() + scaled(10), w - 60, h});
  const auto back = backToLogin_->sizeThatFits({w, h});
  backToLogin_->setFrame(
      {(w - back.width) / 2, skipConnect_->frame().maxY() + scaled(20), back.width, back.height});
  // At least the height of the view, and more when the column runs longer: a last button ending at
  // 560 in a view 568 high gives 590, so it can be scrolled clear of the edge.
  scrollView_->setContentSize({w, std::max(b.height(), backToLogin_->frame().maxY() + 30)});
}

void KWFBLoginChooseAccountViewController::configureTheme() {
  KWViewController::configureTheme();
  // Stands for all the views, which viewDidLoad creates together. A theme call before that has
  // nothing to colour, and viewDidLoad makes its own call at the end.
  if (!fbAvatar_) return;
  auto common = kwAppThemeOf(context_)->common();
  fbAvatar_->layer()->setBorderColor(common->separatorColor());
  welcomeToZub_->setTextColor(common->primaryTextColor());
  linkToExistingAccount_->setTextColor(common->primaryLighterTextColor());
  // Unlike the confirm button, which is styled once in viewDidLoad, this one takes explicit theme
  // colours and so is styled again whenever the theme is applied.
  KWThemeRoundActionButton::themeActionButton(*skipConnect_, common->separatorColor(),
                                              common->primaryTextColor(), 2 * KWTheme::pixel(), std::nullopt);
  platform::ui::TextAttributes underlined;
  underlined.font = KWTheme::fontOfSize(12);
  underlined.foregroundColor = common->primaryLighterTextColor();
  underlined.underline = platform::ui::UnderlineStyle::Single;
  // The attributed title carries its own font and colour, so a theme change needs a new string and
  // not just a new title colour.
  backToLogin_->setAttributedTitle(
      platform::ui::AttributedString(kwPhraseOf(context_, "ky_bt_back_to_login"), underlined));
}

std::string KWFBLoginChooseAccountViewController::facebookRegistrationURL() const {
  auto hub = context_.lockHub();
  // An empty string means that no address could be made: no hub or web service, or a base address
  // that does not parse or resolve.
  if (!hub || !hub->webService()) return {};
  auto base = platform::URL::parse(hub->webService()->ssoWebServiceUrlForCurrentEnv());
  // The leading slash makes the path absolute, so under the usual URL rules it replaces a path in
  // the base address rather than extending it.
  auto page = base ? base->resolve("/universal/in-app/register/facebook") : std::nullopt;
  if (!page) return {};
  auto facebook = hub->manager<KWFBLoginManager>();
  // English stands in when the hub has no locale. Language "en" and region "US" give "en-US" for
  // locale and plain "en" for app_locale.
  const std::string language = hub->locale().value_or("en");
  // The token goes only to the sign-on site; it is never logged or shown.
  const nlohmann::json params = {{"client_id", KWWebService::appId()},
                                 {"access_token", facebook ? facebook->token().value_or("") : std::string()},
                                 {"redirect_uri", KWSignupManager::emailSignupReturnAddress()},
                                 {"locale", language + "-" + hub->region()},
                                 {"app_locale", language}};
  return kw_URLbyMergingParams(*page, params).absoluteString();
}

void KWFBLoginChooseAccountViewController::didTapConfirm() {
  auto login = KWViewController::make<KWFBLoginViewController>(context_);
  // Set before the push, so the login screen already knows where it was opened from when its view
  // loads.
  login->setFromAuthorization(fromAuthorization_);
  if (auto* nav = navigationController()) nav->pushViewController(login, true);
}

void KWFBLoginChooseAccountViewController::didTapSkip() {
  auto hub = context_.lockHub();
  if (!hub) return;
  // The page keeps the flow's closures, so they hold the hub weakly and do not capture this screen
  // at all. If the hub has gone by the time they run, the login ends with a cancelled error.
  std::weak_ptr<KWClientStream> weak = hub;
  KWFacebookSignupWebViewController::Flow flow;
  flow.login = [weak] {
    auto h = weak.lock();
    return h ? loginWithFB(*h) : rx::Signal<rx::Unit>::error(platform::Error::cancelled());
  };
  flow.launch = [weak] {
    if (const auto services = kwHubProvider<KWLoginScreenServices>(weak.lock())) services->launchKW();
  };
  auto page =
      KWViewController::make<KWFacebookSignupWebViewController>(hub->screenContext(), std::move(flow));
  // The address is handed over before the push, so the page has it by the time it appears.
  page->setLoadURL(facebookRegistrationURL(), false);
  page->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void KWFBLoginChooseAccountViewController::didTapBack() {
  // Goes to the root of the stack and not one step back, whatever screens lie between.
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

}  // namespace tolvan
