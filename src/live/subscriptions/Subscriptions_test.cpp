// The subscription sheet and its plan rows against the devserver's live API
// on the manual clock and a 375 x 667 screen: the plans as the server sends
// them, subscribing with enough and too few crystals, a refused request, the
// validity badge; the reminder rule's timing; and the resubscribe alert.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVLiveTestFixture.h"
#include "live/chat/screens/KWTVChatScreenServicesTestSupport.h"
#include "live/chat/screens/KWTVChatTestHost.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/subscriptions/KWTVChatSubscriptionHost.h"
#include "live/subscriptions/KWTVSubscriptionReminder.h"
#include "live/subscriptions/TVResubscribeAlertViewController.h"
#include "live/subscriptions/TVSubscriptionElement.h"
#include "live/subscriptions/TVSubscriptionViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWPaddingLabel.h"
#include "util/DateFormatting.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::ui::Rect;
using Kind = KWTVSubscriptionReminder::Kind;

struct RecordingSheetHost : TVSubscriptionViewControllerDelegate {
  int cancelled = 0, completed = 0;
  void subscriptionViewControllerDidTapCancel(TVSubscriptionViewController&) override { ++cancelled; }
  void subscriptionViewControllerDidCompleteSubscription(TVSubscriptionViewController&) override {
    ++completed;
  }
};

KWTVSubscriptionInfo plan(uint32_t type, uint32_t days, uint32_t cost) {
  KWTVSubscriptionInfo p;
  p.subscriptionType = type;
  p.subscriptionPeriod = days;
  p.crystalCost = cost;
  return p;
}

