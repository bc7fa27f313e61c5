/*
 * Signs a record by joining its fields and the key into one text and hashing that. Field order and
 * separators are part of the signature, so changing either gives the same record another digest.
 */
#include "frameworks/analytics/OASignGenerator.h"

#include "frameworks/analytics/OALogData.h"
#include "platform/foundation/Crypto.h"

namespace tolvan {

std::optional<std::string> OASignGenerator::sha256HashFor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return platform::sha256Hex(text);
}

std::optional<std::string> OASignGenerator::signedText(const OALogData& data, std::string_view key) {
  if (!data.cmd || !data.deviceID || !data.timestamp || key.empty()) return std::nullopt;
  static const std::string kEmpty;
  std::string text;
  // Missing version and country still add their colon: cmd a, device d, timestamp 5, uid 0 and key
  // k give ":a::d:5:0:k".
  for (const std::string* part :
       {data.appVersion ? &*data.appVersion : &kEmpty, &*data.cmd, data.country ? &*data.country : &kEmpty,
        &*data.deviceID, &*data.timestamp}) {
    text += *part;
    text.push_back(':');
  }
  text += std::to_string(data.uid);
  text.push_back(':');
  text.append(key);
  return text;
}

std::optional<std::string> OASignGenerator::sha256SignForData(const OALogData& data, std::string_view key) {
  auto text = signedText(data, key);
  if (!text) return std::nullopt;
  return sha256HashFor(*text);
}

}  // namespace tolvan
