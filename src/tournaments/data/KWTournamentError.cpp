/*
 * Builds and recognises errors of the tournament domain: a server text is turned into a type, the
 * type becomes the error's code, and the two predicates read domain and code back.
 */
#include "tournaments/data/KWTournamentError.h"

namespace tolvan {

platform::Error KWTournamentError::tournamentErrorFromString(const std::string& text) {
  if (text == "error_server") return tournamentErrorOfType(KWTournamentErrorTypeServer);
  if (text == "error_tournament_not_exist") return tournamentErrorOfType(KWTournamentErrorTypeNotExist);
  return tournamentErrorOfType(KWTournamentErrorTypeOther);
}

platform::Error KWTournamentError::tournamentErrorOfType(KWTournamentErrorType type) {
  return platform::Error(kKWTournamentErrorDomain, type);
}

bool KWTournamentError::isTournamentError(const platform::Error& error) {
  return error.domain() == kKWTournamentErrorDomain;
}

bool KWTournamentError::isTournamentErrorOfType(const platform::Error& error, KWTournamentErrorType type) {
  // The domain is tested first because another domain can use the same number as a code.
  return isTournamentError(error) && error.code() == type;
}

}  // namespace tolvan
