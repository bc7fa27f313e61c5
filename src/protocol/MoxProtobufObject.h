#pragma once
// Base of every message wrapper: one wrapper class per schema message, with one
// property per field. A singular property that is empty (std::nullopt or a null
// pointer) is an absent field; a repeated property is always a list. The
// generated protobuf classes stay inside the wrappers' conversions.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"

namespace tolvan {

using MoxByteView = std::span<const std::uint8_t>;

class MoxPropertyEncoder;
class MoxPropertyDecoder;

// Wrappers are keyed-archivable: stored chat content keeps them. The archive
// holds the class name and each present property under its property name.
// registerMoxWrapperArchiving() (MoxWrapperRegistry.h) lets them be read back.
class MoxProtobufObject : public platform::Archivable {
 public:
  ~MoxProtobufObject() override = default;

  // The wrapper's class name ("MoxDataUserBasicInfo"); a key of stored data.
  virtual const char* className() const = 0;

  // Replaces every property with the fields parsed from `data`. Returns false
  // when the bytes are malformed or a required field is missing; the wrapper
  // then holds the fields read before the fault. Callers that must not act on
  // half-parsed bodies test the result.
  virtual bool parseFromData(MoxByteView data) = 0;

  // The serialised message; empty when no field is set.
  virtual std::vector<std::uint8_t> convertToData() const = 0;

  // Property name to value, absent properties left out, secrets (keys,
  // tokens, passwords, one-time codes) replaced by "<redacted>".
  virtual nlohmann::json propertiesDescription() const = 0;

  // Keyed archiving: each present property under its property name.
  virtual void encodeProperties(MoxPropertyEncoder& encoder) const = 0;
  virtual void decodeProperties(const MoxPropertyDecoder& decoder) = 0;
  std::string archiveClassName() const override { return className(); }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // A copy holding the same properties; nested wrappers are shared.
  virtual std::shared_ptr<MoxProtobufObject> copy() const = 0;

  // Same class and equal property values, nested wrappers compared by value.
  virtual bool isEqual(const MoxProtobufObject& other) const = 0;

  // "[ClassName: 0x...] {properties}" for log lines, passed through the shared
  // log redaction as well; never holds a secret.
  std::string description() const;

 protected:
  MoxProtobufObject() = default;
  MoxProtobufObject(const MoxProtobufObject&) = default;
  MoxProtobufObject& operator=(const MoxProtobufObject&) = default;
};

// Writes the properties of a wrapper into a keyed archive. Absent singular
// properties are not written.
class MoxPropertyEncoder {
 public:
  virtual ~MoxPropertyEncoder() = default;

  virtual void encodeUInt32(std::string_view key, std::uint32_t value) = 0;
  virtual void encodeUInt64(std::string_view key, std::uint64_t value) = 0;
  virtual void encodeInt32(std::string_view key, std::int32_t value) = 0;
  virtual void encodeInt64(std::string_view key, std::int64_t value) = 0;
  virtual void encodeBool(std::string_view key, bool value) = 0;
  virtual void encodeFloat(std::string_view key, float value) = 0;
  virtual void encodeDouble(std::string_view key, double value) = 0;
  virtual void encodeString(std::string_view key, const std::string& value) = 0;
  virtual void encodeBytes(std::string_view key, const std::vector<std::uint8_t>& value) = 0;
  virtual void encodeObject(std::string_view key, const MoxProtobufObject& value) = 0;
  virtual void encodeUInt32List(std::string_view key, const std::vector<std::uint32_t>& value) = 0;
  virtual void encodeUInt64List(std::string_view key, const std::vector<std::uint64_t>& value) = 0;
  virtual void encodeStringList(std::string_view key, const std::vector<std::string>& value) = 0;
  virtual void encodeBytesList(std::string_view key, const std::vector<std::vector<std::uint8_t>>& value) = 0;
  // Null elements are left out.
  virtual void encodeObjectList(std::string_view key,
                                const std::vector<std::shared_ptr<const MoxProtobufObject>>& value) = 0;

  template <class T>
  void encode(std::string_view key, const std::optional<T>& value);
  template <class T>
  void encode(std::string_view key, const std::shared_ptr<T>& value) {
    if (value) encodeObject(key, *value);
  }
  template <class T>
  void encode(std::string_view key, const std::vector<std::shared_ptr<T>>& value) {
    encodeObjectList(key, std::vector<std::shared_ptr<const MoxProtobufObject>>(value.begin(), value.end()));
  }
  void encode(std::string_view key, const std::vector<std::uint32_t>& v) { encodeUInt32List(key, v); }
  void encode(std::string_view key, const std::vector<std::uint64_t>& v) { encodeUInt64List(key, v); }
  void encode(std::string_view key, const std::vector<std::string>& v) { encodeStringList(key, v); }
  void encode(std::string_view key, const std::vector<std::vector<std::uint8_t>>& v) {
    encodeBytesList(key, v);
  }
};

// Reads the properties back. A missing key or a value of another kind reads as
// absent (an empty list for repeated properties); a nested object is built only
// when the archive names the expected class.
class MoxPropertyDecoder {
 public:
  virtual ~MoxPropertyDecoder() = default;

