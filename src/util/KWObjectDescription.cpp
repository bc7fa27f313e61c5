/*
 * Turns the property levels an object reports about itself into JSON or plain text for log lines.
 * Two visitors convert single values: describedValue builds JSON and expands nested objects
 * through kw_propertiesDescription, while KWPropertyValue::description builds text and uses a
 * nested object's own description(). The JSON form reads only the first level, the object's own
 * class; autoDescribe starts at a named class and goes on through its superclasses.
 */
#include "util/KWObjectDescription.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

std::string addressText(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", address);
  return text;
}

std::string bytesDescription(const platform::Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // The high half of the byte comes first, so 0x1f gives "1f".
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 0xF]);
  }
  return "{length = " + std::to_string(bytes.size()) + ", bytes = 0x" + hex + "}";
}

// An element or property value in a properties description; null for nil.
nlohmann::json describedValue(const KWPropertyValue& v, bool inArray) {
  // A type added to the KWPropertyValue variant needs an overload here and in the visitor of
  // description().
  struct Visitor {
    bool inArray;
    nlohmann::json operator()(const KWPropertyValue::Nil&) const { return nullptr; }
    nlohmann::json operator()(int64_t n) const { return n; }
    nlohmann::json operator()(uint64_t n) const { return n; }
    nlohmann::json operator()(double n) const { return n; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(const std::string& text) const { return text; }
    nlohmann::json operator()(const platform::Bytes& bytes) const { return nlohmann::json::binary(bytes); }
    // The converting constructor turns a null pointer into Nil, so a value built through it holds
    // an object here.
    nlohmann::json operator()(const std::shared_ptr<const KWDescribable>& object) const {
      return kw_propertiesDescription(*object);
    }
    nlohmann::json operator()(const KWPropertyValue::Array& elements) const {
      // Elements of nested arrays are not walked again: an array inside an
      // array is "any other element" and has no properties of its own.
      if (inArray) return nlohmann::json::object();
      nlohmann::json out = nlohmann::json::array();
      // The flag stops the walk one level down: (1, (2, 3)) becomes [1,{}]. Nil elements stay as
      // null to keep positions, whereas nil properties are left out altogether.
      for (const auto& e : elements) out.push_back(describedValue(e, true));
      return out;
    }
  };
  return std::visit(Visitor{inArray}, v.value);
}

}  // namespace

std::string KWPropertyValue::description() const {
  struct Visitor {
    std::string operator()(const Nil&) const { return "(null)"; }
    std::string operator()(int64_t n) const { return std::to_string(n); }
    std::string operator()(uint64_t n) const { return std::to_string(n); }
    std::string operator()(double n) const {
      // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 prints as 0.3, and
      // 2.0 prints as 2.
      char text[32];
      std::snprintf(text, sizeof text, "%.15g", n);
      return text;
    }
    std::string operator()(bool b) const { return b ? "1" : "0"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const platform::Bytes& bytes) const { return bytesDescription(bytes); }
    std::string operator()(const std::shared_ptr<const KWDescribable>& object) const {
      return object->description();
    }
    std::string operator()(const Array& elements) const {
      std::string out = "(";
      for (size_t i = 0; i < elements.size(); ++i) {
        if (i) out += ", ";
        // Nested arrays are written out in full, unlike in the JSON form: (1, (2, 3)) keeps its
        // inner elements.
        out += elements[i].description();
      }
      return out + ")";
    }
  };
  return std::visit(Visitor{}, value);
}

std::string KWDescribable::describedClassName() const {
  const auto levels = describedPropertyLevels();
  return levels.empty() ? std::string("NSObject") : levels.front().className;
}

// Texts are appended piece by piece: GCC 12 warns falsely about a literal
// prefix joined with operator+ in release builds.
std::string KWDescribable::description() const {
  std::string out(1, '<');
  out.append(describedClassName()).append(": ").append(addressText(this)).append(">");
  return out;
}

nlohmann::json kw_propertiesDescription(const KWDescribable& object) {
  nlohmann::json out = nlohmann::json::object();
  const auto levels = object.describedPropertyLevels();
  if (levels.empty()) return out;
  for (const auto& property : levels.front().properties) {
    if (property.value.isNil()) continue;
    out[property.name] = describedValue(property.value, false);
  }
  return out;
}

std::string kw_recursiveDescription(const KWDescribable& object) {
  std::string out(1, '[');
  out.append(object.describedClassName()).append(": ").append(addressText(&object)).append("] ");
  // By default dump() throws on text that is not valid UTF-8; the replace handler substitutes such
  // bytes, so a log call does not fail over them. The indent of -1 keeps the result on one line.
  out.append(kw_propertiesDescription(object).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return out;
}

std::string autoDescribe(const KWDescribable& object) {
  // Checked first, so that a managed object is never asked for its property levels on this path.
  if (object.isManagedObject()) return object.description();
  return autoDescribe(object, object.describedClassName());
}

std::string autoDescribe(const KWDescribable& object, std::string_view className) {
  const auto levels = object.describedPropertyLevels();
  size_t first = 0;
  while (first < levels.size() && levels[first].className != className) ++first;
  std::string out;
  // For a class name not in the chain, first equals levels.size(), so the loop does not run and
  // the text stays empty.
  for (size_t level = first; level < levels.size(); ++level) {
    // The line feed is written for a level without properties too. Levels with x=1, nothing and
    // y=2 give "x=1", an empty line and "y=2".
    if (level > first) out += "\n";
    bool firstLine = true;
    for (const auto& property : levels[level].properties) {
      if (!firstLine) out += "\n";
      firstLine = false;
      out += property.name + "=" + property.value.description();
    }
  }
  return out;
}

std::string propertyClassName(std::string_view attributes) {
  size_t start = 0;
  // Allowing start to equal the size covers empty input and a trailing comma: the element is then
  // empty, and the next start lies past the end.
  while (start <= attributes.size()) {
    size_t end = attributes.find(',', start);
    if (end == std::string_view::npos) end = attributes.size();
    const std::string_view element = attributes.substr(start, end - start);
    if (!element.empty() && element.front() == 'T') {
      // The length check also keeps the unsigned subtraction below from wrapping. For
      // T@"NSString", 12 characters long, substr(3, 8) gives NSString; a short element such as
      // "Tq" gives "@".
      if (element.size() < 5) return "@";
      return std::string(element.substr(3, element.size() - 4));
    }
    start = end + 1;
  }
  return "@";
}

}  // namespace tolvan
