/*
 * Cached requests all take one path: a method builds the web service's fetch signal, a cache key
 * and a Kind, cachedEntry wraps the reply as a typed cache entry, and valuesOf or resultsOf
 * unpacks it for the caller. The Kind passed in and the type unpacked must match, or the caller
 * gets the wrong-result error instead of a value. The FromDate and BeforeDate requests skip that
 * path and hand back the web service's signal as it is. Region and test-server choice are read at
 * each call, so keys and requests follow a change at once. Live streams are worked out from the
 * match passed in plus, for a channel, its thumbnail.
 */
#include "tournaments/data/KWTournamentManager.h"

#include "media/model/KWVideoLinks.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWManagerCacheOptions.h"
#include "live/ports/KWTVChannelThumbnails.h"
#include "tournaments/data/KWTournamentCacheEntry.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using json = nlohmann::json;
using Kind = KWTournamentCacheEntry::Kind;

// T has to be the type that the entry's Kind holds. An object of another class, or an entry
// without a T, ends in the wrong-result error rather than a null dereference.
template <class T>
rx::Signal<T> valuesOf(rx::Signal<KWManager::Object> objects) {
  return objects.flattenMap([](const KWManager::Object& object) {
    auto entry = std::dynamic_pointer_cast<KWTournamentCacheEntry>(object);
    const T* value = entry ? entry->get<T>() : nullptr;
    if (!value) return rx::Signal<T>::error(KWErrorUtility::wrongResultError());
    return rx::Signal<T>::just(*value);
  });
}

// Wraps the results in a shared pointer to const, so whoever receives them can pass a whole
// schedule around without copying it and cannot change it for the others.
rx::Signal<KWTournamentManager::Results> resultsOf(rx::Signal<KWManager::Object> objects) {
  return valuesOf<KWTournamentScheduleResultsObject>(std::move(objects))
      .map([](const KWTournamentScheduleResultsObject& results) -> KWTournamentManager::Results {
        return std::make_shared<const KWTournamentScheduleResultsObject>(results);
      });
}

}  // namespace

KWTournamentManager::KWTournamentManager(KWClientStream& stream, KWCurrent<KWRegionDomains> domains,
                                         std::shared_ptr<KWTVChannelThumbnails> thumbnails)
    : KWManager(stream, "KWTournamentManager"), thumbnails_(std::move(thumbnails)) {
  // Done in the constructor, so the entry classes are registered before any request of this
  // manager reaches the cache.
  KWTournamentCacheEntry::registerClasses();
  // The web service gets only a weak reference to the stream's core, so this manager does not keep
  // the core alive. If the stream has no web service yet, the reference stays empty.
  std::weak_ptr<KWWebServiceCore> core;
  if (const auto& service = stream.webService()) core = service;
  webService_ = std::make_unique<KWTournamentWebService>(core, std::move(domains));
}

bool KWTournamentManager::useTestServers() const {
  return KWInternalSettings::sharedInstance().imServerUseTest();
}

std::string KWTournamentManager::region() const {
  return stream().region();
}

// Joins prefix, server set, region, id and suffix. With region SG and id 12 the tail is ".SG.12",
// or ".dev.SG.12" on the test servers, so copies from one region or server set are not found under
// another.
std::string KWTournamentManager::keyWithPrefix(const std::string& prefix, const std::string& id,
                                               const std::string& suffix) const {
  return prefix + (useTestServers() ? ".dev." : ".") + region() + "." + id + suffix;
}

std::string KWTournamentManager::scheduleCacheKey(uint32_t gameID) const {
  return keyWithPrefix("com.tolvan.quorvalen.tournament.schedule.cache", std::to_string(gameID));
}

// The id joins after a "." so that game 12 with tournament 3 and game 123
// never share an entry.
std::string KWTournamentManager::tournamentScheduleCacheKey(uint32_t gameID, uint64_t tournamentID) const {
  return scheduleCacheKey(gameID) + "." + std::to_string(tournamentID);
}

// Uses its own prefix, so that team 3 and tournament 3 of the same game do not share an entry.
std::string KWTournamentManager::teamScheduleCacheKey(uint32_t gameID, uint64_t teamID) const {
  return keyWithPrefix("com.tolvan.quorvalen.tournament.team.schedule.cache", std::to_string(gameID)) + "." +
         std::to_string(teamID);
}

