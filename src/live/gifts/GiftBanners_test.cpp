// Gift banners and the free-gift badge on the manual clock: banners play in
// arrival order, two rows at most, 0.8 s in, 2 s hold, 0.8 s out; the badge
// picks its gift, counts down and asks for a fresh status at zero and then
// at most every 5 s.
#include <gtest/gtest.h>

#include "live/gifts/FreeGiftClaimView.h"
#include "live/gifts/GiftAnimatingView.h"
#include "live/gifts/GiftBannerViewController.h"
#include "live/gifts/KWGiftLabel.h"
#include "live/gifts/KWTVStreamGiftHost.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWScale.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using std::chrono::milliseconds;

std::shared_ptr<const GiftSendingPack> pack(const std::string& user, int64_t quantity) {
  KWTVGiftInfo gift;
  gift.itemID = 1;
  gift.name = "Rose";
  return GiftSendingPack::initWithGift(gift, user, quantity);
}

class GiftBannersTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    window_.reset();
    UITest::TearDown();
  }
  // Moves the clock in small steps, running what falls due.
  void pass(double seconds) {
    const int steps = static_cast<int>(seconds * 20 + 0.5);
    for (int i = 0; i < steps; ++i) {
      advance(milliseconds(50));
      runUntilIdle();
    }
  }
  std::vector<std::string> showing(const GiftBannerViewController& area) {
    std::vector<std::string> out;
    for (const auto& banner : area.animViewArr())
      out.push_back(banner->isShowingAnimation() ? banner->userNameLb().text() : "-");
    return out;
  }

  std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(GiftBannersTest, PacksPlayInArrivalOrderTwoAtATime) {
  tolvan::testing::GalleryFonts fonts;
  auto area = GiftBannerViewController::initWithLeftInset(0);
  area->showInParentWithView(*window_, {0, 300, 375, 200});
  area->enqueueAnimationsWithGiftPacks({pack("a", 1), pack("b", 2), pack("c", 3)});
  EXPECT_EQ(showing(*area), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(area->animItemArr().size(), 1u);
  const double h = GiftBannerViewController::bannerHeight(200);
  EXPECT_EQ(area->animViewArr()[0]->frame().origin.y, 12);
  EXPECT_EQ(area->animViewArr()[1]->frame().origin.y, 24 + h);
  pass(0.8);
  tolvan::testing::writeGalleryPicture(*window_, "gift_banners_two_rows");
  // A pack arriving while banners run waits although a row may be free.
  area->enqueueAnimationWithGiftPack(pack("d", 4));
  pass(2.7);  // 3.5 s: both still on their way out
  EXPECT_EQ(area->animItemArr().size(), 2u);
  pass(0.2);  // 3.7 s: the first slid out; "c" takes row 0, then "d" row 1
  EXPECT_EQ(showing(*area), (std::vector<std::string>{"c", "d"}));
  EXPECT_TRUE(area->animItemArr().empty());
  pass(3.7);
  EXPECT_FALSE(area->isAnimating());
  EXPECT_EQ(area->view()->superview(), nullptr);  // removed once everything ran
  area->showInParentWithView(*window_, {0, 300, 375, 200});
  EXPECT_EQ(area->view()->superview(), window_.get());
}

TEST_F(GiftBannersTest, APackForASingleRunningBannerWaitsForItsSlideOut) {
  auto area = GiftBannerViewController::initWithLeftInset(0);
  area->showInParentWithView(*window_, {0, 300, 375, 200});
  area->enqueueAnimationWithGiftPack(pack("a", 1));
  pass(1);
  area->enqueueAnimationWithGiftPack(pack("b", 1));
  EXPECT_EQ(showing(*area), (std::vector<std::string>{"a"}));
  pass(2.7);
  EXPECT_EQ(showing(*area), (std::vector<std::string>{"b"}));
}

TEST_F(GiftBannersTest, StoppingReturnsTheWaitingPacksAndAHiddenAreaStartsNothing) {
  auto area = GiftBannerViewController::initWithLeftInset(0);
  area->enqueueWithoutShowWithGiftPacks({pack("a", 1), pack("b", 1)});
  EXPECT_FALSE(area->isAnimating());                         // detached: nothing starts
  area->showInParentWithView(*window_, {0, 300, 375, 200});  // entering the window starts the queue
  EXPECT_EQ(area->numAnimating(), 2);
  area->enqueueAnimationsWithGiftPacks({pack("c", 1), pack("d", 1), pack("e", 1)});
  auto waiting = area->stopBannersAndClean();
  ASSERT_EQ(waiting.size(), 3u);
  EXPECT_EQ(waiting[0]->fromUser(), "c");
  EXPECT_EQ(waiting[2]->fromUser(), "e");
  pass(4);
  EXPECT_EQ(area->numAnimating(), 0);  // the running ones ended out of sight
  EXPECT_TRUE(area->animViewArr()[0]->transform() == platform::ui::AffineTransform::identity());
}

TEST_F(GiftBannersTest, BannerGeometryFollowsTheArea) {
  // Height 100: (100 - 36) / 2 = 32 is below the scaled 45.
  ASSERT_GT(KWScale::scaledHeightForDesign667(45), 32);
  EXPECT_EQ(GiftBannerViewController::bannerHeight(100), 32);
  auto area = GiftBannerViewController::initWithLeftInset(0);
  area->updateWithFrame({0, 0, 375, 100}, 10);  // before any banner: only moves the area
  EXPECT_EQ(area->view()->frame(), (Rect{0, 0, 375, 100}));
  area->showInParentWithView(*window_, {0, 0, 667, 100});
  area->enqueueAnimationsWithGiftPacks({pack("a", 1), pack(std::string(200, 'w'), 1000)});
  const auto& views = area->animViewArr();
  EXPECT_EQ(views[0]->frame().origin.y, 12);
  EXPECT_EQ(views[1]->frame().origin.y, 56);
  EXPECT_EQ(views[0]->frame().width(), std::ceil(0.45 * 667));  // short content: 45 % of the width
  EXPECT_EQ(views[1]->frame().width(), 667);                    // long content: the whole width
  EXPECT_EQ(views[1]->giftNumLb().text(), "1000");
  EXPECT_EQ(views[0]->xLb().text(), "x");
}

TEST_F(GiftBannersTest, BannerAndBadgeFramesFollowTheirFormulas) {
  // Banner rows: h = min((H - 36) / 2, scaled 45), row i at 12 + i (12 + h),
  // w = ceil(max(0.45 W, min(W, F))), resting at x = -w until slid in.
  struct Row {
    double W, H;
    std::string name;
  };
  const double M = KWScale::scaledHeightForDesign667(45);
  for (const Row& row : {Row{375, 200, "a"}, Row{667, 100, "a"}, Row{301.5, 120, "a"},
                         Row{375, 300, std::string(24, 'm')}, Row{200, 90, std::string(200, 'w')}}) {
    SCOPED_TRACE(::testing::Message() << row.W << " x " << row.H << " name " << row.name.size());
    auto area = GiftBannerViewController::initWithLeftInset(0);
    area->showInParentWithView(*window_, {0, 0, row.W, row.H});
    area->enqueueAnimationsWithGiftPacks({pack(row.name, 7), pack("b", 1)});
    const double h = std::min((row.H - 36) / 2, M);
    const auto& views = area->animViewArr();
    ASSERT_EQ(views.size(), 2u);
    const double F = views[0]->fittingWidth(h);
    const double w = std::ceil(std::max(0.45 * row.W, std::min(row.W, F)));
    // The frame shows the slid-in place (it follows the transform); the
    // resting place is the untransformed centre and size.
    EXPECT_EQ(views[0]->bounds().size, (platform::ui::Size{w, h}));
    EXPECT_EQ(views[0]->center(), (platform::ui::Point{-w / 2, 12 + h / 2}));
    EXPECT_EQ(views[0]->transform(), platform::ui::AffineTransform::translation(w, 0));
    EXPECT_EQ(views[0]->frame(), (Rect{0, 12, w, h}));
    EXPECT_EQ(views[1]->frame().origin.y, 24 + h);
    EXPECT_EQ(views[1]->frame().height(), h);
    area->stopBannersAndClean();
  }
  // The claim badge: 45 x 45, its right edge on the share button's, centred
  // 22 above the overlay's middle.
  struct Badge {
    Rect share, overlay, expected;
  };
  for (const Badge& c : {Badge{{300, 10, 45, 45}, {0, 0, 667, 375}, {300, 165.5, 45, 45}},
                         Badge{{600, 320, 30, 30}, {0, 20, 812, 355}, {585, 175.5, 45, 45}},
                         Badge{{0, 0, 0, 0}, {0, 0, 0, 0}, {-45, -22, 45, 45}}}) {
    EXPECT_EQ(KWTVStreamGiftHost::claimBadgeFrame(c.share, c.overlay), c.expected);
  }
}

TEST_F(GiftBannersTest, TheBannerPanelIsMaskedToItsOutline) {
  auto path = GiftAnimatingView::panelOutline(200, 40);
  const double r = 0.61 * 40;
  using E = platform::ui::Path::Op;
  const auto& el = path.elements();
  ASSERT_EQ(el.size(), 7u);
  EXPECT_EQ(el[0].op, E::Move);
  EXPECT_EQ(el[0].p[0], (platform::ui::Point{0, 0}));
  EXPECT_EQ(el[1].p[0], (platform::ui::Point{198, 0}));             // top edge
  EXPECT_EQ(el[2].op, E::Arc);                              // radius 2 at the top right
  EXPECT_EQ(el[2].p[0], (platform::ui::Point{198, 2}));
  EXPECT_EQ(el[2].p[1].x, 2);
  EXPECT_EQ(el[3].p[0], (platform::ui::Point{200, 40 - r}));        // right edge
  EXPECT_EQ(el[4].op, E::Arc);                              // 0.61 H at the bottom right
  EXPECT_EQ(el[4].p[0], (platform::ui::Point{200 - r, 40 - r}));
  EXPECT_DOUBLE_EQ(el[4].p[1].x, r);
  EXPECT_EQ(el[5].p[0], (platform::ui::Point{0, 40}));              // bottom edge, square left
  EXPECT_EQ(el[6].op, E::Close);

  // Every layout pass masks the panel to its current size.
  auto area = GiftBannerViewController::initWithLeftInset(0);
  area->showInParentWithView(*window_, {0, 0, 375, 200});
  area->enqueueAnimationWithGiftPack(pack("a", 1));
  auto& banner = *area->animViewArr()[0];
  banner.layoutIfNeeded();
  auto mask = std::dynamic_pointer_cast<platform::ui::ShapeLayer>(banner.bgrView().layer()->mask());
  ASSERT_NE(mask, nullptr);
  const auto panel = banner.bgrView().bounds();
  EXPECT_EQ(mask->frame(), panel);
  EXPECT_EQ(mask->path.elements()[1].p[0], (platform::ui::Point{panel.width() - 2, 0}));

  // "x" and the quantity hang from 2 below the top down to their descent
  // past the icon's bottom less 3.
  const double H = banner.bounds().height();
  for (const KWGiftLabel* label : {&banner.giftNumLb(), &banner.xLb()}) {
    const double descent = platform::ui::TextMeasurer::current().metrics(label->font()).descent;
    EXPECT_DOUBLE_EQ(label->frame().minY(), KWScale::scaledHeightForDesign667(2));
    EXPECT_DOUBLE_EQ(label->frame().maxY(), H - KWScale::scaledHeightForDesign667(6.5) + descent -
                                                KWScale::scaledHeightForDesign667(3));
  }
}

TEST_F(GiftBannersTest, QuantityFontsFitTheHeightAndTheHoldTimerIsReplaced) {
  auto banner = std::make_shared<GiftAnimatingView>(Rect{}, 0);
  EXPECT_EQ(banner->quantityFontPointSize(), 5);  // a zero frame
  banner->fitQuantityFonts(45);
  const double at45 = banner->quantityFontPointSize();
  EXPECT_GT(at45, 5);
  EXPECT_LE(at45, 45);
  EXPECT_EQ(GiftAnimatingView::quantityFontSize(3), 5);  // nothing fits: still 5
  int first = 0, second = 0;
  banner->startHoldTimer(2, [&] { ++first; });
  pass(1);
  banner->startHoldTimer(2, [&] { ++second; });
  pass(1.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  pass(0.6);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(banner->isHolding());
}

KWTVChannelFreeGiftInfo level(bool locked, bool claimed, bool available, uint32_t remaining) {
  KWTVChannelFreeGiftInfo info;
  info.isLocked = locked;
  info.isClaimed = claimed;
  info.isAvailable = available;
  info.timeRemaining = remaining;
  return info;
}

KWTVChannelFreeGiftByViewingStatusReply status(std::vector<KWTVChannelFreeGiftInfo> gifts) {
  KWTVChannelFreeGiftByViewingStatusReply reply;
  reply.freeGifts = std::move(gifts);
  return reply;
}

TEST_F(GiftBannersTest, TheFreeGiftBadgePicksItsGiftAndCountsDown) {
  auto badge = FreeGiftClaimView::create({0, 0, 45, 45});
  int asks = 0;
  badge->shouldRequestStatus = [&] { ++asks; };
  badge->updateWithFreeGiftInfo(
      status({level(true, false, false, 0), level(false, true, false, 0), level(false, false, true, 0)}),
      1001);
  EXPECT_EQ(badge->state(), FreeGiftClaimView::State::claimable);
  EXPECT_EQ(badge->currentGiftIndex(), 2);
  EXPECT_TRUE(badge->isEnabled());
  badge->updateVisibility(false, false, false);  // a claimable coin resists hiding ...
  EXPECT_EQ(badge->alpha(), 1);
  badge->updateVisibility(false, false, true);  // ... unless forced
  EXPECT_EQ(badge->alpha(), 0);

  badge->updateWithFreeGiftInfo(status({level(false, false, false, 0), level(false, false, false, 75)}),
                                1001);
  EXPECT_EQ(badge->state(), FreeGiftClaimView::State::countingDown);
  EXPECT_FALSE(badge->isEnabled());
  EXPECT_EQ(badge->countdownLb().text(), "01:15");
  pass(1);
  EXPECT_EQ(badge->countdownLb().text(), "01:14");
  pass(73);
  EXPECT_EQ(badge->countdownLb().text(), "00:01");
  EXPECT_EQ(asks, 0);
  pass(1);  // zero: the label stays and the owner is asked once
  EXPECT_EQ(badge->countdownLb().text(), "00:01");
  EXPECT_EQ(asks, 1);
  pass(4);
  EXPECT_EQ(asks, 1);  // not on every tick
  pass(1);
  EXPECT_EQ(asks, 2);  // 5 s later
  // A second countdown keeps the running timer and only resets the seconds.
  badge->updateWithFreeGiftInfo(status({level(false, false, false, 10)}), 1001);
  EXPECT_EQ(badge->countdownLb().text(), "00:10");
  badge->updateWithFreeGiftInfo(KWTVChannelFreeGiftByViewingStatusReply{}, 1001);  // no list
  EXPECT_EQ(badge->state(), FreeGiftClaimView::State::inactive);
  EXPECT_EQ(badge->coinIconView().alpha(), 0.5);
  EXPECT_FALSE(badge->isCountingDown());  // the ticks stop at once
}

TEST_F(GiftBannersTest, AClaimableCoinSpinsEveryFiveSecondsOnlyWhileEnabled) {
  auto badge = FreeGiftClaimView::create({0, 0, 45, 45});
  badge->updateWithFreeGiftInfo(status({level(false, false, true, 0)}), 1001);
  pass(4.9);
  EXPECT_EQ(badge->spinCount(), 0);
  pass(0.2);
  EXPECT_EQ(badge->spinCount(), 1);
  badge->updateWithFreeGiftInfo(status({level(false, false, false, 0)}), 1001);  // inactive: disabled
  pass(6);
  EXPECT_EQ(badge->spinCount(), 1);
  badge->updateWithFreeGiftInfo(status({level(false, false, true, 0)}), 1001);
  pass(5.1);
  EXPECT_EQ(badge->spinCount(), 2);
}

TEST_F(GiftBannersTest, TheGiftLabelFillsItsGlyphsGoldOverADarkOutlineAndMeasuresByTheAscender) {
  tolvan::testing::GalleryFonts fonts;
  const auto font = platform::ui::Font::named("DIN-BlackItalic", 60);
  EXPECT_EQ(KWGiftLabel::requiredHeight(font), platform::ui::TextMeasurer::current().metrics(font).ascent);
  EXPECT_LT(KWGiftLabel::requiredHeight(font),
            platform::ui::TextMeasurer::current().metrics(font).lineHeight);
  auto label = std::make_shared<KWGiftLabel>("MW", font);
  const auto small = label->frame().size;
  EXPECT_GT(small.width, 6);
  // A new font re-renders the current text in it.
  label->setFont(platform::ui::Font::named("DIN-BlackItalic", 90));
  EXPECT_EQ(label->text(), "MW");
  EXPECT_GT(label->sizeThatFits({0, 0}).width, small.width);
  label->setFrame({{0, 0}, label->sizeThatFits({0, 0})});
  auto image = platform::ui::ViewRenderer::render(*label, 1);
  ASSERT_TRUE(image);
  const int w = static_cast<int>(image->pixelWidth()), h = static_cast<int>(image->pixelHeight());
  auto rowHas = [&](int y, auto&& match) {
    for (int x = 0; x < w; ++x)
      if (match(image->pixelAt(x, y))) return true;
    return false;
  };
  auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
  // Above 40 % of the height the glyphs are the top gold.
  EXPECT_TRUE(rowHas(static_cast<int>(h * 0.35), [&](const platform::ui::Pixel& p) {
    return p.a == 255 && near(p.r, 255) && near(p.g, 231) && near(p.b, 95);
  }));
  // Lower down they blend towards (255, 174, 0).
  EXPECT_TRUE(rowHas(static_cast<int>(h * 0.7), [&](const platform::ui::Pixel& p) {
    return p.a == 255 && near(p.r, 255) && p.g < 226 && p.g > 174 && p.b < 90;
  }));
  // And the outline is the dark stroke.
  EXPECT_TRUE(rowHas(static_cast<int>(h * 0.5), [&](const platform::ui::Pixel& p) {
    return p.a == 255 && near(p.r, 35) && near(p.g, 35) && near(p.b, 35);
  }));
  tolvan::testing::writeGalleryPicture(*label, "live_gift_label");
}

}  // namespace
}  // namespace tolvan
