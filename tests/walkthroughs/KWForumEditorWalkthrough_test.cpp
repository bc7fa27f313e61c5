// The older forum's thread editor as a person uses it: the app launches
// signed in with the demo account, whose photo library holds the demo
// pictures; on the portal's Forum tab the write button opens the editor;
// the person types a title and a body, picks five photos (the strip shows
// three and "+2"), opens the strip's review, removes the first photo,
// edits the next in the image editor (a crop, a quarter turn) and saves it,
// goes Back (the editor keeps both changes), attaches a link and
// sends: the thread's page opens and the service holds the thread with its
// four pictures (the first as edited) and link. Then a
// half-written thread is left (a draft is kept), a new editor imports it
// through its drafts list, and sent from My Posts' Drafts tab it is
// published. A second walk adds the library's 20-second
// video, trims it on the strip while the preview plays, and posts it: the
// upload breaks off (the editor says so and stays), the second send
// continues it from where it stopped, and the video-sharing service holds
// an MP4 of the chosen length at 800 × 450. A picture of each screen goes to the UI gallery.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/ForumApi.h"
#include "devserver/GameCatalog.h"
#include "devserver/VideoSharingService.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forum/KWForumManager.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/editor/KWForumLinkAlertController.h"
#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWMyThreadsViewController.h"
#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Controls/ZIERuleOfThirdsView.h"
#include "hub/KWClientStream.h"
#include "media/editor/KWCropViewController.h"
#include "media/editor/KWImageEditorTransformViewController.h"
#include "media/editor/KWImageEditorViewController.h"
#include "media/editor/KWRotateViewController.h"
#include "media/player/KWVideoPlayer.h"
#include "media/video/KWVideoEditorViewController.h"
#include "media/video/KWVideoTrimView.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/VideoAsset.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "ui/views/KWPlaceholderTextView.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWForumEditorWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    // The new thread's page is a web page: with a display the engine draws it.
    webPages_ = testing::startWalkthroughWebEngine();
    forum_ = devserver::ForumApi::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForum(devserver::kDemoUID);
    ASSERT_TRUE(devserver::writeDemoPhotoLibrary(platform::photos::PhotoLibrary::shared().folder()));
    platform::photos::PhotoLibrary::shared().libraryDidChange();
    // The older forum is the Forum tab of a game whose portal has no Forum V2 tab.
    returningToGame_ = devserver::kDemoSecondGameID;
    if (withContentFiles()) useContentFiles();
    launchSignedIn();
  }
  // The app's content files (feature toggles among them) from the devserver's CDN.
  virtual bool withContentFiles() const { return false; }
  void useContentFiles() {
    nlohmann::json doc = platform::Configuration::current()->document();
    for (auto& [env, services] : doc["hosts"].items())
      services["cdn"] = {{"scheme", "http"}, {"host", "cdn.tolvan.test"}};
    nlohmann::json ports = server().portsJson();
    ports["cdn"] = devserver::ContentFiles::portsEntry(server());  // as `make run` names it
    const auto overlay = platform::Configuration(doc).devserverOverlay(ports);
    for (auto& [env, services] : doc["hosts"].items())
      if (overlay.contains("hosts") && overlay["hosts"].contains(env) &&
          overlay["hosts"][env].contains("cdn"))
        services["cdn"].update(overlay["hosts"][env]["cdn"]);
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  }
  KWForumImagePickerController* editorPicker() {
    auto holdsPicker = [](const platform::ui::ViewController& vc) {
      auto* n = dynamic_cast<const platform::ui::NavigationController*>(&vc);
      return n && !n->viewControllers().empty() &&
             dynamic_cast<KWForumImagePickerController*>(n->viewControllers().front().get());
    };
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(
        hub_->manager<KWUIManager>()->uiStack()->frontMostPresentedViewControllerOfClass(holdsPicker));
    return nav ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get()) : nullptr;
  }
  int64_t editorPickerItems() {
    auto* p = editorPicker();
    return p && p->collectionView() && p->collectionView()->dataSource()
               ? p->collectionView()->numberOfItems(0)
               : 0;
  }
  // A person drags the grid until the item shows whole, then taps it.
  void tapPickerItem(int64_t item) {
    ASSERT_TRUE(testing::dragGridAndTapItem(
        *driver_, *editorPicker()->collectionView(), item, [this] { settle(); },
        [this](auto d) { advance(d); }));
  }
  // The editor's bar buttons by kind: the photo library, the camera, the video (with "forum_video"), the
  // link.
  bool tapBarElement(KWForumCreateThreadViewController& editor, int64_t type) {
    for (const auto& element : editor.bottomBar()->elements())
      if (element->tag() == type) return driver_->tap(*element);
    return false;
  }
  // Whether the editor's bar shows the video button.
  bool offersVideo(KWForumCreateThreadViewController& editor) {
    for (const auto& element : editor.bottomBar()->elements())
      if (element->tag() == KWContentCreateBottomBarElementTypeVideo && !element->isHidden() &&
          !driver_->visibleRect(*element).isEmpty())
        return true;
    return false;
  }
  void openEditor() {
    ASSERT_TRUE(driver_->tapAccessibilityId(KWForumThreadListViewController::kCreateThreadButtonID));
    ASSERT_TRUE(waitForTop<KWForumCreateThreadViewController>());
    settle();
  }
  std::optional<json> threadTitled(const std::string& title) {
    for (uint64_t id = 5000; id < 5100; ++id)
      if (auto t = forum_->thread(devserver::ForumApi::kDemoForumID, id); t && (*t)["title"] == title)
        return t;
    return std::nullopt;
  }
  bool draftTitled(const std::string& title) {
    for (const auto& d : forum_->drafts(devserver::kDemoUID, devserver::ForumApi::kDemoForumID))
      if (d.value("title", std::string()) == title) return true;
    return false;
  }

  // An editor's picture under `view` that is done drawing and taller than wide.
  static bool showsUprightPicture(const platform::ui::View& view) {
    if (auto* shown = dynamic_cast<const ZIEImageView*>(&view)) {
      const auto& image = shown->image();
      return !shown->isBusy() && image && image->size().height > image->size().width;
    }
    for (const auto& sub : view.subviews())
      if (sub && showsUprightPicture(*sub)) return true;
    return false;
  }

  std::shared_ptr<devserver::ForumApi> forum_;
  bool webPages_ = false;
};

