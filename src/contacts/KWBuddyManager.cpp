/*
 * Refreshes the stored buddy list from the server: one request replaces the membership, one fills
 * in statuses and attributes, and a last step fetches basic info for buddies that have none. Both
 * list requests follow the same path: send a command, check the body, then write through the
 * private context. The membership has to be stored first, because the info reply is applied to
 * rows built from buddies already in the list.
 */
#include "contacts/KWBuddyManager.h"

#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxBuddyPacketUtility.h"
#include "protocol/MoxDataBuddyInfoListGetReply.h"
#include "protocol/MoxDataBuddyInfoListGetRequest.h"
#include "protocol/MoxDataBuddyUidListGetReply.h"
#include "store/KWStoreWrite.h"
#include "store/KWUserManager.h"
#include "store/MoxBuddyList.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxStoreRows.h"
#include "store/MoxUser.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdBuddyUidListGet = 321;
constexpr uint32_t kCmdBuddyInfoListGet = 322;

// A reply whose body is missing (the server always sends the list's version)
// or not of the awaited class: the request fails and the store keeps what it
// had (read as an empty list it would drop every buddy).
platform::Error unreadableReply(const char* what) {
  return platform::Error(kKWManagerErrorDomain, kKWManagerNilResultErrorCode,
                         nlohmann::json{{"NSLocalizedDescription", std::string(what) + " is nil!"}});
}
}  // namespace

rx::Signal<rx::Unit> KWBuddyManager::requestBuddyUidList() {
  // Held weakly so that a request still waiting for its reply does not itself keep the store
  // alive.
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  return moxRequest<MoxDataBuddyUidListGetReply>(
             *this, [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdBuddyUidListGet); })
      .flattenMap([weakStack](const MoxReply<MoxDataBuddyUidListGetReply>& answer) {
        auto reply = moxBodyAs<MoxDataBuddyUidListGetReply>(answer.packet);
        // A missing version counts as unreadable too, while an empty id list with a version is a
        // valid answer and removes every buddy.
        if (!reply || !reply->buddyListVersion())
          return rx::Signal<rx::Unit>::error(unreadableReply("uidList"));
        return kwStoreWrite(weakStack, [reply](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(priv);
          if (!list) return;
          // With 1, 2, 3 stored and 2, 3, 4 in the reply, 1 leaves the list and 2, 3, 4 go through
          // addBuddy, so the list ends as 2, 3, 4. The set keeps the lookup per stored buddy
          // cheap.
          const std::unordered_set<uint64_t> ids(reply->uids().begin(), reply->uids().end());
          for (auto& buddy : list.buddies())
            if (!ids.count(buddy.userID())) list.removeBuddy(buddy);
          for (auto& user : MoxUser::getOrCreateUserArr(reply->uids(), priv)) list.addBuddy(user);
          list.setBuddyListVersionValue(static_cast<int32_t>(reply->buddyListVersion().value_or(0)));
        });
      });
}

rx::Signal<rx::Unit> KWBuddyManager::requestBuddyInfoList() {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  const uint64_t userID = stream().currentUserID();
  // The versions the server compares with are the stored ones.
  auto request = std::make_shared<MoxDataBuddyInfoListGetRequest>();
  if (auto stack = weakStack.lock()) {
    auto& main = *stack->mainContext();
    // Waits, so the request is filled before it can be sent. The versions are read when this
    // method is called, not on subscription; without a stored list they are not set here.
    main.performAndWait([&] {
      if (auto list = MoxBuddyList::fetchCurrentUserBuddyListContext(main)) {
        request->setBuddyAttributeVersion(static_cast<uint32_t>(list.buddyAttributeVersionValue()));
        request->setUserBasicVersion(static_cast<uint32_t>(list.buddyUserBasicVersionValue()));
      }
    });
  }
  return moxRequest<MoxDataBuddyInfoListGetReply>(
             *this,
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdBuddyInfoListGet, request); })
      .flattenMap([weakStack, userID](const MoxReply<MoxDataBuddyInfoListGetReply>& answer) {
        auto reply = moxBodyAs<MoxDataBuddyInfoListGetReply>(answer.packet);
        if (!reply || !reply->buddyAttributeVersion())
          return rx::Signal<rx::Unit>::error(unreadableReply("infoList"));
        return kwStoreWrite(weakStack, [reply, userID](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(priv);
          if (!list) return;
          // Comes before the reply is applied, or it would wipe the statuses just written.
          MoxUser::resetUserStatusesWithContext(priv, userID);
          auto buddies = list.buddies();
          std::vector<MoxStoreUserRow> rows;
          rows.reserve(buddies.size());
          for (auto& buddy : buddies) rows.emplace_back(buddy);
          std::unordered_map<int64_t, MoxStoreUser*> byID;
          // The map points into rows, so rows must not grow or move from here on. Index i works
          // because rows was filled in the order of buddies.
          for (size_t i = 0; i < rows.size(); ++i) byID[static_cast<int64_t>(buddies[i].userID())] = &rows[i];
          MoxStoreBuddyListRow listRow(list);
          MoxBuddyPacketUtility::updateMoxBuddyList(&listRow, byID, reply.get());
        });
      });
}

void KWBuddyManager::requestUpdatedBuddyBasicInfoIfNeeded() {
  auto stack = stream().moxStorage();
  auto users = stream().manager<KWUserManager>();
  if (!stack || !users) return;
  auto& main = *stack->mainContext();
  std::vector<uint64_t> ids;
  main.performAndWait([&] { ids = MoxUser::fetchNoBasicInfoBuddyIDArrContext(main); });
  // Nothing to ask for, so no request goes out.
  if (ids.empty()) return;
  users->updatedInfoUsersForUserIDs(KWUserManager::InfoKind::Basic, ids)
      .subscribe(
          sessionLifetime(), [](const KWUserManager::UserList&) {}, [](const platform::Error&) {});
}

}  // namespace tolvan