class SubscriptionSheetTest : public testing::KWTVLiveTest {
 protected:
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    setFormattingTimeZone("Asia/Singapore");
    setFormattingLocale("en_US");
    makeManager();
    signIn();
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    host_ = std::make_shared<RecordingSheetHost>();
  }
  void TearDown() override {
    sheet_.reset();
    window_.reset();
    setFormattingTimeZone(std::nullopt);
    setFormattingLocale(std::nullopt);
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  KWTVChannelSubscriptionInfo serverInfo() {
    auto info = wait(manager_->requestChannelSubscriptionInfoForChannelID(1001));
    EXPECT_FALSE(info.error);
    return info.values.empty() ? KWTVChannelSubscriptionInfo{} : info.values.back();
  }
  // The sheet over the whole window, once the server's balance is in.
  void open(KWTVChannelSubscriptionInfo info) {
    sheet_ = TVSubscriptionViewController::initWithSubscriptionInfo(std::move(info), host_, manager_);
    sheet_->animateShowWithSuperview(*window_, {0, 0, 375, 667});
    // The answer travels over a socket: wait for it, not for a number of turns.
    const auto balance = static_cast<int64_t>(api_->crystalBalance(42));
    ASSERT_TRUE(runUntil([&] { return sheet_->currentBalance() == balance; }));
    settle();
    runUntilIdle();
    window_->layoutIfNeeded();
  }
  TVSubscriptionElementCell* cell(int row) {
    return dynamic_cast<TVSubscriptionElementCell*>(
        sheet_->tableView()->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
  }
  void settle() {
    for (int i = 0; i < 10; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  void tapPlan(int row) {
    cell(row)->subscribeButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  }

  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<RecordingSheetHost> host_;
  std::shared_ptr<TVSubscriptionViewController> sheet_;
};

TEST_F(SubscriptionSheetTest, ThePlansAreTheServersInOrderEachRow75HighAndOnlyTheLastWithoutSeparator) {
  tolvan::testing::GalleryFonts fonts;
  open(serverInfo());
  ASSERT_EQ(sheet_->tableView()->numberOfRows(0), 2);
  EXPECT_EQ(sheet_->balanceLabel().text(), "500");
  auto* first = cell(0);
  auto* second = cell(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->titleLabel().text(), "1-month subscription");
  EXPECT_EQ(second->titleLabel().text(), "3-month subscription");
  EXPECT_EQ(first->costLabel().text(), "Crystals: 100");
  EXPECT_EQ(second->costLabel().text(), "Crystals: 270");
  EXPECT_EQ(first->frame().height(), 75);
  EXPECT_EQ(first->borderStyle(), RZElementBorderStyleBottom);
  EXPECT_EQ(second->borderStyle(), RZElementBorderStyleNone);
  EXPECT_EQ(first->bottomSeperator().frame().origin.x, 12);
  EXPECT_EQ(first->bottomSeperator().frame().width(), 375 - 24);
  // The row's geometry: badge box 12 in, centred; button 12 from the right.
  EXPECT_EQ(first->iconContainer()->frame(), (Rect{12, 17, 41, 41}));
  EXPECT_EQ(first->subscribeButton()->frame().maxX(), 375 - 12);
  EXPECT_EQ(first->subscribeButton()->frame().height(), 30);
  tolvan::testing::writeGalleryPicture(*window_, "live_subscription_sheet");

  // No plans: an empty table, the rest as it was.
  auto none = serverInfo();
  none.subscriptions = std::vector<KWTVSubscriptionInfo>{};
  sheet_->updateSubscriptionInfo(none);
  EXPECT_EQ(sheet_->tableView()->numberOfRows(0), 0);
  // A single plan shows no separator.
  none.subscriptions = std::vector<KWTVSubscriptionInfo>{plan(1, 30, 100)};
  sheet_->updateSubscriptionInfo(none);
  window_->layoutIfNeeded();
  EXPECT_EQ(cell(0)->borderStyle(), RZElementBorderStyleNone);
}

TEST_F(SubscriptionSheetTest, APlanRowShowsMonthsGroupedPriceAndThePlaceholderBeforeItsBadge) {
  auto row = RZElementCell::make<TVSubscriptionElementCell>(platform::ui::TableViewCellStyle::Default, "r");
  struct Case {
    uint32_t days, cost;
    const char* title;
    const char* price;
  };
  for (const auto& c : std::vector<Case>{{29, 1234, "0-month subscription", "Crystals: 1,234"},
                                         {60, 0, "2-month subscription", "Crystals: 0"},
                                         {365, 1000000, "12-month subscription", "Crystals: 1,000,000"}}) {
    row->setSubscriptionInfo(plan(1, c.days, c.cost));
    EXPECT_EQ(row->titleLabel().text(), c.title);
    EXPECT_EQ(row->costLabel().text(), c.price);
  }
  // A reused cell shows the placeholder at once, never the previous badge.
  const auto placeholder = KWThemeManager::sharedInstance()->app()->live()->subscriptionPlaceholder();
  auto badged = plan(2, 90, 5);
  badged.badgeImageURL = platform::URL::parse("https://live.tolvan.test/badge/2.png");
  row->setSubscriptionInfo(badged);
  row->icon()->setImage(platform::ui::Image::solid(platform::ui::Color::rgba(1, 0, 0), {4, 4}));
  row->setSubscriptionInfo(plan(3, 30, 5));
  EXPECT_EQ(row->icon()->image(), placeholder);
  // No delegate: a tap does nothing.
  row->didTapSubscribe();
  auto element = std::make_shared<TVSubscriptionElement>(plan(1, 30, 1));
  element->subscriptionElementCellDidTapSubscribe(*row);
  EXPECT_EQ(element->requiredHeightForWidth(10), 75);
  EXPECT_EQ(element->requiredHeightForWidth(900), 75);
}

TEST_F(SubscriptionSheetTest, ExactlyThePriceSubscribesOnceEvenWhenTappedTwiceAndTheCountFollowsTheServer) {
  api_->setCrystalBalance(42, 100);
  open(serverInfo());
  ASSERT_EQ(sheet_->currentBalance(), 100);
  tapPlan(0);
  tapPlan(0);  // in flight: ignored
  EXPECT_TRUE(sheet_->isSubscribing());
  ASSERT_TRUE(runUntil([&] { return host_->completed == 1; }));
  runUntilIdle();
  EXPECT_EQ(api_->requestCount("point_subscribe_channel"), 1);
  EXPECT_EQ(api_->crystalBalance(42), 0u);
  EXPECT_EQ(sheet_->balanceLabel().text(), "0");
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*window_));
  EXPECT_EQ(host_->completed, 1);
}

TEST_F(SubscriptionSheetTest, OneCrystalShortShowsTheHudOverTheSheetAndSendsNothing) {
  api_->setCrystalBalance(42, 99);
  open(serverInfo());
  ASSERT_EQ(sheet_->currentBalance(), 99);
  tapPlan(0);
  runUntilIdle();
  EXPECT_FALSE(sheet_->isSubscribing());
  EXPECT_EQ(api_->requestCount("point_subscribe_channel"), 0);
  auto* hud = platform::ui::ProgressHUD::HUDForView(*sheet_->view());
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->label().text(), "You do not have enough coins.");
  // A negative balance counts as too little too.
  sheet_->setCurrentBalance(-1);
  EXPECT_EQ(sheet_->balanceLabel().text(), "-1");
}

