/*
 * Connects discussions to a session: handlers registered with the packet router turn notifies and
 * replayed requests into digests, and a separate check reconciles the store with the versions in
 * the login info. Each handler locks a weak reference and runs its digest detached, since nobody
 * waits for a pushed packet. The check does its comparing, adding and removing in one store write
 * and notes the affected ids in a local struct. Publishing and further requests follow from those
 * ids after the write. start() needs the session's router to exist already; without one it
 * registers nothing.
 */
#include "contacts/KWDiscussionManager.h"

#include <unordered_map>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "ports/KWChats.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataDiscussionCreateReply.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "protocol/MoxDataDiscussionInfoModifyReply.h"
#include "protocol/MoxDataDiscussionInfoNotifyRequest.h"
#include "protocol/MoxDataDiscussionInviteRequest.h"
#include "protocol/MoxDataDiscussionKickRequest.h"
#include "protocol/MoxDataDiscussionLeaveRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataUserListVersion.h"
#include "store/KWStoreWrite.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussionMember.h"

namespace tolvan {

namespace {

// 375 is heard as a notify, the other five as replays of requests from the user's other
// connections. Those five numbers are declared again beside the code that sends the requests, and
// both places must agree.
constexpr uint32_t kCmdCreate = 368;
constexpr uint32_t kCmdInfoModify = 370;
constexpr uint32_t kCmdInvite = 372;
constexpr uint32_t kCmdLeave = 373;
constexpr uint32_t kCmdKick = 374;
constexpr uint32_t kCmdInfoNotify = 375;

using Nil = KWDiscussionManager::Nil;
using IDs = KWDiscussionManager::IDs;

void discussionManagerRunDetached(const Nil& signal) {
  // Subscribing is what starts the digest, as the signals are cold. An error ends here quietly
  // because there is no caller to give it to.
  signal.subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
}

// A replayed body, or null when it is absent or does not parse: the digests
// need the ids a readable body names.
template <class T>
std::shared_ptr<T> parsedOrNull(const std::optional<std::vector<uint8_t>>& data) {
  if (!data) return nullptr;
  auto body = std::make_shared<T>();
  return body->parseFromData(*data) ? body : nullptr;
}

// One value once every signal has sent one; the first failure fails it.
Nil allOf(std::vector<Nil> signals) {
  // An empty list gets its value at once, so a caller waiting for that one value is not left
  // without it.
  if (signals.empty()) return Nil::just(rx::Unit());
  return Nil::merge(std::move(signals)).collect().mapToUnit();
}

}  // namespace

KWDiscussionManager::KWDiscussionManager(KWClientStream& stream) : KWManager(stream, "KWDiscussionManager") {}

void KWDiscussionManager::start() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  // Both end with the session, before the manager.
  router->onNotify<MoxDataDiscussionInfoNotifyRequest>(
      kCmdInfoNotify, sessionLifetime(),
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataDiscussionInfoNotifyRequest>& body) {
        // The router holds this handler, so it captures the manager weakly: a packet that arrives
        // after the manager is gone is ignored.
        auto me = weak.lock();
        if (!me) return;
        discussionManagerRunDetached(me->digestNotify(body));
      });
  registerForSyncs(*router);
}

KWDiscussionManager::~KWDiscussionManager() {
  // Completing both subjects tells their subscribers that this session's manager will publish
  // nothing more.
  didDeleteDiscussion_.sendCompleted();
  didUpdateDiscussionMembership_.sendCompleted();
}

std::shared_ptr<MoxCoreDataStack> KWDiscussionManager::store() const {
  return stream().moxStorage();
}

void KWDiscussionManager::registerForSyncs(MoxPacketRouter& router) {
  // The digests need the ids a body names: an envelope without the body
  // they read is skipped (the table's readers hand an absent one on empty).
  const auto& lifetime = sessionLifetime();
  router.onSync<MoxDataDiscussionCreateRequest, MoxDataDiscussionCreateReply>(
      kCmdCreate, lifetime,
      [weak = platform::weakSelf(this)](
          const MoxSync<MoxDataDiscussionCreateRequest, MoxDataDiscussionCreateReply>& sync) {
        auto me = weak.lock();
        if (!me) return;
        // A create needs both bodies: the new id is in the reply, while the name and the invited
        // ids are in the request.
        if (sync.envelope->replyBody() && sync.envelope->requestBody())
          discussionManagerRunDetached(me->digestCreate(sync.reply, sync.request).mapToUnit());
      });
  router.onSync<MoxSyncNoBody, MoxDataDiscussionInfoModifyReply>(
      kCmdInfoModify, lifetime,
      [weak =
           platform::weakSelf(this)](const MoxSync<MoxSyncNoBody, MoxDataDiscussionInfoModifyReply>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (sync.envelope->replyBody()) discussionManagerRunDetached(me->digestInfoModify(sync.reply));
      });
  router.onSync<MoxDataDiscussionInviteRequest>(
      kCmdInvite, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataDiscussionInviteRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (sync.envelope->requestBody()) discussionManagerRunDetached(me->digestInvite(sync.request));
      });
  router.onSync<MoxDataDiscussionLeaveRequest>(
      kCmdLeave, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataDiscussionLeaveRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (sync.envelope->requestBody()) discussionManagerRunDetached(me->digestLeave(sync.request));
      });
  router.onSync<MoxDataDiscussionKickRequest>(
      kCmdKick, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataDiscussionKickRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (sync.envelope->requestBody()) discussionManagerRunDetached(me->digestKick(sync.request));
      });
}

