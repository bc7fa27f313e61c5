/*
 * Implements a constraint's life outside the solver: creation, changes, installation and a
 * readable form. A constraint is active exactly while holder_ is set. setActive finds the view to
 * install on through holderFor and leaves the adding and removing to that view, and later changes
 * of constant or priority are reported to it. The items are plain pointers, so the constraint does
 * not keep its views alive.
 */
#include "platform/ui/LayoutConstraint.h"

#include <cstdio>

#include "platform/ui/View.h"

namespace platform::ui {

// Without a second view the second attribute is forced to NotAnAttribute, whatever was passed.
// Construction installs nothing.
LayoutConstraint::LayoutConstraint(View* first, LayoutAttribute firstAttr, LayoutRelation relation,
                                   View* second, LayoutAttribute secondAttr, double multiplier,
                                   double constant, float priority)
    : first_(first),
      firstAttr_(firstAttr),
      relation_(relation),
      second_(second),
      secondAttr_(second ? secondAttr : LayoutAttribute::NotAnAttribute),
      multiplier_(multiplier),
      constant_(constant),
      priority_(priority) {}

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(View* first, LayoutAttribute firstAttr,
                                                         LayoutRelation relation, View* second,
                                                         LayoutAttribute secondAttr, double multiplier,
                                                         double constant, float priority) {
  return std::make_shared<LayoutConstraint>(first, firstAttr, relation, second, secondAttr, multiplier,
                                            constant, priority);
}

void LayoutConstraint::setConstant(double c) {
  // An equal value returns early, so setting the same constant repeatedly does not notify the
  // holder. While inactive, the value is just stored.
  if (c == constant_) return;
  constant_ = c;
  if (holder_) holder_->constraintChanged(this);
}

void LayoutConstraint::setPriority(float p) {
  if (p == priority_) return;
  priority_ = p;
  if (holder_) holder_->constraintChanged(this);
}

// Climbs from the first view until it meets one that is, or contains, the second. For siblings a
// and b in p, a does not contain b, so the next step returns p; if the second view is an ancestor
// of the first, it is itself the answer.
View* LayoutConstraint::holderFor(View* first, View* second) {
  if (!second) return first;
  for (View* v = first; v; v = v->superview()) {
    if (v == second || second->isDescendantOf(v)) return v;
  }
  return nullptr;
}

void LayoutConstraint::setActive(bool active) {
  // Makes repeated calls harmless and guarantees that holder_ is set in the removal branch.
  if (active == isActive()) return;
  if (!active) {
    // The holder may drop the last reference here, so return without touching any member.
    holder_->removeConstraint(this);
    return;
  }
  View* holder = holderFor(first_, second_);
  if (!holder) return;  // not in one tree: nothing to install on
  holder->addConstraint(shared_from_this());
}

const char* toString(LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::NotAnAttribute:
      return "none";
    case LayoutAttribute::Left:
      return "left";
    case LayoutAttribute::Right:
      return "right";
    case LayoutAttribute::Top:
      return "top";
    case LayoutAttribute::Bottom:
      return "bottom";
    case LayoutAttribute::Leading:
      return "leading";
    case LayoutAttribute::Trailing:
      return "trailing";
    case LayoutAttribute::Width:
      return "width";
    case LayoutAttribute::Height:
      return "height";
    case LayoutAttribute::CenterX:
      return "centerX";
    case LayoutAttribute::CenterY:
      return "centerY";
    case LayoutAttribute::SafeLeft:
      return "safeLeft";
    case LayoutAttribute::SafeRight:
      return "safeRight";
    case LayoutAttribute::SafeTop:
      return "safeTop";
    case LayoutAttribute::SafeBottom:
      return "safeBottom";
  }
  // Reached only by a value outside the enumerators, since each of them has its case.
  return "?";
}

std::string LayoutConstraint::describe() const {
  const char* rel = relation_ == LayoutRelation::Equal             ? "=="
                    : relation_ == LayoutRelation::LessThanOrEqual ? "<="
                                                                   : ">=";
  // snprintf cuts the text at 255 characters plus the terminator; the identifier is joined on
  // afterwards and is not cut.
  char buf[256];
  if (second_) {
    // With both class names "View", width equal to twice the height plus 10 reads "View.width ==
    // View.height * 2 + 10 @1000".
    std::snprintf(buf, sizeof buf, "%s.%s %s %s.%s * %g + %g @%g", first_ ? first_->className().c_str() : "?",
                  toString(firstAttr_), rel, second_->className().c_str(), toString(secondAttr_), multiplier_,
                  constant_, static_cast<double>(priority_));
  } else {
    std::snprintf(buf, sizeof buf, "%s.%s %s %g @%g", first_ ? first_->className().c_str() : "?",
                  toString(firstAttr_), rel, constant_, static_cast<double>(priority_));
  }
  return identifier_.empty() ? std::string(buf) : "[" + identifier_ + "] " + buf;
}

}  // namespace platform::ui
