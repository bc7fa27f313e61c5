// From the app entry point against the devserver and the login kit's
// stand-in: a Facebook identity that no account has yet signs in through the
// account chooser (linking the demo account) into the portal; and another
// app's authorisation request, opened by URL in the demo account's session,
// is granted on the consent screen and answered to the caller's scheme, or
// cancelled. Pictures go to the UI gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/screens/authorize/KWAuthorizationViewController.h"
#include "account/screens/facebook/KWFBLoginChooseAccountViewController.h"
#include "account/screens/facebook/KWFBLoginViewController.h"
#include "account/screens/facebook/KWFacebookSignupWebViewController.h"
#include "account/screens/login/KWLoginRememberViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWLoginStackWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "hub/KWClientStream.h"
#include "platform/facebook/FBLoginKit.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIScreenStack.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWFBAvatarView.h"

namespace tolvan {
namespace {

using devserver::kDemoUID;
using platform::facebook::FBLoginKit;

constexpr const char* kNewIdentity = "devserver-fb-new-identity";

class KWFacebookAuthorizeWalkthroughTest : public testing::KWLoginStackWalkthroughTest {
 protected:
  void SetUp() override {
    KWLoginStackWalkthroughTest::SetUp();
    messenger().addAccount("demo", "demo-password", kDemoUID);
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    FBLoginKit::shared().logOut();
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    opener_->openableSchemes = {"game1001"};
    platform::ui::Application::shared().setURLOpener(opener_);
    // The Facebook login wraps its key under the messenger's key, as `make run` configures it.
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["keys"]["moxAuthPEM"] = messenger().publicKeyPEM();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    launchAtTheLoginScreen();
  }
  void TearDown() override {
    FBLoginKit::shared().setDialog({});
    FBLoginKit::shared().logOut();
    platform::ui::Application::shared().setURLOpener(nullptr);
    KWLoginStackWalkthroughTest::TearDown();
  }
  std::string alertText() {
    auto* alert = dynamic_cast<KWAlertViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }
  bool inPortal() {
    return messenger().connectionsOf(kDemoUID) > 0 &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get()) != nullptr;
  }
  platform::ui::ViewController* topOfLoginStack() {
    auto* login = loginScreen();
    auto* nav = login ? login->navigationController() : nullptr;
    return nav && !nav->viewControllers().empty() ? nav->viewControllers().back().get() : nullptr;
  }
  KWAuthorizationViewController* consentScreen() {
    return kwScreenOfStack<KWAuthorizationViewController>(hub_->manager<KWUIManager>()->uiStack().get(),
                                                          "KWUIAuthorizeStack");
  }
  // A tap on the field, the backspace key over what it holds, then the keys.
  void typeInto(platform::ui::TextField& field, const std::string& text) {
    ASSERT_TRUE(driver_->tap(field));
    for (size_t i = field.text().size(); i > 0; --i) ASSERT_TRUE(driver_->deleteBackward());
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  platform::ui::TextField& field(const std::string& id) {
    auto* view = dynamic_cast<platform::ui::TextField*>(driver_->findByAccessibilityId(id));
    EXPECT_TRUE(view) << id;
    return *view;
  }
  void openFromAnotherApp(const std::string& url) {
    auto& app = platform::ui::Application::shared();
    app.enterBackground();
    settle();
    EXPECT_TRUE(app.handleIncomingURL(url));
    app.becomeActive();
    settle();
  }
  void signInToThePortal() {
    auto* login = loginScreen();
    ASSERT_TRUE(login);
    typeInto(*login->usernameView()->textField(), "demo");
    typeInto(*login->passwordView()->textField(), "demo-password");
    // The return key of the password logs in.
    ASSERT_TRUE(driver_->pressReturn());
    ASSERT_TRUE(runUntil([&] { return inPortal(); }));
    settle();
  }

  devserver::UserDirectory directory_;
  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
};

TEST_F(KWFacebookAuthorizeWalkthroughTest, ANewFacebookIdentityLinksTheDemoAccountThroughTheChooser) {
  FBLoginKit::shared().setDialog(FBLoginKit::identityDialog(kNewIdentity, "2001", std::chrono::hours(24)));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLoginRememberViewController::kFacebookButtonID));
  ASSERT_TRUE(runUntil([&] {
    return dynamic_cast<KWFBLoginChooseAccountViewController*>(topOfLoginStack());
  })) << "shown: "
      << alertText() << " top: " << (topOfLoginStack() ? topOfLoginStack()->className() : "none")
      << " stack: " << hub_->manager<KWUIManager>()->uiStack()->className();
  auto* chooser = dynamic_cast<KWFBLoginChooseAccountViewController*>(topOfLoginStack());
  // The identity's picture from the Graph service.
  EXPECT_EQ(chooser->fbAvatar()->fbProfileID(), std::optional<std::string>("2001"));
  const auto placeholder = platform::ui::ImageAssets::shared().named("fbPortrait_Default");
  EXPECT_TRUE(runUntil([&] {
    auto image = chooser->fbAvatar()->avatar()->image();
    return image && image != placeholder;
  }));
  picture("facebook-chooser");
  // The sign-up page's address carries the identity's token to the sign-on site.
  EXPECT_NE(chooser->facebookRegistrationURL().find("/universal/in-app/register/facebook?"),
            std::string::npos);
  EXPECT_NE(chooser->facebookRegistrationURL().find(std::string("access_token=") + kNewIdentity),
            std::string::npos);
  // Skip opens that page, the Facebook sign-up page; its back arrow returns to the chooser.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFBLoginChooseAccountViewController::kSkipID));
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<KWFacebookSignupWebViewController*>(topOfLoginStack()); }));
  settle();
  auto* signup = dynamic_cast<KWFacebookSignupWebViewController*>(topOfLoginStack());
  EXPECT_NE(signup->loadURL().find("/universal/in-app/register/facebook?"), std::string::npos);
  ASSERT_TRUE(testing::tapWalkthroughBackArrow(*driver_, signup->navigationController()));
  ASSERT_TRUE(runUntil([&] { return topOfLoginStack() == chooser; }));
  settle();

  ASSERT_TRUE(driver_->tapAccessibilityId(KWFBLoginChooseAccountViewController::kConfirmID));
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<KWFBLoginViewController*>(topOfLoginStack()); }));
  settle();
  auto* link = dynamic_cast<KWFBLoginViewController*>(topOfLoginStack());
  // An empty password is refused before anything is sent.
  typeInto(field(KWFBLoginViewController::kUsernameID), "demo");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFBLoginViewController::kLoginID));
  ASSERT_TRUE(runUntil([&] { return link->presentedViewController() != nullptr; }));
  settle();
  ASSERT_TRUE(driver_->tapText("OK"));
  ASSERT_TRUE(runUntil([&] { return link->presentedViewController() == nullptr; }));
  settle();
  typeInto(field(KWFBLoginViewController::kPasswordID), "demo-password");
  picture("facebook-link-account");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFBLoginViewController::kLoginID));
  ASSERT_TRUE(runUntil([&] { return inPortal(); }));
  EXPECT_EQ(messenger().facebookAccountOf(kNewIdentity), std::optional<std::uint64_t>(kDemoUID));
  picture("facebook-linked-portal");
}

