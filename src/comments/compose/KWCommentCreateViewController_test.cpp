/*
 * Pushes the reply composer onto the fixture's navigation stack and checks it through what a user
 * would notice: text, counter, buttons, frames, alerts and the params of a send. push() builds the
 * options with a send block that records instead of sending. The tests then type through the
 * driver or call the screen's delegate methods directly. Pickers and the image editor are answered
 * by hand through the fixture's subjects, and settle() has to run before their effects are
 * checked.
 */
#include "comments/compose/KWCommentCreateViewController.h"

#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeTestFixture.h"
#include "platform/ui/ScrollView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWFileManager.h"

namespace tolvan::testing {
namespace {

class KWCommentCreateScreenTest : public KWCommentComposeTest {
 protected:
  // Passing false for seenTutorial leaves the marker file as it is on the user's disk, so the
  // screen decides for itself. With true the empty file is written before the screen exists, and
  // the keyboard can come up at once.
  std::shared_ptr<KWCommentCreateViewController> push(std::optional<std::string> tag,
                                                      bool seenTutorial = true) {
    if (seenTutorial)
      hub_->managerFile()->writeToUserDisk(KWCommentCreateViewController::kTutorialFile, platform::Bytes{});
    auto opts = std::make_shared<KWCommentCreateOpts>();
    opts->maxWordLimit = 300;
    opts->replyTag = std::move(tag);
    opts->draftID = KWCommentDraftID(kObject, 5, 0);
    // Nothing here closes the screen, so it stays pushed after a send and its state can still be
    // checked.
    opts->sendBlock = [this](const std::shared_ptr<platform::ui::View>& v, const KWCommentCreateParams& p) {
      sent_.push_back(p);
      views_.push_back(v);
    };
    auto screen = KWViewController::make<KWCommentCreateViewController>(hub_->screenContext(), opts);
    nav_->pushViewController(screen, false);
    settle();
    // Several tests read frames straight after push(), so layout is forced here.
    window_->layoutIfNeeded();
    return screen;
  }
  bool alertShown(KWCommentCreateViewController& screen) {
    auto presented = screen.presentedViewController();
    return presented && std::dynamic_pointer_cast<KWAlertViewController>(presented) != nullptr;
  }

