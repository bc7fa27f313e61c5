// The buddy operations: each request is sent on subscription and its
// success written through the digests.
#include <nlohmann/json.hpp>

#include "contacts/KWBuddyErrors.h"
#include "contacts/KWBuddyManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "hub/KWPorts.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "ports/KWChats.h"
#include "protocol/MoxDataBuddyBlackListRequest.h"
#include "protocol/MoxDataBuddyDeleteRequest.h"
#include "protocol/MoxDataBuddyRenameRequest.h"
#include "protocol/MoxDataRequestBuddyAddRequest.h"
#include "store/KWChatObjectID.h"
#include "store/KWStoreWrite.h"
#include "store/KWUserManager.h"
#include "store/MoxBuddyList.h"
#include "store/MoxChat.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {
constexpr uint32_t kBuddyManagerRequestsCmdBuddyRename = 323;
constexpr uint32_t kBuddyManagerRequestsCmdBuddyDelete = 324;
constexpr uint32_t kCmdBuddyBlacklist = 325;
constexpr uint32_t kCmdRequestBuddyAdd = 401;
constexpr uint32_t kErrorBuddyNotExist = 115;

using Nil = KWBuddyManager::Nil;

// Reads decided before a request use the main context.
MoxUser mainUser(KWClientStream& hub, uint64_t userID, bool* isBuddy) {
  // Stays empty when there is no store or no such user. isBuddy is written only when there is a
  // store, so the caller sets it beforehand; a null pointer skips that check.
  MoxUser found;
  auto stack = hub.moxStorage();
  if (!stack) return found;
  auto& main = *stack->mainContext();
  main.performAndWait([&] {
    found = MoxUser::fetchUser(userID, main);
    if (isBuddy) *isBuddy = found && found.isBuddy();
  });
  return found;
}
}  // namespace

rx::Signal<KWBuddyManager::PacketPtr> KWBuddyManager::addBuddy(uint64_t userID,
                                                               const std::optional<std::string>& message) {
  std::optional<std::vector<uint8_t>> bytes;
  // Absent and empty differ: no message leaves the field unset, while an empty string sets an
  // empty one.
  if (message) bytes.emplace(message->begin(), message->end());
  return requestAddBuddy(userID, std::move(bytes));
}

rx::Signal<KWBuddyManager::PacketPtr> KWBuddyManager::requestAddBuddy(
    uint64_t userID, std::optional<std::vector<uint8_t>> message) {
  // A buddy request carries neither tags nor an alias, whatever the caller chose.
  auto request = std::make_shared<MoxDataRequestBuddyAddRequest>();
  request->setTargetUid(userID);
  if (message) request->setMessage(*message);
  return MoxRequest::send(
             MoxRequest::of(*this),
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdRequestBuddyAdd, request); })
      .map([](const MoxReply<MoxProtobufObject>& reply) { return reply.packet; });
}

std::vector<std::string> KWBuddyManager::reservedNicknames() const {
  // A list set by hand wins even when it is empty, which then reserves nothing.
  if (reservedNicknames_) return *reservedNicknames_;
  const auto& files = stream().managerFile();
  return files ? MoxConstantObj::sharedInstance(files->rootPath())->reservedNicknames()
               : MoxConstantObj().reservedNicknames();
}

Nil KWBuddyManager::setRename(const std::string& rename, uint64_t userID) {
  // Checked before any request is made. The comparison is byte for byte, so with "admin" reserved,
  // "Admin" passes.
  for (const auto& reserved : reservedNicknames())
    if (reserved == rename) return Nil::error(buddy_errorReservedNickname());
  return requestRename(rename, userID);
}

// Sends the alias and, on success, writes it through the rename digest. The error branch sits
// before flattenMap, so it sees failures of the request and not of the store write. The error it
// returns skips the digest, which would put the removed buddy back in the list.
Nil KWBuddyManager::requestRename(const std::string& rename, uint64_t userID) {
  auto request = std::make_shared<MoxDataBuddyRenameRequest>();
  request->setBuddyUid(userID);
  request->setRename(rename);
  // The signal holds the manager weakly. A reply that arrives after the manager is gone ends as
  // cancelled and is not stored.
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(MoxRequest::of(*this),
                          [request](MoxTCPClient& c) {
                            return c.sendPacketWithCommand(kBuddyManagerRequestsCmdBuddyRename, request);
                          })
      .catchError([weak, userID](const platform::Error& e) -> rx::Signal<MoxReply<MoxProtobufObject>> {
        // The server no longer has the buddy: neither do we, and the rename still failed.
        if (isTCPErrorOfErrorCode(e, kErrorBuddyNotExist))
          if (auto self = weak.lock())
            self->digestBuddyDelete(userID)
                .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
                .detach();
        return rx::Signal<MoxReply<MoxProtobufObject>>::error(e);
      })
      .flattenMap([weak, request](const MoxReply<MoxProtobufObject>&) {
        auto self = weak.lock();
        return self ? self->digestMoxDataBuddyRenameRequest(request)
                    : Nil::error(platform::Error::cancelled());
      });
}

