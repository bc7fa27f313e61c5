/*
 * Drives a real comment bar inside the fixture's window and checks its text, counter, buttons,
 * frames and send params. A test makes options, has makeBar place a bar over them, types through
 * the UI driver and then calls the bar's delegate methods directly, as its buttons would. Sent
 * params land in sent_, and picker requests and answers pass through the fixture. Draft loading,
 * alerts and picker answers arrive later, so the tests call settle() or until() before they look
 * at the outcome. Bars made with null options are armed afterwards by updateWithOpts.
 */
#include "comments/compose/KWCommentInputBar.h"

#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeTestFixture.h"
#include "comments/compose/KWCommentComposerText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "ui/views/KWAlertViewController.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan::testing {
namespace {

using platform::ui::AttributedString;

class KWCommentInputBarTest : public KWCommentComposeTest {
 protected:
  // The bar sits at the bottom of the 667-point screen (667 - 138 = 529) and is laid out at once,
  // so frames can be read straight away. The root view holds it too, so it outlives the caller's
  // pointer until it is removed from its superview.
  std::shared_ptr<KWCommentInputBar> makeBar(std::shared_ptr<KWCommentCreateOpts> opts, bool picture = true) {
    auto bar = KWCommentInputBar::create(hub_->screenContext(), std::move(opts), {}, picture);
    bar->setFrame({0, 667 - KWCommentInputBar::requiredHeight(), 375, KWCommentInputBar::requiredHeight()});
    root_->view()->addSubview(bar);
    bar->layoutIfNeeded();
    return bar;
  }
  // The send block captures the fixture and copies the params into sent_, so an empty sent_ proves
  // that Send was refused. The limit of 300 is a default that tests overwrite before arming a bar.
  std::shared_ptr<KWCommentCreateOpts> opts(std::optional<std::string> tag = std::nullopt) {
    auto o = std::make_shared<KWCommentCreateOpts>();
    o->maxWordLimit = 300;
    o->replyTag = std::move(tag);
    o->sendBlock = [this](const std::shared_ptr<platform::ui::View>&, const KWCommentCreateParams& p) {
      sent_.push_back(p);
    };
    return o;
  }
  // Checks the type as well, so that another presented screen, such as a picker, does not pass for
  // the refusal alert.
  bool alertShown() {
    auto presented = nav_->presentedViewController();
    return presented && std::dynamic_pointer_cast<KWAlertViewController>(presented) != nullptr;
  }
  // Focus comes first because the driver types into the focused view. The ASSERT leaves only this
  // helper when it fails: the test is marked failed but carries on after the call.
  void type(KWCommentInputBar& bar, const std::string& text) {
    bar.becomeFirstResponder();
    ASSERT_TRUE(driver_->typeText(text));
  }

