// The video channel's requests against the devserver's stand-ins for the
// video site's data API and the partner's REST service: each request's
// query, paging, the site's refusals (quota, key), the partner's schedule on
// both clocks, aliases that could leave their path segment, and the key
// never in a log line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/net/URLSession.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "videochannel/KWZeltTestFixture.h"
#include "videochannel/KWZeltTestTimes.h"
#include "videochannel/KWZeltWebService.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;
using testing::kChannel;

class KWZeltWebServiceTest : public testing::KWZeltTest {};

// Checks the two-step fetch: a search that returns only ids, then one details request for them.
// The extra video "old" has by far the most views but dates from 1 February, so it would head the
// list if the cut-off were not applied.
TEST_F(KWZeltWebServiceTest, TopViewedSearchesTheLastThirtyDaysThenFetchesDetails) {
  addVideos(12);
  site_->addVideo(kChannel, devserver::VideoSiteApi::makeVideo("old", "Old", "2026-02-01T00:00:00Z", 999999));
  auto r = wait(service().requestTopViewedVideosForChannel(kChannel));
  ASSERT_FALSE(r.error) << r.error->describe();
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(ids(r.values[0]), (std::vector<std::string>{"v12", "v11", "v10", "v09", "v08"}));
  EXPECT_EQ(r.values[0][0].viewCount, 1200);

  auto search = requests("/youtube/v3/search").at(0).queryParams();
  EXPECT_EQ(search["part"], "id");
  EXPECT_EQ(search["channelId"], kChannel);
  EXPECT_EQ(search["order"], "viewCount");
  EXPECT_EQ(search["maxResults"], "5");
  EXPECT_EQ(search["type"], "video");
  // The cut-off is thirty days before the viewer's midnight, here that of 15 March 2026: fifteen
  // days back is 28 February, and fifteen more is 13 February.
  EXPECT_EQ(search["publishedAfter"], "2026-02-13T00:00:00Z");
  EXPECT_FALSE(search.count("pageToken"));
  auto details = requests("/youtube/v3/videos").at(0).queryParams();
  EXPECT_EQ(details["part"], "snippet, statistics");
  // The ids go into one request, joined by commas in the search's order. The result checked above
  // has the same order, so the ranking by views survives the second step.
  EXPECT_EQ(details["id"], "v12,v11,v10,v09,v08");
  EXPECT_EQ(details["key"], devserver::VideoSiteApi::kDefaultKey);
}

// Compares each thumbnail's host with the one the details request was sent to, then loads the
// image, since a well-formed URL alone would not show that something is served there.
TEST_F(KWZeltWebServiceTest, ThumbnailsAreOnTheHostAskedAndServed) {
  addVideos(1);
  auto r = wait(service().requestTopViewedVideosForChannel(kChannel));
  ASSERT_FALSE(r.error) << r.error->describe();
  ASSERT_EQ(r.values.at(0).size(), 1u);
  const auto& video = r.values[0][0];
  ASSERT_TRUE(video.mediumThumbnail && video.smallThumbnail);
  const auto asked = requests("/youtube/v3/videos").at(0).header("Host").value_or("");
  // The port is added only when the URL has one, to match the form of the Host header, which
  // carries a port as "host:port".
  EXPECT_EQ(video.mediumThumbnail->host() +
                (video.mediumThumbnail->port() ? ":" + std::to_string(*video.mediumThumbnail->port()) : ""),
            asked);
  // Stays empty until the transfer ends, which is what runUntil waits for. A transfer without a
  // response stores -1, so it fails on the status check below and not as a wait that ran out.
  std::optional<int> status;
  platform::net::URLSession::shared()
      .dataTask(platform::net::URLRequest(video.mediumThumbnail->absoluteString()),
                [&](auto& response, auto&, auto&) { status = response ? response->statusCode : -1; })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 200);
}

