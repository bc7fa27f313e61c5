// The schedule page on a fixed 375 × 667 screen with the manual clock (the
// viewer's clock is UTC): which days and rows it lists, which programme is
// on air, the refresh timer of the next programme, taps, the filters and
// the empty state.
#include <chrono>
#include <map>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "videochannel/screens/KWZeltScheduleDateHeader.h"
#include "videochannel/screens/KWZeltScheduleElement.h"
#include "videochannel/screens/KWZeltScheduleViewController.h"
#include "videochannel/screens/LiveNotificationView.h"

namespace tolvan {
namespace {

using namespace std::chrono;
using platform::WallTime;

// sys_days counts in UTC, matching the formatting zone set in SetUp. With the time left out it
// gives midnight, which the tests use as the key of a day.
WallTime utc(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

// The screen's delegate: live channels by id, and the channels it was asked to open.
class FakeChannelScreen : public KWZeltLiveChannelDelegate, public KWZeltScheduleViewControllerDelegate {
 public:
  const std::optional<KWZeltGameLiveChannel>& gameLiveChannel() const override { return live; }
  // Counts each call, also when there is no live data, so a test can see a refresh even if it
  // brings nothing. Without data the signal completes with no value.
  rx::Signal<KWZeltGameLiveChannel> fetchLiveChannel() override {
    ++fetches;
    return live ? rx::Signal<KWZeltGameLiveChannel>::just(*live) : rx::Signal<KWZeltGameLiveChannel>::empty();
  }
  bool isChannelOnline(const std::string& id) const override { return live && live->isChannelOnline(id); }
  void ZeltScheduleViewControllerDidSelectChannel(KWZeltScheduleViewController&,
                                                  const std::string& id) override {
    opened.push_back(id);
  }
  // Replaces the earlier live set as a whole and gives each channel one default stream. An empty
  // list still leaves live set, with no channels in it, which differs from having no live data.
  void setLive(std::initializer_list<const char*> ids) {
    live = KWZeltGameLiveChannel{};
    for (const char* id : ids) {
      KWZeltChannel c;
      c.channelID = id;
      c.streams.push_back(KWZeltChannelStream{});
      live->channelMap[id] = c;
    }
  }
  std::optional<KWZeltGameLiveChannel> live;
  std::vector<std::string> opened;
  int fetches = 0;
};

// A schedule built by hand: programmes per day and channel, in reply order.
class ScheduleBuilder {
 public:
  // Adds one programme and keeps the schedule's maps and orders in step. The day is taken as given
  // and not derived from the start, so a caller has to pass a matching pair.
  ScheduleBuilder& programme(WallTime day, const std::string& channel, const std::string& title,
                             std::optional<WallTime> start) {
    // One channel object is made per id and shared by its programmes and channelMap.
    auto& c = channels_[channel];
    if (!c)
      c = std::make_shared<KWZeltScheduleChannel>(
          KWZeltScheduleChannel{nullptr, channel, "Title " + channel});
    schedule_.channelMap[channel] = c;
    KWZeltScheduleDetail d;
    d.channel = c;
    d.title = title;
    d.dateTime = start;
    // Appended in call order, which is what lets a test put a later programme before an earlier
    // one.
    schedule_.dateChannelDetailMap[day][channel].push_back(d);
    auto& ids = schedule_.sortedDateChannelMap[day];
    // Channels stay in the order they were first named for the day, without duplicates.
    if (std::find(ids.begin(), ids.end(), channel) == ids.end()) ids.push_back(channel);
    if (std::find(schedule_.sortedDate.begin(), schedule_.sortedDate.end(), day) ==
        schedule_.sortedDate.end()) {
      schedule_.sortedDate.push_back(day);
      // Days are sorted whatever the call order, so adding the 16th before the 15th still lists
      // the 15th first.
      std::sort(schedule_.sortedDate.begin(), schedule_.sortedDate.end());
    }
    return *this;
  }
  // Returns a copy of the schedule, though the copies share the channel objects.
  KWZeltSchedule build() const { return schedule_; }

 private:
  KWZeltSchedule schedule_;
  std::map<std::string, std::shared_ptr<KWZeltScheduleChannel>> channels_;
};

class KWZeltScheduleScreenTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // This setting outlives the fixture object, so TearDown has to clear it or later tests would
    // format in UTC too.
    setFormattingTimeZone("UTC");
    // Noon on the 15th is the starting time: an 11:00 programme has begun, an 18:00 one is still
    // to come.
    clock().setWallTime(utc(2026, 3, 15, 12));
    delegate_ = std::make_shared<FakeChannelScreen>();
  }
  void TearDown() override {
    // The screen goes before the base fixture is torn down, while the test's environment still
    // exists.
    screen_.reset();
    setFormattingTimeZone(std::nullopt);
    UITest::TearDown();
  }
  // The same fake serves as both delegates. The explicit reload at the end makes the rows reflect
  // the schedule and the clock as they are at this point.
  void open(const KWZeltSchedule& schedule) {
    screen_ = KWZeltScheduleViewController::initWithZeltOpts(KWZeltOpts{}, nullptr, delegate_, delegate_);
    screen_->setSchedule(schedule);
    screen_->view()->setFrame({0, 0, 375, 600});
    screen_->view()->layoutIfNeeded();
    screen_->reloadList();
  }
  // Per section: the header's title and the row titles.
  std::vector<std::pair<std::string, std::vector<std::string>>> listed() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const auto& section : screen_->datasourceSchedule()->rootElement()->sections()) {
      // A section without a header of this type is listed with an empty title instead of failing.
      auto* header = dynamic_cast<KWZeltScheduleDateHeader*>(section->headerView().get());
      std::vector<std::string> rows;
      for (const auto& row : section->rows())
        rows.push_back(static_cast<KWZeltScheduleElement&>(*row).detail().title);
      out.emplace_back(header ? std::string(header->titleLabel().text()) : std::string(), rows);
    }
    return out;
  }
  // Takes the section first and then the row; an index out of range throws through at().
  KWZeltScheduleElement& row(size_t section, size_t index) {
    return static_cast<KWZeltScheduleElement&>(
        *screen_->datasourceSchedule()->rootElement()->sections().at(section)->rows().at(index));
  }

  std::shared_ptr<FakeChannelScreen> delegate_;
  std::shared_ptr<KWZeltScheduleViewController> screen_;
};

