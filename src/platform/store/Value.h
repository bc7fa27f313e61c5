#pragma once
// One stored value: no value, an integer (also bools and the bit pattern of
// unsigned ids), a double (also dates, seconds since 1970), text or bytes.

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::store {

using Bytes = std::vector<uint8_t>;

class Value {
 public:
  Value() noexcept {}
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : kind_(Kind::Integer), i_(b ? 1 : 0) {}
  Value(int v) noexcept : kind_(Kind::Integer), i_(v) {}
  Value(unsigned v) noexcept : kind_(Kind::Integer), i_(int64_t{v}) {}
  Value(long v) noexcept : kind_(Kind::Integer), i_(int64_t{v}) {}
  Value(long long v) noexcept : kind_(Kind::Integer), i_(int64_t(v)) {}
  // Unsigned 64-bit ids are stored by their bit pattern.
  Value(unsigned long v) noexcept : kind_(Kind::Integer), i_(static_cast<int64_t>(v)) {}
  Value(unsigned long long v) noexcept : kind_(Kind::Integer), i_(static_cast<int64_t>(v)) {}
  Value(double v) noexcept : kind_(Kind::Double), d_(v) {}
  Value(std::string v) : kind_(Kind::String) { new (&s_) std::string(std::move(v)); }
  Value(const char* v) : kind_(Kind::String) { new (&s_) std::string(v); }
  Value(Bytes v) : kind_(Kind::Bytes) { new (&b_) Bytes(std::move(v)); }

  Value(const Value& other) : kind_(other.kind_) { takePayload(other); }
  // A moved-from text or bytes value stays text or bytes, emptied.
  Value(Value&& other) noexcept : kind_(other.kind_) { takePayload(std::move(other)); }
  Value& operator=(const Value& other) {
    if (this == &other) return *this;
    if (kind_ == other.kind_ && kind_ >= Kind::String) {
      if (kind_ == Kind::String)
        s_ = other.s_;
      else
        b_ = other.b_;
      return *this;
    }
    // Copied first, so that a failed copy leaves this value as it was.
    Value copy(other);
    return *this = std::move(copy);
  }
  Value& operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (kind_ == other.kind_ && kind_ >= Kind::String) {
      if (kind_ == Kind::String)
        s_ = std::move(other.s_);
      else
        b_ = std::move(other.b_);
      return *this;
    }
    destroyPayload();
    kind_ = other.kind_;
    takePayload(std::move(other));
    return *this;
  }
  ~Value() { destroyPayload(); }

  // In place, without a temporary Value (rows read into held objects); text
  // and bytes reuse the buffer the value has.
  void setNull() noexcept {
    destroyPayload();
    kind_ = Kind::Null;
  }
  void setInteger(int64_t v) noexcept {
    destroyPayload();
    kind_ = Kind::Integer;
    i_ = v;
  }
  void setDouble(double v) noexcept {
    destroyPayload();
    kind_ = Kind::Double;
    d_ = v;
  }
  void setString(const char* p, size_t n) {
    if (kind_ == Kind::String) {
      s_.assign(p, n);
      return;
    }
    std::string text(p, n);
    destroyPayload();
    new (&s_) std::string(std::move(text));
    kind_ = Kind::String;
  }
  void setBytes(const uint8_t* p, size_t n) {
    if (kind_ == Kind::Bytes) {
      b_.assign(p, p + n);
      return;
    }
    Bytes bytes(p, p + n);
    destroyPayload();
    new (&b_) Bytes(std::move(bytes));
    kind_ = Kind::Bytes;
  }

  bool isNull() const { return kind_ == Kind::Null; }
  bool isInteger() const { return kind_ == Kind::Integer; }
  bool isDouble() const { return kind_ == Kind::Double; }
  bool isString() const { return kind_ == Kind::String; }
  bool isBytes() const { return kind_ == Kind::Bytes; }

  // Numbers read a missing value as 0, as the entities' scalar views do.
  int64_t toInt64() const {
    if (kind_ == Kind::Integer) return i_;
    if (kind_ == Kind::Double) return static_cast<int64_t>(d_);
    return 0;
  }
  uint64_t toUInt64() const { return static_cast<uint64_t>(toInt64()); }
  double toDouble() const {
    if (kind_ == Kind::Double) return d_;
    if (kind_ == Kind::Integer) return static_cast<double>(i_);
    return 0;
  }
  bool toBool() const { return toInt64() != 0; }
  // Empty for anything but text.
  const std::string& string() const {
    static const std::string empty;
    return kind_ == Kind::String ? s_ : empty;
  }
  const Bytes& bytes() const {
    static const Bytes empty;
    return kind_ == Kind::Bytes ? b_ : empty;
  }

  // Equal when of one kind with equal contents (a NaN equals nothing).
  bool operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
      case Kind::Null:
        return true;
      case Kind::Integer:
        return i_ == other.i_;
      case Kind::Double:
        return d_ == other.d_;
      case Kind::String:
        return s_ == other.s_;
      case Kind::Bytes:
        return b_ == other.b_;
    }
    return false;
  }

 private:
  // A tagged union rather than std::variant: every object of a store holds
  // one Value per slot, and numbers and missing values, the most of them, are
  // made, moved and destroyed inline without a visit of the alternatives.
  enum class Kind : uint8_t { Null, Integer, Double, String, Bytes };

  // The payload of `other` into this value's uninitialised payload; kind_ is set.
  // Copied from a value given as an lvalue, moved from an rvalue (a
  // moved-from text or bytes value stays of its kind, emptied).
  template <class Other>
  void takePayload(Other&& other) noexcept(std::is_rvalue_reference_v<Other&&>) {
    switch (kind_) {
      case Kind::String:
        new (&s_) std::string(std::forward<Other>(other).s_);
        break;
      case Kind::Bytes:
        new (&b_) Bytes(std::forward<Other>(other).b_);
        break;
      case Kind::Integer:
        i_ = other.i_;
        break;
      case Kind::Double:
        d_ = other.d_;
        break;
      case Kind::Null:
        break;
    }
  }
  void destroyPayload() noexcept {
    if (kind_ == Kind::String)
      s_.~basic_string();
    else if (kind_ == Kind::Bytes)
      b_.~Bytes();
  }

  Kind kind_ = Kind::Null;
  union {
    int64_t i_ = 0;
    double d_;
    std::string s_;
    Bytes b_;
  };
};

}  // namespace platform::store
