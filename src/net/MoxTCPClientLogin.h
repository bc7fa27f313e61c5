#pragma once
// The login, token and init requests of the TCP client. Each builds its body,
// sends it in the form the server expects (clear for the login commands,
// whose bodies carry their own encryption; non-session for init and files;
// session for the rest) and returns the request handle, or null when nothing
// was sent.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/MoxTCPClient.h"
#include "platform/foundation/Result.h"

namespace tolvan {

class KWNetworkLog;
struct KWAuthorizeParams;
class MoxDataLoginPrepareRequestData;
class MoxDataUpdateFileInfo;

// What a login request reads from the credentials (password, migrated MD5
// text or login token).
class MoxLoginCredentials {
 public:
  virtual ~MoxLoginCredentials() = default;
  // auth_type, and token_id for token credentials.
  virtual void buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const = 0;
  virtual std::string account() const = 0;
  virtual std::uint32_t accountType() const = 0;
  virtual std::optional<std::string> captcha() const { return std::nullopt; }
  virtual std::optional<std::string> captchaKey() const { return std::nullopt; }
  virtual std::optional<platform::Bytes> passwordHash() const = 0;
  // The login data key; nullopt before the pre-login gave salt and verify code.
  virtual std::optional<platform::Bytes> encryptionKey() const = 0;
  // 257 for password and migrated credentials, 259 for a login token.
  virtual std::uint32_t requestCommand() const = 0;
};

inline constexpr std::uint32_t kCmdLoginPrepare = 256;
inline constexpr std::uint32_t kCmdLogin = 257;
inline constexpr std::uint32_t kCmdLoginByToken = 259;
inline constexpr std::uint32_t kCmdLoginByFacebook = 260;
inline constexpr std::uint32_t kCmdLogout = 271;
inline constexpr std::uint32_t kCmdLoginInfoGet = 276;
inline constexpr std::uint32_t kCmdLoginTokenGet = 277;
inline constexpr std::uint32_t kCmdSessionTokenGet = 278;
inline constexpr std::uint32_t kCmdAppOauthLogin = 439;
inline constexpr std::uint32_t kCmdSSOKeyGet = 442;
inline constexpr std::uint32_t kCmdClientDataReport = 501;
inline constexpr std::uint32_t kCmdInitInfoGet = 513;
inline constexpr std::uint32_t kCmdUpdateFileGet = 515;
inline constexpr std::uint32_t kUserStatusMobileActive = 4608;
inline constexpr std::uint32_t kClientPlatformIOS = 16;

using MoxRequestHandle = std::shared_ptr<MoxNetworkRequestResult>;

MoxRequestHandle requestPreLogin(MoxTCPClient& client, const MoxLoginCredentials& credentials);
// Null when the credentials have no key yet (no salt or verify code).
MoxRequestHandle requestLogin(MoxTCPClient& client, const MoxLoginCredentials& credentials,
                              std::span<const std::uint8_t> deviceID);
// Null when the authentication key does not wrap the token key: the server
// could not read the login, so it is not sent.
MoxRequestHandle requestFacebookLogin(MoxTCPClient& client, const std::string& accessToken,
                                      std::span<const std::uint8_t> deviceID, const std::string& fbAppID,
                                      std::span<const std::uint8_t> authKeyPEM);
MoxRequestHandle requestLoginInfo(MoxTCPClient& client);
MoxRequestHandle requestLoginTokenIsLongTerm(MoxTCPClient& client, bool longTerm);
MoxRequestHandle requestSessionToken(MoxTCPClient& client);
MoxRequestHandle requestSessionTokenForAppID(MoxTCPClient& client, std::uint32_t appID);
MoxRequestHandle requestSSOKey(MoxTCPClient& client);
MoxRequestHandle requestLogout(MoxTCPClient& client);
// The network-log report of one log type (1 command logs, 2 DNS-resolve logs):
// compact JSON {"type", "region", "device_id", "client_type", "data":
// {"records": [...]}}. Region (null when none) and device token text come
// from the caller (the hub's region and the app manager's device token).
MoxRequestHandle requestSendNetworkLogArr(MoxTCPClient& client,
                                          const std::vector<std::shared_ptr<KWNetworkLog>>& logs,
                                          std::uint64_t type, const std::optional<std::string>& region,
                                          const std::string& deviceID);
// Authorisation of another app (command 439). An app id that is not a number
// fails here (kKWAuthorizeErrorDomain) and nothing is sent; otherwise the
// handle, null when nothing was sent.
platform::Result<MoxRequestHandle> requestAppAuthLogin(MoxTCPClient& client, const KWAuthorizeParams& params);
MoxRequestHandle requestInitInfo(MoxTCPClient& client, std::uint32_t fileVersion);
MoxRequestHandle requestUpdateFile(MoxTCPClient& client,
                                   const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& files);

}  // namespace tolvan
