// User information of the user manager: the digests, the notify and sync
// routing, the batched requests with their refresh rules, and the server's
// user query.
#include <algorithm>
#include <unordered_set>

#include "hub/KWClientStream.h"

#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientUser.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataSessionInfoNotifyRequest.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserAccountingInfoNotifyRequest.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserBasicInfoListGetReply.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserFullInfoListGetReply.h"
#include "protocol/MoxDataUserInfoNotifyRequest.h"
#include "protocol/MoxDataUserInfoQueryReply.h"
#include "protocol/MoxDataUserInfoUpdateReply.h"
#include "protocol/MoxDataUserKppInfo.h"
#include "protocol/MoxDataUserKppInfoListGetReply.h"
#include "protocol/MoxDataUserKppInfoNotifyRequest.h"
#include "protocol/MoxDataUserMoxInfo.h"
#include "protocol/MoxDataUserMoxInfoListGetReply.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxDataUserStatusNotifyRequest.h"
#include "protocol/MoxDataUserStatusUpdateRequest.h"
#include "protocol/MoxUserPacketUtility.h"
#include "store/KWStoreWrite.h"
#include "store/KWUserManager.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxStoreRows.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using ObjectID = platform::store::ObjectID;

// A digest a notify started runs to its end; its value and error are of no
// interest.
void runUserDigest(const UnitSignal& signal) {
  signal.subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
}

// Lends the packet utility a row object over the stored user. The row lives only for this call, so
// the write must not keep the pointer.
void writeRow(MoxUser& user, const std::function<void(MoxStoreUser*)>& write) {
  MoxStoreUserRow row(user);
  write(&row);
}

// Brings the protocol's optional ids, whatever their integer type, to the 64-bit key of the user
// maps. An absent id stays absent and does not turn into 0.
template <class Id>
std::optional<uint64_t> storedID(const std::optional<Id>& id) {
  return id ? std::optional<uint64_t>(*id) : std::nullopt;
}

// The ids of the records, and the write of each record into the stored user
// of its own id (a record for a user that was not asked is skipped).
template <class Info, class IdOf, class Update>
std::pair<std::vector<uint64_t>, std::function<void(std::unordered_map<uint64_t, MoxUser>&)>> perUserWrite(
    std::vector<std::shared_ptr<Info>> infos, IdOf idOf, Update update) {
  // The ids are gathered before the records are moved into the write below; the other way round
  // the loop would run over an emptied list.
  std::vector<uint64_t> ids;
  for (const auto& info : infos)
    if (info)
      if (auto id = idOf(*info)) ids.push_back(*id);
  auto write = [infos = std::move(infos), idOf, update](std::unordered_map<uint64_t, MoxUser>& users) {
    // Records are applied in list order, so of two records for one user the later one has the last
    // word on the fields both set. Null records and those without an id are skipped here just as
    // they were while gathering, which keeps the ids and the write in step.
    for (const auto& info : infos) {
      if (!info) continue;
      auto id = idOf(*info);
      if (!id) continue;
      auto user = users.find(*id);
      if (user != users.end()) update(user->second, info);
    }
  };
  return {std::move(ids), std::move(write)};
}

// The main-context users of the identities, in their order; identities no
// longer stored are skipped.
std::vector<MoxUser> resolve(platform::store::ObjectContext& context, const std::vector<ObjectID>& ids) {
  std::vector<MoxUser> users;
  for (const auto& id : ids) {
    auto object = context.existingObjectWithID(id);
    if (object.ok() && *object) users.emplace_back(*object);
  }
  return users;
}

}  // namespace

// --- digests -----------------------------------------------------------------------

UnitSignal KWUserManager::writeUsers(std::vector<uint64_t> ids,
                                     std::function<void(std::unordered_map<uint64_t, MoxUser>&)> write) {
  // Makes or finds the users and runs the write in one block on the private context, so new rows
  // and their contents go into the same save. With no ids the write gets an empty map, and the
  // signal still answers.
  return kwStoreWrite(stream().moxStorage(), [ids, write](MoxCoreDataStack& stack) {
    std::unordered_map<uint64_t, MoxUser> users;
    for (auto& user : MoxUser::getOrCreateUserArr(ids, *stack.privateContext())) users[user.userID()] = user;
    write(users);
  });
}

