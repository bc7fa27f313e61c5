// The Forum V2 editor screen on a 375 × 667 phone with the fixed-metric
// font, against the devserver's forum 5 as user 7: the thread editor's
// layout and when it may send, the title's cut, the content's round trip
// through its stored form (escapes, pictures, mentions, the link), and the
// send sequence with its rule alert, its failures and the retry.
#include <gtest/gtest.h>

#include "forumv2/ForumV2ContentTemplate.h"
#include "forumv2/editor/ForumV2EditorThreadCreateLogic.h"
#include "forumv2/editor/ForumV2EditorUpdateAndPostLogics.h"
#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"
#include "forumv2/editor/screen/ForumV2EditorScreenTestFixture.h"
#include "forumv2/editor/screen/ForumV2ImageAttachmentView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "ui/views/KWTextView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

class ForumV2EditorScreenLayoutTest : public ForumV2EditorScreenTest {
 protected:
  // A thread editor for forum 5 pushed as the write button pushes it.
  ForumV2EditorViewController* openThreadEditor(bool voteOnly = false) {
    auto nav = hub_->ports().get<KWForumV2Navigation>();
    kw_subscribeEmpty(voteOnly ? nav->navigateToForumV2ThreadCreateVoteWithForumID(5)
                               : nav->navigateToForumV2ThreadCreateWithForumID(5));
    settle();
    return editor();
  }
  void typeTitle(const std::string& text) {
    ASSERT_TRUE(driver_->tap(*editor()->titleTextField()));
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  void typeContent(const std::string& text) {
    ASSERT_TRUE(driver_->tap(*editor()->contentTextView()));
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  bool sendEnabled() { return editor()->bottomBarView()->sendBtn()->isEnabled(); }
  KWAlertViewController* alert() {
    return dynamic_cast<KWAlertViewController*>(editor() ? editor()->presentedViewController().get()
                                                         : nullptr);
  }
  void closeAlert() {
    ASSERT_TRUE(alert());
    ASSERT_FALSE(alert()->buttons().empty());
    ASSERT_TRUE(driver_->tap(*alert()->buttons().front()));
    settle();
  }
};

TEST_F(ForumV2EditorScreenLayoutTest, ThreadEditorLayoutAndTheLimitsThatEnableSend) {
  api_->setCategories(5, nlohmann::json::array({nlohmann::json{{"id", 2}, {"name", "Guides"}}}));
  auto* screen = openThreadEditor();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->navBar()->frame(), (Rect{0, 0, 375, KWThemedNavigationBar::requiredHeight()}));
  EXPECT_EQ(screen->bottomBarView()->frame(), (Rect{0, 667 - 49, 375, 49}));
  ASSERT_TRUE(screen->functionBar());
  EXPECT_EQ(screen->functionBar()->frame(), (Rect{0, 667 - 49 - 40, 375, 40}));
  EXPECT_EQ(screen->titleTextField()->frame(), (Rect{15, 0, 345, 52}));
  const auto content = screen->contentTextView()->frame();
  EXPECT_EQ(content.minX(), 15);
  EXPECT_EQ(content.minY(), 62);
  // Never shorter than the room left: the scroll content ends 10 under it.
  EXPECT_EQ(content.height(), screen->scrollView()->frame().height() - 62 - 10);
  EXPECT_EQ(screen->scrollView()->contentSize().height, content.maxY() + 10);
  EXPECT_EQ(screen->bottomBarView()->config()->elements,
            (std::vector<int64_t>{
                KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeVideoLink,
                KWContentCreateBottomBarElementTypeLink, KWContentCreateBottomBarElementTypeTag}));
  // The categories came: the bar names the no-category item until one is picked.
  ASSERT_TRUE(runUntil([&] { return screen->functionBar()->categories().size() == 2u; }));
  EXPECT_EQ(screen->functionBar()->categoryID(), 0u);

  EXPECT_FALSE(sendEnabled());
  typeTitle("Hello");
  typeContent("Five!");
  EXPECT_FALSE(sendEnabled());  // a 5-character title
  typeTitle("!");
  EXPECT_TRUE(sendEnabled());
  EXPECT_EQ(screen->bottomBarView()->wordCount(), 6u);
  EXPECT_EQ(screen->bottomBarView()->wordLimit(), 40u);
  // Four characters of content are too few, unless a picture is in the text.
  ASSERT_TRUE(driver_->tap(*screen->contentTextView()));
  ASSERT_TRUE(driver_->deleteBackward());
  settle();
  EXPECT_FALSE(sendEnabled());
  picks_.push_back({KWImageOrAsset::withImage(picture(1000, 500))});
  ASSERT_TRUE(driver_->tap(*screen->bottomBarView()->elements().front()));
  settle();
  EXPECT_EQ(pickLimits_, (std::vector<int64_t>{9}));
  EXPECT_TRUE(sendEnabled());
  ASSERT_EQ(screen->imageViews().size(), 1u);
  EXPECT_EQ(screen->imageViews()[0]->frame().height(), 345.0 / 1000 * 500 + 20);
  categoryPick_ = ForumV2CategoryItem{2, "Guides"};
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorFunctionBar::kCategoryButtonID));
  EXPECT_EQ(screen->functionBar()->categoryID(), 2u);
  EXPECT_EQ(screen->makeThreadPayload().value().categoryID, 2u);
  picturesOf("forumv2_editor_thread");
}

