#pragma once
// The declarative JSON mapping of the app's models. A model is a plain struct
// that declares its properties once, in its .cpp file:
//
//   // Prize.h
//   struct Prize {
//     std::string name;
//     int64_t count = 0;
//     std::optional<platform::WallTime> drawnAt;
//     std::vector<PrizeItem> items;          // PrizeItem is a model too
//     KW_JSON_MODEL(Prize)
//   };
//   // Prize.cpp
//   KW_JSON_SCHEMA(Prize,
//     kwProperty(&Prize::name, "name"),
//     kwProperty(&Prize::count, "info.count"),                       // key path
//     kwDate(&Prize::drawnAt, "drawn_at", KWDateEpoch::Since1970),   // the epoch is always said
//     kwProperty(&Prize::items, "items"))
//
// Decoding, encoding and the errors all come from that one table
// (KWJSONAdaptor.h). The transformer of a property follows from its type:
// text (text or number), whole and real numbers (number or numeric text, C
// locale), booleans, colours (number 0xRRGGBB or hex text), URLs, nested
// models, lists and optionals of these, and raw JSON values. Dates name their
// epoch through kwDate; number lists read from texts use kwNumbersFromTexts.
//
// A key missing from the JSON leaves the property as it is; a JSON null is
// handed to the transformer as "absent" (most fail on it; colours and URLs
// give none). Everything below the property binders is type-erased: the
// work happens in KWJSONAdaptor.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Color.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"

