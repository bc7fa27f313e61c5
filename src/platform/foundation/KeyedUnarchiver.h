#pragma once
// Reads keyed archives written by KeyedArchiver, creating only the classes the
// caller names and that are registered (Archivable.h).
//
//   auto foo = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWFoo>(data, "KWFoo");
//   if (!foo) log(foo.error());   // corrupt, truncated, unexpected class, ...
//
// Inside a decoding constructor, decode calls answer like the phone's coder: a
// missing key gives 0 / false / nullopt / null without an error; a value of the
// wrong type, an integer out of range or an object of a class not in the given
// list makes the whole decode fail (error value, no object), as does
// failWithError(). After a failure every decode call returns the default.
// Input is untrusted: size, nesting and every node are checked; nothing
// crashes or allocates beyond the input's size.
//
// Errors: kCocoaErrorDomain with kCoderReadCorruptError (bad document, wrong
// types, unexpected class) or kCoderValueNotFoundError (no root); file errors
// as readFile() gives them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Result.h"

namespace platform {

using ClassList = std::vector<std::string>;

class KeyedUnarchiver {
 public:
  // The root value; objects anywhere in it (root, array or dictionary
  // elements) must be of a class in `classes`.
  static Result<ArchiveValue> unarchivedValueFromData(std::span<const uint8_t> data,
                                                      const ClassList& classes);
  // The root, which must be an object of one of `classes`.
  static Result<std::shared_ptr<Archivable>> unarchivedObjectOfClassesFromData(std::span<const uint8_t> data,
                                                                               const ClassList& classes);
  template <class T>
  static Result<std::shared_ptr<T>> unarchivedObjectOfClassFromData(std::span<const uint8_t> data,
                                                                    const std::string& className) {
    auto object = unarchivedObjectOfClassesFromData(data, {className});
    if (!object) return object.error();
    return castRoot<T>(*object, className);
  }
  static Result<ArchiveValue> unarchiveValueFromFile(const std::filesystem::path& path,
                                                     const ClassList& classes);
  static Result<std::shared_ptr<Archivable>> unarchiveObjectOfClassesFromFile(
      const std::filesystem::path& path, const ClassList& classes);
  template <class T>
  static Result<std::shared_ptr<T>> unarchiveObjectOfClassFromFile(const std::filesystem::path& path,
                                                                   const std::string& className) {
    auto object = unarchiveObjectOfClassesFromFile(path, {className});
    if (!object) return object.error();
    return castRoot<T>(*object, className);
  }

  ~KeyedUnarchiver();
  KeyedUnarchiver(const KeyedUnarchiver&) = delete;
  KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

  // The archived class name of the object being decoded.
  const std::string& className() const;
  bool containsValueForKey(const std::string& key) const;

  int64_t decodeInt64(const std::string& key);
  int32_t decodeInt32(const std::string& key);
  uint64_t decodeUInt64(const std::string& key);
  bool decodeBool(const std::string& key);
  double decodeDouble(const std::string& key);
  std::optional<std::string> decodeString(const std::string& key);
  std::optional<std::vector<uint8_t>> decodeBytes(const std::string& key);
  std::optional<WallTime> decodeDate(const std::string& key);
  std::optional<nlohmann::json> decodeJSON(const std::string& key);

  // A nested object of one of `classes`; null when missing or null.
  std::shared_ptr<Archivable> decodeObjectOfClasses(const std::string& key, const ClassList& classes);
  template <class T>
  std::shared_ptr<T> decodeObjectOfClass(const std::string& key, const std::string& className) {
    return castObject<T>(decodeObjectOfClasses(key, {className}), key);
  }
  // Any value (arrays, dictionaries...); objects inside must be of `classes`.
  ArchiveValue decodeValue(const std::string& key, const ClassList& classes = {});
  // An array whose elements are all objects of class T (archived as `className`) or null.
  template <class T>
  std::vector<std::shared_ptr<T>> decodeArrayOfObjectsOfClass(const std::string& key,
                                                              const std::string& className) {
    std::vector<std::shared_ptr<T>> out;
    const ArchiveValue value = decodeValue(key, {className});
    if (const auto* items = value.as<ArchiveValue::Array>()) {
      for (const auto& item : *items) {
        if (item.isNull()) continue;
        auto object =
            castObject<T>(item.as<ArchiveValue::Object>() ? *item.as<ArchiveValue::Object>() : nullptr, key);
        if (!object) return {};
        out.push_back(std::move(object));
      }
    } else if (!value.isNull()) {
      typeMismatch(key, "an array");
    }
    return out;
  }

  // Makes the whole decode fail with `error` (the first error is kept).
  void failWithError(const Error& error);
  const std::optional<Error>& error() const;

 private:
  struct Impl;
  KeyedUnarchiver();
  void typeMismatch(const std::string& key, const char* expected);
  template <class T>
  std::shared_ptr<T> castObject(std::shared_ptr<Archivable> object, const std::string& key) {
    if (!object) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) typeMismatch(key, "an object of the registered type");
    return typed;
  }
  template <class T>
  static Result<std::shared_ptr<T>> castRoot(const std::shared_ptr<Archivable>& object,
                                             const std::string& className) {
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) return rootTypeError(className);
    return typed;
  }
  static Error rootTypeError(const std::string& className);

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
