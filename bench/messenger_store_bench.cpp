// The messenger store's entity operations beside raw SQLite on the same file
// settings, each pair timed in the same iterations (ratio = store / raw):
//  - 10,000 incoming messages of 200 chats saved through the entities
//    (get-or-create the chats, get-or-create the messages, set each chat's
//    latest message, one save) beside the same rows written with prepared
//    statements in one transaction;
//  - the newest 50 messages of one chat out of 1,000,000 (the history query)
//    beside the same query on the (chat, time) index;
//  - the unread chat count over 1,000 chats beside one SQL count.
// The incoming batch also reports cpu_ratio, each side on the CPU clock of
// the thread doing its work (the store's writer, the caller for raw SQLite):
// both wait for one commit's sync to a shared disk, which the wall ratio
// carries as noise.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/PersistentStore.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"
#include "store/MoxModel.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::store;
using tolvan::KWChatObjectID;
using tolvan::KWMessageObjectID;
using tolvan::MoxChat;
using tolvan::MoxMessage;
using Clock = std::chrono::steady_clock;

// mkdtemp overwrites the six X's in place, so the template has to be a mutable string. Each call
// makes a new directory, which the caller removes.
fs::path freshDir() {
  std::string tmpl = (fs::temp_directory_path() / "tolvan-mox-bench-XXXXXX").string();
  return fs::path(mkdtemp(tmpl.data()));
}

// NOMUTEX leaves out the connection's own lock, so a handle stays with one thread at a time. The
// journal and sync settings decide what a commit costs and are part of what is compared. The
// caller closes the handle once its statements are finalized.
sqlite3* openRaw(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return db;
}

// Opening the store through the model puts its tables in the file, and the handle is dropped at
// once. Raw connections then fill those same tables and never create any of their own.
fs::path emptyStore(const fs::path& dir, const std::string& name) {
  auto path = dir / name;
  (void)PersistentStore::open(path, tolvan::moxModel());
  return path;
}

// Aborts when the SQL does not compile, so a table or column renamed in the model stops the run
// here. The caller finalizes the statement.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) abort();
  return st;
}

// 200 chats × 50 messages give the 10,000 of the benchmark's name; the small run has 10 × 5 = 50.
const int kChats = bench::sized(200, 10);
const int kMessagesPerChat = bench::sized(50, 5);
const std::vector<uint8_t> kBody(120, 'b');

// The incoming batch: chat c (1-based) gets server ids c * 100000 + 1 ...
std::vector<KWMessageObjectID> incomingIDs() {
  // Ids come out grouped by chat and rising within it, for example 300001, 300002 and on for chat
  // 3. Both writers rely on that: the raw one looks a chat up when the chat id changes, and both
  // take the last message of a group as the latest.
  std::vector<KWMessageObjectID> ids;
  for (int c = 1; c <= kChats; ++c) {
    for (int i = 1; i <= kMessagesPerChat; ++i)
      ids.emplace_back(KWChatObjectID(c, 1), uint64_t(c) * 100000 + i, 0);
  }
  return ids;
}

// Returns the writer thread's CPU time for the whole batch and its save.
bench::ThreadCpuClock::duration storeIncoming(ObjectContext& ctx, const std::vector<KWMessageObjectID>& ids) {
  bench::ThreadCpuClock::duration cpu{};
  ctx.performAndWait([&] {
    // Read inside the block because the thread clock counts only the thread that reads it. Started
    // outside, it could subtract one thread's time from another's.
    const auto start = bench::ThreadCpuClock::now();
    std::vector<KWChatObjectID> chatIDs;
    for (int c = 1; c <= kChats; ++c) chatIDs.emplace_back(c, 1);
    // Chats come before messages because the message lookup is handed the chat map.
    auto chats = MoxChat::getOrCreateChatMapWithChatObjectIDArr(chatIDs, ctx);
    auto messages = MoxMessage::getOrCreateMessageMapWithMessageIDArr(ids, chats, ctx);
    for (const auto& id : ids) {
      auto m = messages.at(id);
      m.setFromUserIDValue(int64_t(id.chatID().chatID()));
      m.setMessageTypeValue(1);
      m.setMessageValue(kBody);
      // The id doubles as the time in seconds, so message 200050 is later than 200049 and the
      // order by time follows the order by id.
      m.setCreateTimeValue(platform::WallTime(std::chrono::seconds(int64_t(id.messageID()))));
      auto chat = chats.at(id.chatID());
      // Set again for every message of the chat; since ids rise, the last call leaves the newest
      // one linked. The raw side reaches the same end with one update per chat.
      chat.setLatestMessage(m);
      chat.setLatestVerifiedMessage(m);
      chat.setLatestMessageTimeValue(m.createTimeValue());
    }
    // The save lies within the measured span, so its work on this thread counts. A failed save
    // aborts, as its time would stand for rows never written.
    if (!ctx.save().ok()) abort();
    cpu = bench::ThreadCpuClock::now() - start;
  });
  return cpu;
}