namespace tolvan {

class KWJSONSchema;

// Declares the model's schema accessor.
#define KW_JSON_MODEL(Model) static const ::tolvan::KWJSONSchema& jsonSchema();
// Defines it from the property binders (in the model's .cpp).
#define KW_JSON_SCHEMA(Model, ...)                                     \
  const ::tolvan::KWJSONSchema& Model::jsonSchema() {                  \
    static const ::tolvan::KWJSONSchema schema(#Model, {__VA_ARGS__}); \
    return schema;                                                     \
  }

enum class KWDateEpoch {
  Since1970,  // seconds since 1970-01-01 00:00 UTC
  Since2001,  // seconds since 2001-01-01 00:00 UTC
};

using KWJSONReadError = std::optional<platform::Error>;

// One property: where it sits in the JSON and how it is read and written.
struct KWJSONProperty {
  std::string keyPath;
  std::vector<std::string> keys;  // keyPath split at "."
  // `value` is null for a JSON null; the model is the schema's model type.
  std::function<KWJSONReadError(const nlohmann::json* value, void* model)> read;
  // Writes the property; false leaves its key out (an absent optional).
  std::function<bool(const void* model, nlohmann::json& out)> write;
};

class KWJSONSchema {
 public:
  KWJSONSchema(std::string modelName, std::vector<KWJSONProperty> properties);
  const std::string& modelName() const { return modelName_; }
  const std::vector<KWJSONProperty>& properties() const { return properties_; }

 private:
  std::string modelName_;
  std::vector<KWJSONProperty> properties_;
};

template <class M>
concept KWJSONModelType = requires {
  { M::jsonSchema() } -> std::same_as<const KWJSONSchema&>;
};

// A number as the number transformer reads it.
struct KWNumber {
  enum class Kind { Signed, Unsigned, Real } kind = Kind::Signed;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
};

// The transformers (KWJSONAdaptor.cpp). Each read returns an error on failure.
namespace kwjson {
KWJSONReadError readString(const nlohmann::json* v, std::string& out);
KWJSONReadError readNumber(const nlohmann::json* v, KWNumber& out);
KWJSONReadError readBool(const nlohmann::json* v, bool& out);
KWJSONReadError readDate(const nlohmann::json* v, KWDateEpoch epoch, platform::WallTime& out);
// Never fails: anything that is no colour gives none.
void readColor(const nlohmann::json* v, std::optional<platform::Color>& out);
KWJSONReadError readURL(const nlohmann::json* v, std::optional<platform::URL>& out);
KWJSONReadError readRaw(const nlohmann::json* v, nlohmann::json& out);
KWJSONReadError readNumberText(const nlohmann::json* v, bool wholeOnly, KWNumber& out);
KWJSONReadError readModel(const nlohmann::json* v, const KWJSONSchema& schema, void* model);
// Calls `element` for each element of a JSON array; client error 2 for anything else.
KWJSONReadError readArray(const nlohmann::json* v,
                          const std::function<KWJSONReadError(const nlohmann::json*)>& element);
KWJSONReadError numberRange(const KWNumber& n, std::string_view type);

template <class I>
KWJSONReadError toInteger(const KWNumber& n, I& out);
template <class F>
void toReal(const KWNumber& n, F& out) {
  out = static_cast<F>(n.kind == KWNumber::Kind::Real     ? n.d
                       : n.kind == KWNumber::Kind::Signed ? static_cast<double>(n.i)
                                                          : static_cast<double>(n.u));
}
// Whole numbers in range of the property (reals are cut toward zero).
KWJSONReadError integerFromNumber(const KWNumber& n, bool isSigned, int bits, int64_t& s, uint64_t& u);
template <class I>
KWJSONReadError toInteger(const KWNumber& n, I& out) {
  int64_t s = 0;
  uint64_t u = 0;
  if (auto e = integerFromNumber(n, std::is_signed_v<I>, static_cast<int>(sizeof(I) * 8), s, u)) return e;
  out = std::is_signed_v<I> ? static_cast<I>(s) : static_cast<I>(u);
  return std::nullopt;
}

void writeString(const std::string& v, nlohmann::json& out);
void writeSigned(int64_t v, nlohmann::json& out);
void writeUnsigned(uint64_t v, nlohmann::json& out);
void writeReal(double v, nlohmann::json& out);
void writeBool(bool v, nlohmann::json& out);
void writeDate(platform::WallTime v, KWDateEpoch epoch, nlohmann::json& out);
void writeColor(const platform::Color& v, nlohmann::json& out);
void writeURL(const platform::URL& v, nlohmann::json& out);
void writeRaw(const nlohmann::json& v, nlohmann::json& out);
void writeModel(const KWJSONSchema& schema, const void* model, nlohmann::json& out);
void makeArray(nlohmann::json& out);
// Appends a null element to the array `out` and returns it.
nlohmann::json& appendElement(nlohmann::json& out);

// The codec of a property type, chosen by the type.
template <class V, class = void>
struct Codec;  // no transformer for this type: use a binder that names one

template <>
struct Codec<std::string> {
  static KWJSONReadError read(const nlohmann::json* v, std::string& out) { return readString(v, out); }
  static bool write(const std::string& v, nlohmann::json& out) { return writeString(v, out), true; }
};
template <>
struct Codec<bool> {
  static KWJSONReadError read(const nlohmann::json* v, bool& out) { return readBool(v, out); }
  static bool write(bool v, nlohmann::json& out) { return writeBool(v, out), true; }
};
template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static KWJSONReadError read(const nlohmann::json* v, I& out) {
    KWNumber n;
    if (auto e = readNumber(v, n)) return e;
    return toInteger(n, out);
  }
  static bool write(I v, nlohmann::json& out) {
    if constexpr (std::is_signed_v<I>) {
      writeSigned(v, out);
    } else {
      writeUnsigned(v, out);
    }
    return true;
  }
};
template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static KWJSONReadError read(const nlohmann::json* v, F& out) {
    KWNumber n;
    if (auto e = readNumber(v, n)) return e;
    toReal(n, out);
    return std::nullopt;
  }
  static bool write(F v, nlohmann::json& out) { return writeReal(static_cast<double>(v), out), true; }
};
template <>
struct Codec<std::optional<platform::Color>> {
  static KWJSONReadError read(const nlohmann::json* v, std::optional<platform::Color>& out) {
    readColor(v, out);
    return std::nullopt;
  }
  static bool write(const std::optional<platform::Color>& v, nlohmann::json& out) {
    if (!v) return false;
    writeColor(*v, out);
    return true;
  }
};
template <>
struct Codec<std::optional<platform::URL>> {
  static KWJSONReadError read(const nlohmann::json* v, std::optional<platform::URL>& out) {
    return readURL(v, out);
  }
  static bool write(const std::optional<platform::URL>& v, nlohmann::json& out) {
    if (!v) return false;
    writeURL(*v, out);
    return true;
  }
};
template <class J>
struct Codec<J, std::enable_if_t<std::is_same_v<J, nlohmann::json>>> {
  static KWJSONReadError read(const nlohmann::json* v, J& out) { return readRaw(v, out); }
  static bool write(const J& v, nlohmann::json& out) { return writeRaw(v, out), true; }
};
template <class N>
struct Codec<N, std::enable_if_t<KWJSONModelType<N>>> {
  static KWJSONReadError read(const nlohmann::json* v, N& out) { return readModel(v, N::jsonSchema(), &out); }
  static bool write(const N& v, nlohmann::json& out) { return writeModel(N::jsonSchema(), &v, out), true; }
};
template <class V>
struct Codec<std::vector<V>> {
  static KWJSONReadError read(const nlohmann::json* v, std::vector<V>& out) {
    std::vector<V> items;
    auto e = readArray(v, [&items](const nlohmann::json* element) -> KWJSONReadError {
      V item{};
      if (auto err = Codec<V>::read(element, item)) return err;
      items.push_back(std::move(item));
      return std::nullopt;
    });
    if (e) return e;
    out = std::move(items);
    return std::nullopt;
  }
  static bool write(const std::vector<V>& v, nlohmann::json& out) {
    makeArray(out);
    for (const auto& item : v) Codec<V>::write(item, appendElement(out));
    return true;
  }
};
// Optionals of the other types: a value when the transformer gives one; a
// null member counts as absent.
template <class V>
struct Codec<std::optional<V>,
             std::enable_if_t<!std::is_same_v<V, platform::Color> && !std::is_same_v<V, platform::URL>>> {
  static KWJSONReadError read(const nlohmann::json* v, std::optional<V>& out) {
    if (!v) return std::nullopt;
    V value{};
    if (auto e = Codec<V>::read(v, value)) return e;
    out = std::move(value);
    return std::nullopt;
  }
  static bool write(const std::optional<V>& v, nlohmann::json& out) {
    return v ? Codec<V>::write(*v, out) : false;
  }
};

std::vector<std::string> splitKeyPath(std::string_view keyPath);

}  // namespace kwjson

