// The testers' screen in the signed-in app of the tester configuration:
// only the enable switch until it is on; then one expandable group per area;
// a change of the test servers logs the user out when the screen is left,
// and leaving without one keeps the session.
#include <algorithm>

#include <gtest/gtest.h>

#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "net/MoxTCPClientLogin.h"
#include "platform/storekit/PaymentQueue.h"
#include "platform/storekit/PaymentSheet.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "settings/ports/KWTesterSwitches.h"
#include "settings/screens/KWInternalSettingsViewController.h"
#include "settings/screens/KWSettingsViewController.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

// Buys every payment at once (the store's sheet stands in for a person).
class BuyingSettingsSheet : public platform::storekit::PaymentSheet {
 public:
  void present(const platform::storekit::Product&,
               std::function<void(platform::storekit::PaymentSheetAnswer)> answer) override {
    answer({platform::storekit::PaymentSheetAnswer::Kind::buy, std::nullopt});
  }
};

class KWInternalSettingsScreenTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
    launchSignedIn();
  }
  void TearDown() override {
    KWSignedInWalkthroughTest::TearDown();
    KWInternalSettings::resetSharedInstance();
    platform::storekit::PaymentQueue::resetDefaultQueue();
  }
  // As a tester opens it: Settings, then a long press of three fingers on
  // the screen's blank part.
  KWInternalSettingsViewController* open() {
    EXPECT_TRUE(roads_.openSettings());
    EXPECT_TRUE(waitForTop<KWSettingsViewController>());
    driver_->longPress(std::vector<platform::ui::Point>{{147, 540}, {187, 540}, {227, 540}});
    return waitForTop<KWInternalSettingsViewController>();
  }
  // Flips the switch beside a row's title as a finger does; false when no
  // row on screen shows that title with a switch.
  bool flip(const std::string& rowTitle) {
    auto* toggle = testing::walkthroughSwitchBesideText(*driver_, rowTitle);
    if (!toggle || !driver_->tap(*toggle)) return false;
    settle();
    return true;
  }
  // Whether the switch beside a row's title shows on.
  bool shownOn(const std::string& rowTitle) {
    auto* toggle = testing::walkthroughSwitchBesideText(*driver_, rowTitle);
    return toggle && toggle->isOn();
  }
  // Drags the list (up to bring later rows, down for earlier ones) until a
  // row with `text` takes a tap.
  bool dragUntilTapped(KWInternalSettingsViewController& screen, const std::string& text, bool later) {
    const auto area = driver_->visibleRect(*screen.tableView());
    const platform::ui::Point low{area.midX(), area.maxY() - 40};
    const platform::ui::Point high{area.midX(), area.minY() + 40};
    for (int i = 0; i < 16; ++i) {
      if (driver_->tapText(text)) {
        settle();
        return true;
      }
      driver_->drag(later ? low : high, later ? high : low, 0.3);
      settle();
    }
    return false;
  }
  // Logouts the messenger received.
  long logouts() {
    const auto commands = messenger().receivedCommands();
    return std::count(commands.begin(), commands.end(), kCmdLogout);
  }
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
  static std::string title(const RZElement& row) {
    auto* label = dynamic_cast<const KWLabelElement*>(&row);
    return label ? label->title().value_or("") : "";
  }
};

TEST_F(KWInternalSettingsScreenTest, GroupsShowOnlyOnceEnabledAndExpandInPlace) {
  auto* screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "Custom Settings");
  ASSERT_EQ(screen->rootElement()->sections().size(), 1u);
  picture("internal_settings_closed");

  ASSERT_TRUE(flip("Enabled"));
  EXPECT_TRUE(shownOn("Enabled"));
  const auto& sections = screen->rootElement()->sections();
  // The screen's own twenty groups and one per group a feature of the app
  // adds (the lucky draw's, when the app is built with it).
  ASSERT_EQ(sections.size(), 20u + KWTesterSwitches::of(hub_->ports())->groups().size());
  auto server = sections[1]->rows()[0];
  EXPECT_EQ(title(*server), "Server");
  std::vector<std::string> children;
  for (const auto& child : server->children()) children.push_back(title(*child));
  EXPECT_EQ(children, (std::vector<std::string>{"Test Environment?", "Use direct TCP", "UDP", "TCP"}));

  const auto rowsBefore = screen->tableView()->numberOfRows(1);
  tap("Server");
  EXPECT_EQ(screen->tableView()->numberOfRows(1), rowsBefore + 4);
  picture("internal_settings_server");
  tap("Server");
  EXPECT_EQ(screen->tableView()->numberOfRows(1), rowsBefore);
}

TEST_F(KWInternalSettingsScreenTest, LeavingAfterATestServerChangeLogsOutAndOtherwiseNot) {
  auto* screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(flip("Enabled"));
  tap("Cancel");
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<KWSettingsViewController*>(top()) != nullptr; }));
  settle();
  EXPECT_EQ(logouts(), 0);

  screen = open();
  ASSERT_TRUE(screen);
  tap("Server");
  // The live servers at first; the tester moves to the test ones.
  EXPECT_FALSE(shownOn("Test Environment?"));
  ASSERT_TRUE(flip("Test Environment?"));
  EXPECT_TRUE(shownOn("Test Environment?"));
  tap("Cancel");
  // The messenger hears the logout.
  EXPECT_TRUE(runUntil([&] { return logouts() == 1; }));
}

TEST_F(KWInternalSettingsScreenTest, ClearingPendingTransactionsWorksOnlyOnTheTestServersAndAsksFirst) {
  // A paid purchase waits in the store's queue.
  auto& queue = platform::storekit::PaymentQueue::defaultQueue();
  queue.setSheet(std::make_shared<BuyingSettingsSheet>());
  const platform::storekit::Product product{"tarpo.crystals.1", "", "0.99", "en_US"};
  queue.addPayment(product, {product.productIdentifier, 1});
  ASSERT_TRUE(runUntil([&] {
    return !queue.transactions().empty() && queue.transactions().front()->transactionState() ==
                                                platform::storekit::PaymentTransactionState::purchased;
  }));
  auto* screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(flip("Enabled"));
  // The group is the last one: dragged into sight as a finger does. On the
  // live servers (where a tester starts) the row does nothing.
  ASSERT_TRUE(dragUntilTapped(*screen, "IAP", true));
  ASSERT_TRUE(dragUntilTapped(*screen, "Clear Pending Transactions", true));
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_EQ(queue.transactions().size(), 1u);
  // On the test servers (the Server group's switch, back at the top) it
  // asks, and only the confirmation drops the purchase.
  ASSERT_TRUE(dragUntilTapped(*screen, "Server", false));
  ASSERT_TRUE(flip("Test Environment?"));
  ASSERT_TRUE(shownOn("Test Environment?"));
  ASSERT_TRUE(dragUntilTapped(*screen, "Clear Pending Transactions", true));
  ASSERT_TRUE(runUntil(
      [&] { return dynamic_cast<KWAlertViewController*>(screen->presentedViewController().get()); }));
  picture("internal_settings_clear_pending");
  EXPECT_EQ(queue.transactions().size(), 1u);
  tap("Clear");
  EXPECT_TRUE(runUntil([&] { return queue.transactions().empty(); }));
}

}  // namespace
}  // namespace tolvan
