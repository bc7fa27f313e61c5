// The picker's pieces on their own: the bar's access states and layout,
// the album list's loads and selection, and the preview's full screen and
// send strip.
#include <gtest/gtest.h>

#include "forum/picker/KWForumImagePickerAlbumsDatasource.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
#include "forum/picker/KWForumImagePickerTestSupport.h"
#include "forum/picker/KWImagePickerPreviewController.h"
#include "forum/picker/RZAssetPickerNoAccessView.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/model/KWAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWZoomScrollView.h"

namespace tolvan {
namespace {

using testing::KWPickerScreenTest;

// Lists made by albumList() report into these recorders, so a test sees both what was emitted and
// in which order. lifetime_ is declared last and so is destroyed first, before the vectors and the
// counter that the callbacks write to.
class KWPickerPiecesTest : public KWPickerScreenTest {
 protected:
  std::vector<std::shared_ptr<KWAssetsGroup>> selections;
  int dismissals = 0;
  std::vector<std::string> order;
  // Each list made here writes to the same recorders. A test with two lists must check the first
  // one's silence before it starts the second.
  std::shared_ptr<KWForumImagePickerAlbumsDatasource> albumList() {
    auto ds = KWForumImagePickerAlbumsDatasource::create(assets);
    ds->didSelectAssetGroup().subscribe(lifetime_, [this](const std::shared_ptr<KWAssetsGroup>& g) {
      selections.push_back(g);
      order.push_back("select");
    });
    ds->didDismissPopover().subscribe(lifetime_, [this](rx::Unit) {
      ++dismissals;
      order.push_back("dismiss");
    });
    return ds;
  }
  // `count` is the total since the test began, not the number of new selections. The result must
  // be asserted, because the wait can end without reaching it.
  bool loaded(size_t count) {
    return runUntil([&] { return selections.size() >= count; });
  }
  rx::Lifetime lifetime_;
};

// Drives the bar through no access, access and no access again, reading which pieces are visible
// after each change.
TEST_F(KWPickerPiecesTest, TheBarShowsWhatAccessAllowsAndHideDoneWaitsForTheNextAccessState) {
  auto bar = KWForumImagePickerNavigationBar::create(false);
  struct Shown {
    bool done, title, hint, selectImage;
  };
  // Turns isHidden() around so that true means visible. Each call returns a snapshot, so `s` has
  // to be taken again after every change to the bar.
  auto shown = [&] {
    return Shown{!bar->done().isHidden(), !bar->titleControl().isHidden(), !bar->tapHereView().isHidden(),
                 !bar->noAccessLabel().isHidden()};
  };
  auto s = shown();
  EXPECT_FALSE(s.done || s.title || s.hint);
  EXPECT_TRUE(s.selectImage);
  EXPECT_EQ(bar->noAccessLabel().text(), "Select photos");
  EXPECT_FALSE(bar->cancel().isHidden());

  bar->setHasPermission(true);
  s = shown();
  EXPECT_TRUE(s.done && s.title && s.hint);
  EXPECT_FALSE(s.selectImage);
  EXPECT_FALSE(bar->done().isEnabled());  // until the picker enables it

  // Stored only; the next access state applies it, and it never shows done without access.
  bar->setHideDone(true);
  EXPECT_TRUE(bar->hideDone());
  EXPECT_FALSE(bar->done().isHidden());
  // The value is already true, yet the call must apply the stored hideDone. An early return on an
  // unchanged value in the bar would break this.
  bar->setHasPermission(true);
  EXPECT_TRUE(bar->done().isHidden());
  // hideDone is cleared first, so a hidden done button can only come from the missing access.
  bar->setHideDone(false);
  bar->setHasPermission(false);
  EXPECT_TRUE(bar->done().isHidden());

  bar->setAlbumName("Trips");
  EXPECT_EQ(bar->albumName(), "Trips");
  EXPECT_EQ(bar->albumLabel().text(), "Trips");
  EXPECT_EQ(bar->tapHereToChange().text(), "Tap to change");
  EXPECT_TRUE(bar->downArrow().image());
}

// Checks the geometry on a bar 375 points wide. The heights are taken from the platform's status
// bar instead of being fixed, so the sums hold whatever it measures.
TEST_F(KWPickerPiecesTest, TheBarLaysOutItsPiecesInPoints) {
  auto bar = KWForumImagePickerNavigationBar::create(true);
  const double height = KWForumImagePickerNavigationBar::requiredHeight();
  const double statusBar = platform::ui::Screen::main().statusBarHeight();
  EXPECT_EQ(height, 44 + statusBar);
  bar->setFrame({0, 0, 375, height});
  bar->setAlbumName("All Photos");
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->statusBarOverlay().frame(), (platform::ui::Rect{0, 0, 375, statusBar}));
  // The row starts below the status bar, and the y values of the pieces checked next count from
  // the row's top: a midY of 22 is half of 44.
  EXPECT_EQ(bar->contentView().frame(), (platform::ui::Rect{0, statusBar, 375, 44}));
  EXPECT_EQ(bar->cancel().frame().x(), 13);
  EXPECT_EQ(bar->done().frame().maxX(), 375 - 5);
  EXPECT_EQ(bar->cancel().frame().midY(), 22);
  const auto title = bar->titleControl().frame();
  EXPECT_EQ(title.midX(), 375.0 / 2);
  EXPECT_EQ(title.height(), 44);
  // The title is centred on the whole bar, not between the buttons, so its distance to each button
  // is only bounded: at least 5 points on either side.
  EXPECT_GE(title.x(), bar->cancel().frame().maxX() + 5);
  EXPECT_LE(title.maxX(), bar->done().frame().x() - 5);
  EXPECT_EQ(bar->albumLabel().frame().y(), 5);
  EXPECT_EQ(bar->tapHereView().frame().maxY(), 44 - 5);
  EXPECT_EQ(bar->downArrow().frame().x(), bar->tapHereToChange().frame().maxX() + 5);
  // The divider lies inside the bar's height: it starts one pixel above the bottom and ends
  // exactly on it.
  EXPECT_EQ(bar->bottomDivider().frame(),
            (platform::ui::Rect{0, height - KWTheme::pixel(), 375, KWTheme::pixel()}));
}

// Follows one selection through the first load, an added album and a removed one, then through a
// tap on a row.
TEST_F(KWPickerPiecesTest, TheAlbumListSelectsAgainOnEveryLoadAndFallsBackWhenTheAlbumGoes) {
  pictures(2);
  pictures(1, "Trips");
  pictures(1, "Zoo");
  // A type of 3 or more loads nothing: no rows, nothing selected.
  auto none = albumList();
  none->setResourceType(3);
  // Nothing is expected to arrive, so there is no condition to wait for. The test gives a wrong
  // load time to show itself before it checks for silence.
  runUntilIdle();
  settle();
  EXPECT_TRUE(none->assetGroups().empty());
  EXPECT_TRUE(selections.empty());

  auto ds = albumList();
  ds->setResourceType(0);
  ASSERT_TRUE(loaded(1));
  ASSERT_EQ(ds->assetGroups().size(), 4u);
  EXPECT_EQ(ds->selectedIndex(), 0u);
  EXPECT_EQ(ds->selectedAssetGroup(), ds->assetGroups()[0]);
  // Past the end: nothing changes, nothing is emitted.
  size_t before = selections.size();
  // With four albums the last valid index is 3, so 4 is the first one past the end.
  ds->setSelectedIndex(4);
  EXPECT_EQ(selections.size(), before);
  // The selection is read straight after the call, so setSelectedIndex has to emit before it
  // returns.
  ds->setSelectedIndex(3);
  EXPECT_EQ(selections.back()->title(), "Zoo");

  // The library changes its albums: the same album is selected again at its new row, and emitted.
  before = selections.size();
  pictures(1, "Alps");
  // Waits for the new row and for a new emission together, since the lines below read both. The
  // row count alone would not show that the selection had been made again.
  ASSERT_TRUE(runUntil([&] { return ds->assetGroups().size() == 5 && selections.size() > before; }));
  EXPECT_EQ(ds->selectedAssetGroup()->title(), "Zoo");
  EXPECT_EQ(selections.back()->title(), "Zoo");
  // Alps is listed ahead of Zoo, so the selected row moves from 3 to 4 while the album stays the
  // same.
  EXPECT_EQ(ds->selectedIndex(), 4u);
  // The selected album is removed: the first album is selected and emitted.
  std::filesystem::remove_all(platform::photos::PhotoLibrary::shared().folder() / "Zoo");
  // Deleting the folder on disk is followed by an explicit notice, which is what makes the list
  // load again.
  platform::photos::PhotoLibrary::shared().libraryDidChange();
  ASSERT_TRUE(runUntil([&] { return ds->assetGroups().size() == 4; }));
  EXPECT_EQ(ds->selectedIndex(), 0u);
  EXPECT_EQ(selections.back()->assetCollectionSubtype(), platform::photos::kSubtypeUserLibrary);

  // A tap selects before it asks the popover to close.
  order.clear();
  auto table = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 355, 333},
                                                         platform::ui::TableViewStyle::Plain);
  ds->setTableView(table);
  // Filling the table must not emit a selection: a further "select" would make the order three
  // entries long instead of two.
  ds->refresh();
  table->layoutIfNeeded();
  ds->didSelectRow(*table, platform::ui::IndexPath::forRow(2, 0));
  runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"select", "dismiss"}));
  EXPECT_EQ(ds->selectedIndex(), 2u);
}

