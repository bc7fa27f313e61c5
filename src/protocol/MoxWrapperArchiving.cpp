// Reading wrappers back from keyed archives.
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "protocol/MoxWrapperRegistry.h"

namespace tolvan {

namespace {

// An absent key reads as an absent property; a value of the wrong kind or out
// of range fails the whole unarchive (the unarchiver's error).
class UnarchiverDecoder final : public MoxPropertyDecoder {
 public:
  // Keeps only a reference, so the decoder must not outlive the unarchiver. It is created for a
  // single object's decoding and dropped afterwards.
  explicit UnarchiverDecoder(platform::KeyedUnarchiver& coder) : coder_(coder) {}

  std::optional<std::uint32_t> decodeUInt32(std::string_view key) const override {
    const auto v = decodeUInt64(key);
    // Reads 64 bits first so that a value too large is reported instead of cut: 2^32 would
    // otherwise turn into 0. The comma operator records the error and then returns an absent
    // value.
    if (v && *v > std::numeric_limits<std::uint32_t>::max()) return corrupt(key), std::nullopt;
    return v;
  }
  std::optional<std::uint64_t> decodeUInt64(std::string_view key) const override {
    // The key is looked up first so that a missing key gives an absent property while a stored 0
    // stays a present 0. The other number decoders and the bool decoder do the same.
    return present(key) ? std::optional(coder_.decodeUInt64(std::string(key))) : std::nullopt;
  }
  std::optional<std::int32_t> decodeInt32(std::string_view key) const override {
    return present(key) ? std::optional(coder_.decodeInt32(std::string(key))) : std::nullopt;
  }
  std::optional<std::int64_t> decodeInt64(std::string_view key) const override {
    return present(key) ? std::optional(coder_.decodeInt64(std::string(key))) : std::nullopt;
  }
  std::optional<bool> decodeBool(std::string_view key) const override {
    return present(key) ? std::optional(coder_.decodeBool(std::string(key))) : std::nullopt;
  }
  std::optional<float> decodeFloat(std::string_view key) const override {
    // Read as a double and narrowed. A float that was widened to double narrows back to the same
    // value.
    return present(key) ? std::optional(static_cast<float>(coder_.decodeDouble(std::string(key))))
                        : std::nullopt;
  }
  std::optional<double> decodeDouble(std::string_view key) const override {
    return present(key) ? std::optional(coder_.decodeDouble(std::string(key))) : std::nullopt;
  }
  std::optional<std::string> decodeString(std::string_view key) const override {
    return coder_.decodeString(std::string(key));
  }
  std::optional<std::vector<std::uint8_t>> decodeBytes(std::string_view key) const override {
    return coder_.decodeBytes(std::string(key));
  }
  std::shared_ptr<MoxProtobufObject> decodeObject(std::string_view key,
                                                  std::string_view expectedClass) const override {
    // The class name goes along with the key because the C++ type alone tells nothing apart: every
    // wrapper is a MoxProtobufObject.
    return coder_.decodeObjectOfClass<MoxProtobufObject>(std::string(key), std::string(expectedClass));
  }
  std::vector<std::uint32_t> decodeUInt32List(std::string_view key) const override {
    std::vector<std::uint32_t> out;
    for (std::uint64_t v : decodeUInt64List(key)) {
      // One element out of range discards the whole list: {1, 2^32} gives an error and an empty
      // list, not {1}.
      if (v > std::numeric_limits<std::uint32_t>::max()) return corrupt(key), std::vector<std::uint32_t>{};
      out.push_back(static_cast<std::uint32_t>(v));
    }
    return out;
  }
  std::vector<std::uint64_t> decodeUInt64List(std::string_view key) const override {
    return list<std::uint64_t>(key, [](const platform::ArchiveValue& e) -> std::optional<std::uint64_t> {
      if (const auto* u = e.as<std::uint64_t>()) return *u;
      // An integer may be held as signed or unsigned, and both are accepted as long as the value
      // is not negative. A stored -1 is refused, since the cast would make it 2^64 - 1.
      if (const auto* i = e.as<std::int64_t>(); i && *i >= 0) return static_cast<std::uint64_t>(*i);
      return std::nullopt;
    });
  }
  std::vector<std::string> decodeStringList(std::string_view key) const override {
    return list<std::string>(key, [](const platform::ArchiveValue& e) -> std::optional<std::string> {
      if (const auto* s = e.as<std::string>()) return *s;
      return std::nullopt;
    });
  }
  std::vector<std::vector<std::uint8_t>> decodeBytesList(std::string_view key) const override {
    return list<std::vector<std::uint8_t>>(
        key, [](const platform::ArchiveValue& e) -> std::optional<std::vector<std::uint8_t>> {
          if (const auto* b = e.as<platform::ArchiveValue::Bytes>()) return *b;
          return std::nullopt;
        });
  }
  std::vector<std::shared_ptr<MoxProtobufObject>> decodeObjectList(
      std::string_view key, std::string_view expectedClass) const override {
    return coder_.decodeArrayOfObjectsOfClass<MoxProtobufObject>(std::string(key),
                                                                 std::string(expectedClass));
  }

 private:
  bool present(std::string_view key) const { return coder_.containsValueForKey(std::string(key)); }

  // Hands the error to the unarchiver, with the offending key in its details. It returns no value,
  // so each caller supplies an empty result after it.
  void corrupt(std::string_view key) const {
    coder_.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError,
                                         {{"key", std::string(key)}}));
  }

  // Shared by the lists of plain values. `convert` returns nullopt for an element of the wrong
  // kind, and that fails the whole list.
  template <class T, class Convert>
  std::vector<T> list(std::string_view key, Convert convert) const {
    std::vector<T> out;
    const platform::ArchiveValue value = coder_.decodeValue(std::string(key));
    // Null is not an error here: it gives an empty list, so lists have no separate absent state.
    if (value.isNull()) return out;
    const auto* items = value.as<platform::ArchiveValue::Array>();
    if (!items) return corrupt(key), out;
    out.reserve(items->size());
    for (const auto& e : *items) {
      auto v = convert(e);
      // Dropping only the bad element would shift the ones after it without notice. A string list
      // holding "a", 5, "c" therefore comes back empty with an error, not as "a", "c".
      if (!v) return corrupt(key), std::vector<T>{};
      out.push_back(std::move(*v));
    }
    return out;
  }

  platform::KeyedUnarchiver& coder_;
};

}  // namespace

void registerMoxWrapperArchiving() {
  static std::once_flag once;
  // Concurrent first calls are covered too: the others wait until the registration has finished.
  std::call_once(once, [] {
    for (auto name : moxWrapperClassNames()) {
      // The lambda copies a string_view, which does not own its characters, so the registry's
      // names must live as long as the registrations. The class name is also what archives store,
      // so renaming a wrapper makes archives written under the old name unreadable.
      platform::registerArchivableClass(
          std::string(name),
          [name](platform::KeyedUnarchiver& coder) -> std::shared_ptr<platform::Archivable> {
            // The name comes from the registry's own list, and the factory must return an object
            // for each of those names, because the result is used without a null test.
            auto object = makeMoxWrapper(name);
            UnarchiverDecoder decoder(coder);
            // The object is returned whatever the decoder met on the way. A failure reaches the
            // caller through the coder, not through this return value.
            object->decodeProperties(decoder);
            return object;
          });
    }
  });
}

}  // namespace tolvan