TEST_F(KWFacebookAuthorizeWalkthroughTest, AnAuthorisationByURLIsGrantedAndAnsweredToTheCallersScheme) {
  signInToThePortal();
  const std::string url = "tolvan://authorize?appID=1001&redirect_uri=game1001&version=1&permissions=basic";
  // The game opens the app again: it comes back from the background with the URL.
  openFromAnotherApp(url);
  ASSERT_TRUE(runUntil([&] { return consentScreen() != nullptr; }));
  settle();
  // The app has no game catalogue yet: the sentence names "A game", never nobody.
  EXPECT_EQ(consentScreen()->label()->text(), "A game would like to use your Tolvan account to sign you in.");
  picture("authorisation-consent");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWAuthorizationViewController::kOKButtonID));
  ASSERT_TRUE(runUntil([&] { return !opener_->openedURLs.empty() && inPortal(); }));
  EXPECT_EQ(opener_->openedURLs.back().rfind("game1001://authorize?", 0), 0u);
  EXPECT_NE(opener_->openedURLs.back().find("code=devserver-auth-code"), std::string::npos);
  // The request is done: the consent screen is gone for good.
  settle();
  EXPECT_FALSE(consentScreen());

  // A second request is cancelled: the caller hears "user_cancelled".
  openFromAnotherApp(url);
  ASSERT_TRUE(runUntil([&] { return consentScreen() != nullptr; }));
  settle();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWAuthorizationViewController::kCancelButtonID));
  ASSERT_TRUE(runUntil([&] { return opener_->openedURLs.size() == 2 && inPortal(); }));
  EXPECT_EQ(opener_->openedURLs.back(), "game1001://authorize?error=user_cancelled");
}

}  // namespace
}  // namespace tolvan
