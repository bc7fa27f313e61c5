/*
 * Maps JSON to models and back by walking a schema, a list of properties that each carry a key
 * path, a read and a write function. Bytes pass through parse, then modelFromJSONDictionary finds
 * each property's value and hands it to the property's read. The kwjson readers convert single
 * values and return an empty optional on success; nested models come back into the adaptor through
 * readModel. Writing walks the same schema the other way and builds the nested objects as it goes.
 * No state is kept between calls, and the first error ends a decode with the model partly filled.
 */
#include "webapi/KWJSONAdaptor.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/JSONCopy.h"
#include "util/Collections.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Seconds from 1970-01-01 to 2001-01-01 (UTC).
constexpr double kSeconds1970To2001 = 978307200.0;
// Beyond this many seconds from 1970 a date does not fit the clock's nanosecond count.
constexpr double kLargestSeconds = 9.0e9;

// What an error says of a value: its kind, never the value itself, which
// may be a secret of the reply (a token, a code) and errors reach logs.
std::string valueText(const json* v) {
  if (!v || v->is_null()) return "(null)";
  switch (v->type()) {
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    default:
      return "a number";
  }
}

// Replaces the first "%@" only; a format without one comes back unchanged.
std::string jsonAdaptorFill(std::string_view format, const std::string& value) {
  std::string out(format);
  if (auto at = out.find("%@"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// Callers pass fixed text or a schema's model name, so no content of the reply gets into the
// message.
platform::Error invalidDictionary(std::string_view what) {
  return platform::Error::described(kKWJSONAdaptorErrorDomain, kKWJSONAdaptorErrorInvalidJSONDictionary,
                                    std::string("Invalid JSON dictionary: ") + std::string(what));
}

// The result is a view into the caller's text and lives only as long as that text. The cast to
// unsigned char matters because isspace is undefined for negative values, which bytes above 0x7F
// may give.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Reads the whole text as a number in the C locale: an optional sign, digits,
// an optional fraction and exponent. Whole numbers keep their integer value.
bool parseNumberText(std::string_view text, bool wholeOnly, KWNumber& out) {
  // Tries int64, then uint64, then double, so a number keeps the most exact kind that holds it:
  // "7" is Signed, "18446744073709551615" overflows int64 and becomes Unsigned, "12.5" becomes
  // Real. `out` is set only on success.
  text = trimmed(text);
  // from_chars takes no leading plus sign, so one is removed by hand; a second one is refused
  // below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int64_t i = 0;
  // from_chars also succeeds on a mere prefix. Without the test against `last`, "12abc" would read
  // as 12 and "12.5" would stop here as 12.
  if (auto [p, ec] = std::from_chars(first, last, i); ec == std::errc() && p == last) {
    out = KWNumber{KWNumber::Kind::Signed, i, 0, 0};
    return true;
  }
  uint64_t u = 0;
  if (auto [p, ec] = std::from_chars(first, last, u); ec == std::errc() && p == last) {
    out = KWNumber{KWNumber::Kind::Unsigned, 0, u, 0};
    return true;
  }
  // With wholeOnly even "7.0" and "1e3" are refused, since only plain digits with a sign got this
  // far as integers.
  if (wholeOnly) return false;
  double d = 0;
  auto [p, ec] = std::from_chars(first, last, d, std::chars_format::general);
  // from_chars accepts "inf" and "nan" as doubles, so finiteness needs its own test.
  if (ec != std::errc() || p != last || !std::isfinite(d)) return false;
  out = KWNumber{KWNumber::Kind::Real, 0, 0, d};
  return true;
}

// The leading number of a text, 0 when there is none (a lenient "doubleValue").
double leadingDouble(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double d = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
  // Text after the number is ignored, so "100abc" gives 100. "abc" and an overflowing "1e999" both
  // give 0.
  return ec == std::errc() ? d : 0;
}

// Needs a number or a boolean, as get<double> throws on other kinds. The unsigned test comes first
// because is_number_integer is also true for unsigned values, and those above the int64 range
// would change value in the Signed branch.
KWNumber numberOf(const json& v) {
  if (v.is_number_unsigned()) return KWNumber{KWNumber::Kind::Unsigned, 0, v.get<uint64_t>(), 0};
  if (v.is_number_integer()) return KWNumber{KWNumber::Kind::Signed, v.get<int64_t>(), 0, 0};
  if (v.is_boolean()) return KWNumber{KWNumber::Kind::Signed, v.get<bool>() ? 1 : 0, 0, 0};
  return KWNumber{KWNumber::Kind::Real, 0, 0, v.get<double>()};
}

// The value at the key path: found (maybe null), missing (nullptr with ok), or an error.
KWJSONReadError valueAtKeys(const json& object, const std::vector<std::string>& keys, const json*& found) {
  // Follows one key per level and returns a pointer into `object`, which must outlive it. For
  // {"user":{"name":"Ava"}} and the keys user, name it ends at "Ava".
  const json* current = &object;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!current->is_object()) {
      // A null on the way counts as a missing member, so {"user":null} leaves the property alone
      // while {"user":3} is an error.
      if (current->is_null()) {
        found = nullptr;
        return std::nullopt;
      }
      return invalidDictionary("key path runs through a value that is not an object");
    }
    auto it = current->find(keys[i]);
    if (it == current->end()) {
      found = nullptr;
      return std::nullopt;
    }
    current = &*it;
  }
  found = current;
  return std::nullopt;
}

// Creates the objects along the path as needed. Existing objects are kept, so "a.b" and "a.c" end
// up in the same "a".
json& memberAt(json& object, const std::vector<std::string>& keys) {
  json* current = &object;
  for (const auto& key : keys) {
    // Indexing a string or number by key throws, so anything that is not an object is replaced
    // here, and a scalar written earlier at that place is lost.
    if (!current->is_object()) *current = json::object();
    current = &(*current)[key];
  }
  return *current;
}

}  // namespace

