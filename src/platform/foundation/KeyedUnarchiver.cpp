/*
 * Parses an archive under size and nesting limits and rebuilds its values and objects from the
 * tagged nodes. Decoding is recursive: the root node is converted, an object node runs the factory
 * registered for its class, and that factory calls the decode methods, which look up keys in the
 * innermost open object and convert the nodes found. The state of one decode sits in Impl: the
 * document, a stack of property maps, the depth and the first error. After an error, lookups find
 * nothing and conversions return null, so decoders run on with defaults and the entry point
 * returns the error in place of the result.
 */
#include "platform/foundation/KeyedUnarchiver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/KeyedArchiveFormat.h"
#include "platform/foundation/TaggedJSON.h"

namespace platform {

namespace {

using json = nlohmann::json;

Error corrupt(const std::string& what) {
  return Error::described(kCocoaErrorDomain, kCoderReadCorruptError, what);
}

// The JSON nesting an archive within the limits can reach: the document, two
// levels per archived level, and the tag arrays.
constexpr int kMaxJSONDepth = 2 * static_cast<int>(kMaxArchiveDepth) + 8;

// Checks run from cheap to costly: size before parsing, then the shape, the archiver name and the
// version, and the root last. Nesting is bounded during the parse, at 2 * 128 + 8 = 264 levels,
// since the recursive conversion comes later. A root that is present but null passes here.
Result<json> parseDocument(std::span<const uint8_t> data) {
  if (data.size() > kMaxArchiveBytes) return corrupt("archive larger than the limit");
  auto parsed = parseBoundedJSON(data, kMaxJSONDepth);
  if (!parsed) return corrupt("not a keyed archive (malformed or nested too deeply)");
  json document = std::move(*parsed);
  if (!document.is_object()) return corrupt("not a keyed archive");
  auto name = document.find(archive::kArchiverKey);
  auto version = document.find(archive::kVersionKey);
  if (name == document.end() || *name != archive::kArchiverName || version == document.end() ||
      !version->is_number_integer()) {
    return corrupt("not a keyed archive");
  }
  // The JSON parser stores non-negative integers as unsigned, so they are compared as such and a
  // huge version cannot wrap to a small one. Version 2 fails in this branch, -1 in the signed one.
  if (version->is_number_unsigned() ? version->get<uint64_t>() > uint64_t(kKeyedArchiveVersion)
                                    : version->get<int64_t>() != kKeyedArchiveVersion) {
    return corrupt("keyed archive version " + version->dump() + " is not supported");
  }
  if (!document.contains(archive::kTopKey)) {
    return Error::described(kCocoaErrorDomain, kCoderValueNotFoundError, "archive has no root");
  }
  return document;
}

// The type tag of a node: "null", "bool", "string" or the array's tag; "" when malformed.
std::string_view tagOf(const json& node) {
  if (node.is_null()) return "null";
  if (node.is_boolean()) return "bool";
  if (node.is_string()) return "string";
  if (node.is_array() && !node.empty() && node[0].is_string()) return node[0].get_ref<const std::string&>();
  return "";
}

std::string joined(const ClassList& classes) {
  std::string out;
  for (const auto& c : classes) out += (out.empty() ? "" : ", ") + c;
  return out;
}

}  // namespace

// properties and classNames grow and shrink together, one entry per object being decoded. The maps
// are pointers into document, so document must not be changed or moved while decoding runs.
struct KeyedUnarchiver::Impl {
  json document;
  std::vector<const json*> properties;  // property map of each object being decoded
  std::vector<std::string> classNames;
  // Counts open arrays, dictionaries and objects together, including those opened by nested
  // decoder calls, since they share this Impl.
  size_t depth = 0;
  std::optional<Error> error;

  // Keeps the first error, as later ones may only follow from it.
  void fail(Error e) {
    if (!error) error = std::move(e);
  }

