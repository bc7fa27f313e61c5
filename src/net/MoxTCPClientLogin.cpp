/*
 * Builds the login, token, log report and init requests and hands each to the TCP client under its
 * command number. Control runs one way: a function fills a request object, picks the client's send
 * call that fits the command, and returns the handle on which the caller waits for the reply.
 * Nothing is kept here between calls; what one login step leaves for the next lives in the
 * credentials. Pre-login therefore comes first, because requestLogin needs a key that the
 * credentials can give only once they hold the salt and verify code from its reply.
 */
#include "net/MoxTCPClientLogin.h"

#include <nlohmann/json.hpp>

#include "net/KWAuthorizeParams.h"
#include "net/KWRSA.h"
#include "net/MoxRequestID.h"
#include "platform/foundation/Crypto.h"
#include "protocol/MoxDataAppOauthLoginRequest.h"
#include "protocol/MoxDataClientDataReportRequest.h"
#include "protocol/MoxDataInitInfoGetRequest.h"
#include "protocol/MoxDataLoginByFacebookRequest.h"
#include "protocol/MoxDataLoginByFacebookRequestData.h"
#include "protocol/MoxDataLoginPrepareRequest.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "protocol/MoxDataLoginRequest.h"
#include "protocol/MoxDataLoginRequestData.h"
#include "protocol/MoxDataLoginTokenGetRequest.h"
#include "protocol/MoxDataSessionTokenGetRequest.h"
#include "protocol/MoxDataUpdateFileGetRequest.h"
#include "protocol/MoxDataUpdateFileInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "util/KWNetworkLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {

namespace {

// Used by requestLogin and requestFacebookLogin, so both report the same state. No uid is set,
// unlike in requestUserStatusUpdate, as the client learns its uid from the login reply.
std::shared_ptr<MoxDataUserStatus> statusAfterLogin() {
  auto status = std::make_shared<MoxDataUserStatus>();
  status->setStatus(kUserStatusMobileActive);
  return status;
}

// The cipher's result is dereferenced unchecked, so the key must have a length the cipher accepts;
// callers pass kXTEAKeyLength random bytes.
platform::Bytes encryptUnder(const platform::Bytes& plain, const platform::Bytes& key) {
  return *encryptedXTEACBCWithKey(plain, key);
}

}  // namespace

MoxRequestHandle requestPreLogin(MoxTCPClient& client, const MoxLoginCredentials& credentials) {
  MoxDataLoginPrepareRequestData data;
  // The credentials write their own part first; the setters below then decide the account, account
  // type and client fields.
  credentials.buildPreLoginRequest(data);
  data.setAccount(credentials.account());
  data.setAccountType(credentials.accountType());
  data.setClientType(kMoxClientType);
  data.setClientVersion(packetClientVersion());
  const auto captcha = credentials.captcha();
  const auto captchaKey = credentials.captchaKey();
  // A captcha text is of use only with its key, so if either is absent both fields stay unset.
  if (captcha && captchaKey) {
    data.setCaptcha(*captcha);
    data.setCaptchaKey(*captchaKey);
  }
  // A new key for each call. It goes into the request beside the data it encrypted, so both
  // setters below must use this same value.
  const platform::Bytes key = platform::randomBytes(kXTEAKeyLength);
  auto request = std::make_shared<MoxDataLoginPrepareRequest>();
  request->setEncryptKey(key);
  request->setData(encryptUnder(data.convertToData(), key));
  return client.sendPacketWithoutEncryptWithCommand(kCmdLoginPrepare, request);
}

// Second step of the login. It fails locally with null, before anything is built, while the
// credentials lack the key or the password hash.
MoxRequestHandle requestLogin(MoxTCPClient& client, const MoxLoginCredentials& credentials,
                              std::span<const std::uint8_t> deviceID) {
  const auto key = credentials.encryptionKey();
  const auto hash = credentials.passwordHash();
  // The length test guards first(kXTEAKeyLength) below, which is undefined on a shorter span. A
  // longer key is fine, as only its leading bytes are used.
  if (!key || key->size() < kXTEAKeyLength || !hash) return nullptr;
  MoxDataLoginRequestData data;
  data.setPasswordHash(*hash);
  data.setUserStatus(statusAfterLogin());
  data.setDeviceId(platform::Bytes(deviceID.begin(), deviceID.end()));
  auto request = std::make_shared<MoxDataLoginRequest>();
  // No key is put in this request, so the server must derive the same one. The reply is opened
  // with the same leading bytes.
  request->setData(*encryptedXTEACBCWithKey(data.convertToData(), std::span(*key).first(kXTEAKeyLength)));
  return client.sendPacketWithoutEncryptWithCommand(credentials.requestCommand(), request);
}