  std::vector<KWCommentCreateParams> sent_;
};

TEST_F(KWCommentInputBarTest, AReplyTagIsNotCountedAndAloneIsRefusedOnSend) {
  auto bar = makeBar(nullptr);
  auto o = opts("Aino");
  o->draftID = KWCommentDraftID(kObject, 5, 0);
  bar->updateWithOpts(o);
  settle();
  EXPECT_EQ(bar->textView()->attributedText().string(), "@Aino ");
  // "@Aino " has six characters, but the fixed "@Aino" is left out of the count, so just the space
  // after it counts.
  EXPECT_EQ(bar->bottomBar()->wordCount(), 1u);
  EXPECT_EQ(bar->bottomBar()->wordLimit(), 300u);
  // Send stays enabled with nothing but the tag in the box; the refusal comes on the tap, as an
  // alert.
  EXPECT_TRUE(bar->bottomBar()->sendBtn()->isEnabled());
  EXPECT_TRUE(bar->placeholder()->isHidden());
  bar->contentCreateBottomBarDidTapSend(*bar->bottomBar());
  settle();
  EXPECT_TRUE(alertShown());
  EXPECT_TRUE(sent_.empty());
}

TEST_F(KWCommentInputBarTest, OnlyBlanksAreRefusedAndTextIsSentWithoutTheTag) {
  auto bar = makeBar(opts("Aino"));
  bar->updateWithOpts(opts("Aino"));  // no draft id: starts empty, without the tag
  EXPECT_EQ(bar->textView()->attributedText().string(), "");
  EXPECT_FALSE(bar->placeholder()->isHidden());
  type(*bar, "  \n ");
  // Two spaces, a newline and a space: blanks count as characters, yet they are not enough to
  // send.
  EXPECT_EQ(bar->bottomBar()->wordCount(), 4u);
  bar->contentCreateBottomBarDidTapSend(*bar->bottomBar());
  settle();
  EXPECT_TRUE(alertShown());
  EXPECT_TRUE(sent_.empty());
}

// Follows mentions from the picker to the params. The plain content keeps the names, while the
// template has {{n}} in their place, where n is the key into scopes. Typed braces and backslashes
// are escaped in the template so they can't be read as placeholders.
TEST_F(KWCommentInputBarTest, MentionsBecomeNumberedPlaceholdersWithEscapedText) {
  auto bar = makeBar(opts());
  type(*bar, "a{b}\\ ");
  bar->didTapAddTag();
  ASSERT_EQ(pickerCalls_.size(), 1u);
  EXPECT_EQ(pickerCalls_[0].limit, 3);
  EXPECT_EQ(pickerCalls_[0].mode, 1u);
  contacts_.sendNext({21, 22});
  settle();
  EXPECT_EQ(bar->textView()->attributedText().string(), "a{b}\\ @user21 @user22 ");
  // The caret must end up behind the inserted mentions, so that typing goes on after them.
  EXPECT_EQ(bar->textView()->selectedRange().location, bar->textView()->attributedText().length());
  const auto p = bar->params();
  // The space after the last mention is in the text view but trimmed from the params.
  EXPECT_EQ(p.content, "a{b}\\ @user21 @user22");
  ASSERT_TRUE(p.contentTemplate);
  EXPECT_EQ(*p.contentTemplate, "a\\{b\\}\\\\ {{0}} {{1}}");
  ASSERT_EQ(p.scopes.size(), 2u);
  auto first = std::dynamic_pointer_cast<const KWCommentTemplateUser>(p.scopes.at("0"));
  auto second = std::dynamic_pointer_cast<const KWCommentTemplateUser>(p.scopes.at("1"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->userID, 21u);
  EXPECT_EQ(first->displayName, "@user21");
  EXPECT_EQ(first->type, "user");
  EXPECT_EQ(second->userID, 22u);
  // A second pick starts from the tagged ones.
  bar->didTapAddTag();
  ASSERT_EQ(pickerCalls_.size(), 2u);
  // The limit passed is what remains: 3 - 2 tagged = 1.
  EXPECT_EQ(pickerCalls_[1].limit, 1);
  EXPECT_EQ(pickerCalls_[1].initial, (std::vector<uint64_t>{21, 22}));
  contacts_.sendNext({23});
  settle();
  // With three mentions the button is disabled, and a direct call opens no picker either.
  EXPECT_FALSE(element(*bar->bottomBar(), KWContentCreateBottomBarElementTypeTag)->isEnabled());
  bar->didTapAddTag();
  EXPECT_EQ(pickerCalls_.size(), 2u);

  bar->contentCreateBottomBarDidTapSend(*bar->bottomBar());
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].scopes.size(), 3u);
}

TEST_F(KWCommentInputBarTest, TheTagLimitIsFixedAtThreeButTheOptionsMayAllowFewer) {
  auto o = opts();
  o->maxTags = 1;
  auto bar = makeBar(o);
  bar->didAddUserTags({{31, "Ann"}});
  // The button follows the fixed limit of three, so one mention leaves it enabled; the options'
  // lower limit of 1 is applied on the tap, which opens no picker.
  EXPECT_TRUE(element(*bar->bottomBar(), KWContentCreateBottomBarElementTypeTag)->isEnabled());
  bar->didTapAddTag();
  EXPECT_TRUE(pickerCalls_.empty());
  // Without mentions there is no template.
  auto plain = makeBar(opts());
  type(*plain, "hello");
  EXPECT_FALSE(plain->params().contentTemplate);
  EXPECT_TRUE(plain->params().scopes.empty());
}

TEST_F(KWCommentInputBarTest, APictureTakesTheSquareAndDeletingItGivesTheRoomBack) {
  auto bar = makeBar(opts());
  auto picture = element(*bar->bottomBar(), KWContentCreateBottomBarElementTypePicture);
  ASSERT_TRUE(picture);
  bar->didTapAddPicture();
  ASSERT_EQ(imagePickerLimits_, (std::vector<int64_t>{1}));
  images_.sendNext({KWImageOrAsset::withImage(KWCommentComposeTest::picture())});
  settle();
  bar->layoutIfNeeded();
  EXPECT_FALSE(picture->isEnabled());
  EXPECT_FALSE(bar->imagePreview()->isHidden());
  // In the 351-point box the square has a margin of 3 and a side of 80 - 3 - 3 = 74, so it starts
  // at x = 274. The text gets what is left of it less 10 on either side, 254 points, and 331 once
  // the picture is gone.
  EXPECT_EQ(bar->imagePreview()->frame(), (platform::ui::Rect{351 - 3 - 74, 3, 74, 74}));
  EXPECT_EQ(bar->textView()->frame().width(), 351 - 3 - 74 - 10 - 10);
  EXPECT_EQ(bar->params().images.size(), 1u);
  bar->forumCreateImagePreviewDidTapDelete(*bar->imagePreview());
  bar->layoutIfNeeded();
  EXPECT_TRUE(picture->isEnabled());
  EXPECT_TRUE(bar->imagePreview()->isHidden());
  EXPECT_EQ(bar->imagePreview()->frame().width(), 0);
  EXPECT_EQ(bar->textView()->frame().width(), 351 - 20);
  // Without the picture option only the tag element is offered.
  auto forumV2 = makeBar(opts(), false);
  EXPECT_EQ(forumV2->bottomBar()->elements().size(), 1u);
}

