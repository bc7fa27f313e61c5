// The discussion requests (commands 368 to 374): each is sent on
// subscription, awaits its reply and hands it to its digest. Lists of ids are
// cut into pieces of the list-size limit that are all in flight together.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "hub/KWPorts.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "ports/KWChats.h"
#include "protocol/MoxDataDiscussionCreateReply.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoGetReply.h"
#include "protocol/MoxDataDiscussionInfoGetRequest.h"
#include "protocol/MoxDataDiscussionInfoModifyReply.h"
#include "protocol/MoxDataDiscussionInfoModifyRequest.h"
#include "protocol/MoxDataDiscussionInviteRequest.h"
#include "protocol/MoxDataDiscussionKickRequest.h"
#include "protocol/MoxDataDiscussionLeaveRequest.h"
#include "protocol/MoxDataDiscussionUidListGetReply.h"
#include "protocol/MoxDataDiscussionUidListGetRequest.h"
#include "protocol/MoxDiscussionPacketUtility.h"
#include "store/KWStoreWrite.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxStoreRows.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {

// 369 and 371 only read from the server, and the manager registers no replay handler for them. The
// other five are also registered there under the same numbers, so a change here must be made in
// both places.
constexpr uint32_t kDiscussionManagerRequestsCmdCreate = 368;
constexpr uint32_t kCmdInfoGet = 369;
constexpr uint32_t kDiscussionManagerRequestsCmdInfoModify = 370;
constexpr uint32_t kCmdUidListGet = 371;
constexpr uint32_t kDiscussionManagerRequestsCmdInvite = 372;
constexpr uint32_t kDiscussionManagerRequestsCmdLeave = 373;
constexpr uint32_t kDiscussionManagerRequestsCmdKick = 374;

using Nil = KWDiscussionManager::Nil;
using IDs = KWDiscussionManager::IDs;

// Keeps the order and leaves the last piece short: 120 ids with a limit of 50 give pieces of 50,
// 50 and 20. The limit must be at least 1, or the loop would never advance. No ids give no pieces.
std::vector<IDs> pieces(const IDs& all, size_t limit) {
  std::vector<IDs> out;
  for (size_t i = 0; i < all.size(); i += limit)
    out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(i),
                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), i + limit)));
  return out;
}

// Every piece in flight at once; one value once all succeeded; the first
// failure fails it and ends the others' waits.
Nil allPieces(std::vector<Nil> parts) {
  // Callers return early when they have no ids, so the list of parts passed here is not empty.
  return Nil::merge(std::move(parts)).collect().mapToUnit();
}

// A reply without a readable body: the request fails and the store keeps
// what it had (read as an empty message it would drop members or discussions).
platform::Error discussionManagerRequestsUnreadableReply(const char* what) {
  // The text names the part that was expected, for example "uidList is nil!".
  return platform::Error(kKWManagerErrorDomain, kKWManagerNilResultErrorCode,
                         nlohmann::json{{"NSLocalizedDescription", std::string(what) + " is nil!"}});
}

Nil cancelled() {
  return Nil::error(platform::Error::cancelled());
}

}  // namespace

int64_t KWDiscussionManager::requestListSizeLimit() const {
  const auto& files = stream().managerFile();
  // Without a file manager there is no root path to read the configured limit from, so 50 is used.
  const int64_t limit =
      files ? MoxConstantObj::sharedInstance(files->rootPath())->requestListSizeLimit() : 50;
  // pieces() steps by this number, so a configured 0 or negative value is raised to 1.
  return std::max<int64_t>(1, limit);
}

