#pragma once
// One stored value: no value, an integer (also bools and the bit pattern of
// unsigned ids), a double (also dates, seconds since 1970), text or bytes.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::store {

using Bytes = std::vector<uint8_t>;

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(int64_t{b ? 1 : 0}) {}
  Value(int v) : v_(int64_t{v}) {}
  Value(unsigned v) : v_(int64_t{v}) {}
  Value(long v) : v_(int64_t{v}) {}
  Value(long long v) : v_(int64_t(v)) {}
  // Unsigned 64-bit ids are stored by their bit pattern.
  Value(unsigned long v) : v_(static_cast<int64_t>(v)) {}
  Value(unsigned long long v) : v_(static_cast<int64_t>(v)) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(Bytes v) : v_(std::move(v)) {}

  // In place, without a temporary Value (rows read into held objects); text
  // and bytes reuse the buffer the value has.
  void setNull() { v_.emplace<std::monostate>(); }
  void setInteger(int64_t v) { v_ = v; }
  void setDouble(double v) { v_ = v; }
  void setString(const char* p, size_t n) {
    if (auto* s = std::get_if<std::string>(&v_))
      s->assign(p, n);
    else
      v_.emplace<std::string>(p, n);
  }
  void setBytes(const uint8_t* p, size_t n) {
    if (auto* b = std::get_if<Bytes>(&v_))
      b->assign(p, p + n);
    else
      v_.emplace<Bytes>(p, p + n);
  }

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isInteger() const { return std::holds_alternative<int64_t>(v_); }
  bool isDouble() const { return std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isBytes() const { return std::holds_alternative<Bytes>(v_); }

  // Numbers read a missing value as 0, as the entities' scalar views do.
  int64_t toInt64() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) return static_cast<int64_t>(*d);
    return 0;
  }
  uint64_t toUInt64() const { return static_cast<uint64_t>(toInt64()); }
  double toDouble() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    return 0;
  }
  bool toBool() const { return toInt64() != 0; }
  // Empty for anything but text.
  const std::string& string() const {
    static const std::string empty;
    auto* s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
  }
  const Bytes& bytes() const {
    static const Bytes empty;
    auto* b = std::get_if<Bytes>(&v_);
    return b ? *b : empty;
  }

  bool operator==(const Value& other) const = default;

 private:
  std::variant<std::monostate, int64_t, double, std::string, Bytes> v_;
};

}  // namespace platform::store
