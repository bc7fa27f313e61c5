#pragma once
// The pay web service's gateway for one locale: the currency of its channel
// prices and its channel list, with the time it was fetched. The payment
// manager keeps one in memory and, as a keyed archive, in the user's store
// file "payment.gateway.db". The rate is single precision on the wire and in
// the archive, so a round trip keeps only that.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWPaymentChannel;

class KWPaymentGateway : public platform::Archivable {
 public:
  static constexpr const char* kArchiveClassName = "KWPaymentGateway";

  KWPaymentGateway() = default;
  explicit KWPaymentGateway(platform::KeyedUnarchiver& coder);
  // A channels reply: "currency" and "currency_symbol" as texts, the rate
  // as a float, and one channel per object of "channels" in reply order
  // (other elements skipped; none without an array). No fetch time yet.
  static std::shared_ptr<KWPaymentGateway> initWithDictionary(const nlohmann::json& reply,
                                                              std::optional<std::string> locale);

  const std::optional<std::string>& locale() const { return locale_; }
  const std::string& currencyType() const { return currencyType_; }
  double currencyRate() const { return currencyRate_; }
  const std::string& currencySymbol() const { return currencySymbol_; }
  const std::optional<platform::WallTime>& lastUpdatedDate() const { return lastUpdatedDate_; }
  void setLastUpdatedDate(std::optional<platform::WallTime> date) { lastUpdatedDate_ = date; }
  const std::vector<std::shared_ptr<KWPaymentChannel>>& channels() const { return channels_; }

  // YES without a fetch time, when more than `interval` seconds have passed
  // since it (exactly `interval` is still current), or when the gateway was
  // fetched for another locale (an absent locale matches none).
  bool shouldUpdatePaymentGatewayWithUpdateInterval(double interval,
                                                    const std::optional<std::string>& locale) const;

  platform::Result<platform::Bytes> convertToData() const;
  // The gateway of a store file; an error for data that is not one.
  static platform::Result<std::shared_ptr<KWPaymentGateway>> loadFromData(const platform::Bytes& data);

  std::string archiveClassName() const override { return kArchiveClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // Registers this class and the channel's with the unarchiver (idempotent).
  static void registerArchiveClass();

 private:
  std::optional<std::string> locale_;
  std::string currencyType_;
  double currencyRate_ = 0;
  std::string currencySymbol_;
  std::optional<platform::WallTime> lastUpdatedDate_;
  std::vector<std::shared_ptr<KWPaymentChannel>> channels_;
};

}  // namespace tolvan
