/*
 * Wraps user lookups and updates in their protocol bodies and sends them through the client's
 * session-encrypted call. The functions share no state and depend on a finished login: while the
 * delegate has no session key the client sends nothing and the handle is null. The reply is not
 * seen here; the caller gives the handle to the router and waits there.
 */
#include "net/MoxTCPClientUser.h"

#include "protocol/MoxDataFbUserInfoGetRequest.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserBasicInfoListGetRequest.h"
#include "protocol/MoxDataUserFullInfoListGetRequest.h"
#include "protocol/MoxDataUserInfoQueryRequest.h"
#include "protocol/MoxDataUserInfoUpdateRequest.h"
#include "protocol/MoxDataUserKppInfoListGetRequest.h"
#include "protocol/MoxDataUserMoxInfo.h"
#include "protocol/MoxDataUserMoxInfoListGetRequest.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxDataUserStatusUpdateRequest.h"

namespace tolvan {

// The entries tell the server which version the caller holds, so that it can answer with newer
// ones only. With version 1 held and 3 on the server the user comes back; with 1 on both sides it
// does not.
MoxRequestHandle requestUserBasicInfo(MoxTCPClient& client,
                                      std::vector<std::shared_ptr<MoxDataUserBasicInfo>> users) {
  auto request = std::make_shared<MoxDataUserBasicInfoListGetRequest>();
  request->setUsers(std::move(users));
  return client.sendPacketWithCommand(kCmdUserBasicInfoListGet, request);
}

MoxRequestHandle requestUserMoxInfos(MoxTCPClient& client,
                                     std::vector<std::shared_ptr<MoxDataUserMoxInfo>> users) {
  auto request = std::make_shared<MoxDataUserMoxInfoListGetRequest>();
  request->setUsers(std::move(users));
  return client.sendPacketWithCommand(kCmdUserMoxInfoListGet, request);
}

// Only ids are sent, so unlike the basic info request this tells the server nothing about what the
// caller already has.
MoxRequestHandle requestUserFullInfos(MoxTCPClient& client, std::vector<std::uint64_t> userIDs) {
  auto request = std::make_shared<MoxDataUserFullInfoListGetRequest>();
  request->setUids(std::move(userIDs));
  return client.sendPacketWithCommand(kCmdUserFullInfoListGet, request);
}

MoxRequestHandle requestUserKPPInfos(MoxTCPClient& client, std::vector<std::uint64_t> userIDs) {
  auto request = std::make_shared<MoxDataUserKppInfoListGetRequest>();
  request->setUids(std::move(userIDs));
  return client.sendPacketWithCommand(kCmdUserKppInfoListGet, request);
}

// The type decides how the account text is read: "7" with kUserQueryByID means uid 7, so ids are
// passed as text too.
MoxRequestHandle requestUserInfoQuery(MoxTCPClient& client, const std::string& account,
                                      std::uint32_t accountType) {
  auto request = std::make_shared<MoxDataUserInfoQueryRequest>();
  request->setAccount(account);
  request->setAccountType(accountType);
  return client.sendPacketWithCommand(kCmdUserInfoQuery, request);
}

MoxRequestHandle requestUserStatusUpdate(MoxTCPClient& client, std::uint64_t userID, std::uint32_t status) {
  auto entry = std::make_shared<MoxDataUserStatus>();
  entry->setUid(userID);
  entry->setStatus(status);
  auto request = std::make_shared<MoxDataUserStatusUpdateRequest>();
  request->setStatus(entry);
  return client.sendPacketWithCommand(kCmdUserStatusUpdate, request);
}

MoxRequestHandle requestUserInfoUpdate(MoxTCPClient& client,
                                       std::shared_ptr<MoxDataUserInfoUpdateRequest> request) {
  // The caller fills this body, and only its presence is checked. A null body gives the same null
  // handle as a request that was not sent.
  if (!request) return nullptr;
  return client.sendPacketWithCommand(kCmdUserInfoUpdate, std::move(request));
}

MoxRequestHandle requestUserFacebookInfo(MoxTCPClient& client, const std::string& fbAppID) {
  auto request = std::make_shared<MoxDataFbUserInfoGetRequest>();
  request->setFbAppId(fbAppID);
  return client.sendPacketWithCommand(kCmdFbUserInfoGet, request);
}

MoxRequestHandle requestUserAccountInfo(MoxTCPClient& client) {
  return client.sendEmptyBodyPacketWithCommand(kCmdUserAccountInfoGet);
}

// Absent and empty differ: nullopt leaves the field unset, while an empty string sets it to empty.
// With no username and the password "ab", only the password is set, as the bytes 0x61 0x62. With
// both absent the request is still sent.
MoxRequestHandle requestUpdateAccountUsername(MoxTCPClient& client,
                                              const std::optional<std::string>& username,
                                              const std::optional<std::string>& password) {
  auto request = std::make_shared<MoxDataUserAccountUpdateRequest>();
  if (username) request->setUsername(*username);
  if (password) request->setPassword(std::vector<std::uint8_t>(password->begin(), password->end()));
  return client.sendPacketWithCommand(kCmdUserAccountUpdate, request);
}

}  // namespace tolvan
