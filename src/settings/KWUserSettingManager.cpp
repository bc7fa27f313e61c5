#include "settings/KWUserSettingManager.h"

#include "app/core/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingListGetReply.h"
#include "store/KWStoreWrite.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdUserSettingListGet = 298;
}  // namespace

rx::Signal<rx::Unit> KWUserSettingManager::updateSettings() {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  auto weak = weakSelf(this);
  const uint64_t userID = stream().currentUserID();
  return moxRequest<MoxDataUserSettingListGetReply>(
             *this, [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdUserSettingListGet); })
      .flattenMap([weakStack, weak, userID](const MoxReply<MoxDataUserSettingListGetReply>& answer) {
        const auto& reply = answer.body;
        if (auto self = weak.lock()) {
          self->settings_.clear();
          for (const auto& s : reply->settings())
            if (s && s->type()) self->settings_[*s->type()] = s->value().value_or(0);
        }
        return kwStoreWrite(weakStack, [reply, userID](MoxCoreDataStack& stack) {
          if (auto user = MoxUser::fetchUser(userID, *stack.privateContext()))
            user.setUserSettingVersion(reply->settingVersion().value_or(0));
        });
      });
}

}  // namespace tolvan
