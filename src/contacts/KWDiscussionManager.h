#pragma once
// The manager of discussions (group chats): replaced with every session. It
// creates, renames, joins members to, kicks from and leaves discussions on
// the messenger (KWDiscussionManagerRequests.cpp), writes what the replies,
// the discussion notify and the replays of the user's other connections say
// into the user's store (KWDiscussionManagerDigests.cpp), checks the stored
// discussions against the login info, and hands out one view model per
// discussion that follows the store (KWDiscussionManagerVM.cpp).
//
// Operations are cold: nothing is sent before subscription, and every
// subscription sends anew. Main loop only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "ports/KWDiscussions.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"
#include "store/KWStoreObserver.h"
#include "store/MoxDiscussion.h"

namespace platform::store {
class ObjectContext;
}

namespace tolvan {

class KWDiscussionVM;
class MoxCoreDataStack;
class MoxDataDiscussionCreateReply;
class MoxDataDiscussionCreateRequest;
class MoxDataDiscussionInfo;
class MoxDataDiscussionInfoModifyReply;
class MoxDataDiscussionInfoNotifyRequest;
class MoxDataDiscussionInviteRequest;
class MoxDataDiscussionKickRequest;
class MoxDataDiscussionLeaveRequest;
class MoxPacketRouter;
class MoxDataUserListVersion;

// What creating a discussion gives: the new discussion's id, and the error of
// inviting the members that did not fit into the create request, if that
// failed (the discussion exists then, without those members).
struct KWDiscussionCreation {
  uint64_t discussionID = 0;
  std::optional<platform::Error> invitationError;
};

class KWDiscussionManager : public KWManager, public KWDiscussions {
 public:
  using Nil = rx::Signal<rx::Unit>;
  using IDs = std::vector<uint64_t>;
  using VMPtr = std::shared_ptr<KWDiscussionVM>;

  explicit KWDiscussionManager(KWClientStream& stream);
  ~KWDiscussionManager() override;
  // Hears its notifies and syncs (see KWManager::make).
  void start() override;

  // --- operations (KWDiscussionManagerRequests.cpp) --------------------------
  // Creates a discussion of the user and `memberIDs` (the user not among
  // them); ids beyond the list-size limit are invited after the create.
  rx::Signal<KWDiscussionCreation> createDiscussionWithName(const std::string& name, IDs memberIDs);
  Nil updateDiscussionName(const std::string& name, uint64_t discussionID);
  Nil leaveDiscussion(uint64_t discussionID) { return requestLeaveDiscussion(discussionID); }
  // One value once every piece is stored; one at once, with no request, for no ids.
  Nil addMembers(IDs userIDs, uint64_t discussionID) {
    return requestAddMembers(std::move(userIDs), discussionID);
  }
  // As addMembers, but no ids complete without a value.
  Nil kickMembers(IDs userIDs, uint64_t discussionID) {
    return requestKickMembers(std::move(userIDs), discussionID);
  }
  // The discussion (main context) once its info and member list were fetched
  // again; a discussion not stored is stored first. Id 0: kNilParamError.
  rx::Signal<MoxDiscussion> updatedDiscussion(uint64_t discussionID);
  rx::Signal<VMPtr> updatedDiscussionVM(uint64_t discussionID) override;
  // The login info's discussion versions against the stored discussions:
  // makes the listed ones (with the user as a member), removes the others
  // with their chats, refreshes the info of those whose info version differs,
  // and delivers one value: the signal of the member-list refreshes of those
  // whose list version differs (one empty value when none does).
  rx::Signal<rx::Signal<rx::Unit>> checkAndUpdateDiscussions(
      std::vector<std::shared_ptr<MoxDataUserListVersion>> versions);

