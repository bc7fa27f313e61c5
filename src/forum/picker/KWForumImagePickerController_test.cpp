// The photo and video picker as a person uses it: the grid's cells and
// their numbers, the limits, the album switch, the chat picker's bar and
// preview, the camera, access denied, cancel and paging.
#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "forum/picker/KWForumImagePickerAlbumElement.h"
#include "forum/picker/KWForumImagePickerAlbumsDatasource.h"
#include "forum/picker/KWForumImagePickerAssetCheckboxElement.h"
#include "forum/picker/KWForumImagePickerAssetElement.h"
#include "forum/picker/KWForumImagePickerCameraElement.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
#include "forum/picker/KWForumImagePickerTestSupport.h"
#include "forum/picker/RZAssetPickerNoAccessView.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/model/KWAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWPopoverController.h"

namespace tolvan {
namespace {

using testing::KWPickerScreenTest;

// The helpers read the grid back through its cells, so a test checks what the screen shows beside
// what the picker keeps in its own list.
class KWForumImagePickerTest : public KWPickerScreenTest {
 protected:
  // Null when the cell at `item` is of another kind, so callers assert on it before they read its
  // views.
  KWForumImagePickerAssetElementCell* numbered(int64_t item) {
    return dynamic_cast<KWForumImagePickerAssetElementCell*>(cellAt(item));
  }
  // Two cases give nullopt: the label is hidden, or there is no numbered cell at `item`. Expecting
  // nullopt therefore does not prove that the cell exists.
  std::optional<std::string> badge(int64_t item) {
    auto* cell = numbered(item);
    if (!cell || cell->numberLbl().isHidden()) return std::nullopt;
    return cell->numberLbl().text();
  }
  // In these tests type 0 opens the numbered grid and type 1 the chat grid, while resource 1 asks
  // for videos. Fields not set here keep their defaults; a test changes them on the returned copy
  // before `open`.
  static KWCameraImageSelectOpts optsOf(uint8_t type, int64_t limit, uint32_t resource = 0) {
    KWCameraImageSelectOpts o;
    o.type = type;
    o.limit = limit;
    o.resourceType = resource;
    return o;
  }
};

TEST_F(KWForumImagePickerTest, ThreeCellsOf122FillARowAt375AndDurationsRoundUpToWholeSeconds) {
  // Three cells of 122 take 366 of the 375 points and leave 9; three of 104 take 312 of 320 and
  // leave 8.
  EXPECT_EQ(kwForumImagePickerCellSide(375), 122);
  EXPECT_EQ(kwForumImagePickerCellSide(320), 104);
  // 59.2 rounds up to 60 seconds, which carries into the minute. 3725 is 62 * 60 + 5, and the
  // minutes run on past 59 with no hours part. A negative length reads as zero.
  for (auto [seconds, text] : std::vector<std::pair<double, std::string>>{
           {59.2, "1:00"}, {3725, "62:05"}, {0, "0:00"}, {61, "1:01"}, {-3, "0:00"}})
    EXPECT_EQ(kwForumImagePickerDurationText(seconds), text) << seconds;

  pictures(4);
  open(optsOf(0, 9));
  ASSERT_EQ(itemCount(), 5);  // the camera, then the four pictures
  EXPECT_TRUE(dynamic_cast<KWForumImagePickerCameraElementCell*>(cellAt(0)));
  auto* first = numbered(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->frame().width(), 122);
  EXPECT_EQ(first->frame().height(), 122);
  EXPECT_EQ(picker->collectionView()->contentInset().left, 4);
  // A photo has no video strip.
  EXPECT_TRUE(first->videoView().isHidden());
  EXPECT_EQ(picker->navBar().albumLabel().text(), "All Photos");
}

TEST_F(KWForumImagePickerTest, NumbersFollowTheOrderOfSelectionAndRenumberAfterADeselect) {
  pictures(12);
  open(optsOf(0, 9));
  EXPECT_FALSE(picker->navBar().done().isEnabled());
  // The taps run against the grid's order on purpose: a number taken from the cell's position
  // would put 3 on item 3, not 1.
  ASSERT_TRUE(tapItem(3));
  ASSERT_TRUE(tapItem(1));
  ASSERT_TRUE(tapItem(2));
  EXPECT_TRUE(picker->navBar().done().isEnabled());
  EXPECT_EQ(badge(3), "1");
  EXPECT_EQ(badge(1), "2");
  EXPECT_EQ(badge(2), "3");
  ASSERT_TRUE(tapItem(3));  // the first one goes: the others become 1 and 2
  EXPECT_EQ(badge(3), std::nullopt);
  EXPECT_EQ(badge(1), "1");
  EXPECT_EQ(badge(2), "2");
  // Up to nine; a tenth tap does nothing.
  for (int64_t i = 3; i <= 11; ++i) ASSERT_TRUE(tapItem(i));
  EXPECT_EQ(picker->selectedAssetIDs().size(), 9u);
  EXPECT_EQ(badge(11), std::nullopt);
  ASSERT_TRUE(driver->tap(picker->navBar().done()));
  settle();
  ASSERT_EQ(results.size(), 1u);
  // Item 1 is p000 because the camera holds item 0, so items 1 to 9 are p000 to p008, here also in
  // the order they were chosen.
  EXPECT_EQ(resultIDs(0),
            (std::vector<std::string>{"p000.png", "p001.png", "p002.png", "p003.png", "p004.png", "p005.png",
                                      "p006.png", "p007.png", "p008.png"}));
  EXPECT_TRUE(completed);
}

TEST_F(KWForumImagePickerTest, WithLimitOneAnotherTapMovesTheSelectionAndBelowOneCountsAsOne) {
  pictures(3);
  // 0 and -4 must behave just as 1 does, so the same steps run for each limit.
  for (int64_t limit : {1, 0, -4}) {
    results.clear();
    open(optsOf(0, limit));
    ASSERT_TRUE(tapItem(1));
    // At a limit of one the second tap replaces the first choice, where at a limit of nine the tap
    // too many is ignored. Item 2 is p001, and it takes over number 1.
    ASSERT_TRUE(tapItem(2));
    EXPECT_EQ(filesOf(picker->selectedAssetIDs()), (std::vector<std::string>{"p001.png"})) << limit;
    EXPECT_EQ(badge(2), "1");
    EXPECT_EQ(badge(1), std::nullopt);
    // Each round closes its picker before the next one opens another.
    picker->didTapCancel();
    settle();
  }
}

TEST_F(KWForumImagePickerTest, TheSelectionSurvivesAnAlbumSwitchAndShowsInBothAlbums) {
  pictures(2, "", 30, 20, "top");
  pictures(2, "Trips");
  open(optsOf(0, 9));
  // All photos, newest first: top000, top001, Trips/p000, Trips/p001.
  ASSERT_EQ(itemCount(), 5);
  // The picture from Trips is chosen before the one listed first, so it holds number 1 and top000
  // number 2.
  ASSERT_TRUE(tapItem(3));  // Trips/p000
  ASSERT_TRUE(tapItem(1));  // top000
  ASSERT_TRUE(driver->tap(picker->navBar().titleControl()));
  settle();
  auto popover = picker->albumPopover();
  ASSERT_TRUE(popover);
  auto& albums = picker->albumsDatasource();
  // Asserted before the index below, which needs a third group.
  ASSERT_EQ(albums.groups().size(), 3u);
  EXPECT_EQ(albums.groups()[2]->title(), "Trips");
  // The rows: name, count, and the tick on the album shown.
  auto* shown = dynamic_cast<KWForumImagePickerAlbumElementCell*>(
      popover->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->albumNameLbl().text(), "All Photos");
  EXPECT_EQ(shown->albumCountLbl().text(), "4");
  EXPECT_FALSE(shown->tickView().isHidden());
  ASSERT_TRUE(driver->tapText("Trips"));
  settle();
  EXPECT_FALSE(picker->albumPopover());
  EXPECT_EQ(picker->navBar().albumLabel().text(), "Trips");
  // The grid's content may arrive after the title has changed, so the test waits for the count to
  // fall from 5 to 3: the camera and the two pictures of Trips.
  ASSERT_TRUE(runUntil([&] { return itemCount() == 3; }));
  settle();
  EXPECT_EQ(badge(1), "1");  // the same asset, its number in this album too
  // Trips/p001 becomes number 3, not 2: top000 is not in this album but still counts as the second
  // choice.
  ASSERT_TRUE(tapItem(2));
  EXPECT_EQ(badge(2), "3");
  ASSERT_TRUE(driver->tap(picker->navBar().done()));
  settle();
  ASSERT_EQ(results.size(), 1u);
  // The result follows the order of the taps across both albums, not the order of either grid.
  EXPECT_EQ(resultIDs(0), (std::vector<std::string>{"Trips/p000.png", "top000.png", "Trips/p001.png"}));
}

TEST_F(KWForumImagePickerTest, TheChatPickerTicksShowsItsCountAndSendsFromThePreview) {
  pictures(5);
  open(optsOf(1, 9));
  EXPECT_TRUE(picker->navBar().done().isHidden());
  ASSERT_TRUE(picker->btnChatSend());
  // The title carries the number chosen and the limit, and is kept up to date with each choice:
  // after the two taps below it reads 2/9.
  EXPECT_EQ(picker->btnChatSend()->currentTitle(), "Send (0/9)");
  EXPECT_FALSE(picker->btnChatSend()->isEnabled());
  EXPECT_FALSE(picker->btnChatPreview()->isEnabled());
  auto* box = dynamic_cast<KWForumImagePickerAssetCheckboxElementCell*>(cellAt(2));
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->showsSelected());
  ASSERT_TRUE(tapItem(2));
  ASSERT_TRUE(tapItem(4));
  // The cell is looked up again after the taps, since a reload of the grid may have given the
  // earlier one another asset.
  box = dynamic_cast<KWForumImagePickerAssetCheckboxElementCell*>(cellAt(2));
  EXPECT_TRUE(box->showsSelected());
  EXPECT_EQ(picker->btnChatSend()->currentTitle(), "Send (2/9)");
  EXPECT_TRUE(picker->btnChatPreview()->isEnabled());
  // The bar: 44 high at the bottom, two halves and the divider between.
  EXPECT_EQ(picker->collectionView()->frame().maxY(), 667 - 44);
  EXPECT_EQ(picker->btnChatPreview()->frame().width(), picker->btnChatSend()->frame().width());

