#pragma once
// What a schedule list lists: the embedding screen picks a logic (a game's,
// a tournament's or a team's schedule); the list keeps the loaded schedule
// in it and asks it for the first page and the pages before and after the
// loaded days. None of the operations subscribes to what it returns: the
// requests start when the caller subscribes. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rx/Signal.h"
#include "tournaments/data/KWTournamentSchedule.h"

namespace tolvan {

class KWClientStream;
class KWTournamentManager;

class TournamentScheduleLogic {
 public:
  using Results = std::shared_ptr<const KWTournamentScheduleResultsObject>;
  using Page = std::shared_ptr<const KWTournamentScheduleByDayResultsObject>;

  explicit TournamentScheduleLogic(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  virtual ~TournamentScheduleLogic() = default;

  virtual bool showTournamentHeader() const = 0;
  const std::optional<KWTournamentSchedule>& schedule() const { return schedule_; }
  void setSchedule(std::optional<KWTournamentSchedule> schedule) { schedule_ = std::move(schedule); }
  virtual uint32_t gameID() const = 0;
  // The mode's phrase in the current language; empty when there is none.
  std::string emptyStr() const;

  virtual rx::Signal<Results> fetchScheduleWithIsUserTriggered(bool isUserTriggered) = 0;
  // Four days before the first loaded day / after the last. Without a loaded
  // day they fail with the nil-parameter error and send nothing.
  // Virtual so that a list can be driven by a logic of its own in tests.
  virtual rx::Signal<Page> fetchPrevBatch();
  virtual rx::Signal<Page> fetchNextBatch();

  void updateSchedule(const KWTournamentSchedule& schedule) { schedule_ = schedule; }
  // Merges a page into the loaded schedule; dropped while none is loaded.
  void updateScheduleWithBatch(const std::vector<KWTournamentScheduleByDate>& batch);

 protected:
  virtual std::string emptyPhraseKey() const = 0;
  virtual rx::Signal<Page> requestBefore(KWTournamentManager& manager, platform::WallTime date) = 0;
  virtual rx::Signal<Page> requestAfter(KWTournamentManager& manager, platform::WallTime date) = 0;
  std::shared_ptr<KWTournamentManager> manager() const;

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::optional<KWTournamentSchedule> schedule_;
};

}  // namespace tolvan
