/*
 * Lists each entity's attributes as a macro and hands the list to TOLVAN_STORE_ENTITY, which makes
 * a base class with typed accessors from it. describeMoxModel() gathers the declarations of these
 * bases and adds links and compound indexes, and moxModel() finishes the result for use by the
 * stacks. The wrapper classes inherit from the bases, so a changed row in a list changes the
 * stored schema and the C++ accessors together.
 */
#pragma once
// The messenger store's model, declared once: the entities' attributes (with
// their typed accessors), links and the indexes of the per-screen queries.

#include <memory>

#include "platform/store/Model.h"
#include "platform/store/TypedEntity.h"

namespace tolvan {

// A row gives the stored name, the name the accessors are built from, the storage type and
// options: messageID, MessageID, Int64 yields messageIDValue() and setMessageIDValue(). Queries
// spell the stored name as a string, so a renamed attribute needs those strings changed too, and
// the compiler will not point them out. A chat is identified by chatID and chatType together.
#define TOLVAN_MOX_CHAT_ATTRIBUTES(X)                          \
  X(chatID, ChatID, Int64, .defaultValue = 0, .indexed = true) \
  X(chatType, ChatType, Int32, .defaultValue = 0)              \
  X(currentSeq, CurrentSeq, Int16, .defaultValue = 0)          \
  X(flag, Flag, Int32, .defaultValue = 0)                      \
  X(latestMessageTime, LatestMessageTime, Date)                \
  X(status, Status, Int32, .defaultValue = 0)                  \
  X(updateTime, UpdateTime, Date)
// messageID starts at 0, which the lookups take as not yet accepted by the server; such a row is
// found by its seqID within the chat. No attribute is marked indexed here because
// describeMoxModel() adds indexes over chatID and chatType with createTime, messageID or seqID,
// and one over status. That status is an Int16, while the chat's is an Int32.
#define TOLVAN_MOX_MESSAGE_ATTRIBUTES(X)                \
  X(chatID, ChatID, Int64, .defaultValue = 0)           \
  X(chatType, ChatType, Int32, .defaultValue = 0)       \
  X(createTime, CreateTime, Date)                       \
  X(data, Data, Bytes)                                  \
  X(flag, Flag, Int32, .defaultValue = 0)               \
  X(fromUserID, FromUserID, Int64, .defaultValue = 0)   \
  X(message, Message, Bytes)                            \
  X(messageID, MessageID, Int64, .defaultValue = 0)     \
  X(messageType, MessageType, Int32, .defaultValue = 0) \
  X(seqID, SeqID, Int64, .defaultValue = 0)             \
  X(status, Status, Int16, .defaultValue = 0)
// Indexed because requests are fetched in batches by this id. The link to the message is no
// attribute and is declared, with its inverse, in describeMoxModel().
#define TOLVAN_MOX_MESSAGE_REQUEST_ATTRIBUTES(X) \
  X(requestID, RequestID, Int64, .defaultValue = 0, .indexed = true)
// userID declares no default, unlike the versions and counters, so code that inserts a user has to
// set it. The versions are Int32 here although the protocol side handles them as unsigned;
// MoxStoreUserRow casts between the two.
#define TOLVAN_MOX_USER_ATTRIBUTES(X)                                  \
  X(avatarID, AvatarID, Bytes)                                         \
  X(basicInfoVersion, BasicInfoVersion, Int32, .defaultValue = 0)      \
  X(birthday, Birthday, String)                                        \
  X(clientSessionBlob, ClientSessionBlob, Bytes)                       \
  X(energy, Energy, Int32, .defaultValue = 0)                          \
  X(energyLimit, EnergyLimit, Int32, .defaultValue = 0)                \
  X(gender, Gender, Int32, .defaultValue = 0)                          \
  X(moxInfoVersion, MoxInfoVersion, Int32, .defaultValue = 0)          \
  X(isFacebookConnected, IsFacebookConnected, Bool, .defaultValue = 0) \
  X(location, Location, String)                                        \
  X(nickname, Nickname, String)                                        \
  X(passwordQuota, PasswordQuota, Int32, .defaultValue = 0)            \
  X(rename, Rename, String)                                            \
  X(vorns, Vorns, Int32, .defaultValue = 0)                            \
  X(signature, Signature, String)                                      \
  X(status, Status, Int32, .defaultValue = 0)                          \
  X(userID, UserID, Int64, .indexed = true)                            \
  X(username, Username, String)                                        \
  X(usernameQuota, UsernameQuota, Int32, .defaultValue = 0)            \
  X(versionBlob, VersionBlob, Bytes)
// Holds versions only. The users of the list hang on its to-many link, whose other end is the
// user's partOfBuddyList.
#define TOLVAN_MOX_BUDDY_LIST_ATTRIBUTES(X)                                 \
  X(buddyAttributeVersion, BuddyAttributeVersion, Int32, .defaultValue = 0) \
  X(buddyListVersion, BuddyListVersion, Int32, .defaultValue = 0)           \
  X(buddyUserBasicVersion, BuddyUserBasicVersion, Int32, .defaultValue = 0)
// tagID has no default, so getOrCreateTags sets it right after inserting a row.
#define TOLVAN_MOX_TAG_ATTRIBUTES(X) \
  X(name, Name, String)              \
  X(tagID, TagID, Int64, .indexed = true)
// Members are neither listed nor linked here: a member row refers to its discussion by the
// discussionID value, so no delete rule of the model ties the two together.
#define TOLVAN_MOX_DISCUSSION_ATTRIBUTES(X)                   \
  X(discussionID, DiscussionID, Int64, .indexed = true)       \
  X(flag, Flag, Int32, .defaultValue = 0)                     \
  X(infoVersion, InfoVersion, Int32, .defaultValue = 0)       \
  X(listVersion, ListVersion, Int32, .defaultValue = 0)       \
  X(maxMemberCount, MaxMemberCount, Int32, .defaultValue = 0) \
  X(name, Name, String)
// A row pairs a discussion with a user. Each id is indexed by itself for lookups from either side,
// and the model adds an index over both.
#define TOLVAN_MOX_DISCUSSION_MEMBER_ATTRIBUTES(X)      \
  X(discussionID, DiscussionID, Int64, .indexed = true) \
  X(role, Role, Int16)                                  \
  X(userID, UserID, Int64, .indexed = true)

// The quoted name is what links in describeMoxModel() name as their target, such as "MoxMessage"
// for a chat's latestMessage. A change here has to be made there as well.
TOLVAN_STORE_ENTITY(MoxChatBase, "MoxChat", TOLVAN_MOX_CHAT_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxMessageBase, "MoxMessage", TOLVAN_MOX_MESSAGE_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxMessageRequestBase, "MoxMessageRequest", TOLVAN_MOX_MESSAGE_REQUEST_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxUserBase, "MoxUser", TOLVAN_MOX_USER_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxBuddyListBase, "MoxBuddyList", TOLVAN_MOX_BUDDY_LIST_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxTagBase, "MoxTag", TOLVAN_MOX_TAG_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxDiscussionBase, "MoxDiscussion", TOLVAN_MOX_DISCUSSION_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MoxDiscussionMemberBase, "MoxDiscussionMember", TOLVAN_MOX_DISCUSSION_MEMBER_ATTRIBUTES)

// The entity classes with their operations (MoxChat.h, MoxUser.h, ...) derive
// from these bases, which hold the attribute accessors.

// The model's description, for tests that build an older or newer model.
platform::store::Model describeMoxModel();
// The finished model, made once per process and shared by every stack.
std::shared_ptr<const platform::store::Model> moxModel();

}  // namespace tolvan