TEST_F(KWZeltScheduleScreenTest, EmptySchedulesShowThePictureInsteadOfTheList) {
  const auto day = utc(2026, 3, 15);
  KWZeltSchedule emptyDays;
  emptyDays.sortedDate = {day};
  // A day with a channel but no programmes: the schedule has entries and yet nothing to list.
  emptyDays.dateChannelDetailMap[day]["c1"] = {};
  // No schedule at all and a schedule without programmes have to look the same: picture shown,
  // table and both filter buttons hidden.
  for (const auto& schedule : {std::optional<KWZeltSchedule>(), std::optional<KWZeltSchedule>(emptyDays)}) {
    screen_ = KWZeltScheduleViewController::initWithZeltOpts(KWZeltOpts{}, nullptr, delegate_, delegate_);
    screen_->view()->setFrame({0, 0, 375, 600});
    screen_->setSchedule(schedule);
    EXPECT_FALSE(screen_->emptyScheduleImage()->isHidden());
    EXPECT_TRUE(screen_->tableView()->isHidden());
    EXPECT_TRUE(screen_->btnDateFilter()->isHidden());
    EXPECT_TRUE(screen_->btnChannelFilter()->isHidden());
  }
  open(ScheduleBuilder().programme(day, "c1", "Opener", utc(2026, 3, 15, 18)).build());
  EXPECT_TRUE(screen_->emptyScheduleImage()->isHidden());
  EXPECT_FALSE(screen_->tableView()->isHidden());
  // Layout: the buttons 10 points in, 25 high, side by side; the table 10 points below.
  EXPECT_EQ(screen_->btnDateFilter()->frame(), (platform::ui::Rect{10, 10, 172.5, 25}));
  // Three gaps of 10 leave 345 of 375 points, or 172.5 for each button, so the second starts at 10
  // + 172.5 + 10 = 192.5.
  EXPECT_EQ(screen_->btnChannelFilter()->frame(), (platform::ui::Rect{192.5, 10, 172.5, 25}));
  // 10 above the buttons, 25 for their height and 10 below.
  EXPECT_EQ(screen_->tableView()->frame().minY(), 45);
}

