// The messenger servers' stand-in, written from what the client sends: TCP
// frames (u32le length | payload in one of three forms) and self-keyed UDP
// datagrams, each payload u16be H | header | body.
#include "devserver/Messenger.h"

#include "devserver/MessengerImpl.h"
#include "devserver/signing/PrivateKeyPem.h"

namespace devserver {

using namespace messenger_detail;

// The key pair serves three jobs in this class: its public half becomes the PEM text in
// publicKeyPEM_, and the pair signs client files and unwraps the token key of a Facebook login
// (260). A PEM that does not parse throws here, so no Messenger is ever built without a key.
Messenger::Messenger(const std::string& loginKeyPem) : impl_(std::make_unique<Impl>()) {
  impl_->keyPair = readPrivateKeyPem(loginKeyPem);
  if (!impl_->keyPair) throw std::runtime_error("messenger: the login key does not parse");
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, impl_->keyPair);
  char* data = nullptr;
  // BIO_get_mem_data hands out a pointer into the BIO's own buffer with no terminating zero, so
  // the text is copied by length and before BIO_free.
  const long n = BIO_get_mem_data(bio, &data);
  publicKeyPEM_.assign(data, static_cast<std::size_t>(n));
  BIO_free(bio);
  installAccountHandlers();
}

void Messenger::setLoginTokenLifetime(std::uint32_t seconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokenLifetime = seconds;
}

void Messenger::setLoginTokenExpiry(std::optional<std::uint32_t> secondsSince1970) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokenExpiry = secondsSince1970;
}

void Messenger::setSSOKeyExpiry(std::optional<std::uint32_t> secondsSince1970) {
  std::lock_guard lock(impl_->mutex);
  impl_->ssoExpiry = secondsSince1970;
}

void Messenger::setLoginInfoRegion(const std::string& region) {
  std::lock_guard lock(impl_->mutex);
  impl_->loginInfoRegion = region;
}

// The map is copied under the lock, so the caller can walk it while logins go on.
std::map<std::uint64_t, std::string> Messenger::issuedLoginTokens() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->issued;
}

// A token login (259) derives the expected token text again from this key. After a change, tokens
// derived from the former key no longer match, while those added with addLoginToken still do, as
// they are looked up first.
void Messenger::setLoginTokenKey(std::vector<std::uint8_t> key) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokenKey = std::move(key);
}

void Messenger::setInitServers(std::vector<std::string> servers) {
  std::lock_guard lock(impl_->mutex);
  impl_->initServers = std::move(servers);
}

void Messenger::setInitRegion(const std::string& region) {
  std::lock_guard lock(impl_->mutex);
  impl_->initRegion = region;
}

void Messenger::setInitUpdatedFiles(std::vector<std::pair<std::uint32_t, std::uint32_t>> updatedFiles) {
  std::lock_guard lock(impl_->mutex);
  impl_->initUpdatedFiles = std::move(updatedFiles);
}

void Messenger::setUpdateFiles(std::vector<ClientFile> files) {
  std::lock_guard lock(impl_->mutex);
  impl_->updateFiles = std::move(files);
}

std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> Messenger::updateFileRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->updateRequests;
}

// Signs the contents with the login key over SHA-256. The first EVP_DigestSign, with a null
// buffer, asks only for the largest signature size; the second writes the signature. A failure at
// any step gives an empty string.
std::string Messenger::signClientFile(const std::string& contents) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::string signature;
  std::size_t n = 0;
  if (ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, impl_->keyPair) > 0 &&
      EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(contents.data()),
                     contents.size()) > 0) {
    signature.resize(n);
    if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &n,
                       reinterpret_cast<const unsigned char*>(contents.data()), contents.size()) > 0) {
      // The second call sets n to the length really written, which may be below the size first
      // asked for.
      signature.resize(n);
    } else {
      signature.clear();
    }
  }
  EVP_MD_CTX_free(ctx);
  return signature;
}

// The connections are collected under the lock and closed after it is released, because onClose
// takes the same mutex. The shared pointers keep each Connection alive in between.
void Messenger::dropConnections() {
  std::vector<std::shared_ptr<Connection>> targets;
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [p, c] : impl_->connections) targets.push_back(c);
  }
  for (auto& c : targets) c->close();
}

// The flag is set before the connections are dropped, so a client that reconnects at once is
// already turned away in onOpen. Passing false closes nothing and just lets new connections in
// again.
void Messenger::setUnreachable(bool unreachable) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->unreachable = unreachable;
  }
  if (unreachable) dropConnections();
}

// The notice goes to every logged-in connection, whichever user it belongs to. The connections are
// not closed here.
void Messenger::kick(std::uint32_t reason) {
  tolvan::MoxDataSessionKickNotifyRequest body;
  body.setReason(reason);
  pushNotify(274, stringOf(body.convertToData()));
}

