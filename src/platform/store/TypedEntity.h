#pragma once
// Typed access to the objects of one entity, declared once beside the model,
// so that an attribute's name and type are written in one place:
//
//   #define TOLVAN_CHAT_ATTRIBUTES(X)    (each line but the last ends in a backslash)
//     X(chatID, ChatID, Int64, .defaultValue = 0, .indexed = true)
//     X(name, Name, String)
//   TOLVAN_STORE_ENTITY(ChatEntity, "Chat", TOLVAN_CHAT_ATTRIBUTES)
//
// declares the class ChatEntity:
//  - ChatEntity::declare(model) adds the entity with these attributes, in
//    this order (links are added to the description it returns);
//  - ChatEntity(object) over one of its objects reads and writes them:
//    chatIDValue() -> int64_t, setChatIDValue(7), nameValue() -> std::string.
// Values are copies (a refresh cannot pull them away), and a name that is not
// in the table does not compile. Dates are std::optional<WallTime>, the other
// types the C++ type of the attribute (Int16 -> int16_t, ..., Bytes).

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/Model.h"

namespace platform::store {

template <AttributeType T>
struct AttributeValue;

template <class Int>
struct IntegerAttributeValue {
  using type = Int;
  static type get(const Value& v) { return static_cast<Int>(v.toInt64()); }
  static Value put(type v) { return Value(static_cast<int64_t>(v)); }
};
template <>
struct AttributeValue<AttributeType::Int16> : IntegerAttributeValue<int16_t> {};
template <>
struct AttributeValue<AttributeType::Int32> : IntegerAttributeValue<int32_t> {};
template <>
struct AttributeValue<AttributeType::Int64> : IntegerAttributeValue<int64_t> {};
template <>
struct AttributeValue<AttributeType::Bool> {
  using type = bool;
  static type get(const Value& v) { return v.toBool(); }
  static Value put(type v) { return Value(v); }
};
template <>
struct AttributeValue<AttributeType::Double> {
  using type = double;
  static type get(const Value& v) { return v.toDouble(); }
  static Value put(type v) { return Value(v); }
};
template <>
struct AttributeValue<AttributeType::String> {
  using type = std::string;
  static type get(const Value& v) { return v.string(); }
  static Value put(const type& v) { return Value(v); }
};
template <>
struct AttributeValue<AttributeType::Bytes> {
  using type = Bytes;
  static type get(const Value& v) { return v.bytes(); }
  static Value put(const type& v) { return Value(v); }
};
// Seconds since 1970, as the store keeps dates.
template <>
struct AttributeValue<AttributeType::Date> {
  using type = std::optional<WallTime>;
  static type get(const Value& v) {
    if (v.isNull()) return std::nullopt;
    auto ns = std::chrono::nanoseconds(static_cast<int64_t>(std::llround(v.toDouble() * 1e9)));
    return WallTime(std::chrono::duration_cast<WallTime::duration>(ns));
  }
  static Value put(const type& t) {
    if (!t) return Value();
    return Value(std::chrono::duration<double>(t->time_since_epoch()).count());
  }
};

}  // namespace platform::store

#define TOLVAN_STORE_DECLARE_ATTRIBUTE_(name, Name, kind, ...)    \
  entity.attribute(#name, ::platform::store::AttributeType::kind, \
                   ::platform::store::AttributeOptions{__VA_ARGS__});

#define TOLVAN_STORE_ACCESSORS_(name, Name, kind, ...)                                                  \
  ::platform::store::AttributeValue<::platform::store::AttributeType::kind>::type name##Value() const { \
    return ::platform::store::AttributeValue<::platform::store::AttributeType::kind>::get(              \
        object_->value(#name));                                                                         \
  }                                                                                                     \
  bool set##Name##Value(                                                                                \
      const ::platform::store::AttributeValue<::platform::store::AttributeType::kind>::type& v) {       \
    return object_->setValue(                                                                           \
        #name, ::platform::store::AttributeValue<::platform::store::AttributeType::kind>::put(v));      \
  }

#define TOLVAN_STORE_ENTITY(Class, entityName, ATTRIBUTES)                                  \
  class Class {                                                                             \
   public:                                                                                  \
    static constexpr const char* kEntityName = entityName;                                  \
    static ::platform::store::EntityDescription& declare(::platform::store::Model& model) { \
      auto& entity = model.entity(entityName);                                              \
      ATTRIBUTES(TOLVAN_STORE_DECLARE_ATTRIBUTE_)                                           \
      return entity;                                                                        \
    }                                                                                       \
    explicit Class(::platform::store::ObjectPtr object) : object_(std::move(object)) {}     \
    const ::platform::store::ObjectPtr& object() const { return object_; }                  \
    ATTRIBUTES(TOLVAN_STORE_ACCESSORS_)                                                     \
                                                                                            \
   private:                                                                                 \
    ::platform::store::ObjectPtr object_;                                                   \
  };
