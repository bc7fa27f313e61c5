#pragma once
// The JSON coding of the Forum V2 records. Unlike the older models' adaptor
// (webapi/KWJSONModel.h), which leaves a missing key alone, these records are
// strict: a required key that is missing, null or of the wrong type fails
// the whole record; an optional key reads as absent when missing or null
// and is written only when present; unknown keys are ignored. Numbers must
// be JSON numbers that fit the field exactly (no texts, no fractions),
// booleans JSON booleans, URLs texts that parse as URLs (never the empty
// text), UUIDs 8-4-4-4-12 hexadecimal texts.
//
// Points in time are kept in whole microseconds, so a time written to the
// device reads back as the same instant. They are seconds since 1970 on the
// web API and seconds since 2001 where the app writes records to the device:
// the epoch is the coder's choice (DecodeContext / EncodeOptions), as it is
// the encoder's date strategy, not the record's.
//
// A record declares `KW_JSON_MODEL(Record)` in its struct and defines
// `FORUMV2_JSON_SCHEMA(Record)` beside its coding functions
//   KWJSONReadError fv2Decode(const nlohmann::json&, Record&, const DecodeContext&);
//   void fv2Encode(const Record&, nlohmann::json&, const EncodeOptions&);
// so the web service base (webapi/WebService.h) sends and decodes it with the
// web API's epoch.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/UUID.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

// The decoder's own errors: what was wrong, at which coding path.
inline constexpr const char* kForumV2DecodingErrorDomain = "ForumV2DecodingError";
enum class ForumV2DecodingErrorCode : int64_t {
  typeMismatch = 0,   // a value of the wrong JSON type
  valueNotFound = 1,  // null where a value is required
  keyNotFound = 2,    // a required key is missing
  dataCorrupted = 3,  // right type, unusable value (range, URL, UUID, enumeration)
};
// User-info key of the coding path ("threads[2].author.avatar").
inline constexpr const char* kForumV2CodingPathKey = "codingPath";

// Where a value sits while it is decoded, and the date epoch of the decoder.
// Contexts chain to their parent on the stack; the path text is built only
// for an error.
class DecodeContext {
 public:
  explicit DecodeContext(KWDateEpoch dates = KWDateEpoch::Since1970) : dates_(dates) {}
  DecodeContext child(std::string_view key) const { return DecodeContext(this, key, 0, false); }
  DecodeContext element(size_t index) const { return DecodeContext(this, {}, index, true); }
  KWDateEpoch dates() const { return dates_; }
  std::string path() const;
  platform::Error error(ForumV2DecodingErrorCode code, std::string_view what) const;

 private:
  DecodeContext(const DecodeContext* parent, std::string_view key, size_t index, bool isIndex)
      : dates_(parent->dates_), parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}
  KWDateEpoch dates_;
  const DecodeContext* parent_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;
  bool isIndex_ = false;
};

struct EncodeOptions {
  KWDateEpoch dates = KWDateEpoch::Since1970;
};

// Scalars.
KWJSONReadError fv2Decode(const nlohmann::json& v, std::string& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, bool& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, uint64_t& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, uint32_t& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, int64_t& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, int32_t& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, platform::UUID& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, platform::WallTime& out, const DecodeContext& cx);
KWJSONReadError fv2Decode(const nlohmann::json& v, nlohmann::json& out, const DecodeContext& cx);

