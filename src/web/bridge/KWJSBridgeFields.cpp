/*
 * Converts the bridge's special request fields between JSON and model members; the header's
 * kwBridge templates hand these readers and writers to kwMember. A reader takes a pointer that may
 * be null and returns an empty optional on success, or the transformer error built by wrongKind,
 * in which case the member keeps its old value. The array, object, rectangle and picture list
 * readers are strict about the outer kind. Inside a rectangle or a picture list they are lenient:
 * a bad coordinate becomes 0 and a bad picture is dropped.
 */
#include "web/bridge/KWJSBridgeFields.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/JSONCopy.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan::kwbridge {
namespace {

using nlohmann::json;

platform::Error wrongKind(const json* v, const char* kind) {
  return KWJSONAdaptor::transformerError(std::string("Could not convert value to ") + kind,
                                         std::string("Expected an ") + kind, v);
}

// The leading number of a text, as a page's coordinates are read: white
// space, an optional sign, digits with an optional fraction and exponent;
// 0 when the text does not begin with a number.
double leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // from_chars accepts neither leading white space nor a plus sign, so both are skipped by hand: "
  // +12.5px" gives 12.5 and the trailing "px" is ignored.
  if (i < text.size() && text[i] == '+') ++i;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  (void)end;
  // from_chars also parses "inf" and "nan", and reports "1e999" as out of range; these become 0,
  // so no rectangle gets a non-finite side.
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

double coordinate(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number()) {
    const double d = it->get<double>();
    return std::isfinite(d) ? d : 0;
  }
  if (it->is_string()) return leadingNumber(it->get_ref<const std::string&>());
  // A boolean, null or nested value counts as 0 instead of failing the whole rectangle.
  return 0;
}

}  // namespace

KWJSONReadError readArray(const json* v, std::optional<json>& out) {
  // A null pointer clears an earlier value and succeeds, whereas a JSON null that gets here is a
  // value of the wrong kind and fails.
  if (!v) {
    out.reset();
    return std::nullopt;
  }
  if (!v->is_array()) return wrongKind(v, "NSArray");
  out = platform::copyJSON(*v);
  return std::nullopt;
}

KWJSONReadError readObject(const json* v, std::optional<json>& out) {
  if (!v) {
    out.reset();
    return std::nullopt;
  }
  if (!v->is_object()) return wrongKind(v, "NSDictionary");
  out = platform::copyJSON(*v);
  return std::nullopt;
}

KWJSONReadError readTriggerRect(const json* v, platform::ui::Rect& out) {
  // Unlike the optional array and object, a null pointer fails here: the member is a plain Rect,
  // which cannot hold an absent state.
  if (!v || !v->is_object()) return wrongKind(v, "NSDictionary");
  out = platform::ui::Rect(coordinate(*v, "x"), coordinate(*v, "y"), coordinate(*v, "width"),
                           coordinate(*v, "height"));
  return std::nullopt;
}

KWJSONReadError readSourceType(const json* v, uint32_t& out) {
  // Reset first, so an unknown text or a value that is no string cannot leave an earlier type
  // behind.
  out = 0;
  if (v && v->is_string()) {
    const auto& text = v->get_ref<const std::string&>();
    if (text == "youtube") out = 1;
    if (text == "tolvan") out = 2;
  }
  return std::nullopt;
}

KWJSONReadError readImageSources(const json* v, std::vector<std::string>& out) {
  if (!v || !v->is_array()) return wrongKind(v, "NSArray");
  std::vector<std::string> sources;
  for (const auto& element : *v) {
    if (!element.is_string()) continue;
    std::string_view text = element.get_ref<const std::string&>();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    auto url = platform::URL::parse(text);
    if (!url) continue;
    // Pictures come inline or from the web; a page never names a file of
    // the device or another scheme for the app to read.
    if (url->scheme() != "data" && url->scheme() != "https") continue;
    // Stores a copy of the trimmed text, because the view points into the parsed JSON.
    sources.emplace_back(text);
  }
  // Replaces the whole list; an array without a usable picture still succeeds, with an empty list.
  out = std::move(sources);
  return std::nullopt;
}

void writeOptionalJSON(const std::optional<json>& v, bool& present, json& out) {
  // The flag becomes the result of writeOptional; without a value, out is left untouched.
  present = v.has_value();
  if (present) out = platform::copyJSON(*v);
}

void writeRect(const platform::ui::Rect& v, json& out) {
  // Pairs that each begin with a string make nlohmann build an object here, not an array of
  // arrays.
  out = {{"x", v.x()}, {"y", v.y()}, {"width", v.width()}, {"height", v.height()}};
}

void writeStrings(const std::vector<std::string>& v, json& out) {
  // Starting from an array makes an empty list come out as [] and not as null.
  out = json::array();
  for (const auto& s : v) out.push_back(s);
}

}  // namespace tolvan::kwbridge
