// The chat search index beside raw SQLite on the same rows:
//  - searching 100,000 indexed messages for a word (the index answers from
//    its FTS5 table) beside the same FTS5 query written by hand, and beside
//    a LIKE scan of the same rows;
//  - indexing one arriving message (an upsert of its chat's item, FTS5 kept
//    in step by triggers) beside a plain write of the same row to a table
//    without full text, on the same file settings, and beside the same
//    upsert by hand into a table that FTS5 follows (the floor of any index
//    SQLite's full text keeps).
// Each reports ratio = index time / raw time.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/spotlight/SearchableIndex.h"

namespace {

namespace fs = std::filesystem;
using platform::spotlight::SearchableIndex;
using platform::spotlight::SearchableItem;

const int kMessages = bench::sized(100000, 1000);

fs::path freshDir() {
  std::string tmpl = (fs::temp_directory_path() / "tolvan-search-bench-XXXXXX").string();
  return fs::path(mkdtemp(tmpl.data()));
}

const char* kWords[] = {"arena", "season", "clan", "raid",  "tonight", "ready", "team",
                        "match", "win",    "lose", "hello", "thanks",  "later", "maybe",
                        "play",  "rank",   "gold", "boss",  "quest",   "map"};

// One message in two thousand (50 in all) holds the word searched for, so a
// scan reads every row.
SearchableItem message(int i) {
  SearchableItem item;
  item.uniqueIdentifier = "m" + std::to_string(i);
  item.domainIdentifier = "com.tolvan.zub.chats";
  item.attributeSet.title = "Player " + std::to_string(i % 997);
  std::string text;
  for (int w = 0; w < 8; ++w) text += std::string(kWords[(i * 7 + w * 13) % 20]) + " ";
  if (i % 2000 == 0) text += "zephyr";
  item.attributeSet.contentDescription = text;
  return item;
}

sqlite3* openRaw(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  return db;
}

size_t runRows(sqlite3_stmt* stmt) {
  size_t rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
    ++rows;
  }
  sqlite3_reset(stmt);
  return rows;
}

