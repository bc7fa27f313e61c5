// The image review screen: its rows and their heights, the add row and the
// picker's limit, edit and remove, and the Done and Back of addDoneButton.
#include <gtest/gtest.h>

#include "forum/picker/KWForumEditImagesButton.h"
#include "forum/picker/KWForumEditImagesElement.h"
#include "forum/picker/KWForumEditImagesMoreElement.h"
#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using Items = std::vector<KWImageOrAsset>;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Fixture that plays both the picker and the editor. Each replaced hook records what it was asked
// for and returns a signal fed by a subject, so a test answers as the user would with
// picked.sendNext or editor.sendNext. updates gathers every list the screen publishes, in order.
class KWForumEditImagesTest : public testing::KWPickerScreenTest {
 protected:
  void SetUp() override {
    KWPickerScreenTest::SetUp();
    // Works on a copy, so the base class's set keeps its own hooks and only the two below are
    // swapped.
    auto s = std::make_shared<KWImagePickerServices>(*services);
    s->presentImageSelect = [this](const KWCameraImageSelectOpts& o) {
      pickerOpts.push_back(o);
      // take(1) ends the signal after one value, so one opening of the picker can give at most one
      // answer though the subject lives on for the next.
      return picked.signal().take(1);
    };
    s->navigateToImageEditor = [this](ImagePtr image) {
      edited.push_back(image);
      return editor.signal().take(1);
    };
    services = s;
    // A plain controller is the root, so the screen under test is the second one and a pop shows
    // as a count of 1.
    home = KWNavigationViewController::create(KWViewController::make<KWViewController>());
    window->setRootViewController(home);
    settle();
  }
  void TearDown() override {
    updates.clear();
    screen.reset();
    home.reset();
    KWPickerScreenTest::TearDown();
  }
  static ImagePtr image(double w, double h, platform::ui::Color c = platform::ui::Color::red()) {
    return platform::ui::Image::solid(c, {w, h});
  }
  static Items images(std::initializer_list<ImagePtr> list) {
    Items out;
    for (const auto& i : list) out.push_back(KWImageOrAsset::withImage(i));
    return out;
  }
  // Subscribes before the push, so a list published while the screen loads would be caught too. A
  // second call replaces screen but does not clear updates, so counts run on through the test.
  void show(Items items, uint64_t limit) {
    screen = KWViewController::make<KWForumEditImagesViewController>(std::move(items), limit, services);
    updatesRun = screen->didUpdateImages().subscribe([this](const Items& v) { updates.push_back(v); });
    home->pushViewController(screen, false);
    settle();
  }
  int64_t rowCount() { return screen->tableView()->numberOfRows(0); }
  // Scrolls and lays out first so that the table has a cell to give for the last row. A missing
  // cell and a picture row both make the cast null, hence false. The table needs at least one row,
  // since the index is rowCount() - 1.
  bool lastIsAddRow() {
    screen->tableView()->scrollToRow(platform::ui::IndexPath::forRow(rowCount() - 1, 0),
                                     platform::ui::TableViewScrollPosition::Bottom, false);
    window->layoutIfNeeded();
    auto* cell = screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(rowCount() - 1, 0));
    return dynamic_cast<KWForumEditImagesMoreElementCell*>(cell) != nullptr;
  }
  // Brings row i into view, then returns its cell, or null when that row is the add row. The
  // pointer is not owning: use it before the next scroll or removal changes which row the cell
  // serves.
  KWForumEditImagesElementCell* row(int64_t i) {
    screen->tableView()->scrollToRow(platform::ui::IndexPath::forRow(i, 0),
                                     platform::ui::TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    return dynamic_cast<KWForumEditImagesElementCell*>(
        screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(i, 0)));
  }

  std::shared_ptr<platform::ui::NavigationController> home;
  std::shared_ptr<KWForumEditImagesViewController> screen;
  rx::Subscription updatesRun;
  std::vector<Items> updates;
  std::vector<KWCameraImageSelectOpts> pickerOpts;
  rx::Subject<Items> picked;
  std::vector<ImagePtr> edited;
  rx::Subject<ImagePtr> editor;
};

