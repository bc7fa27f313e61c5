#pragma once
// What the messenger stand-in's files share: its connections and state, the
// wire helpers and result codes. Private to the devserver's messenger.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <algorithm>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "protocol/MoxDataAppOauthLoginReply.h"
#include "protocol/MoxDataAppOauthLoginRequest.h"
#include "protocol/MoxDataClientDataReportRequest.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataFbConnectRequest.h"
#include "protocol/MoxDataInitInfoGetReply.h"
#include "protocol/MoxDataLoginByFacebookReply.h"
#include "protocol/MoxDataLoginByFacebookRequest.h"
#include "protocol/MoxDataLoginByFacebookRequestData.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginPrepareRequest.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataLoginRequest.h"
#include "protocol/MoxDataLoginRequestData.h"
#include "protocol/MoxDataLoginTokenGetReply.h"
#include "protocol/MoxDataSessionKickNotifyRequest.h"
#include "protocol/MoxDataSessionTokenGetReply.h"
#include "protocol/MoxDataSessionTokenGetRequest.h"
#include "protocol/MoxDataSsoKeyGetReply.h"
#include "protocol/MoxDataUpdateFileGetReply.h"
#include "protocol/MoxDataUpdateFileGetRequest.h"
#include "protocol/MoxDataUpdateFileInfo.h"
#include "util/cipher/XTEACBC.h"

