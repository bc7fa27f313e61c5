// The testers' clearing of waiting purchases, the payments' group of the
// testers' screen: only on the test servers, and asked first.
#include <gtest/gtest.h>

#include "fixtures/KWInternalSettingsWalkthroughFixture.h"
#include "platform/storekit/PaymentQueue.h"
#include "platform/storekit/PaymentSheet.h"
#include "ui/views/KWAlertViewController.h"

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

class KWPendingPurchasesWalkthroughTest : public testing::KWInternalSettingsWalkthroughTest {};

TEST_F(KWPendingPurchasesWalkthroughTest, ClearingPendingTransactionsWorksOnlyOnTheTestServersAndAsksFirst) {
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
