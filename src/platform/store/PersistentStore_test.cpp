// Opening store files: creation, migration, unreadable files, passing errors
// and a process killed in the middle of a save.

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreTestSupport.h"

namespace platform::store {
namespace {

namespace fs = std::filesystem;

// The default of count follows its type: null for String, 0 otherwise. With extended set the model
// only gains things (two attributes, a link, the entity Other), which a store of the base shape
// can be migrated to. Passing another countType instead changes an existing attribute, which
// opening refuses with kMigrationError.
std::shared_ptr<const Model> itemModel(AttributeType countType = AttributeType::Int64,
                                       bool extended = false) {
  Model m;
  auto& item = m.entity("Item")
                   .attribute("name", AttributeType::String)
                   .attribute("count", countType,
                              {.defaultValue = countType == AttributeType::String ? Value() : Value(0)});
  if (extended) {
    item.attribute("extra", AttributeType::Int32, {.defaultValue = 7, .indexed = true})
        .attribute("note", AttributeType::String)
        .toOne("other", "Other", "items");
    // The link is declared from both ends, each naming the other as its inverse; Model::finish
    // rejects a pair that disagrees.
    m.entity("Other").attribute("label", AttributeType::String).toMany("items", "Item", "other");
  }
  auto finished = Model::finish(std::move(m));
  EXPECT_TRUE(finished.ok());
  return *finished;
}

class PersistentStoreTest : public platform::testing::PlatformTest {
 protected:
  fs::path path() { return tempDir() / "items.db"; }

  // A failed open is recorded without ending the test, and null is returned, so tests that go on
  // to use the store after a doubtful open assert on the pointer first. The streamed error() is
  // evaluated only when the expectation fails.
  std::shared_ptr<PersistentStore> open(std::shared_ptr<const Model> model, StoreOptions options = {}) {
    auto store = PersistentStore::open(path(), std::move(model), options);
    EXPECT_TRUE(store.ok()) << store.error().describe();
    return store.ok() ? *store : nullptr;
  }

  // Inserts on the private context's queue and saves once for all n rows. The save only queues its
  // merge, so the main loop is run until idle before returning; main-context reads after this call
  // then see the rows.
  void addItems(PersistentStore& store, int n, int64_t count = 1) {
    auto& ctx = *store.privateContext();
    ctx.performAndWait([&] {
      for (int i = 0; i < n; ++i) {
        auto o = ctx.insertNewObject("Item");
        o->setValue("name", "item " + std::to_string(i));
        o->setValue("count", count);
      }
      EXPECT_TRUE(ctx.save().ok());
    });
    runUntilIdle();
  }

  // Counts through the main context; the default predicate is true, so it counts every Item.
  size_t count(PersistentStore& store, Predicate p = {}) {
    return *store.mainContext()->count(FetchRequest("Item").where(std::move(p)));
  }

  std::vector<fs::path> movedAside() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(tempDir())) {
      if (entry.path().filename().string().find(".corrupt") != std::string::npos) out.push_back(entry.path());
    }
    // Directory order is unspecified. Sorted, the store file comes before its side files, since
    // "items.db.corrupt" is a prefix of "items.db.corrupt-shm" and "items.db.corrupt-wal"; callers
    // rely on the first entry being the store file.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(PersistentStoreTest, AddingAttributesAndEntitiesMigratesAndKeepsRows) {
  {
    // The inner scope closes the store, so the next open starts from the file alone.
    auto store = open(itemModel());
    EXPECT_TRUE(store->openReport().created);
    addItems(*store, 3, 5);
  }
  auto extended = itemModel(AttributeType::Int64, true);
  // Both checks compare the hashes stored in the file, still those of the base model, with a
  // freshly built model; neither migrates anything.
  EXPECT_TRUE(*PersistentStore::isMigrationNeeded(path(), *extended));
  EXPECT_FALSE(*PersistentStore::isMigrationNeeded(path(), *itemModel()));
  {
    auto store = open(extended);
    EXPECT_TRUE(store->openReport().migrated);
    EXPECT_FALSE(store->openReport().movedAsideTo.has_value());
    auto items = *store->mainContext()->fetch(FetchRequest("Item").sortedBy("name"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->stringValue("name"), "item 0");
    EXPECT_EQ(items[0]->int64Value("count"), 5);
    EXPECT_EQ(items[0]->int64Value("extra"), 7);  // the new attribute's default
    EXPECT_TRUE(items[0]->value("note").isNull());
    auto& ctx = *store->privateContext();
    ctx.performAndWait([&] {
      auto other = ctx.insertNewObject("Other");
      // Fetched again in the private context, because the items above belong to the main context
      // and only the private one writes.
      auto first = *ctx.fetch(FetchRequest("Item").where(key("name") == "item 1"));
      EXPECT_TRUE(first[0]->setToOne("other", other));
      EXPECT_TRUE(ctx.save().ok());
    });
    // All three rows got extra = 7 from the migration, but only "item 1" has the link, so the
    // conjunction matches one.
    EXPECT_EQ(count(*store, key("other").hasValue() && key("extra") == 7), 1u);
  }
  // The migration must also have stored the new hashes, or each later open would migrate again.
  EXPECT_FALSE(*PersistentStore::isMigrationNeeded(path(), *extended));
  auto reopened = open(extended);
  EXPECT_FALSE(reopened->openReport().migrated);
  EXPECT_EQ(count(*reopened), 3u);
}

TEST_F(PersistentStoreTest, DamagedFileIsMovedAsideWithItsSideFiles) {
  const std::string garbage(4096, 'x');
  // Each temporary stream is closed at the end of its statement, so the bytes are on disk before
  // the store opens. The first 16 bytes are not SQLite's header, so the file is moved before
  // SQLite opens it.
  for (const char* suffix : {"", "-wal", "-shm"}) std::ofstream(path().string() + suffix) << garbage;
  std::vector<Error> reported;
  setStoredFileErrorHandler([&](const Error& e) { reported.push_back(e); });
  auto store = open(itemModel());
  // The handler captures a local vector by reference, so it is removed before an assertion can
  // leave the test.
  setStoredFileErrorHandler(nullptr);
  ASSERT_TRUE(store);
  // One report covers the store file and both side files.
  EXPECT_EQ(reported.size(), 1u);
  ASSERT_TRUE(store->openReport().movedAsideTo.has_value());
  EXPECT_TRUE(isCorruptSQLiteCode(sqliteCodeOf(store->openReport().movedAsideBecause)));
  auto moved = movedAside();
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0], *store->openReport().movedAsideTo);
  for (const auto& p : moved) {
    std::ifstream in(p);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage) << p;
  }
  addItems(*store, 2);
  EXPECT_EQ(count(*store), 2u);
}