// The user's id sits in the nested basic info. A full info without that part names nobody and is
// skipped whole, even if its other parts are filled.
UnitSignal KWUserManager::digestMoxDataUserFullInfoArr(
    std::vector<std::shared_ptr<MoxDataUserFullInfo>> infos) {
  auto [ids, write] = perUserWrite(
      std::move(infos),
      [](const MoxDataUserFullInfo& i) {
        return i.basicInfo() ? storedID(i.basicInfo()->uid()) : std::nullopt;
      },
      [](MoxUser& user, const std::shared_ptr<MoxDataUserFullInfo>& info) {
        writeRow(user, [&](MoxStoreUser* row) {
          MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(row, info.get());
        });
      });
  return writeUsers(std::move(ids), std::move(write));
}

UnitSignal KWUserManager::digestMoxDataUserMoxInfoArr(
    std::vector<std::shared_ptr<MoxDataUserMoxInfo>> infos) {
  auto [ids, write] = perUserWrite(
      std::move(infos), [](const MoxDataUserMoxInfo& i) { return storedID(i.uid()); },
      [](MoxUser& user, const std::shared_ptr<MoxDataUserMoxInfo>& info) {
        writeRow(user, [&](MoxStoreUser* row) {
          MoxUserPacketUtility::updateMoxUserWithMoxDataUserMoxInfo(row, info.get());
        });
      });
  return writeUsers(std::move(ids), std::move(write));
}

UnitSignal KWUserManager::digestMoxDataUserKppInfoArr(
    std::vector<std::shared_ptr<MoxDataUserKppInfo>> infos) {
  auto [ids, write] = perUserWrite(
      std::move(infos), [](const MoxDataUserKppInfo& i) { return storedID(i.uid()); },
      [](MoxUser& user, const std::shared_ptr<MoxDataUserKppInfo>& info) {
        writeRow(user, [&](MoxStoreUser* row) {
          MoxUserPacketUtility::updateMoxUserWithMoxDataUserKppInfo(row, info.get());
        });
      });
  return writeUsers(std::move(ids), std::move(write));
}

UnitSignal KWUserManager::digestMoxDataUserStatusArr(
    std::vector<std::shared_ptr<MoxDataUserStatus>> statuses) {
  auto [ids, write] = perUserWrite(
      std::move(statuses), [](const MoxDataUserStatus& s) { return storedID(s.uid()); },
      [](MoxUser& user, const std::shared_ptr<MoxDataUserStatus>& status) {
        // Writes the value straight into the user and not through the packet utility; an absent
        // status is stored as 0.
        user.setStatusValue(static_cast<int32_t>(status->status().value_or(0)));
      });
  return writeUsers(std::move(ids), std::move(write));
}

// --- notifies and syncs ----------------------------------------------------------------

void KWUserManager::registerForNotify() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  // The readers end with the session and do nothing once the manager is gone.
  const auto& lifetime = sessionLifetime();
  router->onNotify<MoxDataSessionInfoNotifyRequest>(
      kCmdSessionInfoNotify, lifetime,
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataSessionInfoNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        // The list replaces the other sessions of the current user, so this notify goes to a
        // digest that takes no user id, unlike the status and info notifies below.
        runUserDigest(me->digestMoxDataClientSessionInfoArr(body->otherSessions()));
      });
  router->onNotify<MoxDataUserStatusNotifyRequest>(
      kCmdUserStatusNotify, lifetime,
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataUserStatusNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        runUserDigest(me->digestMoxDataUserStatusArr(body->statuses()));
      });
  router->onNotify<MoxDataUserInfoNotifyRequest>(
      kCmdUserInfoNotify, lifetime,
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataUserInfoNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        runUserDigest(me->digestMoxDataUserFullInfoArr(body->users()));
      });
  router->onNotify<MoxDataUserKppInfoNotifyRequest>(
      kCmdUserKppInfoNotify, lifetime,
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataUserKppInfoNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        // Without this test a null record would reach the digest, which would skip it but still
        // run an empty write and save.
        if (body->kpp()) runUserDigest(me->digestMoxDataUserKppInfoArr({body->kpp()}));
      });
  router->onNotify<MoxDataUserAccountingInfoNotifyRequest>(
      kCmdUserAccountingInfoNotify, lifetime,
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataUserAccountingInfoNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        runUserDigest(me->digestMoxDataUserAccountingInfo(body->accountingInfo()));
      });
}