std::vector<std::string> Messenger::clientDataReports() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->clientDataReports;
}

std::optional<std::uint64_t> Messenger::paymentTokenUser(const std::string& token) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->paymentTokens.find(token);
  if (it == impl_->paymentTokens.end()) return std::nullopt;
  return it->second;
}

void Messenger::setAppAuthResponse(const std::string& code, const std::string& token,
                                   const std::string& openID) {
  std::lock_guard lock(impl_->mutex);
  impl_->appAuthCode = code;
  impl_->appAuthToken = token;
  impl_->appAuthOpenID = openID;
}

// impl_ is a member and so still exists while this body runs, which lets the key be freed through
// it.
Messenger::~Messenger() {
  EVP_PKEY_free(impl_->keyPair);
}

// A second handler for the same command replaces the first. Login commands (256 to 260) in plain
// TCP frames go to login() and never reach a handler set here.
void Messenger::setHandler(std::uint32_t command, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handlers[command] = std::move(handler);
}

// Returns a copy, or an empty Handler when the command has none; calling an empty one throws, so
// test it first.
Messenger::Handler Messenger::handler(std::uint32_t command) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->handlers.find(command);
  return it == impl_->handlers.end() ? Handler() : it->second;
}

// Adding an account that exists replaces its password and uid. The password is stored as given,
// and the password login takes its MD5 at each attempt.
void Messenger::addAccount(const std::string& account, const std::string& password, std::uint64_t uid) {
  std::lock_guard lock(impl_->mutex);
  impl_->accounts[account] = Account{password, uid};
}

bool Messenger::hasAccount(const std::string& account) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->accounts.count(account) != 0;
}

std::optional<std::uint64_t> Messenger::signInUID(const std::string& account) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->accounts.find(account);
  if (it == impl_->accounts.end()) return std::nullopt;
  return it->second.uid;
}

// The number becomes a second account name with a copy of the entry: "1" and "5550100" sign in as
// "15550100". As it is a copy, a later addAccount for the original name does not change it. An
// unknown account is ignored.
void Messenger::addMobileNumber(const std::string& callingCode, const std::string& number,
                                const std::string& account) {
  std::lock_guard lock(impl_->mutex);
  auto known = impl_->accounts.find(account);
  if (known == impl_->accounts.end()) return;
  impl_->accounts[callingCode + number] = known->second;
}

// The password login looks at this after the password has matched, so a wrong password on a locked
// account still gets the ordinary refusal. An empty optional unlocks the account.
void Messenger::setAccountLocked(const std::string& account, std::optional<std::uint32_t> result) {
  std::lock_guard lock(impl_->mutex);
  if (result) {
    impl_->lockedAccounts[account] = *result;
  } else {
    impl_->lockedAccounts.erase(account);
  }
}

// Zero failures turns the captcha off. With 3, the third wrong password for an account makes its
// next pre-login (256) ask for one, until a right password clears the count.
void Messenger::setCaptchaAfterFailures(std::uint32_t failures, std::string answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->captchaAfterFailures = failures;
  impl_->captchaAnswer = std::move(answer);
}

// The verifier receives the captcha key and the user's answer, and is asked when the fixed answer
// does not match. It runs while login holds the mutex, so it must not wait for another thread that
// needs it.
void Messenger::setCaptchaVerifier(std::function<bool(const std::string&, const std::string&)> verifier) {
  std::lock_guard lock(impl_->mutex);
  impl_->captchaVerifier = std::move(verifier);
}

// Counts the wrong passwords since the last right one, which erases the entry.
std::uint32_t Messenger::loginFailures(const std::string& account) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->loginFailures.find(account);
  return it == impl_->loginFailures.end() ? 0 : it->second;
}

std::optional<std::uint64_t> Messenger::facebookAccountOf(const std::string& accessToken) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->facebookTokens.find(accessToken);
  if (it == impl_->facebookTokens.end()) return std::nullopt;
  return it->second;
}

// A uid of 0 records a token that is known but connected to no account: a login with it gets
// kResultFacebookNotConnected, where an unknown token gets kResultFacebookToken.
void Messenger::addFacebookToken(const std::string& accessToken, std::uint64_t uid) {
  std::lock_guard lock(impl_->mutex);
  impl_->facebookTokens[accessToken] = uid;
}

// A token added here is found before any derivation is tried, and its ID is not checked for
// expiry.
void Messenger::addLoginToken(std::uint64_t tokenID, const std::string& token, std::uint64_t uid) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokens[tokenID] = {token, uid};
}

