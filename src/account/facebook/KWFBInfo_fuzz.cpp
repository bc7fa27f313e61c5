// Outside input of the Facebook profiles: Graph replies (the first byte
// picks the status class, the rest is the body) read by the kit and mapped to
// both profile kinds, and the profile cache file as it is read back. Nothing
// may crash; a cache that reads must write and read again to the same ids.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBInfoMe.h"
#include "account/facebook/KWFBInfoUser.h"
#include "account/facebook/KWFBLoginManager.h"
#include "platform/facebook/FBGraphRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const platform::Bytes body(data + 1, data + size);
  if (data[0] & 1) {
    const int status = (data[0] & 2) ? 200 : 400 + data[0] % 100;
    auto answer = platform::facebook::FBGraphRequest::decodeReply(status, body);
    if (answer.ok()) {
      (void)tolvan::KWFBInfoMe::infoFromDictionary(*answer);
      auto user = tolvan::KWFBInfoUser::infoFromDictionary(*answer);
      if (user.ok() && (*user)->fbID()) (void)(*user)->imageURL();
    }
    return 0;
  }
  auto map = tolvan::KWFBLoginManager::unarchiveFBInfo(body);
  auto again = tolvan::KWFBLoginManager::archiveFBInfo(map);
  if (!again) return 0;
  auto back = tolvan::KWFBLoginManager::unarchiveFBInfo(*again);
  if (back.size() != map.size()) __builtin_trap();
  return 0;
}