#if defined(TOLVAN_DEBUG_CHECKS)
// The picker's screens are made with every hook: a set without one (here
// without the image editor) is a wiring fault that stops a debug build.
TEST_F(KWForumEditImagesTest, AScreenMadeWithoutOneOfItsHooksStopsADebugBuild) {
  // The threadsafe style runs the test binary again for the dying child instead of only forking,
  // which matters when the parent may have other threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto partial = std::make_shared<KWImagePickerServices>(*services);
  // Empties one hook of a copy; all the others stay set, so the missing editor alone must cause
  // the stop.
  partial->navigateToImageEditor = nullptr;
  EXPECT_DEATH(KWViewController::make<KWForumEditImagesViewController>(images({image(10, 10)}), 9, partial),
               "every one of KWImagePickerServices");
  EXPECT_DEATH(KWViewController::make<KWForumImagePickerController>(KWCameraImageSelectOpts{}, partial),
               "every one of KWImagePickerServices");
}
#endif

TEST_F(KWForumEditImagesTest, RowsAreAsTallAsTheirPicturesAtTheTableWidthPlusTen) {
  // The picture is scaled to the table width and ten points are added: 375 * 2000 / 1000 + 10 =
  // 760.
  KWForumEditImagesElement tall(KWImageOrAsset::withImage(image(1000, 2000)));
  EXPECT_EQ(tall.requiredHeightForWidth(375), 760);
  // The height is not rounded: 375 * 100 / 400 = 93.75, and 103.75 with the ten points.
  KWForumEditImagesElement wide(KWImageOrAsset::withImage(image(400, 100)));
  EXPECT_EQ(wide.requiredHeightForWidth(375), 103.75);
  // Neither image nor asset: no size to scale by, a fixed height.
  KWForumEditImagesElement none{KWImageOrAsset()};
  EXPECT_EQ(none.requiredHeightForWidth(375), KWForumEditImagesElement::kFallbackHeight);

  show(images({image(300, 150), image(100, 100)}), 9);
  EXPECT_EQ(screen->navBar().title(), "Edit images");
  // Two pictures are below the limit of 9, so the add row makes three.
  ASSERT_EQ(rowCount(), 3);
  EXPECT_TRUE(lastIsAddRow());
  auto* first = row(0);
  ASSERT_TRUE(first);
  // The table is 375 wide here, so the 300 by 150 picture is 187.5 tall. It starts 5 points down,
  // which is half of the extra ten.
  EXPECT_EQ(first->frame().height(), 375.0 / 2 + 10);
  EXPECT_EQ(first->selectedImageView().frame().minY(), 5);
  EXPECT_EQ(first->closeButton().frame().width(), 30);
  EXPECT_TRUE(first->selectedImageView().image());
  EXPECT_EQ(screen->tableView()->frame().minY(), KWThemedNavigationBar::requiredHeight());
}

TEST_F(KWForumEditImagesTest, AtTheLimitThereIsNoAddRowAndAfterARemoveThePickerAllowsOne) {
  Items nine;
  // The widths run from 10 to 18, one for each picture, so a width tells which picture ended up
  // where.
  for (int i = 0; i < 9; ++i) nine.push_back(KWImageOrAsset::withImage(image(10 + i, 10)));
  show(nine, 9);
  ASSERT_EQ(rowCount(), 9);
  EXPECT_FALSE(lastIsAddRow());
  ASSERT_TRUE(driver->tap(row(4)->closeButton()));  // no confirmation
  settle();
  ASSERT_EQ(updates.size(), 1u);
  ASSERT_EQ(updates[0].size(), 8u);
  EXPECT_EQ(updates[0][4].image()->size().width, 15);  // the fifth (width 14) is gone
  // Still nine rows, but now eight pictures and the add row that came back.
  ASSERT_EQ(rowCount(), 9);
  EXPECT_TRUE(lastIsAddRow());
  ASSERT_TRUE(driver->tapText("Add more"));
  settle();
  ASSERT_EQ(pickerOpts.size(), 1u);
  // The picker gets what is left of the limit, 9 - 8 = 1, not the limit itself.
  EXPECT_EQ(pickerOpts[0].limit, 1);
  EXPECT_EQ(pickerOpts[0].resourceType, 0u);
  picked.sendNext(images({image(77, 77)}));
  settle();
  ASSERT_EQ(updates.size(), 2u);
  ASSERT_EQ(updates[1].size(), 9u);
  // The picked picture goes to the end of the list. That makes nine again, so the add row leaves
  // once more.
  EXPECT_EQ(updates[1][8].image()->size().width, 77);
  EXPECT_FALSE(lastIsAddRow());
}