KWJSONSchema::KWJSONSchema(std::string modelName, std::vector<KWJSONProperty> properties)
    : modelName_(std::move(modelName)), properties_(std::move(properties)) {}

platform::Error KWJSONAdaptor::transformerError(std::string_view description, std::string_view reason,
                                                const json* input) {
  // The input entry holds only the kind of the value from valueText, or an empty string when the
  // value is null or missing.
  json info = {{platform::kLocalizedDescriptionKey, description},
               {kKWLocalizedFailureReasonKey, reason},
               {kKWTransformerInputValueKey, input && !input->is_null() ? valueText(input) : std::string()}};
  return platform::Error(kKWTransformerErrorDomain, kKWTransformerErrorInvalidInput, info);
}

namespace kwjson {

// "a.b.c" gives three keys and "id" gives one. Empty parts are kept, so the result has at least
// one entry even for an empty path. A member whose own name holds a dot cannot be reached.
std::vector<std::string> splitKeyPath(std::string_view keyPath) {
  std::vector<std::string> keys;
  size_t start = 0;
  while (true) {
    size_t dot = keyPath.find('.', start);
    keys.emplace_back(
        keyPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return keys;
}

// Numbers and booleans are accepted as text; null, missing, objects and arrays are errors.
KWJSONReadError readString(const json* v, std::string& out) {
  if (v && v->is_string()) {
    out = v->get_ref<const std::string&>();
    return std::nullopt;
  }
  if (v && v->is_number_integer()) {
    out = v->dump();
    return std::nullopt;
  }
  if (v && v->is_number_float()) {
    const double d = v->get<double>();
    // A whole double is printed without its fraction, so 7.0 gives "7" where dump would give
    // "7.0". The 1e15 limit also keeps the cast within int64; 12.5 goes through dump.
    out = (std::floor(d) == d && std::fabs(d) < 1e15) ? std::to_string(static_cast<int64_t>(d)) : v->dump();
    return std::nullopt;
  }
  if (v && v->is_boolean()) {
    out = v->get<bool>() ? "1" : "0";
    return std::nullopt;
  }
  return KWJSONAdaptor::transformerError(
      "Could not convert value to NSString",
      jsonAdaptorFill("Expected an NSString or NSNumber, got: %@.", valueText(v)), v);
}

KWJSONReadError readNumber(const json* v, KWNumber& out) {
  if (v && (v->is_number() || v->is_boolean())) {
    out = numberOf(*v);
    return std::nullopt;
  }
  if (v && v->is_string()) {
    const auto& text = v->get_ref<const std::string&>();
    // Only a truly empty string counts as the default number. A string of blanks goes on to
    // parseNumberText and is refused.
    if (text.empty()) {
      out = KWNumber{};
      return std::nullopt;
    }
    if (parseNumberText(text, false, out)) return std::nullopt;
    return KWJSONAdaptor::transformerError("Could not convert NSString to NSNumber",
                                           jsonAdaptorFill("Expected string number, got: %@.", valueText(v)),
                                           v);
  }
  return KWJSONAdaptor::transformerError(
      "Could not convert value to NSNumber",
      jsonAdaptorFill("Expected an NSString or NSNumber, got: %@.", valueText(v)), v);
}

// Stricter than readNumber: the value must be a string, so a JSON number 4 is a wrong result while
// "4" is read.
KWJSONReadError readNumberText(const json* v, bool wholeOnly, KWNumber& out) {
  if (!v || !v->is_string()) return KWErrorUtility::wrongResultError();
  if (parseNumberText(v->get_ref<const std::string&>(), wholeOnly, out)) return std::nullopt;
  return KWJSONAdaptor::transformerError("Could not convert NSString to NSNumber",
                                         jsonAdaptorFill("Expected numeric string, got: %@.", valueText(v)),
                                         v);
}

// Strings are refused, even "true" or "1". A float is compared as a double, so 0.5 is true and not
// cut to 0 first.
KWJSONReadError readBool(const json* v, bool& out) {
  if (v && v->is_boolean()) {
    out = v->get<bool>();
    return std::nullopt;
  }
  if (v && v->is_number()) {
    out = v->is_number_float() ? v->get<double>() != 0
                               : (v->is_number_unsigned() ? v->get<uint64_t>() != 0 : v->get<int64_t>() != 0);
    return std::nullopt;
  }
  return KWJSONAdaptor::transformerError("Could not convert value to BOOL",
                                         jsonAdaptorFill("Expected an NSNumber, got: %@.", valueText(v)), v);
}

// Stores into `s` when isSigned is true and into `u` otherwise; the other one is left untouched.
// Both limits are exclusive powers of two, which a double holds exactly: for 32 bits they are
// 2147483648 and 4294967296. A `break` in the switch leads to the wrong-result error at the end.
KWJSONReadError integerFromNumber(const KWNumber& n, bool isSigned, int bits, int64_t& s, uint64_t& u) {
  const double maxSigned = std::ldexp(1.0, bits - 1);
  const double maxUnsigned = std::ldexp(1.0, bits);
  switch (n.kind) {
    case KWNumber::Kind::Signed:
      if (isSigned) {
        // The range test is skipped for 64 bits because 2^63 does not fit int64_t and the cast
        // would be undefined; an int64 fits there anyway. For 32 bits, 4294967296 is refused.
        if (bits < 64 && (n.i >= static_cast<int64_t>(maxSigned) || n.i < -static_cast<int64_t>(maxSigned)))
          break;
        s = n.i;
        return std::nullopt;
      }
      if (n.i < 0 || (bits < 64 && static_cast<uint64_t>(n.i) >= static_cast<uint64_t>(maxUnsigned))) break;
      u = static_cast<uint64_t>(n.i);
      return std::nullopt;
    case KWNumber::Kind::Unsigned:
      if (isSigned) {
        // No test of `bits` is needed here, since 2^63 still fits uint64_t. The unsigned limit
        // below reaches 2^64 and does need one.
        if (n.u >= static_cast<uint64_t>(maxSigned)) break;
        s = static_cast<int64_t>(n.u);
        return std::nullopt;
      }
      if (bits < 64 && n.u >= static_cast<uint64_t>(maxUnsigned)) break;
      u = n.u;
      return std::nullopt;
    case KWNumber::Kind::Real:
      // A fraction is no whole number: it is refused like a value out of
      // range, never truncated into an id or a count.
      if (isSigned) {
        auto whole = wholeInt64(n.d);
        if (!whole || (bits < 64 && (*whole >= static_cast<int64_t>(maxSigned) ||
                                     *whole < -static_cast<int64_t>(maxSigned))))
          break;
        s = *whole;
        return std::nullopt;
      } else {
        auto whole = wholeUInt64(n.d);
        if (!whole || (bits < 64 && *whole >= static_cast<uint64_t>(maxUnsigned))) break;
        u = *whole;
        return std::nullopt;
      }
  }
  // A number the property cannot hold is a wrong result, not a wrapped value.
  return KWErrorUtility::wrongResultError();
}

KWJSONReadError readDate(const json* v, KWDateEpoch epoch, platform::WallTime& out) {
  double seconds = 0;
  if (v && (v->is_number() || v->is_boolean())) {
    KWNumber n = numberOf(*v);
    toReal(n, seconds);
  } else if (v && v->is_string()) {
    // Lenient on purpose of the format: "100" gives 100 seconds, and text without a leading number
    // gives 0, the start of the chosen epoch.
    seconds = leadingDouble(v->get_ref<const std::string&>());
  } else {
    return KWErrorUtility::wrongResultError();
  }
  // The shift comes before the range test because the limit counts from 1970. A value of 100 since
  // 2001 becomes 978307300.
  if (epoch == KWDateEpoch::Since2001) seconds += kSeconds1970To2001;
  // 9.0e9 seconds are 9.0e18 nanoseconds, just under the int64 maximum of about 9.22e18. Casting a
  // larger or non-finite value would be undefined.
  if (!std::isfinite(seconds) || std::fabs(seconds) > kLargestSeconds)
    return KWErrorUtility::wrongResultError();
  out = platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(seconds)));
  return std::nullopt;
}

// Has no error result: a value that gives no colour leaves `out` empty, and the rest of the model
// still decodes.
void readColor(const json* v, std::optional<platform::Color>& out) {
  out.reset();
  if (!v) return;
  if (v->is_number()) {
    KWNumber n = numberOf(*v);
    int64_t whole = 0;
    uint64_t unused = 0;
    // A returned error means a fraction or a number beyond int64, and `out` stays empty.
    if (integerFromNumber(n, true, 64, whole, unused)) return;
    // Only the low 24 bits count: 16711680 is 0xFF0000, which is red.
    out = platform::Color::fromRGBHex(static_cast<uint32_t>(whole & 0xFFFFFF));
  } else if (v->is_string()) {
    out = platform::Color::fromHex(v->get_ref<const std::string&>());
  }
}

// A missing value clears `out` and succeeds, while a malformed one is an error and leaves `out` as
// it was.
KWJSONReadError readURL(const json* v, std::optional<platform::URL>& out) {
  if (!v) {
    out.reset();
    return std::nullopt;
  }
  if (!v->is_string()) {
    return KWJSONAdaptor::transformerError("Could not convert string to URL",
                                           jsonAdaptorFill("Expected an NSString, got: %@.", valueText(v)),
                                           v);
  }
  std::string_view text = v->get_ref<const std::string&>();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  auto url = platform::URL::parse(text);
  if (!url) {
    return KWJSONAdaptor::transformerError("Could not convert string to URL",
                                           jsonAdaptorFill("Input URL string %@ was malformed", valueText(v)),
                                           v);
  }
  out = std::move(url);
  return std::nullopt;
}

KWJSONReadError readRaw(const json* v, json& out) {
  // A raw member may nest as deep as the parse allowed; the copy keeps it off the stack.
  out = v ? platform::copyJSON(*v) : json();
  return std::nullopt;
}

// Tests the form first, so a nested value that is not an object gives a wrong-result error and not
// the code 3 error of modelFromJSONDictionary.
KWJSONReadError readModel(const json* v, const KWJSONSchema& schema, void* model) {
  if (!v || !v->is_object()) return KWErrorUtility::wrongResultError();
  return KWJSONAdaptor::modelFromJSONDictionary(*v, schema, model);
}

KWJSONReadError readArray(const json* v, const std::function<KWJSONReadError(const json*)>& element) {
  if (!v || !v->is_array()) return KWErrorUtility::wrongResultError();
  for (const auto& e : *v) {
    // A null element reaches the callback as nullptr, the same convention the properties use.
    // Elements handled before a failure are not undone.
    if (auto err = element(e.is_null() ? nullptr : &e)) return err;
  }
  return std::nullopt;
}

void writeString(const std::string& v, json& out) {
  out = v;
}
void writeSigned(int64_t v, json& out) {
  out = v;
}
void writeUnsigned(uint64_t v, json& out) {
  out = v;
}
void writeReal(double v, json& out) {
  // JSON has no infinity or NaN, so such a value is written as null.
  out = std::isfinite(v) ? json(v) : json();
}
void writeBool(bool v, json& out) {
  out = v;
}
void writeDate(platform::WallTime v, KWDateEpoch epoch, json& out) {
  // Inverse of readDate. A double holds present-day seconds to about a quarter of a microsecond,
  // so finer digits are lost.
  double seconds = std::chrono::duration<double>(v.time_since_epoch()).count();
  if (epoch == KWDateEpoch::Since2001) seconds -= kSeconds1970To2001;
  out = seconds;
}
void writeColor(const platform::Color& v, json& out) {
  out = v.hex();
}
void writeURL(const platform::URL& v, json& out) {
  out = v.absoluteString();
}
void writeRaw(const json& v, json& out) {
  out = platform::copyJSON(v);
}
void writeModel(const KWJSONSchema& schema, const void* model, json& out) {
  KWJSONAdaptor::JSONDictionaryFromModel(schema, model, out);
}
void makeArray(json& out) {
  // Lets an empty list come out as []; without a call to appendElement, `out` would otherwise stay
  // what it was.
  out = json::array();
}
// The returned slot starts as null and is to be filled before the next append, which may move the
// elements and leave the reference dangling.
json& appendElement(json& out) {
  if (!out.is_array()) out = json::array();
  out.push_back(nullptr);
  return out.back();
}

}  // namespace kwjson

