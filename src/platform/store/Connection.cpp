/*
 * Wraps one SQLite connection: opening and configuring it, transactions, cached prepared
 * statements, and the conversion between Value and SQLite's column types. A caller prepares a
 * statement, binds its parameters, then either calls run for a change or steps through the rows
 * under a StatementScope. The cache owns the statements, so callers reset them but do not finalize
 * them. The connection does no locking, so its users must keep to one thread at a time.
 */
#include "platform/store/Connection.h"

#include <sqlite3.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/store/StoreError.h"
#include "platform/store/TextFolding.h"

namespace platform::store {

namespace {

// Past this number of distinct SQL texts, the least recently used statement is finalized to make
// room.
constexpr size_t kStatementCacheSize = 200;

// tolvan_fold(text, options): the text folded as TextFolding does; other values pass.
void foldFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  int bytes = sqlite3_value_bytes(argv[0]);
  unsigned options = argc > 1 ? unsigned(sqlite3_value_int(argv[1])) : 0;
  std::string folded = foldText(std::string_view(text ? text : "", size_t(bytes)), options);
  // SQLITE_TRANSIENT makes SQLite copy the text, since `folded` is gone when the function returns.
  sqlite3_result_text(ctx, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

// tolvan_utext(integer): decimal text of the integer's unsigned 64-bit reading.
void unsignedTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // Integers are stored signed, so values from 2^63 up sit in the column as negatives: -1 gives
  // "18446744073709551615".
  auto v = static_cast<uint64_t>(sqlite3_value_int64(argv[0]));
  std::string s = std::to_string(v);
  sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

}  // namespace

Result<std::unique_ptr<Connection>> Connection::open(const std::filesystem::path& path, bool create,
                                                     int busyTimeoutMs) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the detailed error
    // and still has to be closed, after the message has been copied out.
    int ext = db ? sqlite3_extended_errcode(db) : rc;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return storeError(kPersistentStoreOpenError, "Cannot open the store: " + message, ext);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // From here the Connection owns the handle, so each early return below closes it.
  std::unique_ptr<Connection> c(new Connection(db));
  sqlite3_create_function_v2(db, "tolvan_fold", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                             nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "tolvan_utext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                             unsignedTextFunction, nullptr, nullptr, nullptr);
  // journal_mode reads the file header, so a file that is not a database fails here.
  if (auto s = c->exec("PRAGMA journal_mode=WAL", kPersistentStoreOpenError); !s.ok()) return s.error();
  const char* synchronous =
      platform::fileSyncEnabled() ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
  if (auto s = c->exec(synchronous, kPersistentStoreOpenError); !s.ok()) return s.error();
  if (auto s = c->exec("PRAGMA foreign_keys=OFF", kPersistentStoreOpenError); !s.ok()) return s.error();
  return c;
}

Connection::~Connection() {
  // Statements go first: sqlite3_close_v2 keeps the database open for as long as one of them is
  // unfinalized.
  finalizeAll();
  sqlite3_close_v2(db_);
}

void Connection::finalizeAll() {
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.stmt);
  cache_.clear();
  lru_.clear();
}

Result<void> Connection::exec(std::string_view sql, int64_t errorCode) {
  // sqlite3_exec needs a terminated string, which a string_view does not promise. It may hold
  // several statements, run in order up to the first that fails.
  std::string text(sql);
  char* message = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return {};
  std::string what = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return storeError(errorCode ? errorCode : kSQLiteError, what, sqlite3_extended_errcode(db_));
}

// The returned statement belongs to the cache and stays valid until later prepares push it out or
// the connection closes. A cached one comes back as its last user left it, so each user has to
// reset it when done.
Result<sqlite3_stmt*> Connection::prepare(const std::string& sql, int64_t errorCode) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) {
    // splice moves the list node without invalidating iterators, so the position stored in the
    // cache entry stays right.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return lastError(errorCode ? errorCode : kSQLiteError, "Cannot prepare a statement");
  }
  if (cache_.size() >= kStatementCacheSize) {
    // The list's last entry is the SQL text used longest ago. Map and list have to drop it
    // together, or a later lookup would return a finalized statement.
    auto victim = cache_.find(lru_.back());
    sqlite3_finalize(victim->second.stmt);
    cache_.erase(victim);
    lru_.pop_back();
  }
  lru_.push_front(sql);
  cache_.emplace(sql, Cached{stmt, lru_.begin()});
  return stmt;
}

