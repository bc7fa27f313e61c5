#pragma once
// The messenger servers' stand-in: the connect server (plain login frames for
// 256-260, then XTEA-CBC frames under the session key), the init server
// (non-session frames, 513 and 515) and the UDP server (self-keyed
// datagrams). State is in memory; commands are a table of handlers that
// features extend. Tests script it: notifies and sync envelopes pushed on
// demand, fragments in any order, error results, silence, a disconnect when
// a command arrives, an oversized length field. Thread-safe: handlers run on
// the server's I/O thread, scripting calls come from tests.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/ReplyFaults.h"

namespace devserver {

class DevServer;
class TcpConnection;

class Messenger {
 public:
  struct Request {
    std::uint64_t id = 0;
    std::uint32_t command = 0;
    std::string body;           // serialised body
    std::string connectionKey;  // which connection sent it
    std::uint64_t uid = 0;      // the signed-in user of that connection; 0 before login
  };
  struct Reply {
    std::uint32_t result = 0;
    std::string body;
  };
  // nullopt: stay silent.
  using Handler = std::function<std::optional<Reply>(const Request&)>;
  struct Account {
    std::string password;
    std::uint64_t uid = 0;
  };

  // `loginKeyPem`: the private key (PEM) whose public half the app encrypts
  // its login's access-token key with. Throws std::runtime_error when it does
  // not parse.
  explicit Messenger(const std::string& loginKeyPem);
  ~Messenger();

  // Registers the "messengerTCP" and "messengerUDP" services.
  void install(DevServer& server);

  // The test RSA key pair, made at construction; the client is configured
  // with the public half (the authentication key).
  const std::string& publicKeyPEM() const { return publicKeyPEM_; }

  void setHandler(std::uint32_t command, Handler handler);
  // The handler installed for a command (empty when none), so that a feature
  // can extend another's answer.
  Handler handler(std::uint32_t command) const;
  void addAccount(const std::string& account, const std::string& password, std::uint64_t uid);
  bool hasAccount(const std::string& account) const;
  // The user an account signs in as; nullopt for an account the messenger lacks.
  std::optional<std::uint64_t> signInUID(const std::string& account) const;
  // A mobile number that signs in to an existing account: the login's
  // account is the calling code followed by the national number.
  void addMobileNumber(const std::string& callingCode, const std::string& number, const std::string& account);
  // A locked account: a login with the right password is answered with
  // `result` (173 suspended, 174 locked for its security); nullopt unlocks.
  void setAccountLocked(const std::string& account, std::optional<std::uint32_t> result);
  // After `failures` wrong passwords in a row for one account, its
  // pre-login is answered with 105 until it carries a captcha key and the
  // captcha text `answer` (a right password then clears the count).
  static constexpr const char* kDefaultCaptchaAnswer = "tolvan";
  void setCaptchaAfterFailures(std::uint32_t failures, std::string answer = kDefaultCaptchaAnswer);
  std::uint32_t loginFailures(const std::string& account) const;
  // A second way to answer that captcha: a captcha the captcha service drew
  // (CaptchaImages installs its check).
  void setCaptchaVerifier(std::function<bool(const std::string& key, const std::string& text)> verifier);
  // A login token for 259: the pre-login's token_id names the token text.
  void addLoginToken(std::uint64_t tokenID, const std::string& token, std::uint64_t uid);
  // The Graph stand-in: Facebook access tokens the Facebook login (260)
  // accepts, with their users; "devserver-fb-test-token" (user 1000) is
  // known from the start, and "devserver-fb-new-identity" with no account.
  // Any other token is refused with result 169.
  // A uid of 0 is an identity with no account: its login is answered with
  // 168 until a signed-in account connects it (464). 464 refuses a token
  // whose identity is another account's (167) and an account that already
  // has another identity (166); 466 renews the account's token; 465 frees
  // the account's identity.
  void addFacebookToken(const std::string& accessToken, std::uint64_t uid);
  // The account an identity's token belongs to (0 none); nullopt when unknown.
  std::optional<std::uint64_t> facebookAccountOf(const std::string& accessToken) const;

  // The login conversation after the login: 277 issues a login token (kept
  // for later logins by token, expiring `lifetime` seconds after it was
  // issued, or at `expiry` seconds since 1970 when set), 276 answers the
  // login info with `region`, 271 ends the session.
  void setLoginTokenLifetime(std::uint32_t seconds);
  void setLoginTokenExpiry(std::optional<std::uint32_t> secondsSince1970);
  void setLoginInfoRegion(const std::string& region);
  // 278 answers "session-<app id>-<n>", 442 "sso-<n>" (expiring in an hour,
  // or at `expiry` seconds since 1970 when set).
  void setSSOKeyExpiry(std::optional<std::uint32_t> secondsSince1970);
  // Login tokens issued so far (token id -> token text).
  std::map<std::uint64_t, std::string> issuedLoginTokens() const;
  // The key issued login tokens are derived from (random per messenger
  // unless set): a token id carries its expiry in its upper 32 bits and the
  // token text is an HMAC of the user id and the token id, so a messenger
  // with the same key accepts the tokens of an earlier run (`make run`
  // keeps the key in the devserver's state folder). A token past its expiry
  // is refused with 107 (ERROR_TOKEN_EXPIRED).
  void setLoginTokenKey(std::vector<std::uint8_t> key);
  // The init reply (513): its server list (may name hosts outside the
  // client's configuration, which it must ignore) and region.
  void setInitServers(std::vector<std::string> servers);
  void setInitRegion(const std::string& region);
  // Client data files: `updatedFiles` (file id, version) go into the init
  // reply's updated_files; 515 answers with `files`. signClientFile signs
  // contents with the test key (RSA over SHA-256), as the client verifies.
  struct ClientFile {
    std::uint32_t fileID = 0;
    std::uint32_t version = 0;
    std::string url;
    std::optional<std::string> signature;
  };
  void setInitUpdatedFiles(std::vector<std::pair<std::uint32_t, std::uint32_t>> updatedFiles);
  void setUpdateFiles(std::vector<ClientFile> files);
  std::string signClientFile(const std::string& contents) const;
  // The update-file requests received: the (file id, version) pairs of each.
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> updateFileRequests() const;

