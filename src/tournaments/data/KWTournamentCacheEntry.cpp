/*
 * Holds tournament data twice: as its JSON body and as the value mapped from it. make maps the
 * body first and builds an entry only if that succeeds. Encoding writes the body and the match id,
 * and decoding goes back through make, so the value of a decoded entry comes from the current
 * mapping. registerClasses must run before an archive with these entries is decoded.
 */
#include "tournaments/data/KWTournamentCacheEntry.h"

#include <mutex>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "tournaments/data/KWTournamentJSON.h"

namespace tolvan {
namespace {

// A first page is always asked with four days each side and the cursor day.
constexpr uint32_t kFirstPageDays = 4;

platform::Result<KWTournamentCacheEntry::Value> mapBody(KWTournamentCacheEntry::Kind kind,
                                                        const nlohmann::json& body, uint64_t matchID) {
  using Kind = KWTournamentCacheEntry::Kind;
  using Value = KWTournamentCacheEntry::Value;
  switch (kind) {
    case Kind::SchedulePage: {
      auto page = KWTournamentJSON::schedulePage(body, kFirstPageDays, kFirstPageDays, true);
      if (!page) return page.error();
      KWTournamentScheduleResultsObject results;
      results.schedule = KWTournamentSchedule(page->scheduleArr);
      results.hasMorePrevious = page->hasMorePrevious;
      results.hasMoreNext = page->hasMoreNext;
      return Value(std::move(results));
    }
    case Kind::Tournament: {
      auto value = KWTournamentJSON::tournament(body);
      if (!value) return value.error();
      return Value(std::move(*value));
    }
    case Kind::TeamDetails: {
      auto value = KWTournamentJSON::teamDetails(body);
      if (!value) return value.error();
      return Value(std::move(*value));
    }
    case Kind::TeamList: {
      auto value = KWTournamentJSON::teamList(body);
      if (!value) return value.error();
      return Value(std::move(*value));
    }
    case Kind::MatchDetail: {
      // Only this kind uses matchID; the others ignore it.
      auto value = KWTournamentJSON::matchDetail(body, matchID);
      if (!value) return value.error();
      return Value(std::move(*value));
    }
  }
  // Reached only by a kind outside the enumerators above, as each case returns.
  return platform::Error("KWTournamentCacheEntry", 0);
}

}  // namespace

// Decoders are registered under these names, so a changed name would leave archives written with
// the old one without a decoder.
std::string KWTournamentCacheEntry::classNameOf(Kind kind) {
  switch (kind) {
    case Kind::SchedulePage:
      return "KWTournamentScheduleResultsObject";
    case Kind::Tournament:
      return "KWTournament";
    case Kind::TeamDetails:
      return "KWTournamentTeamDetails";
    case Kind::TeamList:
      return "KWTournamentTeamArr";
    case Kind::MatchDetail:
      return "KWTournamentMatchDetailInfo";
  }
  return {};
}

platform::Result<std::shared_ptr<KWTournamentCacheEntry>> KWTournamentCacheEntry::make(Kind kind,
                                                                                       nlohmann::json body,
                                                                                       uint64_t matchID) {
  // Mapping reads the body, so it has to come before the body is moved into the entry.
  auto value = mapBody(kind, body, matchID);
  if (!value) return value.error();
  return std::make_shared<KWTournamentCacheEntry>(kind, std::move(body), matchID, std::move(*value));
}

KWTournamentCacheEntry::KWTournamentCacheEntry(Kind kind, nlohmann::json body, uint64_t matchID, Value value)
    : kind_(kind), body_(std::move(body)), matchID_(matchID), value_(std::move(value)) {}

// The kind is not among the members written; on decoding it comes from the class name whose
// decoder runs.
void KWTournamentCacheEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeJSON(body_, "body");
  coder.encodeUInt64(matchID_, "matchID");
}

void KWTournamentCacheEntry::registerClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (Kind kind :
         {Kind::SchedulePage, Kind::Tournament, Kind::TeamDetails, Kind::TeamList, Kind::MatchDetail}) {
      // Each kind registers its own decoder, which captures the kind by value because it outlives
      // the loop variable. The once flag keeps repeated calls from registering again.
      platform::registerArchivableClass(
          classNameOf(kind),
          [kind](platform::KeyedUnarchiver& coder) -> std::shared_ptr<platform::Archivable> {
            auto body = coder.decodeJSON("body");
            if (!body) return nullptr;
            // A stored body that no longer maps gives null, as a missing body does, instead of an
            // entry without a value.
            auto entry = make(kind, std::move(*body), coder.decodeUInt64("matchID"));
            return entry ? *entry : nullptr;
          });
    }
  });
}

}  // namespace tolvan
