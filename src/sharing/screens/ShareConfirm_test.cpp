// The game share confirmation's preview by kind (a card, a picture, a link
// with or without its preview) at the alert's content width on the
// fixed-metric test font, and the invite-sent card: its texts, one card per
// subscription, one value per card and completion once it has gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/RZWebInfoExtractionItem.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rx/SignalTesting.h"
#include "sharing/screens/KWGameInviteSentView.h"
#include "sharing/screens/KWGameShareConfirmView.h"
#include "sharing/screens/KWSharingScreenTestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWBorderedTextView.h"

namespace tolvan {
namespace {

using platform::ui::Size;

// Takes the place of the link preview service: requested addresses are recorded and the answer is
// held back, so a test decides when a fetch ends and how.
class KWShareConfirmTest : public testing::KWSharingScreenTest {
 protected:
  static constexpr double kWidth = 255;
  // The width and the preview handler are set before the item, because a link item may start its
  // fetch as soon as it is shown. Only top and leading are pinned, so the view's size comes from
  // its own content and the desired width.
  std::shared_ptr<KWGameShareConfirmView> show(std::shared_ptr<KWGameShareItem> item) {
    auto view = KWGameShareConfirmView::create({{0, 0}, {kWidth, 0}});
    view->setDesiredWidth(kWidth);
    // Only the latest callback is kept. A test with two fetches open must move the first one out
    // before it shows the second link.
    view->setLinkPreview([this](const std::string& url, auto done) {
      previewRequests_.push_back(url);
      pendingPreview_ = std::move(done);
    });
    view->setShareItem(std::move(item));
    home_->view()->addSubview(view);
    (void)view->makeConstraints(
        [&](platform::ui::ConstraintMaker& make) { make.top().leading().equalTo(home_->view()); });
    settle();
    return view;
  }
  static std::shared_ptr<KWGameShareItem> item(int type) {
    auto share = std::make_shared<KWGameShareItem>();
    share->type = type;
    share->gameId = 7;
    return share;
  }
  std::vector<std::string> previewRequests_;
  std::function<void(const std::shared_ptr<RZWebInfoExtractionItem>&, const std::optional<platform::Error>&)>
      pendingPreview_;
};

// Frames are relative to the parent: the title and the detail view are measured in the card, the
// thumbnail, detail text and comment box inside the detail view. Both 88s are the 68-point
// thumbnail plus a gap of 20, once to the right and once below.
TEST_F(KWShareConfirmTest, ACardShowsTitleDividerThumbnailAndDetailOverTheCommentBox) {
  auto card = item(KWGameShareItem::Formatted);
  card->title = "Level 12";
  card->detail = "Beat me";
  auto view = show(card);
  EXPECT_EQ(view->frame().width(), kWidth);
  EXPECT_EQ(view->titleLabel()->frame(), (platform::ui::Rect{0, 0, kWidth, 50}));
  EXPECT_EQ(view->detailView()->frame().y(), 50 + KWTheme::pixel() + 20);
  EXPECT_EQ(view->gameThumb()->frame(), (platform::ui::Rect{0, 0, 68, 68}));
  EXPECT_EQ(view->detailLabel()->frame().x(), 88);
  EXPECT_EQ(view->textView()->frame().height(), 40);
  EXPECT_EQ(view->textView()->frame().y(), 68 + 20);
  // The detail view ends at the card's bottom edge, so the card is exactly as high as its content.
  EXPECT_EQ(view->detailView()->frame().maxY(), view->frame().height());
  // Without a thumbnail the default picture goes too.
  EXPECT_FALSE(view->gameThumb()->image());
  EXPECT_EQ(view->detailLabel()->text(), "Beat me");
}

// The limits are 255 - 40 = 215 wide and 174 high, and the smaller scale wins. 1000 × 500 is bound
// by its width (0.215, giving 215 × 107.5), 300 × 900 by its height (174 / 900, giving 58 × 174),
// and 40 × 30 fits already and keeps its size.
TEST_F(KWShareConfirmTest, APictureShowsAloneScaledIntoTheWidthLess40By174NeverUp) {
  const std::pair<Size, Size> cases[] = {
      {{1000, 500}, {215, 107.5}}, {{300, 900}, {58, 174}}, {{40, 30}, {40, 30}}};
  for (const auto& [picture, shown] : cases) {
    auto share = item(KWGameShareItem::Image);
    share->image = platform::ui::Image::solid(platform::Color::red(), picture);
    auto view = show(share);
    EXPECT_TRUE(view->titleLabel()->isHidden());
    EXPECT_TRUE(view->titleDivider()->isHidden());
    EXPECT_TRUE(view->detailLabel()->isHidden());
    EXPECT_NEAR(view->gameThumb()->frame().width(), shown.width, 0.01);
    EXPECT_NEAR(view->gameThumb()->frame().height(), shown.height, 0.01);
    EXPECT_EQ(view->gameThumb()->frame().y(), 20);
    EXPECT_NEAR(view->gameThumb()->frame().midX(), kWidth / 2, 0.01);
    // With title, divider and detail hidden, no space may remain for them. For the first picture
    // this gives 20 + 107.5 + 20 + 40 + 20 = 207.5.
    EXPECT_EQ(view->frame().height(), 20 + shown.height + 20 + 40 + 20);
    // Takes the view out so that the next case is laid out alone in the home view.
    view->removeFromSuperview();
  }
}

TEST_F(KWShareConfirmTest, ALinkShowsItsPreviewAtOnceOrFetchesItAndKeepsItWithTheItem) {
  auto fetched = item(KWGameShareItem::URL);
  fetched->shareURL = "https://game.example/a";
  fetched->fetchedInfo =
      std::make_shared<RZWebInfoExtractionItem>(nlohmann::json{{"title", "Arena"}, {"desc", ""}});
  auto view = show(fetched);
  EXPECT_EQ(view->titleLabel()->text(), "Arena");
  // An empty preview text shows the link itself.
  EXPECT_EQ(view->detailLabel()->text(), "https://game.example/a");
  // An item that already has its fetchedInfo must not ask for the preview again.
  EXPECT_TRUE(previewRequests_.empty());

  auto fresh = item(KWGameShareItem::URL);
  fresh->shareURL = "https://game.example/b";
  view = show(fresh);
  EXPECT_EQ(view->detailLabel()->text(), "https://game.example/b");
  // Until the answer arrives, the link stands as the text and the theme's loading picture as the
  // thumbnail.
  EXPECT_EQ(view->gameThumb()->image(), currentAppTheme()->chatMessage()->imgShareLinkLoading());
  ASSERT_EQ(previewRequests_, std::vector<std::string>{"https://game.example/b"});
  // A failed fetch keeps the address.
  auto failed = std::move(pendingPreview_);
  // The callback for link b has just been moved into a local, so showing link c leaves two fetches
  // open. They are answered in reverse order, c with an error and b with a preview, to show that
  // each answer reaches its own view and item.
  auto other = item(KWGameShareItem::URL);
  other->shareURL = "https://game.example/c";
  auto otherView = show(other);
  pendingPreview_(nullptr, platform::Error("com.wendro.web.extract", 500));
  EXPECT_EQ(otherView->detailLabel()->text(), "https://game.example/c");
  // Nothing is stored on the item after an error.
  EXPECT_FALSE(other->fetchedInfo);
  failed(std::make_shared<RZWebInfoExtractionItem>(nlohmann::json{{"title", "Tower"}, {"desc", "Climb"}}),
         std::nullopt);
  // The answer is written to the item as well as to the view, so the item carries its preview from
  // now on.
  EXPECT_TRUE(fresh->fetchedInfo);
  settle();
  EXPECT_EQ(view->titleLabel()->text(), "Tower");
  EXPECT_EQ(view->detailLabel()->text(), "Climb");
}

TEST_F(KWShareConfirmTest, EachSubscriptionMakesACardWhoseOneChoiceEndsIt) {
  auto defaults = KWGameInviteSentViewOpts::make();
  EXPECT_EQ(defaults.backText, localizedPhraseForKey("ky_label_back_to_game"));
  EXPECT_EQ(defaults.stayText, localizedPhraseForKey("ky_label_stay_in_zub"));
  auto card = KWGameInviteSentView::create(defaults);
  card->sizeToFit();
  const double icon = card->successIcon()->image()->size().height;
  const double line = card->successLabel()->sizeThatFits({288, 100}).height;
  // 208 is the sum of the fixed parts: 31 above the icon, 16 below it, 26 below the text, two
  // buttons of 44 with 13 between them, and 34 at the bottom. Icon and text line are measured
  // because they depend on the asset and the font.
  EXPECT_EQ(card->bounds().size, (Size{288, line + icon + 208}));
  // Subscribed before the card is shown, so no choice can be missed.
  rx::testing::Recorder<bool> choices(card->completionBackToGame());
  card->show();
  settle();
  // The button is 288 - 2 × 22 = 244 wide.
  EXPECT_EQ(card->backToGame()->frame(), (platform::ui::Rect{22, 31 + icon + 16 + line + 26, 244, 44}));
  EXPECT_EQ(card->stayInZub()->frame().y(), card->backToGame()->frame().maxY() + 13);
  EXPECT_EQ(card->bounds().height() - card->stayInZub()->frame().maxY(), 34);
  // Two choices in a row: the first one counts and sends false for staying, the second sends
  // nothing.
  card->didTapStayInZub();
  card->didTapBackToGame();
  EXPECT_EQ(choices->values, std::vector<bool>{false});
  EXPECT_FALSE(choices->completed);
  // The signal is still open after the choice. It completes once the test has let go of the card
  // and the pending work has run.
  card.reset();
  settle();
  EXPECT_TRUE(choices->completed);
}

}  // namespace
}  // namespace tolvan
