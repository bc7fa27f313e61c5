/*
 * Builds layout constraints from chained calls in two stages: the chained calls describe
 * statements, and install() later builds them into LayoutConstraint objects. A call on
 * ConstraintMaker goes through chain() to a ConstraintChain and returns that chain, so the calls
 * after it in the same expression act on the chain and not on the maker. The relation overloads
 * all end in a private relate(), which takes the right-hand side as a view, an attribute, a number
 * or a size. Views are held by raw pointer throughout, so the caller must keep them alive until
 * install() is done.
 */
#pragma once
// The constraint DSL, in the style of the auto-layout library the screens use:
//
//   view->makeConstraints([&](ConstraintMaker& make) {
//     make.left().top().equalTo(superview).offset(12);
//     make.width().equalTo(anchors(other).width()).multipliedBy(0.5);
//     make.height().greaterThanOrEqualTo(44).priorityHigh();
//     make.edges().equalTo(container).insets({8, 8, 8, 8});
//   });
//
// A bare number for a position compares with the superview's same edge; for
// a size it is the size itself. Insets apply inwards on each side.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutConstraint.h"

namespace platform::ui {

class View;

// The right-hand side of a relation that names one particular edge or size. The pointer doesn't
// own the view.
struct ViewAttribute {
  View* view;
  LayoutAttribute attribute;
};

// A view's attributes for the right-hand side: anchors(v).bottom().
class Anchors {
 public:
  explicit Anchors(View* v) : v_(v) {}
  ViewAttribute left() const { return {v_, LayoutAttribute::Left}; }
  ViewAttribute right() const { return {v_, LayoutAttribute::Right}; }
  ViewAttribute top() const { return {v_, LayoutAttribute::Top}; }
  ViewAttribute bottom() const { return {v_, LayoutAttribute::Bottom}; }
  ViewAttribute leading() const { return {v_, LayoutAttribute::Leading}; }
  ViewAttribute trailing() const { return {v_, LayoutAttribute::Trailing}; }
  ViewAttribute width() const { return {v_, LayoutAttribute::Width}; }
  ViewAttribute height() const { return {v_, LayoutAttribute::Height}; }
  ViewAttribute centerX() const { return {v_, LayoutAttribute::CenterX}; }
  ViewAttribute centerY() const { return {v_, LayoutAttribute::CenterY}; }
  ViewAttribute safeAreaTop() const { return {v_, LayoutAttribute::SafeTop}; }
  ViewAttribute safeAreaBottom() const { return {v_, LayoutAttribute::SafeBottom}; }
  ViewAttribute safeAreaLeft() const { return {v_, LayoutAttribute::SafeLeft}; }
  ViewAttribute safeAreaRight() const { return {v_, LayoutAttribute::SafeRight}; }

 private:
  View* v_;
};
inline Anchors anchors(View* v) {
  return Anchors(v);
}
// Unwraps to the raw pointer, so the result doesn't extend the view's life; don't keep it beyond
// the shared_ptr it came from.
inline Anchors anchors(const std::shared_ptr<View>& v) {
  return Anchors(v.get());
}

// One statement: a list of attributes of one view that share a single relation, target,
// multiplier, priority and key. To give two attributes different targets or priorities, write two
// statements.
class ConstraintChain {
 public:
  explicit ConstraintChain(View* view) : view_(view) {}

  // More attributes in the same statement.
  ConstraintChain& left() { return add(LayoutAttribute::Left); }
  ConstraintChain& right() { return add(LayoutAttribute::Right); }
  ConstraintChain& top() { return add(LayoutAttribute::Top); }
  ConstraintChain& bottom() { return add(LayoutAttribute::Bottom); }
  ConstraintChain& leading() { return add(LayoutAttribute::Leading); }
  ConstraintChain& trailing() { return add(LayoutAttribute::Trailing); }
  ConstraintChain& width() { return add(LayoutAttribute::Width); }
  ConstraintChain& height() { return add(LayoutAttribute::Height); }
  ConstraintChain& centerX() { return add(LayoutAttribute::CenterX); }
  ConstraintChain& centerY() { return add(LayoutAttribute::CenterY); }

  // Each relation comes in the same five forms: raw view, shared view, attribute, number and size.
  // A new form needs an overload in all three groups and a matching Target::Kind.
  ConstraintChain& equalTo(View* v) { return relate(LayoutRelation::Equal, v); }
  ConstraintChain& equalTo(const std::shared_ptr<View>& v) { return relate(LayoutRelation::Equal, v.get()); }
  ConstraintChain& equalTo(ViewAttribute a) { return relate(LayoutRelation::Equal, a); }
  ConstraintChain& equalTo(double value) { return relate(LayoutRelation::Equal, value); }
  ConstraintChain& equalTo(Size size) { return relate(LayoutRelation::Equal, size); }
  ConstraintChain& lessThanOrEqualTo(View* v) { return relate(LayoutRelation::LessThanOrEqual, v); }
  ConstraintChain& lessThanOrEqualTo(const std::shared_ptr<View>& v) {
    return relate(LayoutRelation::LessThanOrEqual, v.get());
  }
  ConstraintChain& lessThanOrEqualTo(ViewAttribute a) { return relate(LayoutRelation::LessThanOrEqual, a); }
  ConstraintChain& lessThanOrEqualTo(double value) { return relate(LayoutRelation::LessThanOrEqual, value); }
  ConstraintChain& lessThanOrEqualTo(Size size) { return relate(LayoutRelation::LessThanOrEqual, size); }
  ConstraintChain& greaterThanOrEqualTo(View* v) { return relate(LayoutRelation::GreaterThanOrEqual, v); }
  ConstraintChain& greaterThanOrEqualTo(const std::shared_ptr<View>& v) {
    return relate(LayoutRelation::GreaterThanOrEqual, v.get());
  }
  ConstraintChain& greaterThanOrEqualTo(ViewAttribute a) {
    return relate(LayoutRelation::GreaterThanOrEqual, a);
  }
  ConstraintChain& greaterThanOrEqualTo(double value) {
    return relate(LayoutRelation::GreaterThanOrEqual, value);
  }
  ConstraintChain& greaterThanOrEqualTo(Size size) {
    return relate(LayoutRelation::GreaterThanOrEqual, size);
  }

