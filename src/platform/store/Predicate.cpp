/*
 * Builds the trees that describe a fetch condition; nothing is evaluated or turned into SQL here.
 * Each factory fills a new node and wraps it as a pointer to const, so a finished tree does not
 * change and operands can be shared by several trees. Expressions form the two sides of a Compare
 * node, and the other predicate kinds combine predicates through children.
 */
#include "platform/store/Predicate.h"

namespace platform::store {

namespace {
// Returned non-const so the factory can fill it in; wrapping it in an Expression ends that.
std::shared_ptr<Expression::Node> exprNode(Expression::Kind k) {
  auto n = std::make_shared<Expression::Node>();
  n->kind = k;
  return n;
}
}  // namespace

Expression Expression::keyPath(std::string path) {
  auto n = exprNode(Kind::KeyPath);
  n->keyPath = std::move(path);
  return Expression(std::move(n));
}

Expression Expression::constant(Value v) {
  auto n = exprNode(Kind::Constant);
  n->constant = std::move(v);
  return Expression(std::move(n));
}

Expression Expression::list(std::vector<Value> values) {
  auto n = exprNode(Kind::List);
  n->list = std::move(values);
  return Expression(std::move(n));
}

// Links to the operands' nodes without copying them, so one key path can serve in many
// expressions.
Expression Expression::binary(Kind k, const Expression& other) const {
  auto n = exprNode(k);
  n->left = node_;
  n->right = other.node_;
  return Expression(std::move(n));
}

Expression Expression::decimalText() const {
  auto n = exprNode(Kind::DecimalText);
  n->left = node_;
  return Expression(std::move(n));
}

Predicate Expression::in(std::vector<Value> values) const {
  return Predicate::compare(Predicate::Op::In, *this, list(std::move(values)));
}

Predicate Expression::contains(std::string text, unsigned options) const {
  return Predicate::compare(Predicate::Op::Contains, *this, constant(Value(std::move(text))), options);
}

Predicate Expression::beginsWith(std::string text, unsigned options) const {
  return Predicate::compare(Predicate::Op::BeginsWith, *this, constant(Value(std::move(text))), options);
}

// The null constant only fills the right side, so Compare nodes have both operands set.
Predicate Expression::hasValue() const {
  return Predicate::compare(Predicate::Op::HasValue, *this, constant(Value()));
}

// A new node's kind is True, so a default predicate matches every row.
Predicate::Predicate() : node_(std::make_shared<Node>()) {}

Predicate Predicate::alwaysFalse() {
  auto n = std::make_shared<Node>();
  n->kind = Kind::False;
  return Predicate(std::move(n));
}

Predicate Predicate::compare(Op op, const Expression& left, const Expression& right, unsigned options) {
  auto n = std::make_shared<Node>();
  n->kind = Kind::Compare;
  n->op = op;
  n->textOptions = options;
  n->left = left.shared();
  n->right = right.shared();
  return Predicate(std::move(n));
}

Predicate Predicate::any(std::string toManyName, const Predicate& inner) {
  auto n = std::make_shared<Node>();
  n->kind = Kind::Any;
  n->toManyName = std::move(toManyName);
  n->children.push_back(inner.shared());
  return Predicate(std::move(n));
}

// Chained && nests instead of flattening: a && b && c becomes And(And(a, b), c). An empty list
// gives an And node without children.
Predicate Predicate::andAll(const std::vector<Predicate>& parts) {
  auto n = std::make_shared<Node>();
  n->kind = Kind::And;
  for (const auto& p : parts) n->children.push_back(p.shared());
  return Predicate(std::move(n));
}

Predicate Predicate::orAll(const std::vector<Predicate>& parts) {
  auto n = std::make_shared<Node>();
  n->kind = Kind::Or;
  for (const auto& p : parts) n->children.push_back(p.shared());
  return Predicate(std::move(n));
}

Predicate Predicate::operator!() const {
  auto n = std::make_shared<Node>();
  n->kind = Kind::Not;
  n->children.push_back(node_);
  return Predicate(std::move(n));
}

}  // namespace platform::store
