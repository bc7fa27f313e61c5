// The tag operations (create, rename, remove, memberships), their digests,
// and the tag replays of the user's other connections and the membership
// notify, which go through the same digests.
#include <unordered_map>

#include "contacts/KWTagManager.h"

#include "hub/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataTagAddReply.h"
#include "protocol/MoxDataTagAddRequest.h"
#include "protocol/MoxDataTagBuddyNotifyRequest.h"
#include "protocol/MoxDataTagBuddyUpdateInfo.h"
#include "protocol/MoxDataTagBuddyUpdateRequest.h"
#include "protocol/MoxDataTagRemoveRequest.h"
#include "protocol/MoxDataTagRenameRequest.h"
#include "store/KWStoreWrite.h"
#include "store/KWTagVM.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {

namespace {
// The first four numbers are used both to send a request and to register for its replay, so the
// two must stay in step. The last is only listened for.
constexpr uint32_t kCmdTagAdd = 306;
constexpr uint32_t kCmdTagRename = 307;
constexpr uint32_t kCmdTagRemove = 308;
constexpr uint32_t kCmdTagBuddyUpdate = 310;
constexpr uint32_t kCmdTagBuddyNotify = 311;

using Nil = KWTagManager::Nil;

// For digests started by a notify or a replay, where no caller waits for the outcome: the value
// and any error are both dropped.
void tagManagerRequestsRunDetached(const Nil& signal) {
  signal.subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
}

// Cuts a list into consecutive pieces, keeping the order: 5 items with a limit of 2 give pieces of
// 2, 2 and 1. The limit must be at least 1, which requestListSizeLimit guarantees; an empty list
// gives no pieces.
template <class T>
std::vector<std::vector<T>> tagManagerRequestsPieces(const std::vector<T>& all, size_t limit) {
  std::vector<std::vector<T>> out;
  for (size_t i = 0; i < all.size(); i += limit)
    out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(i),
                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), i + limit)));
  return out;
}

// Every piece in flight at once; one value once all succeeded, the first failure otherwise.
Nil combined(std::vector<Nil> parts) {
  // With no parts the signal completes without a value, so callers must not count on a value to
  // learn that an empty request is done.
  if (parts.empty()) return Nil::empty();
  // The parts carry their own digests, so pieces that succeeded before another one failed stay
  // applied in the store.
  return Nil::merge(std::move(parts)).collect().mapToUnit();
}

// Describes one buddy's change: the owner's tags it joins and those it leaves. The digest later
// compares the owner with the current user, so a wrong owner here would make it skip the entry.
std::shared_ptr<MoxDataTagBuddyUpdateInfo> entry(uint64_t owner, uint64_t buddy, std::vector<uint64_t> add,
                                                 std::vector<uint64_t> remove) {
  auto e = std::make_shared<MoxDataTagBuddyUpdateInfo>();
  e->setUid(owner);
  e->setBuddyUid(buddy);
  e->setTheNewTagIds(std::move(add));
  e->setDeletedTagIds(std::move(remove));
  return e;
}
}  // namespace

KWTagManager::KWTagManager(KWClientStream& stream) : KWManager(stream, "KWTagManager") {}

// Without a router neither the notify nor the replays are registered.
void KWTagManager::start() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  // The subscriptions end with the session, before the manager.
  router->onNotify<MoxDataTagBuddyNotifyRequest>(
      kCmdTagBuddyNotify, sessionLifetime(),
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataTagBuddyNotifyRequest>& body) {
        // The router's handler holds the manager weakly; the lock keeps it alive for the length of
        // this call.
        auto me = weak.lock();
        if (!me) return;
        tagManagerRequestsRunDetached(me->digestMoxDataTagBuddyUpdateInfoArr(body->tagBuddyUpdates()));
      });
  registerForSyncs(*router);
}

// Subscribers of didDeleteTag see the signal end here instead of waiting on a manager that no
// longer exists.
KWTagManager::~KWTagManager() {
  didDeleteTag_.sendCompleted();
}

