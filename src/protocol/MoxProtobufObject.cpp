#include "protocol/MoxProtobufObject.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Redaction.h"

namespace tolvan {

namespace {

// Unsigned numbers are stored as unsigned 64-bit values, signed ones as
// signed 64-bit values, so every value of every width reads back exactly.
class ArchiverEncoder final : public MoxPropertyEncoder {
 public:
  explicit ArchiverEncoder(platform::KeyedArchiver& coder) : coder_(coder) {}

  void encodeUInt32(std::string_view key, std::uint32_t v) override {
    coder_.encodeUInt64(v, std::string(key));
  }
  void encodeUInt64(std::string_view key, std::uint64_t v) override {
    coder_.encodeUInt64(v, std::string(key));
  }
  void encodeInt32(std::string_view key, std::int32_t v) override { coder_.encodeInt32(v, std::string(key)); }
  void encodeInt64(std::string_view key, std::int64_t v) override { coder_.encodeInt64(v, std::string(key)); }
  void encodeBool(std::string_view key, bool v) override { coder_.encodeBool(v, std::string(key)); }
  void encodeFloat(std::string_view key, float v) override { coder_.encodeDouble(v, std::string(key)); }
  void encodeDouble(std::string_view key, double v) override { coder_.encodeDouble(v, std::string(key)); }
  void encodeString(std::string_view key, const std::string& v) override {
    coder_.encodeString(v, std::string(key));
  }
  void encodeBytes(std::string_view key, const std::vector<std::uint8_t>& v) override {
    coder_.encodeBytes(v, std::string(key));
  }
  void encodeObject(std::string_view key, const MoxProtobufObject& v) override {
    coder_.encodeObject(&v, std::string(key));
  }
  void encodeUInt32List(std::string_view key, const std::vector<std::uint32_t>& v) override { list(key, v); }
  void encodeUInt64List(std::string_view key, const std::vector<std::uint64_t>& v) override { list(key, v); }
  void encodeStringList(std::string_view key, const std::vector<std::string>& v) override { list(key, v); }
  void encodeBytesList(std::string_view key, const std::vector<std::vector<std::uint8_t>>& v) override {
    list(key, v);
  }
  void encodeObjectList(std::string_view key,
                        const std::vector<std::shared_ptr<const MoxProtobufObject>>& v) override {
    platform::ArchiveValue::Array items;
    for (const auto& e : v) {
      // The archive holds objects by shared reference; encoding only reads them.
      if (e) items.emplace_back(std::const_pointer_cast<MoxProtobufObject>(e));
    }
    coder_.encodeValue(platform::ArchiveValue(std::move(items)), std::string(key));
  }

 private:
  template <class T>
  void list(std::string_view key, const std::vector<T>& v) {
    platform::ArchiveValue::Array items(v.begin(), v.end());
    coder_.encodeValue(platform::ArchiveValue(std::move(items)), std::string(key));
  }

  platform::KeyedArchiver& coder_;
};

}  // namespace

void MoxProtobufObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  ArchiverEncoder encoder(coder);
  encodeProperties(encoder);
}

std::string MoxProtobufObject::description() const {
  char prefix[256];
  std::snprintf(prefix, sizeof prefix, "[%s: %p] ", className(), static_cast<const void*>(this));
  std::string out(prefix);
  // The shared log redaction on top of the wrapper's own: it also catches
  // secrets written as "name=value" inside texts.
  const nlohmann::json properties = platform::redactJson(propertiesDescription());
  out.append(properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return out;
}

}  // namespace tolvan