namespace {
// A digest started by a notify or sync runs to its end; its value and error
// are of no interest.
void runDetached(const UnitSignal& signal) {
  signal.subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
}
}  // namespace

// Stores changes of the user's own data that arrive as syncs, through the same digests the request
// methods use for their own answers. Which half of the exchange is read depends on where the new
// data is: the request for status and account, the reply for the profile.
void KWUserManager::registerForSyncs() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  const auto& lifetime = sessionLifetime();
  router->onSync<MoxDataUserStatusUpdateRequest>(
      kCmdUserStatusUpdate, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataUserStatusUpdateRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (auto status = sync.request->status()) runDetached(me->digestMoxDataUserStatusArr({status}));
      });
  // The profile sync is read from its reply, because requestUpdateUserInfo too stores only the
  // full info the server answers with.
  router->onSync<MoxSyncNoBody, MoxDataUserInfoUpdateReply>(
      kCmdUserInfoUpdate, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxSyncNoBody, MoxDataUserInfoUpdateReply>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (auto user = sync.reply->user()) runDetached(me->digestMoxDataUserFullInfoArr({user}));
      });
  // This sync carries the request alone, with no quotas in it, so they have to be asked for. The
  // chain is bound to the session's lifetime, while the store-only digests above run detached.
  router->onSync<MoxDataUserAccountUpdateRequest>(
      kCmdUserAccountUpdate, lifetime,
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataUserAccountUpdateRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        // The username first (a failure counts as done), then the quotas the
        // change may have used up.
        // It waits on the server, so it ends with the manager.
        me->digestMoxDataUserAccountUpdateRequest(sync.request)
            .catchError([](const platform::Error&) { return UnitSignal::just(rx::Unit()); })
            .flattenMap([weak](const rx::Unit&) -> UnitSignal {
              auto self = weak.lock();
              return self ? self->updateUserAccountInfo().mapToUnit() : UnitSignal::empty();
            })
            .subscribe(
                me->sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
      });
}

// --- batched requests -------------------------------------------------------------------