// Changes made on the user's other connections are replayed here and go through the digests that
// this connection's own requests use, so both leave the store in the same state.
void KWTagManager::registerForSyncs(MoxPacketRouter& router) {
  const auto& lifetime = sessionLifetime();
  router.onSync<MoxDataTagAddRequest, MoxDataTagAddReply>(
      kCmdTagAdd, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataTagAddRequest, MoxDataTagAddReply>& sync) {
        auto me = weak.lock();
        if (!me) return;
        // An add needs both halves of the exchange: the id comes from the reply, the name from the
        // request. Without an id nothing is stored.
        if (sync.reply->tagId())
          tagManagerRequestsRunDetached(me->modifyOrCreateTagsWithInfoDict(
              {{*sync.reply->tagId(), sync.request->name().value_or("")}}));
      });
  router.onSync<MoxDataTagRenameRequest>(
      kCmdTagRename, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataTagRenameRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        // A rename carries id and name in the request, so no reply is needed. It shares the digest
        // of an add.
        if (sync.request->tagId())
          tagManagerRequestsRunDetached(me->modifyOrCreateTagsWithInfoDict(
              {{*sync.request->tagId(), sync.request->tagName().value_or("")}}));
      });
  router.onSync<MoxDataTagRemoveRequest>(
      kCmdTagRemove, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataTagRemoveRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        tagManagerRequestsRunDetached(me->digestTagRemove(sync.request->tagIds()));
      });
  router.onSync<MoxDataTagBuddyUpdateRequest>(
      kCmdTagBuddyUpdate, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataTagBuddyUpdateRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        tagManagerRequestsRunDetached(
            me->digestMoxDataTagBuddyUpdateInfoArr(sync.request->tagBuddyUpdates()));
      });
}

// Three steps in order: send the name, store the tag under the id from the reply, then look it up
// for its view model. The store write yields just a unit, so the id is mapped back in for the last
// step.
rx::Signal<std::shared_ptr<KWTagVM>> KWTagManager::addTag(const std::string& name) {
  auto request = std::make_shared<MoxDataTagAddRequest>();
  request->setName(name);
  auto weak = platform::weakSelf(this);
  return moxRequest<MoxDataTagAddReply>(
             *this, [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdTagAdd, request); })
      .flattenMap([weak, name](const MoxReply<MoxDataTagAddReply>& reply) -> rx::Signal<uint64_t> {
        auto self = weak.lock();
        if (!self) return rx::Signal<uint64_t>::error(platform::Error::cancelled());
        const uint64_t id = reply.body->tagId().value_or(0);
        return self->modifyOrCreateTagsWithInfoDict({{id, name}}).map([id](const rx::Unit&) { return id; });
      })
      .map([weak](const uint64_t& id) -> std::shared_ptr<KWTagVM> {
        // If the manager or its store is gone by now the value is null, not an error: the tag was
        // already created and written.
        auto self = weak.lock();
        auto stack = self ? self->stream().moxStorage() : nullptr;
        if (!stack) return nullptr;
        auto& main = *stack->mainContext();
        MoxTag tag;
        // The tag was written through the private context; it is fetched again from the main one
        // because the view models work there.
        main.performAndWait([&] { tag = MoxTag::fetchTag(id, main); });
        return self->tagVMWithMoxTag(tag);
      });
}

// The stored name changes after the server has answered, so a failed request leaves the old name
// in place.
Nil KWTagManager::renameTag(uint64_t tagID, const std::string& name) {
  auto request = std::make_shared<MoxDataTagRenameRequest>();
  request->setTagId(tagID);
  request->setTagName(name);
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(
             MoxRequest::of(*this),
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdTagRename, request); })
      .flattenMap([weak, tagID, name](const MoxReply<MoxProtobufObject>&) {
        auto self = weak.lock();
        return self ? self->modifyOrCreateTagsWithInfoDict({{tagID, name}})
                    : Nil::error(platform::Error::cancelled());
      });
}

// With a limit of 50, 120 ids go out as pieces of 50, 50 and 20. A piece digests its own ids once
// its request succeeds, so a failed piece leaves its tags stored while the others are removed.
Nil KWTagManager::removeTagArr(const std::vector<uint64_t>& tagIDs) {
  std::vector<Nil> parts;
  auto weak = platform::weakSelf(this);
  for (auto& piece : tagManagerRequestsPieces(tagIDs, requestListSizeLimit())) {
    auto request = std::make_shared<MoxDataTagRemoveRequest>();
    request->setTagIds(piece);
    parts.push_back(MoxRequest::send(MoxRequest::of(*this), [request](MoxTCPClient& c) {
                      return c.sendPacketWithCommand(kCmdTagRemove, request);
                    }).flattenMap([weak, piece](const MoxReply<MoxProtobufObject>&) {
      auto self = weak.lock();
      return self ? self->digestTagRemove(piece) : Nil::error(platform::Error::cancelled());
    }));
  }
  return combined(std::move(parts));
}

// Both lists travel in a single entry, so this is one request for one buddy.
Nil KWTagManager::addTagArr(const std::vector<uint64_t>& addTagIDs, const std::vector<uint64_t>& removeTagIDs,
                            uint64_t buddyID) {
  return sendUpdates({entry(stream().currentUserID(), buddyID, addTagIDs, removeTagIDs)});
}

