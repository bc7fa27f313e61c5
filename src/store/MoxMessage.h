#pragma once
// "MoxMessage": one message of a stored chat, received or sent (status 0
// normal, 1 sending, 2 failed; flag 1 removed). Operations take the context
// they work in and never save; batches make one fetch.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "platform/store/Predicate.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxChat;
class MoxMessageRequest;

class MoxMessage : public MoxMessageBase {
 public:
  using MoxMessageBase::MoxMessageBase;
  MoxMessage() : MoxMessageBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }

  static constexpr int16_t kStatusNormal = 0;
  static constexpr int16_t kStatusSending = 1;
  static constexpr int16_t kStatusFailed = 2;
  static constexpr int32_t kFlagRemoved = 1;

  KWMessageObjectID messageObjectID() const;
  KWChatObjectID chatObjectID() const;
  // The message types a chat shows: 0, 1, 10, 11, 12, 13, 30.
  static const std::vector<int32_t>& supportedMessageTypes();

  static platform::store::Predicate predicateForMessageID(const KWMessageObjectID& id);
  static MoxMessage fetchMessageWithMessageID(const KWMessageObjectID& id,
                                              platform::store::ObjectContext& context);
  // An own message not yet accepted (message id 0) with this sequence id.
  static MoxMessage fetchMessageWithChatID(const KWChatObjectID& chat, uint64_t seqID,
                                           platform::store::ObjectContext& context);
  static std::vector<MoxMessage> fetchMessageArrWithMessageIDArr(const std::vector<KWMessageObjectID>& ids,
                                                                 platform::store::ObjectContext& context);
  // The ids of the input, in input order, that have no stored message.
  static std::vector<KWMessageObjectID> missingMessageObjects(const std::vector<KWMessageObjectID>& ids,
                                                              platform::store::ObjectContext& context);
  // Sending or failed messages by sequence id.
  static std::unordered_map<uint64_t, std::vector<MoxMessage>> fetchFailedOrPendingMessageArrWithSeqIDArr(
      const std::vector<uint64_t>& seqIDs, platform::store::ObjectContext& context);
  // The stored messages under the ids that asked for them, plus a new message
  // for each id whose chat is in the chat map.
  static std::unordered_map<KWMessageObjectID, MoxMessage> getOrCreateMessageMapWithMessageIDArr(
      const std::vector<KWMessageObjectID>& ids, const std::unordered_map<KWChatObjectID, MoxChat>& chatMap,
      platform::store::ObjectContext& context);
  static size_t sendingStatusCountContext(platform::store::ObjectContext& context);
  static void updateSendingAsFailedContext(platform::store::ObjectContext& context);
  // The highest accepted server ids stored for a chat, highest first, at
  // most `limit` of them (a failed fetch reads as none).
  static std::vector<uint64_t> fetchNewestMessageIDs(const KWChatObjectID& chat, size_t limit,
                                                     platform::store::ObjectContext& context);
  // The messages shown before the anchor, newest first (limit 0: all).
  static std::vector<MoxMessage> fetchMessageArrBeforeMessage(const MoxMessage& anchor, uint64_t fetchLimit,
                                                              platform::store::ObjectContext& context);

  MoxMessageRequest messageRequest() const;
  bool setMessageRequest(const MoxMessageRequest& request);

 private:
  // One fetch's predicate for many ids: per chat, an "in" over the accepted
  // ids and one over the sequence ids of the pending ones.
  static platform::store::Predicate predicateForMessageIDs(const std::vector<KWMessageObjectID>& ids);
  static std::optional<std::vector<platform::store::ObjectPtr>> tryFetchByIDs(
      const std::vector<KWMessageObjectID>& ids, platform::store::ObjectContext& context);
  static std::vector<MoxMessage> fetchByIDs(const std::vector<KWMessageObjectID>& ids,
                                            platform::store::ObjectContext& context);
};

}  // namespace tolvan
