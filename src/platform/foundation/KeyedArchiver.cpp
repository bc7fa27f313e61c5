/*
 * Encodes a tree of values and objects as a tagged JSON document. finish() walks the root through
 * Impl::value(); for an object, Impl::object() opens a property map and calls its
 * encodeWithCoder(), which calls back into the encode methods, and put() stores their nodes in the
 * innermost open map. The first error sticks: later encoding yields null placeholders, and
 * finish() returns the error in place of data. Nesting depth is counted across objects, containers
 * and embedded JSON.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <cmath>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/KeyedArchiveFormat.h"
#include "platform/foundation/TaggedJSON.h"

namespace platform {

namespace {

using json = nlohmann::json;

// Depth of a JSON value, counting up to `limit` + 1 at most.
size_t jsonDepth(const json& v, size_t limit) {
  // Scalars count 0 and an empty array 1, so [[1]] has depth 2.
  if (!v.is_structured()) return 0;
  // Stops the recursion, so a very deep value can't exhaust the stack; the answer, limit + 1, is
  // already enough to show that the limit is passed.
  if (limit == 0) return 1;
  size_t deepest = 0;
  for (const auto& e : v) deepest = std::max(deepest, jsonDepth(e, limit - 1));
  return deepest + 1;
}

Error invalidValue(const std::string& what) {
  return Error::described(kCocoaErrorDomain, kCoderInvalidValueError, what);
}

}  // namespace

// State of one encoding run. `properties`, `inProgress` and `depth` grow and shrink together as
// object() enters and leaves an object; containers move only `depth`.
struct KeyedArchiver::Impl {
  std::vector<json*> properties;  // the property map of each object being encoded
  // Holds the objects whose encodeWithCoder() is running now, not all those seen. An object
  // reached twice from different places is written twice and is no cycle.
  std::unordered_set<const Archivable*> inProgress;
  size_t depth = 0;
  std::optional<Error> error;

  void fail(Error e) {
    // Keeps the earliest error, which is nearest the cause; later ones often just follow from it.
    if (!error) error = std::move(e);
  }

  // Stores a finished node in the object being encoded. A key used twice in one object keeps the
  // last node.
  void put(const std::string& key, json node) {
    if (error) return;
    // No map is open unless some encodeWithCoder() is running, for instance when encodeInt64() is
    // called directly on a new archiver.
    if (properties.empty()) {
      fail(invalidValue("encode called outside encodeWithCoder (key \"" + key + "\")"));
      return;
    }
    (*properties.back())[key] = std::move(node);
  }

  json object(KeyedArchiver& coder, const Archivable& object) {
    if (error) return nullptr;
    // If A holds B and B holds A, the second visit to A finds it still in progress; without this
    // test the cycle would run on until the depth limit and report the wrong cause.
    if (inProgress.count(&object)) {
      fail(invalidValue("cycle of objects through class \"" + object.archiveClassName() + "\""));
      return nullptr;
    }
    if (depth >= kMaxArchiveDepth) {
      fail(invalidValue("objects nested deeper than the archive allows"));
      return nullptr;
    }
    json props = json::object();
    inProgress.insert(&object);
    // `props` lives in this frame and the stack holds only its address, so it must be popped
    // before `props` is moved from below. Nested objects push and pop their own maps in between.
    properties.push_back(&props);
    ++depth;
    object.encodeWithCoder(coder);
    --depth;
    properties.pop_back();
    inProgress.erase(&object);
    return json::array({archive::kObject, object.archiveClassName(), std::move(props)});
  }

  static json string(std::string_view s) {
    // Text that is not UTF-8 would make dump() throw, so it is tagged and kept as base64. Ordinary
    // text needs no tag.
    if (isValidUTF8(s)) return json(s);
    return json::array({archive::kRawString, base64Encode(std::span<const uint8_t>(
                                                 reinterpret_cast<const uint8_t*>(s.data()), s.size()))});
  }

  static json number(double d) {
    // JSON has no NaN or infinity, and dump() would write them as null, so they are spelled out as
    // words.
    if (std::isnan(d)) return json::array({archive::kDouble, "nan"});
    if (std::isinf(d)) return json::array({archive::kDouble, d > 0 ? "inf" : "-inf"});
    // The tag keeps the type: 1.0 stays a double and isn't confused with an int64 1, written as
    // ["i", 1].
    return json::array({archive::kDouble, d});
  }

  json value(KeyedArchiver& coder, const ArchiveValue& v) {
    // After a failure the walk still finishes its loops, but each remaining value returns here at
    // once.
    if (error) return nullptr;
    return std::visit(
        [&](const auto& x) -> json {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return nullptr;
          } else if constexpr (std::is_same_v<T, bool>) {
            return x;
          } else if constexpr (std::is_same_v<T, int64_t>) {
            return json::array({archive::kInt, x});
          } else if constexpr (std::is_same_v<T, uint64_t>) {
            return json::array({archive::kUInt, x});
          } else if constexpr (std::is_same_v<T, double>) {
            return number(x);
          } else if constexpr (std::is_same_v<T, std::string>) {
            return string(x);
          } else if constexpr (std::is_same_v<T, ArchiveValue::Bytes>) {
            return json::array({archive::kBytes, base64Encode(x)});
          } else if constexpr (std::is_same_v<T, WallTime>) {
            return json::array({archive::kDate, detail::wallTimeToNanos(x)});
          } else if constexpr (std::is_same_v<T, ArchiveValue::JSON>) {
            // A null pointer becomes a plain null node, while a JSON value that is itself null is
            // written as ["j", null].
            return x ? jsonValue(*x) : json(nullptr);
          } else if constexpr (std::is_same_v<T, ArchiveValue::Object>) {
            return x ? object(coder, *x) : json(nullptr);
          } else {
            // Array or Dictionary.
            if (depth >= kMaxArchiveDepth) {
              // Returns before `depth` is raised, so the count stays balanced on this path too.
              fail(invalidValue("containers nested deeper than the archive allows"));
              return nullptr;
            }
            ++depth;
            json out;
            if constexpr (std::is_same_v<T, ArchiveValue::Array>) {
              json items = json::array();
              // value() calls itself for elements, so a list inside a map inside an object adds
              // three to the depth.
              for (const auto& e : x) items.push_back(value(coder, e));
              out = json::array({archive::kArray, std::move(items)});
            } else {
              json items = json::object();
              for (const auto& [k, e] : x) items[k] = value(coder, e);
              out = json::array({archive::kDictionary, std::move(items)});
            }
            --depth;
            return out;
          }
        },
        v.storage());
  }

  // With `depth` one below the maximum, [1] still fits and [[1]] is refused. Passing the maximum
  // as the limit is enough, because a result of maximum + 1 fails at any depth.
  json jsonValue(const json& v) {
    // Counted as nesting too, so that what is written can always be read back.
    if (depth + jsonDepth(v, kMaxArchiveDepth) > kMaxArchiveDepth) {
      fail(invalidValue("JSON value nested deeper than the archive allows"));
      return nullptr;
    }
    return json::array({archive::kJSON, v});
  }
};

KeyedArchiver::KeyedArchiver() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encodeObject(const Archivable* object, const std::string& key) {
  // The object is encoded before put() runs. By then its own map has been popped, so the node
  // lands in the map of the object that holds it. A null pointer is still recorded under the key,
  // as null.
  impl_->put(key, object ? impl_->object(*this, *object) : json(nullptr));
}
void KeyedArchiver::encodeInt64(int64_t value, const std::string& key) {
  impl_->put(key, json::array({archive::kInt, value}));
}
void KeyedArchiver::encodeUInt64(uint64_t value, const std::string& key) {
  impl_->put(key, json::array({archive::kUInt, value}));
}
void KeyedArchiver::encodeBool(bool value, const std::string& key) {
  impl_->put(key, json(value));
}
void KeyedArchiver::encodeDouble(double value, const std::string& key) {
  impl_->put(key, Impl::number(value));
}
void KeyedArchiver::encodeString(std::string_view value, const std::string& key) {
  impl_->put(key, Impl::string(value));
}
void KeyedArchiver::encodeBytes(std::span<const uint8_t> value, const std::string& key) {
  impl_->put(key, json::array({archive::kBytes, base64Encode(value)}));
}
void KeyedArchiver::encodeDate(WallTime value, const std::string& key) {
  impl_->put(key, json::array({archive::kDate, detail::wallTimeToNanos(value)}));
}
void KeyedArchiver::encodeJSON(const json& value, const std::string& key) {
  impl_->put(key, impl_->jsonValue(value));
}
void KeyedArchiver::encodeNull(const std::string& key) {
  impl_->put(key, json(nullptr));
}
void KeyedArchiver::encodeValue(const ArchiveValue& value, const std::string& key) {
  impl_->put(key, impl_->value(*this, value));
}

// Lets an encodeWithCoder() stop the archive: finish() then returns this error, unless an earlier
// one was already set.
void KeyedArchiver::failWithError(const Error& error) {
  impl_->fail(error);
}
const std::optional<Error>& KeyedArchiver::error() const {
  return impl_->error;
}

Result<std::vector<uint8_t>> KeyedArchiver::finish(const ArchiveValue& root) {
  // The root goes through value() and not put(), so it needs no key or open map and can be a bare
  // string or list as well as an object.
  json top = impl_->value(*this, root);
  // Has to be tested before the document is built, since after a failure `top` contains null
  // placeholders.
  if (impl_->error) return *impl_->error;
  json document = {{archive::kArchiverKey, archive::kArchiverName},
                   {archive::kVersionKey, kKeyedArchiveVersion},
                   {archive::kTopKey, std::move(top)}};
  std::string text;
  try {
    // String values were already checked for UTF-8, but keys, class names and embedded JSON are
    // written as given, so dump() can still throw on them.
    text = document.dump();
  } catch (const json::exception&) {
    return invalidValue("a key, class name or JSON value is not valid UTF-8");
  }
  if (text.size() > kMaxArchiveBytes) return invalidValue("archive larger than the limit");
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The aliasing pointer has an empty owner, so its destruction deletes nothing; `root` outlives it
// because encoding ends before this returns. The const_cast only fits the pointer type:
// Impl::object() takes the object as const.
Result<std::vector<uint8_t>> KeyedArchiver::archivedDataWithRootObject(const Archivable& root) {
  // The root is not owned here; an aliasing pointer lends it to ArchiveValue.
  std::shared_ptr<Archivable> borrowed(std::shared_ptr<Archivable>(), const_cast<Archivable*>(&root));
  KeyedArchiver coder;
  return coder.finish(ArchiveValue(std::move(borrowed)));
}

Result<std::vector<uint8_t>> KeyedArchiver::archivedDataWithRootObject(const ArchiveValue& root) {
  KeyedArchiver coder;
  return coder.finish(root);
}

namespace {
Result<void> writeArchive(const Result<std::vector<uint8_t>>& data, const std::filesystem::path& path,
                          mode_t mode) {
  // A failed encoding ends here, before the path is touched, so an existing archive file stays as
  // it was.
  if (!data) return data.error();
  return writeFileAtomically(path, *data, mode);
}
}  // namespace

Result<void> KeyedArchiver::archiveRootObjectToFile(const Archivable& root, const std::filesystem::path& path,
                                                    mode_t mode) {
  return writeArchive(archivedDataWithRootObject(root), path, mode);
}

Result<void> KeyedArchiver::archiveRootObjectToFile(const ArchiveValue& root,
                                                    const std::filesystem::path& path, mode_t mode) {
  return writeArchive(archivedDataWithRootObject(root), path, mode);
}

}  // namespace platform
