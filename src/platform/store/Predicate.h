#pragma once
// Fetch predicates as a small expression tree. Constants stay values all the
// way down and are bound as SQL parameters; only key paths, which name
// attributes and links of the model, shape the SQL text.
//
//   key("chatID") == 5 && (key("flag") & 257) == 0
//   key("latestVerifiedMessage.messageID") - key("lastReadMessage.messageID") > 0
//   key("userID").in({1, 2, 3})
//   key("name").contains("tea", kCaseDiacriticInsensitive)
//   key("discussionID").decimalText().contains("345")
//   key("partOfBuddyList").hasValue()
//   any("taggedAs", key("tagID") == 7)

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/ObjectID.h"
#include "platform/store/Value.h"

namespace platform::store {

enum TextOptions : unsigned {
  kTextExact = 0,
  kCaseInsensitive = 1,
  kDiacriticInsensitive = 2,
  kCaseDiacriticInsensitive = 3,
};

class Predicate;

class Expression {
 public:
  enum class Kind { KeyPath, Constant, List, Add, Subtract, BitAnd, DecimalText };
  struct Node {
    Kind kind = Kind::Constant;
    std::string keyPath;                      // KeyPath: "a.b.c" ("self" is the object's own key)
    Value constant;                           // Constant
    std::vector<Value> list;                  // List
    std::shared_ptr<const Node> left, right;  // Add, Subtract, BitAnd (left only for DecimalText)
  };

  static Expression keyPath(std::string path);
  static Expression constant(Value v);
  // An object's id compares with a to-one link or "self".
  static Expression object(const ObjectID& id) { return constant(Value(id.primaryKey())); }
  static Expression list(std::vector<Value> values);

  Expression operator+(const Expression& other) const { return binary(Kind::Add, other); }
  Expression operator-(const Expression& other) const { return binary(Kind::Subtract, other); }
  Expression operator&(const Expression& other) const { return binary(Kind::BitAnd, other); }
  template <class T>
  requires std::constructible_from<Value, T> Expression operator+(T&& v) const {
    return *this + constant(Value(std::forward<T>(v)));
  }
  template <class T>
  requires std::constructible_from<Value, T> Expression operator-(T&& v) const {
    return *this - constant(Value(std::forward<T>(v)));
  }
  template <class T>
  requires std::constructible_from<Value, T> Expression operator&(T&& v) const {
    return *this & constant(Value(std::forward<T>(v)));
  }

  // The number written in decimal (unsigned, as ids are), for text tests.
  Expression decimalText() const;

  Predicate in(std::vector<Value> values) const;
  Predicate contains(std::string text, unsigned options = kTextExact) const;
  Predicate beginsWith(std::string text, unsigned options = kTextExact) const;
  Predicate hasValue() const;

  const Node& node() const { return *node_; }
  std::shared_ptr<const Node> shared() const { return node_; }

 private:
  explicit Expression(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
  Expression binary(Kind k, const Expression& other) const;
  std::shared_ptr<const Node> node_;
};

class Predicate {
 public:
  enum class Kind { True, False, Compare, And, Or, Not, Any };
  enum class Op {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    In,
    Contains,
    BeginsWith,
    HasValue
  };
  struct Node {
    Kind kind = Kind::True;
    Op op = Op::Equal;
    unsigned textOptions = kTextExact;
    std::shared_ptr<const Expression::Node> left, right;
    std::vector<std::shared_ptr<const Node>> children;  // And, Or, Not (one), Any (one)
    std::string toManyName;                             // Any
  };

  Predicate();  // true: every row
  static Predicate alwaysTrue() { return Predicate(); }
  static Predicate alwaysFalse();
  static Predicate compare(Op op, const Expression& left, const Expression& right,
                           unsigned options = kTextExact);
  // Some object reached through the to-many link matches `inner` (evaluated on the destination).
  static Predicate any(std::string toManyName, const Predicate& inner);
  static Predicate andAll(const std::vector<Predicate>& parts);
  static Predicate orAll(const std::vector<Predicate>& parts);

  Predicate operator&&(const Predicate& other) const { return andAll({*this, other}); }
  Predicate operator||(const Predicate& other) const { return orAll({*this, other}); }
  Predicate operator!() const;

  const Node& node() const { return *node_; }
  std::shared_ptr<const Node> shared() const { return node_; }

 private:
  explicit Predicate(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
  std::shared_ptr<const Node> node_;
};

inline Expression key(std::string path) {
  return Expression::keyPath(std::move(path));
}
inline Predicate any(std::string toManyName, const Predicate& inner) {
  return Predicate::any(std::move(toManyName), inner);
}

#define TOLVAN_STORE_COMPARISON(op, kind)                                                               \
  inline Predicate operator op(const Expression& a, const Expression& b) {                              \
    return Predicate::compare(Predicate::Op::kind, a, b);                                               \
  }                                                                                                     \
  template <class T>                                                                                    \
  requires std::constructible_from<Value, T> Predicate operator op(const Expression& a, T&& b) {        \
    return Predicate::compare(Predicate::Op::kind, a, Expression::constant(Value(std::forward<T>(b)))); \
  }
TOLVAN_STORE_COMPARISON(==, Equal)
TOLVAN_STORE_COMPARISON(!=, NotEqual)
TOLVAN_STORE_COMPARISON(<, Less)
TOLVAN_STORE_COMPARISON(<=, LessOrEqual)
TOLVAN_STORE_COMPARISON(>, Greater)
TOLVAN_STORE_COMPARISON(>=, GreaterOrEqual)
#undef TOLVAN_STORE_COMPARISON

}  // namespace platform::store
