/*
 * Turns chained layout statements into constraints and installs them on the view tree. A chain
 * only records attributes, a relation, a target and modifiers, so modifiers may come before or
 * after the relation; build() then makes one constraint per attribute. ConstraintMaker owns the
 * chains and its install() builds them in the order they were started. The mode decides what
 * happens to constraints made earlier for the same view, which the view itself remembers in
 * madeConstraints_ across makers.
 */
#include "platform/ui/ConstraintMaker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"

namespace platform::ui {

// --- ConstraintChain ---------------------------------------------------------

ConstraintChain& ConstraintChain::add(LayoutAttribute a) {
  attributes_.push_back(a);
  return *this;
}

// A chain has a single target, so a second relation replaces the first. Fields of the earlier
// target may stay set, but build() reads only those that belong to the current kind.
ConstraintChain& ConstraintChain::relate(LayoutRelation r, View* v) {
  relation_ = r;
  target_.kind = Target::Kind::View;
  target_.view = v;
  return *this;
}

ConstraintChain& ConstraintChain::relate(LayoutRelation r, ViewAttribute a) {
  relation_ = r;
  target_.kind = Target::Kind::Attribute;
  target_.view = a.view;
  target_.attribute = a.attribute;
  return *this;
}

ConstraintChain& ConstraintChain::relate(LayoutRelation r, double v) {
  relation_ = r;
  target_.kind = Target::Kind::Value;
  target_.value = v;
  return *this;
}

ConstraintChain& ConstraintChain::relate(LayoutRelation r, Size s) {
  relation_ = r;
  target_.kind = Target::Kind::Size;
  target_.size = s;
  return *this;
}

ConstraintChain& ConstraintChain::offset(double v) {
  offset_ = v;
  return *this;
}

ConstraintChain& ConstraintChain::inset(double v) {
  return insets(EdgeInsets::all(v));
}

ConstraintChain& ConstraintChain::insets(const EdgeInsets& in) {
  insets_ = in;
  return *this;
}

ConstraintChain& ConstraintChain::sizeOffset(Size s) {
  sizeOffset_ = s;
  return *this;
}

ConstraintChain& ConstraintChain::centerOffset(Point p) {
  centerOffset_ = p;
  return *this;
}

ConstraintChain& ConstraintChain::multipliedBy(double m) {
  multiplier_ = m;
  return *this;
}

ConstraintChain& ConstraintChain::priority(float p) {
  // Values out of range are pulled in rather than refused: 0 becomes 1 and 1500 becomes 1000.
  priority_ = std::clamp(p, 1.0f, 1000.0f);
  return *this;
}

ConstraintChain& ConstraintChain::key(std::string k) {
  key_ = std::move(k);
  return *this;
}

// Insets point inwards, so left and top add while right and bottom subtract. With insets {20, 10,
// 30, 10} the constants are top +20, left +10, bottom -30 and right -10; in a 320 by 480 parent
// that gives a frame of {10, 20, 300, 430}. The plain offset is added with the same sign for every
// attribute.
double ConstraintChain::constantFor(LayoutAttribute a) const {
  double c = offset_;
  switch (a) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading:
    case LayoutAttribute::SafeLeft:
      return c + insets_.left;
    case LayoutAttribute::Top:
    case LayoutAttribute::SafeTop:
      return c + insets_.top;
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::SafeRight:
      return c - insets_.right;
    case LayoutAttribute::Bottom:
    case LayoutAttribute::SafeBottom:
      return c - insets_.bottom;
    case LayoutAttribute::Width:
      return c + sizeOffset_.width;
    case LayoutAttribute::Height:
      return c + sizeOffset_.height;
    case LayoutAttribute::CenterX:
      return c + centerOffset_.x;
    case LayoutAttribute::CenterY:
      return c + centerOffset_.y;
    case LayoutAttribute::NotAnAttribute:
      break;
  }
  return c;
}