KWJSONReadError KWJSONAdaptor::modelFromJSONDictionary(const json& object, const KWJSONSchema& schema,
                                                       void* model) {
  if (!object.is_object()) return invalidDictionary("a " + schema.modelName() + " needs a JSON object");
  for (const auto& property : schema.properties()) {
    const json* value = nullptr;
    if (property.keys.size() == 1) {
      auto it = object.find(property.keys.front());
      // A missing member is skipped and the field keeps the value it had in `model`.
      if (it == object.end()) continue;
      value = &*it;
    } else {
      if (auto e = valueAtKeys(object, property.keys, value)) return e;
      if (!value) continue;
    }
    // A null member does reach the reader, as nullptr, and the reader decides whether that is
    // allowed. So {} can succeed where {"text":null} fails.
    if (auto e = property.read(value->is_null() ? nullptr : value, model)) return e;
  }
  return std::nullopt;
}

KWJSONReadError KWJSONAdaptor::modelsFromJSONArray(const json& array, const KWJSONSchema& schema,
                                                   const std::function<void*()>& append) {
  if (!array.is_array()) return KWErrorUtility::wrongResultError();
  for (const auto& element : array) {
    // `append` runs before the element is decoded, so after a failure the last model is only
    // partly filled. Its pointer is used before the next call, so a growing vector behind it does
    // no harm.
    if (auto e = modelFromJSONDictionary(element, schema, append())) return e;
  }
  return std::nullopt;
}

