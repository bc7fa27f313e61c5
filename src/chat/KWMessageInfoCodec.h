#pragma once
// A stored message's content against the protocol's message info: decoding
// what the server delivers into the record's element list, and encoding a
// record's first element back into the info the send request carries. The
// encoding is byte-exact, since the server's echo of our own message is
// recognised by comparing bodies. Nothing here saves the store.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

class KWMessageBodyCodec;
class MoxDataEventMessage;
class MoxDataMessageInfo;
class MoxMessage;

// The users an event names: every member of a member-add event, else the
// event's user and related user where the event type names them and they are
// not the current user.
std::vector<uint64_t> kwUserFromEventMessage(const MoxDataEventMessage& event, uint64_t currentUserID);

struct KWReceivedContent {
  std::vector<KWMessageElement> elements;
  std::vector<uint64_t> userIDs;  // without duplicates
};
// Elements of a received info by its message type; any type this client does
// not know gives the one unknown element.
KWReceivedContent kwDecodeMessageInfo(const MoxDataMessageInfo& info, const KWMessageBodyCodec& codec,
                                      uint64_t currentUserID);
// Stores the info's side data and decoded elements in `message` and returns
// the users the content names.
std::vector<uint64_t> kwUpdateMessageContentWithMoxDataMessageInfo(MoxMessage& message,
                                                                   const MoxDataMessageInfo& info,
                                                                   const KWMessageBodyCodec& codec,
                                                                   uint64_t currentUserID);

// The info to send for a record; nothing without elements or when the first
// element cannot be sent (event, request, notification, unknown).
std::shared_ptr<MoxDataMessageInfo> kwMessageInfo(const MoxMessage& message);

// What one element sends in any chat: the message type, the body and the
// side data, which lists the pictures the body refers to and is absent when
// there is none. Nothing for a kind no chat sends (event, request,
// notification, unknown, and the store sticker, which only `kwMessageInfo`
// adds).
struct KWEncodedElement {
  uint32_t messageType = 0;
  std::vector<uint8_t> message;
  std::optional<std::vector<uint8_t>> data;
};
std::optional<KWEncodedElement> kwEncodeSendableElement(const KWMessageElement& element);

// New outgoing content: one element and message type 1.
void kwSetOutgoingElement(MoxMessage& message, const KWMessageElement& element);
// An image uploaded to the file service under `fileName`.
KWMessageElement kwImageElementFromUpload(const std::string& fileName, const std::string& md5,
                                          const std::string& downloadURL, double width, double height);
// An image still in the local cache at `cachedURL`.
KWMessageElement kwImageElementFromCache(const std::string& cachedURL);

}  // namespace tolvan
