/*
 * Fetches the user's settings over the session client, replaces the in-memory map with the reply,
 * then records the reply's version on the stored user. The returned signal ends with the store
 * write, so a subscriber hears back only after the map has been handled.
 */
#include "app/managers/KWUserSettingManager.h"

#include "app/core/KWClientStream.h"
#include "app/managers/KWSessionRequests.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxTCPClient.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingListGetReply.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdUserSettingListGet = 298;
}  // namespace

rx::Signal<rx::Unit> KWUserSettingManager::updateSettings() {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  std::weak_ptr<KWManager> weakSelf = weak_from_this();
  // Read when the method is called, so the version goes to the user who asked even if the current
  // user differs once the reply arrives.
  const uint64_t userID = stream().currentUserID();
  return sendSessionRequest(
             stream(),
             [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdUserSettingListGet); })
      .flattenMap([weakStack, weakSelf, userID](const std::shared_ptr<MoxTCPPacket>& packet) {
        auto reply =
            packet ? std::dynamic_pointer_cast<MoxDataUserSettingListGetReply>(packet->body()) : nullptr;
        // A missing packet or a body of another type continues as a default reply, so the steps
        // below need no null check.
        if (!reply) reply = std::make_shared<MoxDataUserSettingListGetReply>();
        // The manager may be gone by now; the map is then skipped, but the version is still
        // written.
        if (auto self = std::static_pointer_cast<KWUserSettingManager>(weakSelf.lock())) {
          self->settings_.clear();
          for (const auto& s : reply->settings())
            if (s && s->type()) self->settings_[*s->type()] = s->value().value_or(0);
        }
        return writePrivateContext(weakStack, [reply, userID](MoxCoreDataStack& stack) {
          if (auto user = MoxUser::fetchUser(userID, *stack.privateContext()))
            user.setUserSettingVersion(reply->settingVersion().value_or(0));
        });
      });
}

}  // namespace tolvan