std::string KWTournamentManager::tournamentCacheKey(uint64_t tournamentID) const {
  return keyWithPrefix("com.tolvan.quorvalen.tournament.cache", std::to_string(tournamentID));
}

// The suffix is part of the key. Changing it means that copies stored under the old key are no
// longer found.
std::string KWTournamentManager::teamCacheKey(uint64_t teamID) const {
  return keyWithPrefix("com.tolvan.quorvalen.tournament.team.cache", std::to_string(teamID), ".v1");
}

std::string KWTournamentManager::allTeamsCacheKey(uint32_t gameID) const {
  return keyWithPrefix("com.tolvan.quorvalen.tournament.allteam.cache", std::to_string(gameID), ".v1");
}

// The extra "match" part keeps match 9 apart from tournament 9, whose key is otherwise built the
// same way.
std::string KWTournamentManager::matchCacheKey(uint64_t matchID) const {
  return keyWithPrefix("com.tolvan.quorvalen.tournament.cache.match", std::to_string(matchID));
}

// The kind must be a Kind value cast to int. It decides both how the body is parsed and which
// class the cache may return, so one key must stay with one kind.
rx::Signal<KWManager::Object> KWTournamentManager::cachedEntry(const std::string& key, double timeout,
                                                               bool force, int kind, rx::Signal<json> fetch,
                                                               uint64_t matchID) {
  const auto entryKind = static_cast<Kind>(kind);
  // A body that make rejects becomes the signal's error, so the cache is handed no object for it.
  // matchID matters to match details; the other requests pass 0.
  auto source = fetch.flattenMap([entryKind, matchID](const json& body) {
    auto entry = KWTournamentCacheEntry::make(entryKind, body, matchID);
    if (!entry) return rx::Signal<Object>::error(entry.error());
    return rx::Signal<Object>::just(Object(*entry));
  });
  auto opts = KWManagerCacheOptions::withPath(key, source, force ? 0 : timeout, /*useRoot=*/true);
  // Limits what is accepted under this key to the class of the requested kind.
  opts.valueClasses = {KWTournamentCacheEntry::classNameOf(entryKind)};
  // An unforced request may answer from the copy and fetch only once it has expired; a forced one
  // goes to the fetch first, whatever the copy's age.
  return force ? cache_fetchObjectWithOptions(opts) : cache_objectWithOptionsResendingUponExpired(opts);
}

rx::Signal<KWTournamentManager::Results> KWTournamentManager::requestTournamentScheduleWithGameID(
    uint32_t gameID, bool isUserTriggered) {
  // Four days before, four after and the cursor day itself (the true argument) make a first page
  // of up to 9 days around today. The clock is read when the method is called, and the day is not
  // part of the key.
  auto fetch = webService_->requestScheduleBody(gameID, platform::clock().now(), kPageDays, kPageDays, true,
                                                region(), json::object());
  return resultsOf(cachedEntry(scheduleCacheKey(gameID), kScheduleCacheSeconds, isUserTriggered,
                               static_cast<int>(Kind::SchedulePage), fetch, 0));
}

rx::Signal<KWTournamentManager::Results> KWTournamentManager::requestTournamentScheduleWithGameIDTournament(
    uint32_t gameID, uint64_t tournamentID, bool isUserTriggered) {
  // The tournament id goes into both the query and the key. A filter added to one must be added to
  // the other, or differently filtered pages would share an entry.
  auto fetch =
      webService_->requestScheduleBody(gameID, platform::clock().now(), kPageDays, kPageDays, true, region(),
                                       json{{"tournament_id", std::to_string(tournamentID)}});
  return resultsOf(cachedEntry(tournamentScheduleCacheKey(gameID, tournamentID), kScheduleCacheSeconds,
                               isUserTriggered, static_cast<int>(Kind::SchedulePage), fetch, 0));
}

rx::Signal<KWTournamentManager::Results> KWTournamentManager::requestTournamentScheduleWithGameIDTeamID(
    uint32_t gameID, uint64_t teamID, bool isUserTriggered) {
  auto fetch = webService_->requestScheduleBody(gameID, platform::clock().now(), kPageDays, kPageDays, true,
                                                region(), json{{"team_id", std::to_string(teamID)}});
  return resultsOf(cachedEntry(teamScheduleCacheKey(gameID, teamID), kScheduleCacheSeconds, isUserTriggered,
                               static_cast<int>(Kind::SchedulePage), fetch, 0));
}

