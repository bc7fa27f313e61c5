#pragma once
// The tournament API (https only, host-table entry "tournament"): a game's
// schedule around a day ("/api/games/<id>/calendar/", optionally one
// tournament's or one team's), a tournament, a team, a game's team list and
// a match's details. Demo data for the portal's game (0) and game 7, dated
// from the platform clock's today: two tournaments over days -30 ... +30
// (501 with a banner, a leader board and news on the publisher's site; 502
// with an icon only), eight teams with five named members each (a live
// channel and an assist page, the channel alone, the page alone, neither,
// channel 0 beside a page), today two Playing matches (one on live channel
// 1001, opened at once), an Ended, a Visible and a Hidden one, and a day
// whose only match is Hidden. Pictures are the devserver's drawn ones
// ("/pic/<name>.png", "/thumb/<name>.jpg") on the same host.
//
// A first page (cursor data asked) names its cursor day in
// "new_cursor_date"; pages of the tournament variant carry "before_more" and
// "after_more". Match details: the live match's last round in progress on
// channel 1001; the round-video match's last round in progress with detail
// and a video, its details (not its schedule entry) on channel 1001; the Ended match's rounds finished (six
// heroes against five, bans three against none, colours "red" and "blue"), finished without detail, finished
// without colours, bans or video, and visible; the Visible match no rounds. Round videos are the recorded
// streams ("/vod/r<match>_ <round>/720.m3u8"); some heroes have creeps, some gold as text. Scripts switch the
// next answers to "error_server", "error_params" or HTTP 500, or every answer to an HTTP status.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;
struct HttpRequest;

class TournamentService {
 public:
  // The game of the portal the demo account comes back to (Puzzle Night).
  static constexpr uint32_t kPortalGameID = 7;
  static constexpr uint32_t kDemoGameID = 7;
  static constexpr uint64_t kLiveChannelID = 1001;
  static constexpr uint64_t kTournamentWithPages = 501;
  static constexpr uint64_t kTournamentIconOnly = 502;
  static constexpr uint64_t kFirstTeamID = 601;
  // Matches of today: Playing on the live channel, Playing with a round
  // video, Ended, Visible, Hidden.
  static constexpr uint64_t kLiveMatchID = 9001;
  static constexpr uint64_t kVideoMatchID = 9002;
  static constexpr uint64_t kEndedMatchID = 9003;
  static constexpr uint64_t kVisibleMatchID = 9004;
  static constexpr uint64_t kHiddenMatchID = 9005;

  // The publisher's site: the tournaments' leader boards and news, the
  // members' assist pages ("/tournament/<id>/leaders", ".../related",
  // "/assist/<n>", HTML).
  static constexpr const char* kPublisherHost = "www.tolvan.test";
  static std::string leaderBoardURL(uint64_t tournamentID);
  static std::string relatedInfoURL(uint64_t tournamentID);
  static std::string assistURL(int number);
  // The content CDN's live-match file of the home page's carousel
  // ("/zub/tournament/live_matches.json"): three live matches, one on live
  // channel 1001 with its match, one with a match id alone, one with a link alone.
  static constexpr const char* kLiveMatchesPath = "/zub/tournament/live_matches.json";
  static nlohmann::json liveMatchesFile();

  static std::shared_ptr<TournamentService> install(DevServer& server);
  static std::shared_ptr<TournamentService> of(const DevServer& server);

  // --- Scripts ------------------------------------------------------------
  // The next answer is {"error": value}.
  void failNextRequest(nlohmann::json value);
  // The next answer is HTTP 500.
  void failNextWithStatus(int status);
  // The next answer is this body as it stands.
  void answerNextRequest(nlohmann::json body);
  // Every answer is HTTP `status` until called again with none (a service
  // that keeps failing); the requests are still counted.
  void failEveryRequestWithStatus(std::optional<int> status);
  // How many API requests came in, and the query of the last one.
  int requestCount() const;
  std::map<std::string, std::string> lastQuery() const;

  // --- Answers (also for tests that want the body without a request) -------
  nlohmann::json calendar(uint32_t gameID, const std::map<std::string, std::string>& query,
                          const std::string& host) const;
  std::optional<nlohmann::json> tournament(uint64_t id, const std::string& host) const;
  std::optional<nlohmann::json> team(uint64_t id, const std::string& host) const;
  std::optional<nlohmann::json> allTeams(uint32_t gameID, const std::string& host) const;
  std::optional<nlohmann::json> match(uint64_t id, const std::string& host) const;

 private:
  struct Scripted {
    std::optional<nlohmann::json> body;
    int status = 200;
  };
  std::optional<Scripted> takeScripted();

  mutable std::mutex mutex_;
  std::optional<Scripted> next_;
  std::optional<int> failingStatus_;
  int requests_ = 0;
  std::map<std::string, std::string> lastQuery_;
};

}  // namespace devserver
