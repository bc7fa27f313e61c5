#pragma once
// The tournament error domain: the server texts of the tournament API that
// the common error table does not know.

#include <string>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWTournamentErrorDomain = "com.tolvan.quorvalen.client.tournament.error";

enum KWTournamentErrorType : int64_t {
  KWTournamentErrorTypeOther = 0,
  KWTournamentErrorTypeServer = 1,
  KWTournamentErrorTypeNotExist = 2,
};

struct KWTournamentError {
  // "error_server" 1, "error_tournament_not_exist" 2, any other text 0.
  static platform::Error tournamentErrorFromString(const std::string& text);
  static platform::Error tournamentErrorOfType(KWTournamentErrorType type);
  static bool isTournamentError(const platform::Error& error);
  static bool isTournamentErrorOfType(const platform::Error& error, KWTournamentErrorType type);
};

}  // namespace tolvan