TEST_F(ForumV2EditorScreenLayoutTest, TheCounterCountsTheTitleADraftBringsWhenOpenedOrImported) {
  // Opened from the drafts list: the draft's title fills the field.
  const ForumV2Draft draft = ForumV2LocalDraftInit(5, platform::UUID::random(), 0, "Saved title",
                                                   "Saved text", ForumV2AttachmentList({}), {});
  auto logic = std::make_shared<ForumV2EditorThreadCreateFromDraftLogic>(hub_->screenContext(), draft);
  auto screen = ForumV2EditorViewController::create(hub_->screenContext(), logic, defaultAttachmentTypes());
  nav_->pushViewController(screen, false);
  settle();
  ASSERT_EQ(screen->titleTextField()->text(), "Saved title");
  EXPECT_EQ(screen->bottomBarView()->wordCount(), 11u);
  EXPECT_EQ(screen->bottomBarView()->wordLimit(), 40u);
  // Imported into an editor written in: the counter follows the new title.
  typeContent("Typed before the import");
  EXPECT_EQ(screen->bottomBarView()->wordLimit(), 6000u);
  ForumV2ThreadPayload imported;
  imported.title = "Другой";
  imported.content = "Other text";
  screen->loadThreadPayload(imported);
  EXPECT_EQ(screen->bottomBarView()->wordCount(), 6u);
  EXPECT_EQ(screen->bottomBarView()->wordLimit(), 40u);
}

TEST_F(ForumV2EditorScreenLayoutTest, TheTitleIsCutAtFortyCharactersBetweenGraphemes) {
  ASSERT_TRUE(openThreadEditor());
  const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xAE";  // one flag, four UTF-16 units
  typeTitle(std::string(39, 'a') + flag + "bcdefghijk");
  EXPECT_EQ(editor()->titleTextField()->text(), std::string(39, 'a') + flag);
  // The count shown is the one before the cut.
  EXPECT_EQ(editor()->bottomBarView()->wordCount(), 50u);
}

TEST_F(ForumV2EditorScreenLayoutTest, ThePollEditorHasNoElementsNorCategoryBarAndCannotSendWithoutAPanel) {
  ASSERT_TRUE(openThreadEditor(true));
  EXPECT_FALSE(editor()->functionBar());
  EXPECT_TRUE(editor()->bottomBarView()->config()->elements.empty());
  typeTitle("A poll to run");
  typeContent("Which one do you like?");
  EXPECT_FALSE(sendEnabled());
  // The poll part of a payload: one empty option while nothing is chosen yet.
  const auto payload = editor()->makeThreadPayload();
  ASSERT_TRUE(payload.ok());
  ASSERT_EQ(payload.value().attachments.size(), 1u);
  ASSERT_TRUE(payload.value().attachments[0].voteData());
  EXPECT_EQ(payload.value().attachments[0].voteData()->options.size(), 1u);
}

