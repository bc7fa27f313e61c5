#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/storekit/StoreProductViewController.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"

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
  delegate.reset();
  EXPECT_TRUE(weak.expired());
  page->closeButton().sendActionsForControlEvents(ui::ControlEventTouchUpInside);
}

}  // namespace
}  // namespace platform::storekit