// Twenty-three videos in pages of ten make three pages, newest first: v23 to v14, v13 to v04, then
// v03 to v01. Each pass hands the token of the previous reply to the next request, and the first
// one has none.
TEST_F(KWZeltWebServiceTest, RecentVideosPageByPageUntilTheLastPage) {
  addVideos(23);
  auto s = service();
  std::optional<std::string> token;
  std::vector<std::vector<std::string>> pages;
  for (int i = 0; i < 3; ++i) {
    auto r = wait(s.requestRecentVideoForChannelID(kChannel, token));
    ASSERT_FALSE(r.error) << r.error->describe();
    ASSERT_EQ(r.values.size(), 1u);
    pages.push_back(ids(r.values[0].videoArr));
    token = r.values[0].pageToken;
    // Only the third page may lack a token. If an earlier one did, the next pass would ask for the
    // first page again and the later checks would mislead.
    if (i < 2) ASSERT_TRUE(token);
  }
  EXPECT_FALSE(token);  // the last page has none
  EXPECT_EQ(pages[0].front(), "v23");
  EXPECT_EQ(pages[1].front(), "v13");
  EXPECT_EQ(pages[2], (std::vector<std::string>{"v03", "v02", "v01"}));
  auto searches = requests("/youtube/v3/search");
  ASSERT_EQ(searches.size(), 3u);
  EXPECT_FALSE(searches[0].queryParams().count("pageToken"));
  EXPECT_EQ(searches[1].queryParams()["pageToken"], "page-10");
  EXPECT_EQ(searches[1].queryParams()["order"], "date");
  EXPECT_EQ(searches[1].queryParams()["maxResults"], "10");
}

// A channel without videos is a success with one empty value, not an error and not a signal that
// completes without a value. With no ids to look up, the details request is left out in both
// operations.
TEST_F(KWZeltWebServiceTest, EmptySearchSendsNoDetailsRequest) {
  auto top = wait(service().requestTopViewedVideosForChannel("UCnobody"));
  ASSERT_EQ(top.values.size(), 1u);
  EXPECT_TRUE(top.values[0].empty());
  auto recent = wait(service().requestRecentVideoForChannelID("UCnobody", std::nullopt));
  ASSERT_EQ(recent.values.size(), 1u);
  EXPECT_TRUE(recent.values[0].videoArr.empty());
  EXPECT_FALSE(recent.values[0].pageToken);
  EXPECT_TRUE(requests("/youtube/v3/videos").empty());
  // Asking for the details of no ids still yields a value, the empty array, so a caller can handle
  // it like any other reply.
  EXPECT_EQ(wait(service().requestVideoInfo({})).values.at(0), json::array());
}

// The related ids are set as v03 before v02, and the result must keep that order. The query is
// tied to a video, so it must not carry the channel or the sort order that the two channel
// searches send.
TEST_F(KWZeltWebServiceTest, RelatedVideosAndTheirNullId) {
  addVideos(3);
  site_->setRelated("v01", {"v03", "v02"});
  auto r = wait(service().requestRelatedVideosForVideoID(std::string("v01")));
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(ids(r.values[0]), (std::vector<std::string>{"v03", "v02"}));
  auto query = requests("/youtube/v3/search").at(0).queryParams();
  EXPECT_EQ(query["part"], "snippet");
  EXPECT_EQ(query["maxResults"], "20");
  EXPECT_FALSE(query.count("channelId"));
  EXPECT_FALSE(query.count("order"));

  // A missing id is reported as a nil result, unlike a missing game alias, which the schedule and
  // live channel requests report as a nil parameter.
  auto none = wait(service().requestRelatedVideosForVideoID(std::nullopt));
  ASSERT_TRUE(none.error);
  EXPECT_TRUE(none.error->is(kKWClientErrorDomain, KWClientErrorNilResult));
}