  // Closes every open connection (the client sees a reset).
  void dropConnections();
  // While set, the messenger is out of reach: open connections are closed
  // and new ones closed as soon as they open. State is kept for afterwards.
  void setUnreachable(bool unreachable);
  // A kick notify (274) with `reason` to every logged-in connection.
  void kick(std::uint32_t reason);

  // Faults, by command.
  void setSilent(std::uint32_t command, bool silent);
  void setErrorResult(std::uint32_t command, std::optional<std::uint32_t> result);
  void setDisconnectOn(std::uint32_t command, bool disconnect);
  // Replies to a held command are kept, not sent, until releaseHeld sends
  // them (in arrival order, or shuffled by the fault seed; to connections
  // still open); a late reply.
  void setHeld(std::uint32_t command, bool held);
  void releaseHeld(bool shuffled = false);
  std::size_t heldReplies() const;
  // Seeded faults of session commands (ReplyFaults.h): lost, erroneous and
  // delayed replies, and lost or delayed pushes of pushToUser. The messenger's clock ticks once per session
  // frame received, from any connection, and by advanceReplyClock; a delayed reply goes out when its ticks
  // have passed.
  void setReplyFaults(std::uint32_t command, std::optional<ReplyFaults::Plan> plan);
  void setFaultSeed(std::uint64_t seed);
  void advanceReplyClock(std::uint32_t ticks);

  // Pushes to every logged-in connection (under its session key).
  void pushNotify(std::uint32_t command, const std::string& body, std::uint32_t result = 0);
  // A reply-shaped packet with a chosen id.
  void pushReply(std::uint64_t id, std::uint32_t command, const std::string& body, std::uint32_t result = 0);
  void pushSync(const std::string& envelopeBody);
  // A notify to every logged-in connection of `uid` but `exceptConnection`;
  // reply faults set for `command` apply to it (lost or late).
  void pushToUser(std::uint64_t uid, std::uint32_t command, const std::string& body,
                  const std::string& exceptConnection = {});
  std::size_t connectionsOf(std::uint64_t uid) const;
  // The body split into `count` fragments, sent in `order` (indexes may repeat).
  void pushFragments(std::uint64_t id, std::uint32_t commandType, std::uint32_t command,
                     const std::string& body, std::uint32_t count, const std::vector<std::uint32_t>& order);
  // A frame whose length field announces `length` bytes, then nothing.
  void pushLengthField(std::uint32_t length);

  // Network-log reports (command 501): the statistic texts received, in order.
  std::vector<std::string> clientDataReports() const;
  // App authorisation (command 439): the reply carries `code` when a code is
  // asked for (response type 1) and `token` for a token (2), the request's
  // redirect URI and `openID`.
  void setAppAuthResponse(const std::string& code, const std::string& token, const std::string& openID);
  // The user a token of the live app (10042, response type 2) was issued to:
  // each such request gets a token of its own, with the open id "krp-open-<uid>".
  std::optional<std::uint64_t> paymentTokenUser(const std::string& token) const;

  // Commands received so far, in order (TCP and UDP).
  std::vector<std::uint32_t> receivedCommands() const;
  std::size_t loggedInConnections() const;
  // The session key of the most recent login.
  std::string lastSessionKey() const;
  // The user a web session key (278, "session-<app id>-<n>") or a sign-on
  // key (442, "sso-<n>") was issued to; nullopt for a key this messenger
  // never issued.
  std::optional<std::uint64_t> sessionKeyUser(const std::string& key) const;

 private:
  struct Connection;
  struct Impl;
  std::optional<Reply> answerFor(const Request& request);
  void handleFrame(Connection& c, const std::vector<std::uint8_t>& frame);
  std::optional<Reply> login(Connection& c, std::uint32_t command, const std::string& body);
  void forEachSession(const std::function<void(Connection&)>& f);
  void sendAll(std::vector<ReplyFaults::Send> sends);
  void installAccountHandlers();
  // The key a login reply switches its connection to, once the reply is out.
  std::optional<std::vector<std::uint8_t>> pendingSessionKey_;
  std::unique_ptr<Impl> impl_;
  std::string publicKeyPEM_;
};

}  // namespace devserver
