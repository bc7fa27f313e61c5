// The recorded-video detail pane with scripted services on a 375 × 600
// view: the channel block's texts, following as a user and as a guest, the
// live banner's height, the view count's grouping, and picking videos from
// the list.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "util/DateFormatting.h"
#include "videochannel/screens/ChannelVODDetailViewController.h"
#include "videochannel/screens/ChannelVODElement.h"
#include "videochannel/screens/LiveNotificationView.h"
#include "videochannel/screens/VODInfoView.h"

namespace tolvan {
namespace {

// The name follows from the id, so a test can compare shown text with "Video 3" without setting
// it. The other facts, such as the view count and the creation time, keep their defaults until a
// test fills them in.
KWTVPlaybackInfo vod(uint64_t id, double seconds = 0) {
  KWTVPlaybackInfo v;
  v.vodID = id;
  v.name = "Video " + std::to_string(id);
  v.playbackTime = seconds;
  return v;
}

// The fixture scripts the services so that a test controls the order of events. Pages and follow
// requests are answered at once, while the channel's data and the follow updates wait in subjects
// until the test sends them. What the pane asks for or reports is recorded in vectors.
class ChannelVODDetailTest : public testing::UITest {
 protected:
  void open(bool user = true) {
    ChannelVODDetailServices s;
    // The answer is already there on subscription, so the list can be checked right after open().
    // The lambda reads the fixture's page when it is asked, whatever ids it is given.
    s.pages.page = [this](uint64_t, uint64_t) {
      KWTVPlaybackInfoList list;
      list.playbackInfoList = page;
      return rx::Signal<KWTVPlaybackInfoList>::just(list);
    };
    s.channelInfo = [this](uint64_t) { return channelReply.signal(); };
    s.follow = [this](bool f, uint64_t) {
      follows.push_back(f);
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    };
    s.followUpdates = [this] { return followUpdates.signal(); };
    // Captured by value because the parameter is gone once open() returns, while the pane can ask
    // again at a later tap.
    s.isUserSession = [user] { return user; };
    s.loginThenOpenLiveStream = [this](uint64_t id) { guestLogins.push_back(id); };
    // The 59.9 seconds check that a duration drops its fraction: the label must read 00:00:59, not
    // 00:01:00.
    pane = ChannelVODDetailViewController::initWithChannelID(7, vod(1, 59.9), s);
    pane->didSelectVOD = [this](const KWTVPlaybackInfo& v) { picked.push_back(v.vodID); };
    pane->view()->setFrame({0, 0, 375, 600});
    pane->view()->layoutIfNeeded();
  }
  std::vector<uint64_t> listed() {
    std::vector<uint64_t> out;
    // The cast passes over model elements that are not video rows, so the result holds just the
    // listed ids in their order.
    for (const auto& e : pane->vodDatasource()->model())
      if (auto* row = dynamic_cast<ChannelVODElement*>(e.get())) out.push_back(row->vodItem().vodID);
    return out;
  }
  // The nickname stays empty here; a test that needs one sets it on the result.
  KWTVChannel channel(uint32_t followers, bool following, bool streaming) {
    KWTVChannel c;
    c.channelID = 7;
    c.name = "Arena";
    c.followerCount = followers;
    c.isFollowing = following;
    c.isStreaming = streaming;
    return c;
  }

