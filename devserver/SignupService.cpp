/*
 * Runs the mobile sign-up on the devserver: it judges a number, sends or checks a one-time code,
 * and turns a valid code plus an encrypted password into a messenger account with a login token.
 * HTTP routes turn query or form fields into a parameter map, call one operation and send its
 * reply as JSON. Codes, send times and new accounts live in maps keyed by the number's digits and
 * guarded by one mutex. A code must have been sent before an account can be registered, and
 * registering repeats the checks instead of relying on earlier calls.
 */
#include "devserver/SignupService.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>

#include <phonenumbers/phonenumberutil.h>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/KeyCache.h"
#include "devserver/Messenger.h"
#include "devserver/signing/PrivateKeyPem.h"
#include "platform/foundation/Clock.h"

namespace devserver {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

constexpr std::int64_t kDay = 86400;
// A login token from a sign-up lasts 30 days.
constexpr std::int64_t kTokenLifetime = 30 * kDay;

// A function-local static is built on first use and is thread-safe, so the registry does not
// depend on the order in which globals are initialised. Hold this mutex around any access to the
// map below.
std::mutex& signupServiceRegistryMutex() {
  static std::mutex m;
  return m;
}
// Maps a server's address to its service and shares ownership of it. The routes hold weak pointers
// only, so this entry is what keeps a service alive after install's caller drops the result.
std::map<const DevServer*, std::shared_ptr<SignupService>>& signupServiceRegistry() {
  static std::map<const DevServer*, std::shared_ptr<SignupService>> r;
  return r;
}

// Send times and age checks both read this one clock, so replacing the platform clock shifts them
// together.
std::int64_t signupServiceNowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
}

// Takes the body by value and adds the status to the copy. Refusals also travel with HTTP status
// 200, so a client has to look at the JSON status.
SignupService::Reply signupServiceOk(nlohmann::json body = nlohmann::json::object()) {
  body["status"] = 0;
  return {200, body.dump()};
}

SignupService::Reply signupServiceRefused(const char* error) {
  return {200, nlohmann::json{{"status", 1}, {"error", error}}.dump()};
}

// A missing parameter reads as an empty string, which the callers then refuse like any wrong
// value.
std::string signupServiceParam(const SignupService::Params& params, const char* key) {
  auto it = params.find(key);
  return it == params.end() ? std::string() : it->second;
}

