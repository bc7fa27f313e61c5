// The editor's listener and small views: the element limits (pictures,
// mentions), the link step, the keyboard's notifications, the picture
// view's height, the quoted post's heights and the category bar's id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"
#include "forumv2/editor/screen/ForumV2EditorPostView.h"
#include "forumv2/editor/screen/ForumV2EditorScreenTestFixture.h"
#include "forumv2/editor/screen/ForumV2EditorViewControllerListener.h"
#include "forumv2/editor/screen/ForumV2ImageAttachmentView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UiNotifications.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "ui/views/KWTextView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan::testing {
namespace {

// The helpers open, tapElement and post each end in settle(), so a test can read the editor's
// state right after calling them.
class ForumV2EditorListenerTest : public ForumV2EditorScreenTest {
 protected:
  // Subscribing starts the navigation, which reaches the opener installed by the fixture's SetUp.
  // The result is null when the top controller is not an editor, so each test asserts it before
  // going on.
  ForumV2EditorViewController* open() {
    kw_subscribeEmpty(hub_->ports().get<KWForumV2Navigation>()->navigateToForumV2ThreadCreateWithForumID(5));
    settle();
    return editor();
  }
  // Calls the listener directly with the element type, so no button has to be found or hit.
  void tapElement(int64_t type) {
    editor()->listener()->contentCreateBottomBarDidTapElement(editor()->bottomBar(), type);
    settle();
  }
  std::vector<KWImageOrAsset> images(size_t n) {
    std::vector<KWImageOrAsset> out;
    for (size_t i = 0; i < n; ++i) out.push_back(KWImageOrAsset::withImage(picture(20, 10)));
    return out;
  }
  void post(std::string_view name, nlohmann::json info) {
    platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, std::move(info));
    settle();
  }
};

TEST_F(ForumV2EditorListenerTest, PicturesAndMentionsStopAtTheirLimits) {
  ASSERT_TRUE(open());
  editor()->insertImages(images(7));
  // Seven pictures are in and nine is the most, so the picker is offered 9 - 7 = 2. No pick is
  // queued, so the count stays at seven.
  tapElement(KWContentCreateBottomBarElementTypePicture);
  EXPECT_EQ(pickLimits_, (std::vector<int64_t>{2}));

  // One mentioned: the picker allows 2 more and starts with that user; the
  // user handed back again is not mentioned twice, and never more than 3.
  contactAnswer_ = {21};
  tapElement(KWContentCreateBottomBarElementTypeTag);
  // User 21 is already mentioned, 22 and 23 fill the two free places, and 24 is dropped.
  contactAnswer_ = {21, 22, 23, 24};
  tapElement(KWContentCreateBottomBarElementTypeTag);
  EXPECT_EQ(contactLimits_, (std::vector<int64_t>{3, 2}));
  EXPECT_EQ(contactInitial_.back(), (std::vector<uint64_t>{21}));
  std::vector<uint64_t> mentioned;
  for (const auto& u : editor()->taggedUsers()) mentioned.push_back(u.userID);
  EXPECT_EQ(mentioned, (std::vector<uint64_t>{21, 22, 23}));
  // With 3 - 3 = 0 places left the contact picker must not open, so its recorded limits stay at
  // two entries.
  tapElement(KWContentCreateBottomBarElementTypeTag);
  EXPECT_EQ(contactLimits_.size(), 2u);  // three mentioned: no picker

  // Nine pictures: no element does anything.
  editor()->insertImages(images(5));
  // 7 + 5 would be 12; the pictures past the ninth are dropped.
  EXPECT_EQ(editor()->contentAttachmentCount(), 9u);
  for (int64_t type : {KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeLink,
                       KWContentCreateBottomBarElementTypeVideoLink, KWContentCreateBottomBarElementTypeTag})
    tapElement(type);
  // The counts are those from before the loop: one photo pick and two contact picks.
  EXPECT_EQ(pickLimits_.size(), 1u);
  EXPECT_EQ(contactLimits_.size(), 2u);
  EXPECT_FALSE(editor()->presentedViewController());
}

TEST_F(ForumV2EditorListenerTest, OnlyAnHttpAddressWithAHostBecomesTheLink) {
  // The scripted dialog takes one text from the front for each tap, so the order here is the order
  // of the taps: the loop uses up the first five, which must all be refused, and the sixth is left
  // for the tap after it.
  linkTexts_ = {
      std::nullopt, "", "not a link", "ftp://files.example/a", "https://", " https://ok.example/x "};
  ASSERT_TRUE(open());
  for (int i = 0; i < 5; ++i) {
    tapElement(KWContentCreateBottomBarElementTypeLink);
    EXPECT_TRUE(editor()->nonInterleavedAttachments().empty()) << i;
  }
  // The video link element draws from the same queue of texts. The spaces around the address are
  // trimmed before it is stored.
  tapElement(KWContentCreateBottomBarElementTypeVideoLink);
  ASSERT_EQ(editor()->nonInterleavedAttachments().size(), 1u);
  EXPECT_EQ(*editor()->nonInterleavedAttachments()[0].linkURL(), "https://ok.example/x");
  EXPECT_FALSE(editor()->linkView()->view()->isHidden());
  // Removing the attachment must also hide the link box again, not just empty the list.
  editor()->removeLinkAttachments();
  EXPECT_TRUE(editor()->linkView()->view()->isHidden());
}

