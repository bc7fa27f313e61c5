#pragma once
// The four client data files that steer the messenger without an app update
// (the Facebook login's key, the live and test server configurations, the
// messenger limits): their identifiers, their names in the file manager's
// root folder, the resources that ship a first copy, and the store of the
// versions held. Its global version goes into every init-info request.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tolvan {

class KWFileManager;

enum class KWClientFileID : std::uint32_t { moxAuth = 1, liveConfig = 2, testConfig = 3, moxConstant = 4 };

// The identifier a raw value names, or none (only 1 to 4 name a file).
std::optional<KWClientFileID> clientFileIDFromRaw(std::uint32_t raw);
// The shipped resource ("Mox_Auth.pub", "KWLiveConfig.json", ...).
std::string clientFileResourceName(KWClientFileID id);

class KWClientFileVersion {
 public:
  // A new store: all four identifiers at version 0.
  KWClientFileVersion();
  // From a stored dictionary: entries "1" to "4" with numbers, and
  // "fileVersion"; anything else is ignored.
  static std::shared_ptr<KWClientFileVersion> initWithArchiveDictionary(
      const std::map<std::string, std::uint64_t>& d);

  // The process's store, read from the file of the environment in force on
  // first use (or new), and saved at once.
  static std::shared_ptr<KWClientFileVersion> sharedFileVersionStore(
      const std::shared_ptr<KWFileManager>& fileManager);
  static void setSharedFileVersionStore(std::shared_ptr<KWClientFileVersion> store);

  static std::string filePathWithFileID(KWClientFileID id);
  // "com.quorvalin.clientfileversion", ".dev" appended on the test servers.
  static std::string storeName();

  std::uint32_t globalVersion() const { return globalVersion_; }
  void setGlobalVersion(std::uint32_t v) { globalVersion_ = v; }
  std::optional<std::uint32_t> versionForFileID(KWClientFileID id) const;
  void setVersion(std::optional<std::uint32_t> version, KWClientFileID id);
  std::map<std::string, std::uint64_t> archiveDictionary() const;
  void save(KWFileManager& fileManager) const;
  static std::shared_ptr<KWClientFileVersion> load(KWFileManager& fileManager);

 private:
  std::map<std::uint32_t, std::uint32_t> fileVersionDict_;
  std::uint32_t globalVersion_ = 0;
};

}  // namespace tolvan
