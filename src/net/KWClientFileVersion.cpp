/*
 * Keeps a version number for each of four client files plus a global one, stored as one archive in
 * the file manager's root folder. On saving, archiveDictionary turns the numbers into text-keyed
 * entries and VersionRecord encodes them; load runs the same path backwards and falls back to a
 * fresh store. One store is shared by the process and made on the first request that brings a file
 * manager.
 */
#include "net/KWClientFileVersion.h"

#include "net/KWServerConfigObj.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

// The store file's record: one entry per identifier, and "fileVersion".
class VersionRecord : public platform::Archivable {
 public:
  explicit VersionRecord(std::map<std::string, std::uint64_t> entries) : entries_(std::move(entries)) {}
  explicit VersionRecord(platform::KeyedUnarchiver& coder) {
    // Only these keys are read back, so a new identifier has to be added here as well as in
    // clientFileIDFromRaw, the constructor and initWithArchiveDictionary, or its version is lost
    // on loading.
    for (const char* key : {"1", "2", "3", "4", "fileVersion"}) {
      if (coder.containsValueForKey(key)) entries_[key] = coder.decodeUInt64(key);
    }
  }
  std::string archiveClassName() const override { return "KWClientFileVersion"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    for (const auto& [k, v] : entries_) coder.encodeUInt64(v, k);
  }
  std::map<std::string, std::uint64_t> entries_;
};

std::shared_ptr<KWClientFileVersion>& shared() {
  static std::shared_ptr<KWClientFileVersion> store;
  return store;
}

}  // namespace

std::optional<KWClientFileID> clientFileIDFromRaw(std::uint32_t raw) {
  if (raw < 1 || raw > 4) return std::nullopt;
  return static_cast<KWClientFileID>(raw);
}

std::string clientFileResourceName(KWClientFileID id) {
  switch (id) {
    case KWClientFileID::moxAuth:
      return "Mox_Auth.pub";
    case KWClientFileID::liveConfig:
      return "KWLiveConfig.json";
    case KWClientFileID::testConfig:
      return "KWTestConfig.json";
    case KWClientFileID::moxConstant:
      return "MoxConstant.json";
  }
  return {};
}

std::string KWClientFileVersion::filePathWithFileID(KWClientFileID id) {
  switch (id) {
    case KWClientFileID::moxAuth:
      return "com.quorvalin.clientfile.moxAuth";
    case KWClientFileID::liveConfig:
      return "com.quorvalin.clientfile.KWLiveConfig";
    case KWClientFileID::testConfig:
      return "com.quorvalin.clientfile.KWTestConfig";
    case KWClientFileID::moxConstant:
      return "com.quorvalin.clientfile.MoxConstant";
  }
  return {};
}

std::string KWClientFileVersion::storeName() {
  return imServerUseTest() ? "com.quorvalin.clientfileversion.dev" : "com.quorvalin.clientfileversion";
}

KWClientFileVersion::KWClientFileVersion() {
  // Version 0 and no entry differ: versionForFileID gives 0 for a new store but none after
  // setVersion was given none. An erased entry is not archived, and as initWithArchiveDictionary
  // starts from this constructor, it comes back as 0 after a reload.
  for (std::uint32_t id = 1; id <= 4; ++id) fileVersionDict_[id] = 0;
}

std::shared_ptr<KWClientFileVersion> KWClientFileVersion::initWithArchiveDictionary(
    const std::map<std::string, std::uint64_t>& d) {
  auto store = std::make_shared<KWClientFileVersion>();
  for (std::uint32_t id = 1; id <= 4; ++id) {
    auto it = d.find(std::to_string(id));
    if (it != d.end()) store->fileVersionDict_[id] = static_cast<std::uint32_t>(it->second);
  }
  auto global = d.find("fileVersion");
  store->globalVersion_ = global != d.end() ? static_cast<std::uint32_t>(global->second) : 0;
  return store;
}

std::optional<std::uint32_t> KWClientFileVersion::versionForFileID(KWClientFileID id) const {
  auto it = fileVersionDict_.find(static_cast<std::uint32_t>(id));
  if (it == fileVersionDict_.end()) return std::nullopt;
  return it->second;
}

void KWClientFileVersion::setVersion(std::optional<std::uint32_t> version, KWClientFileID id) {
  if (version) {
    fileVersionDict_[static_cast<std::uint32_t>(id)] = *version;
  } else {
    fileVersionDict_.erase(static_cast<std::uint32_t>(id));
  }
}

std::map<std::string, std::uint64_t> KWClientFileVersion::archiveDictionary() const {
  std::map<std::string, std::uint64_t> d;
  for (const auto& [id, v] : fileVersionDict_) d[std::to_string(id)] = v;
  d["fileVersion"] = globalVersion_;
  return d;
}

void KWClientFileVersion::save(KWFileManager& fileManager) const {
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(VersionRecord(archiveDictionary()));
  if (!data) return;
  // The name is worked out once and copied into the callback, so the file marked there is the one
  // written, even if the server environment changes in between.
  const std::string name = storeName();
  KWFileManager* fm = &fileManager;
  fileManager.writeToRoot(name, std::move(*data),
                          [fm, name] { fm->skipBackupForPath(fm->rootPath() / name); });
}

std::shared_ptr<KWClientFileVersion> KWClientFileVersion::load(KWFileManager& fileManager) {
  // The static makes the registration run once per process, before the first decoding; its name
  // has to equal archiveClassName and the class asked for below.
  static const bool registered = platform::registerArchivable<VersionRecord>("KWClientFileVersion");
  (void)registered;
  if (auto data = fileManager.loadFromRoot(storeName())) {
    auto record = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<VersionRecord>(
        *data, "KWClientFileVersion");
    if (record && *record) return initWithArchiveDictionary((*record)->entries_);
  }
  // Reached both when the file is absent and when it cannot be decoded, so callers do not get
  // null.
  return std::make_shared<KWClientFileVersion>();
}

std::shared_ptr<KWClientFileVersion> KWClientFileVersion::sharedFileVersionStore(
    const std::shared_ptr<KWFileManager>& fileManager) {
  auto& store = shared();
  // Without a store and a file manager the answer is null, and a later call can still create one.
  // Once made, the store stays even if storeName changes, until setSharedFileVersionStore replaces
  // it; passing null there makes the next call load again.
  if (!store && fileManager) {
    store = load(*fileManager);
    store->save(*fileManager);
  }
  return store;
}

void KWClientFileVersion::setSharedFileVersionStore(std::shared_ptr<KWClientFileVersion> store) {
  shared() = std::move(store);
}

}  // namespace tolvan
