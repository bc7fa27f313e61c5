#pragma once
// The client session: type 0 none, 1 user, 2 guest. The hub saves the record
// after every change of its session; a user session carries the user id.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Archivable.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWFileManager;

enum KWSessionType : int { KWSessionTypeNone = 0, KWSessionTypeUser = 1, KWSessionTypeGuest = 2 };

class KWSession : public platform::Archivable {
 public:
  explicit KWSession(int type) : type_(type) {}
  explicit KWSession(platform::KeyedUnarchiver& coder);
  ~KWSession() override = default;
  int type() const { return type_; }

  std::string archiveClassName() const override { return "KWSession"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // Archived to the app group's session file, on the file manager's write queue.
  void saveToKMStoreWithFileManager(KWFileManager& fileManager) const;
  void saveToTarpoUIStoreWithFileManager(KWFileManager& fileManager) const;
  // None when the file is missing or holds anything but a session.
  static std::shared_ptr<KWSession> sessionFromKMStoreWithFileManager(KWFileManager& fileManager);
  static std::shared_ptr<KWSession> sessionFromTarpoUIStoreWithFileManager(KWFileManager& fileManager);

  // Registers both classes with the unarchiver (idempotent).
  static void registerArchiveClasses();

 protected:
  void saveTo(KWFileManager& fileManager, const std::filesystem::path& path) const;
  static std::shared_ptr<KWSession> loadFrom(KWFileManager& fileManager, const std::filesystem::path& path);

 private:
  int type_;
};

class KWSessionUser : public KWSession {
 public:
  explicit KWSessionUser(uint64_t userId) : KWSession(KWSessionTypeUser), userId_(userId) {}
  explicit KWSessionUser(platform::KeyedUnarchiver& coder);
  uint64_t userId() const { return userId_; }

  std::string archiveClassName() const override { return "KWSessionUser"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  uint64_t userId_;
};

}  // namespace tolvan
