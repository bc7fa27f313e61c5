// The video channel's models: videos from the video site's API, the
// partner's channels and their stream kinds, programme starts on the
// partner's clock and their reminder keys, the screen options and themes.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltSchedule.h"
#include "videochannel/KWZeltTestTimes.h"
#include "videochannel/KWZeltVideo.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;

using testing::utc;

// Gives the tests a settable clock, which decides whether a programme is still upcoming. The
// models are filled straight from JSON, with no hub and no requests.
class KWZeltModelsTest : public platform::testing::PlatformTest {};

TEST_F(KWZeltModelsTest, VideosReadTheirCountsFromTextAndMayHaveNone) {
  // The view count is text and the like count a number, as both forms must be read. The medium
  // thumbnail is picked although a default one is offered too.
  auto video =
      KWJSONAdaptor::modelOfClass<KWZeltVideo>({{"id", "v1"},
                                                {"snippet",
                                                 {{"title", "Finals"},
                                                  {"description", "Game 7"},
                                                  {"thumbnails",
                                                   {{"medium", {{"url", " https://img.test/m.jpg "}}},
                                                    {"default", {{"url", "https://img.test/s.jpg"}}}}}}},
                                                {"statistics", {{"viewCount", "1234"}, {"likeCount", 56}}}});
  ASSERT_TRUE(video.ok());
  EXPECT_EQ(video->videoID, "v1");
  EXPECT_EQ(video->title, "Finals");
  EXPECT_EQ(video->videoDescription, "Game 7");
  ASSERT_TRUE(video->mediumThumbnail);
  // The spaces around the address in the reply are trimmed before it is parsed.
  EXPECT_EQ(video->mediumThumbnail->absoluteString(), "https://img.test/m.jpg");
  EXPECT_EQ(video->viewCount, 1234);
  EXPECT_EQ(video->likeCount, 56);

  // Missing statistics leave the counts empty instead of zero, so a screen can tell an unknown
  // count from a video nobody has watched.
  auto bare = KWJSONAdaptor::modelOfClass<KWZeltVideo>({{"id", "v2"}});
  ASSERT_TRUE(bare.ok());
  EXPECT_FALSE(bare->viewCount);
  EXPECT_FALSE(bare->likeCount);
}

TEST_F(KWZeltModelsTest, StreamKindsGoByTheHostsDomain) {
  // A host matches when it is the site's domain or a subdomain of it, in either letter case.
  // "notyoutube.com" ends in the same letters but has no dot before them, so it stays direct.
  struct Case {
    const char* url;
    KWZeltStreamType type;
  } cases[] = {
      {"https://www.youtube.com/watch?v=1", KWZeltStreamTypeVideoSite},
      {"https://youtu.be/1", KWZeltStreamTypeVideoSite},
      {"https://M.YOUTUBE.COM/live", KWZeltStreamTypeVideoSite},
      {"https://www.twitch.tv/partner", KWZeltStreamTypeTwitch},
      // Both names: the video site is asked first.
      {"https://twitch.tv.youtube.com/x", KWZeltStreamTypeVideoSite},
      // Hosts that only contain a name are other sites.
      {"https://youtube.com.evil.test/x", KWZeltStreamTypeDirect},
      {"https://notyoutube.com/x", KWZeltStreamTypeDirect},
      {"https://cdn.partner.test/live.m3u8", KWZeltStreamTypeDirect},
  };
  for (const auto& c : cases) {
    KWZeltChannelStream stream;
    stream.mobileURL = platform::URL::parse(c.url);
    EXPECT_EQ(stream.streamType(), c.type) << c.url;
  }
  // Without an address there is no host to match, and the kind falls to direct. A caller must
  // therefore check the address as well before opening such a stream.
  EXPECT_EQ(KWZeltChannelStream().streamType(), KWZeltStreamTypeDirect);
}

