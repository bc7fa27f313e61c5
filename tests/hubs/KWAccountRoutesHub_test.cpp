// The account's routes as its feature registers them: the Facebook connect
// screen for users only, the set-password or set-user-name step by the
// signed-in user's quotas, and the shell's login stacks and guest login
// (the login screen as the stack asks for it; no session, no guest login).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/module/KWAccountFeature.h"
#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "account/screens/login/KWLoginRememberViewController.h"
#include "hub/KWFeature.h"
#include "net/KWAuthorizeParams.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWAccountRoutes.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWShellRoutes.h"
#include "shell/KWUIScreenStack.h"
#include "shell/KWUIUserSources.h"
#include "shell/UIManagerTestFixture.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

class KWAccountRoutesTest : public testing::UIManagerTest {
 protected:
  KWRCTHostedViews hostedViews;
  void SetUp() override {
    UIManagerTest::SetUp();
    KWUIUserSources sources;
    sources.currentUserVM = [this] { return current; };
    ui->setUserSources(sources);
    KWAccountFeature().install(KWFeatureContext{hub, hub->ports(), ui->routes(), hostedViews, {}});
  }
  platform::ui::ViewController* top() { return ui->frontMostNavigationController()->topViewController(); }

  std::shared_ptr<KWUserVM> current = std::make_shared<KWUserVM>();
};

TEST_F(KWAccountRoutesTest, FacebookConnectIsForUsersAGuestIsOfferedTheLogin) {
  resetIn(KWSessionTypeGuest);
  rx::testing::Recorder<rx::Unit> guest(ui->navigate(kKWFBConnectRoute));
  settle();
  auto* presented = dynamic_cast<platform::ui::NavigationController*>(ui->frontMostPresentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(dynamic_cast<KWGuestLoginRememberViewController*>(presented->topViewController()));
  EXPECT_EQ(guest->values.size(), 1u);
  presented->presentingViewController()->dismissViewController(false);

  resetIn(KWSessionTypeUser);
  rx::testing::Recorder<rx::Unit> user(ui->navigate(kKWFBConnectRoute));
  settle();
  EXPECT_EQ(top()->className(), "KWFBConnectViewController");
  EXPECT_EQ(user->values.size(), 1u);
}

TEST_F(KWAccountRoutesTest, TheSetPasswordOrUserNameStepFollowsTheQuotasLeft) {
  resetIn(KWSessionTypeUser);
  struct QuotaCase {
    int32_t password, username;
    const char* screen;
  };
  for (const auto& c : {QuotaCase{1, 1, "KWFBPasswordViewController"},
                        QuotaCase{0, 2, "KWFBUsernameViewController"}, QuotaCase{0, 0, nullptr}}) {
    SCOPED_TRACE(c.password * 10 + c.username);
    current->passwordQuota = c.password;
    current->usernameQuota = c.username;
    auto* before = top();
    rx::testing::Recorder<rx::Unit> step(ui->navigate(kKWSetUsernamePasswordRoute));
    settle();
    if (c.screen) {
      EXPECT_EQ(top()->className(), c.screen);
      EXPECT_EQ(step->values.size(), 1u);
    } else {
      ASSERT_TRUE(step->error);
      EXPECT_EQ(step->error->code(), KWErrorUtility::nilResultError().code());
      EXPECT_EQ(top(), before);
    }
  }
  // Without a signed-in user's record nothing is shown either.
  current = nullptr;
  rx::testing::Recorder<rx::Unit> none(ui->navigate(kKWSetUsernamePasswordRoute));
  settle();
  ASSERT_TRUE(none->error);
  EXPECT_EQ(none->error->code(), KWErrorUtility::nilResultError().code());
}

TEST_F(KWAccountRoutesTest, TheLoginStacksShowTheLoginScreenAsTheShellAsksForIt) {
  // The first root shows the splash, a later one starts at the second step;
  // the guest's way in only where a guest would land on content.
  resetIn(KWSessionTypeNone);
  auto* first = kwScreenOfStack<KWLoginRememberViewController>(ui->uiStack().get(), "KWUILoginStack");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->initialStep(), 0);
  EXPECT_FALSE(first->showLoginAsGuest());  // an empty catalogue has no content without a login
  EXPECT_FALSE(first->fromAuthorization());
  resetIn(KWSessionTypeGuest);
  auto* second = kwScreenOfStack<KWLoginRememberViewController>(ui->uiStack().get(), "KWUILoginStack");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->initialStep(), 2);
  // Another app's authorisation request: the login for it, from its splash.
  setSession(KWSessionTypeNone);
  ui->queueAuthorizationItem(std::make_shared<KWAuthorizeParams>());
  auto* authorizing =
      kwScreenOfStack<KWLoginRememberViewController>(ui->uiStack().get(), "KWUIAuthorizeLoginStack");
  ASSERT_TRUE(authorizing);
  EXPECT_TRUE(authorizing->fromAuthorization());
  EXPECT_EQ(authorizing->initialStep(), 0);
  ui->clearAuthorization();
}

TEST_F(KWAccountRoutesTest, WithoutASessionTheGuestLoginAnswersAtOnceAndShowsNothing) {
  resetIn(KWSessionTypeNone);
  auto* front = ui->frontMostPresentedViewController();
  rx::testing::Recorder<rx::Unit> none(ui->presentLoginViewControllerForGuest());
  EXPECT_EQ(none->values.size(), 1u);
  settle();
  EXPECT_EQ(ui->frontMostPresentedViewController(), front);
}

}  // namespace
}  // namespace tolvan
