#pragma once
// The message requests of the session client. Each builds its body, sends it
// under the session key and returns the request handle (null when nothing was
// sent); replies come through the router's request wait. A field that is not
// given stays absent on the wire.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/MoxTCPClientLogin.h"

namespace tolvan {

class MoxDataMessageInfo;
class MoxDataMessageRange;

inline constexpr std::uint32_t kCmdMessageSessionListGet = 353;
inline constexpr std::uint32_t kCmdMessageListGet = 354;
inline constexpr std::uint32_t kCmdMessageSend = 355;
inline constexpr std::uint32_t kCmdMessageNotify = 356;
inline constexpr std::uint32_t kCmdMessageRead = 357;
inline constexpr std::uint32_t kCmdMessageSessionFlagUpdate = 360;
inline constexpr std::uint32_t kCmdMessageTypeStatusSend = 363;
inline constexpr std::uint32_t kCmdMessageTypeStatusNotify = 364;
inline constexpr std::uint32_t kCmdMessageSessionNotify = 366;
inline constexpr std::uint32_t kCmdRequestProcess = 400;

// Chat flag actions.
inline constexpr std::uint32_t kSessionActionBlock = 1;
inline constexpr std::uint32_t kSessionActionUnblock = 2;
inline constexpr std::uint32_t kSessionActionMute = 3;
inline constexpr std::uint32_t kSessionActionUnmute = 4;
// Answers to a request.
inline constexpr std::uint32_t kRequestStatusAccept = 3;
inline constexpr std::uint32_t kRequestStatusReject = 4;

MoxRequestHandle requestMessageSessionList(MoxTCPClient& client, std::uint32_t sessionInfoVersion);
MoxRequestHandle requestMessageList(MoxTCPClient& client,
                                    std::vector<std::shared_ptr<MoxDataMessageRange>> ranges);
// Session, type, body, side data and sequence id as the info has them.
MoxRequestHandle requestMessageSend(MoxTCPClient& client, const MoxDataMessageInfo& info);
MoxRequestHandle requestMessageRead(MoxTCPClient& client, std::int64_t messageID, std::int64_t sessionID,
                                    std::int32_t sessionType);
MoxRequestHandle requestUpdateFlagForMessageSession(MoxTCPClient& client, std::int64_t sessionID,
                                                    std::int32_t sessionType, std::int32_t action);
MoxRequestHandle requestMessageTypingStatus(MoxTCPClient& client, bool typing, std::uint32_t sessionType,
                                            std::uint64_t sessionID);
MoxRequestHandle requestMessageRequestProcess(MoxTCPClient& client, std::optional<std::uint64_t> requestID,
                                              std::optional<std::uint64_t> status,
                                              std::optional<std::vector<std::uint8_t>> message,
                                              std::optional<std::vector<std::uint8_t>> data);

}  // namespace tolvan