  // Added to every attribute.
  ConstraintChain& offset(double v);
  // Inwards: added to left, top and leading, taken from right, bottom and trailing.
  ConstraintChain& inset(double v);
  // The four kinds of adjustment live in separate fields (offset_, insets_, sizeOffset_,
  // centerOffset_), so one doesn't overwrite another, and constantFor() gives the constant for a
  // single attribute.
  ConstraintChain& insets(const EdgeInsets& insets);
  ConstraintChain& sizeOffset(Size s);
  ConstraintChain& centerOffset(Point p);
  ConstraintChain& multipliedBy(double m);
  // Stored as a multiplier: dividedBy(4) is multipliedBy(0.25). A divisor of 0 gives a multiplier
  // of 1, which keeps infinity out of the layout arithmetic.
  ConstraintChain& dividedBy(double d) { return multipliedBy(d != 0 ? 1.0 / d : 1.0); }
  ConstraintChain& priority(float p);
  ConstraintChain& priorityRequired() { return priority(kRequiredPriority); }
  // The named levels lie on a scale where 1000 is required. A statement that sets no priority is
  // required, because priority_ starts at kRequiredPriority.
  ConstraintChain& priorityHigh() { return priority(750); }
  ConstraintChain& priorityMedium() { return priority(500); }
  ConstraintChain& priorityLow() { return priority(250); }
  ConstraintChain& key(std::string k);

  // The constraints this statement makes (after install).
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return made_; }

 private:
  // Lets the maker reach the private build(), which callers of the DSL can't run themselves.
  friend class ConstraintMaker;
  static constexpr float kRequiredPriority = 1000;
  // The right-hand side as a tagged record: kind tells which of the other fields counts. None, the
  // starting value, marks a statement that hasn't been given a relation yet.
  struct Target {
    enum class Kind { None, View, Attribute, Value, Size } kind = Kind::None;
    View* view = nullptr;
    LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;
    double value = 0;
    Size size;
  };

  ConstraintChain& add(LayoutAttribute a);
  ConstraintChain& relate(LayoutRelation r, View* v);
  ConstraintChain& relate(LayoutRelation r, ViewAttribute a);
  ConstraintChain& relate(LayoutRelation r, double v);
  ConstraintChain& relate(LayoutRelation r, Size s);
  // Takes one attribute at a time, since the same insets have opposite signs on opposite edges: an
  // inset of 8 is +8 for left and -8 for right.
  double constantFor(LayoutAttribute a) const;
  void build();

  View* view_;
  std::vector<LayoutAttribute> attributes_;
  LayoutRelation relation_ = LayoutRelation::Equal;
  Target target_;
  double offset_ = 0;
  EdgeInsets insets_;
  Size sizeOffset_;
  Point centerOffset_;
  // The neutral factor, so a statement without multipliedBy() keeps the target's value unscaled.
  double multiplier_ = 1;
  float priority_ = kRequiredPriority;
  std::string key_;
  // Shared ownership lets the constraints outlive this chain, whereas the reference from
  // constraints() is valid only as long as the chain is.
  std::vector<std::shared_ptr<LayoutConstraint>> made_;
};

// Collects the statements for one view. The mode is fixed at construction and so applies to every
// statement in the block.
class ConstraintMaker {
 public:
  enum class Mode { Make, Update, Remake };
  ConstraintMaker(View* view, Mode mode);
  ConstraintMaker(const ConstraintMaker&) = delete;
  ConstraintMaker& operator=(const ConstraintMaker&) = delete;

  // Only the first attribute of a statement comes through the maker. In make.left().top(), left()
  // returns a chain and top() is then the chain's own method, so both attributes land in the same
  // statement.
  ConstraintChain& left() { return chain().left(); }
  ConstraintChain& right() { return chain().right(); }
  ConstraintChain& top() { return chain().top(); }
  ConstraintChain& bottom() { return chain().bottom(); }
  ConstraintChain& leading() { return chain().leading(); }
  ConstraintChain& trailing() { return chain().trailing(); }
  ConstraintChain& width() { return chain().width(); }
  ConstraintChain& height() { return chain().height(); }
  ConstraintChain& centerX() { return chain().centerX(); }
  ConstraintChain& centerY() { return chain().centerY(); }
  // Top, left, bottom and right.
  ConstraintChain& edges();
  // Width and height.
  ConstraintChain& size();
  // Centre x and y.
  ConstraintChain& center();

  // Builds every statement and installs (or updates) the constraints.
  std::vector<std::shared_ptr<LayoutConstraint>> install();

 private:
  ConstraintChain& chain();
  View* view_;
  Mode mode_;
  // Held by unique_ptr so that a chain stays at its address when the vector grows; the references
  // handed out by left(), edges() and the rest depend on that.
  std::vector<std::unique_ptr<ConstraintChain>> chains_;
};

}  // namespace platform::ui
