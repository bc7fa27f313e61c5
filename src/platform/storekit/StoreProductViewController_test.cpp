/*
 * Checks the product page's loading and close button, then the words and prices on the payment
 * sheet. The page's completion is seen by running the main loop, while the sheet is checked by
 * collecting the text of its view tree. No window or presenter is set up here.
 */
#include <gtest/gtest.h>

#include "platform/foundation/PhraseLookup.h"
#include "platform/foundation/RunLoop.h"
#include "platform/storekit/PaymentSheetViewController.h"
#include "platform/storekit/StoreProductViewController.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform::storekit {
namespace {

struct Finished : StoreProductViewControllerDelegate {
  void productViewControllerDidFinish(StoreProductViewController& c) override { pages.push_back(&c); }
  std::vector<StoreProductViewController*> pages;
};

class StoreProductViewControllerTest : public testing::PlatformTest {};

TEST_F(StoreProductViewControllerTest, LoadingRecordsTheItemAndAnswersOnTheNextTurn) {
  struct Case {
    std::map<std::string, int64_t> parameters;
    std::optional<int64_t> item;
  };
  // A valid id, a missing one and a zero one: only the first is recorded, and the other two must
  // both end in an error.
  for (const Case& c :
       {Case{{{StoreProductParameterITunesItemIdentifier, 1234}}, 1234}, Case{{}, std::nullopt},
        Case{{{StoreProductParameterITunesItemIdentifier, 0}}, std::nullopt}}) {
    auto page = StoreProductViewController::make();
    std::optional<bool> loaded;
    std::optional<Error> error;
    page->loadProduct(c.parameters, [&](bool ok, std::optional<Error> e) {
      loaded = ok;
      error = std::move(e);
    });
    EXPECT_EQ(page->itemIdentifier(), c.item);
    // Asks whether the completion has run at all, not what it reported: `loaded` is an optional,
    // still empty until the loop turns.
    EXPECT_FALSE(loaded);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, c.item.has_value());
    EXPECT_EQ(error.has_value(), !c.item.has_value());
    if (error) {
      EXPECT_EQ(error->domain(), SKErrorDomain);
    }
  }
}

TEST_F(StoreProductViewControllerTest, TheCloseButtonTellsTheDelegateWhileItLives) {
  auto page = StoreProductViewController::make();
  page->closeButton().sendActionsForControlEvents(ui::ControlEventTouchUpInside);  // no delegate yet
  auto delegate = std::make_shared<Finished>();
  page->setDelegate(delegate);
  page->closeButton().sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  ASSERT_EQ(delegate->pages.size(), 1u);
  EXPECT_EQ(delegate->pages.front(), page.get());
  std::weak_ptr<Finished> weak = delegate;
  // Drops the only strong reference. The page must not have kept one of its own, and the tap below
  // then has nobody to tell and must pass quietly.
  delegate.reset();
  EXPECT_TRUE(weak.expired());
  page->closeButton().sendActionsForControlEvents(ui::ControlEventTouchUpInside);
}

// Every text the sheet shows, labels and button titles, top to bottom.
std::vector<std::string> textsOf(const ui::View& view) {
  std::vector<std::string> out;
  // Only labels give text, so a button's title is found through the label beneath it. Subviews are
  // visited in the order they were added.
  if (auto* label = dynamic_cast<const ui::Label*>(&view)) out.push_back(label->text());
  for (const auto& sub : view.subviews())
    for (auto& text : textsOf(*sub)) out.push_back(std::move(text));
  return out;
}

// The payment sheet shows the price in its locale's form, and its words are
// the app's phrases once the app has them (English until then).
TEST_F(StoreProductViewControllerTest, ThePaymentSheetShowsThePriceInItsLocalesFormInTheAppsWords) {
  auto texts = [](const std::string& price, const std::string& locale) {
    auto sheet = std::make_shared<PaymentSheetViewController>(Product{"gems.60", "60 Gems", price, locale},
                                                              [](PaymentSheetAnswer) {});
    // Asking for the view is what makes the sheet build its rows. The texts are returned as
    // copies, since the sheet goes away with this call.
    return textsOf(*sheet->view());
  };
  auto has = [](const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  auto english = texts("4.99", "en_US");
  EXPECT_TRUE(has(english, "Price $4.99"));
  EXPECT_TRUE(has(english, "Buy"));
  EXPECT_TRUE(has(english, "Cancel"));
  // German form groups the thousands, fills up to two decimals and puts a no-break space before
  // the euro sign; an ordinary space in the expected text would not match.
  EXPECT_TRUE(has(texts("1234.5", "de_DE"), "Price 1.234,50\u00a0\u20ac"));
  // The second point makes localizedPrice return an empty string, and the sheet falls back to the
  // raw text.
  EXPECT_TRUE(has(texts("4.9.9", "en_US"), "Price 4.9.9")) << "no decimal text: shown as it came";

  const std::map<std::string, std::string> chinese{
      {"ky_store_price", "价格"}, {"ky_store_buy", "购买"}, {"ky_label_cancel", "取消"}};
  // The lookup refers to the local map and answers an unknown key with the key itself.
  setPhraseLookup([&](std::string_view key) {
    auto it = chinese.find(std::string(key));
    return it == chinese.end() ? std::string(key) : it->second;
  });
  auto shown = texts("4.99", "en_US");
  // Cleared before the checks: the lookup is global and would otherwise outlive the map it refers
  // to.
  setPhraseLookup(nullptr);
  EXPECT_TRUE(has(shown, "价格 $4.99"));
  EXPECT_TRUE(has(shown, "购买"));
  EXPECT_TRUE(has(shown, "取消"));
}

}  // namespace
}  // namespace platform::storekit