// The same rows by hand: find or insert each chat (and its user), insert the
// messages, point the chat at its latest one.
void rawIncoming(sqlite3* db, const std::vector<KWMessageObjectID>& ids) {
  // One transaction around all rows means one commit to sync instead of one per statement.
  // IMMEDIATE takes the write lock now and not at the first insert.
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  auto findChat = prepare(db, "SELECT Z_PK FROM \"MoxChat\" WHERE \"chatID\" = ? AND \"chatType\" = ?");
  auto insertChat =
      prepare(db,
              "INSERT INTO \"MoxChat\" (Z_PK, \"chatID\", \"chatType\", \"currentSeq\", \"flag\", "
              "\"status\") VALUES (?, ?, ?, 0, 0, 0)");
  auto findUser = prepare(db, "SELECT Z_PK FROM \"MoxUser\" WHERE \"userID\" = ?");
  auto insertUser = prepare(db, "INSERT INTO \"MoxUser\" (Z_PK, \"userID\", \"status\") VALUES (?, ?, 0)");
  auto findMessage = prepare(db,
                             "SELECT Z_PK FROM \"MoxMessage\" WHERE \"chatID\" = ? AND \"chatType\" = ? AND "
                             "\"messageID\" = ?");
  auto insertMessage =
      prepare(db,
              "INSERT INTO \"MoxMessage\" (Z_PK, \"chatID\", \"chatType\", \"messageID\", "
              "\"seqID\", \"fromUserID\", \"messageType\", \"message\", \"createTime\", \"flag\", "
              "\"status\") VALUES (?, ?, ?, ?, 0, ?, 1, ?, ?, 0, 0)");
  auto updateChat = prepare(db,
                            "UPDATE \"MoxChat\" SET \"latestMessage\" = ?, \"latestVerifiedMessage\" = ?, "
                            "\"latestMessageTime\" = ? WHERE Z_PK = ?");
  // Primary keys are counted from 1 without asking the tables, which holds only for a file that
  // starts empty. Filling the same file a second time with new ids would collide with the keys
  // already there.
  int64_t nextChat = 1, nextUser = 1, nextMessage = 1;
  int64_t chatPK = 0, latestPK = 0;
  double latestTime = 0;
  // Zero means no chat yet. Chat ids start at 1, so the first message always takes the branch that
  // looks its chat up.
  uint64_t currentChat = 0;
  // Writes the finished chat's latest message once its group ends. It does nothing before the
  // first chat, while chatPK is still 0, and it has to run once more after the loop, or the last
  // chat would keep no latest message.
  auto flushChat = [&] {
    if (!chatPK) return;
    sqlite3_bind_int64(updateChat, 1, latestPK);
    sqlite3_bind_int64(updateChat, 2, latestPK);
    sqlite3_bind_double(updateChat, 3, latestTime);
    sqlite3_bind_int64(updateChat, 4, chatPK);
    sqlite3_step(updateChat);
    sqlite3_reset(updateChat);
  };
  for (const auto& id : ids) {
    // Grouped ids bring the loop in here once per chat: 200 times for 10,000 messages.
    if (id.chatID().chatID() != currentChat) {
      flushChat();
      currentChat = id.chatID().chatID();
      sqlite3_bind_int64(findUser, 1, int64_t(currentChat));
      if (sqlite3_step(findUser) != SQLITE_ROW) {
        sqlite3_bind_int64(insertUser, 1, nextUser++);
        sqlite3_bind_int64(insertUser, 2, int64_t(currentChat));
        sqlite3_step(insertUser);
        sqlite3_reset(insertUser);
      }
      // Reset whether or not a row was found: SQLite refuses new bindings on a statement that has
      // been stepped and not reset.
      sqlite3_reset(findUser);
      sqlite3_bind_int64(findChat, 1, int64_t(currentChat));
      sqlite3_bind_int64(findChat, 2, 1);
      if (sqlite3_step(findChat) == SQLITE_ROW) {
        chatPK = sqlite3_column_int64(findChat, 0);
      } else {
        chatPK = nextChat++;
        sqlite3_bind_int64(insertChat, 1, chatPK);
        sqlite3_bind_int64(insertChat, 2, int64_t(currentChat));
        sqlite3_bind_int64(insertChat, 3, 1);
        sqlite3_step(insertChat);
        sqlite3_reset(insertChat);
      }
      sqlite3_reset(findChat);
    }
    sqlite3_bind_int64(findMessage, 1, int64_t(currentChat));
    sqlite3_bind_int64(findMessage, 2, 1);
    sqlite3_bind_int64(findMessage, 3, int64_t(id.messageID()));
    // Only the row's existence matters, so it is kept as a bool and the statement can be reset
    // before the branch.
    bool stored = sqlite3_step(findMessage) == SQLITE_ROW;
    sqlite3_reset(findMessage);
    // In a fresh file with distinct ids this is never taken. The lookup is made all the same, so
    // the raw side also pays for get-or-create.
    if (stored) continue;
    latestPK = nextMessage++;
    latestTime = double(id.messageID());
    sqlite3_bind_int64(insertMessage, 1, latestPK);
    sqlite3_bind_int64(insertMessage, 2, int64_t(currentChat));
    sqlite3_bind_int64(insertMessage, 3, 1);
    sqlite3_bind_int64(insertMessage, 4, int64_t(id.messageID()));
    sqlite3_bind_int64(insertMessage, 5, int64_t(currentChat));
    // SQLITE_STATIC lets SQLite read the bytes where they lie without copying them. That is
    // allowed because kBody is a constant that outlives the statement.
    sqlite3_bind_blob(insertMessage, 6, kBody.data(), int(kBody.size()), SQLITE_STATIC);
    sqlite3_bind_double(insertMessage, 7, latestTime);
    sqlite3_step(insertMessage);
    sqlite3_reset(insertMessage);
  }
  flushChat();
  for (auto st : {findChat, insertChat, findUser, insertUser, findMessage, insertMessage, updateChat})
    sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) abort();
}

