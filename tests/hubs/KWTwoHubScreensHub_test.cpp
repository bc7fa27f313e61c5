// Two hubs in one process, signed in as two accounts: each hub's screens,
// native views and ports are its own (no process-global slot decides which
// hub a screen reads).

#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatsViewController.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/gifts/KWTVGiftServices.h"
#include "live/pip/KWTVChannelVODDetailSource.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWMeView.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan::testing {
namespace {

class KWTwoHubScreensTest : public KWTwoAccountHubTest {
 protected:
  // The hub's "KWMe" native view (the portal page's Me tab) in a window of its own.
  std::shared_ptr<platform::ui::Window> showMeView(KWClientStream& hub) {
    auto view = hub.managerUI()->routes().makeView(KWMeView::kNativeViewName);
    EXPECT_TRUE(view);
    auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    if (view) {
      view->setFrame(window->bounds());
      window->addSubview(view);
    }
    window->layoutIfNeeded();
    platform::RunLoop::main().runUntilIdle();
    window->layoutIfNeeded();
    return window;
  }
};

TEST_F(KWTwoHubScreensTest, EachHubsScreensReadTheirOwnHub) {
  auto alice = logIn("alice");
  auto bob = logIn("bob");
  ASSERT_TRUE(alice && bob);

  auto aliceWindow = showMeView(*alice);
  auto bobWindow = showMeView(*bob);
  platform::ui::InputDriver aliceScreen(aliceWindow);
  platform::ui::InputDriver bobScreen(bobWindow);
  EXPECT_TRUE(waitFor([&] { return aliceScreen.findByText("alice") && bobScreen.findByText("bob"); }));
  EXPECT_FALSE(aliceScreen.findByText("bob"));
  EXPECT_FALSE(bobScreen.findByText("alice"));

  // The ports too: the recorded-video pane of each hub is its own provider's.
  auto aliceDetails = alice->ports().get<KWTVChannelVODDetailSource>();
  auto bobDetails = bob->ports().get<KWTVChannelVODDetailSource>();
  ASSERT_TRUE(aliceDetails && bobDetails);
  EXPECT_NE(aliceDetails, bobDetails);
  EXPECT_EQ(alice->screenContext().port<KWTVChannelVODDetailSource>(), aliceDetails);
  // A live page holds its live manager, and reaches the ports of that manager's hub.
  ASSERT_TRUE(alice->managerTV() && bob->managerTV());
  EXPECT_EQ(kwHubPort<KWTVGiftServices>(alice->managerTV().get()), alice->ports().get<KWTVGiftServices>());
  EXPECT_EQ(kwHubPort<KWTVGiftServices>(bob->managerTV().get()), bob->ports().get<KWTVGiftServices>());
  EXPECT_NE(kwHubPort<KWTVChannelPageServices>(alice->managerTV().get()),
            kwHubPort<KWTVChannelPageServices>(bob->managerTV().get()));
  EXPECT_NE(alice->ports().get<KWTVPIPEnvironment>(), bob->ports().get<KWTVPIPEnvironment>());

  // The view models each hub makes read that hub's signed-in user and store.
  auto aliceMe = alice->currentUserVM();
  auto bobMe = bob->currentUserVM();
  ASSERT_TRUE(aliceMe && bobMe && aliceMe->services() && bobMe->services());
  EXPECT_EQ(aliceMe->services(), alice->ports().get<KWViewModelServices>());
  EXPECT_EQ(aliceMe->services()->currentUserID(), alice->currentUserID());
  EXPECT_EQ(bobMe->services()->currentUserID(), bob->currentUserID());
  EXPECT_EQ(aliceMe->services()->mainContext(), alice->moxStorage()->mainContext());
  EXPECT_NE(bobMe->services()->mainContext(), alice->moxStorage()->mainContext());

  // Each hub's chats tab reads the chat list services of its own hub.
  auto aliceChats = KWChatsViewController::create(alice);
  auto bobChats = KWChatsViewController::create(bob);
  ASSERT_TRUE(aliceChats->services()->currentUserID && bobChats->services()->currentUserID);
  EXPECT_NE(alice->currentUserID(), bob->currentUserID());
  EXPECT_EQ(aliceChats->services()->currentUserID(), alice->currentUserID());
  EXPECT_EQ(bobChats->services()->currentUserID(), bob->currentUserID());
}

}  // namespace
}  // namespace tolvan::testing