// Builds one entry per user, and the limit counts entries. With a limit of 50, 40 joins and 20
// leaves give a first piece of 40 joins and 10 leaves and a second of 10 leaves.
Nil KWTagManager::addUserArr(const std::vector<uint64_t>& addUserIDs,
                             const std::vector<uint64_t>& removeUserIDs, uint64_t tagID) {
  const uint64_t owner = stream().currentUserID();
  UpdateArr updates;
  for (auto uid : addUserIDs) updates.push_back(entry(owner, uid, {tagID}, {}));
  // Leaves are appended after the joins. When a user is in both lists and both entries fall into
  // one piece, the digest keeps the later entry, the leave.
  for (auto uid : removeUserIDs) updates.push_back(entry(owner, uid, {}, {tagID}));
  std::vector<Nil> parts;
  for (auto& piece : tagManagerRequestsPieces(updates, requestListSizeLimit()))
    parts.push_back(sendUpdates(piece));
  return combined(std::move(parts));
}

// The list that was sent is also what gets digested after success, so the store repeats what the
// server accepted without reading anything from the reply.
Nil KWTagManager::sendUpdates(UpdateArr updates) {
  auto request = std::make_shared<MoxDataTagBuddyUpdateRequest>();
  request->setTagBuddyUpdates(updates);
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(
             MoxRequest::of(*this),
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdTagBuddyUpdate, request); })
      .flattenMap([weak, updates](const MoxReply<MoxProtobufObject>&) {
        auto self = weak.lock();
        return self ? self->digestMoxDataTagBuddyUpdateInfoArr(updates)
                    : Nil::error(platform::Error::cancelled());
      });
}

Nil KWTagManager::modifyOrCreateTagsWithInfoDict(std::map<uint64_t, std::string> info) {
  return kwStoreWrite(stream().moxStorage(), [info](MoxCoreDataStack& stack) {
    (void)MoxTag::getOrCreateTagsWithInfoDict(info, *stack.privateContext());
  });
}

// The objects are deleted first and the view models dropped after the write has succeeded; a
// failed write leaves the cache alone and announces nothing.
Nil KWTagManager::digestTagRemove(std::vector<uint64_t> tagIDs) {
  auto weak = platform::weakSelf(this);
  return kwStoreWrite(stream().moxStorage(),
                      [tagIDs](MoxCoreDataStack& stack) {
                        auto& priv = *stack.privateContext();
                        // Ids the store does not hold are passed over, so a removal that arrives
                        // twice does no harm.
                        for (auto id : tagIDs)
                          if (auto tag = MoxTag::fetchTag(id, priv)) priv.deleteObject(tag.object());
                      })
      .doNext([weak, tagIDs](const rx::Unit&) {
        // All given ids are announced, including those that were not stored; an empty list
        // announces nothing.
        if (auto self = weak.lock(); self && !tagIDs.empty()) self->deletedTag(tagIDs);
      });
}

Nil KWTagManager::digestMoxDataTagBuddyUpdateInfoArr(UpdateArr updates) {
  // One entry per buddy, the last one given. An entry naming another owner
  // is about that account's tags, not this user's: it is left out.
  const uint64_t owner = stream().currentUserID();
  // For owner 7, the entries (7, buddy 3, join 1), (7, buddy 3, join 2) and (8, buddy 3, join 9)
  // leave just "join 2" for buddy 3. An entry without an owner counts as this user's, and one
  // without a buddy is dropped.
  std::unordered_map<uint64_t, std::shared_ptr<MoxDataTagBuddyUpdateInfo>> last;
  for (const auto& u : updates)
    if (u && u->buddyUid() && u->uid().value_or(owner) == owner) last[*u->buddyUid()] = u;
  // Nothing to apply counts as success and gives a value without a store write, so a request
  // waiting on this digest still completes normally.
  if (last.empty()) return Nil::just(rx::Unit());
  return kwStoreWrite(stream().moxStorage(), [last](MoxCoreDataStack& stack) {
    auto& priv = *stack.privateContext();
    for (const auto& [uid, u] : last) {
      auto user = MoxUser::getOrCreateUser(uid, &priv);
      if (!user) continue;
      // Missing tags are created here, whereas updateBuddyTagList drops assignments of tags it
      // cannot find. Joins run before leaves, so a tag named in both lists ends up without the
      // user.
      for (auto& [id, tag] : MoxTag::getOrCreateTags(u->theNewTagIds(), priv)) tag.addTaggedUser(user);
      for (auto id : u->deletedTagIds())
        if (auto tag = MoxTag::fetchTag(id, priv)) tag.removeTaggedUser(user);
    }
  });
}

// The cache is cleared before the signal is sent, so a listener that asks for view models in its
// handler is not given the removed tag's old one.
void KWTagManager::deletedTag(const std::vector<uint64_t>& tagIDs) {
  for (auto id : tagIDs) tagVMCache_.erase(id);
  didDeleteTag_.sendNext(tagIDs);
}

}  // namespace tolvan
