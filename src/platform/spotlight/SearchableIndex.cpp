/*
 * Stores searchable items in one SQLite table and answers word-prefix searches over them through
 * an FTS5 index. Queued changes run one after another on queue_ and end in indexNow,
 * deleteDomainsNow or a plain DELETE, while searches and counts run directly on the calling
 * thread. The constructor opens the connection once and leaves either db_ or openError_ set, so
 * later calls test db_ before they touch it. Both routes take mutex_ around their use of the
 * connection, because Connection opens SQLite without locking of its own.
 */
#include "platform/spotlight/SearchableIndex.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UUID.h"
#include "platform/store/Connection.h"

namespace platform::spotlight {
namespace {

using store::Connection;
using store::StatementScope;

constexpr const char* kErrorDomain = "com.tolvan.spotlight";
// Also handed to Connection as the code for its errors. It must not be 0, which exec and prepare
// there replace with their own default code.
constexpr int64_t kIndexError = 1;

// The items and, over their titles and descriptions, an FTS5 index that
// reads the text from the items table (external content) and is kept in
// step by triggers.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS items(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL UNIQUE,
  domain TEXT NOT NULL,
  content_type TEXT NOT NULL,
  title TEXT,
  description TEXT,
  related TEXT);
CREATE INDEX IF NOT EXISTS items_domain ON items(domain);
CREATE VIRTUAL TABLE IF NOT EXISTS items_text USING fts5(
  title, description, content='items', content_rowid='id', tokenize='unicode61 remove_diacritics 2');
CREATE TRIGGER IF NOT EXISTS items_ai AFTER INSERT ON items BEGIN
  INSERT INTO items_text(rowid, title, description) VALUES (new.id, new.title, new.description);
END;
CREATE TRIGGER IF NOT EXISTS items_ad AFTER DELETE ON items BEGIN
  INSERT INTO items_text(items_text, rowid, title, description) VALUES ('delete', old.id, old.title, old.description);
END;
CREATE TRIGGER IF NOT EXISTS items_au AFTER UPDATE ON items BEGIN
  INSERT INTO items_text(items_text, rowid, title, description) VALUES ('delete', old.id, old.title, old.description);
  INSERT INTO items_text(rowid, title, description) VALUES (new.id, new.title, new.description);
END;
)";

// An upsert rather than INSERT OR REPLACE: the row keeps its id and the update trigger fires with
// the old text, which FTS5 needs to remove the old words. A replace would skip the delete trigger
// unless recursive triggers were turned on.
constexpr const char* kUpsert =
    "INSERT INTO items(uid, domain, content_type, title, description, related) VALUES (?1, ?2, ?3, ?4, ?5, "
    "?6) "
    "ON CONFLICT(uid) DO UPDATE SET domain = excluded.domain, content_type = excluded.content_type, "
    "title = excluded.title, description = excluded.description, related = excluded.related";
// Whole statements rather than a column list joined at run time: each is one
// constant with its explicit columns, and readItem() reads them in this order.
constexpr const char* kSearch =
    "SELECT items.uid, items.domain, items.content_type, items.title, items.description, items.related"
    " FROM items_text JOIN items ON items.id = items_text.rowid"
    " WHERE items_text MATCH ?1 ORDER BY items_text.rank LIMIT ?2";
// Ordering by id gives the order of first insertion; an item indexed again keeps its id and so its
// place.
constexpr const char* kItemsInDomain =
    "SELECT items.uid, items.domain, items.content_type, items.title, items.description, items.related"
    " FROM items WHERE domain = ?1 ORDER BY id";

// Keeps a missing text apart from an empty one: the first is stored as NULL and read back as
// nullopt, the second as "".
store::Value optionalText(const std::optional<std::string>& text) {
  return text ? store::Value(*text) : store::Value(nullptr);
}

// A text column into `out`, in place; false (and `out` untouched) for NULL.
bool readText(sqlite3_stmt* stmt, int index, std::string& out) {
  if (sqlite3_column_type(stmt, index) == SQLITE_NULL) return false;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  // The text is fetched before its length, so that the byte count is that of the UTF-8 form just
  // produced.
  out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, index)));
  return true;
}

void readText(sqlite3_stmt* stmt, int index, std::optional<std::string>& out) {
  // emplace() makes an empty string for the other overload to fill; a NULL column takes it away
  // again, so no stale value survives.
  if (!readText(stmt, index, out.emplace())) out.reset();
}

