#include "store/MoxModel.h"

#include <cstdlib>

namespace tolvan {

using platform::store::DeleteRule;
using platform::store::Model;

Model describeMoxModel() {
  Model m;
  // A chat's newest messages and its read marks walk these indexes: the chat
  // list (status, latest time), the newest page of one chat (chat, time) and
  // the send confirmation (chat, seq).
  MoxChatBase::declare(m)
      .toOne("latestMessage", "MoxMessage")
      .toOne("latestVerifiedMessage", "MoxMessage")
      .toOne("lastReadMessage", "MoxMessage")
      .toOne("lastVerifiedReadMessage", "MoxMessage")
      .index({"chatID", "chatType"})
      .index({"status", "latestMessageTime"});
  MoxMessageBase::declare(m)
      .toOne("messageRequest", "MoxMessageRequest", "message", DeleteRule::Cascade)
      .index({"chatID", "chatType", "createTime"})
      .index({"chatID", "chatType", "messageID"})
      .index({"chatID", "chatType", "seqID"})
      .index({"status"});
  MoxMessageRequestBase::declare(m).toOne("message", "MoxMessage", "messageRequest");
  MoxUserBase::declare(m)
      .toMany("discussionMemberships", "MoxDiscussionMember")
      .toOne("partOfBuddyList", "MoxBuddyList", "buddies")
      .toMany("taggedAs", "MoxTag", "taggedUsers");
  MoxBuddyListBase::declare(m).toMany("buddies", "MoxUser", "partOfBuddyList");
  MoxTagBase::declare(m).toMany("taggedUsers", "MoxUser", "taggedAs");
  MoxDiscussionBase::declare(m);
  MoxDiscussionMemberBase::declare(m).index({"discussionID", "userID"});
  return m;
}

std::shared_ptr<const Model> moxModel() {
  static const std::shared_ptr<const Model> model = [] {
    auto finished = Model::finish(describeMoxModel());
    if (!finished.ok()) std::abort();  // a fault of the declaration above, found by every test
    return *finished;
  }();
  return model;
}

}  // namespace tolvan
