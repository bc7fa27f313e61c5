/*
 * Checks JSON values against the field types of the Forum V2 records and writes such fields back
 * as JSON. A record's decoder reads its keys through ObjectReader, which calls the fv2Decode
 * overload for the field's type with a child DecodeContext. Success is nullopt; a failure carries
 * the path put together from the chain of contexts. For encoding, ObjectWriter hands out slots of
 * a new object, which the fv2Encode overloads fill. Contexts, readers and writers only point to
 * their parents and JSON values, so those must outlive them.
 */
#include "forumv2/ForumV2Coding.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/URL.h"

namespace tolvan {
namespace {

using nlohmann::json;
using Code = ForumV2DecodingErrorCode;

// Microseconds from 1970-01-01 to 2001-01-01 (UTC).
constexpr int64_t kMicros1970To2001 = 978307200LL * 1000000LL;
// Beyond this many seconds from either epoch a time does not fit the clock.
constexpr double kLargestSeconds = 9.0e9;
// This is 9.0e18 nanoseconds, just under the signed 64-bit limit of about 9.22e18.
constexpr int64_t kLargestMicros = 9000000000LL * 1000000LL;

const char* typeName(const json& v) {
  return v.type_name();
}

// Null gets its own code here, so the scalar, array and object checks that end in this function
// report it alike.
KWJSONReadError typeMismatch(const json& v, const DecodeContext& cx, std::string_view expected) {
  if (v.is_null()) return cx.error(Code::valueNotFound, std::string("expected ") + std::string(expected));
  return cx.error(Code::typeMismatch,
                  std::string("expected ") + std::string(expected) + ", found " + typeName(v));
}

// A whole JSON number in [min, max]; fractions, texts and values out of range fail.
KWJSONReadError readWhole(const json& v, const DecodeContext& cx, bool isSigned, uint64_t maxMagnitude,
                          int64_t& s, uint64_t& u) {
  // This test must come first: is_number_integer() is also true for unsigned numbers, and reading
  // one above 2^63 - 1 as int64_t would make it negative.
  if (v.is_number_unsigned()) {
    u = v.get<uint64_t>();
    if (u > maxMagnitude) return cx.error(Code::dataCorrupted, "number does not fit");
    s = static_cast<int64_t>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    // JSON built in code from a signed integer keeps the signed type even when the value is not
    // negative.
    if (i >= 0) {
      u = static_cast<uint64_t>(i);
      if (u > maxMagnitude) return cx.error(Code::dataCorrupted, "number does not fit");
      s = i;
      return std::nullopt;
    }
    if (!isSigned) return cx.error(Code::dataCorrupted, "negative number for an unsigned field");
    // maxMagnitude is the largest positive value; the smallest is -(max + 1).
    if (i < 0 && static_cast<uint64_t>(-(i + 1)) > maxMagnitude) {
      // Adding 1 before negating avoids overflow at the smallest int64_t. For int32_t, -2147483648
      // gives 2147483647 and passes; -2147483649 gives 2147483648 and ends here.
      return cx.error(Code::dataCorrupted, "number does not fit");
    }
    s = i;
    u = static_cast<uint64_t>(i);
    return std::nullopt;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Only the value counts, not its spelling: 5.0 reads as 5, while 1.5 fails.
    if (!std::isfinite(d) || std::trunc(d) != d) return cx.error(Code::dataCorrupted, "not a whole number");
    const double limit = static_cast<double>(maxMagnitude);
    if (d < 0) {
      // For int32_t, -2147483648.0 passes and -2147483649.0 fails. For int64_t the limit has
      // already rounded to 2^63, and adding 1 does not change it, so -2^63 still passes.
      if (!isSigned || -d > limit + 1) return cx.error(Code::dataCorrupted, "number does not fit");
      s = static_cast<int64_t>(d);
      u = static_cast<uint64_t>(s);
      return std::nullopt;
    }
    // A double equal to 2^64 or 2^63 rounds the limit up; compare strictly.
    if (d >= limit + 1 || d > limit) return cx.error(Code::dataCorrupted, "number does not fit");
    u = static_cast<uint64_t>(d);
    s = static_cast<int64_t>(u);
    return std::nullopt;
  }
  return typeMismatch(v, cx, "a number");
}

template <class I>
KWJSONReadError readInteger(const json& v, I& out, const DecodeContext& cx) {
  int64_t s = 0;
  uint64_t u = 0;
  constexpr bool isSigned = std::is_signed_v<I>;
  constexpr uint64_t max = static_cast<uint64_t>(std::numeric_limits<I>::max());
  if (auto e = readWhole(v, cx, isSigned, max, s, u)) return e;
  // For a uint64_t above 2^63 - 1, s has wrapped to a negative number, so unsigned fields must
  // take u.
  out = isSigned ? static_cast<I>(s) : static_cast<I>(u);
  return std::nullopt;
}

}  // namespace

// Collects the contexts from the value up to the root, then writes them in reverse. The root has
// no parent and adds nothing. Key "threads", index 2 and key "author" give "threads[2].author"; a
// failure at the root gives an empty path.
std::string DecodeContext::path() const {
  std::vector<const DecodeContext*> chain;
  for (const DecodeContext* c = this; c && c->parent_; c = c->parent_) chain.push_back(c);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex_) {
      text += "[" + std::to_string((*it)->index_) + "]";
    } else {
      if (!text.empty()) text += ".";
      text += (*it)->key_;
    }
  }
  return text;
}

