/*
 * Reads a channel from one object of a channels reply or from a keyed archive, and writes it back
 * to an archive. The reply and the archive name the fields differently, so only the archive keys
 * tie the decoding constructor to encodeWithCoder: change one and the other must follow.
 */
#include "payments/KWPaymentChannel.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

std::string paymentChannelTextAt(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Reads the keys that encodeWithCoder writes; a text the coder does not give becomes empty.
KWPaymentChannel::KWPaymentChannel(platform::KeyedUnarchiver& coder)
    : channelId_(coder.decodeInt32("channelId")),
      displayName_(coder.decodeString("displayName").value_or("")),
      iconUrl_(coder.decodeString("iconUrl").value_or("")) {}

std::shared_ptr<KWPaymentChannel> KWPaymentChannel::initWithDictionary(const nlohmann::json& dictionary) {
  // Null tells KWPaymentGateway::initWithDictionary to skip this element of the list.
  if (!dictionary.is_object()) return nullptr;
  return std::make_shared<KWPaymentChannel>(jsonIntegerAt<int32_t>(dictionary, "channel").value_or(0),
                                            paymentChannelTextAt(dictionary, "name"),
                                            paymentChannelTextAt(dictionary, "icon"));
}

void KWPaymentChannel::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32(channelId_, "channelId");
  coder.encodeString(displayName_, "displayName");
  coder.encodeString(iconUrl_, "iconUrl");
}

void KWPaymentChannel::registerArchiveClass() {
  // The local static makes the registration run once, on the first call.
  static const bool registered = platform::registerArchivable<KWPaymentChannel>(kArchiveClassName);
  (void)registered;
}

}  // namespace tolvan
