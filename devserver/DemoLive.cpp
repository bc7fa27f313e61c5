/*
 * Gives both live services of a running server the same default user and demo data, so the account
 * that watches is also the one that streams.
 */
#include "devserver/DemoLive.h"

#include <nlohmann/json.hpp>

#include "devserver/BroadcastApi.h"
#include "devserver/DevServer.h"
#include "devserver/LiveApi.h"

namespace devserver {

bool addDemoLive(DevServer& server, uint64_t uid) {
  auto live = LiveApi::of(server);
  auto broadcast = BroadcastApi::of(server);
  // Both lookups are checked before the first change, so a false return leaves neither service
  // half seeded.
  if (!live || !broadcast) return false;
  live->setDefaultUser(uid);
  live->seedDemo(uid);
  // The demo account streams too: its broadcast sessions, refresh tokens and channel.
  broadcast->setDefaultUser(uid);
  broadcast->putChannel(uid, {{"channel_id", 1001},
                              {"uid", uid},
                              {"ownder_uid", uid},
                              {"name", "Kesk Arena"},
                              {"profile_pic", ""},
                              {"description", "A live channel"}});
  return true;
}

}  // namespace devserver
