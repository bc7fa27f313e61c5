/*
 * Message texts are looked up in the hub's managers at each call, and a missing hub or manager
 * gives a neutral value in place of an error.
 */
#include "chat/module/KWHubMessageTexts.h"

#include "hub/KWClientStream.h"
#include "media/KWFileClientManager.h"
#include "media/KWMediaManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/PhraseLookup.h"

namespace tolvan {

std::string KWHubMessageTexts::phrase(std::string_view key) const {
  return localizedPhrase(key);
}

uint64_t KWHubMessageTexts::currentUserID() const {
  auto hub = hub_.lock();
  // 0 stands for no user once the hub has gone.
  return hub ? hub->currentUserID() : 0;
}

std::optional<std::string> KWHubMessageTexts::userName(uint64_t userID) const {
  auto hub = hub_.lock();
  auto user =
      hub && hub->manager<KWUserManager>() ? hub->manager<KWUserManager>()->userVMForUserID(userID) : nullptr;
  // No value, rather than an empty name, lets the caller tell an unknown user from a known one.
  if (!user) return std::nullopt;
  return user->displayName();
}

std::string KWHubMessageTexts::cdnBase() const {
  auto hub = hub_.lock();
  auto media = hub ? hub->manager<KWMediaManager>() : nullptr;
  return media ? media->CDNPathForCurrentRegionAndEnv() : std::string();
}

std::string KWHubMessageTexts::fileDownloadURL(std::string_view fileID, bool thumbnail) const {
  auto hub = hub_.lock();
  auto files = hub ? hub->manager<KWFileClientManager>() : nullptr;
  // An empty file id gives an empty address, so no link is built without a file.
  return files && !fileID.empty() ? files->downloadURLWithFileName(std::string(fileID), thumbnail)
                                  : std::string();
}

}  // namespace tolvan