TEST_F(KWZeltModelsTest, AChannelIsLiveOnlyWithAStream) {
  // Each entry of "channeldetails" holds two objects, the source with its name and icon and the
  // detail with its key and address; they end up in one stream.
  auto live = KWJSONAdaptor::modelOfClass<KWZeltChannel>(
      {{"id", "c1"},
       {"title", "Main stage"},
       {"channeldetails",
        {{{"ChannelSource", {{"icon_url", "https://img.test/yt.png"}, {"name", "Video site"}}},
          {"ChannelDetail", {{"streamkey", "k"}, {"mobileurl", "https://www.youtube.com/watch?v=9"}}}}}}});
  auto idle = KWJSONAdaptor::modelOfClass<KWZeltChannel>(
      {{"id", "c2"}, {"title", "Side"}, {"channeldetails", json::array()}});
  ASSERT_TRUE(live.ok());
  ASSERT_TRUE(idle.ok());
  ASSERT_EQ(live->streams.size(), 1u);
  EXPECT_EQ(live->streams[0].name, "Video site");
  EXPECT_EQ(live->streams[0].streamType(), KWZeltStreamTypeVideoSite);
  KWZeltGameLiveChannel game;
  // Filled by hand to cover three answers: c1 has a stream, c2 is known but has none, and c3 is
  // not in the map, which must give false and not throw.
  game.channelMap = {{"c1", *live}, {"c2", *idle}};
  EXPECT_TRUE(game.isChannelOnline("c1"));
  EXPECT_FALSE(game.isChannelOnline("c2"));
  EXPECT_FALSE(game.isChannelOnline("c3"));
}

TEST_F(KWZeltModelsTest, TheLiveChannelReplyKeysChannelsByIdTheLaterWinning) {
  // Four entries give two channels: the one without an id is skipped, the two with "c1" share a
  // key, and the number 42 becomes the key "42".
  auto game = KWZeltGameLiveChannel::fromReply(
      {{"channels",
        {{{"id", "c1"}, {"title", "First"}},
         {{"title", "No id"}},
         {{"id", "c1"},
          {"title", "Again"},
          {"channeldetails",
           json::array({{{"ChannelDetail", {{"mobileurl", "https://cdn.partner.test/a.m3u8"}}}}})}},
         {{"id", 42}, {"title", "Numbered"}}}}});
  ASSERT_TRUE(game.ok()) << game.error().describe();
  EXPECT_EQ(game->channelMap.size(), 2u);
  // The later entry replaces the earlier one whole, so its stream comes along with its title.
  EXPECT_EQ(game->channelMap.at("c1").title, "Again");
  EXPECT_TRUE(game->isChannelOnline("c1"));
  // Channel 42 is in the map, as the size of two shows, but it came without streams.
  EXPECT_FALSE(game->isChannelOnline("42"));
  // A reply without "channels" is a valid reply with nothing live, unlike the last case below,
  // where the key is present but is not a list.
  EXPECT_TRUE(KWZeltGameLiveChannel::fromReply(json::object())->channelMap.empty());
  // One channel that cannot be read fails the whole reply.
  EXPECT_FALSE(
      KWZeltGameLiveChannel::fromReply({{"channels", {{{"id", "c1"}, {"title", {{"x", 1}}}}}}}).ok());
  EXPECT_FALSE(KWZeltGameLiveChannel::fromReply({{"channels", "none"}}).ok());
}

TEST_F(KWZeltModelsTest, AProgrammeStartsOnThePartnersClockWhateverTheViewersZone) {
  // The channel id is set because it forms part of the reminder key checked below.
  auto channel = std::make_shared<KWZeltScheduleChannel>();
  channel->channelId = "c1";
  const json late = {{"title", "Night match"}, {"schedule_id", 7}, {"time", "23:30"}};
  // 10 March, 23:30 on the partner's clock (UTC+7) is 16:30 UTC, which is
  // already 11 March, 00:30 for a viewer at UTC+8: the show keeps its true
  // moment rather than the schedule day's date.
  KWZeltScheduleDetail singapore;
  // The first argument is a moment within the schedule day, and the zone says which date that is:
  // 16:00 UTC on 9 March is midnight on 10 March in Singapore. The programme's "23:30" is then
  // placed on that date at UTC+7.
  singapore.updateWithDate(utc(2026, 3, 9, 16), channel, late, "Asia/Singapore");  // 10 March, 00:00 there
  ASSERT_TRUE(singapore.dateTime);
  EXPECT_EQ(*singapore.dateTime, utc(2026, 3, 10, 16, 30));
  EXPECT_EQ(singapore.title, "Night match");
  EXPECT_EQ(singapore.scheduleId, "7");
  KWZeltScheduleDetail big;
  // No "time" here, so only the id matters: 2^64 - 1 must survive as text, where a signed reading
  // would give -1.
  big.updateWithDate(utc(2026, 3, 9, 16), channel, {{"schedule_id", uint64_t{18446744073709551615u}}},
                     "Asia/Singapore");
  EXPECT_EQ(big.scheduleId, "18446744073709551615");  // an id past 2^63 is not wrapped negative
  // The viewer moves to New York: the same schedule day there, the same moment.
  KWZeltScheduleDetail newYork;
  // 05:00 UTC is an hour past midnight in New York, so the moment need not be midnight; only the
  // date it falls on is used.
  newYork.updateWithDate(utc(2026, 3, 10, 5), channel, late, "America/New_York");  // 10 March, 01:00 there
  EXPECT_EQ(newYork.dateTime, singapore.dateTime);
  // Region, channel id and start in UTC, joined by dots. With no viewer's zone in it, a reminder
  // set in Singapore is still found after the move to New York, while another region gets a key of
  // its own.
  EXPECT_EQ(singapore.keyForSchedule("SG"), "SG.c1.2026-03-10 16:30:00 +0000");
  EXPECT_EQ(newYork.keyForSchedule("SG"), singapore.keyForSchedule("SG"));
  EXPECT_NE(singapore.keyForSchedule("VN"), singapore.keyForSchedule("SG"));

  // One minute before the start it is upcoming; at the start itself it no longer is.
  clock().setWallTime(utc(2026, 3, 10, 16, 29));
  EXPECT_TRUE(singapore.isUpcoming());
  clock().setWallTime(utc(2026, 3, 10, 16, 30));
  EXPECT_FALSE(singapore.isUpcoming());
}

