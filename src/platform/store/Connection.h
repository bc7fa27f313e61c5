#pragma once
// One SQLite connection of a store, used by one thread at a time: WAL
// journal, prepared statements cached by their text, and the SQL functions the
// predicate compiler calls (text folding, unsigned decimal text).

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/foundation/Result.h"
#include "platform/store/Model.h"
#include "platform/store/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

class Connection {
 public:
  // Opens (creating when `create`) the file in WAL mode with full syncs.
  static Result<std::unique_ptr<Connection>> open(const std::filesystem::path& path, bool create,
                                                  int busyTimeoutMs);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs constant SQL (schema, pragmas) with no parameters.
  Result<void> exec(std::string_view sql, int64_t errorCode = 0);
  // A cached statement for `sql`, reset and with no bindings.
  Result<sqlite3_stmt*> prepare(const std::string& sql, int64_t errorCode = 0);

  Result<void> begin();
  Result<void> commit();
  // Never fails the caller: a failed rollback leaves SQLite's own recovery.
  void rollback();
  bool inTransaction() const;

  // An error of `code` describing the connection's last failure.
  Error lastError(int64_t code, std::string_view what) const;
  int lastErrorCode() const;
  sqlite3* handle() const { return db_; }

  // Binds a copy of the value.
  static void bind(sqlite3_stmt* stmt, int index, const Value& value) { bindValue(stmt, index, value, true); }
  // Binds without copying text and bytes: the value must outlive the statement's run.
  static void bindStatic(sqlite3_stmt* stmt, int index, const Value& value) {
    bindValue(stmt, index, value, false);
  }
  static Value column(sqlite3_stmt* stmt, int index, AttributeType type);
  // The same into an existing value (a row read into an object).
  static void readColumn(sqlite3_stmt* stmt, int index, AttributeType type, Value& into);
  static Value column(sqlite3_stmt* stmt, int index);  // as stored
  // Steps a statement that returns no rows; then resets it.
  Result<void> run(sqlite3_stmt* stmt, int64_t errorCode, std::string_view what);

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  void finalizeAll();
  static void bindValue(sqlite3_stmt* stmt, int index, const Value& value, bool copy);

  sqlite3* db_ = nullptr;
  struct Cached {
    sqlite3_stmt* stmt;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, Cached> cache_;
  std::list<std::string> lru_;  // most recently used first
};

// Resets a statement when the scope ends.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* s) : stmt_(s) {}
  ~StatementScope();
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace platform::store