void ConstraintChain::build() {
  made_.clear();
  for (LayoutAttribute a : attributes_) {
    bool isSize = a == LayoutAttribute::Width || a == LayoutAttribute::Height;
    View* second = nullptr;
    LayoutAttribute secondAttr = LayoutAttribute::NotAnAttribute;
    double constant = constantFor(a);
    double multiplier = multiplier_;
    switch (target_.kind) {
      case Target::Kind::View:
        second = target_.view;
        // The same attribute is used on both sides, so one statement over several attributes pairs
        // left with left, top with top and so on.
        secondAttr = a;
        break;
      case Target::Kind::Attribute:
        second = target_.view;
        secondAttr = target_.attribute;
        break;
      case Target::Kind::Value:
        if (isSize) {
          constant += target_.value;
          // A fixed length has no second item to scale, so multipliedBy() has no effect here.
          multiplier = 1;
        } else {
          // A bare position is measured from the superview's same edge.
          second = view_->superview();
          secondAttr = a;
          constant += target_.value;
        }
        break;
      case Target::Kind::Size:
        if (isSize) {
          constant += a == LayoutAttribute::Width ? target_.size.width : target_.size.height;
          multiplier = 1;
        }
        break;
      case Target::Kind::None:
        continue;  // a statement without a relation makes nothing
    }
    auto c = LayoutConstraint::make(view_, a, relation_, second, secondAttr, multiplier, constant, priority_);
    c->setIdentifier(key_);
    c->setFromMaker(true);
    made_.push_back(std::move(c));
  }
}

// --- ConstraintMaker -----------------------------------------------------------

ConstraintMaker::ConstraintMaker(View* view, Mode mode) : view_(view), mode_(mode) {}

ConstraintChain& ConstraintMaker::chain() {
  // Each chain is a separate heap object, so references handed out earlier stay valid when the
  // vector grows.
  chains_.push_back(std::make_unique<ConstraintChain>(view_));
  return *chains_.back();
}

ConstraintChain& ConstraintMaker::edges() {
  return chain().top().left().bottom().right();
}
ConstraintChain& ConstraintMaker::size() {
  return chain().width().height();
}
ConstraintChain& ConstraintMaker::center() {
  return chain().centerX().centerY();
}

namespace {
// The constant is left out on purpose, as it is what an update changes. Priority must match
// exactly: width 90 at 700 matches an existing width 80 at 700, but not a width 50 at 300.
bool sameShape(const LayoutConstraint& a, const LayoutConstraint& b) {
  return a.firstItem() == b.firstItem() && a.firstAttribute() == b.firstAttribute() &&
         a.secondItem() == b.secondItem() && a.secondAttribute() == b.secondAttribute() &&
         a.relation() == b.relation() && std::abs(a.multiplier() - b.multiplier()) < 1e-9 &&
         a.priority() == b.priority();
}
}  // namespace

std::vector<std::shared_ptr<LayoutConstraint>> ConstraintMaker::install() {
  std::vector<std::shared_ptr<LayoutConstraint>> out;
  view_->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto& made = view_->madeConstraints_;
  // The view's list holds weak references, so entries whose constraint is gone are dropped first.
  std::erase_if(made, [](const auto& w) { return w.expired(); });
  if (mode_ == Mode::Remake) {
    auto old = made;
    made.clear();
    for (auto& w : old) {
      // The locked pointer keeps the constraint alive until its holder has let go of it.
      if (auto c = w.lock(); c && c->holder()) c->holder()->removeConstraint(c.get());
    }
  }
  for (auto& ch : chains_) {
    ch->build();
    for (auto& c : ch->made_) {
      // The first active match in the order of making takes the new constant and the freshly built
      // constraint is discarded. Without a match, the statement is installed as a new constraint.
      if (mode_ == Mode::Update) {
        std::shared_ptr<LayoutConstraint> existing;
        for (auto& w : made) {
          auto e = w.lock();
          if (e && e->isActive() && sameShape(*e, *c)) {
            existing = e;
            break;
          }
        }
        if (existing) {
          existing->setConstant(c->constant());
          out.push_back(existing);
          continue;
        }
      }
      View* holder = LayoutConstraint::holderFor(c->firstItem(), c->secondItem());
      // Such a constraint is also left out of the returned list, which can therefore be shorter
      // than the number of attributes stated.
      if (!holder) continue;  // the views are not in one tree
      holder->addConstraint(c);
      made.push_back(c);
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace platform::ui
