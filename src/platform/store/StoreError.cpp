/*
 * Builds the store's errors and sorts SQLite's result codes into passing conditions and damage. A
 * code travels in the error's user info, and sqliteCodeOf takes it out again for the two tests.
 */
#include "platform/store/StoreError.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/JSONNumbers.h"

namespace platform::store {

Error storeError(int64_t code, std::string_view description, int sqliteCode) {
  nlohmann::json info = {{kLocalizedDescriptionKey, std::string(description)}};
  // Zero means no SQLite cause, so the key is left out and sqliteCodeOf gives 0 again.
  if (sqliteCode != 0) info[kSQLiteErrorCodeKey] = sqliteCode;
  return Error(kCocoaErrorDomain, code, info);
}

int sqliteCodeOf(const Error& error) {
  auto it = error.userInfo().find(kSQLiteErrorCodeKey);
  if (it == error.userInfo().end() || !it->is_number_integer()) return 0;
  return jsonInteger<int>(*it).value_or(0);
}

bool isTransientSQLiteCode(int sqliteCode) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_READ is
  // 266, and 266 & 0xff is 10, SQLITE_IOERR.
  switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

bool isCorruptSQLiteCode(int sqliteCode) {
  int primary = sqliteCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace platform::store