TEST_F(KWForumEditImagesTest, EmptyItOffersOnlyTheAddRowWithTheWholeLimitAndRemovingAllPublishesAnEmptyList) {
  show({}, 9);
  ASSERT_EQ(rowCount(), 1);
  EXPECT_TRUE(lastIsAddRow());
  // Calls the handler directly, with no tap on the row. Nothing is chosen yet, so the picker may
  // take all 9.
  screen->didTapMore();
  ASSERT_EQ(pickerOpts.size(), 1u);
  EXPECT_EQ(pickerOpts[0].limit, 9);
  picked.sendNext(images({image(20, 10)}));
  settle();
  ASSERT_TRUE(driver->tap(row(0)->closeButton()));
  settle();
  // The first update is the picked picture, the second its removal. An empty list is published
  // like any other, so listeners learn that nothing is left.
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_TRUE(updates[1].empty());
  // The picker failing or being cancelled leaves the list as it is.
  screen->didTapMore();
  picked.sendError(KWErrorUtility::userCancelledError());
  settle();
  EXPECT_EQ(updates.size(), 2u);
}

TEST_F(KWForumEditImagesTest, EditingTheSecondReplacesOnlyItInTheSameOrder) {
  // Pictures are compared as shared pointers below, so equality means the very same object, not
  // one that looks alike.
  auto a = image(40, 20), b = image(50, 20), c = image(60, 20);
  show(images({a, b, c}), 9);
  ASSERT_TRUE(driver->tap(row(1)->editButton()));
  settle();
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], b);  // the editor gets that row's full picture
  auto result = image(20, 20, platform::ui::Color::blue());
  editor.sendNext(result);
  settle();
  ASSERT_EQ(updates.size(), 1u);
  // An edit publishes the whole list, with the untouched pictures in their places, and not just
  // the changed one.
  ASSERT_EQ(updates[0].size(), 3u);
  EXPECT_EQ(updates[0][0].image(), a);
  EXPECT_EQ(updates[0][1].image(), result);
  EXPECT_EQ(updates[0][2].image(), c);
  // A cancelled editor publishes nothing.
  ASSERT_TRUE(driver->tap(row(0)->editButton()));
  settle();
  editor.sendError(KWErrorUtility::userCancelledError());
  settle();
  EXPECT_EQ(updates.size(), 1u);
}

TEST_F(KWForumEditImagesTest, DoneSendsOnceAndPopsAndBackFailsWithTheCancelError) {
  show(images({image(10, 10)}), 9);
  // Both halves of the test write to values and error, so the final count of one shows that Back
  // added no value of its own.
  std::vector<rx::Unit> values;
  std::optional<platform::Error> error;
  bool done = false;
  auto run =
      screen->addDoneButton().subscribe([&](rx::Unit u) { values.push_back(u); },
                                        [&](const platform::Error& e) { error = e; }, [&] { done = true; });
  settle();
  // The button is looked up only after addDoneButton has been subscribed to and the screen has
  // settled.
  ASSERT_TRUE(screen->navBar().hasRightBtn());
  ASSERT_TRUE(driver->tap(*screen->navBar().rightBtn()));
  settle();
  EXPECT_EQ(values.size(), 1u);
  EXPECT_TRUE(done);
  // Only the root controller is left, so Done popped the screen without the test doing it.
  EXPECT_EQ(home->viewControllers().size(), 1u);
  EXPECT_TRUE(updates.empty());  // didUpdateImages ends only when the screen goes

  show(images({image(10, 10)}), 9);
  auto back = screen->addDoneButton().subscribe([&](rx::Unit u) { values.push_back(u); },
                                                [&](const platform::Error& e) { error = e; });
  settle();
  ASSERT_TRUE(driver->tap(*screen->navBar().backBtn()));
  settle();
  ASSERT_TRUE(error);
  // The error is matched by domain and code, the pair that identifies it, rather than as an
  // object.
  EXPECT_TRUE(
      error->is(KWErrorUtility::userCancelledError().domain(), KWErrorUtility::userCancelledError().code()));
  EXPECT_EQ(values.size(), 1u);
  EXPECT_EQ(home->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace tolvan