struct Corpus {
  fs::path dir = freshDir();
  SearchableIndex index{dir / "index.sqlite"};
  sqlite3* raw = nullptr;
  Corpus() {
    std::vector<SearchableItem> items;
    items.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) items.push_back(message(i));
    index.indexNow(items);
    raw = openRaw(dir / "index.sqlite");  // the same rows, read by hand
  }
  ~Corpus() {
    sqlite3_close_v2(raw);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Corpus& corpus() {
  static Corpus c;
  return c;
}

void searchBeside(benchmark::State& state, const char* rawSql, const char* rawParameter,
                  const char* limitName) {
  auto& c = corpus();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(c.raw, rawSql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  size_t hits = 0, rawHits = 0;
  bench::runPaired(
      state, [&] { hits = c.index.search("zephyr", 50).size(); },
      [&] {
        sqlite3_bind_text(stmt, 1, rawParameter, -1, SQLITE_STATIC);
        rawHits = runRows(stmt);
      },
      "index_ms", limitName);
  sqlite3_finalize(stmt);
  // Every message that holds the word, up to the 50 asked for (the smoke
  // run's thousand messages hold one).
  const size_t holding = std::min<size_t>(50, (kMessages + 1999) / 2000);
  if (hits != holding || rawHits != holding) state.SkipWithError("the two sides found different rows");
}

void BM_SearchBesideRawFts(benchmark::State& state) {
  searchBeside(
      state,
      "SELECT items.uid, items.domain, items.content_type, items.title, items.description, items.related "
      "FROM items_text JOIN items ON items.id = items_text.rowid WHERE items_text MATCH ?1 "
      "ORDER BY items_text.rank LIMIT 50",
      "\"zephyr\"*", "raw_fts_ms");
}
BENCHMARK(BM_SearchBesideRawFts)->Unit(benchmark::kMillisecond);

void BM_SearchBesideLikeScan(benchmark::State& state) {
  searchBeside(state,
               "SELECT uid, domain, content_type, title, description, related FROM items "
               "WHERE title LIKE ?1 OR description LIKE ?1 LIMIT 50",
               "%zephyr%", "like_scan_ms");
}
BENCHMARK(BM_SearchBesideLikeScan)->Unit(benchmark::kMillisecond);

void BM_IndexOneMessageBesidePlainWrite(benchmark::State& state) {
  auto dir = freshDir();
  {
    SearchableIndex index(dir / "index.sqlite");
    std::vector<SearchableItem> chats;
    for (int i = 0; i < 1000; ++i) chats.push_back(message(i));
    index.indexNow(chats);
    sqlite3* plain = openRaw(dir / "plain.sqlite");
    sqlite3_exec(plain,
                 "CREATE TABLE items(id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, domain TEXT NOT NULL, "
                 "content_type TEXT NOT NULL, title TEXT, description TEXT, related TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v3(
        plain,
        "INSERT INTO items(uid, domain, content_type, title, description, related) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(uid) DO UPDATE SET title = excluded.title, "
        "description = excluded.description",
        -1, SQLITE_PREPARE_PERSISTENT, &write, nullptr);
    int n = 0;
    bench::runPaired(
        state,
        [&] {
          // A message arrives in one of the chats: its item is replaced.
          auto item = message(n % 1000);
          item.attributeSet.contentDescription = "new message " + std::to_string(n);
          index.indexNow({item});
        },
        [&] {
          auto item = message(n % 1000);
          std::string text = "new message " + std::to_string(n);
          sqlite3_exec(plain, "BEGIN", nullptr, nullptr, nullptr);
          sqlite3_bind_text(write, 1, item.uniqueIdentifier.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(write, 2, item.domainIdentifier.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(write, 3, item.attributeSet.contentType.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(write, 4, item.attributeSet.title->c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(write, 5, text.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_null(write, 6);
          sqlite3_step(write);
          sqlite3_reset(write);
          sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);
          ++n;
        },
        "index_ms", "plain_write_ms");
    sqlite3_finalize(write);
    sqlite3_close_v2(plain);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_IndexOneMessageBesidePlainWrite)->Unit(benchmark::kMicrosecond);

// The floor of any index kept by SQLite's full text: the same upsert written
// by hand into a table whose FTS5 index (external content, kept in step by
// triggers, the same tokenizer) follows it, on the same file settings. The
// plain write above has no full text to keep; this one pays what FTS5 itself
// costs for the old text's removal and the new text's insertion.
void BM_IndexOneMessageBesideRawFtsWrite(benchmark::State& state) {
  auto dir = freshDir();
  {
    SearchableIndex index(dir / "index.sqlite");
    std::vector<SearchableItem> chats;
    for (int i = 0; i < 1000; ++i) chats.push_back(message(i));
    index.indexNow(chats);
    sqlite3* raw = openRaw(dir / "raw.sqlite");
    sqlite3_exec(raw, R"(
CREATE TABLE items(id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, domain TEXT NOT NULL,
  content_type TEXT NOT NULL, title TEXT, description TEXT, related TEXT);
CREATE INDEX items_domain ON items(domain);
CREATE VIRTUAL TABLE items_text USING fts5(
  title, description, content='items', content_rowid='id', tokenize='unicode61 remove_diacritics 2');
CREATE TRIGGER items_ai AFTER INSERT ON items BEGIN
  INSERT INTO items_text(rowid, title, description) VALUES (new.id, new.title, new.description);
END;
CREATE TRIGGER items_au AFTER UPDATE ON items BEGIN
  INSERT INTO items_text(items_text, rowid, title, description) VALUES ('delete', old.id, old.title, old.description);
  INSERT INTO items_text(rowid, title, description) VALUES (new.id, new.title, new.description);
END;)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v3(
        raw,
        "INSERT INTO items(uid, domain, content_type, title, description, related) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(uid) DO UPDATE SET title = excluded.title, "
        "description = excluded.description",
        -1, SQLITE_PREPARE_PERSISTENT, &write, nullptr);
    auto put = [&](const SearchableItem& item, const std::string& text) {
      sqlite3_bind_text(write, 1, item.uniqueIdentifier.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(write, 2, item.domainIdentifier.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(write, 3, item.attributeSet.contentType.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(write, 4, item.attributeSet.title->c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(write, 5, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_null(write, 6);
      sqlite3_step(write);
      sqlite3_reset(write);
    };
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& item : chats) put(item, *item.attributeSet.contentDescription);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    int n = 0;
    bench::runPaired(
        state,
        [&] {
          auto item = message(n % 1000);
          item.attributeSet.contentDescription = "new message " + std::to_string(n);
          index.indexNow({item});
        },
        [&] {
          auto item = message(n % 1000);
          sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
          put(item, "new message " + std::to_string(n));
          sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
          ++n;
        },
        "index_ms", "raw_fts_write_ms");
    sqlite3_finalize(write);
    sqlite3_close_v2(raw);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_IndexOneMessageBesideRawFtsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
