#include "clans/module/KWClansFeature.h"

#include "chat/KWChatManager.h"
#include "chat/KWImageMessageSender.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanManager.h"
#include "clans/module/KWClanScreenProvider.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "input/KWEmoticonManager.h"
#include "platform/foundation/WeakSelf.h"
#include "ports/KWClanList.h"

namespace tolvan {

// Made with the clan message reader's services: the chat manager's codec
// (its runs, URLs and prefetcher; the chat manager is a row above), and the
// emoticon manager's kinds (a sticker or an inline emoticon), looked up when
// a message is read.
void KWClansFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWClanChatManager>("KWClanChatManager")
      .uses<KWChatManager>()
      .provides<KWClanChatForwarding>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        auto manager = KWManager::make<KWClanChatManager>(hub);
        KWClanChatManager::Hooks hooks;
        if (const auto& chat = hub.manager<KWChatManager>()) hooks.reader.codec = chat->hooks().codecServices;
        std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
        hooks.reader.emoticonTypeForMd5 = [weak](const std::string& md5) -> int32_t {
          auto h = weak.lock();
          return h && h->manager<KWEmoticonManager>() ? h->manager<KWEmoticonManager>()->typeForMd5(md5) : 0;
        };
        manager->setHooks(std::move(hooks));
        // Pictures go out through the session's image sender's media share (made
        // with the chat manager, a row above).
        if (const auto& sender = hub.imageMessageSender()) manager->setMediaShare(sender->media());
        return manager;
      });
  managers.session<KWClanManager>("KWClanManager").provides<KWClanList>();
}

void KWClansFeature::install(const KWFeatureContext& context) {
  if (auto hub = context.hub.lock()) installClanScreenServices(*hub);
}

}  // namespace tolvan