// A silent command is still recorded in receivedCommands, but its handler does not run and nothing
// is sent back.
void Messenger::setSilent(std::uint32_t command, bool silent) {
  std::lock_guard lock(impl_->mutex);
  if (silent)
    impl_->silent.insert(command);
  else
    impl_->silent.erase(command);
}

// Unlike a silent command, a held one is carried out in full: the handler runs and the reply is
// framed, and just the sending waits for releaseHeld. Replies over UDP are not held.
void Messenger::setHeld(std::uint32_t command, bool held) {
  std::lock_guard lock(impl_->mutex);
  if (held)
    impl_->held.insert(command);
  else
    impl_->held.erase(command);
}

void Messenger::releaseHeld(bool shuffled) {
  sendAll(impl_->faults.flush(shuffled));
}

std::size_t Messenger::heldReplies() const {
  return impl_->faults.held();
}

// Plans are consulted for requests in session frames and for pushToUser; login frames and UDP
// datagrams do not ask for one.
void Messenger::setReplyFaults(std::uint32_t command, std::optional<ReplyFaults::Plan> plan) {
  impl_->faults.setPlan(command, plan);
}

void Messenger::setFaultSeed(std::uint64_t seed) {
  impl_->faults.setSeed(seed);
}

// Moves the reply clock by hand. Each session frame that arrives also moves it by one tick.
void Messenger::advanceReplyClock(std::uint32_t ticks) {
  sendAll(impl_->faults.advance(ticks));
}

void Messenger::sendAll(std::vector<ReplyFaults::Send> sends) {
  for (auto& send : sends) send();
}

// The command is then answered with this result and an empty body, and its handler does not run.
// If the command is silent as well, silence wins, because it is checked first.
void Messenger::setErrorResult(std::uint32_t command, std::optional<std::uint32_t> result) {
  std::lock_guard lock(impl_->mutex);
  if (result)
    impl_->errorResults[command] = *result;
  else
    impl_->errorResults.erase(command);
}

// Applies to TCP frames and comes before every other setting: the command is recorded, then the
// connection closes without a handler or a login having run.
void Messenger::setDisconnectOn(std::uint32_t command, bool disconnect) {
  std::lock_guard lock(impl_->mutex);
  if (disconnect)
    impl_->disconnectOn.insert(command);
  else
    impl_->disconnectOn.erase(command);
}

std::vector<std::uint32_t> Messenger::receivedCommands() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

// A connection counts once it has a session key, which is when its login has succeeded.
std::size_t Messenger::loggedInConnections() const {
  std::lock_guard lock(impl_->mutex);
  std::size_t n = 0;
  for (const auto& [p, c] : impl_->connections) n += c->sessionKey ? 1 : 0;
  return n;
}

std::string Messenger::lastSessionKey() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->lastSessionKey;
}

std::optional<std::uint64_t> Messenger::sessionKeyUser(const std::string& key) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->sessionKeyUsers.find(key);
  if (it == impl_->sessionKeyUsers.end()) return std::nullopt;
  return it->second;
}

namespace {

// Puts a payload into the form the client used. A Session frame dereferences the key, so callers
// may ask for one only on a connection that has logged in.
std::string frameFor(FrameKind kind, const std::optional<Bytes>& sessionKey, const std::string& payload) {
  switch (kind) {
    case FrameKind::Plain:
      return lengthPrefixed(payload);
    case FrameKind::Session:
      return lengthPrefixed(stringOf(encrypt(bytesOf(payload), *sessionKey)));
    case FrameKind::NonSession: {
      // A fresh key goes ahead of the ciphertext in the same frame, so the client can read it
      // without an agreed key. The length prefix covers both.
      const Bytes key = platform::randomBytes(16);
      return lengthPrefixed(stringOf(key) + stringOf(encrypt(bytesOf(payload), key)));
    }
  }
  return {};
}

// The request's id is sent back, which lets the client match the reply to its request.
tolvan::MoxDataClientPacketHeader replyHeader(std::uint64_t id, std::uint32_t command, std::uint32_t result) {
  tolvan::MoxDataClientPacketHeader header;
  header.setAnId(id);
  header.setCommand(command);
  header.setCommandType(kCommandTypeReply);
  header.setResult(result);
  return header;
}

}  // namespace