KWTournamentManager::PageSignal KWTournamentManager::requestTournamentScheduleByDateFromDate(
    std::optional<platform::WallTime> date, uint32_t gameID) {
  // A following page asks for 0 days before and 4 after, without the cursor day, so the day the
  // caller already holds does not come twice. An absent date fails without a request being sent.
  return webService_->requestTournamentScheduleForGame(gameID, date, 0, kPageDays, false, region());
}

KWTournamentManager::PageSignal KWTournamentManager::requestTournamentScheduleByDateBeforeDate(
    std::optional<platform::WallTime> date, uint32_t gameID) {
  // The mirror image: 4 days before, 0 after, cursor day again left out.
  return webService_->requestTournamentScheduleForGame(gameID, date, kPageDays, 0, false, region());
}

KWTournamentManager::PageSignal KWTournamentManager::requestTournamentScheduleWithGameIDTournamentFromDate(
    uint32_t gameID, uint64_t tournamentID, std::optional<platform::WallTime> date) {
  return webService_->requestTournamentScheduleForGameTournament(gameID, tournamentID, date, 0, kPageDays,
                                                                 false, region());
}

KWTournamentManager::PageSignal KWTournamentManager::requestTournamentScheduleWithGameIDTournamentBeforeDate(
    uint32_t gameID, uint64_t tournamentID, std::optional<platform::WallTime> date) {
  return webService_->requestTournamentScheduleForGameTournament(gameID, tournamentID, date, kPageDays, 0,
                                                                 false, region());
}

KWTournamentManager::PageSignal KWTournamentManager::requestTournamentScheduleWithGameIDTeamIDFromDate(
    uint32_t gameID, uint64_t teamID, std::optional<platform::WallTime> date) {
  return webService_->requestTournamentScheduleForGameTeamID(gameID, teamID, date, 0, kPageDays, false,
                                                             region());
}

KWTournamentManager::PageSignal KWTournamentManager::requestTournamentScheduleWithGameIDTeamIDBeforeDate(
    uint32_t gameID, uint64_t teamID, std::optional<platform::WallTime> date) {
  return webService_->requestTournamentScheduleForGameTeamID(gameID, teamID, date, kPageDays, 0, false,
                                                             region());
}

rx::Signal<KWTournament> KWTournamentManager::requestTournament(uint64_t tournamentID, bool force) {
  auto fetch = webService_->requestTournamentAPI(KWTournamentWebService::tournamentPath(tournamentID),
                                                 region(), nullptr);
  return valuesOf<KWTournament>(cachedEntry(tournamentCacheKey(tournamentID), kObjectCacheSeconds, force,
                                            static_cast<int>(Kind::Tournament), fetch, 0));
}

rx::Signal<KWTournamentTeamDetails> KWTournamentManager::requestTournamentTeam(uint64_t teamID, bool force) {
  auto fetch = webService_->requestTournamentAPI(KWTournamentWebService::teamPath(teamID), region(), nullptr);
  return valuesOf<KWTournamentTeamDetails>(cachedEntry(teamCacheKey(teamID), kObjectCacheSeconds, force,
                                                       static_cast<int>(Kind::TeamDetails), fetch, 0));
}

rx::Signal<std::vector<KWTournamentTeam>> KWTournamentManager::requesetTournamentTeamArrForGame(
    uint32_t gameID, bool force) {
  auto fetch =
      webService_->requestTournamentAPI(KWTournamentWebService::allTeamsPath(gameID), region(), nullptr);
  return valuesOf<std::vector<KWTournamentTeam>>(cachedEntry(
      allTeamsCacheKey(gameID), kObjectCacheSeconds, force, static_cast<int>(Kind::TeamList), fetch, 0));
}

