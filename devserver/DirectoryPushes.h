#pragma once
// What the directory's account handlers send besides their replies: pushes
// collected under the directory's lock and sent after it, and the sync
// envelope (496) that tells the asking user's other connections about a
// request and its successful reply.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Messenger.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataRequestSyncRequest.h"

namespace devserver {

struct DirectoryPush {
  std::uint64_t uid;
  std::uint32_t command;
  std::string body;
  std::string exceptConnection;  // empty: every connection of the user
};

inline DirectoryPush directorySyncOf(const Messenger::Request& r, const std::string& replyBody) {
  constexpr std::uint32_t kCommandTypeRequest = 2;
  constexpr std::uint32_t kCommandTypeReply = 3;
  auto requestHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  requestHeader->setAnId(r.id);
  requestHeader->setCommand(r.command);
  requestHeader->setCommandType(kCommandTypeRequest);
  auto replyHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  replyHeader->setAnId(r.id);
  replyHeader->setCommand(r.command);
  replyHeader->setCommandType(kCommandTypeReply);
  replyHeader->setResult(0);
  tolvan::MoxDataRequestSyncRequest sync;
  sync.setRequestHeader(requestHeader);
  sync.setRequestBody(std::vector<std::uint8_t>(r.body.begin(), r.body.end()));
  sync.setReplyHeader(replyHeader);
  sync.setReplyBody(std::vector<std::uint8_t>(replyBody.begin(), replyBody.end()));
  const auto data = sync.convertToData();
  return {r.uid, 496, std::string(data.begin(), data.end()), r.connectionKey};
}

}  // namespace devserver