TEST_F(KWZeltScheduleScreenTest, DaysInOrderOneChannelKeepsReplyOrderSeveralAreMergedByTime) {
  const auto d15 = utc(2026, 3, 15), d16 = utc(2026, 3, 16);
  open(ScheduleBuilder()
           .programme(d16, "c1", "Late", utc(2026, 3, 16, 20))
           .programme(d16, "c1", "Early", utc(2026, 3, 16, 9))
           .programme(d15, "c1", "Today", utc(2026, 3, 15, 18))
           .build());
  // The days are sorted although the 16th was added first, but within the 16th "Late" stays ahead
  // of "Early" because a single channel is not sorted by time.
  EXPECT_EQ(listed(), (decltype(listed()){{"2026-03-15", {"Today"}}, {"2026-03-16", {"Late", "Early"}}}));

  open(ScheduleBuilder()
           .programme(d16, "c1", "Late", utc(2026, 3, 16, 20))
           .programme(d16, "c1", "Early", utc(2026, 3, 16, 9))
           .programme(d16, "c2", "Noon", utc(2026, 3, 16, 12))
           .build());
  // A second channel on the day switches to order by start: 9:00, 12:00, 20:00, with both channels
  // mixed.
  EXPECT_EQ(listed(), (decltype(listed()){{"2026-03-16", {"Early", "Noon", "Late"}}}));
  EXPECT_EQ(screen_->datasourceSchedule()->heightForHeader(*screen_->tableView(), 0), 30);
}