  virtual std::optional<std::uint32_t> decodeUInt32(std::string_view key) const = 0;
  virtual std::optional<std::uint64_t> decodeUInt64(std::string_view key) const = 0;
  virtual std::optional<std::int32_t> decodeInt32(std::string_view key) const = 0;
  virtual std::optional<std::int64_t> decodeInt64(std::string_view key) const = 0;
  virtual std::optional<bool> decodeBool(std::string_view key) const = 0;
  virtual std::optional<float> decodeFloat(std::string_view key) const = 0;
  virtual std::optional<double> decodeDouble(std::string_view key) const = 0;
  virtual std::optional<std::string> decodeString(std::string_view key) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> decodeBytes(std::string_view key) const = 0;
  virtual std::shared_ptr<MoxProtobufObject> decodeObject(std::string_view key,
                                                          std::string_view expectedClass) const = 0;
  virtual std::vector<std::uint32_t> decodeUInt32List(std::string_view key) const = 0;
  virtual std::vector<std::uint64_t> decodeUInt64List(std::string_view key) const = 0;
  virtual std::vector<std::string> decodeStringList(std::string_view key) const = 0;
  virtual std::vector<std::vector<std::uint8_t>> decodeBytesList(std::string_view key) const = 0;
  virtual std::vector<std::shared_ptr<MoxProtobufObject>> decodeObjectList(
      std::string_view key, std::string_view expectedClass) const = 0;

  void decode(std::string_view key, std::optional<std::uint32_t>& out) const { out = decodeUInt32(key); }
  void decode(std::string_view key, std::optional<std::uint64_t>& out) const { out = decodeUInt64(key); }
  void decode(std::string_view key, std::optional<std::int32_t>& out) const { out = decodeInt32(key); }
  void decode(std::string_view key, std::optional<std::int64_t>& out) const { out = decodeInt64(key); }
  void decode(std::string_view key, std::optional<bool>& out) const { out = decodeBool(key); }
  void decode(std::string_view key, std::optional<float>& out) const { out = decodeFloat(key); }
  void decode(std::string_view key, std::optional<double>& out) const { out = decodeDouble(key); }
  void decode(std::string_view key, std::optional<std::string>& out) const { out = decodeString(key); }
  void decode(std::string_view key, std::optional<std::vector<std::uint8_t>>& out) const {
    out = decodeBytes(key);
  }
  void decode(std::string_view key, std::vector<std::uint32_t>& out) const { out = decodeUInt32List(key); }
  void decode(std::string_view key, std::vector<std::uint64_t>& out) const { out = decodeUInt64List(key); }
  void decode(std::string_view key, std::vector<std::string>& out) const { out = decodeStringList(key); }
  void decode(std::string_view key, std::vector<std::vector<std::uint8_t>>& out) const {
    out = decodeBytesList(key);
  }
  template <class T>
  void decode(std::string_view key, std::shared_ptr<T>& out) const {
    out = std::dynamic_pointer_cast<T>(decodeObject(key, T::kClassName));
  }
  template <class T>
  void decode(std::string_view key, std::vector<std::shared_ptr<T>>& out) const {
    out.clear();
    for (auto& o : decodeObjectList(key, T::kClassName)) {
      if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
    }
  }
};

template <class T>
void MoxPropertyEncoder::encode(std::string_view key, const std::optional<T>& value) {
  if (!value) return;
  if constexpr (std::is_same_v<T, std::uint32_t>)
    encodeUInt32(key, *value);
  else if constexpr (std::is_same_v<T, std::uint64_t>)
    encodeUInt64(key, *value);
  else if constexpr (std::is_same_v<T, std::int32_t>)
    encodeInt32(key, *value);
  else if constexpr (std::is_same_v<T, std::int64_t>)
    encodeInt64(key, *value);
  else if constexpr (std::is_same_v<T, bool>)
    encodeBool(key, *value);
  else if constexpr (std::is_same_v<T, float>)
    encodeFloat(key, *value);
  else if constexpr (std::is_same_v<T, double>)
    encodeDouble(key, *value);
  else if constexpr (std::is_same_v<T, std::string>)
    encodeString(key, *value);
  else
    encodeBytes(key, *value);
}

}  // namespace tolvan
