#pragma once
// Writes archivable objects and values to a keyed archive: a versioned JSON
// document of typed nodes, each object stored with its class name and its
// properties by key. Read it back with KeyedUnarchiver.
//
//   auto data = platform::KeyedArchiver::archivedDataWithRootObject(*foo);
//   if (!data) log(data.error());
//
// Inside encodeWithCoder, the encode calls take (value, key) like the phone's
// coder. Encoding fails (an error value, nothing written) on a cycle of
// objects, nesting deeper than kMaxArchiveDepth, a key or JSON value that is
// not valid UTF-8, or an object that called failWithError(). Strings that are
// not valid UTF-8 are kept byte for byte.

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"

namespace platform {

// Limits shared by the archiver and the unarchiver: an archive that one writes
// the other can read.
inline constexpr int kKeyedArchiveVersion = 1;
inline constexpr size_t kMaxArchiveDepth = 128;                        // nested objects and containers
inline constexpr size_t kMaxArchiveBytes = size_t(256) * 1024 * 1024;  // whole encoded archive

// Coder error codes (kCocoaErrorDomain).
inline constexpr int64_t kCoderReadCorruptError = 4864;
inline constexpr int64_t kCoderValueNotFoundError = 4865;
inline constexpr int64_t kCoderInvalidValueError = 4866;

class KeyedArchiver {
 public:
  static Result<std::vector<uint8_t>> archivedDataWithRootObject(const Archivable& root);
  // Any value as the root: an object, an array of objects, a dictionary...
  static Result<std::vector<uint8_t>> archivedDataWithRootObject(const ArchiveValue& root);
  // Archives and writes the file atomically.
  static Result<void> archiveRootObjectToFile(const Archivable& root, const std::filesystem::path& path,
                                              mode_t mode = 0644);
  static Result<void> archiveRootObjectToFile(const ArchiveValue& root, const std::filesystem::path& path,
                                              mode_t mode = 0644);

  KeyedArchiver();
  ~KeyedArchiver();
  KeyedArchiver(const KeyedArchiver&) = delete;
  KeyedArchiver& operator=(const KeyedArchiver&) = delete;

  // A nested object (null writes null).
  void encodeObject(const Archivable* object, const std::string& key);
  void encodeObject(const std::shared_ptr<const Archivable>& object, const std::string& key) {
    encodeObject(object.get(), key);
  }
  void encodeInt64(int64_t value, const std::string& key);
  void encodeInt32(int32_t value, const std::string& key) { encodeInt64(value, key); }
  void encodeUInt64(uint64_t value, const std::string& key);
  void encodeBool(bool value, const std::string& key);
  void encodeDouble(double value, const std::string& key);  // NaN and infinities included
  void encodeString(std::string_view value, const std::string& key);
  void encodeBytes(std::span<const uint8_t> value, const std::string& key);
  void encodeDate(WallTime value, const std::string& key);
  void encodeJSON(const nlohmann::json& value, const std::string& key);
  void encodeNull(const std::string& key);
  // Arrays, dictionaries and anything else ArchiveValue holds.
  void encodeValue(const ArchiveValue& value, const std::string& key);

  // Makes the whole archive fail with `error` (the first error is kept).
  void failWithError(const Error& error);
  const std::optional<Error>& error() const;

 private:
  struct Impl;
  Result<std::vector<uint8_t>> finish(const ArchiveValue& root);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