rx::Signal<Nil> KWDiscussionManager::checkAndUpdateDiscussions(
    std::vector<std::shared_ptr<MoxDataUserListVersion>> versions) {
  using S = rx::Signal<Nil>;
  // Carries the write's findings to the main loop as plain ids, so no store object has to leave
  // the private context.
  struct Found {
    IDs listChanged, infoChanged, removed, membershipChanged;
    std::vector<KWChatObjectID> removedChats;
  };
  auto weak = platform::weakSelf(this);
  // Read here on the main loop, because the write below runs on the store's queue and does not
  // hold the manager.
  const uint64_t userID = stream().currentUserID();
  return kwStoreWrite<Found>(
             store(),
             [versions, userID](MoxCoreDataStack& stack) {
               auto& priv = *stack.privateContext();
               Found out;
               std::unordered_map<uint64_t, MoxDiscussion> stored;
               // Both maps are loaded once up front and then used up by the loop: what is still in
               // them afterwards is what the server did not list.
               for (auto& d : MoxDiscussion::allDiscussionContext(priv)) stored[d.discussionID()] = d;
               std::unordered_map<uint64_t, MoxDiscussionMember> memberships;
               for (auto& m : MoxDiscussion::currentUserDiscussionMembershipContext(userID, priv))
                 memberships[static_cast<uint64_t>(m.discussionIDValue())] = m;
               for (const auto& entry : versions) {
                 // An entry without an id names no discussion (not discussion 0).
                 if (!entry || entry->anId().value_or(0) == 0) continue;
                 // The check above has made sure the id is present and not 0.
                 const uint64_t id = *entry->anId();
                 auto discussion =
                     stored.count(id) ? stored[id] : MoxDiscussion::getOrCreateDiscussion(id, priv);
                 // With 1, 2 and 3 stored and 2 and 4 listed, 2 is taken out here, 4 is created,
                 // and 1 and 3 stay behind to be removed below.
                 stored.erase(id);
                 if (!discussion) continue;
                 // erase returns 0 when the user had no membership row here; being listed means
                 // being a member, so the row is added and the change noted.
                 if (!memberships.erase(id)) {
                   discussion.addMemberArr({userID}, priv);
                   out.membershipChanged.push_back(id);
                 }
                 // Versions are 0 until a list or an info was applied.
                 if (discussion.listVersionValue() == 0 ||
                     uint32_t(discussion.listVersionValue()) != entry->listVersion().value_or(0))
                   out.listChanged.push_back(id);
                 if (discussion.infoVersionValue() == 0 ||
                     uint32_t(discussion.infoVersionValue()) != entry->infoVersion().value_or(0))
                   out.infoChanged.push_back(id);
               }
               // Stored discussions the user is no longer in go with their members and chats.
               for (auto& [id, discussion] : stored) {
                 // Taken out first, since the removal deletes the member rows too; left in, the
                 // last loop would delete the row again and report a membership change for a
                 // removed discussion.
                 memberships.erase(id);
                 if (auto chat = removeDiscussionAndAssociate(discussion, priv))
                   out.removedChats.push_back(*chat);
                 out.removed.push_back(id);
               }
               // Membership rows of discussions neither listed nor stored.
               for (auto& [id, row] : memberships) {
                 out.membershipChanged.push_back(id);
                 priv.deleteObject(row.object());
               }
               return out;
             })
      .flattenMap([weak](const Found& found) -> S {
        auto self = weak.lock();
        if (!self) return S::empty();
        std::vector<Nil> lists;
        // This only builds the signals. They are cold, so no member list is requested until
        // someone subscribes to the signal delivered at the end.
        for (auto id : found.listChanged) lists.push_back(self->requestUpdateMoxDiscussionMemberList(id));
        if (!found.removed.empty()) self->deletedDiscussion(found.removed);
        if (!found.removedChats.empty() && self->stream().ports().find<KWChats>())
          self->stream().ports().find<KWChats>()->deletedChat(found.removedChats);
        if (!found.membershipChanged.empty()) self->updatedDiscussionMembership(found.membershipChanged);
        Nil followUps = allOf(std::move(lists));
        // The infos come first: the member-list signal is delivered once all info pieces are
        // answered, and if one of them failed the outer signal fails instead of delivering it.
        return self->requestUpdateMoxDiscussionInfoArr(found.infoChanged).map([followUps](const rx::Unit&) {
          return followUps;
        });
      });
}

}  // namespace tolvan