  std::vector<KWTVPlaybackInfo> page{vod(1), vod(2), vod(3)};
  rx::Subject<KWTVChannel> channelReply;
  rx::Subject<std::map<uint64_t, bool>> followUpdates;
  std::vector<bool> follows;
  std::vector<uint64_t> guestLogins, picked;
  std::shared_ptr<ChannelVODDetailViewController> pane;
};

// The page holds 1, 2 and 3 and the pane opens on 1, which leaves 2 and 3. Picking 2 brings 1 back
// at its old place, and picking 3 then brings 2 back. The owner hears of 2 and 3 but not of the
// opening video.
TEST_F(ChannelVODDetailTest, PickingAVideoListsThePreviousOneAgain) {
  open();
  EXPECT_EQ(pane->videoInfoView()->durationLb().text(), "00:00:59");
  EXPECT_EQ(listed(), (std::vector<uint64_t>{2, 3}));
  pane->pickVOD(vod(2));
  EXPECT_EQ(listed(), (std::vector<uint64_t>{1, 3}));
  pane->pickVOD(vod(3));
  EXPECT_EQ(listed(), (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(picked, (std::vector<uint64_t>{2, 3}));
  EXPECT_EQ(pane->videoInfoView()->nameLb().text(), "Video 3");
}

// The view count's digits are grouped as the locale groups them.
TEST_F(ChannelVODDetailTest, TheViewCountIsGroupedByTheLocale) {
  // The formatting locale outlives the test, so the destructor resets it on leaving the scope.
  // That also undoes the switch to de_DE further down.
  struct Locale {
    Locale() { setFormattingLocale("en_US"); }
    ~Locale() { setFormattingLocale(std::nullopt); }
  } locale;
  auto info = std::make_shared<VODInfoView>();
  auto v = vod(1, 60);
  v.viewCount = 8000;
  info->update(v);
  EXPECT_EQ(info->numViewLb().text(), "8,000 views");
  v.viewCount = 1234567;
  info->update(v);
  EXPECT_EQ(info->numViewLb().text(), "1,234,567 views");
  setFormattingLocale("de_DE");
  info->update(v);
  EXPECT_EQ(info->numViewLb().text(), "1.234.567 views");
}

TEST_F(ChannelVODDetailTest, TheFactsLineKeepsItsHeightWithoutADate) {
  auto info = std::make_shared<VODInfoView>();
  // The undated pass leaves the date label empty. Its frame must still be as high as its
  // neighbours', so the line does not depend on a date being known.
  for (bool dated : {true, false}) {
    SCOPED_TRACE(dated ? "dated" : "no date");
    auto v = vod(1, 3725);
    if (dated) v.createTime = platform::WallTime(std::chrono::hours(24 * 19675));
    info->update(v);
    EXPECT_EQ(info->dateLb().text().empty(), !dated);
    // The view is laid out at the height it asked for itself. The checks on the bottom margin
    // therefore fail if the measuring and the layout drift apart.
    const double h = info->requiredHeightForWidth(375);
    info->setFrame({0, 0, 375, h});
    info->layoutIfNeeded();
    // 14 below the title, 12 above the bottom, the three labels one height.
    const auto& views = info->numViewLb().frame();
    EXPECT_DOUBLE_EQ(views.minY(), info->nameLb().frame().maxY() + 14);
    EXPECT_DOUBLE_EQ(views.maxY(), h - 12);
    EXPECT_GT(views.height(), 0);
    EXPECT_DOUBLE_EQ(info->dateLb().frame().height(), views.height());
    EXPECT_DOUBLE_EQ(info->durationLb().frame().height(), views.height());
  }
}

TEST_F(ChannelVODDetailTest, ChannelBlockTextsAndTheLiveBanner) {
  open();
  // Before the channel arrives: follow does nothing, the banner is collapsed.
  pane->VODChannelInfoViewDidTapFollow(*pane->streamInfoView());
  EXPECT_TRUE(follows.empty());
  EXPECT_EQ(pane->liveNotificationView()->frame().size.height, 0);

  // The channel has the name "Arena" but no nickname. The name label does not fall back on it and
  // shows a single space, while the banner's title does use it.
  auto c = channel(0, false, true);
  channelReply.sendNext(c);
  EXPECT_EQ(pane->streamInfoView()->lblName().text(), " ");  // no nickname, no user name
  EXPECT_EQ(pane->streamInfoView()->lblFollowerCount().text(), "0");
  EXPECT_GT(pane->liveNotificationView()->frame().size.height, 0);
  EXPECT_EQ(pane->liveNotificationView()->titleLb().text(),
            "Arena " + localizedPhraseForKey("ky_is_livestreaming"));
  // The same channel going off air must collapse the banner back to height 0, so the update has to
  // work in both directions.
  c.isStreaming = false;
  c.nickname = "Nick";
  pane->updateChannelWithChannel(c);
  EXPECT_EQ(pane->liveNotificationView()->frame().size.height, 0);
  EXPECT_EQ(pane->streamInfoView()->lblName().text(), "Nick");
  // 1250 is 1.25 thousand, and the expected text has one decimal: 1.2k, not 1.3k.
  EXPECT_EQ(VODChannelInfoView::followerCountText(1250), "1.2k");
}

// The count starts at 5, goes up by one for the follow update and down by one for the unfollow, so
// 5 is expected again. The scripted follow answers at once, so the result can be read right after
// the tap.
TEST_F(ChannelVODDetailTest, FollowingChangesTheCountOnceAndNeverBelowZero) {
  open();
  channelReply.sendNext(channel(5, false, false));
  // The manager's notification comes before the reply: the count changes once.
  followUpdates.sendNext({{7, true}});
  pane->VODChannelInfoViewDidTapFollow(*pane->streamInfoView());
  EXPECT_EQ(follows, (std::vector<bool>{false}));  // already following by then: the tap unfollows
  EXPECT_EQ(pane->channel()->followerCount, 5u);
  EXPECT_FALSE(pane->channel()->isFollowing);

  // A followed channel with 0 followers is inconsistent, but the pane must cope with it: taking
  // one from an unsigned 0 would wrap to a huge number, so the count has to stay at 0.
  pane->updateChannelWithChannel(channel(0, true, false));
  pane->VODChannelInfoViewDidTapFollow(*pane->streamInfoView());
  EXPECT_EQ(pane->channel()->followerCount, 0u);
  EXPECT_EQ(pane->streamInfoView()->lblFollowerCount().text(), "0");
}

TEST_F(ChannelVODDetailTest, AGuestIsAskedToLogInFirst) {
  open(false);
  // The channel has to arrive first, since a tap before that does nothing for a guest or a user.
  // The tap must then lead to the login for channel 7 without sending a follow request.
  channelReply.sendNext(channel(3, false, false));
  pane->VODChannelInfoViewDidTapFollow(*pane->streamInfoView());
  EXPECT_TRUE(follows.empty());
  EXPECT_EQ(guestLogins, (std::vector<uint64_t>{7}));
}

}  // namespace
}  // namespace tolvan