// Counts the sends, so the test can tell one delivered tap from none or two.
class KWPreviewTestDelegate : public KWImagePickerPreviewControllerDelegate {
 public:
  void imagePickerPreviewControllerDidTapSend(KWImagePickerPreviewController&) override { ++sends; }
  int sends = 0;
};
// Overrides nothing, so the empty default of the interface answers the send.
class KWPreviewSilentDelegate : public KWImagePickerPreviewControllerDelegate {};

// Opens the preview over two assets, toggles full screen through the tap handler and taps the real
// strip through the input driver.
TEST_F(KWPickerPiecesTest, ThePreviewTogglesFullScreenAndItsSendStripFollows) {
  pictures(2);
  const auto all = platform::photos::PhotoLibrary::shared().assets("all", 1);
  std::vector<std::shared_ptr<KWAsset>> chosen;
  for (const auto& a : all) chosen.push_back(std::make_shared<KWAsset>(a));
  auto preview = KWViewController::make<KWImagePickerPreviewController>(chosen);
  // The controller keeps its delegate weakly, so the test has to hold this pointer for as long as
  // taps should be counted.
  auto delegate = std::make_shared<KWPreviewTestDelegate>();
  preview->setDelegate(delegate);
  auto nav = KWNavigationViewController::create(preview);
  root->presentViewController(nav, false);
  settle();
  const double h = preview->view()->bounds().height();
  EXPECT_EQ(preview->btnSend()->frame(), (platform::ui::Rect{0, h - 44, 375, 44}));
  EXPECT_EQ(preview->btnSend()->currentTitle(), "Send");
  EXPECT_EQ(preview->title(), "1/2");
  // Each page shows its screen-sized picture.
  ASSERT_TRUE(runUntil([&] {
    settle();
    auto it = preview->imageViews().find(0);
    return it != preview->imageViews().end() && it->second->image();
  }));

  preview->didTapImage();
  settle();
  EXPECT_TRUE(preview->isFullScreen());
  EXPECT_EQ(preview->btnSend()->frame().y(), h);  // off the bottom edge
  preview->setIsFullScreen(true);                 // the same state: nothing moves
  EXPECT_EQ(preview->btnSend()->frame().y(), h);
  preview->didTapImage();
  settle();
  EXPECT_FALSE(preview->isFullScreen());
  EXPECT_EQ(preview->btnSend()->frame().y(), h - 44);

  ASSERT_TRUE(driver->tap(preview->sendButton()));
  EXPECT_EQ(delegate->sends, 1);
  // A delegate that does not answer the send makes the strip do nothing.
  auto silent = std::make_shared<KWPreviewSilentDelegate>();
  preview->setDelegate(silent);
  // The tap still reaches the button and returns true; only the answer is empty. The old delegate
  // stays at 1 because it has been replaced.
  EXPECT_TRUE(driver->tap(preview->sendButton()));
  EXPECT_EQ(delegate->sends, 1);
}