TEST_F(SubscriptionSheetTest, ARefusedSubscriptionTellsNobodyShowsTheErrorAndReadsTheBalanceBack) {
  open(serverInfo());
  // The count shows more than the server has (a stale local value).
  manager_->locallyUpdateCrystalBalance(900);
  ASSERT_EQ(sheet_->currentBalance(), 900);
  api_->setAnswer("point_subscribe_channel", 200, {{"result", "error_point_not_enough"}}, 1);
  const int balanceReads = api_->requestCount("point_balance_get");
  tapPlan(1);
  ASSERT_TRUE(runUntil([&] { return !sheet_->isSubscribing(); }));
  ASSERT_TRUE(runUntil([&] { return sheet_->currentBalance() == 500; }));
  EXPECT_GT(api_->requestCount("point_balance_get"), balanceReads);
  EXPECT_EQ(host_->completed, 0);
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*window_));
  EXPECT_FALSE(manager_->cachedSubscriptionInfoForChannelID(1001) &&
               manager_->cachedSubscriptionInfoForChannelID(1001)->expiryTime);
  // The next tap is a new request.
  api_->setAnswer("point_subscribe_channel", 500, nullptr, 1);
  tapPlan(0);
  ASSERT_TRUE(runUntil([&] { return !sheet_->isSubscribing(); }));
  EXPECT_EQ(api_->requestCount("point_subscribe_channel"), 2);
  EXPECT_EQ(host_->completed, 0);
}

TEST_F(SubscriptionSheetTest, TheBadgeShowsOnlyAFutureExpiryAndTheDescriptionHangsUnderIt) {
  auto info = serverInfo();
  open(info);
  const auto now = platform::clock().now();
  struct Case {
    std::optional<platform::WallTime> expiry;
    bool shown;
  };
  for (const auto& c :
       std::vector<Case>{{std::nullopt, false}, {now - 1s, false}, {now, false}, {now + 86400s * 3, true}}) {
    info.expiryTime = c.expiry;
    sheet_->updateSubscriptionInfo(info);
    window_->layoutIfNeeded();
    EXPECT_EQ(!sheet_->expiryLabel().isHidden(), c.shown);
    if (c.shown) {
      EXPECT_EQ(sheet_->expiryLabel().text(), "Valid until " + formattedDashedDDMMYYYY(*c.expiry));
      EXPECT_EQ(sheet_->expiryLabel().frame().origin, (platform::ui::Point{12, 57}));
      EXPECT_EQ(sheet_->descriptionLabel().frame().origin.y, sheet_->expiryLabel().frame().maxY() + 10);
    } else {
      EXPECT_EQ(sheet_->descriptionLabel().frame().origin.y, 41 + 16);
    }
  }
  EXPECT_EQ(sheet_->crystalIcon()->frame().origin.y, sheet_->descriptionLabel().frame().maxY() + 20);
  EXPECT_EQ(sheet_->tableView()->frame().origin.y, sheet_->crystalIcon()->frame().maxY() + 10);
  EXPECT_EQ(sheet_->topUpButton()->frame().maxX(), 375 - 12);
}

TEST_F(SubscriptionSheetTest, ShowingMovesTheSheetHidingRemovesItAndAHiddenSheetIgnoresHide) {
  auto other = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
  window_->addSubview(other);
  sheet_ = TVSubscriptionViewController::initWithSubscriptionInfo(serverInfo(), host_, manager_);
  EXPECT_FALSE(sheet_->isPresentedIn(*window_));
  bool hidden = false;
  sheet_->animateHideWithCompletion([&] { hidden = true; });
  runUntilIdle();
  EXPECT_FALSE(hidden);
  bool shown = false;
  sheet_->animateShowWithSuperview(*window_, {0, 100, 375, 567}, [&] { shown = true; });
  settle();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(sheet_->isPresentedIn(*window_));
  sheet_->animateShowWithSuperview(*other, {0, 0, 375, 667});
  EXPECT_TRUE(sheet_->isPresentedIn(*other));
  EXPECT_FALSE(sheet_->isPresentedIn(*window_));
  sheet_->animateHideWithCompletion([&] { hidden = true; });
  settle();
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(sheet_->isPresentedIn(*other));
  // Close asks the host; the sheet does not hide itself.
  sheet_->cancelButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(host_->cancelled, 1);
}