Result<void> Connection::begin() {
  // IMMEDIATE takes the write lock at once, so a busy database shows up here, after the busy
  // timeout, and not halfway through the changes.
  return exec("BEGIN IMMEDIATE", kPersistentStoreSaveError);
}
Result<void> Connection::commit() {
  return exec("COMMIT", kPersistentStoreSaveError);
}

void Connection::rollback() {
  if (sqlite3_get_autocommit(db_)) return;  // SQLite already rolled back (e.g. on a full disk)
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const {
  return sqlite3_get_autocommit(db_) == 0;
}

Error Connection::lastError(int64_t code, std::string_view what) const {
  return storeError(code, std::string(what) + ": " + sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
}

int Connection::lastErrorCode() const {
  return sqlite3_extended_errcode(db_);
}

void Connection::bindValue(sqlite3_stmt* stmt, int index, const Value& value, bool copy) {
  // Without a copy, the caller must keep the value alive and unchanged until the statement has run
  // or the parameter is bound again.
  auto lifetime = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;
  if (value.isInteger()) {
    sqlite3_bind_int64(stmt, index, value.toInt64());
  } else if (value.isDouble()) {
    sqlite3_bind_double(stmt, index, value.toDouble());
  } else if (value.isString()) {
    const auto& s = value.string();
    sqlite3_bind_text(stmt, index, s.data(), int(s.size()), lifetime);
  } else if (value.isBytes()) {
    const auto& b = value.bytes();
    // An empty blob stays a blob (a null pointer would bind NULL).
    static const uint8_t kEmpty = 0;
    sqlite3_bind_blob(stmt, index, b.empty() ? &kEmpty : b.data(), int(b.size()), lifetime);
  } else {
    sqlite3_bind_null(stmt, index);
  }
}

Value Connection::column(sqlite3_stmt* stmt, int index) {
  // Here the type stored in the row decides the result; the overload with an AttributeType
  // converts to the declared type instead.
  switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
      return Value(static_cast<int64_t>(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT: {
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
      return Value(std::string(t, size_t(sqlite3_column_bytes(stmt, index))));
    }
    case SQLITE_BLOB: {
      auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, index));
      return Value(Bytes(b, b + sqlite3_column_bytes(stmt, index)));
    }
    default:
      return Value();
  }
}

Value Connection::column(sqlite3_stmt* stmt, int index, AttributeType type) {
  Value v;
  readColumn(stmt, index, type, v);
  return v;
}

void Connection::readColumn(sqlite3_stmt* stmt, int index, AttributeType type, Value& into) {
  const int stored = sqlite3_column_type(stmt, index);
  // Checked before the type, because SQLite's numeric getters would turn NULL into 0.
  if (stored == SQLITE_NULL) {
    into.setNull();
    return;
  }
  switch (type) {
    case AttributeType::Int16:
    case AttributeType::Int32:
    case AttributeType::Int64:
    case AttributeType::Bool:
      into.setInteger(sqlite3_column_int64(stmt, index));
      return;
    case AttributeType::Double:
    case AttributeType::Date:
      into.setDouble(sqlite3_column_double(stmt, index));
      return;
    case AttributeType::String:
      // A blob found in a string attribute comes back as bytes, not forced into text.
      if (stored == SQLITE_BLOB) {
        into = column(stmt, index);
        return;
      }
      {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        into.setString(t, size_t(sqlite3_column_bytes(stmt, index)));
      }
      return;
    case AttributeType::Bytes: {
      auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, index));
      into.setBytes(b, size_t(sqlite3_column_bytes(stmt, index)));
      return;
    }
  }
  into.setNull();
}

Result<void> Connection::run(sqlite3_stmt* stmt, int64_t errorCode, std::string_view what) {
  int rc = sqlite3_step(stmt);
  // A statement that yields a row also counts as success; the row is dropped, so queries with
  // results have to be stepped by the caller.
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    sqlite3_reset(stmt);
    return {};
  }
  // The error is taken before the reset, while the connection still describes the failed step.
  Error error = lastError(errorCode, what);
  sqlite3_reset(stmt);
  return error;
}

StatementScope::~StatementScope() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    // A reset alone keeps the bindings. Clearing them stops the cached statement from carrying old
    // values, or pointers bound without a copy, into its next use.
    sqlite3_clear_bindings(stmt_);
  }
}

}  // namespace platform::store