  ASSERT_TRUE(driver->tap(*picker->btnChatPreview()));
  settle();
  // The preview goes onto the picker's own navigation controller, so it is found on top of that
  // stack and not as a presented screen.
  auto* preview = dynamic_cast<KWImagePickerPreviewController*>(nav->topViewController());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->assets().size(), 2u);
  ASSERT_TRUE(driver->tap(preview->sendButton()));
  settle();
  ASSERT_EQ(results.size(), 1u);
  // Items 2 and 4 are p001 and p003, as one cell stands before the pictures.
  EXPECT_EQ(resultIDs(0), (std::vector<std::string>{"p001.png", "p003.png"}));
}

TEST_F(KWForumImagePickerTest, TheCameraSendsItsPhotoAtOnceAndTheSignalStaysOpen) {
  pictures(3);
  open(optsOf(0, 9));
  // A picture is chosen first to show that the camera's photo goes out alone: the result below
  // holds one entry, without p000.
  ASSERT_TRUE(tapItem(1));
  ASSERT_TRUE(tapItem(0));
  EXPECT_EQ(cameraCalls, 1);
  // `camera` is the test's own source of shots: sending an image plays the part of a photo taken,
  // and sending an error that of a cancelled camera.
  camera.sendNext({platform::ui::Image::solid(platform::ui::Color::red(), {8, 6})});
  settle();
  ASSERT_EQ(results.size(), 1u);
  ASSERT_EQ(results[0].size(), 1u);
  ASSERT_TRUE(results[0][0].image());
  EXPECT_EQ(results[0][0].image()->size().width, 8);
  // Done and cancel complete the signal; a photo from the camera does not.
  EXPECT_FALSE(completed);
  // A cancelled camera sends nothing.
  ASSERT_TRUE(tapItem(0));
  camera.sendError(platform::Error::described("test", 1, "cancelled"));
  settle();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(KWForumImagePickerTest, AVideoPickerShowsVideosWithTheirLengthAndNoCamera) {
  pictures(2);
  auto& lib = platform::photos::PhotoLibrary::shared();
  ASSERT_TRUE(devserver::writeDemoVideoMP4(lib.folder() / "clip.mp4", 2, 64, 36));
  // The clip was written straight into the library's folder, so the library has to be told before
  // the picker opens.
  lib.libraryDidChange();
  auto opts = optsOf(0, 1, 1);
  // One second more than the clip's length, so that choosing it brings up the warning.
  opts.minVideoDuration = 3;
  open(opts);
  // The two pictures are filtered out and there is no camera cell, so the clip is item 0, where a
  // picture would start at item 1.
  ASSERT_EQ(itemCount(), 1);  // the clip alone
  auto* cell = numbered(0);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->videoView().isHidden());
  EXPECT_EQ(cell->duration().text(), "0:02");
  // Shorter than the minimum: a warning, and the clip stays chosen.
  ASSERT_TRUE(tapItem(0));
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWAlertViewController*>(nav->presentedViewController().get()); }));
  EXPECT_EQ(filesOf(picker->selectedAssetIDs()), (std::vector<std::string>{"clip.mp4"}));
}