void BM_Incoming10kMessagesOf200Chats(benchmark::State& state) {
  auto ids = incomingIDs();
  double rawTotal = 0, storeTotal = 0;
  bench::ThreadCpuClock::duration rawCpu{}, storeCpu{};
  for (auto _ : state) {
    // Creating directories, files and tables is kept out of the framework's time. The counters do
    // not depend on this, as they use the clock readings taken below.
    state.PauseTiming();
    // Needed in every pass, because the end of each pass resets the main loop.
    platform::RunLoop::main().bindToCurrentThread();
    auto dir = freshDir();
    // Each side gets a file of its own with the same tables, so neither finds rows the other has
    // written.
    sqlite3* raw = openRaw(emptyStore(dir, "raw.db"));
    auto store = *PersistentStore::open(dir / "store.db", tolvan::moxModel());
    state.ResumeTiming();

    auto t0 = Clock::now();
    const auto c0 = bench::ThreadCpuClock::now();
    rawIncoming(raw, ids);
    rawCpu += bench::ThreadCpuClock::now() - c0;
    // One reading ends the raw span and starts the store's, so nothing falls between the two.
    auto t1 = Clock::now();
    storeCpu += storeIncoming(*store->privateContext(), ids);
    auto t2 = Clock::now();

    state.PauseTiming();
    rawTotal += std::chrono::duration<double>(t1 - t0).count();
    storeTotal += std::chrono::duration<double>(t2 - t1).count();
    // Both databases are closed before their directory is deleted, so no connection still holds a
    // file in it.
    sqlite3_close(raw);
    store.reset();
    platform::RunLoop::main().reset();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  double n = double(state.iterations());
  state.counters["raw_ms"] = rawTotal / n * 1e3;
  state.counters["store_ms"] = storeTotal / n * 1e3;
  // A ratio of totals, not a mean of ratios: raw passes of 40 and 60 ms beside store passes of 80
  // and 180 ms give 260 / 100 = 2.6, where the mean of the two ratios would be 2.5.
  state.counters["ratio"] = storeTotal / rawTotal;
  state.counters["cpu_ratio"] = double(storeCpu.count()) / double(std::max<int64_t>(1, rawCpu.count()));
}
// The number of passes is fixed because each one builds two new databases outside the measured
// time.
BENCHMARK(BM_Incoming10kMessagesOf200Chats)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// 1,000,000 messages: 1,000 chats of 1,000 messages, written raw. Every
// chat's latest message is linked; chat c's read mark is its message
// (c % 3 == 0 ? latest : latest - 1), and every 7th chat is blocked.
// The smoke run keeps enough messages per chat for a page of 50.
const int kBigChats = bench::sized(1000, 20), kPerChat = bench::sized(1000, 80);
// The chat whose history is paged.
const int kAnchorChat = kBigChats / 2;

// Keys run on across chats, so with 1,000 messages each, chat 3 owns keys 2001 to 3000. The
// connection is closed before the path is returned, and the benchmarks open their own.
fs::path populatedStore(const fs::path& dir) {
  auto path = emptyStore(dir, "big.db");
  sqlite3* db = openRaw(path);
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  auto insertMessage =
      prepare(db,
              "INSERT INTO \"MoxMessage\" (Z_PK, \"chatID\", \"chatType\", \"messageID\", "
              "\"seqID\", \"fromUserID\", \"messageType\", \"message\", \"createTime\", \"flag\", "
              "\"status\") VALUES (?, ?, 1, ?, 0, ?, ?, ?, ?, ?, 0)");
  auto insertChat =
      prepare(db,
              "INSERT INTO \"MoxChat\" (Z_PK, \"chatID\", \"chatType\", \"currentSeq\", \"flag\", "
              "\"status\", \"latestMessage\", \"latestVerifiedMessage\", \"lastReadMessage\") "
              "VALUES (?, ?, 1, 0, ?, 0, ?, ?, ?)");
  int64_t pk = 1;
  for (int c = 1; c <= kBigChats; ++c) {
    for (int i = 1; i <= kPerChat; ++i, ++pk) {
      sqlite3_bind_int64(insertMessage, 1, pk);
      sqlite3_bind_int64(insertMessage, 2, c);
      sqlite3_bind_int64(insertMessage, 3, int64_t(c) * 100000 + i);
      sqlite3_bind_int64(insertMessage, 4, c);
      // Every 10th message has a type the history query leaves out and every 13th is flagged out
      // below. Of 1,000 messages 100 + 76 - 7 = 169 drop out and 831 stay; of 80, 66 stay. At
      // least 50 must stay, or the history benchmark ends with an error.
      sqlite3_bind_int64(insertMessage, 5, i % 10 == 0 ? 2 : 1);  // some audio, not shown
      sqlite3_bind_blob(insertMessage, 6, kBody.data(), int(kBody.size()), SQLITE_STATIC);
      sqlite3_bind_double(insertMessage, 7, 1.6e9 + i);
      sqlite3_bind_int64(insertMessage, 8, i % 13 == 0 ? 1 : 0);  // some removed
      sqlite3_step(insertMessage);
      sqlite3_reset(insertMessage);
    }
    // The loop leaves pk one past the last message: after chat 1 it is 1001, so the latest key is
    // 1000.
    int64_t latest = pk - 1;
    sqlite3_bind_int64(insertChat, 1, c);
    sqlite3_bind_int64(insertChat, 2, c);
    sqlite3_bind_int64(insertChat, 3, c % 7 == 0 ? 256 : 0);
    sqlite3_bind_int64(insertChat, 4, latest);
    sqlite3_bind_int64(insertChat, 5, latest);
    // Chat 3 has read its latest message; chat 1 stands one behind and counts as unread. With the
    // blocked chats left out, 1000 - 333 - 142 + 47 = 572 of 1,000 chats are unread.
    sqlite3_bind_int64(insertChat, 6, c % 3 == 0 ? latest : latest - 1);
    sqlite3_step(insertChat);
    sqlite3_reset(insertChat);
  }
  sqlite3_finalize(insertMessage);
  sqlite3_finalize(insertChat);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

// Owns the directory and deletes it when destroyed, so the one instance is handed out by
// reference.
struct Populated {
  fs::path dir, path;
  ~Populated() { fs::remove_all(dir); }
};
// Built on the first call and kept until the process ends, so both read benchmarks share one
// filled file. They must leave its rows unchanged.
Populated& populated() {
  static Populated p = [] {
    Populated made;
    made.dir = freshDir();
    made.path = populatedStore(made.dir);
    return made;
  }();
  return p;
}

void BM_Newest50OfOneChatOf1M(benchmark::State& state) {
  platform::RunLoop::main().bindToCurrentThread();
  auto store = *PersistentStore::open(populated().path, tolvan::moxModel());
  auto& ctx = *store->mainContext();
  sqlite3* raw = openRaw(populated().path);
  // The anchor: the middle chat's latest message.
  auto anchor = MoxChat::fetchChat({static_cast<uint64_t>(kAnchorChat), 1}, ctx).latestMessage();
  // The time is taken as the plain number the column holds, so it can be bound to the raw query as
  // it is.
  auto anchorTime = anchor.object()->value("createTime").toDouble();
  // The time bound lets in the anchor itself and others of the same moment; the two NOT clauses
  // then drop the anchor and any message with a higher id. In the full run the anchor is message
  // 1000 of chat 500, and the 50 rows go from number 999 down to 941.
  auto st =
      prepare(raw,
              "SELECT Z_PK, \"chatID\", \"chatType\", \"createTime\", \"data\", \"flag\", \"fromUserID\", "
              "\"message\", \"messageID\", \"messageType\", \"seqID\", \"status\", \"messageRequest\" "
              "FROM \"MoxMessage\" WHERE \"chatID\" = ? AND \"chatType\" = 1 AND \"createTime\" <= ? "
              "AND (\"flag\" & 1) = 0 AND NOT (\"seqID\" = ? AND \"messageID\" = ?) "
              "AND NOT (\"messageID\" <> 0 AND \"messageID\" > ?) "
              "AND \"messageType\" IN (0, 1, 10, 11, 12, 13, 30) "
              "ORDER BY \"createTime\" DESC, \"messageID\" DESC, \"seqID\" DESC LIMIT 50");
  struct RawRow {
    int64_t pk, chatID, messageID, seqID;
    double createTime;
    std::vector<uint8_t> body;
  };
  double rawTotal = 0, storeTotal = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    sqlite3_bind_int64(st, 1, kAnchorChat);
    sqlite3_bind_double(st, 2, anchorTime);
    sqlite3_bind_int64(st, 3, anchor.seqIDValue());
    sqlite3_bind_int64(st, 4, anchor.messageIDValue());
    sqlite3_bind_int64(st, 5, anchor.messageIDValue());
    std::vector<RawRow> rows;
    rows.reserve(50);
    while (sqlite3_step(st) == SQLITE_ROW) {
      // SQLite's pointer holds only until the next step or reset, so the body is copied into the
      // row. Column numbers follow the SELECT list: 7 is the message, 8 its id, 10 the seqID.
      auto* body = static_cast<const uint8_t*>(sqlite3_column_blob(st, 7));
      rows.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 8),
                      sqlite3_column_int64(st, 10), sqlite3_column_double(st, 3),
                      std::vector<uint8_t>(body, body + sqlite3_column_bytes(st, 7))});
    }
    sqlite3_reset(st);
    auto t1 = Clock::now();
    auto page = MoxMessage::fetchMessageArrBeforeMessage(anchor, 50, ctx);
    size_t bodies = 0;
    for (auto& m : page) bodies += m.messageValue().size();  // touch what a screen reads
    auto t2 = Clock::now();
    // Both sides must give 50 rows and start with the same message, and the store's bodies must
    // add up to 50 × 120 = 6,000 bytes. Otherwise the times would compare different work.
    if (rows.size() != 50 || page.size() != 50 || page[0].messageIDValue() != rows[0].messageID ||
        bodies != 50 * kBody.size()) {
      state.SkipWithError("results differ");
      break;
    }
    benchmark::DoNotOptimize(rows);
    rawTotal += std::chrono::duration<double>(t1 - t0).count();
    storeTotal += std::chrono::duration<double>(t2 - t1).count();
  }
  double n = double(state.iterations());
  state.counters["raw_us"] = rawTotal / n * 1e6;
  state.counters["store_us"] = storeTotal / n * 1e6;
  state.counters["ratio"] = storeTotal / rawTotal;
  // The statement goes first, since sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(st);
  sqlite3_close(raw);
  store.reset();
  platform::RunLoop::main().reset();
}
// No fixed number of passes: reading leaves the file as it was, so the framework can repeat until
// its timing settles.
BENCHMARK(BM_Newest50OfOneChatOf1M)->Unit(benchmark::kMicrosecond);