// Needs the user to be stored, not to be a buddy: a stored non-buddy still goes to the server.
Nil KWBuddyManager::deleteBuddy(uint64_t userID) {
  if (!mainUser(stream(), userID, nullptr)) return Nil::error(manager_nilResult());
  return requestDeleteBuddy(userID);
}

// Both outcomes that leave the server without the buddy lead to the same digest: a normal reply,
// and error 115. In the second case the signal can still succeed, unlike in requestRename. Any
// other error passes through.
Nil KWBuddyManager::requestDeleteBuddy(uint64_t userID) {
  auto request = std::make_shared<MoxDataBuddyDeleteRequest>();
  request->setBuddyUid(userID);
  auto weak = platform::weakSelf(this);
  auto digest = [weak, userID] {
    auto self = weak.lock();
    return self ? self->digestBuddyDelete(userID) : Nil::error(platform::Error::cancelled());
  };
  return MoxRequest::send(MoxRequest::of(*this),
                          [request](MoxTCPClient& c) {
                            return c.sendPacketWithCommand(kBuddyManagerRequestsCmdBuddyDelete, request);
                          })
      .flattenMap([digest](const MoxReply<MoxProtobufObject>&) { return digest(); })
      .catchError([digest](const platform::Error& e) {
        // Already gone on the server: the local removal is the whole job.
        return isTCPErrorOfErrorCode(e, kErrorBuddyNotExist) ? digest() : Nil::error(e);
      });
}

// Chooses by what the store says: a stored buddy takes the blacklist request, while a stored
// non-buddy, an unknown user or a missing store leads to a chat block.
Nil KWBuddyManager::blacklistBuddy(uint64_t userID) {
  bool isBuddy = false;
  if (mainUser(stream(), userID, &isBuddy) && isBuddy) return requestBlacklistBuddy(userID);
  // The chats port may be absent; the call then fails with the nil-result error rather than
  // appearing to have blocked anyone.
  auto chat = stream().ports().find<KWChats>();
  if (!chat) return Nil::error(manager_nilResult());
  return chat->chatBlock(KWChatObjectID{userID, MoxChat::kTypeBuddy}, true);
}

// The local write waits for the server's reply, so a refused request leaves the buddy, tags and
// chat as they were.
Nil KWBuddyManager::requestBlacklistBuddy(uint64_t userID) {
  auto request = std::make_shared<MoxDataBuddyBlackListRequest>();
  request->setBuddyUid(userID);
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(
             MoxRequest::of(*this),
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdBuddyBlacklist, request); })
      .flattenMap([weak, userID](const MoxReply<MoxProtobufObject>&) {
        auto self = weak.lock();
        return self ? self->writeBlacklisted(userID) : Nil::error(platform::Error::cancelled());
      });
}

// Makes the same list and tag removals as digestBuddyDelete and marks the chat blocked in the same
// write. The chat part runs even for a user who is not stored, creating the chat if needed.
Nil KWBuddyManager::writeBlacklisted(uint64_t userID) {
  return kwStoreWrite(stream().moxStorage(), [userID](MoxCoreDataStack& stack) {
    auto& priv = *stack.privateContext();
    if (auto user = MoxUser::fetchUser(userID, priv)) {
      if (auto list = user.partOfBuddyList()) list.removeBuddy(user);
      for (auto& tag : user.taggedAs()) tag.removeTaggedUser(user);
    }
    auto chat = MoxChat::getOrCreateChat(KWChatObjectID{userID, MoxChat::kTypeBuddy}, priv);
    // The OR keeps the chat's other flags; a plain assignment would clear them.
    chat.setFlagValue(chat.flagValue() | MoxChat::kBlockedFlags);
  });
}

// Blocks or unblocks through the chats port. The user manager is told only after chatBlock sends a
// value, so a failure announces no change, and the notice is skipped if that manager has gone by
// then.
Nil KWBuddyManager::blockBuddy(uint64_t userID, bool block) {
  auto chat = stream().ports().find<KWChats>();
  if (!chat) return Nil::error(manager_nilResult());
  std::weak_ptr<KWUserManager> users = stream().manager<KWUserManager>();
  return chat->chatBlock(KWChatObjectID{userID, MoxChat::kTypeBuddy}, block).doNext([users](const rx::Unit&) {
    if (auto u = users.lock()) u->notifyBlacklistUsersChanged();
  });
}

}  // namespace tolvan