TEST_F(KWForumEditorWalkthroughTest, SendsAThreadWithPhotosAndALinkThenPublishesALeftDraft) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  openEditor();
  auto* editor = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(editor);
  // The title has the focus on arrival.
  ASSERT_TRUE(driver_->typeText("Walkthrough thread"));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumCreateThreadViewController.body"));
  ASSERT_TRUE(driver_->typeText("Sent from the thread editor"));
  picture("walkthrough_forum_editor_text");

  // Five photos from the library.
  ASSERT_TRUE(tapBarElement(*editor, KWContentCreateBottomBarElementTypePicture));
  // A fresh desktop asks first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return editorPickerItems() == 11;  // the camera and the ten pictures
  }));
  for (int64_t i : {1, 2, 3, 4, 5}) tapPickerItem(i);
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !editorPicker() && editor->selectedImages().size() == 5 && driver_->findByText("+2");
  }));

  // The strip's review: the first photo edited, cropped and turned, then saved.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumCreateThreadViewController.images"));
  auto* review = waitForTop<KWForumEditImagesViewController>();
  ASSERT_TRUE(review);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByAccessibilityId("KWForumEditImagesButton") != nullptr;
  }));
  picture("walkthrough_forum_image_review");
  // The first photo removed with its row's button; the list is in step at once.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumEditImagesElementCell.remove"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return review->imageOrAssets().size() == 4 && editor->selectedImages().size() == 4;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumEditImagesButton"));
  auto* imageEditor = waitForTop<KWImageEditorViewController>();
  ASSERT_TRUE(imageEditor);
  auto editorShows = [&] {
    settle();
    auto* view = driver_->findByAccessibilityId(KWImageEditorViewController::kImageViewID);
    auto* shown = dynamic_cast<ZIEImageView*>(view);
    return shown && shown->image() != nullptr;
  };
  ASSERT_TRUE(runWithTimeUntil(editorShows));
  picture("walkthrough_image_editor");
  // Crop: the rectangle's top edge drawn down a third of the way.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWImageEditorToolBar.1"));
  KWCropViewController* crop = nullptr;
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    crop = dynamic_cast<KWCropViewController*>(imageEditor->presentedViewController().get());
    return crop && crop->cropImageView()->image();
  }));
  const auto frame = driver_->visibleRect(*crop->ruleOfThirdsView());
  driver_->drag({frame.midX(), frame.y() + 2}, {frame.midX(), frame.y() + frame.height() / 3});
  picture("walkthrough_image_editor_crop");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  // Rotate: a quarter turn to the right.
  ASSERT_TRUE(runWithTimeUntil([&] { return !imageEditor->presentedViewController() && editorShows(); }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWImageEditorToolBar.0"));
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    return dynamic_cast<KWRotateViewController*>(imageEditor->presentedViewController().get()) != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWRotateBar.1"));
  // The picture is drawn anew off the main loop: it stands upright once it is.
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    return showsUprightPicture(*imageEditor->presentedViewController()->view());
  }));
  picture("walkthrough_image_editor_rotate");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    return !imageEditor->presentedViewController() && showsUprightPicture(*imageEditor->view());
  }));
  picture("walkthrough_image_editor_edited");
  tap(localizedPhraseForKey("ky_label_save"));
  // The review holds the saved picture: landscape photographs cut shorter and
  // turned stand upright.
  ASSERT_TRUE(waitForTop<KWForumEditImagesViewController>() == review);
  ASSERT_TRUE(review->imageOrAssets().front().image());
  const auto edited = review->imageOrAssets().front().image();
  EXPECT_LT(edited->size().width, edited->size().height);
  picture("walkthrough_forum_image_review_edited");
  // Back (the review has no Done here): the removal and the edit stay.
  ASSERT_TRUE(driver_->tap(static_cast<platform::ui::View&>(*review->navBar().backBtn())));
  ASSERT_TRUE(waitForTop<KWForumCreateThreadViewController>() == editor);
  ASSERT_EQ(editor->selectedImages().size(), 4u);
  EXPECT_EQ(editor->selectedImages().front().image(), edited);

  // A link through the link alert.
  ASSERT_TRUE(tapBarElement(*editor, KWContentCreateBottomBarElementTypeLink));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return dynamic_cast<KWForumLinkAlertController*>(editor->presentedViewController().get()) != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumLinkAlertController.field"));
  ASSERT_TRUE(driver_->typeText("https://example.test/guide"));
  picture("walkthrough_forum_editor_link_alert");
  tap("OK");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("https://example.test/guide") && !editor->presentedViewController();
  }));
  picture("walkthrough_forum_editor");

  // Send: the new thread's page opens.
  ASSERT_TRUE(driver_->tap(*editor->bottomBar()->sendBtn()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  auto sent = threadTitled("Walkthrough thread");
  ASSERT_TRUE(sent);
  auto attachments = json::parse((*sent)["attachments"].get<std::string>());
  ASSERT_EQ(attachments.size(), 5u);
  EXPECT_EQ(attachments[0]["type"], "link");
  EXPECT_EQ(attachments[0]["link_url"], "https://example.test/guide");
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(attachments[i]["type"], "image");
  // The first picture went up as edited: upright.
  const std::string firstURL = attachments[1].value("image_url", std::string());
  const auto number = firstURL.substr(firstURL.rfind('/') + 1);
  const auto uploads = forum_->uploads();
  const size_t index = std::strtoul(number.c_str(), nullptr, 10);
  ASSERT_TRUE(index >= 1 && index <= uploads.size()) << firstURL;
  auto decoded = platform::ui::decodeImage(platform::toBytes(uploads[index - 1]));
  ASSERT_TRUE(decoded);
  EXPECT_LT(decoded->pixelWidth(), decoded->pixelHeight());
  EXPECT_NE(page->loadURL().find("/article/" + std::to_string((*sent)["thread_id"].get<uint64_t>())),
            std::string::npos);
  // The page comes from the forum's own address, as the app's requests do.
  if (webPages_) EXPECT_TRUE(testing::waitForLoadedPage(*page, [&] { settle(); }));
  picture("walkthrough_forum_editor_thread_page");
  ASSERT_TRUE(page->navBar() && page->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*page->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());

  // A half-written thread, left with the back arrow, is kept as a draft.
  openEditor();
  ASSERT_TRUE(driver_->typeText("Half-written thread"));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumCreateThreadViewController.body"));
  ASSERT_TRUE(driver_->typeText("To be finished later"));
  auto* halfWritten = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(halfWritten);
  ASSERT_TRUE(driver_->tap(*halfWritten->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Saved in drafts") != nullptr; }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return draftTitled("Half-written thread");
  }));
  // The HUD goes on the clock.
  advance(std::chrono::seconds(2));
  settle();

  // A new thread's editor offers the draft: imported through the drafts
  // list, it fills the editor; left unchanged, nothing more is saved.
  openEditor();
  auto* importing = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(importing);
  ASSERT_TRUE(runUntil([&] {
    settle();
    auto* button = driver_->findByAccessibilityId("KWForumCreateThreadViewController.importDraft");
    return button && !button->isHidden();
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumCreateThreadViewController.importDraft"));
  ASSERT_TRUE(waitForTop<KWForumDraftViewController>());
  tap("Half-written thread");
  ASSERT_TRUE(waitForTop<KWForumCreateThreadViewController>() == importing);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return importing->titleTextView()->text() == "Half-written thread";
  }));
  EXPECT_EQ(importing->contentTextView()->text(), "To be finished later");
  EXPECT_EQ(importing->mode(), KWForumCreateThreadModeDraft);
  picture("walkthrough_forum_editor_imported_draft");
  ASSERT_TRUE(driver_->tap(*importing->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());

  // My Posts' Drafts tab lists it; sent from there it is published.
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  settle();
  tap("My Posts");
  auto* posts = waitForTop<KWMyThreadsViewController>();
  ASSERT_TRUE(posts);
  tap("Drafts");
  // The list waits for the service's copy, so the draft shows once, as the
  // service's draft, even when its save was still under way.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Half-written thread") != nullptr;
  }));
  EXPECT_EQ(driver_->findAllByText("Half-written thread").size(), 1u);
  picture("walkthrough_forum_editor_drafts");
  tap("Half-written thread");
  auto* draftEditor = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(draftEditor);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return draftEditor->titleTextView()->text() == "Half-written thread";
  }));
  picture("walkthrough_forum_editor_draft");
  EXPECT_EQ(draftEditor->mode(), KWForumCreateThreadModeDraft);
  ASSERT_TRUE(driver_->tap(*draftEditor->bottomBar()->sendBtn()));
  ASSERT_TRUE(waitForTop<KWMyThreadsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return threadTitled("Half-written thread").has_value() && !draftTitled("Half-written thread");
  }));
}

