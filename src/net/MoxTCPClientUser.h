#pragma once
// The user information requests of the session client. Each builds its body,
// sends it under the session key and returns the request handle (null when
// nothing was sent); replies come through the router's request wait.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/MoxTCPClientLogin.h"

namespace tolvan {

class MoxDataUserBasicInfo;
class MoxDataUserMoxInfo;
class MoxDataUserInfoUpdateRequest;

inline constexpr std::uint32_t kCmdSessionInfoNotify = 275;
inline constexpr std::uint32_t kCmdUserBasicInfoListGet = 289;
inline constexpr std::uint32_t kCmdUserMoxInfoListGet = 290;
inline constexpr std::uint32_t kCmdUserFullInfoListGet = 291;
inline constexpr std::uint32_t kCmdUserInfoQuery = 292;
inline constexpr std::uint32_t kCmdUserStatusUpdate = 293;
inline constexpr std::uint32_t kCmdUserStatusNotify = 294;
inline constexpr std::uint32_t kCmdUserInfoUpdate = 295;
inline constexpr std::uint32_t kCmdUserInfoNotify = 296;
inline constexpr std::uint32_t kCmdUserAccountUpdate = 302;
inline constexpr std::uint32_t kCmdUserKppInfoListGet = 337;
inline constexpr std::uint32_t kCmdUserKppInfoNotify = 338;
inline constexpr std::uint32_t kCmdUserAccountingInfoNotify = 340;
inline constexpr std::uint32_t kCmdUserAccountInfoGet = 342;
inline constexpr std::uint32_t kCmdFbUserInfoGet = 467;

// Account types of the user query.
inline constexpr std::uint32_t kUserQueryByID = 0;
inline constexpr std::uint32_t kUserQueryByUsername = 1;
inline constexpr std::uint32_t kUserQueryByEmail = 2;

// Version entries (version and uid only) of the users to refresh.
MoxRequestHandle requestUserBasicInfo(MoxTCPClient& client,
                                      std::vector<std::shared_ptr<MoxDataUserBasicInfo>> users);
MoxRequestHandle requestUserMoxInfos(MoxTCPClient& client,
                                     std::vector<std::shared_ptr<MoxDataUserMoxInfo>> users);
MoxRequestHandle requestUserFullInfos(MoxTCPClient& client, std::vector<std::uint64_t> userIDs);
MoxRequestHandle requestUserKPPInfos(MoxTCPClient& client, std::vector<std::uint64_t> userIDs);
MoxRequestHandle requestUserInfoQuery(MoxTCPClient& client, const std::string& account,
                                      std::uint32_t accountType);
MoxRequestHandle requestUserStatusUpdate(MoxTCPClient& client, std::uint64_t userID, std::uint32_t status);
MoxRequestHandle requestUserInfoUpdate(MoxTCPClient& client,
                                       std::shared_ptr<MoxDataUserInfoUpdateRequest> request);
MoxRequestHandle requestUserFacebookInfo(MoxTCPClient& client, const std::string& fbAppID);
MoxRequestHandle requestUserAccountInfo(MoxTCPClient& client);
// Each part only when given; the password goes as its UTF-8 bytes.
MoxRequestHandle requestUpdateAccountUsername(MoxTCPClient& client,
                                              const std::optional<std::string>& username,
                                              const std::optional<std::string>& password);

}  // namespace tolvan