// A row into the item in place: a search's rows are copied once, into the
// list it returns.
void readItem(sqlite3_stmt* stmt, SearchableItem& item) {
  // The column numbers follow the SELECT lists of kSearch and kItemsInDomain, so a change to
  // either list has to be made here too.
  readText(stmt, 0, item.uniqueIdentifier);
  readText(stmt, 1, item.domainIdentifier);
  readText(stmt, 2, item.attributeSet.contentType);  // kContentTypeItem where NULL
  readText(stmt, 3, item.attributeSet.title);
  readText(stmt, 4, item.attributeSet.contentDescription);
  readText(stmt, 5, item.attributeSet.relatedUniqueIdentifier);
}

Error indexError(const std::string& what) {
  return Error::described(kErrorDomain, kIndexError, what);
}

}  // namespace

SearchableIndex& SearchableIndex::defaultSearchableIndex() {
  // A function-local static: the first caller opens the file, and concurrent first callers wait
  // for that one construction.
  static SearchableIndex index(appPaths().caches() / "com.tolvan.spotlight" / "index.sqlite");
  return index;
}

bool SearchableIndex::isIndexingAvailable() {
  return defaultSearchableIndex().isAvailable();
}

SearchableIndex::SearchableIndex(std::filesystem::path file)
    : queue_(std::make_unique<SerialQueue>("com.tolvan.spotlight.index")) {
  // Runs before any work can be queued, so open() needs no lock. openError_ does not change
  // afterwards, which is why isAvailable() can read it without one.
  openError_ = open(file);
}

SearchableIndex::~SearchableIndex() {
  // Queued blocks capture `this` and use db_ and mutex_, so they have to finish while both still
  // exist.
  queue_.reset();  // runs what is queued first
}