TEST_F(KWZeltScheduleScreenTest, OnAirIsTheLatestStartWithinFiveHoursOfALiveChannel) {
  struct Case {
    const char* name;
    WallTime now;
    WallTime start;  // of the programme on the 15th
    bool onAir;
  };
  const auto d15 = utc(2026, 3, 15);
  // The first two cases fix the limit: five hours exactly still counts, one second more does not.
  // In the last case only an hour has passed, so it is the change of day that rules the programme
  // out.
  const Case cases[] = {
      {"started 5 h ago exactly", utc(2026, 3, 15, 17), utc(2026, 3, 15, 12), true},
      {"started 5 h 1 s ago", utc(2026, 3, 15, 17, 0, 1), utc(2026, 3, 15, 12), false},
      {"not yet started", utc(2026, 3, 15, 11), utc(2026, 3, 15, 12), false},
      // Yesterday is never examined: 23:30 the day before is not on air at 00:30.
      {"yesterday 23:30 at 00:30", utc(2026, 3, 16, 0, 30), utc(2026, 3, 15, 23, 30), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock and the live channels are set before the screen is opened, so that it is built
    // with this case's values.
    clock().setWallTime(c.now);
    delegate_->setLive({"c1"});
    open(ScheduleBuilder().programme(d15, "c1", "Show", c.start).build());
    EXPECT_EQ(screen_->isChannelOnlineForSchedule("c1", c.start), c.onAir);
  }
}

TEST_F(KWZeltScheduleScreenTest, TheNextStartArmsOneRefreshAlsoForAChannelThatIsNotLive) {
  const auto d15 = utc(2026, 3, 15);
  // Live data is present but holds no channels, so nothing can be on air while the refresh must
  // still be armed.
  delegate_->setLive({});  // c1 is not live
  open(ScheduleBuilder()
           .programme(d15, "c1", "Now", utc(2026, 3, 15, 11))
           .programme(d15, "c1", "Next", utc(2026, 3, 15, 14))
           .build());
  EXPECT_TRUE(screen_->onlineChannel().empty());
  // At noon the 11:00 start has passed, so only the 14:00 start is waiting.
  EXPECT_EQ(screen_->dispatchRefreshDates(), (std::set<WallTime>{utc(2026, 3, 15, 14)}));
  // Rebuilding does not arm a second timer for the same start.
  screen_->reloadList();
  screen_->reloadList();
  // Read after the reloads, so fetches made while opening or reloading are not counted.
  const int before = delegate_->fetches;
  // Moves the clock to 13:59:59, one second short of the start, where no fetch may have happened
  // yet.
  advance(hours(2) - seconds(1));
  runUntilIdle();
  EXPECT_EQ(delegate_->fetches, before);
  advance(seconds(1));
  runUntilIdle();
  // Exactly one more fetch, although the list was built several times: a second timer for 14:00
  // would add another.
  EXPECT_EQ(delegate_->fetches, before + 1);
}

TEST_F(KWZeltScheduleScreenTest, OnlyTheProgrammeOnAirOpensItsChannel) {
  const auto d15 = utc(2026, 3, 15);
  delegate_->setLive({"c1"});
  open(ScheduleBuilder()
           .programme(d15, "c1", "Now", utc(2026, 3, 15, 11))
           .programme(d15, "c1", "Later", utc(2026, 3, 15, 19))
           .build());
  // The programme at 19:00 is tapped first, while the list of opened channels is still empty. Its
  // channel is live, so only its start keeps it from opening.
  screen_->tappedChannelElement(row(0, 1));
  EXPECT_TRUE(delegate_->opened.empty());
  screen_->tappedChannelElement(row(0, 0));
  EXPECT_EQ(delegate_->opened, (std::vector<std::string>{"c1"}));

  // The cells: the online icon on the programme on air only; the reminder
  // button only on the programme that has not started.
  auto table = screen_->tableView();
  // The rows need a layout pass before the table has cells to hand out.
  table->layoutIfNeeded();
  auto* now =
      dynamic_cast<KWZeltScheduleElementCell*>(table->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
  // forRow takes the row before the section, the reverse of the fixture's row().
  auto* later =
      dynamic_cast<KWZeltScheduleElementCell*>(table->cellForRow(platform::ui::IndexPath::forRow(1, 0)));
  // Stops the test here if a cell is missing, before the pointers are used below.
  ASSERT_TRUE(now && later);
  EXPECT_TRUE(now->showsOnline());
  EXPECT_FALSE(later->showsOnline());
  EXPECT_TRUE(now->reminderButton().isHidden());
  EXPECT_FALSE(later->reminderButton().isHidden());
  EXPECT_EQ(later->timeLabel().text(), "19:00");
  EXPECT_EQ(later->channelLabel().text(), "Title c1");
  // (50 - 20) / 2 = 15 centres the icon in the row.
  EXPECT_EQ(later->statusIcon().frame(), (platform::ui::Rect{10, 15, 20, 20}));
  // 375 - 10 - 20 = 345 puts the button 10 points from the right edge.
  EXPECT_EQ(later->reminderButton().frame(), (platform::ui::Rect{345, 15, 20, 20}));
  EXPECT_EQ(later->titleLabel().numberOfLines(), 2u);
}

TEST_F(KWZeltScheduleScreenTest, FiltersByDayAndChannel) {
  const auto d15 = utc(2026, 3, 15), d16 = utc(2026, 3, 16);
  open(ScheduleBuilder()
           .programme(d15, "c1", "A", utc(2026, 3, 15, 18))
           .programme(d15, "c2", "B", utc(2026, 3, 15, 19))
           .programme(d16, "c2", "C", utc(2026, 3, 16, 19))
           .build());
  EXPECT_EQ(screen_->btnDateFilter()->currentTitle(), localizedPhraseForKey("ky_qk_select_date"));
  // A copy, so the channel used below does not depend on what the screen does with its own
  // schedule.
  const auto schedule = *screen_->schedule();
  screen_->selectChannel(schedule.channelMap.at("c1"));
  // The 16th disappears as a whole, since c1 has no programme there and a day without rows gets no
  // section.
  EXPECT_EQ(listed(), (decltype(listed()){{"2026-03-15", {"A"}}}));
  EXPECT_EQ(screen_->btnChannelFilter()->currentTitle(), "Title c1");
  // c1 has nothing on the 16th: choosing that day clears the channel filter.
  screen_->selectDate(d16);
  EXPECT_FALSE(screen_->selectedChannel());
  EXPECT_EQ(listed(), (decltype(listed()){{"2026-03-16", {"C"}}}));
  EXPECT_EQ(screen_->btnDateFilter()->currentTitle(), "2026-03-16");
  // The channel list of a chosen day holds that day's channels after "all".
  screen_->datasourceChannelFilter()->refresh();
  // The two rows are "all" and c2; c1 is left out because it has no programme on the 16th.
  EXPECT_EQ(screen_->datasourceChannelFilter()->rootElement()->sections().at(0)->rows().size(), 2u);
  // A chosen day missing from a new schedule leaves the list without rows.
  screen_->setSchedule(ScheduleBuilder().programme(d15, "c1", "A", utc(2026, 3, 15, 18)).build());
  screen_->reloadList();
  // The chosen 16th stays in force although the new schedule has only the 15th, so there are no
  // sections until the choice is cleared below.
  EXPECT_TRUE(listed().empty());
  screen_->selectDate(std::nullopt);
  EXPECT_EQ(listed().size(), 1u);
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// Pictures for eyes: the schedule page in the channel's dark and light
// themes (with the app's matching theme), and the recorded-video banner.
TEST_F(KWZeltScheduleScreenTest, Gallery) {
  // Checks no values: the test writes pictures of the page and the banner for someone to look at.
  testing::GalleryFonts fonts;
  const auto d15 = utc(2026, 3, 15), d16 = utc(2026, 3, 16);
  // With the clock at noon and c1 live, the 10:00 programme is on air and the other two are still
  // to come, so one picture shows both kinds of row.
  delegate_->setLive({"c1"});
  const auto schedule =
      ScheduleBuilder()
          .programme(d15, "c1", "Group stage, a title long enough to wrap onto a second line",
                     utc(2026, 3, 15, 10))
          .programme(d15, "c2", "Quarter final", utc(2026, 3, 15, 18))
          .programme(d16, "c1", "Final", utc(2026, 3, 16, 20))
          .build();
  for (int style : {0, 1}) {
    // The app's theme is switched before the screen is created, so the page is built under the
    // theme that matches its channel style.
    themes().setCurrentThemeType(style == 0 ? KWThemeTypeDark : KWThemeTypeLight);
    KWZeltOpts opts;
    opts.theme = style;
    screen_ = KWZeltScheduleViewController::initWithZeltOpts(opts, nullptr, delegate_, delegate_);
    screen_->setSchedule(schedule);
    screen_->view()->setFrame({0, 0, 375, 500});
    screen_->view()->layoutIfNeeded();
    screen_->reloadList();
    // The reload came after the view's layout, so the table is laid out again before it is drawn.
    screen_->tableView()->layoutIfNeeded();
    testing::writeGalleryPicture(*screen_->view(),
                                 style == 0 ? "zelt_schedule_dark_channel" : "zelt_schedule");
    auto banner = LiveNotificationView::create({0, 0, 375, 48});
    banner->updateWithName("Kesk Arena");
    banner->layoutIfNeeded();
    testing::writeGalleryPicture(*banner, "live_notification_banner");
  }
}

}  // namespace
}  // namespace tolvan