// "error_mobile_no" unless the digits are a calling code followed by a
// number valid in that code's country, as the phone-number library judges.
bool isValidMobileNo(const std::string& mobileNo) {
  // The phone library also accepts spaces, dashes and other formatting. Allowing digits only keeps
  // such spellings out of the map keys and account names.
  if (mobileNo.empty() || mobileNo.size() > 17 ||
      !std::all_of(mobileNo.begin(), mobileNo.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  // "ZZ" stands for no default region, so the country must come from the number itself, which is
  // why the plus is put in front. "6591234567" is read as calling code 65 and number 91234567.
  if (util.Parse("+" + mobileNo, "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR) return false;
  if (!util.IsValidNumber(number)) return false;
  const auto type = util.GetNumberType(number);
  // In some countries, such as the United States, mobile and fixed numbers share ranges and the
  // library cannot tell them apart. Those are accepted too; clear fixed lines are not.
  return type == PhoneNumberUtil::MOBILE || type == PhoneNumberUtil::FIXED_LINE_OR_MOBILE;
}

std::string randomDigits(int count) {
  std::string out;
  while (static_cast<int>(out.size()) < count) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("signup: no random bytes");
    // 256 is not a multiple of 10, so bytes 250 to 255 are thrown away and drawn again. The
    // remaining 250 values give each digit exactly 25 chances; byte 137, for example, gives '7'.
    if (byte < 250) out.push_back(static_cast<char>('0' + byte % 10));
  }
  return out;
}

// The argument counts bytes, not characters: 16 bytes give 32 hex digits.
std::string randomHex(int bytes) {
  std::vector<unsigned char> raw(static_cast<std::size_t>(bytes));
  if (RAND_bytes(raw.data(), bytes) != 1) throw std::runtime_error("signup: no random bytes");
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

// Returns nothing for an odd length or a character that is not a hex digit. An empty string gives
// an empty vector, so callers must test for that themselves. "4f" becomes 4 * 16 + 15 = 79.
std::optional<std::vector<unsigned char>> fromHex(const std::string& hex) {
  if (hex.size() % 2) return std::nullopt;
  std::vector<unsigned char> out;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return out;
}

HttpResponse toHttp(const SignupService::Reply& reply) {
  return HttpResponse::text(reply.body, reply.status, "application/json");
}

}  // namespace

// Owns the OpenSSL key and keeps its type out of the header. EVP_PKEY_free accepts null, so this
// also cleans up properly when the constructor throws because the key did not parse.
struct SignupService::Key {
  EVP_PKEY* pair = nullptr;
  ~Key() { EVP_PKEY_free(pair); }
};

std::shared_ptr<SignupService> SignupService::install(DevServer& server) {
  auto service = std::make_shared<SignupService>(server.messenger(),
                                                 cachedRsaKeyPem(server.cacheDir(), "signup-password", 1024));
  {
    // Installing again on the same server replaces the registered service; routes bound to the
    // earlier one keep their weak pointer to it.
    std::lock_guard lock(signupServiceRegistryMutex());
    signupServiceRegistry()[&server] = service;
  }
  std::weak_ptr<SignupService> weak = service;
  // Wraps a member function as a route handler. The flag selects where parameters come from: the
  // form body for the POST route, the query string for the GET ones. If the service no longer
  // exists, the handler answers not found.
  auto route = [weak](Reply (SignupService::*op)(const Params&), bool form) {
    return [weak, op, form](const HttpRequest& r) {
      auto self = weak.lock();
      if (!self) return HttpResponse::notFound();
      return toHttp(((*self).*op)(form ? r.formParams() : r.queryParams()));
    };
  };
  server.router().get("/api/register/check", route(&SignupService::check, false));
  server.router().get("/api/register/prepare", route(&SignupService::prepare, false));
  server.router().post("/api/register_by_mobile", route(&SignupService::registerByMobile, true));
  server.router().get("/ui/forgot", [](const HttpRequest&) {
    return HttpResponse::text(
        "<html><body><h1>Forgot your password?</h1><p>Enter the mobile number or e-mail address of your "
        "account.</p></body></html>",
        200, "text/html");
  });
  return service;
}

// Returns null when no sign-up service was installed on this server.
std::shared_ptr<SignupService> SignupService::of(const DevServer& server) {
  std::lock_guard lock(signupServiceRegistryMutex());
  auto it = signupServiceRegistry().find(&server);
  return it == signupServiceRegistry().end() ? nullptr : it->second;
}

// Keeps a reference to the messenger, which must therefore outlive the service.
SignupService::SignupService(Messenger& messenger, const std::string& passwordKeyPem)
    : messenger_(messenger), key_(std::make_unique<Key>()) {
  key_->pair = readPrivateKeyPem(passwordKeyPem);
  if (!key_->pair) throw std::runtime_error("signup: the password key does not parse");
  BIGNUM* n = nullptr;
  // With n passed in as null, OpenSSL allocates the number, and it must be freed here.
  if (EVP_PKEY_get_bn_param(key_->pair, OSSL_PKEY_PARAM_RSA_N, &n) != 1)
    throw std::runtime_error("signup: no RSA modulus");
  // BN_bn2hex returns upper-case text allocated by OpenSSL. It is copied into the member first,
  // then lowered, and the original goes back through OPENSSL_free.
  char* hex = BN_bn2hex(n);
  modulusHex_ = hex;
  std::transform(modulusHex_.begin(), modulusHex_.end(), modulusHex_.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  OPENSSL_free(hex);
  BN_free(n);
  codeLog_ = [](const std::string& line) { std::cerr << "devserver: " << line << std::endl; };
}

// Defined here because Key is incomplete in the header, and unique_ptr needs the full type to
// delete it.
SignupService::~SignupService() = default;

// An empty function turns the log off, since prepare tests it before calling.
void SignupService::setCodeLog(std::function<void(const std::string&)> log) {
  std::lock_guard lock(mutex_);
  codeLog_ = std::move(log);
}

// Takes effect at the next request for a code; a limit of 0 refuses them all.
void SignupService::setDailyCodeLimit(unsigned limit) {
  std::lock_guard lock(mutex_);
  dailyLimit_ = limit;
}

// Expiry is not looked at here, so an old code is still returned. After a successful registration
// there is none, because the code is erased.
std::optional<std::string> SignupService::lastCode(const std::string& mobileNo) const {
  std::lock_guard lock(mutex_);
  auto it = codes_.find(mobileNo);
  return it == codes_.end() ? std::nullopt : std::optional(it->second.text);
}

// Counts the send times still stored. Times older than a day are dropped only when the number next
// asks for a code.
unsigned SignupService::codesSent(const std::string& mobileNo) const {
  std::lock_guard lock(mutex_);
  auto it = sends_.find(mobileNo);
  return it == sends_.end() ? 0 : static_cast<unsigned>(it->second.size());
}

// Knows only accounts created through this service, not others the messenger may hold.
std::optional<std::uint64_t> SignupService::accountOf(const std::string& mobileNo) const {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(mobileNo);
  return it == accounts_.end() ? std::nullopt : std::optional(it->second);
}

void SignupService::setNextUid(std::uint64_t uid) {
  std::lock_guard lock(mutex_);
  nextUid_ = uid;
}

SignupService::Reply SignupService::check(const Params& params) {
  const std::string mobileNo = signupServiceParam(params, "mobile_no");
  if (!isValidMobileNo(mobileNo)) return signupServiceRefused("error_mobile_no");
  if (messenger_.hasAccount(mobileNo)) return signupServiceRefused("error_mobile_existed");
  return signupServiceOk();
}

// The presence of "otp" selects the mode: with it a code is checked, without it one is sent.
// Checking does not use the code up, because registerByMobile needs it again.
SignupService::Reply SignupService::prepare(const Params& params) {
  const std::string mobileNo = signupServiceParam(params, "mobile_no");
  if (!isValidMobileNo(mobileNo)) return signupServiceRefused("error_mobile_no");
  if (messenger_.hasAccount(mobileNo)) return signupServiceRefused("error_mobile_existed");
  const std::int64_t now = signupServiceNowSeconds();
  std::lock_guard lock(mutex_);
  if (auto otp = params.find("otp"); otp != params.end()) {
    // A code to check.
    auto code = codes_.find(mobileNo);
    if (code == codes_.end() || otp->second.empty() || otp->second != code->second.text)
      return signupServiceRefused("error_otp");
    // The limit itself is already too late: an age of 599 seconds passes, 600 is refused.
    if (now - code->second.sentAt >= kCodeLifetimeSeconds) return signupServiceRefused("error_otp_expired");
    return signupServiceOk();
  }
  // A code to send, within the day's limit for the number.
  auto& sent = sends_[mobileNo];
  // The window slides instead of resetting at midnight. With a limit of 6, a seventh request is
  // refused until the first send is a full day old. Refused requests are not recorded and do not
  // extend the wait.
  std::erase_if(sent, [now](std::int64_t at) { return now - at >= kDay; });
  if (sent.size() >= dailyLimit_) return signupServiceRefused("error_otp_send_limit");
  sent.push_back(now);
  Code code{randomDigits(6), now};
  // Overwrites any earlier code, so only the newest one sent to a number is valid.
  codes_[mobileNo] = code;
  // Runs while mutex_ is held, so the log function must not call back into methods that take it,
  // or it would deadlock.
  if (codeLog_) codeLog_("one-time code for +" + mobileNo + ": " + code.text);
  return signupServiceOk();
}

// Creates the account in two locked steps with the password work between them. The code is erased
// only in the second, so a refused password leaves it usable for another try.
SignupService::Reply SignupService::registerByMobile(const Params& params) {
  const std::string mobileNo = signupServiceParam(params, "mobile_no");
  if (!isValidMobileNo(mobileNo)) return signupServiceRefused("error_mobile_no");
  if (messenger_.hasAccount(mobileNo)) return signupServiceRefused("error_mobile_existed");
  const std::int64_t now = signupServiceNowSeconds();
  std::uint64_t uid = 0, tokenId = 0;
  {
    std::lock_guard lock(mutex_);
    auto code = codes_.find(mobileNo);
    // A missing "otp" reads as "", which cannot match a six-digit code.
    if (code == codes_.end() || signupServiceParam(params, "otp") != code->second.text)
      return signupServiceRefused("error_otp");
    if (now - code->second.sentAt >= kCodeLifetimeSeconds) return signupServiceRefused("error_otp_expired");
  }
  // The password encrypted under the sign-up key, either alone or sealed as
  // {"timestamp": seconds, "password": text}; one that does not decrypt is
  // an invalid one.
  auto plain = decryptPassword(signupServiceParam(params, "password"));
  if (!plain || plain->empty()) return signupServiceRefused("error_password_invalid");
  std::string password = *plain;
  // Parsing without exceptions yields a non-object for ordinary text, which is then the password
  // itself. That includes a password like "12345", which is valid JSON but a number. Only an
  // object is opened for its "password" field.
  if (const auto sealed = nlohmann::json::parse(*plain, nullptr, false); sealed.is_object()) {
    auto inner = sealed.find("password");
    if (inner == sealed.end() || !inner->is_string() || inner->get<std::string>().empty())
      return signupServiceRefused("error_password_invalid");
    password = inner->get<std::string>();
  }
  const std::string token = randomHex(16);
  const std::int64_t expiry = now + kTokenLifetime;
  {
    std::lock_guard lock(mutex_);
    // Makes the code single-use.
    codes_.erase(mobileNo);
    uid = nextUid_++;
    accounts_[mobileNo] = uid;
    // Packs the expiry into the upper 32 bits and a running counter into the lower 32, so tokens
    // with the same expiry still differ. Expiry 1000 and counter 1 give 1000 * 4294967296 + 1 =
    // 4294967296001.
    tokenId = (static_cast<std::uint64_t>(expiry) << 32) | (nextTokenId_++ & 0xffffffffu);
  }
  // The account signs in by its number (calling code and number are the
  // messenger's account name of a mobile login) and by the token.
  messenger_.addAccount(mobileNo, password, uid);
  // Registers the same id, token and uid that the reply carries. Both messenger calls run after
  // mutex_ is released, so the two classes' locks are not nested here.
  messenger_.addLoginToken(tokenId, token, uid);
  return signupServiceOk(
      {{"mox_token", token}, {"mox_token_id", tokenId}, {"mox_token_expiry_time", expiry}, {"uid", uid}});
}

// Returns nothing for bad hex, empty input or a failed decryption; the caller answers them all
// with one error.
std::optional<std::string> SignupService::decryptPassword(const std::string& hex) const {
  auto cipher = fromHex(hex);
  if (!cipher || cipher->empty()) return std::nullopt;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pair, nullptr);
  if (!ctx) return std::nullopt;
  std::optional<std::string> out;
  std::size_t length = 0;
  // The padding has to match what the client used to encrypt. The first decrypt call has no output
  // buffer and only reports the largest size the result may need.
  if (EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
      EVP_PKEY_decrypt(ctx, nullptr, &length, cipher->data(), cipher->size()) > 0) {
    std::string plain(length, '\0');
    if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(plain.data()), &length, cipher->data(),
                         cipher->size()) > 0) {
      // The second call sets length to the real size, usually far below the first figure, so the
      // unused tail is cut off.
      plain.resize(length);
      out = std::move(plain);
    }
  }
  EVP_PKEY_CTX_free(ctx);
  return out;
}

}  // namespace devserver
