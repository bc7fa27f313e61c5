#pragma once
// The game feature's requests on the messenger connection: the user's game
// log list (435) and a game app's authorisation (439, response type 1, no
// client platform). Nothing in the app sends them yet; no reply is read.

#include <cstdint>
#include <memory>
#include <string>

namespace tolvan {

class MoxTCPClient;
struct MoxNetworkRequestResult;

std::shared_ptr<MoxNetworkRequestResult> requestGameLogList(MoxTCPClient& client, uint64_t userID);
std::shared_ptr<MoxNetworkRequestResult> requestGame(MoxTCPClient& client, uint32_t appID,
                                                     const std::string& redirectURI,
                                                     const std::string& scopes, uint32_t source);

}  // namespace tolvan