TEST(SubscriptionReminder, OneAlertADayInTheLastThreeDaysAndOneAfterTheExpiry) {
  setFormattingTimeZone("Asia/Singapore");
  // 10:00 in Singapore.
  const platform::WallTime now = std::chrono::system_clock::from_time_t(1767146400 - 8 * 3600 + 10 * 3600);
  const auto h = [](int n) { return std::chrono::hours(n); };
  struct Case {
    const char* what;
    platform::WallTime expiry;
    std::optional<platform::WallTime> last;
    Kind kind;
    int64_t days;
  };
  for (const auto& c : std::vector<Case>{
           {"expired, never shown", now - h(1), std::nullopt, Kind::expired, 0},
           {"expired at this very moment", now, std::nullopt, Kind::expired, 0},
           {"expired, shown after the expiry, two days ago", now - h(100), now - h(48), Kind::none, 0},
           {"expired, shown before the expiry", now - h(30), now - h(40), Kind::expired, 0},
           {"later today", now + h(5), std::nullopt, Kind::today, 0},
           {"in two days", now + h(48), std::nullopt, Kind::days, 2},
           {"in three days", now + h(72), now - h(25), Kind::days, 3},
           {"in four days", now + h(96), std::nullopt, Kind::none, 0},
           {"shown 23 hours ago", now + h(5), now - h(23), Kind::none, 0},
           {"tomorrow just after midnight", now + h(14) + std::chrono::minutes(30), std::nullopt, Kind::days,
            1},
       }) {
    const auto r = KWTVSubscriptionReminder::forExpiry(c.expiry, now, c.last);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.days, c.days) << c.what;
  }
  setFormattingTimeZone(std::nullopt);
}

class ResubscribeAlertTest : public testing::UITest {};

struct RecordingAlertHost : TVResubscribeAlertViewControllerDelegate {
  int subscribe = 0, cancel = 0;
  void tvResubscribeAlertViewControllerDidTapSubscribe(TVResubscribeAlertViewController&) override {
    ++subscribe;
  }
  void tvResubscribeAlertViewControllerDidTapCancel(TVResubscribeAlertViewController&) override { ++cancel; }
};

TEST_F(ResubscribeAlertTest, TheMessageKeepsItsColoursTheButtonsSplitTheBarAndOnlyReportTaps) {
  tolvan::testing::GalleryFonts fonts;
  const auto& app = *KWThemeManager::sharedInstance()->app();
  const auto content = KWTVSubscriptionReminder{Kind::days, 2}.content();
  EXPECT_EQ(content.string(),
            "Your subscription expires in 2 days. Resubscribe to keep your badge and perks.");
  const auto at = content.string().find('2');
  EXPECT_EQ(content.attributesAt(static_cast<uint32_t>(at)).foregroundColor, app.live()->actionColor());
  EXPECT_EQ(content.attributesAt(0).foregroundColor, app.popover()->primaryLighterTextColor());
  const auto today = KWTVSubscriptionReminder{Kind::today, 0}.content();
  EXPECT_EQ(today.attributesAt(static_cast<uint32_t>(today.string().find("today"))).foregroundColor,
            app.live()->actionColor());

  auto host = std::make_shared<RecordingAlertHost>();
  auto alert = TVResubscribeAlertViewController::initWithProfilePic("not a url", "Demo", content, host);
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  window->setRootViewController(alert);
  window->layoutIfNeeded();
  // The picture string is no URL: the default avatar stays.
  EXPECT_EQ(alert->icon()->image(), app.avatar()->iconDefault());
  // The message keeps its colours; only the line spacing is added.
  EXPECT_EQ(alert->contentLabel().attributedText()->attributesAt(static_cast<uint32_t>(at)).foregroundColor,
            app.live()->actionColor());
  const auto& cancel = alert->cancelButton()->frame();
  const auto& resubscribe = alert->resubscribeButton()->frame();
  EXPECT_EQ(cancel.width(), resubscribe.width());
  EXPECT_EQ(resubscribe.origin.x, cancel.maxX() + KWTheme::pixel());
  EXPECT_EQ(alert->buttonContainer()->frame().height(), 44);
  EXPECT_EQ(alert->alertView()->frame().origin.x, 38);
  EXPECT_EQ(alert->iconBorder()->frame().width(), 93);
  // The picture stands half above the card.
  EXPECT_EQ(alert->alertBody()->frame().origin.y, 3 + 87.0 / 2);
  tolvan::testing::writeGalleryPicture(*window, "live_resubscribe_alert");

  alert->didTapResubscribe();
  alert->didTapCancel();
  EXPECT_EQ(host->subscribe, 1);
  EXPECT_EQ(host->cancel, 1);
  // Without a delegate the taps do nothing.
  host.reset();
  alert->resubscribeButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  alert->cancelButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(window->rootViewController(), alert);
}

