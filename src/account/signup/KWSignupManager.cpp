/*
 * Carries mobile sign-up from the field checks through sending and checking a code to creating the
 * account, and builds the addresses of the related web pages. Sending and checking a code use the
 * same prepare request; the check adds the code to it. Failures found before a request, such as a
 * missing web service or a reached send limit, come back as error signals, so callers have one
 * path for errors. The send log is read before a send and extended only after the service has
 * accepted it. Creating the account with a mobile number also passes the new token to the login
 * manager.
 */
#include "account/signup/KWSignupManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "account/signup/KWWebServiceSignup.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWLoginToken.h"
#include "net/KWRSA.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/RZKeyChainItem.h"
#include "util/SearchClassification.h"
#include "util/URLUtilities.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

constexpr double kDaySeconds = 86400;
// The server's code for "too many codes sent".
constexpr int kOTPSendLimitCode = 14;
// Where the e-mail sign-up page returns to: the publisher's home page.

double nowSeconds() {
  return std::chrono::duration<double>(platform::clock().now().time_since_epoch()).count();
}

// Length in UTF-16 code units: a character outside the basic plane counts two.
std::size_t utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes the character takes. "Việt" is 6 bytes, of which "ệ"
    // takes 3, and counts 4 units; a 4-byte emoji counts 2. The text is expected to be valid
    // UTF-8; a sequence cut off at the end still ends the loop, since i then passes the size.
    const std::size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    units += bytes == 4 ? 2 : 1;
    i += bytes;
  }
  return units;
}

// The counterpart of the split in validRecentOTPRequest. Entries must not contain a comma
// themselves.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += ",";
    out += p;
  }
  return out;
}

}  // namespace

KWSignupManager::KWSignupManager(KWClientStream& stream)
    : KWManager(stream, "KWSignupManager"),
      otpCountKeyChain_(std::make_unique<RZKeyChainItem>(kOTPCountIdentifier)) {}

KWSignupManager::~KWSignupManager() = default;

// --- Field checks -----------------------------------------------------------------

std::optional<platform::Error> KWSignupManager::errorFromPassword(
    const std::string& password, const std::optional<std::string>& username) {
  int mask = 0;
  const std::size_t length = utf16Length(password);
  // Both ends are allowed: 8 and 16 units pass. A wrong length is reported alone, without the
  // other rules being looked at.
  if (length < 8 || length > 16) {
    mask = PasswordLength;
  } else if (username && password == *username) {
    mask = PasswordSameAsUsername;
  } else {
    int missing = 0;
    int present = 0;
    // Counts a class that is there, or collects the bit of one that is not.
    auto classOf = [&](bool has, int bit) { has ? ++present : (missing |= bit); };
    classOf(containsUppercaseLetter(password), PasswordNoUppercase);
    classOf(containsLowercaseLetter(password), PasswordNoLowercase);
    classOf(containsDigit(password), PasswordNoDigit);
    classOf(containsSymbol(password), PasswordNoSymbol);
    // Two of the four classes are enough, and then the missing ones are not reported. "abcdefgh"
    // has one class, so the missing bits are 2 + 8 + 16 = 26 and the mask is 32 + 26 = 58;
    // "abcdefg1" has two and passes.
    if (present < 2) mask = PasswordTooFewClasses | missing;
  }
  if (mask == 0) return std::nullopt;
  // The service's two spellings of the key: the same-as-name rule has its own.
  const char* key = mask == PasswordSameAsUsername ? "passwordConstraints" : "passwordContraints";
  return platform::Error(kErrorDomain, kErrorPasswordRule, nlohmann::json{{key, mask}});
}

// Works without the network. Fields other than the password and the mobile number come back
// without an error.
KWSignupCheckItem KWSignupManager::localCheckForText(const std::string& text, std::int32_t field,
                                                     const std::optional<std::string>& username) const {
  KWSignupCheckItem item;
  item.fieldType = field;
  if (field == KWSignupFieldPassword) {
    item.error = errorFromPassword(text, username);
  } else if (field == KWSignupFieldMobileNumber && !isPhoneNumber(text)) {
    item.error = platform::Error(kErrorDomain, kErrorMalformedNumber);
  }
  return item;
}

rx::Signal<KWSignupCheckItem> KWSignupManager::checkText(const std::string& text, std::int32_t field,
                                                         const std::optional<std::string>& username) {
  KWSignupCheckItem local = localCheckForText(text, field, username);
  // A local failure arrives as the signal's error, not as an item with its error set, and spares
  // the request to the service.
  if (local.error) return rx::Signal<KWSignupCheckItem>::error(*local.error);
  if (field != KWSignupFieldMobileNumber) return rx::Signal<KWSignupCheckItem>::just(local);
  auto service = stream().webService();
  if (!service) return rx::Signal<KWSignupCheckItem>::error(KWErrorUtility::nilResultError());
  KWWebSignupCheckRequestParams params;
  params.mobileNo = text;
  // The reply carries no data, so success is told by a new item without an error; a refusal goes
  // through as the signal's error.
  return requestSignupCheckWithParams(*service, params).map([](const rx::Unit&) {
    return KWSignupCheckItem{KWSignupFieldMobileNumber, std::nullopt};
  });
}

