/*
 * Fills one table of callbacks for the contact screens and publishes it as a port of the hub. The
 * callbacks hold the hub weakly and look up its managers when called, so the port does not keep
 * the hub alive and follows whatever session is in force. When the hub or a needed manager is
 * gone, the mute check answers false, a navigation completes empty and a chat request fails with
 * the wrong-session error. Chat requests go through a creator built afresh for each call.
 */
#include "app/KWContactsScreenHooks.h"

#include <memory>

#include "chat/KWChatCreator.h"
#include "chat/KWChatManager.h"
#include "chat/screens/KWMessageListServices.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/screens/KWContactsScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWPorts.h"
#include "profiles/screens/KWGroupMemberProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "shell/KWUIManager.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using Hub = std::weak_ptr<KWClientStream>;
using ChatSignal = KWContactsScreenServices::ChatSignal;

// The returned pointer shares ownership, so the UI manager stays alive while the caller uses it.
std::shared_ptr<KWUIManager> uiOf(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->managerUI() : nullptr;
}

// The chat engine's creator over the session's store and chat cache; a new
// discussion is made through the discussion manager.
std::optional<KWChatCreator> creatorOf(const Hub& weak) {
  auto hub = weak.lock();
  // The store, the chat manager and the discussion manager are all required; the callers turn an
  // empty result into the wrong-session error.
  if (!hub || !hub->moxStorage() || !hub->managerChatNew() || !hub->managerDiscussion()) return std::nullopt;
  const auto& chat = hub->managerChatNew();
  // This pointer leads to the cache inside the chat manager but shares ownership of the manager
  // itself, so the cache cannot disappear while the creator holds it.
  std::shared_ptr<KWChatVMCache> cache(chat, &chat->chatVMCache());
  // Held weakly, so a creator does not prolong the discussion manager's life; a creation asked for
  // after it is gone ends in an error.
  std::weak_ptr<KWDiscussionManager> discussions = hub->managerDiscussion();
  auto create = [discussions](const std::string& name,
                              const std::vector<uint64_t>& ids) -> rx::Signal<uint64_t> {
    auto d = discussions.lock();
    if (!d) return rx::Signal<uint64_t>::error(KWErrorUtility::wrongSessionError());
    return d->createDiscussionWithName(name, ids).map(
        [](const KWDiscussionCreation& c) { return c.discussionID; });
  };
  // The name limit comes from the constants under the file manager's root path, or from the
  // creator's default when there is no file manager.
  const auto& files = hub->managerFile();
  const int64_t nameLimit = files
                                ? MoxConstantObj::sharedInstance(files->rootPath())->discussionNameMaxLength()
                                : static_cast<int64_t>(KWChatCreator::kDefaultNameLimit);
  // The limit is raised to at least 1 before the cast to an unsigned type: 0 becomes 1, and -1
  // becomes 1 instead of a huge number.
  return KWChatCreator(hub->moxStorage(), std::move(cache),
                       kwHubPort<KWMessageListServices>(hub)->textContext, std::move(create),
                       KWErrorUtility::nilParamError(), static_cast<size_t>(std::max<int64_t>(1, nameLimit)));
}

}  // namespace

// The stream must already be owned by a shared pointer. Otherwise the weak pointer taken here is
// empty and the callbacks behave as if the hub were gone.
void installContactsScreenServices(KWClientStream& stream) {
  Hub weak = stream.weak_from_this();
  auto s = std::make_shared<KWContactsScreenServices>();
  s->isChatMuted = [weak](const KWChatObjectID& id) {
    auto hub = weak.lock();
    return hub && hub->managerChatNew() && hub->managerChatNew()->isChatMuted(id);
  };
  s->getOrCreateChatWithChatID = [weak](const KWChatObjectID& id) -> ChatSignal {
    // Building the creator per call means that a store opened after this installation is the one
    // used.
    auto creator = creatorOf(weak);
    return creator ? creator->getOrCreateChatWithChatID(id)
                   : ChatSignal::error(KWErrorUtility::wrongSessionError());
  };
  s->getOrCreateChatVMWithUserIDSet = [weak](const std::set<uint64_t>& ids) -> ChatSignal {
    auto creator = creatorOf(weak);
    return creator ? creator->getOrCreateChatVMWithUserIDSet(ids)
                   : ChatSignal::error(KWErrorUtility::wrongSessionError());
  };
  // An empty signal completes without a value or an error, so a screen that waits for a value must
  // also handle completion.
  s->navigateToUserProfile = [weak](uint64_t userID) {
    auto ui = uiOf(weak);
    return ui ? ui->navigateToUserProfileWithUserID(userID) : rx::Signal<rx::Unit>::empty();
  };
  s->navigateToNonSystemChat = [weak](const std::shared_ptr<KWChatVM>& chat) {
    auto ui = uiOf(weak);
    return ui ? ui->navigateToNonSystemChat(chat) : rx::Signal<rx::Unit>::empty();
  };
  s->navigateToFindBuddy = [weak] {
    auto ui = uiOf(weak);
    return ui ? ui->navigateToFindBuddy() : rx::Signal<rx::Unit>::empty();
  };
  s->navigateToCreateTag = [weak] {
    auto ui = uiOf(weak);
    return ui ? ui->navigateToCreateTag() : rx::Signal<rx::Unit>::empty();
  };
  // The weak hub is passed on as it is, with no check here that the hub is still alive.
  s->makeMyProfile = [weak]() -> std::shared_ptr<platform::ui::ViewController> {
    return KWViewController::make<KWMyProfileViewController>(weak);
  };
  s->makeGroupMemberProfile =
      [weak](const std::shared_ptr<KWUserVM>& user,
             const std::shared_ptr<KWDiscussionVM>& d) -> std::shared_ptr<platform::ui::ViewController> {
    // The user and the discussion are set before the screen is handed out, so the caller receives
    // it already filled.
    auto profile = KWViewController::make<KWGroupMemberProfileViewController>(weak);
    profile->setUser(user);
    profile->setDiscussion(d);
    return profile;
  };
  // The table is complete before it is published, and ownership passes to the ports here.
  stream.ports().provide<KWContactsScreenServices>(std::move(s));
}

}  // namespace tolvan
