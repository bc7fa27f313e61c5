#include "chat/module/KWSessionChatOpener.h"

#include <algorithm>
#include <optional>

#include "chat/KWChatCreator.h"
#include "chat/KWChatManager.h"
#include "chat/KWMessageElementTexts.h"
#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "store/MoxConstantObj.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using ChatSignal = rx::Signal<std::shared_ptr<KWChatVM>>;

// No session (signed out, or the hub going): no creator.
std::optional<KWChatCreator> sessionChatOpenerCreator(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  if (!hub || !hub->moxStorage() || !hub->manager<KWChatManager>() || !hub->manager<KWDiscussionManager>())
    return std::nullopt;
  auto names = kwHubProvider<KWMessageTextContext>(hub);
  if (!names) return std::nullopt;
  const auto& chat = hub->manager<KWChatManager>();
  // The manager's cache, kept alive by the manager it belongs to.
  std::shared_ptr<KWChatVMCache> cache(chat, &chat->chatVMCache());
  std::weak_ptr<KWDiscussionManager> discussions = hub->manager<KWDiscussionManager>();
  auto create = [discussions](const std::string& name,
                              const std::vector<uint64_t>& ids) -> rx::Signal<uint64_t> {
    auto d = discussions.lock();
    if (!d) return rx::Signal<uint64_t>::error(KWErrorUtility::wrongSessionError());
    return d->createDiscussionWithName(name, ids).map(
        [](const KWDiscussionCreation& c) { return c.discussionID; });
  };
  const auto& files = hub->managerFile();
  const int64_t nameLimit = files
                                ? MoxConstantObj::sharedInstance(files->rootPath())->discussionNameMaxLength()
                                : static_cast<int64_t>(KWChatCreator::kDefaultNameLimit);
  return KWChatCreator(hub->moxStorage(), std::move(cache), std::move(names), std::move(create),
                       KWErrorUtility::nilParamError(), static_cast<size_t>(std::max<int64_t>(1, nameLimit)));
}

}  // namespace

ChatSignal KWSessionChatOpener::getOrCreateChatWithChatID(const KWChatObjectID& id) {
  auto creator = sessionChatOpenerCreator(hub_);
  return creator ? creator->getOrCreateChatWithChatID(id)
                 : ChatSignal::error(KWErrorUtility::wrongSessionError());
}

ChatSignal KWSessionChatOpener::getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& userIDs) {
  auto creator = sessionChatOpenerCreator(hub_);
  return creator ? creator->getOrCreateChatVMWithUserIDSet(userIDs)
                 : ChatSignal::error(KWErrorUtility::wrongSessionError());
}

}  // namespace tolvan
