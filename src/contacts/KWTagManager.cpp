/*
 * Refreshes the stored tags and their assignments to buddies from the server, and works out how
 * long a list in one request may be. Both refreshes take the same path: an empty-bodied command, a
 * check of the reply, then one store write that applies the data and puts the version on the
 * current user's record. The tag list has to be stored before the assignments are asked for,
 * because an assignment can only be applied to a tag already in the store. The store is held
 * weakly while the request is under way.
 */
#include "contacts/KWTagManager.h"

#include <map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataTagBuddyInfo.h"
#include "protocol/MoxDataTagBuddyListGetReply.h"
#include "protocol/MoxDataTagInfo.h"
#include "protocol/MoxDataTagListGetReply.h"
#include "store/KWStoreWrite.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdTagListGet = 305;
constexpr uint32_t kCmdTagBuddyListGet = 309;

// A reply whose body is missing (the server always sends the version) or not
// of the awaited class: the request fails and the stored tags stay as they
// were (read as an empty list it would leave every tag without its buddies).
platform::Error tagManagerUnreadableReply(const char* what) {
  return platform::Error(kKWManagerErrorDomain, kKWManagerNilResultErrorCode,
                         nlohmann::json{{"NSLocalizedDescription", std::string(what) + " is nil!"}});
}
}  // namespace

// A limit set on the manager wins, then the one from the constants object, then 50 when there is
// no file manager.
size_t KWTagManager::requestListSizeLimit() const {
  if (listLimit_) return *listLimit_;
  const auto& files = stream().managerFile();
  const int64_t limit =
      files ? MoxConstantObj::sharedInstance(files->rootPath())->requestListSizeLimit() : 50;
  // Zero or a negative limit becomes 1. The code that cuts lists into pieces advances by this
  // number and would never finish with 0.
  return static_cast<size_t>(std::max<int64_t>(1, limit));
}

rx::Signal<rx::Unit> KWTagManager::updateTagList() {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  // Read when the refresh is called, so the version goes to the account that asked.
  const uint64_t userID = stream().currentUserID();
  return moxRequest<MoxDataTagListGetReply>(
             *this, [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdTagListGet); })
      .flattenMap([weakStack, userID](const MoxReply<MoxDataTagListGetReply>& answer) {
        auto reply = moxBodyAs<MoxDataTagListGetReply>(answer.packet);
        // The test is for presence, not value: a version of 0 passes.
        if (!reply || !reply->tagVersion())
          return rx::Signal<rx::Unit>::error(tagManagerUnreadableReply("tagList"));
        return kwStoreWrite(weakStack, [reply, userID](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          // Keyed by tag id: if an id comes twice the later name wins. Entries without an id are
          // skipped, and a missing name becomes an empty string.
          std::map<uint64_t, std::string> names;
          for (const auto& tag : reply->tags())
            if (tag && tag->anId()) names[*tag->anId()] = tag->name().value_or("");
          (void)MoxTag::getOrCreateTagsWithInfoDict(names, priv);
          // Without a stored user record the tags are still written and just the version is left
          // out.
          if (auto user = MoxUser::fetchUser(userID, priv))
            user.setTagVersion(reply->tagVersion().value_or(0));
        });
      });
}

rx::Signal<rx::Unit> KWTagManager::updateBuddyTagList() {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  const uint64_t userID = stream().currentUserID();
  return moxRequest<MoxDataTagBuddyListGetReply>(
             *this, [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdTagBuddyListGet); })
      .flattenMap([weakStack, userID](const MoxReply<MoxDataTagBuddyListGetReply>& answer) {
        auto reply = moxBodyAs<MoxDataTagBuddyListGetReply>(answer.packet);
        if (!reply || !reply->tagBuddyVersion())
          return rx::Signal<rx::Unit>::error(tagManagerUnreadableReply("tagBuddyList"));
        return kwStoreWrite(weakStack, [reply, userID](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          // Assignments of a tag the store lacks (its list failed) are
          // dropped; the version then stays unstored, so that the next
          // login asks again instead of keeping tags without their buddies.
          bool complete = true;
          for (const auto& entry : reply->tagBuddies()) {
            // An entry without a tag id is skipped without holding back the version.
            if (!entry || !entry->tagId()) continue;
            auto tag = MoxTag::fetchTag(*entry->tagId(), priv);
            if (!tag) {
              complete = false;
              continue;
            }
            // With users 1, 2, 3 stored on the tag and 2, 4 in the reply, 1 and 3 are removed, 2
            // stays and 4 is added. An empty list removes all of the tag's users.
            const std::unordered_set<uint64_t> ids(entry->buddyUids().begin(), entry->buddyUids().end());
            for (auto& user : tag.taggedUsers())
              if (!ids.count(user.userID())) tag.removeTaggedUser(user);
            for (auto& user : MoxUser::getOrCreateUserArr(entry->buddyUids(), priv)) tag.addTaggedUser(user);
          }
          // One unknown tag holds back the version, though the assignments of the known tags are
          // still applied.
          if (auto user = MoxUser::fetchUser(userID, priv); user && complete)
            user.setTagBuddyVersion(reply->tagBuddyVersion().value_or(0));
        });
      });
}

}  // namespace tolvan