// The path is both the prefix of the message and a separate user-info entry. At the root the
// message stands without a prefix.
platform::Error DecodeContext::error(ForumV2DecodingErrorCode code, std::string_view what) const {
  const std::string where = path();
  json info = {{platform::kLocalizedDescriptionKey,
                where.empty() ? std::string(what) : where + ": " + std::string(what)},
               {kForumV2CodingPathKey, where}};
  return platform::Error(kForumV2DecodingErrorDomain, static_cast<int64_t>(code), info);
}

KWJSONReadError fv2Decode(const json& v, std::string& out, const DecodeContext& cx) {
  if (!v.is_string()) return typeMismatch(v, cx, "a text");
  out = v.get_ref<const std::string&>();
  return std::nullopt;
}
KWJSONReadError fv2Decode(const json& v, bool& out, const DecodeContext& cx) {
  if (!v.is_boolean()) return typeMismatch(v, cx, "a boolean");
  out = v.get<bool>();
  return std::nullopt;
}
KWJSONReadError fv2Decode(const json& v, uint64_t& out, const DecodeContext& cx) {
  return readInteger(v, out, cx);
}
KWJSONReadError fv2Decode(const json& v, uint32_t& out, const DecodeContext& cx) {
  return readInteger(v, out, cx);
}
KWJSONReadError fv2Decode(const json& v, int64_t& out, const DecodeContext& cx) {
  return readInteger(v, out, cx);
}
KWJSONReadError fv2Decode(const json& v, int32_t& out, const DecodeContext& cx) {
  return readInteger(v, out, cx);
}
KWJSONReadError fv2DecodeURL(const json& v, std::string& out, const DecodeContext& cx) {
  if (!v.is_string()) return typeMismatch(v, cx, "a URL text");
  // The parsed URL serves only as a check; the original text is what gets stored.
  auto url = platform::URL::parse(v.get_ref<const std::string&>());
  if (!url) return cx.error(Code::dataCorrupted, "invalid URL string");
  out = v.get_ref<const std::string&>();
  return std::nullopt;
}
KWJSONReadError fv2Decode(const json& v, platform::UUID& out, const DecodeContext& cx) {
  if (!v.is_string()) return typeMismatch(v, cx, "a UUID text");
  auto uuid = platform::UUID::fromString(v.get_ref<const std::string&>());
  if (!uuid) return cx.error(Code::dataCorrupted, "invalid UUID string");
  out = *uuid;
  return std::nullopt;
}
KWJSONReadError fv2Decode(const json& v, platform::WallTime& out, const DecodeContext& cx) {
  if (!v.is_number()) return typeMismatch(v, cx, "a number of seconds");
  const double seconds = v.get<double>();
  // This check comes before the conversion because llround has no usable result for NaN, infinity
  // or a value too large for its type.
  if (!std::isfinite(seconds) || std::fabs(seconds) > kLargestSeconds) {
    return cx.error(Code::dataCorrupted, "point in time out of range");
  }
  // Many decimal fractions have no exact double, so the product is rounded; cutting it off could
  // lose a microsecond.
  int64_t micros = std::llround(seconds * 1e6);
  if (cx.dates() == KWDateEpoch::Since2001) micros += kMicros1970To2001;
  // The clock counts nanoseconds from 1970 in 64 bits.
  if (std::llabs(micros) > kLargestMicros) return cx.error(Code::dataCorrupted, "point in time out of range");
  out = platform::WallTime(std::chrono::microseconds(micros));
  return std::nullopt;
}
KWJSONReadError fv2Decode(const json& v, json& out, const DecodeContext&) {
  // Any JSON is taken as it stands, null included; ObjectReader and the strict list decoder turn
  // null away before they get here.
  out = v;
  return std::nullopt;
}

void fv2Encode(const std::string& v, json& out, const EncodeOptions&) {
  out = v;
}
void fv2Encode(bool v, json& out, const EncodeOptions&) {
  out = v;
}
void fv2Encode(uint64_t v, json& out, const EncodeOptions&) {
  out = v;
}
void fv2Encode(uint32_t v, json& out, const EncodeOptions&) {
  out = static_cast<uint64_t>(v);
}
void fv2Encode(int64_t v, json& out, const EncodeOptions&) {
  out = v;
}
void fv2Encode(int32_t v, json& out, const EncodeOptions&) {
  out = static_cast<int64_t>(v);
}
void fv2Encode(const platform::UUID& v, json& out, const EncodeOptions&) {
  out = v.string();
}
void fv2Encode(platform::WallTime v, json& out, const EncodeOptions& ex) {
  // Rounding comes before the epoch shift, so the shift is exact whole-number arithmetic. A time
  // before 2001 comes out negative with that epoch: one second before it is -1.0.
  int64_t micros = std::chrono::round<std::chrono::microseconds>(v.time_since_epoch()).count();
  if (ex.dates == KWDateEpoch::Since2001) micros -= kMicros1970To2001;
  out = static_cast<double>(micros) / 1e6;
}
void fv2Encode(const json& v, json& out, const EncodeOptions&) {
  out = v;
}