UnitSignal KWUserManager::requestChunk(InfoKind kind, const UserList& users) {
  // Held weakly, so a request waiting for its answer does not keep a session's store alive.
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  const auto transport = MoxRequest::of(*this);
  // What the packet needs is read now, on the caller's (main) thread.
  std::vector<ObjectID> objectIDs;
  std::vector<uint64_t> ids;
  std::vector<std::shared_ptr<MoxDataUserBasicInfo>> basicVersions;
  std::vector<std::shared_ptr<MoxDataUserMoxInfo>> moxVersions;
  for (const auto& user : users) {
    if (!user) continue;
    // The later write runs on the private context, where these main-context rows cannot be used,
    // so their identities are kept for it.
    objectIDs.push_back(user.object()->objectID());
    ids.push_back(user.userID());
    MoxStoreUserRow row(user);
    // Basic and Mox requests send a version record built from the stored user. Kpp and Full
    // requests send the bare ids, so no versions are gathered for them.
    if (kind == InfoKind::Basic)
      basicVersions.push_back(MoxUserPacketUtility::moxDataUserBasicVersionInfoFromMoxUser(row));
    if (kind == InfoKind::Mox)
      moxVersions.push_back(MoxUserPacketUtility::moxDataUserMoxVersionInfoFromMoxUser(row));
  }
  auto send = MoxRequest::send(transport, [=](MoxTCPClient& client) -> MoxRequestHandle {
    switch (kind) {
      case InfoKind::Basic:
        return requestUserBasicInfo(client, basicVersions);
      case InfoKind::Mox:
        return requestUserMoxInfos(client, moxVersions);
      case InfoKind::Kpp:
        return requestUserKPPInfos(client, ids);
      case InfoKind::Full:
        return requestUserFullInfos(client, ids);
    }
    // Reached only for a value outside the enum, as each kind returns above.
    return nullptr;
  });
  // Basic and full replies write only users of the chunk that are still stored.
  auto writeChunk = [weakStack,
                     objectIDs](std::function<void(std::unordered_map<uint64_t, MoxUser>&)> write) {
    // Resolving the identities inside the write block leaves out users deleted while the request
    // was under way, and makes no rows for them.
    return kwStoreWrite(weakStack, [objectIDs, write](MoxCoreDataStack& stack) {
      std::unordered_map<uint64_t, MoxUser> users;
      for (auto& user : resolve(*stack.privateContext(), objectIDs)) users[user.userID()] = user;
      write(users);
    });
  };
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([=]() {
    return send.flattenMap([=](const MoxReply<MoxProtobufObject>& answer) -> UnitSignal {
      const auto& packet = answer.packet;
      auto me = weak.lock();
      // Ends without a value when the manager has gone. The batch in
      // requestUpdatedUserInfoForUserArr allows for that by adding a value of its own.
      if (!me) return UnitSignal::empty();
      switch (kind) {
        case InfoKind::Basic: {
          auto reply = moxBodyOrEmpty<MoxDataUserBasicInfoListGetReply>(packet);
          return writeChunk([reply](std::unordered_map<uint64_t, MoxUser>& users) {
            for (const auto& info : reply->users()) {
              // A null entry goes straight to the end iterator and so is skipped. An entry without
              // an id is looked up as 0, which matches nothing unless the chunk holds a user 0.
              auto user = info ? users.find(info->uid().value_or(0)) : users.end();
              if (user == users.end()) continue;
              writeRow(user->second, [&](MoxStoreUser* row) {
                MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(row, info.get());
              });
            }
            // The statuses come as a list of their own, matched by uid. They are applied after the
            // infos, so a status wins where both write the same field.
            for (const auto& status : reply->statuses()) {
              auto user = status ? users.find(status->uid().value_or(0)) : users.end();
              if (user == users.end()) continue;
              writeRow(user->second, [&](MoxStoreUser* row) {
                MoxUserPacketUtility::updateMoxUserWithMoxDataUserStatus(row, status.get());
              });
            }
          });
        }
        case InfoKind::Full: {
          auto reply = moxBodyOrEmpty<MoxDataUserFullInfoListGetReply>(packet);
          return writeChunk([reply](std::unordered_map<uint64_t, MoxUser>& users) {
            for (const auto& info : reply->users()) {
              if (!info || !info->basicInfo()) continue;
              auto user = users.find(info->basicInfo()->uid().value_or(0));
              if (user == users.end()) continue;
              writeRow(user->second, [&](MoxStoreUser* row) {
                MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(row, info.get());
              });
            }
          });
        }
        // Mox and Kpp answers go through the digests, which look users up by the id in the record
        // and make those the store lacks. That differs from the two cases above, which stay within
        // the chunk.
        case InfoKind::Mox:
          return me->digestMoxDataUserMoxInfoArr(
              moxBodyOrEmpty<MoxDataUserMoxInfoListGetReply>(packet)->users());
        case InfoKind::Kpp:
          return me->digestMoxDataUserKppInfoArr(
              moxBodyOrEmpty<MoxDataUserKppInfoListGetReply>(packet)->userKpps());
      }
      return UnitSignal::empty();
    });
  });
}

// The lower bound of 1 keeps the chunk loop moving: with a limit of 0, start += limit would never
// reach the end. Without a file manager the limit is 1, which means one request per user.
int64_t KWUserManager::requestListSizeLimit() const {
  const auto& files = stream().managerFile();
  const int64_t limit = files ? MoxConstantObj::sharedInstance(files->rootPath())->requestListSizeLimit() : 1;
  return std::max<int64_t>(1, limit);
}

// Splits the users into chunks, turns each chunk into a signal that sends exactly one value
// whatever happens, and zips them. Errors travel beside the zip in lastError, because an error
// inside it would end the wait while other chunks are still at work.
UnitSignal KWUserManager::requestUpdatedUserInfoForUserArr(InfoKind kind, std::optional<UserList> users) {
  TOLVAN_ASSERT_MAIN();
  if (!users) return UnitSignal::error(kNilParamError());
  if (users->empty()) return UnitSignal::just(rx::Unit());
  auto lastError = std::make_shared<std::optional<platform::Error>>();
  std::vector<UnitSignal> chunks;
  const auto count = static_cast<int64_t>(users->size());
  const int64_t limit = requestListSizeLimit();
  // With 120 users and a limit of 50 the starts are 0, 50 and 100 and the sizes 50, 50 and 20.
  for (int64_t start = 0; start < count; start += limit) {
    const int64_t size = std::min(count - start, limit);
    UserList chunk(users->begin() + start, users->begin() + start + size);
    // A failed chunk keeps its error and still delivers, so the combined
    // wait ends once every chunk has; a chunk that completes without a
    // value counts as one empty value too.
    chunks.push_back(requestChunk(kind, chunk)
                         .catchError([lastError](const platform::Error& e) {
                           *lastError = e;
                           // Stands in for the failed chunk's answer. The error is already kept,
                           // and a later failure overwrites it, so the one reported belongs to the
                           // chunk that failed last in time, not last in the list.
                           return UnitSignal::just(rx::Unit());
                         })
                         .take(1)
                         .concat(UnitSignal::just(rx::Unit()))
                         .take(1));
  }
  // The zip fires once each chunk has sent its value, so lastError is final when it is read here.
  return rx::zip(chunks).take(1).flattenMap([lastError](const std::vector<rx::Unit>&) -> UnitSignal {
    if (*lastError) return UnitSignal::error(**lastError);
    return UnitSignal::just(rx::Unit());
  });
}