// Registers the TCP and the UDP service. Their callbacks keep plain pointers to this object and
// its Impl, so the Messenger must outlive the server's use of them.
void Messenger::install(DevServer& server) {
  Impl* impl = impl_.get();
  TcpService service;
  service.onOpen = [impl](const std::shared_ptr<TcpConnection>& tcp) {
    auto c = std::make_shared<Connection>();
    c->tcp = tcp;
    // The remote address is the connection's key in sessionUsers, by which later requests and
    // pushes find its user.
    c->key = tcp->remoteAddress();
    std::lock_guard lock(impl->mutex);
    // A refused connection is never entered in the map, so data that still arrives on it is
    // ignored by onData.
    if (impl->unreachable) {
      tcp->close();
      return;
    }
    impl->connections[tcp.get()] = c;
  };
  service.onClose = [impl](const std::shared_ptr<TcpConnection>& tcp) {
    std::lock_guard lock(impl->mutex);
    // The session's user goes first, because its key is read from the connection entry that the
    // next line removes.
    if (auto it = impl->connections.find(tcp.get()); it != impl->connections.end())
      impl->sessionUsers.erase(it->second->key);
    impl->connections.erase(tcp.get());
  };
  service.onData = [this, impl](const std::shared_ptr<TcpConnection>& tcp, const std::string& bytes) {
    std::shared_ptr<Connection> c;
    {
      std::lock_guard lock(impl->mutex);
      auto it = impl->connections.find(tcp.get());
      if (it == impl->connections.end()) return;
      // The copied shared pointer keeps the Connection alive after the lock is released, even if
      // onClose removes it from the map.
      c = it->second;
    }
    // TCP keeps no frame boundaries, so bytes gather here and the loop takes out each complete
    // frame. With 20 bytes buffered and a first length of 10, 14 bytes are consumed; if the
    // remaining 6 announce a length of 5, they need 9 and wait for more data.
    c->buffer += bytes;
    while (c->buffer.size() >= 4) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(c->buffer.data());
      const std::uint32_t length = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
      // A length above 16 MiB closes the connection at once, rather than letting the buffer grow
      // while it waits for such a frame. Exactly 16 MiB is still accepted.
      if (length > 16u * 1024 * 1024) {
        tcp->close();
        return;
      }
      if (c->buffer.size() < 4 + std::size_t(length)) break;
      const Bytes frame(c->buffer.begin() + 4, c->buffer.begin() + 4 + length);
      c->buffer.erase(0, 4 + std::size_t(length));
      handleFrame(*c, frame);
    }
  };
  server.addTcpService("messengerTCP", std::move(service));

  server.addUdpService(
      "messengerUDP", [this, impl](const UdpDatagram& d, const std::function<void(std::string)>& reply) {
        // A datagram is a 16-byte key followed by the ciphertext made with it. One that is too
        // short, does not decrypt or does not parse is dropped without an answer.
        const Bytes datagram = bytesOf(d.bytes);
        if (datagram.size() < 16) return;
        const Bytes key(datagram.begin(), datagram.begin() + 16);
        auto payload = decrypt(Bytes(datagram.begin() + 16, datagram.end()), key);
        if (!payload) return;
        auto parsed = parsePayload(*payload);
        if (!parsed) return;
        // The fixed text "udp" stands where a TCP request has its remote address. Requests from
        // here go straight to answerFor, so disconnects, held replies and fault plans do not touch
        // them.
        Request request{parsed->header.anId().value_or(0), *parsed->header.command(), parsed->body, "udp"};
        auto answer = answerFor(request);
        if (!answer) return;
        const auto header = replyHeader(request.id, request.command, answer->result);
        const Bytes replyKey = platform::randomBytes(16);
        reply(stringOf(replyKey) + stringOf(encrypt(bytesOf(payloadOf(header, answer->body)), replyKey)));
        (void)impl;
      });
}

// Chooses the answer in a fixed order: silence, a set error result, the handler, and last an empty
// success. No value means that nothing is to be sent.
std::optional<Messenger::Reply> Messenger::answerFor(const Request& incoming) {
  Handler handler;
  Request request = incoming;
  {
    std::lock_guard lock(impl_->mutex);
    if (auto user = impl_->sessionUsers.find(request.connectionKey); user != impl_->sessionUsers.end())
      request.uid = user->second;
    // Recorded before any of the checks, so tests also see the commands that are silenced or made
    // to fail.
    impl_->received.push_back(request.command);
    if (impl_->silent.count(request.command)) return std::nullopt;
    if (auto e = impl_->errorResults.find(request.command); e != impl_->errorResults.end()) {
      return Reply{e->second, {}};
    }
    auto it = impl_->handlers.find(request.command);
    if (it == impl_->handlers.end()) return Reply{0, {}};  // an empty successful reply
    // The handler is copied and called after the lock is released, so it can use Messenger methods
    // that take the mutex.
    handler = it->second;
  }
  return handler(request);
}