// The chat screen's services with the subscription host the live module gives it.
class SubscriptionTestChatServices : public testing::KWTVTestChatScreenServices {
 public:
  explicit SubscriptionTestChatServices(std::shared_ptr<KWTVChatSubscriptionHost> host)
      : host_(std::move(host)) {}
  void showSubscriptionSheet(KWTVChatViewController& chat) override { host_->showSheet(chat); }
  void subscriptionStateChanged(KWTVChatViewController& chat) override {
    host_->subscriptionStateChanged(chat);
  }

 private:
  std::shared_ptr<KWTVChatSubscriptionHost> host_;
};

TEST_F(SubscriptionSheetTest, TheChatRemindsOnceADayInTheLastDaysButNeverOverItsOpenSheet) {
  using std::chrono::hours;
  ASSERT_FALSE(wait(manager_->subscribeChannel(1001, 1)).error);  // 30 days from now
  auto root = KWViewController::make<KWViewController>();
  window_->setRootViewController(root);
  auto host = std::make_shared<KWTVChatSubscriptionHost>(manager_, [root] { return root.get(); });
  auto services = std::make_shared<SubscriptionTestChatServices>(host);
  auto channel = wait(manager_->channelInfoForID(1001)).values.back();
  advance(hours(24 * 28));  // the subscription ends in two days
  auto pages = testing::KWTVChatTestHost::create(1001, manager_, services);
  window_->addSubview(pages->view());
  pages->view()->setFrame({{0, 0}, {375, 600}});
  pages->updateChannel(channel);
  auto& chat = *pages->chatVC();
  ASSERT_TRUE(runUntil([&] { return chat.subscriptionInfo() && chat.subscriptionInfo()->expiryTime; }));
  ASSERT_TRUE(runUntil([&] { return host->alert() != nullptr; }));
  const auto shownAt = platform::clock().now();
  settle();
  auto alert = host->alert();
  EXPECT_EQ(root->presentedViewController(), alert);
  EXPECT_EQ(alert->titleLabel().text(), channel.name);
  EXPECT_EQ(alert->contentLabel().text(),
            "Your subscription expires in 2 days. Resubscribe to keep your badge and perks.");
  EXPECT_EQ(manager_->subscriptionAlertLastShownDateForChannel(1001), shownAt);
  // Cancel dismisses it; within the day no second alert comes.
  alert->didTapCancel();
  settle();
  alert.reset();
  EXPECT_FALSE(root->presentedViewController());
  advance(hours(23));
  pages->updateChannel(channel);
  runUntilIdle();
  EXPECT_FALSE(host->alert());
  // The next day it would come, but not while the sheet is open.
  advance(hours(2));
  chat.tappedSubscription();
  settle();
  ASSERT_TRUE(host->sheet() && host->sheet()->isPresentedIn(*chat.view()));
  pages->updateChannel(channel);
  runUntilIdle();
  EXPECT_FALSE(host->alert());
  // Closed: the reminder shows (one day left), and resubscribe opens the sheet again.
  host->sheet()->didTapCancel();
  settle();
  pages->updateChannel(channel);
  ASSERT_TRUE(runUntil([&] { return host->alert() != nullptr; }));
  settle();
  const auto expected = KWTVSubscriptionReminder::forExpiry(*chat.subscriptionInfo()->expiryTime,
                                                            platform::clock().now(), std::nullopt);
  EXPECT_EQ(host->alert()->contentLabel().text(), expected.content().string());
  host->alert()->didTapResubscribe();
  settle();
  EXPECT_TRUE(host->sheet()->isPresentedIn(*chat.view()));
  manager_->disconnectChat();
}

}  // namespace
}  // namespace tolvan