rx::Signal<KWUserManager::UserList> KWUserManager::requestSearchUserByString(const std::string& text,
                                                                             uint32_t accountType) {
  TOLVAN_ASSERT_MAIN();
  using S = rx::Signal<UserList>;
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  return moxRequest<MoxDataUserInfoQueryReply>(
             *this,
             [text, accountType](MoxTCPClient& c) { return requestUserInfoQuery(c, text, accountType); })
      .flattenMap([weakStack](const MoxReply<MoxDataUserInfoQueryReply>& answer) -> S {
        auto reply = answer.body;
        using IDs = std::vector<ObjectID>;
        // The block hands back identities and not users, because its rows belong to the private
        // context and the result is wanted on the main one.
        return kwStoreWrite<IDs>(
                   weakStack,
                   [reply](MoxCoreDataStack& stack) {
                     auto& priv = *stack.privateContext();
                     // An entry without a user id names nobody: it makes no row (least of all
                     // user 0).
                     auto uidOf = [](const auto& info) -> uint64_t {
                       // Folds three cases into 0: a null entry, one without basic info and one
                       // without a uid. The two loops below test only for 0.
                       return info && info->basicInfo() ? info->basicInfo()->uid().value_or(0) : 0;
                     };
                     std::vector<uint64_t> ids;
                     for (const auto& info : reply->users())
                       if (uidOf(info) != 0) ids.push_back(uidOf(info));
                     auto users = MoxUser::getOrCreateUserArr(ids, priv);
                     std::unordered_map<uint64_t, MoxUser> byID;
                     // Keyed by id so that each info finds its own user, without relying on the
                     // order or length of the list the store returned.
                     for (auto& user : users) byID[user.userID()] = user;
                     for (const auto& info : reply->users()) {
                       if (uidOf(info) == 0) continue;
                       auto user = byID.find(uidOf(info));
                       if (user == byID.end()) continue;
                       writeRow(user->second, [&](MoxStoreUser* row) {
                         MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(row, info.get());
                       });
                     }
                     IDs objectIDs;
                     // Taken from the list and not from the map, so the found users keep the order
                     // in which the store returned them.
                     for (auto& user : users) objectIDs.push_back(user.object()->objectID());
                     return objectIDs;
                   })
            .map([weakStack](const IDs& objectIDs) {
              UserList found;
              // When the store has gone by now, the search succeeds with an empty list and does
              // not fail.
              if (auto stack = weakStack.lock()) {
                auto& main = *stack->mainContext();
                main.performAndWait([&] { found = resolve(main, objectIDs); });
              }
              return found;
            });
      });
}

// --- refresh rules -------------------------------------------------------------------------