  // Gives a null pointer for a missing key, after an error, and when no object is open. A key
  // stored as null gives a pointer to a null node, so it still counts as present.
  const json* lookup(const std::string& key) const {
    if (error || properties.empty()) return nullptr;
    auto it = properties.back()->find(key);
    return it == properties.back()->end() ? nullptr : &*it;
  }

  // Returns a null value so that callers can record the error and leave in one statement.
  ArchiveValue bad(const std::string& key) {
    fail(corrupt("malformed value for key \"" + key + "\""));
    return nullptr;
  }

  // Converts one node; `key` names it in error messages.
  ArchiveValue node(KeyedUnarchiver& coder, const json& n, const ClassList& classes, const std::string& key) {
    // Ends the remaining work quickly: after one bad element, the rest of a long array costs one
    // test each.
    if (error) return nullptr;
    if (n.is_null()) return nullptr;
    if (n.is_boolean()) return n.get<bool>();
    if (n.is_string()) return n.get<std::string>();
    const std::string_view tag = tagOf(n);
    // An object node has a tag, a class name and a property map; the others have a tag and one
    // payload. The size has to be checked before n[1] is read, because reading past the end of a
    // const JSON array is undefined.
    const size_t arity = tag == archive::kObject ? 3 : 2;
    if (tag.empty() || n.size() != arity) return bad(key);
    const json& v = n[1];
    if (tag == archive::kInt) {
      // A positive number is held as unsigned, and reading one above INT64_MAX as int64_t would
      // wrap: 18446744073709551615 would become -1.
      if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))) {
        return bad(key);
      }
      return v.get<int64_t>();
    }
    if (tag == archive::kUInt) {
      // A negative number is stored as signed, so this test alone refuses it.
      if (!v.is_number_unsigned()) return bad(key);
      return v.get<uint64_t>();
    }
    if (tag == archive::kDouble) {
      // Whole JSON numbers are accepted too, so a payload of 3 reads as 3.0. The names below stand
      // for values JSON has no number for.
      if (v.is_number()) return v.get<double>();
      if (v == "nan") return std::nan("");
      if (v == "inf") return HUGE_VAL;
      if (v == "-inf") return -HUGE_VAL;
      return bad(key);
    }
    // Both kinds carry base64 text and differ only in the type produced.
    if (tag == archive::kRawString || tag == archive::kBytes) {
      if (!v.is_string()) return bad(key);
      auto bytes = base64Decode(v.get_ref<const std::string&>());
      if (!bytes) return bad(key);
      if (tag == archive::kBytes) return std::move(*bytes);
      return std::string(bytes->begin(), bytes->end());
    }
    if (tag == archive::kDate) {
      // Dates are whole nanoseconds, so a floating-point payload such as 1e300 is refused before
      // any conversion.
      if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))) {
        return bad(key);
      }
      return detail::wallTimeFromNanos(v.get<int64_t>());
    }
    // The payload is taken as one value and not walked for tags, so an array inside it that looks
    // like a tagged node stays plain JSON.
    if (tag == archive::kJSON) return ArchiveValue::fromJSON(v);
    if (tag == archive::kArray || tag == archive::kDictionary) {
      if (tag == archive::kArray ? !v.is_array() : !v.is_object()) return bad(key);
      if (depth >= kMaxArchiveDepth) {
        fail(corrupt("archive nested too deeply"));
        return nullptr;
      }
      // A failing element records an error instead of leaving the loop, which keeps this in step
      // with the decrement below.
      ++depth;
      ArchiveValue out;
      if (tag == archive::kArray) {
        ArchiveValue::Array items;
        items.reserve(v.size());
        for (const auto& e : v) items.push_back(node(coder, e, classes, key));
        out = std::move(items);
      } else {
        ArchiveValue::Dictionary items;
        for (auto it = v.begin(); it != v.end(); ++it)
          items.emplace(it.key(), node(coder, it.value(), classes, key));
        out = std::move(items);
      }
      --depth;
      // Drops a partly filled container rather than hand it on.
      return error ? ArchiveValue() : out;
    }
    if (tag == archive::kObject) return object(coder, n, classes, key);
    // Catches unknown tags, and also arrays such as ["bool",1], whose first string equals a name
    // that tagOf uses for plain values.
    return bad(key);
  }

  // Relies on node having checked that n has three elements. The class list is tested before the
  // factory is looked up, so no decoder runs for a class the caller did not ask for.
  ArchiveValue object(KeyedUnarchiver& coder, const json& n, const ClassList& classes,
                      const std::string& key) {
    if (!n[1].is_string() || !n[2].is_object()) return bad(key);
    const auto& name = n[1].get_ref<const std::string&>();
    if (std::find(classes.begin(), classes.end(), name) == classes.end()) {
      fail(corrupt("value for key \"" + key + "\" was of unexpected class \"" + name +
                   "\" (allowed: " + joined(classes) + ")"));
      return nullptr;
    }
    auto factory = archivableFactory(name);
    if (!factory) {
      fail(corrupt("class \"" + name + "\" has no registered decoder"));
      return nullptr;
    }
    if (depth >= kMaxArchiveDepth) {
      fail(corrupt("archive nested too deeply"));
      return nullptr;
    }
    ++depth;
    // From here until the pop, the keys the factory asks for resolve in this object's map. A
    // nested object pushes its own map and pops it before control returns, so the outer decoder
    // finds its keys again.
    properties.push_back(&n[2]);
    classNames.push_back(name);
    std::shared_ptr<Archivable> made;
    // Turning a standard exception into an error here lets the pops below run, so the stacks and
    // the depth match again.
    try {
      made = factory(coder);
    } catch (const std::exception& e) {
      fail(corrupt("decoding class \"" + name + "\" failed: " + e.what()));
    }
    classNames.pop_back();
    properties.pop_back();
    --depth;
    // Tested before the null check, so a decoder that fails and also returns null keeps its own
    // error.
    if (error) return nullptr;
    if (!made) {
      fail(corrupt("class \"" + name + "\" refused the archived value for key \"" + key + "\""));
      return nullptr;
    }
    return made;
  }

  // The node of `key` converted, when its tag is one of `tags` (null gives nullopt).
  std::optional<ArchiveValue> scalar(KeyedUnarchiver& coder, const std::string& key,
                                     std::initializer_list<std::string_view> tags, const char* expected,
                                     const ClassList& classes = {}) {
    const json* n = lookup(key);
    // Missing and null are the same to the typed decoders: neither is an error, and the caller
    // supplies the default.
    if (!n || n->is_null()) return std::nullopt;
    const std::string_view tag = tagOf(*n);
    // Comparing the tag first means that a value of the wrong kind is never converted, so no
    // nested decoder runs for it.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
      coder.typeMismatch(key, expected);
      return std::nullopt;
    }
    ArchiveValue v = node(coder, *n, classes, key);
    if (error) return std::nullopt;
    return v;
  }

  // Integer value of a numeric node within [lo, hi]; fails the decode when out of range.
  template <class T>
  T integer(KeyedUnarchiver& coder, const std::string& key) {
    // The numeric kinds may stand in for each other, so a field once stored as a double or bool
    // can still be read as an integer.
    auto v = scalar(coder, key, {archive::kInt, archive::kUInt, archive::kDouble, "bool"}, "an integer");
    if (!v) return 0;
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    bool inRange = false;
    T out = 0;
    if (auto* b = v->as<bool>()) {
      inRange = true;
      out = *b ? 1 : 0;
    } else if (auto* i = v->as<int64_t>()) {
      // The lower bound is compared as signed and the upper as unsigned, so neither wraps. For
      // uint64_t, -1 fails against 0; for int32_t, 4294967296 passes the lower bound and fails
      // against 2147483647.
      inRange = *i >= static_cast<int64_t>(lo) &&
                (*i < 0 || static_cast<uint64_t>(*i) <= static_cast<uint64_t>(hi));
      out = static_cast<T>(*i);
    } else if (auto* u = v->as<uint64_t>()) {
      inRange = *u <= static_cast<uint64_t>(hi);
      out = static_cast<T>(*u);
    } else if (auto* d = v->as<double>()) {
      // Whole range check in long double: the bounds of 64-bit types are not exact doubles.
      inRange = std::isfinite(*d) && static_cast<long double>(*d) >= static_cast<long double>(lo) &&
                static_cast<long double>(*d) < static_cast<long double>(hi) + 1.0L;
      // Converted only when in range, because an out-of-range double to integer cast is undefined.
      // The fraction is cut off, so 2.9 gives 2, and for int32_t 2147483647.5 still passes and
      // gives 2147483647.
      if (inRange) out = static_cast<T>(*d);
    }
    if (!inRange) {
      fail(corrupt("value for key \"" + key + "\" is out of range"));
      return 0;
    }
    return out;
  }
};