rx::Signal<KWDiscussionCreation> KWDiscussionManager::createDiscussionWithName(const std::string& name,
                                                                               IDs memberIDs) {
  using Out = rx::Signal<KWDiscussionCreation>;
  auto weak = platform::weakSelf(this);
  // Deferred so that the limit is read and the ids are split at subscription, anew for every
  // subscriber.
  return Out::defer([weak, name, memberIDs]() -> Out {
    auto self = weak.lock();
    if (!self) return Out::error(platform::Error::cancelled());
    const auto limit = static_cast<size_t>(self->requestListSizeLimit());
    // With a limit of 50 and 120 members, the first 50 go into the create request and the other 70
    // are invited afterwards in pieces of 50 and 20. With 30 members nothing is left to invite.
    const auto split = static_cast<std::ptrdiff_t>(std::min(limit, memberIDs.size()));
    IDs first(memberIDs.begin(), memberIDs.begin() + split);
    IDs rest(memberIDs.begin() + split, memberIDs.end());
    // The catchError further down sits inside this flattenMap, so it covers the invitations only.
    // If the create itself fails, the whole signal fails and there is no discussion id to return.
    return self->requestCreateDiscussionWithName(name, first)
        .flattenMap([weak, rest](const MoxDiscussion& created) -> Out {
          KWDiscussionCreation creation{created.discussionID(), std::nullopt};
          auto me = weak.lock();
          if (rest.empty() || !me) return Out::just(creation);
          // The discussion exists whatever happens to the later invitations;
          // their failure goes to the caller beside the id.
          return me->requestAddMembers(rest, creation.discussionID)
              .take(1)
              .map([creation](const rx::Unit&) { return creation; })
              .catchError([creation](const platform::Error& e) {
                // The captured value is const inside the lambda, so the error is put into a copy.
                // The caller sees a success that carries both the id and the error.
                auto partial = creation;
                partial.invitationError = e;
                return Out::just(partial);
              });
        });
  });
}

Nil KWDiscussionManager::updateDiscussionName(const std::string& name, uint64_t discussionID) {
  // The info holds just the id and the new name. The store is not touched here: the name it gets
  // is the one in the server's reply, applied by digestInfoModify.
  auto info = std::make_shared<MoxDataDiscussionInfo>();
  info->setDiscussionId(discussionID);
  info->setName(name);
  return requestModifyDiscussionInfo(info);
}

rx::Signal<MoxDiscussion> KWDiscussionManager::requestCreateDiscussionWithName(const std::string& name,
                                                                               IDs memberIDs) {
  using Out = rx::Signal<MoxDiscussion>;
  // The request is kept for the reply as well, because digestCreate takes the name and the member
  // ids from it.
  auto request = std::make_shared<MoxDataDiscussionCreateRequest>();
  request->setName(name);
  request->setUids(std::move(memberIDs));
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(MoxRequest::of(*this),
                          [request](MoxTCPClient& c) {
                            return c.sendPacketWithCommand(kDiscussionManagerRequestsCmdCreate, request);
                          })
      .flattenMap([weak, request](const MoxReply<MoxProtobufObject>& answer) -> Out {
        auto self = weak.lock();
        // If the manager has gone before the reply arrives, the caller gets a cancellation and
        // nothing is stored by this device's request.
        if (!self) return Out::error(platform::Error::cancelled());
        auto reply = moxBodyAs<MoxDataDiscussionCreateReply>(answer.packet);
        // Without the new id there is nothing to store or to hand back.
        if (!reply || !reply->discussion() || reply->discussion()->discussionId().value_or(0) == 0)
          return Out::error(discussionManagerRequestsUnreadableReply("discussion"));
        return self->digestCreate(reply, request);
      });
}

Nil KWDiscussionManager::requestModifyDiscussionInfo(std::shared_ptr<MoxDataDiscussionInfo> info) {
  auto request = std::make_shared<MoxDataDiscussionInfoModifyRequest>();
  request->setDiscussion(info);
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(MoxRequest::of(*this),
                          [request](MoxTCPClient& c) {
                            return c.sendPacketWithCommand(kDiscussionManagerRequestsCmdInfoModify, request);
                          })
      .flattenMap([weak](const MoxReply<MoxProtobufObject>& answer) -> Nil {
        auto self = weak.lock();
        if (!self) return cancelled();
        auto reply = moxBodyAs<MoxDataDiscussionInfoModifyReply>(answer.packet);
        // Only a missing discussion fails the request. One without an id passes here and is
        // dropped by digestInfoModify, which still delivers its value.
        if (!reply || !reply->discussion())
          return Nil::error(discussionManagerRequestsUnreadableReply("discussion"));
        return self->digestInfoModify(reply);
      });
}

