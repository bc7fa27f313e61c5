// Arbitrary bodies of the tournament API, read as each request reads them:
// a schedule page (with and without cursor data), a team, a team's details,
// a team list and a match's details; an error or a model, never a crash.
// Pages hold unique ascending days without Hidden matches, match details
// carry the requested id, and every cache entry survives keyed archiving.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "tournaments/data/KWTournamentCacheEntry.h"
#include "tournaments/data/KWTournamentJSON.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

using tolvan::KWTournamentCacheEntry;

void checkPage(const tolvan::KWTournamentScheduleByDayResultsObject& page) {
  for (size_t i = 0; i < page.scheduleArr.size(); ++i) {
    if (i > 0 && !(page.scheduleArr[i - 1].date < page.scheduleArr[i].date)) std::abort();
    for (const auto& record : page.scheduleArr[i].tournamentArr) {
      if (record.date != page.scheduleArr[i].date) std::abort();
      if (record.matchArr)
        for (const auto& match : *record.matchArr)
          if (match.matchState == tolvan::KWTournamentMatchStateHidden) std::abort();
    }
  }
}

void roundTrip(KWTournamentCacheEntry::Kind kind, const nlohmann::json& body, uint64_t matchID) {
  auto entry = KWTournamentCacheEntry::make(kind, body, matchID);
  if (!entry) return;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(**entry);
  if (!data) return;  // texts that are not UTF-8 may refuse to archive
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWTournamentCacheEntry>(
      *data, KWTournamentCacheEntry::classNameOf(kind));
  if (!back || !*back || (*back)->value() != (*entry)->value()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  KWTournamentCacheEntry::registerClasses();
  nlohmann::json body;
  if (KWJSONAdaptor::parsePruningNulls(platform::Bytes(data, data + size), body)) return 0;

  for (bool cursor : {false, true}) {
    if (auto page = KWTournamentJSON::schedulePage(body, 4, 4, cursor); page) checkPage(*page);
    if (auto page = KWTournamentJSON::schedulePage(body, 0, 4, cursor); page) checkPage(*page);
  }
  (void)KWTournamentJSON::team(body);
  (void)KWTournamentJSON::teamDetails(body);
  (void)KWTournamentJSON::teamList(body);
  (void)KWTournamentJSON::tournament(body);
  if (auto match = KWTournamentJSON::matchDetail(body, 77); match && match->matchID != 77) std::abort();
  for (auto kind : {KWTournamentCacheEntry::Kind::SchedulePage, KWTournamentCacheEntry::Kind::Tournament,
                    KWTournamentCacheEntry::Kind::TeamDetails, KWTournamentCacheEntry::Kind::TeamList,
                    KWTournamentCacheEntry::Kind::MatchDetail})
    roundTrip(kind, body, 77);
  return 0;
}
