#pragma once
// Runs the constraints of one view tree through the simplex solver. The root
// view owns the engine. Views placed by frame (and the root) enter as edit
// variables fed from their frames; views placed by constraints get their
// frames from the solution. Changes are applied incrementally: a constant,
// an added or removed constraint, an intrinsic size or a frame updates the
// solver in place; a change of the tree's shape rebuilds it.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/layout/PointerIndex.h"
#include "platform/ui/layout/SimplexSolver.h"

namespace platform::ui {

class View;
class LayoutConstraint;

class LayoutEngine {
 public:
  // `freeSize`: the root's size comes from the constraints (fitting), held
  // near `target` with the given priorities, instead of from its frame.
  explicit LayoutEngine(View* root);
  LayoutEngine(View* root, Size target, float horizontalPriority, float verticalPriority);
  ~LayoutEngine();

  void structureChanged();
  // Safe-area insets moved: only constraints on safe-area edges care.
  void safeAreaChanged();
  // `v`'s bounds origin moved: the subviews placed by frame sit elsewhere
  // in the root's coordinates (no change of shape).
  void boundsOriginChanged(View* v);
  void constraintAdded(LayoutConstraint* c);
  void constraintRemoved(LayoutConstraint* c);
  void constraintChanged(LayoutConstraint* c);
  void intrinsicSizeChanged(View* v);
  void frameChanged(View* v);
  bool isDirty() const { return structureDirty_ || dirty_; }
  bool usesSafeArea() const { return usesSafeArea_; }
  // Counts the times an engine rooted at a boundary marked its root for
  // layout from clean: a layout pass that saw it change runs again.
  static uint64_t boundaryMarks();

  // Solves when anything changed; marks the superviews of views whose
  // solved rectangles moved as needing layout.
  void solveIfNeeded();
  bool contains(const View* v) const { return index_.contains(v); }
  // The solved rectangle in the root's coordinates.
  Rect absoluteRect(const View* v) const;
  // The solved frame of `v` in its superview's coordinates.
  std::optional<Rect> frameFor(const View* v) const;

  // Constraints dropped because they could not hold with the others.
  const std::vector<const LayoutConstraint*>& unsatisfiable() const { return unsatisfiable_; }

 private:
  struct Item {
    View* view = nullptr;
    layout::VarId left = 0, top = 0, width = 0, height = 0;
    // Placed by frame: its offset in the superview and its size are fed
    // through edit variables.
    bool edited = false;
    layout::VarId relX = 0, relY = 0;
    // Hugging and resistance per axis.
    std::array<layout::ConstraintId, 4> intrinsic{};
    uint8_t intrinsicCount = 0;
    // What those constraints were made of: per axis the size (negative:
    // none) and the hugging and resistance weights.
    std::array<double, 2> intrinsicSize{-1, -1};
    std::array<double, 4> intrinsicWeight{};
    Rect last;
  };

  struct Build;
  // A new solver from the tree; false when feeding it the frames failed.
  bool rebuild();
  // Something changed: an engine rooted at a boundary has its root laid out.
  void touched();
  void collect(View* v, std::vector<LayoutConstraint*>& out, size_t& views);
  Item& addItem(View* v, Build& build);
  const Item& itemOf(const View* v) const;
  // The constraint as an expression (relation) 0.
  layout::Relation expressionOf(const LayoutConstraint* c, layout::LinearExpression& e);
  void addConstraintToSolver(LayoutConstraint* c);
  // The hugging and resistance constraints of an item's intrinsic size:
  // add(expression, relation, weight, onlyIfTheOneBeforeHeld).
  // Notes `size` and its weights in the item.
  template <class Add>
  void forEachIntrinsic(Item& item, Size size, layout::LinearExpression& scratch, Add&& add) const;
  void addIntrinsic(size_t item, Build& build);
  // Puts the item's intrinsic size in again, into the solver.
  void addIntrinsic(Item& item, Size size);
  // A new size with the same axes and weights as the item's constraints
  // moves their constants in place (`changed`: the size differed); false
  // where they must be made again.
  bool shiftIntrinsic(Item& item, Size size, bool& changed);
  // suggest(variable, value) for each edit variable, from the frames.
  template <class Suggest>
  void forEachEdit(Suggest&& suggest) const;
  void feedEdits();
  bool inTree(const View* v) const;
  Rect rectOf(const Item& item) const;
  // Appends scale·attribute to `e`.
  void addAttribute(layout::LinearExpression& e, const Item& item, int attribute, double scale) const;

  View* root_;
  bool freeSize_ = false;
  Size target_;
  float hPriority_ = 0, vPriority_ = 0;
  bool structureDirty_ = true;
  bool usesSafeArea_ = false;
  bool dirty_ = true;
  std::unique_ptr<layout::SimplexSolver> solver_;
  std::vector<Item> items_;
  // Items by view, installed constraints' ids by constraint.
  layout::PointerIndex index_;
  layout::PointerIndex installed_;
  std::vector<const LayoutConstraint*> unsatisfiable_;
};

// Weight in the solver of a priority from 1 to 1000.
double priorityWeight(float priority);

}  // namespace platform::ui