Nil KWDiscussionManager::requestLeaveDiscussion(uint64_t discussionID) {
  auto request = std::make_shared<MoxDataDiscussionLeaveRequest>();
  request->setDiscussionId(discussionID);
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(MoxRequest::of(*this),
                          [request](MoxTCPClient& c) {
                            return c.sendPacketWithCommand(kDiscussionManagerRequestsCmdLeave, request);
                          })
      .flattenMap([weak, request](const MoxReply<MoxProtobufObject>&) -> Nil {
        auto self = weak.lock();
        // The reply's body is not read: that an answer came is enough, and the discussion id is
        // taken from the request. Invite and kick work the same way.
        return self ? self->digestLeave(request) : cancelled();
      });
}

Nil KWDiscussionManager::requestAddMembers(IDs userIDs, uint64_t discussionID) {
  // Answered without a request, so callers may pass an empty list and still get their one value.
  if (userIDs.empty()) return Nil::just(rx::Unit());
  auto weak = platform::weakSelf(this);
  std::vector<Nil> parts;
  // The limit is read when the method is called, not at subscription, so the pieces stay the same
  // for every subscriber.
  for (auto& piece : pieces(userIDs, static_cast<size_t>(requestListSizeLimit()))) {
    // Each piece has its own request, which its digest later reads. A piece's members are
    // therefore stored as soon as that piece is answered, and they stay stored even if another
    // piece fails afterwards.
    auto request = std::make_shared<MoxDataDiscussionInviteRequest>();
    request->setDiscussionId(discussionID);
    request->setInviteeUids(piece);
    parts.push_back(MoxRequest::send(MoxRequest::of(*this), [request](MoxTCPClient& c) {
                      return c.sendPacketWithCommand(kDiscussionManagerRequestsCmdInvite, request);
                    }).flattenMap([weak, request](const MoxReply<MoxProtobufObject>&) -> Nil {
      auto self = weak.lock();
      return self ? self->digestInvite(request) : cancelled();
    }));
  }
  return allPieces(std::move(parts));
}

Nil KWDiscussionManager::requestKickMembers(IDs userIDs, uint64_t discussionID) {
  if (userIDs.empty()) return Nil::empty();
  auto weak = platform::weakSelf(this);
  std::vector<Nil> parts;
  for (auto& piece : pieces(userIDs, static_cast<size_t>(requestListSizeLimit()))) {
    auto request = std::make_shared<MoxDataDiscussionKickRequest>();
    request->setDiscussionId(discussionID);
    request->setKickUids(piece);
    parts.push_back(MoxRequest::send(MoxRequest::of(*this), [request](MoxTCPClient& c) {
                      return c.sendPacketWithCommand(kDiscussionManagerRequestsCmdKick, request);
                    }).flattenMap([weak, request](const MoxReply<MoxProtobufObject>&) -> Nil {
      auto self = weak.lock();
      // Should one piece contain the user, its digest removes the discussion. Digests of the
      // remaining pieces then find nothing stored and do not create it again.
      return self ? self->digestKick(request) : cancelled();
    }));
  }
  return allPieces(std::move(parts));
}

