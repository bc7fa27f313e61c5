#pragma once
// Keyed archiving of the forum's value models. A model T names its archive
// class (`kArchiveClassName`), writes its stored properties under their own
// names (`encodeWithCoder`) and reads them back (`decodeWithCoder`); this
// box makes it an archivable object, so models nest inside each other and
// inside the manager's caches. Class names and keys are keys of stored data.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Result.h"

namespace tolvan {

template <class T>
class KWForumArchived : public platform::Archivable {
 public:
  explicit KWForumArchived(T value) : value(std::move(value)) {}
  explicit KWForumArchived(platform::KeyedUnarchiver& coder) : value(T::decodeWithCoder(coder)) {}
  std::string archiveClassName() const override { return T::kArchiveClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override { value.encodeWithCoder(coder); }
  static void registerClass() {
    static const bool registered = platform::registerArchivable<KWForumArchived<T>>(T::kArchiveClassName);
    (void)registered;
  }
  T value;
};

// Every archive class of the forum's models and of the values they hold
// (trim and sharing results); idempotent, and called by every read below.
void kwForumRegisterArchivableClasses();

template <class T>
void kwForumEncode(platform::KeyedArchiver& coder, const T& value, const std::string& key) {
  KWForumArchived<T> box(value);
  coder.encodeObject(&box, key);
}

template <class T>
std::optional<T> kwForumDecode(platform::KeyedUnarchiver& coder, const std::string& key) {
  auto box = coder.decodeObjectOfClass<KWForumArchived<T>>(key, T::kArchiveClassName);
  if (!box) return std::nullopt;
  return box->value;
}

template <class T>
void kwForumEncodeList(platform::KeyedArchiver& coder, const std::vector<T>& values, const std::string& key) {
  platform::ArchiveValue::Array items;
  items.reserve(values.size());
  for (const auto& v : values) items.emplace_back(std::make_shared<KWForumArchived<T>>(v));
  coder.encodeValue(platform::ArchiveValue(std::move(items)), key);
}

// Absent when the key holds no list.
template <class T>
std::optional<std::vector<T>> kwForumDecodeList(platform::KeyedUnarchiver& coder, const std::string& key) {
  if (!coder.containsValueForKey(key)) return std::nullopt;
  auto boxes = coder.decodeArrayOfObjectsOfClass<KWForumArchived<T>>(key, T::kArchiveClassName);
  if (coder.error()) return std::nullopt;
  std::vector<T> out;
  out.reserve(boxes.size());
  for (auto& box : boxes) out.push_back(std::move(box->value));
  return out;
}

template <class T>
platform::Result<std::vector<uint8_t>> kwForumArchivedData(const T& value) {
  kwForumRegisterArchivableClasses();
  return platform::KeyedArchiver::archivedDataWithRootObject(KWForumArchived<T>(value));
}

template <class T>
platform::Result<T> kwForumUnarchive(std::span<const uint8_t> data) {
  kwForumRegisterArchivableClasses();
  auto box = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWForumArchived<T>>(
      data, T::kArchiveClassName);
  if (!box) return box.error();
  return (*box)->value;
}

}  // namespace tolvan
