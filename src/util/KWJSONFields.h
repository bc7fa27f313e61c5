#pragma once
// One declarative reader of a JSON object into a struct: the fields name
// their key and their member, and every number goes through the checked
// conversion (util/JSONNumbers.h). A route reached from outside (a deep
// link, a page's bridge, a script) and a hosted view's "opts" are read
// through one of these, registered once with the route or the view, so no
// maker parses JSON by hand.
//
//   const auto fields = KWJSONFields<KWMatchParams>()
//                           .field("matchID", &KWMatchParams::matchID, KWJSONField::Required)
//                           .field("gameID", &KWMatchParams::gameID);
//   std::optional<KWMatchParams> params = fields.read(json);
//
// An absent key (or a null) keeps the member's default; a key that is
// present but does not convert (a fraction, a number out of the member's
// range, a text where a number belongs) refuses the whole object, as does a
// required key that is absent or a value that is no object. A member of
// type std::optional<T> is set only when its key converts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Color.h"

namespace tolvan {

enum class KWJSONField { Optional, Required };

// The member conversions the reader offers; false when the value does not
// convert (integers: whole and in range; bool: a JSON boolean; text: a JSON
// string; double: a finite number; colour: a "#" hex text).
bool kwJSONFieldValue(const nlohmann::json& value, int32_t& out);
bool kwJSONFieldValue(const nlohmann::json& value, uint32_t& out);
bool kwJSONFieldValue(const nlohmann::json& value, int64_t& out);
bool kwJSONFieldValue(const nlohmann::json& value, uint64_t& out);
bool kwJSONFieldValue(const nlohmann::json& value, bool& out);
bool kwJSONFieldValue(const nlohmann::json& value, double& out);
bool kwJSONFieldValue(const nlohmann::json& value, std::string& out);
bool kwJSONFieldValue(const nlohmann::json& value, platform::Color& out);
template <class T>
bool kwJSONFieldValue(const nlohmann::json& value, std::optional<T>& out) {
  T converted{};
  if (!kwJSONFieldValue(value, converted)) return false;
  out = std::move(converted);
  return true;
}
// The member `key` of an object, or null when it is absent or null.
const nlohmann::json* kwJSONFieldAt(const nlohmann::json& object, const char* key);
bool kwJSONIsObject(const nlohmann::json& value);

template <class T>
class KWJSONFields {
 public:
  using Reader = std::function<bool(const nlohmann::json& value, T& out)>;

  template <class M>
  KWJSONFields field(const char* key, M T::*member, KWJSONField need = KWJSONField::Optional) const {
    return with(key, need, [member](const nlohmann::json& value, T& out) {
      return kwJSONFieldValue(value, out.*member);
    });
  }
  // A member read by a conversion of its own (an enumeration's names, a
  // nested object): absent from the conversion refuses the object.
  template <class M, class Convert>
  KWJSONFields field(const char* key, M T::*member, Convert convert,
                     KWJSONField need = KWJSONField::Optional) const {
    return with(key, need, [member, convert](const nlohmann::json& value, T& out) {
      std::optional<M> converted = convert(value);
      if (!converted) return false;
      out.*member = std::move(*converted);
      return true;
    });
  }

  // The object read over `start`; none when it is refused.
  std::optional<T> read(const nlohmann::json& object, T start = T{}) const {
    if (!kwJSONIsObject(object)) return std::nullopt;
    for (const auto& f : fields_) {
      const nlohmann::json* value = kwJSONFieldAt(object, f.key);
      if (!value) {
        if (f.required) return std::nullopt;
        continue;
      }
      if (!f.read(*value, start)) return std::nullopt;
    }
    return start;
  }

 private:
  struct Field {
    const char* key;
    bool required;
    Reader read;
  };
  KWJSONFields with(const char* key, KWJSONField need, Reader read) const {
    KWJSONFields copy = *this;
    copy.fields_.push_back(Field{key, need == KWJSONField::Required, std::move(read)});
    return copy;
  }
  std::vector<Field> fields_;
};

}  // namespace tolvan