TEST_F(PersistentStoreTest, FilesTheModelCannotReadAreMovedAside) {
  {
    auto store = open(itemModel());
    addItems(*store, 1);
  }
  // Same entity and attribute names, but count goes from Int64 to String; the file itself is
  // sound, so only the model mismatch can move it.
  auto changedType = itemModel(AttributeType::String);
  auto store = open(changedType);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->openReport().movedAsideTo.has_value());
  EXPECT_EQ(store->openReport().movedAsideBecause.code(), kMigrationError);
  EXPECT_EQ(count(*store), 0u);
  store.reset();

  // The moved file is intact: the old model still opens it with its row.
  auto old = PersistentStore::open(*movedAside().begin(), itemModel());
  ASSERT_TRUE(old.ok());
  EXPECT_EQ(count(**old), 1u);
  // Replaces the store held by the result, which releases it.
  old = Error();

  // A database of some other program is not taken over either.
  fs::remove_all(tempDir() / "foreign.db");
  // This file has a valid SQLite header and so passes the header check; the refusal has to come
  // from preparing the schema.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((tempDir() / "foreign.db").c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep')", nullptr, nullptr,
               nullptr);
  sqlite3_close(raw);
  auto foreign = PersistentStore::open(tempDir() / "foreign.db", itemModel());
  ASSERT_TRUE(foreign.ok());
  EXPECT_TRUE((*foreign)->openReport().movedAsideTo.has_value());
}

TEST_F(PersistentStoreTest, PassingErrorsAreReportedAndTheFileIsKept) {
  {
    auto store = open(itemModel());
    addItems(*store, 4);
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &raw), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without a write having to follow.
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // With no busy timeout the open fails straight away instead of waiting the default 5000 ms.
  auto locked = PersistentStore::open(path(), itemModel(), {.busyTimeoutMs = 0});
  ASSERT_FALSE(locked.ok());
  // The low byte is the primary result code; an extended code such as 517 also reduces to 5,
  // SQLITE_BUSY.
  EXPECT_EQ(sqliteCodeOf(locked.error()) & 0xff, SQLITE_BUSY);
  EXPECT_TRUE(isTransientSQLiteCode(sqliteCodeOf(locked.error())));
  EXPECT_TRUE(movedAside().empty());
  sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(raw);

  auto store = open(itemModel());
  EXPECT_EQ(count(*store), 4u);

  auto nowhere = PersistentStore::open(tempDir() / "missing" / "dir" / "x.db", itemModel());
  ASSERT_FALSE(nowhere.ok());
  EXPECT_TRUE(isTransientSQLiteCode(sqliteCodeOf(nowhere.error())));
  EXPECT_FALSE(fs::exists(tempDir() / "missing"));
}

