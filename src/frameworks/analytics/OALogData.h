#pragma once
// One analytics record, with its upload form (jsonDict) and its archived form.
// Class name and keys are keys of the stored record file: never change them.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class OALogData : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "OALogData";

  OALogData() = default;
  explicit OALogData(platform::KeyedUnarchiver& coder);
  // Registers the decoder (idempotent).
  static void registerClass();

  std::optional<std::string> cmd;
  std::optional<std::string> value;  // the description
  std::optional<std::string> deviceID;
  std::optional<std::string> country;
  std::optional<std::string> timestamp;
  int64_t uid = 0;
  std::optional<std::string> appVersion;
  std::optional<std::string> sign;

  // Eight string members; absent texts are empty strings.
  nlohmann::json jsonDict() const;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
};

}  // namespace tolvan
