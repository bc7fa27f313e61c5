#pragma once
// A request of the script bridge: one JSON object from a page (or a script
// screen) whose "type" names the action and whose other members are the
// action's fields. Each of the 54 type keys has its model (the request files
// beside this one); this base holds the table from type key to model and the
// builder that chooses the model of an object. A request is built once, read
// by the dispatcher and dropped.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"
#include "platform/ui/Geometry.h"
#include "webapi/KWJSONModel.h"

// The type key, its accessor and the model's mapping of one request class.
#define KW_JSBRIDGE_REQUEST(Class, key)             \
  static constexpr std::string_view kTypeKey = key; \
  std::string_view typeKey() const override {       \
    return kTypeKey;                                \
  }                                                 \
  KW_JSON_MODEL(Class)

// The models without fields: the type key alone is the request.
#define KW_JSBRIDGE_EMPTY_SCHEMA(Class)           \
  const KWJSONSchema& Class::jsonSchema() {       \
    static const KWJSONSchema schema(#Class, {}); \
    return schema;                                \
  }

namespace tolvan {

class KWDiscoverJSBridgeRequest {
 public:
  virtual ~KWDiscoverJSBridgeRequest() = default;
  // The type key the request was built for.
  virtual std::string_view typeKey() const = 0;

  // One row of the type key table: the key and how its model is built from
  // the whole object of the message.
  struct Class {
    std::string_view typeKey;
    std::function<platform::Result<std::shared_ptr<KWDiscoverJSBridgeRequest>>(const nlohmann::json&)> build;
  };
  // The 54 rows, in the order of the table.
  static const std::vector<Class>& keyToClass();
  // The row of the object's "type"; null when "type" is absent, no string or
  // not one of the 54 keys.
  static const Class* classForParsingJSONDictionary(const nlohmann::json& object);
  // Whether `typeKey` names an action (the page's compatibility question).
  static bool isTypeKey(std::string_view typeKey);
};

// A page region in the position syntax "x1,y1,x2,y2" (left, top, right and
// bottom edges in points): origin (x1, y1), width x2 − x1, height y2 − y1 (a
// negative size is kept). Each part is read as a 32-bit float from its
// leading number (0 when it has none); any count of parts but four gives the
// empty rectangle, which callers take as no rectangle.
platform::ui::Rect bridge_rectFromPosition(std::string_view position);

}  // namespace tolvan
