/*
 * Builds a gateway from a channels reply or from stored bytes, judges whether it is still current,
 * and archives it. Both ways in pass the rate through floatRate, so a gateway holds a finite
 * single precision value whatever its source. A gateway made from a reply has no fetch time and
 * counts as stale until setLastUpdatedDate is called, so a fetcher must set the time before
 * saving.
 */
#include "payments/KWPaymentGateway.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "payments/KWPaymentChannel.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

namespace {

std::string paymentGatewayTextAt(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The rate travels as a float: a value outside the float's range, or not a
// number at all, is no rate.
double floatRate(double value) {
  // For example 0.1 comes back as the double of 0.1f, slightly off 0.1, while 1e300 gives 0.
  if (!std::isfinite(value)) return 0;
  const float narrowed = static_cast<float>(value);
  return std::isfinite(narrowed) ? static_cast<double>(narrowed) : 0;
}

}  // namespace

KWPaymentGateway::KWPaymentGateway(platform::KeyedUnarchiver& coder)
    : locale_(coder.decodeString("locale")),
      currencyType_(coder.decodeString("currencyType").value_or("")),
      currencyRate_(floatRate(coder.decodeDouble("currencyRate"))),
      currencySymbol_(coder.decodeString("currencySymbol").value_or("")),
      lastUpdatedDate_(coder.decodeDate("lastUpdatedDate")),
      channels_(coder.decodeArrayOfObjectsOfClass<KWPaymentChannel>("channels",
                                                                    KWPaymentChannel::kArchiveClassName)) {}

std::shared_ptr<KWPaymentGateway> KWPaymentGateway::initWithDictionary(const nlohmann::json& reply,
                                                                       std::optional<std::string> locale) {
  auto gateway = std::make_shared<KWPaymentGateway>();
  gateway->locale_ = std::move(locale);
  // Still a gateway, with its locale and no channels, so callers use the result without a null
  // check.
  if (!reply.is_object()) return gateway;
  gateway->currencyType_ = paymentGatewayTextAt(reply, "currency");
  gateway->currencySymbol_ = paymentGatewayTextAt(reply, "currency_symbol");
  if (auto rate = reply.find("currency_rate"); rate != reply.end() && rate->is_number())
    gateway->currencyRate_ = floatRate(rate->get<double>());
  if (auto list = reply.find("channels"); list != reply.end() && list->is_array()) {
    for (const auto& element : *list) {
      // Only elements that are not objects are dropped here; an object with no usable field stays
      // as a channel with number 0 and empty texts.
      if (auto channel = KWPaymentChannel::initWithDictionary(element)) gateway->channels_.push_back(channel);
    }
  }
  return gateway;
}

bool KWPaymentGateway::shouldUpdatePaymentGatewayWithUpdateInterval(
    double interval, const std::optional<std::string>& locale) const {
  if (!lastUpdatedDate_) return true;
  const std::chrono::duration<double> age = platform::clock().now() - *lastUpdatedDate_;
  // With an interval of 86400, an age of 86400 seconds goes on to the locale check and 86401 is
  // stale.
  if (age.count() > interval) return true;
  // Two absent locales do not match either, so a gateway stored without one is stale at every
  // check.
  return !locale_ || !locale || *locale_ != *locale;
}

platform::Result<platform::Bytes> KWPaymentGateway::convertToData() const {
  return platform::KeyedArchiver::archivedDataWithRootObject(*this);
}

platform::Result<std::shared_ptr<KWPaymentGateway>> KWPaymentGateway::loadFromData(
    const platform::Bytes& data) {
  // Loading may be the first use of these classes in the process, so their names are registered
  // before the archive's objects are looked up.
  registerArchiveClass();
  return platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWPaymentGateway>(
      std::span<const uint8_t>(data.data(), data.size()), kArchiveClassName);
}

void KWPaymentGateway::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // An explicit null keeps an absent locale apart from an empty one when the file is read back.
  if (locale_)
    coder.encodeString(*locale_, "locale");
  else
    coder.encodeNull("locale");
  coder.encodeString(currencyType_, "currencyType");
  coder.encodeDouble(static_cast<double>(static_cast<float>(currencyRate_)), "currencyRate");
  coder.encodeString(currencySymbol_, "currencySymbol");
  platform::ArchiveValue::Array channels;
  // The channels go in as objects in list order, which is the order decoding gives back.
  for (const auto& channel : channels_) channels.emplace_back(channel);
  coder.encodeValue(platform::ArchiveValue(std::move(channels)), "channels");
  if (lastUpdatedDate_)
    coder.encodeDate(*lastUpdatedDate_, "lastUpdatedDate");
  else
    coder.encodeNull("lastUpdatedDate");
}

void KWPaymentGateway::registerArchiveClass() {
  static const bool registered = platform::registerArchivable<KWPaymentGateway>(kArchiveClassName);
  (void)registered;
  // The archive nests channel objects, so the channel class has to be known as well before a
  // gateway can be read.
  KWPaymentChannel::registerArchiveClass();
}

}  // namespace tolvan
