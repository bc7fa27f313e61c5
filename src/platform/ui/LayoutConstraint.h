#pragma once
// One linear relation between two views' attributes:
//   first.attr  (= | ≤ | ≥)  second.attr × multiplier + constant
// with a priority from 1 to 1000 (1000 = required). A constraint without a
// second item compares with the constant alone.

#include <memory>
#include <string>

namespace platform::ui {

class View;

enum class LayoutAttribute {
  NotAnAttribute,
  Left,
  Right,
  Top,
  Bottom,
  Leading,
  Trailing,
  Width,
  Height,
  CenterX,
  CenterY,
  // Edges of the view's safe area.
  SafeLeft,
  SafeRight,
  SafeTop,
  SafeBottom,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
 public:
  LayoutConstraint(View* first, LayoutAttribute firstAttr, LayoutRelation relation, View* second,
                   LayoutAttribute secondAttr, double multiplier, double constant, float priority = 1000);
  static std::shared_ptr<LayoutConstraint> make(View* first, LayoutAttribute firstAttr,
                                                LayoutRelation relation, View* second,
                                                LayoutAttribute secondAttr, double multiplier = 1,
                                                double constant = 0, float priority = 1000);

  View* firstItem() const { return first_; }
  View* secondItem() const { return second_; }
  LayoutAttribute firstAttribute() const { return firstAttr_; }
  LayoutAttribute secondAttribute() const { return secondAttr_; }
  LayoutRelation relation() const { return relation_; }
  double multiplier() const { return multiplier_; }
  double constant() const { return constant_; }
  // Takes effect in the next layout pass.
  void setConstant(double c);
  float priority() const { return priority_; }
  // A required constraint cannot become optional once installed, and the
  // other way round; change it before activating.
  void setPriority(float p);
  bool isActive() const { return holder_ != nullptr; }
  // Installs on (or removes from) the closest common ancestor of the items.
  // The constraint must be owned by a shared_ptr.
  void setActive(bool active);
  View* holder() const { return holder_; }
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string id) { identifier_ = std::move(id); }
  // Made by the constraint DSL (update and remake only touch these).
  bool isFromMaker() const { return fromMaker_; }
  void setFromMaker(bool v) { fromMaker_ = v; }

  std::string describe() const;
  // Where a constraint between these items is held: the closest view both
  // are in (the first item alone when there is no second); null when they
  // are in different trees.
  static View* holderFor(View* first, View* second);

 private:
  friend class View;
  friend class LayoutEngine;
  View* first_;
  LayoutAttribute firstAttr_;
  LayoutRelation relation_;
  View* second_;
  LayoutAttribute secondAttr_;
  double multiplier_;
  double constant_;
  float priority_;
  View* holder_ = nullptr;
  std::string identifier_;
  bool fromMaker_ = false;
};

const char* toString(LayoutAttribute a);

}  // namespace platform::ui