Nil KWDiscussionManager::requestUpdateMoxDiscussionInfoArr(IDs discussionIDs) {
  if (discussionIDs.empty()) return Nil::just(rx::Unit());
  // The write needs only the store, so the closures hold that weakly and do without the manager.
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  // A failing piece does not stop the others; the last failure is reported
  // once every piece is answered.
  auto lastError = std::make_shared<std::optional<platform::Error>>();
  std::vector<Nil> parts;
  for (auto& piece : pieces(discussionIDs, static_cast<size_t>(requestListSizeLimit()))) {
    auto request = std::make_shared<MoxDataDiscussionInfoGetRequest>();
    request->setDiscussionIds(piece);
    parts.push_back(
        MoxRequest::send(MoxRequest::of(*this),
                         [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdInfoGet, request); })
            .flattenMap([weakStack, piece](const MoxReply<MoxProtobufObject>& answer) -> Nil {
              auto reply = moxBodyAs<MoxDataDiscussionInfoGetReply>(answer.packet);
              // Raised inside the piece's own chain, so the catchError below records it like a
              // failed request and the other pieces go on.
              if (!reply) return Nil::error(discussionManagerRequestsUnreadableReply("discussions"));
              return kwStoreWrite(weakStack, [reply, piece](MoxCoreDataStack& stack) {
                auto& priv = *stack.privateContext();
                // Only what was asked for: an info of another discussion is not ours to store.
                IDs ids;
                // If 4 and 9 were asked for and the reply holds 9 and 12, only 9 is collected: 12
                // is ignored, and 4 keeps what the store had.
                for (const auto& info : reply->discussions())
                  if (info && info->discussionId() &&
                      std::find(piece.begin(), piece.end(), *info->discussionId()) != piece.end())
                    ids.push_back(*info->discussionId());
                // Keyed by id so that each info finds its own discussion, whatever order the store
                // returns them in.
                std::map<uint64_t, MoxDiscussion> byID;
                for (auto& d : MoxDiscussion::getOrCreateDiscussionArr(ids, priv)) byID[d.discussionID()] = d;
                for (const auto& info : reply->discussions()) {
                  // This loop walks the whole reply again, including the entries left out above,
                  // so it has to repeat the null and id checks.
                  if (!info || !info->discussionId()) continue;
                  auto found = byID.find(*info->discussionId());
                  // Reached for infos that were not asked for, and for discussions the store could
                  // not provide.
                  if (found == byID.end()) continue;
                  MoxStoreDiscussionRow row(found->second, priv);
                  MoxDiscussionPacketUtility::updateMoxDiscussion(&row, info.get());
                }
              });
            })
            .catchError([lastError](const platform::Error& e) {
              *lastError = e;
              return Nil::just(rx::Unit());
            }));
  }
  return allPieces(std::move(parts)).flattenMap([lastError](const rx::Unit&) {
    // Every piece has turned its failure into a plain value by now, so this is the only place
    // where one surfaces. If the first and third of three pieces fail, the second is stored and
    // the later of the two failures is reported.
    return *lastError ? Nil::error(**lastError) : Nil::just(rx::Unit());
  });
}

Nil KWDiscussionManager::requestUpdateMoxDiscussionMemberList(uint64_t discussionID) {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  // Taken on the main loop for the write, which runs on the store's queue and decides by this id
  // whether the user is still a member.
  const uint64_t userID = stream().currentUserID();
  auto request = std::make_shared<MoxDataDiscussionUidListGetRequest>();
  request->setDiscussionId(discussionID);
  auto weak = platform::weakSelf(this);
  // What the write found: the member list kept, the discussion removed (with
  // its chat, if it had one) or nothing stored.
  struct Outcome {
    bool member = false;
    bool removed = false;
    std::optional<KWChatObjectID> chat;
  };
  return MoxRequest::send(
             MoxRequest::of(*this),
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdUidListGet, request); })
      .flattenMap([weakStack, weak, discussionID, userID](const MoxReply<MoxProtobufObject>& answer) -> Nil {
        auto reply = moxBodyAs<MoxDataDiscussionUidListGetReply>(answer.packet);
        // The server always sends the list's version; without it the body is
        // not a member list, and read as one it would remove the discussion.
        if (!reply || !reply->memberListVersion())
          return Nil::error(discussionManagerRequestsUnreadableReply("uidList"));
        return kwStoreWrite<Outcome>(
                   weakStack,
                   [reply, discussionID, userID](MoxCoreDataStack& stack) {
                     auto& priv = *stack.privateContext();
                     const auto& uids = reply->uids();
                     Outcome out;
                     // The user's own id decides what the list means: with it the list replaces
                     // the stored members, without it the user is out and the discussion goes.
                     if (std::find(uids.begin(), uids.end(), userID) != uids.end()) {
                       out.member = true;
                       auto d = MoxDiscussion::getOrCreateDiscussion(discussionID, priv);
                       // No discussion could be made, so neither members nor version are written.
                       if (!d) return out;
                       d.setMemberArr(uids, priv);
                       // Written together with the members, so the stored version always belongs
                       // to the stored list. The field is signed: version 3000000000 is kept as
                       // -1294967296, and checkAndUpdateDiscussions casts it back to unsigned
                       // before comparing.
                       d.setListVersionValue(static_cast<int32_t>(*reply->memberListVersion()));
                       return out;
                     }
                     // Fetched, not created: if the discussion is not stored there is nothing to
                     // remove, and the outcome stays "not removed".
                     if (auto d = MoxDiscussion::fetchDiscussion(discussionID, priv)) {
                       out.removed = true;
                       out.chat = removeDiscussionAndAssociate(d, priv);
                     }
                     return out;
                   })
            .map([weak, discussionID](const Outcome& out) {
              auto self = weak.lock();
              // The store is already up to date at this point; without the manager only the
              // publishing is left out.
              if (!self) return rx::Unit();
              if (out.removed) {
                self->deletedDiscussion({discussionID});
                if (out.chat && self->stream().ports().find<KWChats>())
                  self->stream().ports().find<KWChats>()->deletedChat({*out.chat});
              } else {
                // Also reached when the user is not in the list but nothing was stored, as only a
                // real removal counts as one.
                self->updatedDiscussionMembership({discussionID});
              }
              return rx::Unit();
            });
      });
}

