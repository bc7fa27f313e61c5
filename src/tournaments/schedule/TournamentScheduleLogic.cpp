/*
 * Holds the paging shared by the schedule logics: it checks that a manager and loaded days exist,
 * picks the edge day and leaves the request itself to the subclass. A fetched page is not stored
 * here; the caller passes it to updateScheduleWithBatch, which moves the edges for the next fetch.
 */
#include "tournaments/schedule/TournamentScheduleLogic.h"

#include "hub/KWClientStream.h"
#include "tournaments/data/KWTournamentManager.h"
#include "util/KWErrorUtility.h"
#include "util/PhraseLookup.h"

namespace tolvan {

std::string TournamentScheduleLogic::emptyStr() const {
  const std::string key = emptyPhraseKey();
  std::string phrase = localizedPhrase(key);
  // A key that stands for itself found no phrase.
  return phrase == key ? std::string() : phrase;
}

std::shared_ptr<KWTournamentManager> TournamentScheduleLogic::manager() const {
  auto hub = hub_.lock();
  return hub ? hub->manager<KWTournamentManager>() : nullptr;
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogic::fetchPrevBatch() {
  auto tournaments = manager();
  // Checked before the schedule, so a missing hub gives the nil-result error even when no day is
  // loaded.
  if (!tournaments) return rx::Signal<Page>::error(KWErrorUtility::nilResultError());
  if (!schedule_ || schedule_->tournamentScheduleByDate().empty())
    return rx::Signal<Page>::error(KWErrorUtility::nilParamError());
  // Relies on the days being in ascending order: with the 3rd to the 6th loaded, this passes the
  // 3rd and fetchNextBatch the 6th.
  return requestBefore(*tournaments, schedule_->tournamentScheduleByDate().front().date);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogic::fetchNextBatch() {
  auto tournaments = manager();
  if (!tournaments) return rx::Signal<Page>::error(KWErrorUtility::nilResultError());
  if (!schedule_ || schedule_->tournamentScheduleByDate().empty())
    return rx::Signal<Page>::error(KWErrorUtility::nilParamError());
  return requestAfter(*tournaments, schedule_->tournamentScheduleByDate().back().date);
}

void TournamentScheduleLogic::updateScheduleWithBatch(const std::vector<KWTournamentScheduleByDate>& batch) {
  if (!schedule_) return;
  schedule_ = schedule_->scheduleAfterMergingWithBatch(batch);
}

}  // namespace tolvan