// Holds checks back while the text is still short: a number is checked from 5 units on, a password
// from 8, the shortest length errorFromPassword accepts. Other fields above 2 are checked at once,
// whatever their text.
bool KWSignupManager::shouldStartCheckingForText(const std::string& text, std::int32_t field) {
  switch (field) {
    case 0:
      return false;
    case KWSignupFieldMobileNumber:
      return utf16Length(text) > 4;
    case KWSignupFieldPassword:
      return utf16Length(text) > 7;
    default:
      return field > 2;
  }
}

// --- The mobile road -------------------------------------------------------------

rx::Signal<rx::Unit> KWSignupManager::signupOTPWithMobileNumber(
    const std::string& number, const std::string& countryCode, const std::string& /*country*/,
    const std::optional<std::string>& captchaKey, const std::optional<std::string>& captchaText) {
  // The device's own limit: nothing is sent once it is reached.
  if (validRecentOTPRequest().size() >= kOTPRequestsPerDay)
    return rx::Signal<rx::Unit>::error(KWErrorUtility::serverErrorWithCode(kOTPSendLimitCode));
  auto service = stream().webService();
  if (!service) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  KWWebSignupCheckRequestParams params;
  // The two parts are joined with nothing between them, so countryCode has to be the calling code
  // and not a region code: "65" and "81234567" give "6581234567".
  params.mobileNo = countryCode + number;
  params.captcha = captchaText;
  params.captchaKey = captchaKey;
  auto weak = platform::weakSelf(this);
  // Logged only when the request succeeds, so a refused captcha or a network failure does not use
  // up one of the day's sends. The weak pointer is there because the signal may outlive the
  // manager.
  return requestSignupPrepareWithParams(*service, params).doNext([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->incrementRecentOTPRequest();
  });
}

rx::Signal<rx::Unit> KWSignupManager::signupOTPWithMobileNumberOtp(
    const std::string& number, const std::string& countryCode, const std::string& /*country*/,
    const std::string& otp, const std::optional<std::string>& captchaKey,
    const std::optional<std::string>& captchaText) {
  auto service = stream().webService();
  if (!service) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  KWWebSignupCheckRequestParams params;
  params.mobileNo = countryCode + number;
  // With the code set, the request checks it. This call neither reads nor extends the send log, so
  // a code can still be checked after the day's last send.
  params.otp = otp;
  params.captcha = captchaText;
  params.captchaKey = captchaKey;
  return requestSignupPrepareWithParams(*service, params);
}

rx::Signal<std::shared_ptr<KWLoginToken>> KWSignupManager::signupOTPWithMobileNumberOtpPassword(
    const std::string& number, const std::string& countryCode, const std::string& country,
    const std::string& otp, const std::string& password, const std::optional<std::string>& captchaKey,
    const std::optional<std::string>& captchaText) {
  using Result = rx::Signal<std::shared_ptr<KWLoginToken>>;
  auto service = stream().webService();
  if (!service) return Result::error(KWErrorUtility::nilResultError());
  KWWebSignupRequestParams params;
  params.mobileNo = countryCode + number;
  params.otp = otp;
  // When the password cannot be encrypted it is left out; the service's
  // refusal is then what the caller hears.
  params.password = kw_encryptWithDefaultKey(password);
  params.captchaText = captchaText;
  params.captchaKey = captchaKey;
  std::weak_ptr<KWManager> weak = platform::weakSelf(this);
  return requestSignupWithParams(*service, params)
      .doNext([weak, number, country, countryCode](const std::shared_ptr<KWLoginToken>& token) {
        // If the manager is gone, or the hub has no login manager, only the sign-in is skipped:
        // the account has been created by then and the token still goes to the subscriber.
        auto self = weak.lock();
        if (!self) return;
        if (auto login = self->stream().manager<KWLoginManager>())
          login->loginAfterSignupWithMobile(number, country, countryCode, token);
      });
}

// Creates the account only. Unlike the mobile call above, it does not tell the login manager, so
// signing in with the token is left to the caller.
rx::Signal<std::shared_ptr<KWLoginToken>> KWSignupManager::signupWithParams(const KWSignupParams& params) {
  using Result = rx::Signal<std::shared_ptr<KWLoginToken>>;
  auto service = stream().webService();
  if (!service) return Result::error(KWErrorUtility::nilResultError());
  return requestSignupWithParams(*service, params.signupRequestParams());
}