// Uses a view of 375 x 600 with no allow handler, so the hidden button must take no room.
TEST_F(KWPickerPiecesTest, TheNoAccessViewCentresItsPictureTitleAndLine) {
  auto view = RZAssetPickerNoAccessView::create({0, 0, 375, 600});
  view->layoutIfNeeded();
  EXPECT_EQ(view->lblTitle().text(), "No Access to Your Photos");
  EXPECT_EQ(view->lblTitle().numberOfLines(), 2);
  ASSERT_TRUE(view->imgView().image());
  // Only the container is placed in the view's coordinates, with its middle at 187.5 and 300. The
  // frames below are relative to the container.
  const auto container = view->containerView().frame();
  EXPECT_EQ(container.midX(), 375.0 / 2);
  EXPECT_EQ(container.midY(), 300);
  EXPECT_EQ(view->imgView().frame().y(), 0);
  EXPECT_EQ(view->imgView().frame().midX(), container.width() / 2);
  EXPECT_EQ(view->lblTitle().frame().x(), 15);
  EXPECT_EQ(view->lblTitle().frame().y(), view->imgView().frame().maxY() + 22);
  EXPECT_EQ(view->lblSubTitle().frame().y(), view->lblTitle().frame().maxY() + 6);
  // The subtitle ends the container. With a visible button the container would reach further down.
  EXPECT_EQ(view->lblSubTitle().frame().maxY(), container.height());
  EXPECT_EQ(view->lblSubTitle().frame().maxX(), container.width() - 15);
}

}  // namespace
}  // namespace tolvan
