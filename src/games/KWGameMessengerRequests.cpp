/*
 * Fills a protocol request from the caller's arguments and passes it, with its command number, to
 * the given client. Neither function keeps state: each call builds a new request and returns
 * whatever result object the client gives for it.
 */
#include "games/KWGameMessengerRequests.h"

#include "net/MoxTCPClient.h"
#include "protocol/MoxDataAppOauthLoginRequest.h"
#include "protocol/MoxDataGameUserLogListGetRequest.h"

namespace tolvan {
namespace {
// A command number must go with its own request type, because the client receives the two as
// separate arguments.
constexpr uint32_t kCmdGameUserLogListGet = 435;
constexpr uint32_t kCmdAppOauthLoginRequest = 439;
}  // namespace

std::shared_ptr<MoxNetworkRequestResult> requestGameLogList(MoxTCPClient& client, uint64_t userID) {
  auto request = std::make_shared<MoxDataGameUserLogListGetRequest>();
  request->setUid(userID);
  return client.sendPacketWithCommand(kCmdGameUserLogListGet, request);
}

std::shared_ptr<MoxNetworkRequestResult> requestGame(MoxTCPClient& client, uint32_t appID,
                                                     const std::string& redirectURI,
                                                     const std::string& scopes, uint32_t source) {
  auto request = std::make_shared<MoxDataAppOauthLoginRequest>();
  request->setAppId(appID);
  request->setRedirectUri(redirectURI);
  request->setScope(scopes);
  request->setSource(source);
  request->setResponseType(1u);
  return client.sendPacketWithCommand(kCmdAppOauthLoginRequest, request);
}

}  // namespace tolvan
