/*
 * Sends the prepaid top-ups and keeps the payment gateway fetched, cached and stored. Both top-ups
 * run through topup, which checks the login and reads the locale at the call, then waits for the
 * session key before it lets the request be built. requestPaymentChannels fills the memory copy
 * and the store file, paymentGateway reads them in that order, and needUpdatePaymentGateway judges
 * the result. Fetching and judging must share channelsLocale, or a stored gateway would never
 * count as current.
 */
#include "payments/KWPaymentManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "payments/KWPaymentGateway.h"
#include "payments/KWWebServicePayment.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWUserManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "webapi/KWWebService.h"

namespace tolvan {

namespace {

// An empty text passes, so callers check the length first.
bool allOf(const std::string& text, bool (*accept)(unsigned char)) {
  return std::all_of(text.begin(), text.end(),
                     [accept](char c) { return accept(static_cast<unsigned char>(c)); });
}

bool isDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Plain ASCII ranges do not depend on the C locale, as std::isalnum would, and they turn down the
// bytes of multi-byte characters.
bool isLetterOrDigit(unsigned char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

KWPrepaidCardType KWPaymentManager::prepaidCardTypeFromPin(const std::string& text) {
  // Only ASCII passes either class, so a byte count is the character count.
  if (text.size() == 16 && allOf(text, isDigit)) return KWPrepaidCardTypePin;
  // Digits alone pass too: "123456789012" is a password, told from a PIN by its length. Nothing is
  // trimmed, so a PIN typed in groups with spaces has 19 bytes and is unknown.
  if (text.size() == 12 && allOf(text, isLetterOrDigit)) return KWPrepaidCardTypePassword;
  return KWPrepaidCardTypeUnknown;
}

// A region of "SG" gives "en-SG".
std::string KWPaymentManager::channelsLocale() const {
  return "en-" + stream().region();
}

rx::Signal<KWWebTopupResponseItem> KWPaymentManager::topup(
    std::function<rx::Signal<KWWebTopupResponseItem>(const std::optional<std::string>& locale)> send) {
  using Result = rx::Signal<KWWebTopupResponseItem>;
  const auto& login = stream().manager<KWLoginManager>();
  // A missing login manager counts as not logged in.
  if (!login || !login->isTCPLoggedIn())
    return Result::error(platform::Error(kNoLoginErrorDomain, kNoLoginErrorCode));
  const auto& users = stream().manager<KWUserManager>();
  // Without a user manager the locale is absent and the request goes out without that parameter.
  const std::optional<std::string> locale = users ? users->localeForCurrentUser() : std::nullopt;
  // take(1) lets one key start one send, so a further key from the signal cannot repeat a top-up.
  // The key's text is ignored here because `send` takes the session from the web service.
  return login->requestSessionKeyIfNeeded().take(1).flattenMap(
      [send = std::move(send), locale](const std::string&) { return send(locale); });
}

rx::Signal<KWWebTopupResponseItem> KWPaymentManager::requestTopupThroughTolvanPrepaidCard(
    const std::optional<std::string>& cardNo, const std::string& cardPin) {
  // Held weakly, so a waiting top-up does not keep the web service alive; if it is gone when the
  // key arrives, the top-up fails and nothing is sent.
  std::weak_ptr<KWWebService> weak = stream().webService();
  return topup([weak, cardNo, cardPin](const std::optional<std::string>& locale) {
    auto service = weak.lock();
    if (!service) return rx::Signal<KWWebTopupResponseItem>::error(KWErrorUtility::nilResultError());
    // The qualifier is needed: this method has the same name as the free function and would hide
    // it. The session parameters are read here, after the key has arrived, not when the method is
    // called.
    return tolvan::requestTopupThroughTolvanPrepaidCard(
        *service, service->webRequestParamsWithCurrentSession(), cardNo, cardPin, locale);
  });
}

rx::Signal<KWWebTopupResponseItem> KWPaymentManager::requestTopupThroughTrueMoney(
    const std::string& cardSerial) {
  std::weak_ptr<KWWebService> weak = stream().webService();
  return topup([weak, cardSerial](const std::optional<std::string>& locale) {
    auto service = weak.lock();
    if (!service) return rx::Signal<KWWebTopupResponseItem>::error(KWErrorUtility::nilResultError());
    return tolvan::requestTopupThroughTrueMoneyPrepaidCard(
        *service, service->webRequestParamsWithCurrentSession(), cardSerial, locale);
  });
}

rx::Signal<rx::Unit> KWPaymentManager::requestPaymentChannels() {
  using Result = rx::Signal<rx::Unit>;
  const auto& login = stream().manager<KWLoginManager>();
  // Unlike topup, this asks just for a login manager, not for a messenger login.
  if (!login) return Result::error(KWErrorUtility::nilResultError());
  std::weak_ptr<KWWebService> weakService = stream().webService();
  auto weak = platform::weakSelf(this);
  // Taken once, so the gateway is labelled with the locale it was requested for even if the region
  // changes before the reply.
  const std::string locale = channelsLocale();
  return login->requestSessionKeyIfNeeded().take(1).flattenMap([weakService, weak,
                                                                locale](const std::string&) {
    auto service = weakService.lock();
    if (!service) return Result::error(KWErrorUtility::nilResultError());
    return requestPaymentChannelsForLocale(*service, service->webRequestParamsWithCurrentSession(), locale)
        .map([weak, locale](const nlohmann::json& reply) {
          auto gateway = KWPaymentGateway::initWithDictionary(reply, locale);
          // Set before the gateway is kept and saved; without it both copies would be judged stale
          // at once.
          gateway->setLastUpdatedDate(platform::clock().now());
          // If the manager is gone by now the reply is neither kept nor stored, yet the subscriber
          // still gets its value.
          if (auto self = weak.lock()) {
            self->setPaymentGateway(gateway);
            self->savePaymentGateway(gateway);
          }
          return rx::Unit();
        });
  });
}

std::shared_ptr<KWPaymentGateway> KWPaymentManager::paymentGateway() {
  if (paymentGateway_) return paymentGateway_;
  const auto& files = stream().managerFile();
  auto data = files ? files->loadFromUserDisk(kStoreFileName) : std::nullopt;
  // Absence is not remembered: each call tries the file again until a gateway is loaded or set.
  if (!data) return nullptr;
  auto gateway = KWPaymentGateway::loadFromData(*data);
  if (!gateway) {
    // A damaged file is no stored gateway: the next fetch writes a new one.
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWPaymentManager", this), "paymentGateway", KWLogLevelError,
                         "Unreadable payment gateway: " + gateway.error().describe());
    return nullptr;
  }
  paymentGateway_ = *gateway;
  return paymentGateway_;
}

void KWPaymentManager::savePaymentGateway(const std::shared_ptr<KWPaymentGateway>& gateway) {
  const auto& files = stream().managerFile();
  if (!gateway || !files) return;
  auto data = gateway->convertToData();
  // Nothing is written on failure, so this call leaves an earlier store file as it was.
  if (!data) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWPaymentManager", this), "savePaymentGateway",
                         KWLogLevelError, "Cannot archive the payment gateway: " + data.error().describe());
    return;
  }
  files->writeToUserDisk(kStoreFileName, std::move(*data));
}

bool KWPaymentManager::needUpdatePaymentGateway() {
  // This may read the store file, if no gateway is in memory yet.
  auto gateway = paymentGateway();
  if (!gateway) return true;
  return gateway->shouldUpdatePaymentGatewayWithUpdateInterval(kGatewayUpdateInterval, channelsLocale());
}

}  // namespace tolvan