TEST_F(KWForumImagePickerTest, WithoutAccessTheNoAccessViewShowsAndNoAlbumIsFetched) {
  pictures(3);
  // Set before `open`, because the answer has to be waiting when the picker asks for access.
  platform::photos::PhotoLibrary::shared().setPromptAnswer(
      platform::photos::PhotoAuthorizationStatus::Denied);
  open(optsOf(0, 9));
  EXPECT_FALSE(picker->hasPermission());
  EXPECT_FALSE(picker->noAccessView().isHidden());
  EXPECT_TRUE(picker->collectionView()->isHidden());
  // No group at all is expected, which is different from an empty one: nothing was fetched.
  EXPECT_FALSE(picker->assetsGroup());
  EXPECT_TRUE(picker->navBar().titleControl().isHidden());
  EXPECT_TRUE(picker->navBar().done().isHidden());
  EXPECT_FALSE(picker->navBar().noAccessLabel().isHidden());
  EXPECT_TRUE(driver->findByText("Select photos"));
  // Limited access is no access either.
  platform::photos::PhotoLibrary::shared().setAuthorizationStatus(
      platform::photos::PhotoAuthorizationStatus::Limited);
  picker->didTapCancel();
  settle();
  open(optsOf(0, 9));
  EXPECT_FALSE(picker->hasPermission());
}