  // The request layer: each sends, awaits its reply and digests it.
  rx::Signal<MoxDiscussion> requestCreateDiscussionWithName(const std::string& name, IDs memberIDs);
  Nil requestModifyDiscussionInfo(std::shared_ptr<MoxDataDiscussionInfo> info);
  Nil requestLeaveDiscussion(uint64_t discussionID);
  Nil requestAddMembers(IDs userIDs, uint64_t discussionID);
  Nil requestKickMembers(IDs userIDs, uint64_t discussionID);
  // Every piece is sent; failures are kept and the last one reported once
  // all pieces are answered.
  Nil requestUpdateMoxDiscussionInfoArr(IDs discussionIDs);
  // The member list becomes the server's; a list without the user removes
  // the discussion.
  Nil requestUpdateMoxDiscussionMemberList(uint64_t discussionID);

  // Most ids per request: the messenger's list-size limit, at least 1.
  int64_t requestListSizeLimit() const;

  // --- digests (KWDiscussionManagerDigests.cpp) ------------------------------
  // A packet without a discussion id is dropped (one empty value), never
  // applied to discussion 0.
  rx::Signal<MoxDiscussion> digestCreate(std::shared_ptr<MoxDataDiscussionCreateReply> reply,
                                         std::shared_ptr<MoxDataDiscussionCreateRequest> request);
  Nil digestInfoModify(std::shared_ptr<MoxDataDiscussionInfoModifyReply> reply);
  Nil digestInvite(std::shared_ptr<MoxDataDiscussionInviteRequest> request);
  Nil digestLeave(std::shared_ptr<MoxDataDiscussionLeaveRequest> request);
  Nil digestKick(std::shared_ptr<MoxDataDiscussionKickRequest> request);
  Nil digestNotify(std::shared_ptr<MoxDataDiscussionInfoNotifyRequest> notify);
  // Removes the discussion, its members and its chat; publishes the removal.
  Nil deleteDiscussionAndAssociate(uint64_t discussionID);
  // The same inside a write of the private context, without saving: the id
  // of the chat removed with it, if there was one.
  static std::optional<KWChatObjectID> removeDiscussionAndAssociate(MoxDiscussion discussion,
                                                                    platform::store::ObjectContext& context);

  // Removed discussions leave the view-model cache, then didDeleteDiscussion.
  void deletedDiscussion(const IDs& discussionIDs);
  // Cached view models re-read their members, then didUpdateDiscussionMembership.
  void updatedDiscussionMembership(const IDs& discussionIDs);
  rx::Signal<IDs> didDeleteDiscussion() const { return didDeleteDiscussion_.signal(); }
  rx::Signal<IDs> didUpdateDiscussionMembership() const { return didUpdateDiscussionMembership_.signal(); }

  // --- view models (KWDiscussionManagerVM.cpp; main context) ----------------
  // One view model per discussion id for the session, updated in place.
  VMPtr discussionVMWithMoxDiscussion(const MoxDiscussion& discussion);
  std::vector<VMPtr> discussionVMArrWithMoxDiscussionArr(const std::vector<MoxDiscussion>& discussions);
  // Null when the discussion is not stored.
  VMPtr discussionVMWithDiscussionID(uint64_t discussionID);
  bool isCurrentUserMemberOfDiscussion(uint64_t discussionID) override;
  // Stored ones only, in the store's order.
  std::vector<VMPtr> discussionVMArrWithDiscussionIDArr(const IDs& discussionIDs);
  // Every stored discussion, by name (case-insensitive), then by id.
  std::vector<VMPtr> currentUserDiscussionVMArr();
  // The user's discussions whose name (ignoring case and diacritics) or
  // decimal id contains the text.
  std::vector<VMPtr> discussionVMArrForCurrentUserWithSearchString(const std::string& text);
  // Updated discussions refill their cached view models; inserted ones are
  // not cached yet.
  void processDiscussionChanges(const KWIDChangeSet& changes);
  void processDeletedDiscussion(const IDs& discussionIDs);
  void processUpdatedDiscussionMembership(const IDs& discussionIDs);

 private:
  void registerForSyncs(MoxPacketRouter& router);
  void followStoreChanges();
  std::shared_ptr<MoxCoreDataStack> store() const;

  std::map<uint64_t, VMPtr> discussionVMCache_;
  bool followsStoreChanges_ = false;
  rx::Subject<IDs> didDeleteDiscussion_;
  rx::Subject<IDs> didUpdateDiscussionMembership_;
};

}  // namespace tolvan
