#include "platform/store/PersistentStore.h"

#include <chrono>
#include <fstream>
#include <vector>

#include <sqlite3.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/Connection.h"
#include "platform/store/Schema.h"
#include "platform/store/StoreError.h"

namespace platform::store {

namespace fs = std::filesystem;

namespace {

fs::path sideFile(const fs::path& path, const char* suffix) {
  return fs::path(path.string() + suffix);
}

// A damaged file or one the model cannot be brought to; anything else passes.
bool isUnrecoverable(const Error& error) {
  if (error.code() == kMigrationError) return true;
  return isCorruptSQLiteCode(sqliteCodeOf(error));
}

// A file that is not SQLite's is moved aside before SQLite touches it: on
// closing such a file SQLite would delete the -wal and -shm files beside it.
bool hasForeignHeader(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec) || fs::file_size(path, ec) == 0) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;  // no access: SQLite reports it, the file stays
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() < 16 ||
         std::string_view(header, sizeof header) != std::string_view("SQLite format 3\0", 16);
}

// The last release of a store or context may happen in work running on the
// writer's own queue (work holding the store when the user signs out). The
// destructor joins that queue, so it runs on the main loop instead: the task
// owns the object, and deletes it whether it runs or is dropped unrun.
template <class T>
std::shared_ptr<T> releasedOnMain(T* object) {
  return std::shared_ptr<T>(object, [](T* p) {
    if (isMainThread()) {
      delete p;
      return;
    }
    dispatchMain([owned = std::shared_ptr<T>(p)]() mutable { owned.reset(); });
  });
}

struct Opened {
  std::unique_ptr<Connection> writer;
  SchemaOutcome outcome;
};

Result<Opened> openAndPrepare(const fs::path& path, const Model& model, const StoreOptions& options) {
  auto writer = Connection::open(path, true, options.busyTimeoutMs);
  if (!writer) return writer.error();
  auto outcome = prepareSchema(**writer, model);
  if (!outcome) return outcome.error();
  return Opened{std::move(*writer), *outcome};
}

}  // namespace

Result<fs::path> PersistentStore::moveAside(const fs::path& path) {
  // Named as other stored files set aside are ("<name>.corrupt", then
  // ".corrupt.1", ...); the side files keep SQLite's suffixes after that name.
  fs::path target;
  for (int n = 0;; ++n) {
    std::string name = path.string() + ".corrupt";
    if (n) {
      name += '.';
      name += std::to_string(n);
    }
    target = name;
    std::error_code ec;
    if (!fs::exists(target, ec) && !fs::exists(sideFile(target, "-wal"), ec) &&
        !fs::exists(sideFile(target, "-shm"), ec)) {
      break;
    }
  }
  // The side files go first: a -wal left beside a new file of the old name
  // would be replayed into it. On failure what was moved goes back.
  std::vector<const char*> moved;
  auto undo = [&] {
    for (const char* suffix : moved) {
      std::error_code ignored;
      fs::rename(sideFile(target, suffix), sideFile(path, suffix), ignored);
    }
  };
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec;
    if (!fs::exists(sideFile(path, suffix), ec)) continue;
    fs::rename(sideFile(path, suffix), sideFile(target, suffix), ec);
    if (ec) {
      undo();
      return storeError(kPersistentStoreOpenError, "Cannot move aside " + sideFile(path, suffix).string());
    }
    moved.push_back(suffix);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    undo();
    return storeError(kPersistentStoreOpenError, "Cannot move aside " + path.string());
  }
  return target;
}

Result<std::shared_ptr<PersistentStore>> PersistentStore::open(const fs::path& path,
                                                               std::shared_ptr<const Model> model,
                                                               StoreOptions options) {
  auto started = std::chrono::steady_clock::now();
  auto store = releasedOnMain(new PersistentStore());
  store->path_ = path;
  store->model_ = model;

  Result<Opened> opened =
      hasForeignHeader(path)
          ? Result<Opened>(storeError(kPersistentStoreOpenError, "Not a store file", SQLITE_NOTADB))
          : openAndPrepare(path, *model, options);
  if (!opened && isUnrecoverable(opened.error())) {
    auto moved = moveAside(path);
    if (!moved) return moved.error();
    store->report_.movedAsideTo = *moved;
    store->report_.movedAsideBecause = opened.error();
    reportStoredFileError(opened.error());
    opened = openAndPrepare(path, *model, options);
  }
  if (!opened) return opened.error();
  store->report_.created = opened->outcome.created;
  store->report_.migrated = opened->outcome.migrated;

  auto reader = Connection::open(path, false, options.busyTimeoutMs);
  if (!reader) return reader.error();
  store->main_ = releasedOnMain(new ObjectContext(ObjectContext::Kind::Main, model, std::move(*reader), ""));
  store->private_ = releasedOnMain(new ObjectContext(ObjectContext::Kind::Private, model,
                                                     std::move(opened->writer), options.privateQueueName));
  std::weak_ptr<ObjectContext> weakMain = store->main_;
  store->private_->setSaveHook([weakMain](const std::shared_ptr<const SaveNotification>& note) {
    dispatchMain([weakMain, note] {
      if (auto main = weakMain.lock()) main->mergeChanges(*note);
    });
  });
  store->report_.elapsedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return store;
}

PersistentStore::~PersistentStore() {
  // The writer first: it drains its queue, whose work may still save.
  private_.reset();
  main_.reset();
}

Result<std::map<std::string, std::string>> PersistentStore::storedVersionHashes(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::map<std::string, std::string>();
  auto c = Connection::open(path, false, 1000);
  if (!c) return c.error();
  return readVersionHashes(**c);
}

Result<bool> PersistentStore::isMigrationNeeded(const fs::path& path, const Model& model) {
  auto hashes = storedVersionHashes(path);
  if (!hashes) return hashes.error();
  return !hashes->empty() && *hashes != model.versionHashes();
}

}  // namespace platform::store