TEST_F(KWForumImagePickerTest, CancelClosesThePickerAndCompletesWithNoValue) {
  pictures(2);
  open(optsOf(0, 9));
  // Something is chosen first, so the empty results below show that cancel drops the choice.
  ASSERT_TRUE(tapItem(1));
  ASSERT_TRUE(driver->tap(picker->navBar().cancel()));
  settle();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(completed);
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(KWForumImagePickerTest, TheNextPageComesWhenLessThanHalfAScreenIsLeftBelow) {
  pictures(200);
  open(optsOf(0, 200));
  ASSERT_EQ(itemCount(), 91);  // the camera and the first page of 90
  auto grid = picker->collectionView();
  const double h = grid->bounds().height();
  // Just more than half a screen left: nothing yet.
  grid->setContentOffset({-4, grid->contentSize().height - h - std::floor(h / 2) - 1});
  settle();
  EXPECT_EQ(itemCount(), 91);
  grid->setContentOffset({-4, grid->contentSize().height - h - std::floor(h / 2) + 1});
  ASSERT_TRUE(runUntil([&] { return itemCount() == 181; }));
  // The content size is read again because the new page made the grid longer. The last page brings
  // the 20 assets left after 180, and with the camera that makes 201.
  grid->setContentOffset({-4, grid->contentSize().height - h});
  ASSERT_TRUE(runUntil([&] { return itemCount() == 201; }));
  EXPECT_FALSE(picker->assetsDatasource()->hasMoreAssets());
}

TEST_F(KWForumImagePickerTest, AReusedCellKeepsTheThumbnailOfItsNewAsset) {
  pictures(1, "", 30, 20, "a");
  pictures(1, "", 30, 20, "b");
  auto& lib = platform::photos::PhotoLibrary::shared();
  // The two prefixes give each picture a file name of its own, by which its identifier can be
  // looked up.
  auto a = std::make_shared<KWAsset>(*lib.asset(*lib.identifierForFile("a000.png")));
  auto b = std::make_shared<KWAsset>(*lib.asset(*lib.identifierForFile("b000.png")));
  // Distinct pictures, to tell which one landed.
  (void)platform::ui::writeImageFile(*platform::ui::Image::solid(platform::ui::Color::red(), {30, 20}),
                                     a->libraryAsset().path, platform::ui::ImageFormat::PNG);
  (void)platform::ui::writeImageFile(*platform::ui::Image::solid(platform::ui::Color::blue(), {30, 20}),
                                     b->libraryAsset().path, platform::ui::ImageFormat::PNG);
  auto owned = std::make_shared<KWForumImagePickerAssetElementCell>();
  auto& cell = *owned;
  // Nothing runs between the two calls, so the cell changes its asset while the first thumbnail is
  // still being waited for.
  cell.setElement(std::make_shared<KWForumImagePickerAssetElement>(a));
  cell.setElement(std::make_shared<KWForumImagePickerAssetElement>(b));  // reused before a's answer
  // The library answers in order: once b's picture is there, a's came before it and was dropped.
  auto shows = [&](auto test) {
    auto image = cell.assetThumb().image();
    return image && test(image->pixelAt(0, 0));
  };
  ASSERT_TRUE(runUntil([&] { return shows([](platform::ui::Pixel p) { return p.b > 200 && p.r < 50; }); }));
  settle();
  // Checked a second time after `settle`, which gives a late red picture the chance to land on top
  // of the blue one.
  EXPECT_TRUE(shows([](platform::ui::Pixel p) { return p.b > 200 && p.r < 50; }));
}

TEST_F(KWForumImagePickerTest, ATapThatReloadsTheGridKeepsEveryThumbnailInSight) {
  // Pictures of one colour, unlike the blank a cell shows while it waits.
  pictures(5);
  // The middle pixel decides: little red and much blue means a picture. A thumb without an image
  // counts as not shown.
  auto isPicture = [](const platform::ui::ImageView& thumb) {
    auto image = thumb.image();
    if (!image) return false;
    const auto p = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
    return p.r < 100 && p.b > 150;
  };
  // Items 1 to 5 are the pictures after the camera. An item without a cell adds nothing, so a
  // result of 5 means that all of them show their picture.
  auto picturesShown = [&] {
    int shown = 0;
    for (int64_t item = 1; item <= 5; ++item)
      if (auto* cell = dynamic_cast<KWForumImagePickerAssetElementCell*>(
              picker->collectionView()->cellForItem(platform::ui::IndexPath::forItem(item, 0))))
        shown += isPicture(cell->assetThumb());
    return shown;
  };
  open(optsOf(0, 9));
  // All thumbnails have to be there before the tap; otherwise a blank after it could be one that
  // had never loaded.
  ASSERT_TRUE(runUntil([&] { return picturesShown() == 5; }));
  // The tap reloads the grid, which hands its cells other assets: each
  // shows its picture at once, not a blank until the library answers.
  ASSERT_TRUE(driver->tap(*cellAt(1)));
  // Only a layout pass comes between the tap and the count. Waiting here would give the library
  // time to answer and hide a blank that a person would have seen.
  window->layoutIfNeeded();
  EXPECT_EQ(picturesShown(), 5);
  EXPECT_EQ(badge(1), "1");
}

}  // namespace
}  // namespace tolvan