// Runs both channel searches under each refusal and expects the HTTP status and the site's own
// reason to reach the caller in the same error.
TEST_F(KWZeltWebServiceTest, SiteRefusalsCarryTheirReason) {
  addVideos(2);
  struct Case {
    std::function<void()> arrange;
    int status;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {[&] { site_->setQuotaExceeded(true); }, 403, "quotaExceeded"},
      {[&] {
         site_->setQuotaExceeded(false);
         site_->setKey("another-key");
       },
       400, "keyInvalid"},
  };
  for (const auto& c : cases) {
    c.arrange();
    // The recent-videos page is mapped to its video list so that both waits yield the same kind of
    // result.
    for (auto r : {wait(service().requestTopViewedVideosForChannel(kChannel)).error,
                   wait(service()
                            .requestRecentVideoForChannelID(kChannel, std::nullopt)
                            .map([](const KWZeltVideoArrAndToken& p) { return p.videoArr; }))
                       .error}) {
      ASSERT_TRUE(r) << c.reason;
      EXPECT_EQ(KWErrorUtility::httpStatusOfError(*r), c.status);
      EXPECT_EQ(r->userInfo().value(kKWZeltSiteReasonKey, ""), c.reason);
    }
  }
  // A refused search must end the chain: none of the four failed calls may go on to ask for
  // details.
  EXPECT_TRUE(requests("/youtube/v3/videos").empty());
}

// Covers both sides of the key: with one, a request succeeds and its log lines leave the key out;
// without one, the call fails before anything reaches the site.
TEST_F(KWZeltWebServiceTest, NoKeyNoRequestAndTheKeyNeverLogged) {
  addVideos(2);
  {
    KWLogCapture capture;
    ASSERT_FALSE(wait(service().requestTopViewedVideosForChannel(kChannel)).error);
    // Without this check the loop below would pass on an empty capture and prove nothing.
    ASSERT_FALSE(capture.lines().empty());
    for (const auto& line : capture.lines())
      EXPECT_EQ(line.text.find(devserver::VideoSiteApi::kDefaultKey), std::string::npos) << line.text;
  }
  // Only the key is cleared while the host stays as configured, so the failure comes from the
  // missing key and not from a missing base URL.
  auto settings = KWZeltWebSettings::fromConfiguration();
  settings.youtubeAPIKey.clear();
  // The first half has already sent requests, so the check compares counts and does not expect
  // zero.
  const size_t before = requests("/youtube/").size();
  auto r = wait(KWZeltWebService(settings).requestRecentVideoForChannelID(kChannel, std::nullopt));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(requests("/youtube/").size(), before);
}

// A game whose programmes sit near the partner's midnight.
json scheduleReply() {
  auto game = [](const char* alias, const char* channel, const char* title, json details) {
    return json{{"game_alias", alias},
                {"game_id", alias},
                {"game_title", alias},
                {"channels",
                 json::array({{{"channel_id", channel}, {"channel_title", title}, {"details", details}}})}};
  };
  // The days are listed in reverse, 1 June before 31 May, and the first also holds another game. A
  // reader that kept the reply's order or did not filter by alias would fail the test below.
  return {
      {"v2", json::array(
                 {{{"day", "2026-06-01"},
                   {"games",
                    json::array(
                        {game("aov", "c1", "One",
                              json::array({{{"title", "Early"}, {"schedule_id", "s2"}, {"time", "00:30"}}})),
                         game("other", "c9", "Nine",
                              json::array({{{"title", "X"}, {"schedule_id", "s9"}, {"time", "10:00"}}}))})}},
                  {{"day", "2026-05-31"},
                   {"games",
                    json::array({game(
                        "aov", "c1", "One",
                        json::array({{{"title", "Late"}, {"schedule_id", "s1"}, {"time", "23:30"}}}))})}}})}};
}