// The child makes five small saves and is killed around a sixth, large one; the parent then opens
// the same file. The parent holds no store at the fork, as SQLite connections must not be carried
// into a child process.
TEST_F(PersistentStoreTest, ProcessKilledDuringASaveKeepsEveryEarlierSave) {
  constexpr int kEarlierSaves = 5;
  constexpr int kRowsPerSave = 50;
  constexpr int kBigSave = 100000;
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(toParent[0]);
    close(toChild[1]);
    auto opened = PersistentStore::open(path(), itemModel());
    // The child leaves with _exit throughout, so it never returns into the test runner or runs its
    // exit handlers; the codes tell the failures apart.
    if (!opened.ok()) _exit(2);
    auto& ctx = *(*opened)->privateContext();
    ctx.performAndWait([&] {
      for (int s = 0; s < kEarlierSaves; ++s) {
        for (int i = 0; i < kRowsPerSave; ++i) ctx.insertNewObject("Item")->setValue("count", s);
        if (!ctx.save().ok()) _exit(3);
        // Sent only after save() succeeded, so each "s" the parent reads stands for a committed
        // save.
        if (write(toParent[1], "s", 1) != 1) _exit(4);
      }
      for (int i = 0; i < kBigSave; ++i) {
        auto o = ctx.insertNewObject("Item");
        o->setValue("count", 99);
        o->setValue("name", std::string(200, 'n'));
      }
      // Sent before the save starts, so the kill may land before, during or after the commit.
      if (write(toParent[1], "B", 1) != 1) _exit(4);
      (void)ctx.save();
    });
    // Wait to be killed; the parent never writes.
    char c;
    (void)!read(toChild[0], &c, 1);
    _exit(0);
  }
  // With its own write end closed, the parent's read returns 0 if the child dies early, rather
  // than blocking forever.
  close(toParent[1]);
  close(toChild[0]);
  std::string got;
  char c;
  while (got.size() < kEarlierSaves + 1 && read(toParent[0], &c, 1) == 1) got += c;
  ASSERT_EQ(got, std::string(kEarlierSaves, 's') + "B");
  kill(child, SIGKILL);
  int status = 0;
  // Waiting also ensures the child is gone, and its file locks with it, before the file is
  // reopened.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  close(toParent[0]);
  close(toChild[1]);

  auto store = open(itemModel());
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->openReport().movedAsideTo.has_value());
  // Save s wrote count = s, so values 0 to 4 must each have 50 rows.
  for (int s = 0; s < kEarlierSaves; ++s)
    EXPECT_EQ(count(*store, key("count") == s), size_t(kRowsPerSave)) << s;
  size_t big = count(*store, key("count") == 99);
  // The large save is one transaction: none of its rows or all 100000, never a part.
  EXPECT_TRUE(big == 0 || big == size_t(kBigSave)) << big;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(raw);
  // The store goes on: new keys do not collide with any stored row.
  addItems(*store, 1, 7);
  // 7 is used by no earlier row (0 to 4, and 99), so one match is the new row.
  EXPECT_EQ(count(*store, key("count") == 7), 1u);
}

TEST(StoreModelTest, FinishRejectsBrokenDeclarations) {
  // Gives each declaration a model of its own and reports only whether finish accepts it.
  auto build = [](auto declare) {
    Model m;
    declare(m);
    return Model::finish(std::move(m)).ok();
  };
  EXPECT_TRUE(build([](Model& m) { m.entity("A").attribute("x", AttributeType::Int64); }));
  EXPECT_FALSE(build([](Model& m) { m.entity("A; DROP").attribute("x", AttributeType::Int64); }));
  EXPECT_FALSE(build([](Model& m) { m.entity("A").attribute("Z_PK", AttributeType::Int64); }));
  EXPECT_FALSE(build([](Model& m) {
    m.entity("A").attribute("x", AttributeType::Int64).attribute("x", AttributeType::String);
  }));
  EXPECT_FALSE(build([](Model& m) { m.entity("A").toOne("b", "Missing"); }));
  // Each side exists, but A.b names "as" as its inverse while B.as names "other".
  EXPECT_FALSE(build([](Model& m) {
    m.entity("A").toOne("b", "B", "as");
    m.entity("B").toMany("as", "A", "other");
  }));
  EXPECT_FALSE(build([](Model& m) { m.entity("A").attribute("x", AttributeType::Int64).index({"y"}); }));
  // The version hash follows the table's shape, not defaults.
  Model a, b, c;
  a.entity("E").attribute("x", AttributeType::Int64, {.defaultValue = 0});
  b.entity("E").attribute("x", AttributeType::Int64, {.defaultValue = 5, .indexed = true});
  c.entity("E").attribute("x", AttributeType::Int32);
  auto ha = (*Model::finish(std::move(a)))->versionHashes();
  // Equal hashes mean a changed default or an added index alone does not make isMigrationNeeded
  // true.
  EXPECT_EQ(ha, (*Model::finish(std::move(b)))->versionHashes());
  EXPECT_NE(ha, (*Model::finish(std::move(c)))->versionHashes());
}

}  // namespace
}  // namespace platform::store