// The daily limit is not looked at here either.
rx::Signal<rx::Unit> KWSignupManager::requestOTPWithParams(const KWSignupParams& params) {
  auto service = stream().webService();
  if (!service) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  return requestSignupPrepareWithParams(*service, params.checkRequestParams());
}

// --- Web pages -----------------------------------------------------------------------

std::string KWSignupManager::forgotPasswordURL() const {
  auto service = stream().webService();
  auto base = service ? platform::URL::parse(service->ssoWebServiceUrlForCurrentEnv()) : std::nullopt;
  if (!base) return {};
  // The leading slash makes the path replace whatever path the base address has. An empty result
  // means that there is no page to open.
  auto page = base->resolve("/ui/forgot");
  return page ? page->absoluteString() : std::string();
}

std::string KWSignupManager::documentURL(const std::string& prefix) const {
  // The sign-on site's live address under its public name (a setting): the
  // documents open in the web engine, which reaches named web hosts only,
  // not the address the app's own requests are sent to.
  auto base = platform::URL::parse(
      platform::Configuration::current()->string("signup.documentsURL", "https://sso.tolvan.test/"));
  if (!base) return {};
  // The page files use the server's names for languages: "zh-Hant" with the prefix "/html/tos_"
  // becomes "/html/tos_zh-TW.html". A hub without a locale gets the English page.
  const std::string locale = stream().locale().value_or("");
  const std::string serverLocale = locale == "vi" || locale == "th" ? locale
                                   : locale == "zh-Hant"            ? "zh-TW"
                                                                    : "en";
  // On the sign-on site's own address and scheme (https), not plain http.
  auto page = base->resolve(prefix + serverLocale + ".html");
  return page ? page->absoluteString() : std::string();
}

std::string KWSignupManager::emailSignupReturnAddress() {
  // The same setting the e-mail sign-up page closes at.
  return platform::Configuration::current()->string("signup.emailReturnAddress", "http://www.tolvan.test");
}

std::string KWSignupManager::emailSignupURL() const {
  auto service = stream().webService();
  auto base = service ? platform::URL::parse(service->ssoWebServiceUrlForCurrentEnv()) : std::nullopt;
  auto page = base ? base->resolve("/universal/register") : std::nullopt;
  if (!page) return {};
  // Language and region in one value: "vi" and "VN" give "vi-VN".
  const std::string locale = stream().locale().value_or("en") + "-" + stream().region();
  return kw_URLbyMergingParams(*page, {{"redirect_uri", emailSignupReturnAddress()}, {"locale", locale}})
      .absoluteString();
}

// --- The send log ------------------------------------------------------------------------

std::vector<std::string> KWSignupManager::validRecentOTPRequest() const {
  // A missing keychain value reads as an empty log, which means no sends so far.
  const std::string stored = otpCountKeyChain_->NSStringForKey(kSecValueData).value_or("");
  const double now = nowSeconds();
  std::vector<std::string> out;
  std::size_t start = 0;
  // Splits at the commas and keeps the recent entries as they were written. With now at
  // 1700090000, the log "1700000000,1700050000" yields only the second entry: the first is 90000
  // seconds old, over the 86400 of a day, the second 40000.
  while (start <= stored.size() && !stored.empty()) {
    const std::size_t comma = stored.find(',', start);
    const std::string entry =
        stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // An entry that does not read as a number counts as 1970 and drops out.
    char* end = nullptr;
    double at = std::strtod(entry.c_str(), &end);
    // The whole entry has to be read as a number; digits followed by other text do not count.
    if (entry.empty() || end != entry.c_str() + entry.size()) at = 0;
    // The distance is taken in both directions, so entries up to a day ahead still count after the
    // clock has been set back. An entry exactly one day old no longer counts.
    if (std::abs(now - at) < kDaySeconds) out.push_back(entry);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void KWSignupManager::incrementRecentOTPRequest() {
  // Starts from the entries still valid, so writing the log back also removes the expired ones and
  // keeps it short.
  auto entries = validRecentOTPRequest();
  char now[32];
  // Whole seconds without a decimal sign, so the text cannot contain the comma that separates
  // entries. Rounding may put the time up to half a second ahead, which the reader's two-way
  // distance allows.
  std::snprintf(now, sizeof now, "%.0f", nowSeconds());
  entries.emplace_back(now);
  // Replaces the whole stored value. Reading and writing are separate steps without a lock, so two
  // calls must not overlap, or one send would be lost from the log.
  otpCountKeyChain_->setNSString(joined(entries), kSecValueData);
}

}  // namespace tolvan
