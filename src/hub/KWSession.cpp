/*
 * Moves a session between memory and a keyed archive on disk. Saving archives the object through
 * its virtual encodeWithCoder and hands the bytes to the file manager; loading reverses this
 * through the decoding constructors. The public store methods differ only in the path they pass to
 * saveTo or loadFrom.
 */
#include "hub/KWSession.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {

KWSession::KWSession(platform::KeyedUnarchiver& coder) : type_(coder.decodeInt32("type")) {}

void KWSession::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32(type_, "type");
}

KWSessionUser::KWSessionUser(platform::KeyedUnarchiver& coder)
    : KWSession(coder), userId_(coder.decodeUInt64("userId")) {}

void KWSessionUser::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // The base part must be written too: decoding a user runs KWSession's constructor first, which
  // reads "type" from the same coder.
  KWSession::encodeWithCoder(coder);
  coder.encodeUInt64(userId_, "userId");
}

void KWSession::registerArchiveClasses() {
  // The static initialiser runs once, even with concurrent callers. These names must match
  // archiveClassName() and the list in loadFrom.
  static const bool registered = platform::registerArchivable<KWSession>("KWSession") &&
                                 platform::registerArchivable<KWSessionUser>("KWSessionUser");
  (void)registered;
}

void KWSession::saveTo(KWFileManager& fileManager, const std::filesystem::path& path) const {
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(*this);
  // A failed archiving leaves the stored file as it was.
  if (!data) return;
  fileManager.writeToFullPath(path, std::move(*data));
}

std::shared_ptr<KWSession> KWSession::loadFrom(KWFileManager& fileManager,
                                               const std::filesystem::path& path) {
  // Registration must come before unarchiving, which looks classes up by name.
  registerArchiveClasses();
  auto data = fileManager.loadFromFullPath(path);
  if (!data) return nullptr;
  auto object =
      platform::KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, {"KWSession", "KWSessionUser"});
  if (!object) return nullptr;
  // The object keeps its dynamic type, so a stored user comes back as a KWSessionUser behind the
  // base pointer.
  return std::dynamic_pointer_cast<KWSession>(*object);
}

void KWSession::saveToKMStoreWithFileManager(KWFileManager& fileManager) const {
  saveTo(fileManager, KWSharedCacheLocations::currentKMSessionPath());
}

void KWSession::saveToTarpoUIStoreWithFileManager(KWFileManager& fileManager) const {
  saveTo(fileManager, KWSharedCacheLocations::currentKMLiveUISessionPath());
}

std::shared_ptr<KWSession> KWSession::sessionFromKMStoreWithFileManager(KWFileManager& fileManager) {
  return loadFrom(fileManager, KWSharedCacheLocations::currentKMSessionPath());
}

std::shared_ptr<KWSession> KWSession::sessionFromTarpoUIStoreWithFileManager(KWFileManager& fileManager) {
  return loadFrom(fileManager, KWSharedCacheLocations::currentKMLiveUISessionPath());
}

}  // namespace tolvan