// With the CDN's toggles: "forum_video" is on for the demo's region.
class KWForumEditorVideoWalkthroughTest : public KWForumEditorWalkthroughTest {
 protected:
  bool withContentFiles() const override { return true; }
};

TEST_F(KWForumEditorVideoWalkthroughTest, TrimsALibraryVideoAndPostsIt) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  // The toggles come from the CDN with the launch, and the editor reads them
  // when it opens: a person who finds no video button yet leaves the empty
  // editor and opens it again.
  KWForumCreateThreadViewController* editor = nullptr;
  for (int attempt = 0; attempt < 100 && !editor; ++attempt) {
    openEditor();
    auto* shown = waitForTop<KWForumCreateThreadViewController>();
    ASSERT_TRUE(shown);
    if (offersVideo(*shown)) {
      editor = shown;
      break;
    }
    ASSERT_TRUE(driver_->tap(*shown->navBar()->backBtn()));
    ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
    runUntil([] { return false; }, std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(editor) << "the editor never offered a video";
  ASSERT_TRUE(editor->hasVideoUpload());
  ASSERT_TRUE(driver_->typeText("Walkthrough video"));

  // The video button opens the picker of videos.
  ASSERT_TRUE(tapBarElement(*editor, KWContentCreateBottomBarElementTypeVideo));
  // A fresh desktop asks first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return editorPickerItems() == 3;  // the two videos to trim and the clip
  }));
  tapPickerItem(0);  // the newest: the 20-second match highlights
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"));
  auto* trim = waitForTop<KWVideoEditorViewController>();
  ASSERT_TRUE(trim);
  EXPECT_NEAR(trim->endTime(), 20, 0.2);  // shorter than a minute: all of it
  auto& strip = *trim->trimView();
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !strip.videoFrameImages().empty();
  }));

  // The right handle dragged in to about 12 s.
  const auto hit = strip.rightPointerHitBox()->frame();
  const auto from = strip.convertPoint({hit.midX(), hit.midY()}, nullptr);
  const auto to = strip.convertPoint({strip.timeToX(12), hit.midY()}, nullptr);
  driver_->drag(from, to);
  settle();
  EXPECT_NEAR(trim->endTime(), 12, 0.6);
  const double chosen = trim->endTime() - trim->startTime();
  EXPECT_NE(driver_->findByText(std::to_string(static_cast<int>(chosen)) + "s selected"), nullptr);

  // The preview plays the stretch.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWVideoEditorViewController.player"));
  settle();
  EXPECT_TRUE(trim->playerView()->isPlaying());
  EXPECT_TRUE(trim->playerViewOverLay()->isHidden());
  // The preview's frames come on the app's clock, which moves with real time.
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    auto player = trim->playerView()->player();
    return player && player->framesShown() > 1 &&
           strip.videoFrameImages().size() == strip.plannedFrames().size();
  }));
  picture("walkthrough_forum_editor_trim");

  ASSERT_TRUE(driver_->tapAccessibilityId(KWVideoEditorViewController::kDoneButtonID));
  ASSERT_EQ(waitForTop<KWForumCreateThreadViewController>(), editor);
  ASSERT_TRUE(editor->selectedVideo());
  EXPECT_FALSE(editor->videoPreview()->isHidden());
  picture("walkthrough_forum_editor_video");

  // Send: export, upload, publish.
  auto videos = devserver::VideoSharingService::of(server());
  ASSERT_TRUE(videos);
  // The first upload loses its connection part of the way.
  videos->breakNextUploadAfter(4096);
  ASSERT_TRUE(driver_->tap(*editor->bottomBar()->sendBtn()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return driver_->findByText("Something went wrong.") != nullptr;
      },
      std::chrono::seconds(120)));
  EXPECT_EQ(waitForTop<KWForumCreateThreadViewController>(), editor);
  EXPECT_FALSE(threadTitled("Walkthrough video"));
  ASSERT_TRUE(editor->selectedVideoUpload());
  ASSERT_EQ(videos->uploadIDs().size(), 1u);
  EXPECT_FALSE(videos->upload(videos->uploadIDs()[0])->complete());
  picture("walkthrough_forum_editor_video_broken_off");
  advance(std::chrono::seconds(3));  // the HUD goes on the clock
  settle();
  // Sent again: the upload continues, nothing already sent goes twice.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return editor->bottomBar()->sendBtn()->isEnabled();
  }));
  ASSERT_TRUE(driver_->tap(*editor->bottomBar()->sendBtn()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return threadTitled("Walkthrough video").has_value();
      },
      std::chrono::seconds(120)));
  EXPECT_EQ(videos->overlappingBytes(), 0u);
  EXPECT_GE(videos->contentRanges().size(), 2u);
  auto sent = threadTitled("Walkthrough video");
  auto attachments = json::parse((*sent)["attachments"].get<std::string>());
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(attachments[0]["type"], "video");
  ASSERT_EQ(videos->uploadIDs().size(), 1u);
  auto upload = videos->upload(videos->uploadIDs()[0]);
  ASSERT_TRUE(upload && upload->complete());
  auto mp4 = platform::media::VideoAsset::assetWithBytes(upload->stored);
  ASSERT_TRUE(mp4);
  EXPECT_NEAR(mp4->duration(), chosen, 0.6);
  ASSERT_EQ(mp4->videoTracks().size(), 1u);
  EXPECT_EQ(mp4->videoTracks()[0].naturalWidth, 800);
  EXPECT_EQ(mp4->videoTracks()[0].naturalHeight, 450);
  EXPECT_TRUE(mp4->hasAudio());
  auto* videoPage = waitForTop<KWWebViewController>();
  ASSERT_TRUE(videoPage);
  if (webPages_) EXPECT_TRUE(testing::waitForLoadedPage(*videoPage, [&] { settle(); }));
  picture("walkthrough_forum_editor_video_thread_page");
}

}  // namespace
}  // namespace tolvan