void Messenger::handleFrame(Connection& c, const Bytes& frame) {
  // The form is told by which reading holds: session ciphertext, then a
  // self-keyed frame, then plain (the ciphertexts carry a checksum).
  FrameKind kind = FrameKind::Plain;
  std::optional<Parsed> parsed;
  if (c.sessionKey) {
    if (auto p = decrypt(frame, *c.sessionKey)) {
      parsed = parsePayload(*p);
      kind = FrameKind::Session;
    }
  }
  // Also tried when the connection has a session key but the frame did not read as a session
  // frame. The first 16 bytes are taken as the key of the rest.
  if (!parsed && frame.size() >= 16 + 24) {
    if (auto p = decrypt(Bytes(frame.begin() + 16, frame.end()), Bytes(frame.begin(), frame.begin() + 16))) {
      parsed = parsePayload(*p);
      kind = FrameKind::NonSession;
    }
  }
  if (!parsed) {
    parsed = parsePayload(frame);
    kind = FrameKind::Plain;
  }
  // A frame that reads in none of the three forms is skipped, and the connection stays open.
  if (!parsed) return;

  const std::uint32_t command = *parsed->header.command();
  const std::uint64_t id = parsed->header.anId().value_or(0);
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->disconnectOn.count(command)) {
      impl_->received.push_back(command);
      c.close();
      return;
    }
  }
  std::optional<Reply> answer;
  // Plain login commands bypass answerFor, so recording, silence and error results are repeated
  // here. An error result skips login() altogether, and so no session key is made. The lock is
  // held throughout, as login() requires.
  if (kind == FrameKind::Plain && command >= 256 && command <= 260) {
    std::lock_guard lock(impl_->mutex);
    impl_->received.push_back(command);
    if (impl_->silent.count(command)) return;
    if (auto e = impl_->errorResults.find(command); e != impl_->errorResults.end()) {
      answer = Reply{e->second, {}};
    } else {
      answer = login(c, command, parsed->body);
    }
  } else {
    // Session frames tick the reply clock; replies due by now go out first.
    ReplyFaults::Decision fault;
    if (kind == FrameKind::Session) {
      // The tick comes before this request's own reply can be put on hold, so a request does not
      // count down the delay of its own reply.
      sendAll(impl_->faults.advance(1));
      std::uint64_t uid = 0;
      {
        std::lock_guard lock(impl_->mutex);
        if (auto user = impl_->sessionUsers.find(c.key); user != impl_->sessionUsers.end())
          uid = user->second;
      }
      fault = impl_->faults.decide(command, uid);
    }
    // The handler is not run for a planned error; the command is recorded here because answerFor,
    // which otherwise does so, is skipped.
    if (fault.action == ReplyFaults::Action::Error) {
      std::lock_guard lock(impl_->mutex);
      impl_->received.push_back(command);
      answer = Reply{fault.result, {}};
    } else {
      answer = answerFor(Request{id, command, parsed->body, c.key});
    }
    // Checked after answerFor has run, so whatever the handler changed stays in place and the
    // client merely misses the reply.
    if (fault.action == ReplyFaults::Action::Drop) return;
    if (answer && fault.action == ReplyFaults::Action::Delay) {
      const auto header = replyHeader(id, command, answer->result);
      // The weak pointer lets the connection go while its reply waits; if it is gone by then, the
      // send does nothing. The frame itself is built now, under the current session key.
      std::weak_ptr<TcpConnection> tcp = c.tcp;
      impl_->faults.hold(fault.delay,
                         [tcp, out = frameFor(kind, c.sessionKey, payloadOf(header, answer->body))] {
                           if (auto t = tcp.lock()) t->send(out);
                         });
      return;
    }
  }
  if (!answer) return;
  const auto header = replyHeader(id, command, answer->result);
  std::string out = frameFor(kind, c.sessionKey, payloadOf(header, answer->body));
  bool held = false;
  {
    std::lock_guard lock(impl_->mutex);
    held = impl_->held.count(command) > 0;
  }
  if (held) {
    std::weak_ptr<TcpConnection> tcp = c.tcp;
    // Held without a tick count, as this reply waits for a release rather than for the clock.
    impl_->faults.hold(std::nullopt, [tcp, out = std::move(out)] {
      if (auto t = tcp.lock()) t->send(out);
    });
    // A moved-from string has an unspecified value, so it is cleared to make sure the test below
    // does not send it.
    out.clear();
  }
  if (!out.empty()) c.send(std::move(out));
  // login() leaves the new session key here, and the connection takes it up after its reply has
  // been handed on. The login reply is therefore in plain form, and pushes, which need a session
  // key, start after this point. A moved-from optional still counts as holding a value, hence the
  // reset.
  if (pendingSessionKey_) {
    c.sessionKey = std::move(pendingSessionKey_);
    pendingSessionKey_.reset();
  }
}