// The partner's times are fixed moments; only the day they are filed under depends on the viewer.
// The same reply is read on three clocks.
TEST_F(KWZeltWebServiceTest, ScheduleTimesAreThePartnersOnEveryViewerClock) {
  partner_->setSchedule("aov", scheduleReply());
  // 23:30 and 00:30 in the partner's zone (UTC+7) are 16:30 and 17:30 UTC on
  // 31 May, whatever clock the viewer reads them on.
  const auto late = platform::WallTime(seconds(1780245000));
  // Both stand under the viewer's own day of their start: 31 May in UTC and
  // Los Angeles, 1 June in Tokyo.
  struct ZoneDay {
    const char* zone;
    platform::WallTime day;
  };
  // Each day is the viewer's midnight expressed in UTC: 07:00 for Los Angeles, seven hours behind
  // in May, and 15:00 on 31 May for Tokyo's 1 June. The programmes, at 16:30 and 17:30 UTC, start
  // at 09:30 and 10:30 in Los Angeles and at 01:30 and 02:30 in Tokyo.
  for (const ZoneDay& z : {ZoneDay{"UTC", testing::utc(2026, 5, 31)},
                           ZoneDay{"America/Los_Angeles", testing::utc(2026, 5, 31, 7)},
                           ZoneDay{"Asia/Tokyo", testing::utc(2026, 5, 31, 15)}}) {
    const char* zone = z.zone;
    auto r = wait(service(zone).requestScheduleForGameAlias(std::string("aov")));
    ASSERT_FALSE(r.error) << zone << " " << r.error->describe();
    const auto& schedule = r.values.at(0);
    // The partner's two days fall into one viewer day on each of these clocks, so exactly one date
    // is expected.
    ASSERT_EQ(schedule.sortedDate, std::vector<platform::WallTime>{z.day}) << zone;
    EXPECT_EQ(schedule.channelMap.count("c9"), 0u) << zone;
    const auto& shows = schedule.dateChannelDetailMap.at(z.day).at("c1");
    ASSERT_EQ(shows.size(), 2u) << zone;
    EXPECT_EQ(shows.at(0).dateTime, late) << zone;
    EXPECT_EQ(shows.at(1).dateTime, late + hours(1)) << zone;
    ASSERT_TRUE(schedule.game);
    EXPECT_EQ(schedule.game->gameAlias, "aov");
  }
  // Each pass waits for its answer before the next begins, so none of the three identical requests
  // can share a transfer.
  EXPECT_EQ(requests("/restful/schedule/aov").size(), 3u);
}

// Separates three outcomes: a game with nothing scheduled is an empty schedule without a game, a
// reply that lacks "v2" is a nil result, and a missing alias is a nil parameter.
TEST_F(KWZeltWebServiceTest, ScheduleErrorsAndUnknownAlias) {
  auto empty = wait(service().requestScheduleForGameAlias(std::string("nothing-yet")));
  ASSERT_FALSE(empty.error);
  EXPECT_TRUE(empty.values.at(0).sortedDate.empty());
  EXPECT_FALSE(empty.values.at(0).game);

  partner_->setSchedule("broken", json{{"v1", json::array()}});
  auto broken = wait(service().requestScheduleForGameAlias(std::string("broken")));
  ASSERT_TRUE(broken.error);
  EXPECT_TRUE(broken.error->is(kKWClientErrorDomain, KWClientErrorNilResult));

  auto none = wait(service().requestScheduleForGameAlias(std::nullopt));
  ASSERT_TRUE(none.error);
  EXPECT_TRUE(none.error->is(kKWClientErrorDomain, KWClientErrorNilParam));
}

// An alias that could change the path is refused for both partner requests, and the unchanged
// request count shows that nothing was sent.
TEST_F(KWZeltWebServiceTest, AliasStaysOneEncodedPathSegment) {
  const size_t before = requests("/restful/").size();
  for (const char* alias : {"", ".", "..", "../admin", "a/b", "a\\b"}) {
    auto s = wait(service().requestScheduleForGameAlias(std::string(alias)));
    ASSERT_TRUE(s.error) << alias;
    EXPECT_TRUE(s.error->is(kKWClientErrorDomain, KWClientErrorWrongParam)) << alias;
    auto c = wait(service().requestLiveChannelForGameAlias(std::string(alias)));
    ASSERT_TRUE(c.error) << alias;
  }
  EXPECT_EQ(requests("/restful/").size(), before);

  // A space and a question mark are allowed but must be percent-encoded. Sent raw, the question
  // mark would end the path at "a b" and turn "c" into a query, so the test checks the whole path
  // and an empty query.
  partner_->setSchedule("a b?c", json{{"v2", json::array()}});
  ASSERT_FALSE(wait(service().requestScheduleForGameAlias(std::string("a b?c"))).error);
  auto sent = requests("/restful/schedule/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/restful/schedule/a b?c");
  EXPECT_TRUE(sent[0].query.empty());
}

