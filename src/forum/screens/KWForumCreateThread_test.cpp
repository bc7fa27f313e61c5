/*
 * Drives the forum's thread editor through its navigation against a test service and checks what
 * gets published, kept as a draft or refused. The fixture swaps the picture picker, camera and
 * review for hooks that answer at once and record how they were asked, so a test steers them
 * through picksPerTap_ and reads pickerLimits_ and cameraOpened_. openCreate pushes an editor and
 * routes its outcome into sent_ or error_; type fills its fields. Work that reaches the service
 * ends later, so tests wait with runUntil before they read the service's threads and drafts or the
 * device's draft records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "forum/KWForumError.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/editor/KWForumLinkAlertController.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/video/KWForumImageOverlay.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWCloseButton.h"
#include "ui/views/KWPlaceholderTextView.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;
using Editor = KWForumCreateThreadViewController;

// Searches depth first for an exact match and doesn't look at whether a view is hidden, so a hit
// proves the label is in the tree, not that it can be seen.
bool editorHasLabel(const platform::ui::View& view, const std::string& text) {
  if (auto* label = dynamic_cast<const platform::ui::Label*>(&view); label && label->text() == text)
    return true;
  for (const auto& sub : view.subviews())
    if (editorHasLabel(*sub, text)) return true;
  return false;
}

// A picked photograph, told apart by its place's colour (red 40 × (place +
// 1)) in its upper left; a second colour past the diagonal shows its crop
// in the editor's preview, where a flat colour would pass for a placeholder.
std::shared_ptr<platform::ui::Image> createThreadPickedPhoto(int64_t place) {
  // The sides differ so that a mix-up of width and height shows: the layout test counts on the
  // ratio of 1.5.
  constexpr int kW = 300, kH = 200;
  auto image = std::make_shared<platform::ui::Image>(kW, kH);
  // Red is capped at 255, so places 0 to 5 differ (40 to 240) while place 6 and later ones share a
  // colour. A test that tells pictures apart by red must stay within the first six.
  const platform::ui::Pixel mine{uint8_t(std::min<int64_t>(255, 40 * (place + 1))), 90, 160, 255},
      other{230, 200, 90, 255};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) image->setPixel(x, y, x * kH > (kH - y) * kW ? other : mine);
  return image;
}

// Holds a second navigation, built on the base fixture's services but with the editor's picture
// hooks replaced, and collects what the editors opened through it report.
class KWForumCreateThreadTest : public KWForumNavigatedScreenTest {
 protected:
  void SetUp() override {
    KWForumNavigatedScreenTest::SetUp();
    auto h = hooks();
    keepImagesInMemory(h);
    h.currentUsername = [] { return std::string("seven"); };
    h.currentUserAvatarURL = [] { return std::optional<std::string>("https://files.test/download/av7_tn"); };
    // The manager is made again because the user's name and avatar come from its hooks; it is
    // installed before the navigation that opens the editors is built.
    manager_ = KWManager::make<KWForumManager>(*hub_, h);
    installManagers();
    auto services = navigation_->services();
    // Answers with the smaller of the limit and picksPerTap_, as a picker that keeps to its limit
    // would: asked for 1 while picksPerTap_ is 5, it returns one picture. The limit is recorded
    // even so, which lets tests check how much room the editor believed it had.
    services.editor.presentImageSelect = [this](const KWCameraImageSelectOpts& opts) {
      pickerLimits_.push_back(opts.limit);
      std::vector<KWImageOrAsset> items;
      for (int64_t i = 0; i < std::min<int64_t>(opts.limit, picksPerTap_); ++i)
        items.push_back(KWImageOrAsset::withImage(createThreadPickedPhoto(i)));
      return rx::Signal<std::vector<KWImageOrAsset>>::just(items);
    };
    services.editor.presentCamera = [this]() {
      ++cameraOpened_;
      return rx::Signal<std::vector<std::shared_ptr<platform::ui::Image>>>::just(
          {testing::galleryPhoto(300, 200, 3)});
    };
    services.editor.reviewImages = [this](std::vector<KWImageOrAsset> images, uint64_t) {
      if (reviewDrops_ && !images.empty()) images.erase(images.begin() + 1);
      return rx::Signal<std::vector<KWImageOrAsset>>::just(images);
    };
    editorNavigation_ = std::make_shared<KWForumNavigation>(KWScreenContext::of(hub_), services);
  }
  void TearDown() override {
    // The hooks in this navigation point back into the fixture, so it goes before the base takes
    // down what it was built on.
    editorNavigation_.reset();
    KWForumNavigatedScreenTest::TearDown();
  }

  // The create editor pushed by the forum's navigation; its outcome recorded.
  Editor* openCreate() {
    outcome_ = editorNavigation_->navigateToCreateThreadViewControllerWithForumIDSessionKey(kForum, "key-u7")
                   .subscribe([this](const uint64_t& id) { sent_.push_back(id); },
                              [this](const platform::Error& e) { error_ = e; });
    settle();
    return top<Editor>();
  }
  // Sets the text and then calls the change handlers by hand, title first and body last. The body
  // therefore counts as the field last typed in, which decides what the bottom bar's counter
  // shows.
  void type(Editor& editor, const std::string& title, const std::string& body) {
    editor.titleTextView()->setText(title);
    editor.textFieldDidChange();
    editor.contentTextView()->setText(body);
    editor.textViewDidChange(*editor.contentTextView());
  }
  bool sendEnabled(Editor& editor) { return editor.bottomBar()->sendBtn()->isEnabled(); }

  std::shared_ptr<KWForumNavigation> editorNavigation_;
  std::vector<int64_t> pickerLimits_;
  // Five by default, so that one tap fills the three previews and leaves a rest for the "+2"
  // label.
  int64_t picksPerTap_ = 5;
  int cameraOpened_ = 0;
  bool reviewDrops_ = true;
  // Kept as a field because the send or cancel it listens for comes after openCreate has returned.
  rx::Subscription outcome_;
  std::vector<uint64_t> sent_;
  std::optional<platform::Error> error_;
};

#if defined(TOLVAN_DEBUG_CHECKS)
// The editor is made with every way out it offers: one made without them
// stops a debug build, where its picture, camera and draft buttons did nothing.
TEST_F(KWForumCreateThreadTest, AnEditorMadeWithoutItsHooksStopsADebugBuild) {
  // The threadsafe style runs the test binary afresh for the dying child instead of going on from
  // a bare fork, which matters once the fixture's set-up may have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto services = editorNavigation_->editorServices();
  // Only the camera is taken away; the other services stay, so this one missing hook has to be
  // enough to stop the editor.
  services.presentCamera = nullptr;
  EXPECT_DEATH(KWViewController::make<KWForumCreateThreadViewController>(hub_->screenContext(), KWForumOpts{},
                                                                         "", std::nullopt, services),
               "every one of KWForumCreateThreadServices");
}
#endif

TEST_F(KWForumCreateThreadTest, PublishesTitleBodyPicturesAndLinkInTheirOrder) {
  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->navBar()->title(), "New Post");
  type(*editor, "My first thread", "Hello forum");
  editor->tappedPicture();
  settle();
  ASSERT_EQ(editor->selectedImages().size(), 5u);
  // Three of the five pictures are previewed and the overlay counts the other two.
  EXPECT_EQ(editor->imagePreview()->previewImages().size(), 3u);
  EXPECT_EQ(editor->imagePreview()->overlayView()->moreCountLbl()->text(), "+2");
  // The review drops the second picture.
  editor->forumCreateImagePreviewDidTap(*editor->imagePreview());
  settle();
  ASSERT_EQ(editor->selectedImages().size(), 4u);
  editor->setAttachedLink("  https://example.test/page  ");
  // The spaces around the link are gone as soon as it is set, not only when it is sent.
  EXPECT_EQ(editor->attachedLink(), "https://example.test/page");
  settle();
  pictures("forum_thread_editor");

  editor->didTapToCreateOrUpdate();
  editor->didTapToCreateOrUpdate();  // a second tap while sending makes nothing
  ASSERT_TRUE(runUntil([&] { return !sent_.empty(); }));
  settle();
  // The count is read after settle, so a second thread from the second tap would have had its
  // chance to arrive.
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(api_->threadCount(kForum), 1u);
  auto thread = api_->thread(kForum, sent_[0]);
  ASSERT_TRUE(thread);
  EXPECT_EQ((*thread)["title"], "My first thread");
  // The service keeps the attachments as JSON text inside the thread's JSON, so they need a parse
  // of their own. Five are expected: the link, which comes first, and the four pictures left by
  // the review.
  auto attachments = json::parse((*thread)["attachments"].get<std::string>());
  ASSERT_EQ(attachments.size(), 5u);
  EXPECT_EQ(attachments[0]["type"], "link");
  // The pictures stand in the order the writer left them: each uploaded
  // file (by the number in its address) is the picture of its place, the
  // second one dropped in the review.
  ASSERT_EQ(api_->uploads().size(), 4u);
  const auto uploads = api_->uploads();
  std::vector<int> reds;
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(attachments[i]["type"], "image");
    const std::string url = attachments[i]["image_url"].get<std::string>();
    // Uploads are looked up by the number at the end of the address and not by their position,
    // since they need not arrive in the order of the pictures. strtoul gives 0 for text that is no
    // number; the check below catches that before n - 1 is used as an index.
    const size_t n = std::strtoul(url.substr(url.rfind('/') + 1).c_str(), nullptr, 10);
    ASSERT_TRUE(n >= 1 && n <= uploads.size()) << url;
    auto decoded = platform::ui::decodeImage(platform::toBytes(uploads[n - 1]));
    ASSERT_TRUE(decoded) << url;
    // Rounding to the nearest step of 40 allows for small colour changes from encoding: a red of
    // 118 still reads as 3. The pixel lies in the upper left, well clear of the second colour.
    reds.push_back(static_cast<int>(std::lround(decoded->pixelAt(1, 1).r / 40.0)));
  }
  // Place 1, with a red of 80, is the one missing, so the value 2 is not in the list.
  EXPECT_EQ(reds, (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(top<Editor>(), nullptr) << "the opener pops the editor after a send";
}

TEST_F(KWForumCreateThreadTest, LimitsOfTitleAndBody) {
  struct Count {
    std::string text;
    size_t composed;
  };
  // The second text is eight bytes long yet counts as 1: length means characters as the reader
  // sees them, not bytes.
  for (const Count& c : {Count{"abcde", 5}, Count{"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1}, Count{"", 0}})
    EXPECT_EQ(Editor::composedLength(c.text), c.composed) << c.text;

  struct Body {
    std::string text;
    uint32_t caret;
    std::string expected;
    uint32_t caretAfter;
  };
  const std::string big(5999, 'x');
  // Leading spaces and tabs go and the caret moves back by as many: 8 - 3 = 5, and 1 - 2 stops at
  // 0. A line break in front keeps the text as it is. In the last case the character takes two
  // units, 5999 + 2 = 6001, one past the limit; half of it can't stay, so the whole character goes
  // and the text ends at 5999.
  for (const Body& b : {Body{" \t hello", 8, "hello", 5}, Body{"\n hi", 4, "\n hi", 4},
                        Body{"  ab", 1, "ab", 0}, Body{big + "\xF0\x9F\x98\x80", 6001, big, 5999}})
    EXPECT_EQ(Editor::bodyAfterChange(b.text, b.caret), std::make_pair(b.expected, b.caretAfter))
        << b.text.size();

  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  type(*editor, std::string(35, 'a'), "");
  // type ends in the body, so the title has to begin editing again before the bar counts the
  // title.
  editor->textFieldDidBeginEditing(*editor->titleTextView());
  EXPECT_EQ(editor->titleTextView()->text(), std::string(30, 'a'));
  EXPECT_EQ(editor->bottomBar()->wordCount(), 30u);
  EXPECT_EQ(editor->bottomBar()->wordLimit(), 30u);
  // Pasting past 6000 units is refused whole.
  editor->contentTextView()->setText(std::string(5990, 'b'));
  // 5990 + 11 is 6001 and refused; 5990 + 10 is exactly 6000 and allowed, so the limit itself
  // still fits.
  EXPECT_FALSE(editor->shouldChangeTextInRange(*editor->contentTextView(), {5990, 0}, std::string(11, 'c')));
  EXPECT_TRUE(editor->shouldChangeTextInRange(*editor->contentTextView(), {5990, 0}, std::string(10, 'c')));
}

TEST_F(KWForumCreateThreadTest, ValidationSendRuleAndLinks) {
  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  type(*editor, "a", "");
  // The send button follows a looser rule than validation: a link enables it even beside a title
  // of one letter, which validateThread would turn down for its length.
  EXPECT_FALSE(sendEnabled(*editor));
  editor->setAttachedLink("https://example.test");
  EXPECT_TRUE(sendEnabled(*editor));
  editor->setAttachedLink(std::nullopt);

  struct Case {
    std::string title;
    std::string body;
    bool withLink;
    Editor::Validation result;
  };
  // A title needs 6 characters and may have 30, both ends included. The title with the multi-byte
  // character is 8 bytes long but 5 characters, so it is too short. An empty body passes only with
  // a link. That title's literal is split because the letters after the escape are hex digits and
  // would be read as part of it.
  for (const Case& c :
       {Case{"abcde", "body", false, Editor::TitleLength}, Case{"abcdef", "body", false, Editor::Valid},
        Case{std::string(30, 'z'), "body", false, Editor::Valid},
        Case{"\xF0\x9F\x91\x8D"
             "abcd",
             "body", false, Editor::TitleLength},
        Case{"abcdef", "", false, Editor::ContentLength}, Case{"abcdef", "", true, Editor::Valid}}) {
    // The builder is read back from the view, so each case covers the way from the typed text to
    // the verdict and not the rule alone.
    type(*editor, c.title, c.body);
    editor->setAttachedLink(c.withLink ? std::optional<std::string>("https://a.test/") : std::nullopt);
    EXPECT_EQ(editor->validateThread(editor->threadBuilderFromView()), c.result) << c.title << "/" << c.body;
  }

  // A refused send shows the formatted phrase and sends nothing.
  type(*editor, "abcde", "body");
  editor->didTapToCreateOrUpdate();
  settle();
  auto* alert = dynamic_cast<KWAlertViewController*>(editor->presentedViewController().get());
  ASSERT_TRUE(alert);
  EXPECT_TRUE(editorHasLabel(*alert->view(), "The title needs 6 to 30 characters."));
  EXPECT_EQ(api_->threadCount(kForum), 0u);

  // An address is kept only with its web scheme written out: nothing is added to "example.test/x",
  // other schemes are turned down, and surrounding spaces are trimmed from one that is accepted.
  for (const auto& [text, kept] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"", std::nullopt},
           {"   ", std::nullopt},
           {"example.test/x", std::nullopt},
           {"javascript:alert(1)", std::nullopt},
           {"ftp://a.test/f", std::nullopt},
           {" http://a.test/x ", "http://a.test/x"}})
    EXPECT_EQ(kwForumAttachableLink(text), kept) << text;
}

TEST_F(KWForumCreateThreadTest, LeavingSavesADraftByModeAndSaysSoOnceStored) {
  Editor* empty = openCreate();
  ASSERT_TRUE(empty);
  empty->didTapCancel();
  settle();
  ASSERT_TRUE(error_);
  // Leaving with nothing written still ends the opener's signal, with the Cancelled error, and
  // leaves no record on the device.
  EXPECT_TRUE(isForumErrorOfType(*error_, KWForumErrorType::Cancelled));
  EXPECT_TRUE(manager_->draftIDStore().records().empty());

  error_.reset();
  Editor* linked = openCreate();
  ASSERT_TRUE(linked);
  // A link alone counts as writing, so this editor leaves a draft although its title and body are
  // empty.
  linked->setAttachedLink("https://example.test/only-a-link");
  linked->didTapCancel();
  // The message is looked for in the navigation's view, because the editor that caused it is being
  // left.
  ASSERT_TRUE(runUntil([&] { return editorHasLabel(*nav_->view(), "Saved in drafts"); }));
  ASSERT_TRUE(runUntil([&] { return api_->drafts(7, kForum).size() == 1; }));
  // The device draft moved to the service: one record, under the server id.
  ASSERT_TRUE(runUntil([&] {
    const auto& records = manager_->draftIDStore().records();
    return records.size() == 1 && records.begin()->first.threadID() != 0;
  }));

  // An update never keeps a draft.
  api_->putThread(kForum, {{"thread_id", 900},
                           {"author_uid", 7},
                           {"title", "Published one"},
                           {"content", "text"},
                           {"attachments", "[]"},
                           {"update_time", 5}});
  // The last argument tells a published thread (false) from a draft (true). The same navigation
  // call then opens the editor in update mode here and in draft mode for the drafts of the other
  // tests.
  KWForumThreadBuilder published(KWForumThreadObjectID(kForum, 900, false));
  published.title = "Published one";
  published.content = "text";
  auto sub =
      editorNavigation_->navigateToUpdateThreadViewControllerWithThread(KWForumThread(published), "key-u7")
          .subscribe([](const uint64_t&) {}, [](const platform::Error&) {});
  settle();
  Editor* update = top<Editor>();
  ASSERT_TRUE(update);
  EXPECT_EQ(update->mode(), KWForumCreateThreadModeUpdate);
  EXPECT_EQ(update->navBar()->title(), "Edit Post");
  type(*update, "Published one, edited", "changed");
  update->didTapCancel();
  settle();
  // The one draft and the one record are those of the link-only editor above; the edited update
  // added none.
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);
  EXPECT_EQ(manager_->draftIDStore().records().size(), 1u);
}

TEST_F(KWForumCreateThreadTest, AFailedSendKeepsTheScreenAndTheNextOneGoesThrough) {
  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  type(*editor, "Second try thread", "body text");
  // The refusal covers the first send only, so the second tap reaches the service.
  api_->setAnswer("POST", "/threads", 503, json::object(), 1);
  editor->didTapToCreateOrUpdate();
  ASSERT_TRUE(runUntil([&] { return editorHasLabel(*editor->view(), "Something went wrong."); }));
  settle();
  EXPECT_TRUE(sent_.empty());
  // Comparing pointers shows that the same editor stayed, not a new one filled with the same
  // words.
  EXPECT_EQ(top<Editor>(), editor);
  EXPECT_EQ(editor->titleTextView()->text(), "Second try thread");
  EXPECT_TRUE(sendEnabled(*editor));
  editor->didTapToCreateOrUpdate();
  ASSERT_TRUE(runUntil([&] { return !sent_.empty(); }));
  // One thread in all: the failed send left nothing behind on the service.
  EXPECT_EQ(api_->threadCount(kForum), 1u);
}

// The import goes through the forum's own drafts screen and its merged
// detail: a newer device copy of a server draft is what comes in (and what
// is published), and a draft only on the device comes from the device.
TEST_F(KWForumCreateThreadTest, ImportingADraftKeepsTheWritingFirstAndPublishesTheNewestCopy) {
  api_->putDraft(7, kForum,
                 {{"thread_id", 77},
                  {"title", "Server draft"},
                  {"content", "draft body"},
                  {"update_time", 100},
                  {"attachments", "[]"}});
  // This has the server draft's own id, so it is a second copy of draft 77 and not another draft.
  KWForumThreadBuilder newer(KWForumThreadObjectID(kForum, 77, true));
  newer.title = "Newer words here";
  newer.content = "device body";
  value(manager_->saveDraft(KWForumThread(newer), false));
  // A local id has no thread number yet, only its own text; this draft is unknown to the service.
  KWForumThreadBuilder local(KWForumThreadObjectID::local(kForum, "L-dev"));
  local.title = "Only on this device";
  local.content = "kept here";
  value(manager_->saveDraft(KWForumThread(local), false));

  struct Case {
    const char* title;
    const char* body;
    bool typeFirst;
  };
  for (const Case& c :
       {Case{"Newer words here", "device body", true}, Case{"Only on this device", "kept here", false}}) {
    SCOPED_TRACE(c.title);
    sent_.clear();
    Editor* editor = openCreate();
    ASSERT_TRUE(editor);
    // The value is optional and compared with a filled-in true, so an answer not yet known keeps
    // the wait going just as a false would.
    ASSERT_TRUE(runUntil([&] { return editor->showDraftImport() == std::optional<bool>(true); }));
    EXPECT_FALSE(editor->navBar()->rightBtn()->isHidden());
    if (c.typeFirst) type(*editor, "Unsaved words", "");
    // Requests are counted from here, so the check after the import looks only at what the import
    // caused.
    const size_t before = forumRequests().size();
    editor->didTapImportDraft();
    auto* drafts = top<KWForumDraftViewController>();
    ASSERT_TRUE(drafts);
    std::optional<size_t> index;
    ASSERT_TRUE(runUntil([&] {
      const auto& threads = drafts->listDatasource()->threads();
      // The row is found by its title because the order of the merged list is not what this test
      // is about. The index is then used on the rows of the last section, which must stand in the
      // same order as threads().
      for (size_t i = 0; i < threads.size(); ++i)
        if (threads[i].title() == std::optional<std::string>(c.title)) index = i;
      return index.has_value();
    }));
    settle();
    auto& row = *drafts->listDatasource()->rootElement()->sections().back()->rows().at(*index);
    row.selectedCellForTableView(*drafts->tableView());
    ASSERT_TRUE(runUntil([&] { return top<Editor>() == editor; }));
    settle();
    // A draft that is only on the device has thread number 0; asking the service for its detail
    // would show up as a request for /threads/0.
    for (size_t i = before; i < forumRequests().size(); ++i)
      EXPECT_EQ(forumRequests()[i].path.find("/threads/0"), std::string::npos) << forumRequests()[i].path;
    // The editor becomes a draft editor but keeps the title of a new post: only the update of a
    // published thread says "Edit Post".
    EXPECT_EQ(editor->mode(), KWForumCreateThreadModeDraft);
    EXPECT_EQ(editor->navBar()->title(), "New Post");
    EXPECT_EQ(editor->titleTextView()->text(), c.title);
    EXPECT_EQ(editor->contentTextView()->text(), c.body);
    if (c.typeFirst) {
      // The writing on screen was kept as a draft of its own before the import.
      ASSERT_TRUE(runUntil([&] { return api_->drafts(7, kForum).size() == 2; }));
      // The body was the field last typed in: its counter now counts the draft's body.
      EXPECT_EQ(editor->bottomBar()->wordCount(), 11u);
      EXPECT_EQ(editor->bottomBar()->wordLimit(), 6000u);
    }
    editor->didTapToCreateOrUpdate();
    ASSERT_TRUE(runUntil([&] { return !sent_.empty(); }));
    settle();
    EXPECT_EQ((*api_->thread(kForum, sent_[0]))["title"], c.title);
    // For draft 77 this is the device's text; "draft body" here would mean that the older server
    // copy had been published.
    EXPECT_EQ((*api_->thread(kForum, sent_[0]))["content"], c.body);
  }
  ASSERT_EQ(api_->drafts(7, kForum).size(), 1u) << "publishing the server draft deletes it there";
  EXPECT_EQ(api_->drafts(7, kForum).front()["title"], "Unsaved words");
  for (const auto& [id, record] : manager_->draftIDStore().records())
    EXPECT_NE(id.localID(), std::optional<std::string>("L-dev")) << "the published device draft is gone";
}

TEST_F(KWForumCreateThreadTest, PictureAndVideoLimitsAndWhatLeavingKeeps) {
  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  // Seven pictures, then the camera's eighth: the picker allows one more; at
  // nine neither the picker nor the camera opens.
  picksPerTap_ = 7;
  editor->tappedPicture();
  settle();
  editor->tappedCamera();
  settle();
  picksPerTap_ = 5;
  editor->tappedPicture();
  settle();
  ASSERT_EQ(editor->selectedImages().size(), 9u);
  EXPECT_EQ(pickerLimits_, (std::vector<int64_t>{9, 1}));
  EXPECT_EQ(cameraOpened_, 1);
  editor->tappedPicture();
  editor->tappedCamera();
  // The bottom bar's element is a way to the camera of its own, so the limit is checked there as
  // well as through tappedCamera.
  editor->contentCreateBottomBarDidTapElement(*editor->bottomBar(),
                                              KWContentCreateBottomBarElementTypeCamera);
  settle();
  EXPECT_EQ(pickerLimits_.size(), 2u);
  EXPECT_EQ(cameraOpened_, 1);

  // "forum_video" is off: no video button, and its element does nothing.
  EXPECT_FALSE(editor->hasVideoUpload());
  for (const auto& element : editor->bottomBar()->elements())
    EXPECT_NE(element->tag(), KWContentCreateBottomBarElementTypeVideo);
  // The element is sent directly although the bar has no such button, so the handler itself must
  // check that video is on.
  editor->contentCreateBottomBarDidTapElement(*editor->bottomBar(), KWContentCreateBottomBarElementTypeVideo);
  EXPECT_EQ(pickerLimits_.size(), 2u);
  // A second video is refused until the first is deleted with its button.
  KWVideoTrimResult video;
  video.endTime = 5;
  editor->setSelectedVideo(video);
  editor->tappedVideo();
  EXPECT_EQ(pickerLimits_.size(), 2u);
  editor->deleteVideo()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_FALSE(editor->selectedVideo());
  editor->tappedVideo();
  settle();
  // The third entry comes from the video tap: it asks the same picker for one item, although nine
  // pictures are already chosen.
  EXPECT_EQ(pickerLimits_, (std::vector<int64_t>{9, 1, 1}));
}

TEST_F(KWForumCreateThreadTest, AnUnchangedServerDraftSavesNothingDraftsNameTheirOwnerAndASwipeBackKeeps) {
  api_->putDraft(7, kForum,
                 {{"thread_id", 77},
                  {"title", "Server draft"},
                  {"content", "body"},
                  {"update_time", 100},
                  {"attachments", "[]"}});
  struct Case {
    KWForumThreadObjectID id;
    size_t serverDrafts;  // after leaving
  };
  // Both drafts are opened and left untouched. The one the service already has stays alone there,
  // while the local one is uploaded and makes two.
  for (const Case& c : {Case{KWForumThreadObjectID(kForum, 77, true), 1},
                        Case{KWForumThreadObjectID::local(kForum, "L-same"), 2}}) {
    KWForumThreadBuilder draft(c.id);
    draft.title = "Server draft";
    draft.content = "body";
    draft.attachments = std::vector<KWForumThreadAttachment>{};  // as the service lists it
    auto sub =
        editorNavigation_->navigateToUpdateThreadViewControllerWithThread(KWForumThread(draft), "key-u7")
            .subscribe([](const uint64_t&) {}, [](const platform::Error&) {});
    settle();
    Editor* editor = top<Editor>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->mode(), KWForumCreateThreadModeDraft);
    // Taken after the editor has opened, so that requests made by opening it don't count as
    // saving.
    const size_t before = forumRequests().size();
    editor->didTapCancel();
    settle();
    // The unchanged local draft is saved again (and so goes to the service).
    EXPECT_TRUE(runUntil([&] { return api_->drafts(7, kForum).size() == c.serverDrafts; }));
    // The service had one draft from the start, so that count alone proves nothing in the first
    // case; the unchanged number of requests and the empty device store do.
    if (c.serverDrafts == 1) {
      EXPECT_EQ(forumRequests().size(), before) << "nothing goes to the service";
      EXPECT_TRUE(manager_->draftIDStore().records().empty());
    }
  }

  // A draft names its owner as the drafts list shows it.
  {
    Editor* owner = openCreate();
    ASSERT_TRUE(owner);
    const auto builder = owner->threadBuilderFromView();
    EXPECT_EQ(builder.ownerUsername, "seven");
    EXPECT_EQ(builder.ownerAvatar, std::optional<std::string>("https://files.test/download/av7_tn"));
    owner->didTapCancel();
    settle();
    // The cancel above left its error in error_; uncleared, it would fail the check that a swipe
    // back is no cancel.
    error_.reset();
  }

  // A swipe back keeps the writing as a draft, and the screen's outcome is no cancel.
  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  type(*editor, "Swiped away words", "body");
  platform::ui::InputDriver driver(window_);
  // The drag starts 4 points from the left edge and covers most of the 375 point width, so it is
  // taken as a finished swipe back.
  driver.drag({4, 300}, {320, 300}, 0.3);
  settle();
  ASSERT_TRUE(runUntil([&] { return top<Editor>() == nullptr; }));
  EXPECT_FALSE(error_);
  // Zero stands for not found yet; the wait ends once the service lists the draft under a number
  // of its own.
  uint64_t kept = 0;
  ASSERT_TRUE(runUntil([&] {
    for (const auto& d : api_->drafts(7, kForum))
      if (d.value("title", std::string()) == "Swiped away words") kept = d.value("thread_id", uint64_t{0});
    return kept != 0;
  }));
  // The device holds it under the service's id once the save has ended.
  ASSERT_TRUE(runUntil([&] {
    return manager_->draftIDStore().records().count(KWForumThreadObjectID(kForum, kept, true)) == 1;
  }));
  settle();
}

TEST_F(KWForumCreateThreadTest, LayoutNumbers) {
  Editor* editor = openCreate();
  ASSERT_TRUE(editor);
  picksPerTap_ = 1;
  editor->tappedPicture();
  settle();
  window_->layoutIfNeeded();
  // The title has the focus and the keyboard: the bar sits on it.
  ASSERT_TRUE(editor->keyboardInfo());
  // The window is 667 points high, so the bar's lower edge lies exactly at the keyboard's top.
  EXPECT_EQ(editor->bottomBar()->frame().maxY(), 667 - editor->keyboardInfo()->keyboardHeight);
  // Ending the editing takes the keyboard away; the frames from here on are those of the resting
  // screen.
  editor->view()->endEditing(true);
  settle();
  window_->layoutIfNeeded();
  EXPECT_FALSE(editor->keyboardInfo());
  const double barTop = KWThemedNavigationBar::requiredHeight();
  EXPECT_EQ(editor->navBar()->frame(), (platform::ui::Rect{0, 0, 375, barTop}));
  EXPECT_EQ(editor->bottomBar()->frame().height(), 46);
  EXPECT_EQ(editor->bottomBar()->frame().maxY(), 667);
  EXPECT_EQ(editor->contentScrollView()->frame().minY(), barTop);
  EXPECT_EQ(editor->contentScrollView()->frame().maxY(), 667 - 46);
  // A margin of 12 on both sides leaves 375 - 24 = 351 points.
  EXPECT_EQ(editor->titleTextView()->frame(), (platform::ui::Rect{12, 0, 351, 50}));
  // 300 x 200: a ratio of 1.5.
  EXPECT_DOUBLE_EQ(editor->imagePreview()->frame().height(), 351 / 1.5);
  EXPECT_DOUBLE_EQ(editor->imagePreview()->frame().minY(), editor->contentTextView()->frame().maxY() + 10);
  EXPECT_EQ(pickerLimits_, (std::vector<int64_t>{9}));
  picksPerTap_ = 9;
  editor->tappedPicture();
  settle();
  EXPECT_EQ(editor->selectedImages().size(), 9u);
  // With one picture chosen the picker is asked for 9 - 1 = 8, so a tap ready to give nine still
  // ends at nine in all.
  EXPECT_EQ(pickerLimits_, (std::vector<int64_t>{9, 8}));
  editor->tappedPicture();  // nine chosen: the picker is not offered
  EXPECT_EQ(pickerLimits_.size(), 2u);
}

}  // namespace
}  // namespace tolvan::testing