KeyedUnarchiver::KeyedUnarchiver() : impl_(std::make_unique<Impl>()) {}
KeyedUnarchiver::~KeyedUnarchiver() = default;

// Each call makes its own coder, so no error or depth carries over from an earlier decode.
Result<ArchiveValue> KeyedUnarchiver::unarchivedValueFromData(std::span<const uint8_t> data,
                                                              const ClassList& classes) {
  auto document = parseDocument(data);
  if (!document) return document.error();
  KeyedUnarchiver coder;
  // The document must reach its final place before conversion starts, since the property stack
  // keeps pointers into it.
  coder.impl_->document = std::move(*document);
  ArchiveValue root = coder.impl_->node(coder, coder.impl_->document[archive::kTopKey], classes, "root");
  // Checked before root is used, because a failed conversion returns null, which would look like a
  // valid null root.
  if (coder.impl_->error) return *coder.impl_->error;
  return root;
}

// Builds on the value form and then narrows the result, giving a null root and a root of another
// kind different error codes.
Result<std::shared_ptr<Archivable>> KeyedUnarchiver::unarchivedObjectOfClassesFromData(
    std::span<const uint8_t> data, const ClassList& classes) {
  auto root = unarchivedValueFromData(data, classes);
  if (!root) return root.error();
  if (root->isNull())
    return Error::described(kCocoaErrorDomain, kCoderValueNotFoundError, "archive root is null");
  if (auto* object = root->as<ArchiveValue::Object>()) return *object;
  return corrupt("archive root is not an object");
}