void fv2Encode(const std::string& v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(bool v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(uint64_t v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(uint32_t v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(int64_t v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(int32_t v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(const platform::UUID& v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(platform::WallTime v, nlohmann::json& out, const EncodeOptions& ex);
void fv2Encode(const nlohmann::json& v, nlohmann::json& out, const EncodeOptions& ex);

// URLs are kept as their text: a text that parses as a URL (never the empty
// text), written back unchanged.
KWJSONReadError fv2DecodeURL(const nlohmann::json& v, std::string& out, const DecodeContext& cx);

// A time as the coders keep it: rounded to whole microseconds.
platform::WallTime fv2Microseconds(platform::WallTime t);

namespace forumv2coding {
// Array access without the full JSON header in this one.
KWJSONReadError arraySize(const nlohmann::json& v, size_t& size, const DecodeContext& cx);
const nlohmann::json& elementAt(const nlohmann::json& v, size_t index);
bool isNull(const nlohmann::json& v);
void makeArray(nlohmann::json& out, size_t reserve);
nlohmann::json& appendElement(nlohmann::json& out);
}  // namespace forumv2coding

// Lists: every element must decode.
template <class T>
KWJSONReadError fv2Decode(const nlohmann::json& v, std::vector<T>& out, const DecodeContext& cx) {
  size_t n = 0;
  if (auto e = forumv2coding::arraySize(v, n, cx)) return e;
  std::vector<T> items;
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& element = forumv2coding::elementAt(v, i);
    DecodeContext ecx = cx.element(i);
    if (forumv2coding::isNull(element))
      return ecx.error(ForumV2DecodingErrorCode::valueNotFound, "null element");
    T item{};
    if (auto e = fv2Decode(element, item, ecx)) return e;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return std::nullopt;
}

// Lists read element by element through a SafeDecodableObject: an element
// that does not decode is dropped, the others keep their order. Only the
// list itself (a JSON array) is required.
template <class T>
KWJSONReadError fv2DecodeLenient(const nlohmann::json& v, std::vector<T>& out, const DecodeContext& cx) {
  size_t n = 0;
  if (auto e = forumv2coding::arraySize(v, n, cx)) return e;
  std::vector<T> items;
  for (size_t i = 0; i < n; ++i) {
    T item{};
    if (fv2Decode(forumv2coding::elementAt(v, i), item, cx.element(i))) continue;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return std::nullopt;
}

template <class T>
void fv2Encode(const std::vector<T>& v, nlohmann::json& out, const EncodeOptions& ex) {
  forumv2coding::makeArray(out, v.size());
  for (const auto& item : v) fv2Encode(item, forumv2coding::appendElement(out), ex);
}

// The keys of one JSON object, read in order; the first failure sticks and
// the later reads do nothing.
class ObjectReader {
 public:
  ObjectReader(const nlohmann::json& v, const DecodeContext& cx);

  template <class T>
  ObjectReader& required(std::string_view key, T& out) {
    if (const nlohmann::json* v = requiredValue(key)) {
      error_ = fv2Decode(*v, out, cx_.child(key));
    }
    return *this;
  }
  ObjectReader& requiredURL(std::string_view key, std::string& out);
  // Missing or null: absent.
  ObjectReader& optionalURL(std::string_view key, std::optional<std::string>& out);
  // Missing: absent; a present null fails.
  ObjectReader& optionalURLNotNull(std::string_view key, std::optional<std::string>& out);
  // Missing or null: absent.
  template <class T>
  ObjectReader& optional(std::string_view key, std::optional<T>& out) {
    if (error_) return *this;
    const nlohmann::json* v = find(key);
    if (!v || forumv2coding::isNull(*v)) {
      out.reset();
      return *this;
    }
    T value{};
    error_ = fv2Decode(*v, value, cx_.child(key));
    if (!error_) out = std::move(value);
    return *this;
  }
  // Missing: absent; a present null fails.
  template <class T>
  ObjectReader& optionalNotNull(std::string_view key, std::optional<T>& out) {
    if (error_) return *this;
    if (!find(key)) {
      out.reset();
      return *this;
    }
    T value{};
    if (const nlohmann::json* v = requiredValue(key)) {
      error_ = fv2Decode(*v, value, cx_.child(key));
      if (!error_) out = std::move(value);
    }
    return *this;
  }
  template <class T>
  ObjectReader& lenientList(std::string_view key, std::vector<T>& out) {
    if (const nlohmann::json* v = requiredValue(key)) {
      error_ = fv2DecodeLenient(*v, out, cx_.child(key));
    }
    return *this;
  }

  // The value of a present key (null included), or nullptr.
  const nlohmann::json* find(std::string_view key) const;
  // The value of a required key; nullptr (and the error set) when it is
  // missing or null, or after an earlier failure.
  const nlohmann::json* requiredValue(std::string_view key);
  void fail(platform::Error error) {
    if (!error_) error_ = std::move(error);
  }
  const DecodeContext& context() const { return cx_; }
  KWJSONReadError finish() { return std::move(error_); }

 private:
  const nlohmann::json* object_ = nullptr;
  const DecodeContext& cx_;
  KWJSONReadError error_;
};

// The keys of one JSON object, written.
class ObjectWriter {
 public:
  ObjectWriter(nlohmann::json& out, const EncodeOptions& ex);
  template <class T>
  ObjectWriter& put(std::string_view key, const T& v) {
    fv2Encode(v, slot(key), ex_);
    return *this;
  }
  template <class T>
  ObjectWriter& putIf(std::string_view key, const std::optional<T>& v) {
    if (v) put(key, *v);
    return *this;
  }
  nlohmann::json& slot(std::string_view key);
  const EncodeOptions& options() const { return ex_; }

 private:
  nlohmann::json& out_;
  const EncodeOptions& ex_;
};

// Bytes to a record: JSON with a nesting cap (platform/foundation/BoundedJSON.h),
// then the record. Not JSON: ForumV2DecodingError dataCorrupted.
KWJSONReadError fv2ParseBytes(std::span<const uint8_t> bytes, nlohmann::json& out);
// The JSON's compact text; nullopt when a text in it is not UTF-8.
std::optional<std::string> fv2JSONText(const nlohmann::json& v);

// The property that hands the whole JSON object to the record's own coding.
template <class M>
KWJSONProperty fv2WholeObjectProperty() {
  KWJSONProperty p;  // no keys: the adaptor passes the object itself
  p.read = [](const nlohmann::json* value, void* model) -> KWJSONReadError {
    DecodeContext cx;
    if (!value) return cx.error(ForumV2DecodingErrorCode::valueNotFound, "null record");
    return fv2Decode(*value, *static_cast<M*>(model), cx);
  };
  p.write = [](const void* model, nlohmann::json& out) {
    fv2Encode(*static_cast<const M*>(model), out, EncodeOptions{});
    return true;
  };
  return p;
}

// Declares a record's two coding functions.
#define FORUMV2_CODING(Record)                                                              \
  KWJSONReadError fv2Decode(const nlohmann::json& v, Record& out, const DecodeContext& cx); \
  void fv2Encode(const Record& v, nlohmann::json& out, const EncodeOptions& ex);

#define FORUMV2_JSON_SCHEMA(Model)                                                                   \
  const ::tolvan::KWJSONSchema& Model::jsonSchema() {                                                \
    static const ::tolvan::KWJSONSchema schema(#Model, {::tolvan::fv2WholeObjectProperty<Model>()}); \
    return schema;                                                                                   \
  }

}  // namespace tolvan
