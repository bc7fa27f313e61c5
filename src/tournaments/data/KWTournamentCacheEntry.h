#pragma once
// One cached tournament answer. What is archived is the server's body as it
// came (nulls removed) with what its mapping needs (the match id); reading an
// entry back maps the body again, so the file and the models can never
// disagree, and a body that no longer maps reads as no entry.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Result.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentSchedule.h"
#include "tournaments/data/KWTournamentTeam.h"

namespace tolvan {

class KWTournamentCacheEntry : public platform::Archivable {
 public:
  enum class Kind { SchedulePage, Tournament, TeamDetails, TeamList, MatchDetail };
  using Value = std::variant<KWTournamentScheduleResultsObject, KWTournament, KWTournamentTeamDetails,
                             std::vector<KWTournamentTeam>, KWTournamentMatchDetailInfo>;

  // The entry of a body; the body's mapping error when it does not map.
  static platform::Result<std::shared_ptr<KWTournamentCacheEntry>> make(Kind kind, nlohmann::json body,
                                                                        uint64_t matchID = 0);
  // Registers the five archive classes (once; any thread).
  static void registerClasses();
  static std::string classNameOf(Kind kind);

  KWTournamentCacheEntry(Kind kind, nlohmann::json body, uint64_t matchID, Value value);

  Kind kind() const { return kind_; }
  const Value& value() const { return value_; }
  template <class T>
  const T* get() const {
    return std::get_if<T>(&value_);
  }

  std::string archiveClassName() const override { return classNameOf(kind_); }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  Kind kind_;
  nlohmann::json body_;
  uint64_t matchID_;
  Value value_;
};

}  // namespace tolvan