// Read errors are returned unchanged, so a missing file stays distinct from a corrupt one.
Result<ArchiveValue> KeyedUnarchiver::unarchiveValueFromFile(const std::filesystem::path& path,
                                                             const ClassList& classes) {
  auto data = readFile(path, kMaxArchiveBytes);
  if (!data) return data.error();
  return unarchivedValueFromData(*data, classes);
}

Result<std::shared_ptr<Archivable>> KeyedUnarchiver::unarchiveObjectOfClassesFromFile(
    const std::filesystem::path& path, const ClassList& classes) {
  auto data = readFile(path, kMaxArchiveBytes);
  if (!data) return data.error();
  return unarchivedObjectOfClassesFromData(*data, classes);
}

Error KeyedUnarchiver::rootTypeError(const std::string& className) {
  return corrupt("archive root of class \"" + className + "\" is not of the expected type");
}

// Outside an object this refers to a static empty string. Otherwise it refers into the name stack,
// so copy the name before decoding a nested object, which may move the stack's storage.
const std::string& KeyedUnarchiver::className() const {
  static const std::string none;
  return impl_->classNames.empty() ? none : impl_->classNames.back();
}

// True for a key stored as null, although the typed decoders treat that like a missing one.
bool KeyedUnarchiver::containsValueForKey(const std::string& key) const {
  return impl_->lookup(key) != nullptr;
}