rx::Signal<KWTournamentMatchDetailInfo> KWTournamentManager::requestMatchDetailInfoForMatchID(
    uint64_t matchID, bool forceRefresh) {
  auto fetch =
      webService_->requestTournamentAPI(KWTournamentWebService::matchPath(matchID), region(), nullptr);
  // With a lifetime of 0 the copy always counts as expired, so an unforced request sends the copy
  // and then the fetched details, while a forced one sends a single value. The matchID goes along
  // to the entry's make.
  return valuesOf<KWTournamentMatchDetailInfo>(cachedEntry(matchCacheKey(matchID), kMatchCacheSeconds,
                                                           forceRefresh, static_cast<int>(Kind::MatchDetail),
                                                           fetch, matchID));
}

// A basic info carries no rounds, so only a live channel can give it a stream.
rx::Signal<KWTournamentManager::LiveStream> KWTournamentManager::liveStreamForMatch(
    const KWTournamentMatchBasicInfo& match) {
  return liveStream(match, std::nullopt);
}

rx::Signal<KWTournamentManager::LiveStream> KWTournamentManager::liveStreamForMatch(
    const KWTournamentMatchDetailInfo& match) {
  return liveStream(match, match.rounds);
}

rx::Signal<KWTournamentManager::LiveStream> KWTournamentManager::liveStream(
    const KWTournamentMatchBasicInfo& match,
    const std::optional<std::vector<KWTournamentMatchRound>>& rounds) {
  using Out = rx::Signal<LiveStream>;
  std::weak_ptr<KWTVChannelThumbnails> thumbnails = thumbnails_;
  // The work waits for subscription, when the caller's references may be gone, so match and rounds
  // are captured by value. The thumbnails are held weakly, so a signal kept for long does not keep
  // them alive.
  return Out::defer([match, rounds, thumbnails]() -> Out {
    if (match.matchState != KWTournamentMatchStatePlaying) return Out::just(std::nullopt);
    if (match.tarpoChannelID != 0) {
      // A channel id decides the case for good: if the source is gone or its picture fails, the
      // error is passed on and the round's video is not tried.
      auto source = thumbnails.lock();
      if (!source) return Out::error(KWErrorUtility::nilResultError());
      const uint64_t channelID = match.tarpoChannelID;
      // take(1) makes this a one-time answer even if the source sends further pictures.
      return source->channelThumbnailForID(channelID).take(1).map(
          [channelID](const std::string& thumbnail) -> LiveStream {
            KWTournamentMatchLiveStream stream;
            stream.type = KWTournamentMatchLiveStreamTypeLiveChannel;
            stream.tarpoChannelID = channelID;
            stream.thumbURL = thumbnail;
            return stream;
          });
    }
    // Only the last round counts. An earlier round's video is not used when the last one has none.
    if (!rounds || rounds->empty() || rounds->back().videoURL.empty()) return Out::just(std::nullopt);
    KWTournamentMatchLiveStream stream;
    stream.type = KWTournamentMatchLiveStreamTypeRoundVideo;
    const std::string& url = rounds->back().videoURL;
    stream.hlsVideo = KWForumVideo::videoWithURL(url);
    // A match page shows the site's high-quality picture of a video-site round.
    auto hd = stream.hlsVideo->type == KWForumVideo::kTypeVideoSite
                  ? KWVideoLinks::HDThumbURLFromYoutubeURL(url)
                  : std::nullopt;
    // Without a high-quality picture, the video's own thumbnail is used, and an empty string when
    // it has none.
    stream.thumbURL = hd ? hd->absoluteString() : stream.hlsVideo->thumbURL.value_or("");
    return Out::just(std::move(stream));
  });
}

// Answers at once from the match alone, without asking for a thumbnail.
bool KWTournamentManager::matchHasLiveStream(const KWTournamentMatchBasicInfo& match) {
  return match.matchState == KWTournamentMatchStatePlaying && match.tarpoChannelID != 0;
}

// Beyond a video address, the last round must also be in progress here; liveStream does not look
// at the round's state.
bool KWTournamentManager::matchHasLiveStream(const KWTournamentMatchDetailInfo& match) {
  if (match.matchState != KWTournamentMatchStatePlaying) return false;
  if (match.tarpoChannelID != 0) return true;
  if (!match.rounds || match.rounds->empty()) return false;
  const auto& last = match.rounds->back();
  return !last.videoURL.empty() && (last.roundState == KWTournamentMatchRoundStateInProgress ||
                                    last.roundState == KWTournamentMatchRoundStateInProgressShowDetail);
}

}  // namespace tolvan