// Zero means no limit, not an empty allowance: 400 characters go in. With a limit of 5 the sixth
// character is kept out of the text itself rather than refused on Send.
TEST_F(KWCommentInputBarTest, NoLengthLimitWithALimitOfZero) {
  auto o = opts();
  o->maxWordLimit = 0;
  auto bar = makeBar(o);
  type(*bar, std::string(400, 'x'));
  EXPECT_EQ(bar->bottomBar()->wordCount(), 400u);
  EXPECT_EQ(bar->bottomBar()->wordLimit(), 0u);
  auto limited = opts();
  limited->maxWordLimit = 5;
  auto small = makeBar(limited);
  type(*small, "abcde");
  small->becomeFirstResponder();
  // Goes to the driver directly, since type() would fail the test if the refused key were reported
  // as not typed.
  driver_->typeText("f");
  EXPECT_EQ(small->textView()->attributedText().string(), "abcde");
}

TEST_F(KWCommentInputBarTest, DraftsAreRestoredSavedOnLeavingAndEmptiedOnDeletion) {
  const KWCommentDraftID id(kObject, 7, 0);
  {
    auto o = opts("Aino");
    o->draftID = id;
    auto bar = makeBar(o);
    bar->updateWithOpts(o);
    // The lookup must have answered before typing starts, as typed text makes the bar ignore a
    // late draft.
    settle();
    type(*bar, "kept");
    // Drops the root view's hold, so the bar goes at the end of this block and saves its draft;
    // the settle() after it lets the save finish before the next bar asks.
    bar->removeFromSuperview();
  }
  settle();
  auto o = opts("Aino");
  o->draftID = id;
  auto bar = makeBar(nullptr);
  bar->updateWithOpts(o);
  ASSERT_TRUE(until([&] { return bar->textView()->attributedText().string() == "@Aino kept"; }));
  // The tag is still fixed text after the round trip.
  EXPECT_EQ(bar->bottomBar()->wordCount(), 5u);

  // Deleting another draft leaves the bar alone; its own empties it.
  manager_->clearDraftForID(KWCommentDraftID(kObject, 8, 0));
  settle();
  EXPECT_EQ(bar->textView()->attributedText().string(), "@Aino kept");
  manager_->clearDraftForID(id);
  ASSERT_TRUE(until([&] { return bar->textView()->attributedText().empty(); }));
  // Emptying also drops the options, so the limit falls back to 0 and the bar must be armed again
  // before further use.
  EXPECT_FALSE(bar->opts());
  EXPECT_EQ(bar->bottomBar()->wordLimit(), 0u);
}

TEST_F(KWCommentInputBarTest, AStoredDraftArrivingAfterTypingIsNotLaidOverTheText) {
  const KWCommentDraftID id(kObject, 9, 0);
  KWCommentDraft stored(id);
  stored.draft = AttributedString("old draft");
  manager_->saveCommentDraft(stored);
  settle();
  auto o = opts();
  o->draftID = id;
  auto bar = makeBar(nullptr);
  // No settle() may stand between arming and typing: the test depends on the text being there
  // before the stored draft arrives.
  bar->updateWithOpts(o);
  // The user types before the cache answers.
  type(*bar, "new");
  settle();
  EXPECT_EQ(bar->textView()->attributedText().string(), "new");
  // Without typing the stored draft comes back.
  auto other = makeBar(nullptr);
  other->updateWithOpts(o);
  ASSERT_TRUE(until([&] { return other->textView()->attributedText().string() == "old draft"; }));
}

TEST_F(KWCommentInputBarTest, ABarWithoutADraftIDIsNeverEmptiedByADeletionAndSavesNothing) {
  const KWCommentDraftID id(kObject, 0, 0);
  {
    auto bar = makeBar(opts());
    type(*bar, "unsaved");
    manager_->clearDraftForID(id);
    settle();
    EXPECT_EQ(bar->textView()->attributedText().string(), "unsaved");
    bar->removeFromSuperview();
  }
  settle();
  auto got = run(manager_->retreiveCommentDraftForDraftID(id));
  // One answer holding no draft shows that the lookup ran and found nothing; no answer at all
  // would prove nothing.
  ASSERT_FALSE(got.values.empty());
  EXPECT_FALSE(got.values[0].has_value());
}

}  // namespace
}  // namespace tolvan::testing
