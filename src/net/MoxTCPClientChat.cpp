/*
 * Turns chat actions into typed request bodies and hands them to the client's encrypted send path
 * under the matching command number. The functions keep no state and check no arguments, so range
 * and consistency checks belong to the caller. The client asks its delegate for the session key at
 * send time; without a key the built body is discarded and the handle is null. A handle that is
 * not null does not prove delivery: the client also returns one when it has no socket or the
 * socket refuses the write.
 */
#include "net/MoxTCPClientChat.h"

#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageListGetRequest.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageReadRequest.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataMessageSessionFlagUpdateRequest.h"
#include "protocol/MoxDataMessageSessionListGetRequest.h"
#include "protocol/MoxDataMessageTypeStatusSendRequest.h"
#include "protocol/MoxDataRequestProcessRequest.h"

namespace tolvan {

MoxRequestHandle requestMessageSessionList(MoxTCPClient& client, std::uint32_t sessionInfoVersion) {
  auto request = std::make_shared<MoxDataMessageSessionListGetRequest>();
  request->setSessionInfoVersion(sessionInfoVersion);
  return client.sendPacketWithCommand(kCmdMessageSessionListGet, request);
}

// Takes the list by value and moves it into the body, so a caller that is done with its list can
// move it in and avoid a copy. An empty list is not caught here and still goes out as a request.
MoxRequestHandle requestMessageList(MoxTCPClient& client,
                                    std::vector<std::shared_ptr<MoxDataMessageRange>> ranges) {
  auto request = std::make_shared<MoxDataMessageListGetRequest>();
  request->setRanges(std::move(ranges));
  return client.sendPacketWithCommand(kCmdMessageListGet, request);
}

MoxRequestHandle requestMessageSend(MoxTCPClient& client, const MoxDataMessageInfo& info) {
  // Only these six fields are carried over; anything else the info holds does not reach the
  // request.
  auto request = std::make_shared<MoxDataMessageSendRequest>();
  request->setSessionType(info.sessionType());
  request->setSessionId(info.sessionId());
  request->setMessageType(info.messageType());
  request->setMessage(info.message());
  request->setData(info.data());
  request->setUniqueId(info.uniqueId());
  return client.sendPacketWithCommand(kCmdMessageSend, request);
}

MoxRequestHandle requestMessageRead(MoxTCPClient& client, std::int64_t messageID, std::int64_t sessionID,
                                    std::int32_t sessionType) {
  auto request = std::make_shared<MoxDataMessageReadRequest>();
  // The casts keep the bits and reject nothing: 42 stays 42, but a message id of -1 becomes
  // 18446744073709551615 and a session type of -1 becomes 4294967295.
  request->setMessageId(static_cast<std::uint64_t>(messageID));
  request->setSessionId(static_cast<std::uint64_t>(sessionID));
  request->setSessionType(static_cast<std::uint32_t>(sessionType));
  return client.sendPacketWithCommand(kCmdMessageRead, request);
}

MoxRequestHandle requestUpdateFlagForMessageSession(MoxTCPClient& client, std::int64_t sessionID,
                                                    std::int32_t sessionType, std::int32_t action) {
  auto request = std::make_shared<MoxDataMessageSessionFlagUpdateRequest>();
  request->setSessionId(static_cast<std::uint64_t>(sessionID));
  request->setSessionType(static_cast<std::uint32_t>(sessionType));
  // The header's action constants are unsigned and pass through the signed parameter unchanged, so
  // kSessionActionMute arrives here as 3 and is sent as 3.
  request->setAction(static_cast<std::uint32_t>(action));
  return client.sendPacketWithCommand(kCmdMessageSessionFlagUpdate, request);
}

// Session type comes before session id here, the reverse of the read and flag requests. Both are
// integers, so swapped arguments would still compile.
MoxRequestHandle requestMessageTypingStatus(MoxTCPClient& client, bool typing, std::uint32_t sessionType,
                                            std::uint64_t sessionID) {
  auto request = std::make_shared<MoxDataMessageTypeStatusSendRequest>();
  request->setTyping(typing);
  request->setSessionType(sessionType);
  request->setSessionId(sessionID);
  return client.sendPacketWithCommand(kCmdMessageTypeStatusSend, request);
}

MoxRequestHandle requestMessageRequestProcess(MoxTCPClient& client, std::optional<std::uint64_t> requestID,
                                              std::optional<std::uint64_t> status,
                                              std::optional<std::vector<std::uint8_t>> message,
                                              std::optional<std::vector<std::uint8_t>> data) {
  auto request = std::make_shared<MoxDataRequestProcessRequest>();
  request->setRequestId(requestID);
  // Any status is passed on, not just the header's accept (3) and reject (4).
  request->setStatus(status);
  request->setReplyMessage(std::move(message));
  request->setData(std::move(data));
  return client.sendPacketWithCommand(kCmdRequestProcess, request);
}

}  // namespace tolvan
