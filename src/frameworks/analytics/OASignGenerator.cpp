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
  std::string text;
  for (const std::string_view part :
       {std::string_view(data.appVersion.value_or("")), std::string_view(*data.cmd),
        std::string_view(data.country.value_or("")), std::string_view(*data.deviceID),
        std::string_view(*data.timestamp)}) {
    text.append(part);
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