// The reply lists c1 twice. Channels are keyed by id, so three entries leave two, and the later
// title replaces "First".
TEST_F(KWZeltWebServiceTest, LiveChannelsOfAGame) {
  partner_->setLiveChannels("aov", json{{"channels", json::array({{{"id", "c1"}, {"title", "First"}},
                                                                  {{"id", "c2"}, {"title", "Second"}},
                                                                  {{"id", "c1"}, {"title", "Later"}}})}});
  auto r = wait(service().requestLiveChannelForGameAlias(std::string("aov")));
  ASSERT_FALSE(r.error) << r.error->describe();
  const auto& map = r.values.at(0).channelMap;
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("c1").title, "Later");
  EXPECT_EQ(requests("/restful/channel/default/detail/aov").size(), 1u);
  auto none = wait(service().requestLiveChannelForGameAlias(std::nullopt));
  ASSERT_TRUE(none.error);
  EXPECT_TRUE(none.error->is(kKWClientErrorDomain, KWClientErrorNilParam));
}

// The recorders are all created before the loop is run to completion, so each pair of equal
// requests overlaps.
TEST_F(KWZeltWebServiceTest, IdenticalRequestsInFlightShareOneTransfer) {
  addVideos(3);
  partner_->setLiveChannels("aov", json{{"channels", json::array({{{"id", "c1"}, {"title", "First"}}})}});
  // Two screens ask for the same live channels and the same top videos at once.
  rx::testing::Recorder<KWZeltGameLiveChannel> a(
      service().requestLiveChannelForGameAlias(std::string("aov")));
  rx::testing::Recorder<KWZeltGameLiveChannel> b(
      service().requestLiveChannelForGameAlias(std::string("aov")));
  rx::testing::Recorder<std::vector<KWZeltVideo>> top1(service().requestTopViewedVideosForChannel(kChannel));
  rx::testing::Recorder<std::vector<KWZeltVideo>> top2(service().requestTopViewedVideosForChannel(kChannel));
  ASSERT_TRUE(runUntil([&] { return a->completed && b->completed && top1->completed && top2->completed; }));
  EXPECT_EQ(b->values.at(0).channelMap.count("c1"), 1u);
  EXPECT_EQ(ids(top1->values.at(0)), ids(top2->values.at(0)));
  // Four callers cost three transfers. The two top-video calls share the search and, having
  // received the same ids from it, share the details request as well.
  EXPECT_EQ(requests("/restful/channel/default/detail/aov").size(), 1u);
  EXPECT_EQ(requests("/youtube/v3/search").size(), 1u);
  EXPECT_EQ(requests("/youtube/v3/videos").size(), 1u);
  // Another page is another request; once answered, the same one goes out anew.
  rx::testing::Recorder<KWZeltVideoArrAndToken> recent(
      service().requestRecentVideoForChannelID(kChannel, std::nullopt));
  ASSERT_TRUE(runUntil([&] { return recent->completed; }));
  // The counts are cumulative: the recent-videos search differs in its query from the top-viewed
  // one, so it adds a second.
  EXPECT_EQ(requests("/youtube/v3/search").size(), 2u);
  ASSERT_FALSE(wait(service().requestLiveChannelForGameAlias(std::string("aov"))).error);
  EXPECT_EQ(requests("/restful/channel/default/detail/aov").size(), 2u);
}

}  // namespace
}  // namespace tolvan