rx::Signal<KWUserManager::FilterResult> KWUserManager::filterMoxUsersForUpdateWithMap(
    InfoKind kind, std::vector<uint64_t> userIDs) {
  using S = rx::Signal<FilterResult>;
  auto weak = platform::weakSelf(this);
  // Deferred so that the store, the clock and the refresh times are read on subscription; a signal
  // kept for a while still judges by current data.
  return S::defer([weak, kind, userIDs]() -> S {
    auto me = weak.lock();
    auto stack = me ? me->stream().moxStorage() : nullptr;
    if (!stack) return S::just({});
    auto& main = *stack->mainContext();
    std::unordered_map<uint64_t, MoxUser> stored;
    main.performAndWait([&] { stored = MoxUser::fetchUserArrMap(userIDs, main); });
    const auto now = platform::clock().now();
    const auto& times = me->refreshTimes_[kind];
    UserList all, due;
    std::vector<uint64_t> missing;
    std::unordered_set<uint64_t> seen;
    for (auto id : userIDs) {
      // A repeated id counts once, so 7, 7, 9 gives two users and 7 is not asked for twice.
      if (!seen.insert(id).second) continue;
      auto found = stored.find(id);
      if (found == stored.end()) {
        missing.push_back(id);
        continue;
      }
      const auto& user = found->second;
      all.push_back(user);
      // A buddy that already has a basic version is not asked for, whatever its refresh time. One
      // whose version is still 0 goes on to the time check like other users.
      if (kind == InfoKind::Basic && user.isBuddy() && user.basicInfoVersionValue() != 0) continue;
      auto stamp = times.find(id);
      // Exactly 600 seconds after the last refresh a user still counts as fresh, and at 601 it is
      // due. A user without a time is due; the times live only in this manager, so a new session
      // starts with none.
      if (stamp != times.end() && now - stamp->second <= kRefreshInterval) continue;
      due.push_back(user);
    }
    // Leaves out an empty write and save when all users are stored, which also lets the signal
    // answer without going through the store's scheduler.
    if (missing.empty()) return S::just({all, due});
    // The write has nothing to fill in: writeUsers makes the missing rows itself and saves them
    // with only their ids.
    return me->writeUsers(missing, [](std::unordered_map<uint64_t, MoxUser>&) {})
        .flattenMap([weak, missing, all, due](const rx::Unit&) -> S {
          auto me = weak.lock();
          auto stack = me ? me->stream().moxStorage() : nullptr;
          if (!stack) return S::just({all, due});
          auto& main = *stack->mainContext();
          UserList created;
          main.performAndWait([&] {
            // The new rows were made on the private context, so they are read again through the
            // main one for the caller.
            auto map = MoxUser::fetchUserArrMap(missing, main);
            // Walks the ids and not the map, whose order is undefined, so new users come in the
            // order asked. An id that still has no row is left out.
            for (auto id : missing)
              if (auto found = map.find(id); found != map.end()) created.push_back(found->second);
          });
          UserList everyone = all, toAsk = created;
          everyone.insert(everyone.end(), created.begin(), created.end());
          toAsk.insert(toAsk.end(), due.begin(), due.end());
          return S::just({everyone, toAsk});
        });
  });
}

// Runs the filter, asks the server for the users that are due, and records the refresh time only
// after success. If the refresh fails the times stay as they were, so the next call asks again.
// The returned rows are main-context ones.
rx::Signal<KWUserManager::UserList> KWUserManager::updatedInfoUsersForUserIDs(InfoKind kind,
                                                                              std::vector<uint64_t> userIDs) {
  TOLVAN_ASSERT_MAIN();
  using S = rx::Signal<UserList>;
  auto weak = platform::weakSelf(this);
  return filterMoxUsersForUpdateWithMap(kind, userIDs)
      .flattenMap([weak, kind](const FilterResult& result) -> S {
        auto me = weak.lock();
        const auto& [users, due] = result;
        // Lambdas capture no structured binding in every compiler this builds with.
        const auto& all = users;
        // With nobody due the stored users are returned at once and no packet is sent.
        if (!me || due.empty()) return S::just(all);
        // The inner function captures the list by value, which copies it; the filter's result is
        // only borrowed for this call, while the answer comes later.
        return me->requestUpdatedUserInfoForUserArr(kind, due).flattenMap(
            [weak, kind, all](const rx::Unit&) -> S {
              if (auto me = weak.lock()) {
                // Taken when the answer is in, so the ten minutes count from the end of the
                // refresh and not from the request.
                const auto now = platform::clock().now();
                auto& times = me->refreshTimes_[kind];
                // A buddy's basic info comes with the buddy list, not by this path.
                for (const auto& user : all)
                  if (kind != InfoKind::Basic || !user.isBuddy()) times[user.userID()] = now;
              }
              return S::just(all);
            });
      });
}

// For callers that need the refresh but not the users; it follows the same rules and fails in the
// same cases.
UnitSignal KWUserManager::updateInfoForUserIDs(InfoKind kind, std::vector<uint64_t> userIDs) {
  return updatedInfoUsersForUserIDs(kind, std::move(userIDs)).mapToUnit();
}

}  // namespace tolvan
