#include "chat/module/KWChatFeature.h"

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatManager.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWSearchManager.h"
#include "chat/module/KWChatCodecServices.h"
#include "chat/module/KWChatListProvider.h"
#include "chat/module/KWChatRouteMakers.h"
#include "chat/module/KWChatScreenProvider.h"
#include "chat/module/KWImageMessageBinding.h"
#include "chat/module/KWMessageListProvider.h"
#include "chat/module/KWMessengerLimitsBinding.h"
#include "chat/module/KWSearchBinding.h"
#include "chat/module/KWSessionChatOpener.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/WeakSelf.h"
#include "ports/KWChatCreation.h"
#include "ports/KWChats.h"
#include "ports/KWRedDots.h"

namespace tolvan {
namespace {

// The chats red dot on the session's red dots, and the clan chats (type 6)
// the manager hands on to the clans' port, looked up at each call.
KWChatManager::Hooks chatManagerHooks(const std::weak_ptr<KWClientStream>& hub) {
  KWChatManager::Hooks hooks;
  hooks.clanUnreadChatCount = [hub] {
    auto h = hub.lock();
    auto clans = h ? h->ports().find<KWClanChatForwarding>() : nullptr;
    return clans ? clans->unreadChatCount() : size_t{0};
  };
  hooks.clanChats = [hub]() -> std::shared_ptr<KWClanChatForwarding> {
    auto h = hub.lock();
    return h ? h->ports().find<KWClanChatForwarding>() : nullptr;
  };
  hooks.setChatRedDot = [hub](bool set, platform::WallTime at) {
    auto h = hub.lock();
    auto dots = h ? h->ports().find<KWRedDots>() : nullptr;
    if (!dots) return;
    if (set)
      dots->raiseRedDot(kKWChatRedDotID, at);
    else
      (void)dots->clearRedDotWithId(kKWChatRedDotID, true);
  };
  return hooks;
}

}  // namespace

// Made with the chats red dot and the body codec's services bound; without
// them the dot would quietly never show, and received pictures would have no
// URLs and links no runs of their own.
void KWChatFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWChatManager>("KWChatManager").provides<KWChats>().make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    auto hooks = chatManagerHooks(platform::weakSelf(&hub));
    hooks.codecServices = makeChatCodecServices(hub);
    auto chat = KWManager::make<KWChatManager>(hub, std::move(hooks));
    // The session's history pager and image sender come with its chat manager.
    auto images = bindImageMessages(platform::weakSelf(&hub), chat);
    hub.setImageMessageParts(std::move(images.historyPager), std::move(images.imageSender));
    return chat;
  });
  // Bound to the session's chat manager.
  managers.session<KWSearchManager>("KWSearchManager")
      .needs<KWChatManager>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        auto search = KWManager::make<KWSearchManager>(hub);
        bindSearchManager(platform::weakSelf(&hub), search);
        return search;
      });
}

void KWChatFeature::install(const KWFeatureContext& context) {
  kwAddChatRoutes(context.routes, context.hub);
  context.ports.provide<KWChatCreation>(std::make_shared<KWSessionChatOpener>(context.hub));
  auto hub = context.hub.lock();
  if (!hub) return;
  // The message list's first: the other two read its texts.
  installMessageListPorts(*hub);
  installChatScreenPorts(*hub);
  installChatListServices(*hub);
  // The login manager lasts as long as the hub; its client data file
  // updates come only after a login, later than this.
  if (const auto& login = hub->manager<KWLoginManager>())
    addMessengerLimitsHooks(login->hooks(), context.hub);
}

}  // namespace tolvan