// Called with the mutex held.
std::optional<Messenger::Reply> Messenger::login(Connection& c, std::uint32_t command,
                                                 const std::string& body) {
  const Bytes bodyBytes = bytesOf(body);
  // The shared end of every successful login: makes the session key, encrypts it under a key the
  // client can derive for itself, and ties the connection to its user. Command 260 differs just in
  // the reply's message type.
  auto finish = [&](std::uint64_t uid, const Bytes& replyKey) -> Reply {
    const Bytes sessionKey = platform::randomBytes(16);
    tolvan::MoxDataLoginReplyData data;
    data.setUid(uid);
    data.setSessionKey(sessionKey);
    pendingSessionKey_ = sessionKey;
    impl_->lastSessionKey = stringOf(sessionKey);
    impl_->sessionUsers[c.key] = uid;
    if (command == 260) {
      tolvan::MoxDataLoginByFacebookReply reply;
      reply.setData(encrypt(data.convertToData(), replyKey));
      return Reply{0, stringOf(reply.convertToData())};
    }
    tolvan::MoxDataLoginReply reply;
    reply.setData(encrypt(data.convertToData(), replyKey));
    return Reply{0, stringOf(reply.convertToData())};
  };
  switch (command) {
    // The pre-login: it remembers the account on the connection and issues the salt and verify
    // code on which the password or token login that follows is built.
    case 256: {
      tolvan::MoxDataLoginPrepareRequest request;
      if (!request.parseFromData(bodyBytes) || !request.encryptKey() || !request.data())
        return Reply{kResultAuth, {}};
      auto plain = decrypt(*request.data(), *request.encryptKey());
      tolvan::MoxDataLoginPrepareRequestData data;
      if (!plain || !data.parseFromData(*plain)) return Reply{kResultAuth, {}};
      c.account = data.account().value_or("");
      // Repeated wrong passwords: the next pre-login needs the captcha.
      if (auto failed = impl_->loginFailures.find(c.account); failed != impl_->loginFailures.end() &&
                                                              impl_->captchaAfterFailures > 0 &&
                                                              failed->second >= impl_->captchaAfterFailures) {
        // The captcha counts as answered only with a non-empty captcha key and an answer that is
        // either the fixed one or accepted by the verifier.
        const bool answered =
            data.captchaKey() && !data.captchaKey()->empty() && data.captcha() &&
            (*data.captcha() == impl_->captchaAnswer ||
             (impl_->captchaVerifier && impl_->captchaVerifier(*data.captchaKey(), *data.captcha())));
        if (!answered) return Reply{kResultCaptcha, {}};
      }
      // Another auth type clears a token ID left by an earlier pre-login, so a token login (259)
      // is then refused.
      c.tokenID = data.authType().value_or(0) == 1 ? data.tokenId() : std::nullopt;
      // Each pre-login draws new values, 8 random bytes as 16 hex digits each, so a login computed
      // from earlier ones no longer matches.
      c.salt = platform::hexEncode(platform::randomBytes(8));
      c.verifyCode = platform::hexEncode(platform::randomBytes(8));
      tolvan::MoxDataLoginPrepareReplyData replyData;
      replyData.setSalt(c.salt);
      replyData.setVerifyCode(c.verifyCode);
      const Bytes key = platform::randomBytes(16);
      tolvan::MoxDataLoginPrepareReply reply;
      reply.setEncryptKey(key);
      reply.setData(encrypt(replyData.convertToData(), key));
      return Reply{0, stringOf(reply.convertToData())};
    }
    case 257:
    case 259: {
      // An empty salt means that this connection has had no successful pre-login.
      if (c.salt.empty()) return Reply{kResultAuth, {}};
      Bytes key;
      std::string expectedHash;
      std::uint64_t uid = 0;
      if (command == 257) {
        auto account = impl_->accounts.find(c.account);
        if (account == impl_->accounts.end()) return Reply{101, {}};
        // The client never sends the password: it encrypts with the first 16 bytes of SHA-256(hex
        // SHA-256(md5 + salt) + verify code), and the MD5 text inside must match too.
        const std::string md5 = platform::md5Hex(account->second.password);
        key = platform::sha256(platform::sha256Hex(md5 + c.salt) + c.verifyCode);
        expectedHash = md5;
        uid = account->second.uid;
      } else {
        if (!c.tokenID) return Reply{kResultAuth, {}};
        std::string tokenText;
        if (auto token = impl_->tokens.find(*c.tokenID); token != impl_->tokens.end()) {
          tokenText = token->second.first;
          uid = token->second.second;
        } else {
          // An issued token: derived again from the key, so it outlives a
          // restart of a devserver that keeps its key.
          auto account = uidOfAccount(c.account);
          if (!account) return Reply{kResultAuth, {}};
          // The upper 32 bits of the token ID are its expiry in seconds since 1970:
          // 0x6553F10000000007 gives 0x6553F100, or 1700000000. The token still works in that very
          // second and is refused from the next.
          const auto expiry = static_cast<std::uint32_t>(*c.tokenID >> 32);
          if (expiry < static_cast<std::uint32_t>(std::time(nullptr))) return Reply{kResultTokenExpired, {}};
          uid = *account;
          tokenText = derivedLoginToken(impl_->tokenKey, uid, *c.tokenID);
        }
        key = platform::sha256(tokenText + c.verifyCode);
        // The expected hash is the whole 32-byte digest, so it must be taken before the key is cut
        // to 16 bytes below.
        expectedHash = stringOf(key);
      }
      key = first16(key);
      tolvan::MoxDataLoginRequest request;
      if (!request.parseFromData(bodyBytes) || !request.data()) return Reply{kResultAuth, {}};
      auto plain = decrypt(*request.data(), key);
      tolvan::MoxDataLoginRequestData data;
      // A wrong password or token usually shows as data that does not decrypt, since the key
      // depends on it. That and a hash mismatch get the same answer.
      if (!plain || !data.parseFromData(*plain) || !data.passwordHash() ||
          stringOf(*data.passwordHash()) != expectedHash) {
        // Token logins do not add to the count that brings up the captcha.
        if (command == 257) ++impl_->loginFailures[c.account];
        return Reply{kResultAuth, {}};
      }
      if (command == 257) {
        // The right password clears the failure count even when the account turns out to be
        // locked.
        impl_->loginFailures.erase(c.account);
        if (auto locked = impl_->lockedAccounts.find(c.account); locked != impl_->lockedAccounts.end())
          return Reply{locked->second, {}};
      }
      return finish(uid, key);
    }
    // A Facebook login needs no pre-login. The request carries its own outer key; inside, the
    // access token is encrypted with a token key, which is itself encrypted with RSA.
    case 260: {
      tolvan::MoxDataLoginByFacebookRequest request;
      if (!request.parseFromData(bodyBytes) || !request.encryptKey() || !request.data())
        return Reply{kResultAuth, {}};
      auto plain = decrypt(*request.data(), *request.encryptKey());
      tolvan::MoxDataLoginByFacebookRequestData data;
      if (!plain || !data.parseFromData(*plain) || !data.accessTokenKey() || !data.accessToken()) {
        return Reply{kResultAuth, {}};
      }
      // The token key is wrapped under our public key.
      EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, impl_->keyPair, nullptr);
      Bytes tokenKey(256);
      // n goes in as the buffer's capacity and comes back as the length of the decrypted key, say
      // 16. Without the resize below, the unused zero bytes would become part of the key.
      std::size_t n = tokenKey.size();
      const bool ok = ctx && EVP_PKEY_decrypt_init(ctx) > 0 &&
                      EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
                      EVP_PKEY_decrypt(ctx, tokenKey.data(), &n, data.accessTokenKey()->data(),
                                       data.accessTokenKey()->size()) > 0;
      EVP_PKEY_CTX_free(ctx);
      if (!ok) return Reply{kResultAuth, {}};
      tokenKey.resize(n);
      auto token = decrypt(*data.accessToken(), tokenKey);
      if (!token) return Reply{kResultAuth, {}};
      auto known = impl_->facebookTokens.find(stringOf(*token));
      if (known == impl_->facebookTokens.end()) return Reply{kResultFacebookToken, {}};
      if (known->second == 0) return Reply{kResultFacebookNotConnected, {}};
      // Both sides hold the access token, so the reply key comes from its SHA-256 and need not be
      // sent.
      return finish(known->second, first16(platform::sha256(stringOf(*token))));
    }
    default:
      return Reply{kResultAuth, {}};
  }
}