// Rounds just as the WallTime encoder does, so a time can be brought to the written precision
// before it is compared with a decoded one.
platform::WallTime fv2Microseconds(platform::WallTime t) {
  return platform::WallTime(std::chrono::round<std::chrono::microseconds>(t.time_since_epoch()));
}

namespace forumv2coding {
KWJSONReadError arraySize(const json& v, size_t& size, const DecodeContext& cx) {
  if (!v.is_array()) return typeMismatch(v, cx, "an array");
  size = v.size();
  return std::nullopt;
}
// The index must be below the size from arraySize, since this access has no bounds check.
const json& elementAt(const json& v, size_t index) {
  return v[index];
}
bool isNull(const json& v) {
  return v.is_null();
}
void makeArray(json& out, size_t reserve) {
  out = json::array();
  out.get_ref<json::array_t&>().reserve(reserve);
}
// Appends a null for the caller to overwrite in place. The reference must be used before the next
// append, which may move the elements if the reserved room runs out.
json& appendElement(json& out) {
  out.push_back(nullptr);
  return out.back();
}
}  // namespace forumv2coding

ObjectReader::ObjectReader(const json& v, const DecodeContext& cx) : cx_(cx) {
  if (v.is_object()) {
    object_ = &v;
  } else {
    // With the error set from the start and object_ left null, the reads that follow do nothing
    // and finish() returns this error.
    error_ = typeMismatch(v, cx, "an object");
  }
}

const json* ObjectReader::find(std::string_view key) const {
  if (!object_) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

// The error path ends in the key itself, even a missing one: a first category without a name is
// reported at "category_list[0].name".
const json* ObjectReader::requiredValue(std::string_view key) {
  if (error_) return nullptr;
  const json* v = find(key);
  if (!v) {
    error_ = cx_.child(key).error(Code::keyNotFound, "missing key");
    return nullptr;
  }
  if (v->is_null()) {
    error_ = cx_.child(key).error(Code::valueNotFound, "null value");
    return nullptr;
  }
  return v;
}

ObjectReader& ObjectReader::requiredURL(std::string_view key, std::string& out) {
  // The assignment cannot hide an earlier error, because requiredValue returns nullptr once one is
  // set.
  if (const json* v = requiredValue(key)) error_ = fv2DecodeURL(*v, out, cx_.child(key));
  return *this;
}

ObjectReader& ObjectReader::optionalURL(std::string_view key, std::optional<std::string>& out) {
  if (error_) return *this;
  const json* v = find(key);
  if (!v || v->is_null()) {
    // Clearing the field keeps a reused record from holding on to its former value.
    out.reset();
    return *this;
  }
  // Decoding into a local text leaves out as it was when the URL is refused.
  std::string text;
  error_ = fv2DecodeURL(*v, text, cx_.child(key));
  if (!error_) out = std::move(text);
  return *this;
}

ObjectReader& ObjectReader::optionalURLNotNull(std::string_view key, std::optional<std::string>& out) {
  if (error_) return *this;
  // A missing key has to be sorted out first, because requiredValue would report it as an error;
  // after that it can only object to null.
  if (!find(key)) {
    out.reset();
    return *this;
  }
  std::string text;
  if (const json* v = requiredValue(key)) {
    error_ = fv2DecodeURL(*v, text, cx_.child(key));
    if (!error_) out = std::move(text);
  }
  return *this;
}

ObjectWriter::ObjectWriter(json& out, const EncodeOptions& ex) : out_(out), ex_(ex) {
  // Whatever out held is dropped, so a record that writes no keys still becomes an empty object.
  out_ = json::object();
}

json& ObjectWriter::slot(std::string_view key) {
  // A new key is created as null and then filled by the caller. Writing the same key twice leaves
  // the later value.
  return out_[std::string(key)];
}

KWJSONReadError fv2ParseBytes(std::span<const uint8_t> bytes, json& out) {
  auto parsed = platform::parseBoundedJSON(bytes);
  // The fresh root context gives this error an empty path, as no record has been entered yet.
  if (!parsed) return DecodeContext().error(Code::dataCorrupted, "the data is not valid JSON");
  out = std::move(*parsed);
  return std::nullopt;
}

std::optional<std::string> fv2JSONText(const json& v) {
  try {
    // dump() throws a type_error on text that is not valid UTF-8; other exceptions, such as
    // running out of memory, still reach the caller.
    return v.dump();
  } catch (const json::type_error&) {
    return std::nullopt;
  }
}

}  // namespace tolvan
