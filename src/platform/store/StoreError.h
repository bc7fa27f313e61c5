#pragma once
// Errors of the object store. They use the system's Cocoa domain with the
// codes its object store reports, and carry SQLite's own result code under
// kSQLiteErrorCodeKey where one caused them.

#include <cstdint>
#include <string_view>

#include "platform/foundation/Error.h"

namespace platform::store {

inline constexpr int64_t kPersistentStoreSaveError = 134030;
inline constexpr int64_t kPersistentStoreOpenError = 134080;
inline constexpr int64_t kPersistentStoreIncompatibleVersionHashError = 134100;
inline constexpr int64_t kMigrationError = 134110;
inline constexpr int64_t kSQLiteError = 134180;
inline constexpr int64_t kPersistentStoreOperationError = 134070;
// An object that was deleted was asked for (its id no longer has a row).
inline constexpr int64_t kObjectInaccessibleError = 133000;

inline constexpr const char* kSQLiteErrorCodeKey = "NSSQLiteErrorDomain";
inline constexpr const char* kStorePathKey = "NSFilePath";

// An error of `code` with a description and, when non-zero, SQLite's result code.
Error storeError(int64_t code, std::string_view description, int sqliteCode = 0);

// SQLite's result code carried by an error, or 0.
int sqliteCodeOf(const Error& error);

// True for conditions that pass (busy, locked, full disk, I/O, no memory):
// the file is sound and must be kept as it is.
bool isTransientSQLiteCode(int sqliteCode);
// True when the file is not a database or is damaged.
bool isCorruptSQLiteCode(int sqliteCode);

}  // namespace platform::store
