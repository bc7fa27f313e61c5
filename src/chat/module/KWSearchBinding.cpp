#include "chat/module/KWSearchBinding.h"

#include <nlohmann/json.hpp>

#include "chat/KWChatLists.h"
#include "chat/KWChatManager.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWSearchChatSource.h"
#include "chat/KWSearchManager.h"
#include "chat/module/KWHubMessageTexts.h"
#include "hub/KWClientStream.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// The chat lists of the session's store and the chat manager's caches, made
// for each question (they are references only).
class HubChatSource final : public KWSearchChatSource {
 public:
  HubChatSource(std::weak_ptr<KWClientStream> hub, KWChatManager& chats)
      : hub_(hub), chats_(chats), texts_(std::make_shared<KWHubMessageTexts>(hub)) {}

  std::vector<KWSearchChat> searchChatsSortedByTime() override {
    std::vector<KWSearchChat> out;
    withSource([&](KWChatListsSearchSource& source) { out = source.searchChatsSortedByTime(); });
    return out;
  }
  std::optional<KWSearchChat> searchChatForChatID(const KWChatObjectID& chatID) override {
    std::optional<KWSearchChat> out;
    withSource([&](KWChatListsSearchSource& source) { out = source.searchChatForChatID(chatID); });
    return out;
  }

 private:
  template <class F>
  void withSource(F&& f) {
    auto hub = hub_.lock();
    if (!hub || !hub->moxStorage()) return;
    KWChatLists lists(*hub->moxStorage()->mainContext(), chats_.chatVMCache(), chats_.messageVMCache());
    KWChatListsSearchSource source(lists, texts_);
    f(source);
  }

  std::weak_ptr<KWClientStream> hub_;
  KWChatManager& chats_;  // the owner of this source
  std::shared_ptr<const KWMessageTextContext> texts_;
};

}  // namespace

void bindSearchManager(const std::weak_ptr<KWClientStream>& weakHub,
                       const std::shared_ptr<KWSearchManager>& search) {
  auto hub = weakHub.lock();
  if (!hub) return;
  const auto& chat = hub->manager<KWChatManager>();
  if (!search || !chat) return;

  auto source = std::make_shared<HubChatSource>(weakHub, *chat);
  auto& env = search->environment();
  env.chats = source;
  env.queueNavigationEvent = [weakHub](const nlohmann::json& event) {
    auto hub = weakHub.lock();
    if (hub && hub->manager<KWUIManager>()) hub->manager<KWUIManager>()->queueNavigationEvent(event);
  };

  auto hooks = chat->hooks();
  std::weak_ptr<KWSearchManager> weakSearch = search;
  hooks.chatsDidReceiveMessages = [source, weakSearch](const std::vector<KWChatObjectID>& chatIDs) {
    auto search = weakSearch.lock();
    if (!search) return;
    std::vector<KWSearchChat> chats;
    for (const auto& id : chatIDs)
      if (auto found = source->searchChatForChatID(id)) chats.push_back(std::move(*found));
    search->updateChats(chats);
  };
  chat->setHooks(std::move(hooks));
}

}  // namespace tolvan