void BM_UnreadCountOf1000Chats(benchmark::State& state) {
  platform::RunLoop::main().bindToCurrentThread();
  auto store = *PersistentStore::open(populated().path, tolvan::moxModel());
  auto& ctx = *store->mainContext();
  sqlite3* raw = openRaw(populated().path);
  // The left joins keep chats that lack one of the links, which the NULL tests need. The mask 257
  // is 256 + 1, so a chat with either flag is left out. Here every chat has both links, so the
  // difference of message ids decides: 1 for chat 1, 0 for chat 3.
  auto st = prepare(raw,
                    "SELECT count(*) FROM \"MoxChat\" c "
                    "LEFT JOIN \"MoxMessage\" v ON v.Z_PK = c.\"latestVerifiedMessage\" "
                    "LEFT JOIN \"MoxMessage\" r ON r.Z_PK = c.\"lastReadMessage\" "
                    "WHERE (c.\"flag\" & 257) = 0 AND c.\"status\" = 0 AND "
                    "((c.\"lastReadMessage\" IS NULL AND c.\"latestVerifiedMessage\" IS NOT NULL) OR "
                    "(c.\"lastReadMessage\" IS NOT NULL AND c.\"latestVerifiedMessage\" IS NOT NULL AND "
                    "v.\"messageID\" - r.\"messageID\" > 0))");
  double rawTotal = 0, storeTotal = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // A count query gives one row, so a single step is enough. Without a row the value is -1,
    // which no real count equals, and the check below fails.
    int64_t rawCount = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    auto t1 = Clock::now();
    auto count = MoxChat::unreadChatCountContext(ctx);
    auto t2 = Clock::now();
    // Zero is refused even when both sides agree, because an empty or wrongly filled file would
    // also make them match.
    if (int64_t(count) != rawCount || count == 0) {
      state.SkipWithError("results differ");
      break;
    }
    rawTotal += std::chrono::duration<double>(t1 - t0).count();
    storeTotal += std::chrono::duration<double>(t2 - t1).count();
  }
  double n = double(state.iterations());
  state.counters["raw_us"] = rawTotal / n * 1e6;
  state.counters["store_us"] = storeTotal / n * 1e6;
  state.counters["ratio"] = storeTotal / rawTotal;
  sqlite3_finalize(st);
  sqlite3_close(raw);
  store.reset();
  platform::RunLoop::main().reset();
}
BENCHMARK(BM_UnreadCountOf1000Chats)->Unit(benchmark::kMicrosecond);

}  // namespace