// f runs without the lock, on a snapshot of the logged-in connections. It may therefore send or
// call methods that lock, and a connection closing meanwhile does not disturb the loop.
void Messenger::forEachSession(const std::function<void(Connection&)>& f) {
  std::vector<std::shared_ptr<Connection>> targets;
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [p, c] : impl_->connections) {
      if (c->sessionKey) targets.push_back(c);
    }
  }
  for (auto& c : targets) f(*c);
}

// A notice answers no request, so its id is 0, and the result field is set just when it is not
// zero. The payload is shared, but each connection gets its own frame because the session keys
// differ.
void Messenger::pushNotify(std::uint32_t command, const std::string& body, std::uint32_t result) {
  tolvan::MoxDataClientPacketHeader header;
  header.setAnId(0);
  header.setCommand(command);
  header.setCommandType(kCommandTypeNotify);
  if (result) header.setResult(result);
  const std::string payload = payloadOf(header, body);
  forEachSession([&](Connection& c) { c.send(frameFor(FrameKind::Session, c.sessionKey, payload)); });
}

// Sends a reply to every logged-in connection with an id of the caller's choice, whether or not a
// request with that id was made.
void Messenger::pushReply(std::uint64_t id, std::uint32_t command, const std::string& body,
                          std::uint32_t result) {
  const std::string payload = payloadOf(replyHeader(id, command, result), body);
  forEachSession([&](Connection& c) { c.send(frameFor(FrameKind::Session, c.sessionKey, payload)); });
}