namespace devserver {

namespace messenger_detail {

using Bytes = std::vector<std::uint8_t>;
inline constexpr std::uint32_t kCommandTypeReply = 3;
inline constexpr std::uint32_t kCommandTypeNotify = 4;
inline constexpr std::uint32_t kResultAuth = 3;
inline constexpr std::uint32_t kResultTokenExpired = 107;
inline constexpr std::uint32_t kResultCaptcha = 105;
inline constexpr std::uint32_t kResultFacebookToken = 169;
inline constexpr std::uint32_t kResultFacebookNotConnected = 168;
inline constexpr std::uint32_t kResultAccountHasOtherFacebook = 166;
inline constexpr std::uint32_t kResultFacebookHasOtherAccount = 167;

inline Bytes bytesOf(const std::string& s) {
  return Bytes(s.begin(), s.end());
}
inline std::string stringOf(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

// An issued login token: HMAC-SHA256 of "<uid>:<token id>" under the
// messenger's token key, the first 16 bytes in hex.
inline std::string derivedLoginToken(const Bytes& key, std::uint64_t uid, std::uint64_t tokenID) {
  const std::string message = std::to_string(uid) + ":" + std::to_string(tokenID);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
  return platform::hexEncode(Bytes(mac, mac + std::min<unsigned int>(length, 16)));
}

// A user id written as the pre-login's account of a token login: decimal
// digits only.
inline std::optional<std::uint64_t> uidOfAccount(const std::string& account) {
  if (account.empty() || account.size() > 19) return std::nullopt;
  std::uint64_t uid = 0;
  for (char c : account) {
    if (c < '0' || c > '9') return std::nullopt;
    uid = uid * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return uid;
}

inline std::string lengthPrefixed(const std::string& inner) {
  std::string out;
  const auto n = static_cast<std::uint32_t>(inner.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return out + inner;
}

inline std::string payloadOf(const tolvan::MoxDataClientPacketHeader& header, const std::string& body) {
  return stringOf(header.convertToDataWithLength()) + body;
}

struct Parsed {
  tolvan::MoxDataClientPacketHeader header;
  std::string body;
};

inline std::optional<Parsed> parsePayload(const Bytes& payload) {
  if (payload.size() < 2) return std::nullopt;
  const std::size_t h = (std::size_t(payload[0]) << 8) | payload[1];
  if (payload.size() < 2 + h) return std::nullopt;
  Parsed parsed;
  if (!parsed.header.parseFromData(std::span(payload).subspan(2, h))) return std::nullopt;
  if (!parsed.header.command()) return std::nullopt;
  parsed.body.assign(payload.begin() + static_cast<std::ptrdiff_t>(2 + h), payload.end());
  return parsed;
}

inline std::optional<Bytes> decrypt(const Bytes& cipher, const Bytes& key) {
  return tolvan::decryptedXTEACBCWithData(cipher, key);
}
inline Bytes encrypt(const Bytes& plain, const Bytes& key) {
  return *tolvan::encryptedXTEACBCWithKey(plain, key);
}

inline Bytes first16(const Bytes& b) {
  return Bytes(b.begin(), b.begin() + std::min<std::size_t>(16, b.size()));
}

}  // namespace messenger_detail

using messenger_detail::Bytes;

// How a frame came in, and so how its reply goes out.
enum class FrameKind { Plain, NonSession, Session };

struct Messenger::Connection {
  // Weak: connections belong to the server's I/O context, which goes first.
  std::weak_ptr<TcpConnection> tcp;
  void send(std::string bytes) const {
    if (auto t = tcp.lock()) t->send(std::move(bytes));
  }
  void close() const {
    if (auto t = tcp.lock()) t->close();
  }
  std::string key;  // remote address
  std::string buffer;
  std::optional<Bytes> sessionKey;
  std::string account;
  std::optional<std::uint64_t> tokenID;
  std::string salt;
  std::string verifyCode;
};

struct Messenger::Impl {
  mutable std::mutex mutex;
  std::map<std::uint32_t, Handler> handlers;
  std::map<std::string, Account> accounts;
  std::map<std::string, std::uint32_t> lockedAccounts;
  std::map<std::string, std::uint32_t> loginFailures;
  std::uint32_t captchaAfterFailures = 3;
  std::string captchaAnswer = Messenger::kDefaultCaptchaAnswer;
  std::function<bool(const std::string&, const std::string&)> captchaVerifier;
  std::map<std::uint64_t, std::pair<std::string, std::uint64_t>> tokens;
  std::set<std::uint32_t> silent;
  std::set<std::uint32_t> disconnectOn;
  std::set<std::uint32_t> held;
  ReplyFaults faults;
  bool unreachable = false;
  std::map<std::uint32_t, std::uint32_t> errorResults;
  std::map<TcpConnection*, std::shared_ptr<Connection>> connections;
  std::vector<std::uint32_t> received;
  std::string lastSessionKey;
  std::vector<std::string> clientDataReports;
  std::string appAuthCode = "devserver-auth-code";
  std::string appAuthToken = "devserver-auth-token";
  std::string appAuthOpenID = "devserver-open-id";
  // Tokens the live app's token requests (app 10042, response type 2) were
  // given, by token: the payment service's users.
  std::map<std::string, std::uint64_t> paymentTokens;
  EVP_PKEY* keyPair = nullptr;
  std::uint32_t tokenLifetime = 30 * 24 * 3600;
  std::map<std::string, std::uint64_t> facebookTokens{{"devserver-fb-test-token", 1000},
                                                      {"devserver-fb-new-identity", 0}};
  std::vector<std::pair<std::uint64_t, std::string>> facebookConnects;
  std::uint64_t sessionKeysIssued = 0;
  // The user each web session key (278) was issued to.
  std::map<std::string, std::uint64_t> sessionKeyUsers;
  std::optional<std::uint32_t> ssoExpiry;
  std::optional<std::uint32_t> tokenExpiry;
  std::string loginInfoRegion = "SG";
  std::map<std::uint64_t, std::string> issued;
  std::uint32_t nextTokenSerial = 9000;
  Bytes tokenKey = platform::randomBytes(32);
  std::vector<std::string> initServers;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> initUpdatedFiles;
  std::vector<ClientFile> updateFiles;
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> updateRequests;
  std::string initRegion;
  // Which user each logged-in connection is (by remote address).
  std::map<std::string, std::uint64_t> sessionUsers;
};

}  // namespace devserver
