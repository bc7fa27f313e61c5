#pragma once
// Property-based descriptions of objects for log lines. C++ has no runtime
// property list, so a describable object lists its properties itself, one
// level per class from its own class up to (not including) the root class,
// each in declaration order:
//
//   kw_propertiesDescription  name -> value of the own class's properties
//   kw_recursiveDescription   "[Class: 0x...] {properties}"
//   autoDescribe              "name=value" lines, own class first, then each
//                             superclass's lines after a line feed
//   propertyClassName         the class name in a property's type attributes

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"

namespace tolvan {

class KWDescribable;

// One property value: absent (nil), a number, a text, bytes, another
// describable object, or an array of these.
struct KWPropertyValue {
  struct Nil {};
  using Array = std::vector<KWPropertyValue>;
  std::variant<Nil, int64_t, uint64_t, double, bool, std::string, platform::Bytes,
               std::shared_ptr<const KWDescribable>, Array>
      value;

  // Values convert implicitly, as they would be boxed.
  KWPropertyValue() = default;
  template <std::signed_integral T>
  KWPropertyValue(T v) : value(int64_t(v)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) KWPropertyValue(T v) : value(uint64_t(v)) {}
  KWPropertyValue(bool v) : value(v) {}
  KWPropertyValue(double v) : value(v) {}
  KWPropertyValue(std::string text) : value(std::move(text)) {}
  KWPropertyValue(const char* text) : value(std::string(text)) {}
  KWPropertyValue(platform::Bytes bytes) : value(std::move(bytes)) {}
  template <std::derived_from<KWDescribable> T>
  KWPropertyValue(std::shared_ptr<T> object) {
    if (object) value = std::shared_ptr<const KWDescribable>(std::move(object));
  }
  KWPropertyValue(Array elements) : value(std::move(elements)) {}
  template <class T>
  KWPropertyValue(const std::optional<T>& v) {
    if (v) *this = KWPropertyValue(*v);
  }

  bool isNil() const { return std::holds_alternative<Nil>(value); }
  // The value's own description ("%@"): numbers in decimal, texts as they
  // are, bytes as "{length = n, bytes = 0x...}", objects by their
  // description(), arrays as "(a, b)", nil as "(null)".
  std::string description() const;
};

struct KWDescribedProperty {
  std::string name;
  KWPropertyValue value;
};

// The properties one class itself declares.
struct KWPropertyLevel {
  std::string className;
  std::vector<KWDescribedProperty> properties;
};

class KWDescribable {
 public:
  virtual ~KWDescribable() = default;
  // Own class first, then each superclass below the root class. A class
  // without properties still has its (empty) level.
  virtual std::vector<KWPropertyLevel> describedPropertyLevels() const = 0;
  // A stored (managed) object describes itself instead of listing properties.
  virtual bool isManagedObject() const { return false; }
  // "<Class: 0x...>" unless replaced.
  virtual std::string description() const;

  std::string describedClassName() const;
};

// Name -> value for the own class's properties: nil values left out; numbers,
// texts and bytes (as a JSON binary value) kept; arrays element by element;
// any other object by its own kw_propertiesDescription.
nlohmann::json kw_propertiesDescription(const KWDescribable& object);
// "[%@: %p] %@": class, address, kw_propertiesDescription.
std::string kw_recursiveDescription(const KWDescribable& object);

// A managed object's description(); else autoDescribe from its own class.
std::string autoDescribe(const KWDescribable& object);
// "%@=%@" lines of the properties the named class declares, then, for a
// superclass, a line feed and its lines. Empty text for a class not in the
// object's chain.
std::string autoDescribe(const KWDescribable& object, std::string_view className);

// The class name in a property's type attributes ("T@\"NSString\",C,N,V_name"
// gives "NSString"): the element starting with "T" without its first three
// characters and its last one; "@" without such an element or when it is
// shorter than 5 characters.
std::string propertyClassName(std::string_view attributes);

}  // namespace tolvan
