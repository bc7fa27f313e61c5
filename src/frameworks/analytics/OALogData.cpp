/*
 * Converts a record to and from its keyed archive and into its upload JSON. The decoding
 * constructor and encodeWithCoder share one set of keys, so a new stored field has to be added to
 * both. The JSON names are separate and can change without touching stored files.
 */
#include "frameworks/analytics/OALogData.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {
constexpr const char* kCmdKey = "kOACMDKey";
constexpr const char* kDescKey = "kOADescKey";
constexpr const char* kDeviceIDKey = "kOADeviceIDKey";
constexpr const char* kCountryKey = "kOACountryKey";
constexpr const char* kTimestampKey = "kOATimestampKey";
constexpr const char* kUserIDKey = "kOAUserIDKey";
constexpr const char* kSignKey = "kOASignKey";
// This key starts with kOP, unlike its neighbours. Aligning it would leave the version of records
// already on disk unread.
constexpr const char* kAppVersionKey = "kOPAppVersionKey";

// Absent text writes no key, while an empty string does, so the file keeps the two apart.
void encodeText(platform::KeyedArchiver& coder, const std::optional<std::string>& text, const char* key) {
  if (text) coder.encodeString(*text, key);
}
}  // namespace

OALogData::OALogData(platform::KeyedUnarchiver& coder)
    : cmd(coder.decodeString(kCmdKey)),
      value(coder.decodeString(kDescKey)),
      deviceID(coder.decodeString(kDeviceIDKey)),
      country(coder.decodeString(kCountryKey)),
      timestamp(coder.decodeString(kTimestampKey)),
      uid(coder.decodeInt64(kUserIDKey)),
      appVersion(coder.decodeString(kAppVersionKey)),
      sign(coder.decodeString(kSignKey)) {}

// Each OADataManager constructor calls this; call_once also covers two of them being built on
// different threads.
void OALogData::registerClass() {
  static std::once_flag once;
  std::call_once(once, [] { platform::registerArchivable<OALogData>(kClassName); });
}

nlohmann::json OALogData::jsonDict() const {
  // Each entry is a pair that begins with a string, which makes the library build an object, not
  // an array. The uid travels as text: 42 becomes "42".
  return {
      {"cmd", cmd.value_or("")},
      {"description", value.value_or("")},
      {"device_id", deviceID.value_or("")},
      {"country", country.value_or("")},
      {"userid", std::to_string(uid)},
      {"timestamp", timestamp.value_or("")},
      {"sign", sign.value_or("")},
      {"app_version", appVersion.value_or("")},
  };
}

void OALogData::encodeWithCoder(platform::KeyedArchiver& coder) const {
  encodeText(coder, cmd, kCmdKey);
  encodeText(coder, value, kDescKey);
  encodeText(coder, deviceID, kDeviceIDKey);
  encodeText(coder, country, kCountryKey);
  encodeText(coder, timestamp, kTimestampKey);
  coder.encodeInt64(uid, kUserIDKey);
  encodeText(coder, sign, kSignKey);
  encodeText(coder, appVersion, kAppVersionKey);
}

}  // namespace tolvan