TEST_F(ForumV2EditorScreenLayoutTest, ContentRoundTripKeepsEscapesPicturesMentionsAndOneLink) {
  ASSERT_TRUE(openThreadEditor());
  auto* screen = editor();
  typeTitle("Round trip");
  typeContent("a{b}\\c ");
  picks_.push_back({KWImageOrAsset::withImage(picture(40, 20), "https://img.tolvan.test/remote.png")});
  ASSERT_TRUE(driver_->tap(*screen->bottomBarView()->elements()[0]));
  settle();
  contactAnswer_ = {11};
  ASSERT_TRUE(driver_->tap(*screen->bottomBarView()->elements()[3]));
  settle();
  EXPECT_EQ(contactLimits_, (std::vector<int64_t>{3}));
  picks_.push_back({KWImageOrAsset::withImage(picture(30, 30))});
  ASSERT_TRUE(driver_->tap(*screen->bottomBarView()->elements()[0]));
  settle();
  EXPECT_EQ(pickLimits_, (std::vector<int64_t>{9, 8}));
  // A second link takes the first one's place: the link shown is the link sent.
  screen->attachLink("https://a.example/1");
  screen->attachLink("https://b.example/2");
  ASSERT_EQ(screen->nonInterleavedAttachments().size(), 1u);

  const auto first = screen->makeThreadPayload();
  ASSERT_TRUE(first.ok());
  const auto& sent = first.value();
  std::vector<std::string> keys, texts;
  for (const auto& piece : tokeniseContentTemplate(sent.content))
    (piece.kind == ContentTemplatePiece::Kind::placeholder ? keys : texts).push_back(piece.value);
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2"}));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].rfind("a\\{b\\}\\\\c ", 0), 0u) << texts[0];
  ASSERT_EQ(sent.attachments.size(), 4u);
  EXPECT_EQ(*sent.attachments[0].mediaValue()->url(), "https://img.tolvan.test/remote.png");
  EXPECT_EQ(sent.attachments[1].tagValue()->uid, 11u);
  EXPECT_EQ(sent.attachments[1].tagValue()->displayName, "User 11");
  ASSERT_TRUE(sent.attachments[2].mediaValue()->adhocKey());
  EXPECT_EQ(*sent.attachments[3].linkURL(), "https://b.example/2");
  // Building again stores no picture twice.
  const auto again = screen->makeThreadPayload();
  EXPECT_EQ(again.value().attachments[2].mediaValue()->adhocKey()->adhocImageStoreKey(),
            sent.attachments[2].mediaValue()->adhocKey()->adhocImageStoreKey());
  EXPECT_EQ(images_.size(), 1u);

  // Loaded into an editor of its own: typed as typed, the remote picture
  // still paired with its placeholder while it downloads.
  const std::string shown = screen->contentTextView()->attributedText().string();
  kw_subscribeEmpty(hub_->ports().get<KWForumV2Navigation>()->navigateToForumV2ThreadCreateWithForumID(5));
  settle();
  auto* second = editor();
  ASSERT_NE(second, screen);
  second->loadThreadPayload(sent);
  settle();
  EXPECT_EQ(downloads_, (std::vector<std::string>{"https://img.tolvan.test/remote.png"}));
  EXPECT_EQ(second->titleTextField()->text(), "Round trip");
  // Typed as typed; only the blank end the payload trimmed is gone.
  EXPECT_EQ(second->contentTextView()->attributedText().string() + "\n", shown);
  ASSERT_EQ(second->imageViews().size(), 2u);
  const auto reloaded = second->makeThreadPayload();
  ASSERT_TRUE(reloaded.ok());
  EXPECT_EQ(reloaded.value().content, sent.content);
  EXPECT_EQ(reloaded.value().attachments, sent.attachments);
  EXPECT_FALSE(second->linkView()->view()->isHidden());

  // A placeholder past the attachments adds nothing.
  ForumV2ThreadPayload stray;
  stray.title = "Stray";
  stray.content = "x{{7}}y{{0}}";
  stray.attachments = ForumV2AttachmentList({ForumV2Attachment::tag({3, "Three"}),
                                             ForumV2Attachment::link("https://c.example/"),
                                             ForumV2Attachment::link("https://d.example/")});
  second->loadThreadPayload(stray);
  EXPECT_EQ(second->contentTextView()->attributedText().string(), "xy@Three");
  EXPECT_EQ(second->makeThreadPayload().value().content, "xy{{0}}");
  picturesOf("forumv2_editor_round_trip");
}

TEST_F(ForumV2EditorScreenLayoutTest, SendRulesFailuresAndTheRetry) {
  ASSERT_TRUE(openThreadEditor());
  // A title of spaces counts toward enabling but is sent trimmed: the rule's alert.
  typeTitle("         abc");
  typeContent("Some words here");
  ASSERT_TRUE(sendEnabled());
  const size_t creates = server().requestLog().count("POST", "/api/forum/forums/5/threads");
  ASSERT_TRUE(driver_->tap(*editor()->bottomBarView()->sendBtn()));
  settle();
  ASSERT_TRUE(alert());
  EXPECT_TRUE(driver_->findByText(ForumV2PayloadErrorMessage(ForumV2PayloadError::title)));
  closeAlert();
  EXPECT_EQ(server().requestLog().count("POST", "/api/forum/forums/5/threads"), creates);

  // A failing create: the alert, the editor kept with its content; the retry reaches the opener.
  editor()->titleTextField()->setText("A proper title");
  editor()->updateSendState();
  api_->setAnswer("POST", "/api/forum/forums/5/threads", 500, {{"message", "boom"}}, 1);
  ASSERT_TRUE(driver_->tap(*editor()->bottomBarView()->sendBtn()));
  settle();
  ASSERT_TRUE(runUntil([&] { return alert() != nullptr; }));
  EXPECT_EQ(server().requestLog().count("POST", "/api/forum/forums/5/threads"), creates + 1);
  closeAlert();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->titleTextField()->text(), "A proper title");
  EXPECT_TRUE(sendEnabled());
  EXPECT_TRUE(pages_.empty());
  ASSERT_TRUE(driver_->tap(*editor()->bottomBarView()->sendBtn()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !pages_.empty();
  }));
  EXPECT_FALSE(editor());  // popped
  EXPECT_NE(pages_[0].find("article/?f=5&t="), std::string::npos) << pages_[0];
}

TEST_F(ForumV2EditorScreenLayoutTest, ABannedUserSeesTheServersReason) {
  api_->setBanned(7, true);
  ASSERT_TRUE(openThreadEditor());
  typeTitle("Banned title");
  typeContent("Some words here");
  ASSERT_TRUE(driver_->tap(*editor()->bottomBarView()->sendBtn()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return alert() != nullptr;
  }));
  EXPECT_TRUE(editor());
  EXPECT_TRUE(pages_.empty());
}

}  // namespace
}  // namespace tolvan::testing