TEST_F(ForumV2EditorListenerTest, TheBottomBarRidesOnTheKeyboard) {
  ASSERT_TRUE(open());
  // The end frame reaches the bottom of the 667-point window: 451 + 216 = 667.
  const nlohmann::json shown = {
      {platform::ui::kKeyboardFrameEndUserInfoKey, platform::ui::rectToJson({0, 451, 375, 216})},
      {platform::ui::kKeyboardAnimationDurationUserInfoKey, 0.25},
      {platform::ui::kKeyboardAnimationCurveUserInfoKey, 7}};
  // Starts from no keyboard info, so the check after the incomplete notification shows that it was
  // ignored.
  editor()->setKeyboardInfo(std::nullopt);
  auto withoutCurve = shown;
  withoutCurve.erase(platform::ui::kKeyboardAnimationCurveUserInfoKey);
  post(platform::ui::kKeyboardWillShowNotification, withoutCurve);
  EXPECT_FALSE(editor()->keyboardInfo());
  post(platform::ui::kKeyboardWillShowNotification, shown);
  ASSERT_TRUE(editor()->keyboardInfo());
  EXPECT_EQ(editor()->keyboardInfo()->height, 216);
  // The bar keeps its height of 49 and sits on the keyboard's top edge: 667 - 216 - 49 = 402.
  EXPECT_EQ(editor()->bottomBarView()->frame(), (platform::ui::Rect{0, 667 - 216 - 49, 375, 49}));
  // Hiding is posted without an end frame; the duration and the curve are enough to bring the bar
  // back to 667 - 49 = 618.
  post(platform::ui::kKeyboardWillHideNotification,
       {{platform::ui::kKeyboardAnimationDurationUserInfoKey, 0.25},
        {platform::ui::kKeyboardAnimationCurveUserInfoKey, 7}});
  EXPECT_FALSE(editor()->keyboardInfo());
  EXPECT_EQ(editor()->bottomBarView()->frame(), (platform::ui::Rect{0, 667 - 49, 375, 49}));
}

TEST_F(ForumV2EditorListenerTest, ViewHeightsAndTheCategoryKeptBeforeTheListComes) {
  struct Case {
    double width;
    platform::ui::Size image;
    double height;
  };
  // The expected 170 equals 300 × 500 / 1000 + 20. An image with a zero width or height gets 300 +
  // 20 = 320, the height a square would have, so no division by zero decides the result.
  for (const auto& c : std::vector<Case>{{300, {1000, 500}, 170}, {300, {0, 500}, 320}, {300, {500, 0}, 320}})
    EXPECT_EQ(ForumV2ImageAttachmentView::heightForWidth(c.width, c.image), c.height) << c.image.width;

  auto preview = ForumV2EditorPostView::create();
  preview->setTitle("Posted by Aino");
  preview->setContent("One line");
  // A content line is 1.3 times its 14-point font.
  EXPECT_NEAR(preview->requiredHeight(345) - (10 + 12 + 3 + 10), 14 * 1.3, 1);
  // The text would wrap onto many lines, but the label stops at two, about 36.4 points.
  preview->setContent(std::string(400, 'x'));
  EXPECT_NEAR(preview->requiredHeight(345) - (10 + 12 + 3 + 10), 2 * 14 * 1.3, 1);
  preview->setContent("");
  // Empty content adds no height, while the margins and the gap stay: 10 + 3 + 10 = 23, plus 12
  // for the title.
  EXPECT_EQ(preview->requiredHeight(345), 23 + 12);

  auto bar = ForumV2EditorFunctionBar::create({});
  EXPECT_EQ(bar->categoryID(), 0u);
  // Id 0 has an item before any list is set, unlike id 7 below.
  ASSERT_TRUE(bar->currentCategory());
  bar->setCategoryID(7);
  EXPECT_EQ(bar->categoryID(), 7u);
  EXPECT_FALSE(bar->currentCategory());
  bar->setCategories({ForumV2CategoryItem::noCategoryItem(), {7, "Seven"}});
  ASSERT_TRUE(bar->currentCategory());
  EXPECT_EQ(bar->currentCategory()->name, "Seven");
  // A later list without id 7 takes the item away again but must leave the id alone.
  bar->setCategories({ForumV2CategoryItem::noCategoryItem()});
  EXPECT_FALSE(bar->currentCategory());
  EXPECT_EQ(bar->categoryID(), 7u);  // sent as chosen
}

}  // namespace
}  // namespace tolvan::testing