// Two layers of encryption: the access token is encrypted under tokenKey, which travels
// RSA-wrapped, and the whole data block is then encrypted under outerKey, which travels in the
// request itself.
MoxRequestHandle requestFacebookLogin(MoxTCPClient& client, const std::string& accessToken,
                                      std::span<const std::uint8_t> deviceID, const std::string& fbAppID,
                                      std::span<const std::uint8_t> authKeyPEM) {
  const platform::Bytes tokenKey = platform::randomBytes(kXTEAKeyLength);
  const auto wrappedKey = KWRSA::encryptedData(tokenKey, authKeyPEM);
  if (!wrappedKey) return nullptr;
  MoxDataLoginByFacebookRequestData data;
  data.setAccessToken(encryptUnder(platform::toBytes(accessToken), tokenKey));
  data.setClientType(kMoxClientType);
  data.setClientVersion(packetClientVersion());
  data.setUserStatus(statusAfterLogin());
  data.setDeviceId(platform::Bytes(deviceID.begin(), deviceID.end()));
  data.setFbAppId(fbAppID);
  data.setAccessTokenKey(*wrappedKey);
  // This must stay a separate key: reusing tokenKey would put it unwrapped into the request and
  // undo the RSA step above.
  const platform::Bytes outerKey = platform::randomBytes(kXTEAKeyLength);
  auto request = std::make_shared<MoxDataLoginByFacebookRequest>();
  request->setData(encryptUnder(data.convertToData(), outerKey));
  request->setEncryptKey(outerKey);
  return client.sendPacketWithoutEncryptWithCommand(kCmdLoginByFacebook, request);
}

MoxRequestHandle requestLoginInfo(MoxTCPClient& client) {
  return client.sendEmptyBodyPacketWithCommand(kCmdLoginInfoGet);
}

MoxRequestHandle requestLoginTokenIsLongTerm(MoxTCPClient& client, bool longTerm) {
  auto request = std::make_shared<MoxDataLoginTokenGetRequest>();
  request->setTokenType(longTerm ? 1u : 0u);
  return client.sendPacketWithCommand(kCmdLoginTokenGet, request);
}

MoxRequestHandle requestSessionToken(MoxTCPClient& client) {
  return client.sendEmptyBodyPacketWithCommand(kCmdSessionTokenGet);
}

// Same command as requestSessionToken; only the body tells them apart, an app id here and an empty
// body there.
MoxRequestHandle requestSessionTokenForAppID(MoxTCPClient& client, std::uint32_t appID) {
  auto request = std::make_shared<MoxDataSessionTokenGetRequest>();
  request->setAppId(appID);
  return client.sendPacketWithCommand(kCmdSessionTokenGet, request);
}

MoxRequestHandle requestSSOKey(MoxTCPClient& client) {
  return client.sendEmptyBodyPacketWithCommand(kCmdSSOKeyGet);
}

MoxRequestHandle requestLogout(MoxTCPClient& client) {
  return client.sendEmptyBodyPacketWithCommand(kCmdLogout);
}

MoxRequestHandle requestSendNetworkLogArr(MoxTCPClient& client,
                                          const std::vector<std::shared_ptr<KWNetworkLog>>& logs,
                                          std::uint64_t type, const std::optional<std::string>& region,
                                          const std::string& deviceID) {
  nlohmann::json records = nlohmann::json::array();
  for (const auto& log : logs) {
    // Null logs and logs without JSON are skipped, so there can be fewer records than logs. With
    // none left the report still goes out, with an empty array.
    if (!log) continue;
    nlohmann::json record = log->stastisticsJSON();
    if (!record.is_null()) records.push_back(std::move(record));
  }
  // The braces around the single "records" pair make it an object, not an array. A missing region
  // is written as null, so the key is present either way.
  const nlohmann::json report = {{"type", type},
                                 {"region", region ? nlohmann::json(*region) : nlohmann::json(nullptr)},
                                 {"device_id", deviceID},
                                 {"client_type", kMoxClientType},
                                 {"data", {{"records", std::move(records)}}}};
  auto request = std::make_shared<MoxDataClientDataReportRequest>();
  // An indent of -1 gives one line without padding. The replace handler puts U+FFFD in place of
  // invalid UTF-8, where the default handler would throw.
  request->setStatistic(report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return client.sendPacketWithCommand(kCmdClientDataReport, request);
}

platform::Result<MoxRequestHandle> requestAppAuthLogin(MoxTCPClient& client,
                                                       const KWAuthorizeParams& params) {
  const auto appID = params.appIDValue();
  if (!appID) return appID.error();
  auto request = std::make_shared<MoxDataAppOauthLoginRequest>();
  request->setAppId(*appID);
  request->setRedirectUri(params.redirectURI.value_or("") + "://");
  request->setResponseType(params.responseType);
  request->setClientPlatform(kClientPlatformIOS);
  return client.sendPacketWithCommand(kCmdAppOauthLogin, request);
}

MoxRequestHandle requestInitInfo(MoxTCPClient& client, std::uint32_t fileVersion) {
  auto request = std::make_shared<MoxDataInitInfoGetRequest>();
  request->setClientType(kMoxClientType);
  request->setClientVersion(packetClientVersion());
  request->setFileVersion(fileVersion);
  return client.sendPacketWithNonSessionEncryptWithCommand(kCmdInitInfoGet, request);
}

// The file list is passed on as given; entries are neither checked nor filtered here.
MoxRequestHandle requestUpdateFile(MoxTCPClient& client,
                                   const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& files) {
  auto request = std::make_shared<MoxDataUpdateFileGetRequest>();
  request->setClientType(kMoxClientType);
  request->setClientVersion(packetClientVersion());
  request->setFiles(files);
  return client.sendPacketWithNonSessionEncryptWithCommand(kCmdUpdateFileGet, request);
}

}  // namespace tolvan