TEST_F(KWZeltModelsTest, AProgrammeWithoutAValidTimeHasNoStartAndNoReminder) {
  // The clock stands years before the schedule day, so any start read by mistake would count as
  // upcoming and show up in the checks.
  clock().setWallTime(utc(2020, 1, 1));
  // A start needs text of the form "HH:mm": these are missing, one digit short, past hour 23, past
  // minute 59, not digits, and a number instead of text.
  for (const json& entry : {json{{"title", "TBA"}}, json{{"time", "7:05"}}, json{{"time", "24:00"}},
                            json{{"time", "12:60"}}, json{{"time", "ab:cd"}}, json{{"time", 1930}}}) {
    KWZeltScheduleDetail detail;
    // The channel is null as well, which must be harmless when there is no start to build a key
    // from.
    detail.updateWithDate(utc(2026, 3, 10), nullptr, entry, "UTC");
    EXPECT_FALSE(detail.dateTime) << entry.dump();
    EXPECT_FALSE(detail.isUpcoming()) << entry.dump();
    EXPECT_FALSE(detail.keyForSchedule("SG")) << entry.dump();
  }
}

TEST_F(KWZeltModelsTest, OptionsAndThemes) {
  auto opts = KWZeltOpts::scriptFields().read(
      {{"theme", 1}, {"channelID", "UC42"}, {"bottomInset", 34.5}, {"gameAlias", "arena"}});
  ASSERT_TRUE(opts);
  EXPECT_EQ(opts->theme, 1);
  EXPECT_EQ(opts->channelID, "UC42");
  EXPECT_EQ(opts->bottomInset, 34.5);
  EXPECT_EQ(opts->gameAlias, "arena");
  // A value of another kind refuses the options; a theme past a signed
  // 64-bit number is refused, not wrapped negative.
  EXPECT_FALSE(KWZeltOpts::scriptFields().read({{"theme", "dark"}}));
  EXPECT_FALSE(KWZeltOpts::scriptFields().read({{"channelID", 5}}));
  EXPECT_FALSE(KWZeltOpts::scriptFields().read({{"theme", uint64_t{18446744073709551615u}}}));
  // An absent key is no error: the field keeps its default, here the empty text.
  EXPECT_EQ(KWZeltOpts::scriptFields().read(nlohmann::json::object())->channelID, "");

  // Style 2 is outside the two known ones, so its theme must answer every question below with an
  // empty value.
  KWZeltTheme dark(0), light(1), none(2);
  // Compared by hex(), so the leading "#" used in the theme's own table makes no difference.
  EXPECT_EQ(dark.colorBackground()->hex(), platform::Color::fromHex("1A1914")->hex());
  EXPECT_EQ(light.colorTextMain()->hex(), platform::Color::fromHex("3A3A3A")->hex());
  EXPECT_EQ(dark.colorDivider()->hex(), light.colorDivider()->hex());
  // The same red written as fractions: CF, 03 and 1E in hex are 207, 3 and 30.
  EXPECT_EQ(dark.colorRed()->hex(), platform::Color::rgba(207 / 255.0, 3 / 255.0, 30 / 255.0).hex());
  EXPECT_EQ(dark.videoPlaceholder(), "VideoPlaceHolder");
  EXPECT_EQ(light.videoPlaceholder(), "ImagePlaceHolder");
  EXPECT_FALSE(none.colorBackground());
  EXPECT_FALSE(none.colorRed());
  EXPECT_FALSE(none.videoPlaceholder());
}

}  // namespace
}  // namespace tolvan