// A property of one member with its own transformer: `read(value, member)`
// gives the read error, `write(member, out)` whether the key is written.
template <class M, class V, class Read, class Write>
KWJSONProperty kwMember(V M::*member, std::string keyPath, Read read, Write write) {
  KWJSONProperty p;
  p.keys = kwjson::splitKeyPath(keyPath);
  p.keyPath = std::move(keyPath);
  p.read = [member, read](const nlohmann::json* value, void* model) -> KWJSONReadError {
    return read(value, static_cast<M*>(model)->*member);
  };
  p.write = [member, write](const void* model, nlohmann::json& out) -> bool {
    return write(static_cast<const M*>(model)->*member, out);
  };
  return p;
}

// A property whose transformer follows from its type.
template <class M, class V>
KWJSONProperty kwProperty(V M::*member, std::string keyPath) {
  KWJSONProperty p;
  p.keys = kwjson::splitKeyPath(keyPath);
  p.keyPath = std::move(keyPath);
  p.read = [member](const nlohmann::json* value, void* model) -> KWJSONReadError {
    return kwjson::Codec<V>::read(value, static_cast<M*>(model)->*member);
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    return kwjson::Codec<V>::write(static_cast<const M*>(model)->*member, out);
  };
  return p;
}

// A date property (a WallTime or an optional one) read from a count of
// seconds since the given epoch; written back as that count. A null member
// leaves an optional date absent.
template <class M, class V>
KWJSONProperty kwDate(V M::*member, std::string keyPath, KWDateEpoch epoch) {
  static_assert(std::is_same_v<V, platform::WallTime> || std::is_same_v<V, std::optional<platform::WallTime>>,
                "kwDate binds a platform::WallTime or an optional one");
  KWJSONProperty p;
  p.keys = kwjson::splitKeyPath(keyPath);
  p.keyPath = std::move(keyPath);
  p.read = [member, epoch](const nlohmann::json* value, void* model) -> KWJSONReadError {
    // A null member of an optional date counts as absent.
    if (!value && std::is_same_v<V, std::optional<platform::WallTime>>) return std::nullopt;
    platform::WallTime t;
    if (auto e = kwjson::readDate(value, epoch, t)) return e;
    static_cast<M*>(model)->*member = t;
    return std::nullopt;
  };
  p.write = [member, epoch](const void* model, nlohmann::json& out) {
    const V& v = static_cast<const M*>(model)->*member;
    if constexpr (std::is_same_v<V, platform::WallTime>) {
      kwjson::writeDate(v, epoch, out);
      return true;
    } else {
      if (!v) return false;
      kwjson::writeDate(*v, epoch, out);
      return true;
    }
  };
  return p;
}

// A list of numbers read from a list of numeric texts (whole numbers only
// when `wholeOnly`); written back as numbers.
template <class M, class N>
KWJSONProperty kwNumbersFromTexts(std::vector<N> M::*member, std::string keyPath, bool wholeOnly) {
  KWJSONProperty p;
  p.keys = kwjson::splitKeyPath(keyPath);
  p.keyPath = std::move(keyPath);
  p.read = [member, wholeOnly](const nlohmann::json* value, void* model) -> KWJSONReadError {
    std::vector<N> items;
    auto e = kwjson::readArray(value, [&items, wholeOnly](const nlohmann::json* element) -> KWJSONReadError {
      KWNumber n;
      if (auto err = kwjson::readNumberText(element, wholeOnly, n)) return err;
      N item{};
      if constexpr (std::is_integral_v<N>) {
        if (auto err = kwjson::toInteger(n, item)) return err;
      } else {
        kwjson::toReal(n, item);
      }
      items.push_back(item);
      return std::nullopt;
    });
    if (e) return e;
    static_cast<M*>(model)->*member = std::move(items);
    return std::nullopt;
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    return kwjson::Codec<std::vector<N>>::write(static_cast<const M*>(model)->*member, out);
  };
  return p;
}

}  // namespace tolvan
