#pragma once
// Record signatures: SHA-256 over the record's fields and the tracking id.

#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

class OALogData;

class OASignGenerator {
 public:
  // 64 lower-case hex digits of SHA-256 over the UTF-8 bytes; nullopt for empty text.
  static std::optional<std::string> sha256HashFor(std::string_view text);
  // The text that is signed: app version, cmd, country, device id, timestamp,
  // uid and key joined by ":"; nullopt without cmd, device id, timestamp or key.
  static std::optional<std::string> signedText(const OALogData& data, std::string_view key);
  static std::optional<std::string> sha256SignForData(const OALogData& data, std::string_view key);
};

}  // namespace tolvan