int64_t KeyedUnarchiver::decodeInt64(const std::string& key) {
  return impl_->integer<int64_t>(*this, key);
}
int32_t KeyedUnarchiver::decodeInt32(const std::string& key) {
  return impl_->integer<int32_t>(*this, key);
}
// A stored negative number fails the whole decode here; it does not wrap or become zero.
uint64_t KeyedUnarchiver::decodeUInt64(const std::string& key) {
  return impl_->integer<uint64_t>(*this, key);
}

// A number counts as true when it is not zero, which includes NaN.
bool KeyedUnarchiver::decodeBool(const std::string& key) {
  auto v = impl_->scalar(*this, key, {"bool", archive::kInt, archive::kUInt, archive::kDouble}, "a bool");
  if (!v) return false;
  if (auto* b = v->as<bool>()) return *b;
  if (auto* i = v->as<int64_t>()) return *i != 0;
  if (auto* u = v->as<uint64_t>()) return *u != 0;
  if (auto* d = v->as<double>()) return *d != 0;
  return false;
}

// Integers beyond 2^53 may be rounded without an error: 9007199254740993 becomes 9007199254740992.
double KeyedUnarchiver::decodeDouble(const std::string& key) {
  auto v = impl_->scalar(*this, key, {archive::kDouble, archive::kInt, archive::kUInt, "bool"}, "a number");
  if (!v) return 0;
  if (auto* d = v->as<double>()) return *d;
  if (auto* i = v->as<int64_t>()) return static_cast<double>(*i);
  if (auto* u = v->as<uint64_t>()) return static_cast<double>(*u);
  if (auto* b = v->as<bool>()) return *b ? 1 : 0;
  return 0;
}

std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) {
  auto v = impl_->scalar(*this, key, {"string", archive::kRawString}, "a string");
  if (!v) return std::nullopt;
  // No null test is needed, because both accepted tags convert to std::string and scalar returns
  // nothing on failure. The decoders below rely on their tag lists in the same way.
  return *v->as<std::string>();
}

std::optional<std::vector<uint8_t>> KeyedUnarchiver::decodeBytes(const std::string& key) {
  auto v = impl_->scalar(*this, key, {archive::kBytes}, "bytes");
  if (!v) return std::nullopt;
  return *v->as<ArchiveValue::Bytes>();
}

std::optional<WallTime> KeyedUnarchiver::decodeDate(const std::string& key) {
  auto v = impl_->scalar(*this, key, {archive::kDate}, "a date");
  if (!v) return std::nullopt;
  return *v->as<WallTime>();
}

std::optional<json> KeyedUnarchiver::decodeJSON(const std::string& key) {
  auto v = impl_->scalar(*this, key, {archive::kJSON}, "a JSON value");
  if (!v) return std::nullopt;
  // The first dereference reaches the stored alternative, the second the JSON it points to.
  return **v->as<ArchiveValue::JSON>();
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeObjectOfClasses(const std::string& key,
                                                                   const ClassList& classes) {
  auto v = impl_->scalar(*this, key, {archive::kObject}, "an object", classes);
  if (!v) return nullptr;
  return *v->as<ArchiveValue::Object>();
}

// Accepts any tag, so there is no type mismatch to report. With an empty class list plain values
// still decode, but an object at any level inside fails the decode.
ArchiveValue KeyedUnarchiver::decodeValue(const std::string& key, const ClassList& classes) {
  const json* n = impl_->lookup(key);
  if (!n) return nullptr;
  ArchiveValue v = impl_->node(*this, *n, classes, key);
  return impl_->error ? ArchiveValue() : v;
}

void KeyedUnarchiver::typeMismatch(const std::string& key, const char* expected) {
  impl_->fail(corrupt("value for key \"" + key + "\" is not " + expected));
}

// Lets a decoder reject its input; the object it returns afterwards is discarded.
void KeyedUnarchiver::failWithError(const Error& error) {
  impl_->fail(error);
}
const std::optional<Error>& KeyedUnarchiver::error() const {
  return impl_->error;
}

}  // namespace platform