  // Filled together by the send block: the same index in both belongs to one send.
  std::vector<KWCommentCreateParams> sent_;
  std::vector<std::shared_ptr<platform::ui::View>> views_;
};

TEST_F(KWCommentCreateScreenTest, WithAReplyTagTheCountStartsAtOneAndSendAloneIsRefused) {
  auto screen = push("Aino");
  EXPECT_EQ(screen->navBar()->title(), "Reply");
  EXPECT_EQ(screen->textView()->attributedText().string(), "@Aino ");
  // The six characters of "@Aino " add 1 to the counter, not 6.
  EXPECT_EQ(screen->bottomBar()->wordCount(), 1u);
  EXPECT_EQ(screen->bottomBar()->wordLimit(), 300u);
  // The button stays enabled with nothing but the tag; the refusal comes as an alert after the
  // tap.
  EXPECT_TRUE(screen->bottomBar()->sendBtn()->isEnabled());
  EXPECT_TRUE(screen->textView()->isFirstResponder());
  screen->contentCreateBottomBarDidTapSend(*screen->bottomBar());
  settle();
  EXPECT_TRUE(alertShown(*screen));
  EXPECT_TRUE(sent_.empty());
}

TEST_F(KWCommentCreateScreenTest, BlanksAreRefusedAndTextIsSentWithItsTemplate) {
  auto screen = push("Aino");
  ASSERT_TRUE(driver_->typeText(" \n "));
  screen->contentCreateBottomBarDidTapSend(*screen->bottomBar());
  settle();
  EXPECT_TRUE(alertShown(*screen));
  // The alert has to go first: it would keep alertShown() true. The text view then takes focus
  // back for typing.
  screen->dismissViewController(false);
  settle();
  screen->textView()->becomeFirstResponder();
  ASSERT_TRUE(driver_->typeText("x{"));
  screen->didAddUserTags({{21, "Ann"}});
  screen->contentCreateBottomBarDidTapSend(*screen->bottomBar());
  ASSERT_EQ(sent_.size(), 1u);
  // The blanks typed earlier are trimmed from the front, and the reply tag is not part of the
  // content.
  EXPECT_EQ(sent_[0].content, "x{@Ann");
  ASSERT_TRUE(sent_[0].contentTemplate);
  // A typed brace is escaped with a backslash, while the mention becomes {{0}}, the index of the
  // tagged user.
  EXPECT_EQ(*sent_[0].contentTemplate, "x\\{{{0}}");
  EXPECT_EQ(views_[0], screen->view());
  EXPECT_FALSE(screen->textView()->isFirstResponder());
}

TEST_F(KWCommentCreateScreenTest, TaggingStopsAtThreeAndStartsFromTheTaggedUsers) {
  auto screen = push(std::nullopt);
  screen->didAddUserTags({{21, "Ann"}});
  screen->didTapAddTag();
  ASSERT_EQ(pickerCalls_.size(), 1u);
  // One of the three tags is used, so the picker may add 3 - 1 = 2.
  EXPECT_EQ(pickerCalls_[0].limit, 2);
  EXPECT_EQ(pickerCalls_[0].initial, (std::vector<uint64_t>{21}));
  EXPECT_EQ(pickerCalls_[0].mode, 1u);
  contacts_.sendNext({22, 23});
  settle();
  EXPECT_EQ(screen->taggedUsers().size(), 3u);
  EXPECT_FALSE(element(*screen->bottomBar(), KWContentCreateBottomBarElementTypeTag)->isEnabled());
  // With 21, 22 and 23 tagged, a further tap must not open the picker again, even when the
  // disabled button is bypassed.
  screen->didTapAddTag();
  EXPECT_EQ(pickerCalls_.size(), 1u);
}

TEST_F(KWCommentCreateScreenTest, APictureTakesItsPlaceUnderTheText) {
  auto screen = push(std::nullopt);
  const double m = 12;
  // 64 of bar, 46 of bottom bar, the margins around the text.
  EXPECT_EQ(screen->scrollView()->frame(),
            (platform::ui::Rect{0, 64, 375, 667 - 64 - 46 - screen->keyboardH()}));
  const double fullHeight = screen->textView()->frame().height();
  screen->contentCreateBottomBarDidTapElement(*screen->bottomBar(),
                                              KWContentCreateBottomBarElementTypePicture);
  ASSERT_EQ(imagePickerLimits_, (std::vector<int64_t>{1}));
  images_.sendNext({KWImageOrAsset::withImage(picture())});
  settle();
  window_->layoutIfNeeded();
  EXPECT_FALSE(element(*screen->bottomBar(), KWContentCreateBottomBarElementTypePicture)->isEnabled());
  // The picture costs the text its own 130 plus one margin of 12, so 142 in all; deleting it gives
  // them back.
  EXPECT_EQ(screen->textView()->frame().height(), fullHeight - 130 - m);
  EXPECT_EQ(screen->imagePreview()->frame(),
            (platform::ui::Rect{m, screen->textView()->frame().maxY() + m, 130, 130}));
  EXPECT_EQ(screen->params().images.size(), 1u);
  // The editor's picture replaces it.
  screen->forumCreateImagePreviewDidTap(*screen->imagePreview());
  settle();
  EXPECT_EQ(editorOpens_, 1);
  auto edited = picture();
  edited_.sendNext(edited);
  settle();
  ASSERT_TRUE(screen->selectedImage());
  EXPECT_EQ(screen->selectedImage()->image(), edited);
  screen->forumCreateImagePreviewDidTapDelete(*screen->imagePreview());
  window_->layoutIfNeeded();
  EXPECT_TRUE(element(*screen->bottomBar(), KWContentCreateBottomBarElementTypePicture)->isEnabled());
  EXPECT_EQ(screen->textView()->frame().height(), fullHeight);
}

TEST_F(KWCommentCreateScreenTest, BackAsksOnlyWhenThereIsTextToLose) {
  auto screen = push("Aino");
  screen->navBar()->didTapBackButton();
  settle();
  // The reply tag by itself does not count as text, so back pops without asking.
  EXPECT_EQ(nav_->topViewController(), root_.get());
  auto typed = push("Aino");
  ASSERT_TRUE(driver_->typeText("hi"));
  typed->navBar()->didTapBackButton();
  settle();
  EXPECT_TRUE(alertShown(*typed));
  EXPECT_EQ(nav_->topViewController(), typed.get());
}

TEST_F(KWCommentCreateScreenTest, TheTutorialShowsOnTheFirstComposerOnlyAndKeepsTheKeyboardDown) {
  auto first = push(std::nullopt, false);
  EXPECT_TRUE(first->bottomBar()->isTutorialVisible());
  EXPECT_FALSE(first->textView()->isFirstResponder());
  EXPECT_TRUE(hub_->managerFile()->fileExistsInUserDisk(KWCommentCreateViewController::kTutorialFile));
  first->bottomBar()->completeTutorial();
  nav_->popViewController(false);
  settle();
  // Again false: this time it is the file left by the first composer that keeps the tutorial away.
  auto second = push(std::nullopt, false);
  EXPECT_FALSE(second->bottomBar()->isTutorialVisible());
  EXPECT_TRUE(second->textView()->isFirstResponder());
}

}  // namespace
}  // namespace tolvan::testing