void Messenger::pushSync(const std::string& envelopeBody) {
  pushNotify(496, envelopeBody);
}

// Reaches each logged-in connection of one user, except the one whose remote address is given.
// Connections without a session key are passed over, as they could not read the frame.
void Messenger::pushToUser(std::uint64_t uid, std::uint32_t command, const std::string& body,
                           const std::string& exceptConnection) {
  tolvan::MoxDataClientPacketHeader header;
  header.setAnId(0);
  header.setCommand(command);
  header.setCommandType(kCommandTypeNotify);
  const std::string payload = payloadOf(header, body);
  std::vector<std::shared_ptr<Connection>> targets;
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [p, c] : impl_->connections) {
      if (!c->sessionKey || c->key == exceptConnection) continue;
      auto user = impl_->sessionUsers.find(c->key);
      if (user != impl_->sessionUsers.end() && user->second == uid) targets.push_back(c);
    }
  }
  // A plan for the pushed command makes pushes late or lost too (an error
  // has no meaning for a push: it goes out as it is).
  const auto fault = impl_->faults.decide(command, uid);
  if (fault.action == ReplyFaults::Action::Drop) return;
  for (auto& c : targets) {
    std::string frame = frameFor(FrameKind::Session, c->sessionKey, payload);
    if (fault.action == ReplyFaults::Action::Delay) {
      // Each connection's frame is held on its own, already encrypted with that connection's key.
      // The connection may close in the meantime, and the frame is then not sent.
      impl_->faults.hold(fault.delay, [tcp = c->tcp, frame = std::move(frame)] {
        if (auto t = tcp.lock()) t->send(frame);
      });
    } else {
      c->send(std::move(frame));
    }
  }
}

std::size_t Messenger::connectionsOf(std::uint64_t uid) const {
  std::lock_guard lock(impl_->mutex);
  std::size_t n = 0;
  for (const auto& [p, c] : impl_->connections) {
    auto user = impl_->sessionUsers.find(c->key);
    n += c->sessionKey && user != impl_->sessionUsers.end() && user->second == uid ? 1 : 0;
  }
  return n;
}

// Cuts the body into count pieces and sends them in the given order. The order may repeat, omit or
// shuffle indexes; an index of count or more is sent with the body "x".
void Messenger::pushFragments(std::uint64_t id, std::uint32_t commandType, std::uint32_t command,
                              const std::string& body, std::uint32_t count,
                              const std::vector<std::uint32_t>& order) {
  std::vector<std::string> pieces(count);
  // The piece size is rounded up: 10 bytes in 4 pieces give a size of 3, so 3, 3, 3 and 1. A count
  // of 0 makes no pieces and avoids dividing by zero.
  const std::size_t size = count ? (body.size() + count - 1) / count : 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Rounding up can put a start past the end, where substr would throw. For 5 bytes in 4 pieces
    // the size is 2 and the last start, 6, becomes 5, which gives an empty piece.
    const std::size_t start = std::min(body.size(), std::size_t(i) * size);
    pieces[i] = body.substr(start, size);
  }
  forEachSession([&](Connection& c) {
    std::string out;
    for (std::uint32_t index : order) {
      tolvan::MoxDataClientPacketHeader header;
      header.setAnId(id);
      header.setCommand(command);
      header.setCommandType(commandType);
      header.setFragmentNumber(count);
      header.setFragmentIndex(index);
      out +=
          frameFor(FrameKind::Session, c.sessionKey, payloadOf(header, index < count ? pieces[index] : "x"));
    }
    // All fragments go out in one send, so the client may find several frames in a single read.
    c.send(out);
  });
}

// Sends a bare length field and one byte, not a whole frame, to all connections, logged in or not.
// The lowest byte goes first: 0x01000001 is sent as 01 00 00 01.
void Messenger::pushLengthField(std::uint32_t length) {
  std::string field;
  for (int i = 0; i < 4; ++i) field.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  std::vector<std::shared_ptr<Connection>> targets;
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [p, c] : impl_->connections) targets.push_back(c);
  }
  for (auto& c : targets) c->send(field + "x");
}

}  // namespace devserver