void KWJSONAdaptor::JSONDictionaryFromModel(const KWJSONSchema& schema, const void* model, json& out) {
  out = json::object();
  for (const auto& property : schema.properties()) {
    json value;
    // A false result leaves the member out altogether, which differs from writing null.
    if (!property.write(model, value)) continue;
    memberAt(out, property.keys) = std::move(value);
  }
}

std::string KWJSONAdaptor::JSONTextFromModel(const KWJSONSchema& schema, const void* model) {
  json out;
  JSONDictionaryFromModel(schema, model, out);
  // An indent of -1 puts everything on one line. The replace handler swaps invalid UTF-8 for
  // U+FFFD, where the default handler would throw.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

KWJSONReadError KWJSONAdaptor::parse(const platform::Bytes& data, json& out) {
  auto parsed = platform::parseBoundedJSON(data);
  // A failed parse becomes null, which the next test refuses together with top-level scalars such
  // as 42, so both give the same error and leave `out` null.
  out = parsed ? std::move(*parsed) : json();
  if (!(out.is_object() || out.is_array())) {
    out = json();
    return platform::Error::described(kKWJSONAdaptorErrorDomain, kKWJSONAdaptorErrorNotJSON,
                                      "The data is not a JSON object or array");
  }
  return std::nullopt;
}

KWJSONReadError KWJSONAdaptor::parsePruningNulls(const platform::Bytes& data, json& out) {
  json parsed;
  if (auto e = parse(data, parsed)) {
    out = json();
    return e;
  }
  // Members that were null are now missing, so a later decode skips them and does not hand nullptr
  // to their readers.
  out = kw_recursivelyPruneNulls(parsed);
  return std::nullopt;
}

KWJSONReadError KWJSONAdaptor::modelFromData(const platform::Bytes& data, const KWJSONSchema& schema,
                                             void* model) {
  json parsed;
  if (auto e = parse(data, parsed)) return e;
  // A top-level array passes parse but is refused here with code 3.
  return modelFromJSONDictionary(parsed, schema, model);
}

}  // namespace tolvan