std::optional<Error> SearchableIndex::open(const std::filesystem::path& file) {
  std::filesystem::path path = file.empty() ? std::filesystem::path(":memory:") : file;
  if (!file.empty()) {
    // A failure here is not reported by itself; if the directory is really missing, opening the
    // database below fails and gives the error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  auto db = Connection::open(path, true, 5000);
  if (!db) return db.error();
  // A cache: a crash may lose the last writes, never the file.
  if (auto s =
          (*db)->exec(platform::fileSyncEnabled() ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=OFF");
      !s.ok())
    return s.error();
  if (auto s = (*db)->exec(kSchema); !s.ok()) return s.error();
  // Set only after the schema is in place, so a non-null db_ means the tables and triggers exist.
  // On the earlier returns the local connection closes itself.
  db_ = std::move(*db);
  return std::nullopt;
}

// Quoting makes operators such as OR, NEAR or * plain text, and the space between two phrases is
// FTS5's implicit AND. For example, `arena see` becomes `"arena"* "see"*`, and `"hi"` with its
// quotes becomes `"""hi"""*`.
std::string SearchableIndex::matchExpression(const std::string& text) {
  std::string out;
  size_t i = 0;
  // The casts to unsigned char in this loop matter for UTF-8: bytes from 0x80 up can be negative
  // as plain char, which isspace does not accept.
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Only trailing blanks were left. Without this stop an empty phrase would be added at the end;
    // blank text therefore gives an empty expression.
    if (start == i) break;
    std::string word;
    for (char c : std::string_view(text).substr(start, i - start)) {
      word += c;
      if (c == '"') word += '"';
    }
    if (!out.empty()) out += ' ';
    out += '"' + word + "\"*";
  }
  return out;
}

std::optional<Error> SearchableIndex::indexNow(const std::vector<SearchableItem>& items) {
  std::lock_guard lock(mutex_);
  // Without a connection the reason found at opening is returned for each call; nothing tries to
  // open the file again.
  if (!db_) return openError_.value_or(indexError("The index is not open."));
  if (auto s = db_->begin(); !s.ok()) return s.error();
  for (const auto& item : items) {
    // The statement is prepared once and then comes from the connection's cache, so asking for it
    // per item is cheap. run() resets it but keeps its bindings, which is why all six parameters
    // are bound each time.
    auto stmt = db_->prepare(kUpsert, kIndexError);
    if (!stmt) {
      db_->rollback();
      return stmt.error();
    }
    // An item without an identifier gets a fresh one on each call, so indexing it twice leaves two
    // rows. Two items with the same identifier in one list leave one row, holding the later
    // values.
    std::string uid = item.uniqueIdentifier.empty() ? newUUIDString() : item.uniqueIdentifier;
    Connection::bind(*stmt, 1, uid);
    Connection::bind(*stmt, 2, item.domainIdentifier);
    Connection::bind(*stmt, 3, item.attributeSet.contentType);
    Connection::bind(*stmt, 4, optionalText(item.attributeSet.title));
    Connection::bind(*stmt, 5, optionalText(item.attributeSet.contentDescription));
    Connection::bind(*stmt, 6, optionalText(item.attributeSet.relatedUniqueIdentifier));
    if (auto s = db_->run(*stmt, kIndexError, "index an item"); !s.ok()) {
      // One failing item undoes the whole list, so the index keeps its state from before the call.
      db_->rollback();
      return s.error();
    }
  }
  if (auto s = db_->commit(); !s.ok()) return s.error();
  return std::nullopt;
}

std::optional<Error> SearchableIndex::deleteDomainsNow(const std::vector<std::string>& domains) {
  std::lock_guard lock(mutex_);
  if (!db_) return openError_.value_or(indexError("The index is not open."));
  if (auto s = db_->begin(); !s.ok()) return s.error();
  for (const auto& domain : domains) {
    // A domain that holds no items deletes nothing and counts as success.
    auto stmt = db_->prepare("DELETE FROM items WHERE domain = ?1", kIndexError);
    if (!stmt) {
      db_->rollback();
      return stmt.error();
    }
    Connection::bind(*stmt, 1, domain);
    if (auto s = db_->run(*stmt, kIndexError, "delete a domain"); !s.ok()) {
      db_->rollback();
      return s.error();
    }
  }
  if (auto s = db_->commit(); !s.ok()) return s.error();
  return std::nullopt;
}

void SearchableIndex::indexSearchableItems(std::vector<SearchableItem> items, Completion completion) {
  queue_->async([this, items = std::move(items), completion = std::move(completion)] {
    // indexNow has released mutex_ by the time the completion runs, so the completion may search
    // or count on this index.
    auto error = indexNow(items);
    if (completion) completion(error);
  });
}

void SearchableIndex::deleteSearchableItemsWithDomainIdentifiers(std::vector<std::string> domains,
                                                                 Completion completion) {
  queue_->async([this, domains = std::move(domains), completion = std::move(completion)] {
    auto error = deleteDomainsNow(domains);
    if (completion) completion(error);
  });
}

void SearchableIndex::deleteAllSearchableItems(Completion completion) {
  queue_->async([this, completion = std::move(completion)] {
    std::optional<Error> error;
    {
      // The inner block ends the lock before the completion is called, as with the other two
      // operations.
      std::lock_guard lock(mutex_);
      if (!db_) {
        error = openError_.value_or(indexError("The index is not open."));
      } else if (auto s = db_->exec("DELETE FROM items", kIndexError); !s.ok()) {
        error = s.error();
      }
    }
    if (completion) completion(error);
  });
}

void SearchableIndex::waitUntilIdle() {
  // The queue runs its blocks in order, so an empty one that has run proves that those queued
  // before it are done.
  queue_->sync([] {});
}

std::vector<SearchableItem> SearchableIndex::search(const std::string& text, size_t limit) const {
  std::vector<SearchableItem> out;
  const std::string expression = matchExpression(text);
  // An empty string is not a valid FTS5 query, so blank text ends here without reaching SQLite.
  if (expression.empty() || limit == 0) return out;
  std::lock_guard lock(mutex_);
  if (!db_) return out;
  auto stmt = db_->prepare(kSearch, kIndexError);
  if (!stmt) return out;
  // Declared after the lock and so destroyed before it: the cached statement is reset while mutex_
  // is still held. A SELECT left unreset would keep its read transaction open.
  StatementScope scope(*stmt);
  Connection::bind(*stmt, 1, expression);
  Connection::bind(*stmt, 2, static_cast<int64_t>(limit));
  // Caps the memory taken up front at 256 items, however large the limit; a longer result grows
  // the list as usual.
  out.reserve(std::min<size_t>(limit, 256));
  while (sqlite3_step(*stmt) == SQLITE_ROW) readItem(*stmt, out.emplace_back());
  return out;
}

std::vector<SearchableItem> SearchableIndex::itemsInDomain(const std::string& domain) const {
  std::vector<SearchableItem> out;
  std::lock_guard lock(mutex_);
  // This and the other read methods report no error: a failed open or prepare looks like an index
  // without matches.
  if (!db_) return out;
  auto stmt = db_->prepare(kItemsInDomain, kIndexError);
  if (!stmt) return out;
  StatementScope scope(*stmt);
  Connection::bind(*stmt, 1, domain);
  while (sqlite3_step(*stmt) == SQLITE_ROW) readItem(*stmt, out.emplace_back());
  return out;
}

size_t SearchableIndex::count() const {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  auto stmt = db_->prepare("SELECT count(*) FROM items", kIndexError);
  if (!stmt) return 0;
  StatementScope scope(*stmt);
  return sqlite3_step(*stmt) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(*stmt, 0)) : 0;
}

}  // namespace platform::spotlight
