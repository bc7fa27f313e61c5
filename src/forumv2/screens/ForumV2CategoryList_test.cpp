// The editor's category list, presented in a navigation controller on a
// 375 x 667 window with the fixed-metric font: rows with the shown names,
// a tap reporting its category before the list closes, the close button's
// cancel, a left button set beforehand kept, and gallery pictures.
#include <gtest/gtest.h>

#include "forumv2/screens/ForumV2CategoryListElement.h"
#include "forumv2/screens/ForumV2CategoryListElementCell.h"
#include "forumv2/screens/ForumV2ThreadCategoryListViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWPopupTestFixture.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan::testing {
namespace {

// Opens the list inside a navigation controller and records everything its didFinish signal sends,
// so a test can drive the window and then check values, failure and completion.
class ForumV2CategoryListTest : public PopupTest {
 protected:
  struct Outcome {
    std::vector<ForumV2CategoryItem> values;
    std::optional<platform::Error> failure;
    bool completed = false;
    // Whether a screen was still presented when the value arrived, which shows that the report
    // precedes the closing.
    bool presentedAtValue = false;
  };
  std::shared_ptr<ForumV2ThreadCategoryListViewController> open(std::vector<ForumV2CategoryItem> categories,
                                                                bool presetLeftButton = false) {
    auto list = ForumV2ThreadCategoryListViewController::create(std::move(categories));
    if (presetLeftButton)
      list->navigationItem().setLeftBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(
          "Mine", platform::ui::BarButtonItemStyle::Plain, [](platform::ui::BarButtonItem&) {}));
    // The observer is attached before the list is presented, so it sees the whole life of the
    // screen. A second call to open replaces watch_ but does not clear outcome_.
    watch_ = list->didFinish().observe({.value =
                                            [this](const ForumV2CategoryItem& item) {
                                              outcome_.values.push_back(item);
                                              // This has to be read inside the callback; once the
                                              // test has settled, the list is gone and the order
                                              // could no longer be told.
                                              outcome_.presentedAtValue =
                                                  root->presentedViewController() != nullptr;
                                            },
                                        .failed = [this](const platform::Error& e) { outcome_.failure = e; },
                                        .completed = [this] { outcome_.completed = true; }});
    present(KWNavigationViewController::create(list));
    return list;
  }
  static std::vector<std::string> shownTitles(ForumV2ThreadCategoryListViewController& list) {
    std::vector<std::string> out;
    auto& table = *list.tableView();
    for (int64_t r = 0; r < table.numberOfRows(0); ++r) {
      auto* cell = dynamic_cast<ForumV2CategoryListElementCell*>(table.cellForRow({0, r}));
      // A row that is missing or has another cell type becomes a readable mismatch in the
      // comparison instead of a null dereference.
      out.push_back(cell ? cell->lbl().text() : "<no cell>");
    }
    return out;
  }

  Outcome outcome_;
  // Declared after outcome_ and so destroyed before it, which ends the observation while the
  // record it writes to still exists.
  platform::Subscription watch_;
};

TEST_F(ForumV2CategoryListTest, ATapReportsItsCategoryOnceBeforeTheListCloses) {
  auto list = open({{0, "stored"}, {5, "Guides"}, {6, "Events"}});
  EXPECT_EQ(list->title(), "Category");
  // The first category has id 0 and the stored name "stored", yet its row reads "No category": the
  // list shows the display name, not the stored one.
  EXPECT_EQ(shownTitles(*list), (std::vector<std::string>{"No category", "Guides", "Events"}));
  EXPECT_EQ(list->tableView()->frame(), list->view()->bounds());
  EXPECT_EQ(list->tableView()->backgroundColor(), currentAppTheme()->common()->bgColor());
  auto* cell = dynamic_cast<ForumV2CategoryListElementCell*>(list->tableView()->cellForRow({0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->frame().height(), 50);
  EXPECT_EQ(cell->lbl().frame().minX(), 15);
  // The middle of a 50 point row is 25, so this checks the vertical centring.
  EXPECT_DOUBLE_EQ(cell->lbl().frame().midY(), 25);
  ASSERT_TRUE(list->navigationItem().leftBarButtonItem());

  ASSERT_TRUE(driver->tapText("Guides"));
  settle();
  ASSERT_EQ(outcome_.values.size(), 1u);
  // The whole item comes back, id and name, not just the row or the title.
  EXPECT_EQ(outcome_.values[0], (ForumV2CategoryItem{5, "Guides"}));
  EXPECT_TRUE(outcome_.presentedAtValue);
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_FALSE(outcome_.failure);
  // The screen's release ends the signal.
  std::weak_ptr<ForumV2ThreadCategoryListViewController> weak = list;
  // After the dismissal the test's own pointer should be the last one. The expired weak pointer
  // proves that neither the observation nor a button's action still holds the screen.
  list.reset();
  settle();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(outcome_.completed);
}

// With no categories the list still opens, with zero rows and a working close button. Closing
// arrives as the user-cancelled failure, so a caller can tell it from a choice.
TEST_F(ForumV2CategoryListTest, ClosingAnEmptyListCancels) {
  auto list = open({});
  EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
  ASSERT_TRUE(driver->tapText("Close"));
  settle();
  EXPECT_TRUE(outcome_.values.empty());
  ASSERT_TRUE(outcome_.failure);
  EXPECT_EQ(outcome_.failure->domain(), kCommonErrorsDomain);
  EXPECT_EQ(outcome_.failure->code(), int64_t(CommonErrors::userCancelled));
  EXPECT_FALSE(root->presentedViewController());
}

// The button is set before the list is presented. A count of one shows that the list does not add
// its own close button beside it.
TEST_F(ForumV2CategoryListTest, ALeftButtonSetBeforeKeepsItsPlace) {
  auto list = open({{1, "News"}}, true);
  ASSERT_EQ(list->navigationItem().leftBarButtonItems().size(), 1u);
  EXPECT_EQ(list->navigationItem().leftBarButtonItem()->title(), "Mine");
  EXPECT_FALSE(driver->findByText("Close"));
}

TEST_F(ForumV2CategoryListTest, GalleryPicturesOfTheCategoryList) {
  GalleryFonts fonts;
  // Each theme type gets a newly opened list, created after the switch, so its colours come from
  // that theme from the start.
  for (auto theme : {KWThemeType(1), KWThemeType(0)}) {
    themes().setCurrentThemeType(theme);
    auto list = open({{0, ""}, {3, "Guides"}, {4, "Events"}, {5, "Fan art"}, {6, "Patch notes"}});
    writeGalleryPicture(*window, "forumv2_category_list");
    // The list is dismissed without animation and settled before the next round, so that the next
    // list is not presented over this one.
    list->dismissViewController(false, nullptr);
    settle();
  }
}

}  // namespace
}  // namespace tolvan::testing
