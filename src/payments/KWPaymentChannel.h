#pragma once
// One channel of the pay web service's gateway: its number, the name to show
// and its icon's address. The number tells the channel's kind: a remainder
// of 0 after dividing by 1000 is a prepaid card of our own, 34 a TrueMoney
// card (the remainder keeps the sign, so a negative number is never
// TrueMoney). Archived by key inside the gateway's store file.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWPaymentChannel : public platform::Archivable {
 public:
  static constexpr const char* kArchiveClassName = "KWPaymentChannel";

  KWPaymentChannel() = default;
  KWPaymentChannel(int32_t channelId, std::string displayName, std::string iconUrl)
      : channelId_(channelId), displayName_(std::move(displayName)), iconUrl_(std::move(iconUrl)) {}
  explicit KWPaymentChannel(platform::KeyedUnarchiver& coder);
  // One object of the reply's "channels": "channel" (a whole number in the
  // 32-bit range, else 0), "name" and "icon" (texts, else empty).
  static std::shared_ptr<KWPaymentChannel> initWithDictionary(const nlohmann::json& dictionary);

  int32_t channelId() const { return channelId_; }
  const std::string& displayName() const { return displayName_; }
  const std::string& iconUrl() const { return iconUrl_; }
  bool isPrepaidChannel() const { return channelId_ % 1000 == 0; }
  bool isTrueMoneyChannel() const { return channelId_ % 1000 == 34; }

  std::string archiveClassName() const override { return kArchiveClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // Registers the class with the unarchiver (idempotent).
  static void registerArchiveClass();

 private:
  int32_t channelId_ = 0;
  std::string displayName_;
  std::string iconUrl_;
};

}  // namespace tolvan