rx::Signal<MoxDiscussion> KWDiscussionManager::updatedDiscussion(uint64_t discussionID) {
  using Out = rx::Signal<MoxDiscussion>;
  // 0 stands for "no discussion" throughout, so it fails at once, before anything is sent or
  // stored.
  if (discussionID == 0) return Out::error(kNilParamError());
  auto weak = platform::weakSelf(this);
  // Deferred so that the look into the store happens at subscription: by then the discussion may
  // have been added or removed.
  return Out::defer([weak, discussionID]() -> Out {
    auto self = weak.lock();
    auto stack = self ? self->store() : nullptr;
    if (!stack) return Out::error(platform::Error::cancelled());
    std::weak_ptr<MoxCoreDataStack> weakStack = stack;
    auto& main = *stack->mainContext();
    bool stored = false;
    // The main context is asked, as this runs on the main loop; only whether the discussion exists
    // is kept, not the object.
    main.performAndWait(
        [&] { stored = static_cast<bool>(MoxDiscussion::fetchDiscussion(discussionID, main)); });
    // Shared by both paths below: called directly when the discussion is stored, and chained
    // behind the write when it is not.
    auto refresh = [weak, weakStack, discussionID](const rx::Unit&) -> Out {
      auto me = weak.lock();
      if (!me) return Out::error(platform::Error::cancelled());
      // Both refreshes run at the same time, and the first failure of either fails the whole.
      return allPieces({me->requestUpdateMoxDiscussionInfoArr({discussionID}),
                        me->requestUpdateMoxDiscussionMemberList(discussionID)})
          .map([weakStack, discussionID](const rx::Unit&) {
            // Fetched only after both refreshes. It stays empty if the store is gone, or if the
            // member list came without the user and the discussion was therefore removed, so
            // callers must expect an empty discussion.
            MoxDiscussion found;
            if (auto s = weakStack.lock()) {
              auto& m = *s->mainContext();
              m.performAndWait([&] { found = MoxDiscussion::fetchDiscussion(discussionID, m); });
            }
            return found;
          });
    };
    if (stored) return refresh(rx::Unit());
    // Stored with its id alone first, so the refreshes have a row to fill.
    return kwStoreWrite(weakStack,
                        [discussionID](MoxCoreDataStack& s) {
                          (void)MoxDiscussion::getOrCreateDiscussion(discussionID, *s.privateContext());
                        })
        .flattenMap(refresh);
  });
}

rx::Signal<KWDiscussionManager::VMPtr> KWDiscussionManager::updatedDiscussionVM(uint64_t discussionID) {
  auto weak = platform::weakSelf(this);
  return updatedDiscussion(discussionID).map([weak](const MoxDiscussion& d) -> VMPtr {
    auto self = weak.lock();
    // Null if the manager has gone in the meantime; otherwise the session's single view model for
    // this discussion, not a new one for each call.
    return self ? self->discussionVMWithMoxDiscussion(d) : nullptr;
  });
}

}  // namespace tolvan
