#pragma once
// A rectangle on the screen in a retained tree, as the phone's views work:
// frame, bounds and centre in points, a transform about the centre, alpha,
// hidden, clipping, colours, subviews in back-to-front order, hit testing,
// the layout pass (layoutSubviews, autoresizing masks and constraints),
// gesture recognizers and the look of its layer.
//
// Views are shared objects: create them with std::make_shared. A superview
// holds its subviews; a subview knows its superview without holding it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform::ui {

class Layer;
class Window;
class GestureRecognizer;
class LayoutConstraint;
class ConstraintMaker;
class LayoutEngine;
class DrawContext;
class ViewController;

// Which of the view's margins and sizes follow its superview's size changes.
enum AutoresizingMask : uint32_t {
  AutoresizingNone = 0,
  AutoresizingFlexibleLeftMargin = 1 << 0,
  AutoresizingFlexibleWidth = 1 << 1,
  AutoresizingFlexibleRightMargin = 1 << 2,
  AutoresizingFlexibleTopMargin = 1 << 3,
  AutoresizingFlexibleHeight = 1 << 4,
  AutoresizingFlexibleBottomMargin = 1 << 5,
};

enum class LayoutAxis { Horizontal, Vertical };

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// "No intrinsic size along this axis".
inline constexpr double kNoIntrinsicMetric = -1;

// Layout priorities, 1 to 1000.
inline constexpr float kPriorityRequired = 1000;
inline constexpr float kPriorityDefaultHigh = 750;
inline constexpr float kPriorityDefaultLow = 250;
inline constexpr float kPriorityFittingSizeLevel = 50;

class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(const Rect& frame);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The class name shown in the debug dump.
  virtual std::string className() const { return "View"; }

  // --- Geometry -----------------------------------------------------------
  // The frame in the superview's coordinates; with a transform other than
  // identity it is the bounding box of the transformed bounds.
  Rect frame() const;
  void setFrame(const Rect& frame);
  const Rect& bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  // Applied about the centre.
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& t);

  // --- Look ---------------------------------------------------------------
  double alpha() const;
  void setAlpha(double alpha);
  bool isHidden() const;
  void setHidden(bool hidden);
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  Color backgroundColor() const;
  void setBackgroundColor(const Color& color);
  // Inherited from the superview unless set; the system blue at the top.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color);
  virtual void tintColorDidChange() {}
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode m) { contentMode_ = m; }
  const std::shared_ptr<Layer>& layer() const { return layer_; }

  // --- Identity -----------------------------------------------------------
  int64_t tag() const { return tag_; }
  void setTag(int64_t tag) { tag_ = tag; }
  const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
  void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
  // The text a view shows, for finding it by text (labels and buttons answer
  // theirs); empty for views without text.
  virtual std::string textForLookup() const { return {}; }
  // This view or a descendant with the tag (depth first, this view first).
  View* viewWithTag(int64_t tag);

  // --- Hierarchy ----------------------------------------------------------
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  Window* window() const { return window_; }
  void addSubview(const std::shared_ptr<View>& view);
  // Clamped to the number of subviews.
  void insertSubview(const std::shared_ptr<View>& view, size_t index);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(size_t a, size_t b);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;
  std::shared_ptr<View> shared() { return shared_from_this(); }

  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* /*newWindow*/) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}

  // --- Coordinates --------------------------------------------------------
  // A null `view` means the window's (root's) coordinates.
  Point convertPoint(Point p, const View* toView) const;
  Point convertPointFrom(Point p, const View* fromView) const;
  Rect convertRect(const Rect& r, const View* toView) const;
  Rect convertRectFrom(const Rect& r, const View* fromView) const;

  // --- Hit testing --------------------------------------------------------
  // The deepest visible, interactive view that contains `p` (in this view's
  // coordinates), front-most first; null when none.
  virtual View* hitTest(Point p);
  virtual bool pointInside(Point p) const;
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool e) { multipleTouchEnabled_ = e; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool e) { exclusiveTouch_ = e; }

  Responder* nextResponder() const override;
  bool canBecomeFirstResponder() const override { return false; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override;
  // Resigns the first responder inside this view's subtree; false if it refused.
  bool endEditing(bool force);
  // Someone else may set where this view's chain continues (its controller).
  void setNextResponderOverride(Responder* r) { nextResponderOverride_ = r; }
  // The controller whose root view this is: its responder chain continues
  // there and it hears of this view's layout passes.
  ViewController* viewController() const { return controller_; }
  void setViewController(ViewController* c) { controller_ = c; }

  // --- Gestures -----------------------------------------------------------
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }
  // Asked before a recognizer on this view begins.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
  // True when a tap on this view belongs to it rather than to the tap
  // recognizers of its ancestors (enabled controls answer true).
  virtual bool claimsTapsFromAncestors(const class TapGestureRecognizer& /*tap*/) const { return false; }

  // --- Layout -------------------------------------------------------------
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // This view or one below it is marked for layout.
  bool subtreeNeedsLayout() const { return subtreeNeedsLayout_; }
  // Runs the layout pass now for this view's subtree if anything is marked.
  void layoutIfNeeded();
  // Places the subviews; the default applies constraints and autoresizing.
  virtual void layoutSubviews();
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // kNoIntrinsicMetric where the view has none.
  virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
  void invalidateIntrinsicContentSize();

  uint32_t autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(uint32_t mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool v) { autoresizesSubviews_ = v; }

  // The part of the view covered by bars and rounded screen corners; a
  // window sets its own, subviews get the overlap with their ancestors'.
  EdgeInsets safeAreaInsets() const;
  void setWindowSafeAreaInsets(const EdgeInsets& insets);
  virtual void safeAreaInsetsDidChange() {}
  Rect safeAreaFrame() const { return bounds_.inset(safeAreaInsets()); }
  EdgeInsets layoutMargins() const { return layoutMargins_; }
  void setLayoutMargins(const EdgeInsets& m) { layoutMargins_ = m; }

  // --- Constraints --------------------------------------------------------
  // True (the default) for views placed by frame; constraints that name the
  // view set it to false when they are made with the DSL.
  bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool v);
  // Constraints held by this view (made on it or on its closest common ancestor).
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
  void addConstraint(const std::shared_ptr<LayoutConstraint>& c);
  void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& cs);
  void removeConstraint(const LayoutConstraint* c);
  void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& cs);

  // The DSL: make adds, update changes the constants of matching constraints
  // made by the DSL (adding those with no match), remake removes every
  // DSL-made constraint of this view first.
  std::vector<std::shared_ptr<LayoutConstraint>> makeConstraints(
      const std::function<void(ConstraintMaker&)>& f);
  std::vector<std::shared_ptr<LayoutConstraint>> updateConstraints(
      const std::function<void(ConstraintMaker&)>& f);
  std::vector<std::shared_ptr<LayoutConstraint>> remakeConstraints(
      const std::function<void(ConstraintMaker&)>& f);

  float contentHuggingPriority(LayoutAxis axis) const;
  void setContentHuggingPriority(float p, LayoutAxis axis);
  float contentCompressionResistancePriority(LayoutAxis axis) const;
  void setContentCompressionResistancePriority(float p, LayoutAxis axis);

  // The smallest size the constraints allow (the compressed fitting size),
  // with the width (or height) held at the target's where the priority says so.
  Size systemLayoutSizeFittingSize(Size target, float horizontalPriority = kPriorityFittingSizeLevel,
                                   float verticalPriority = kPriorityFittingSizeLevel);
  static Size compressedFittingSize() { return {0, 0}; }

  void setNeedsUpdateConstraints();
  void updateConstraintsIfNeeded();
  // Called in the layout pass when marked; subclasses change constraints here.
  virtual void updateViewConstraints() {}

  // --- Drawing ------------------------------------------------------------
  // Draws the view's own content (text, images) over its background, in its
  // bounds. The renderer calls it with a cairo context.
  virtual void drawContent(DrawContext& ctx) const;
  // A view whose look depends only on its layer's and on what it appends to
  // `key` answers true, so that the renderer draws each look once and copies
  // its pixels after that (LookCache): lists repeat small controls. Views
  // whose content depends on anything else keep the default, false.
  virtual bool lookKey(std::vector<double>&) const { return false; }
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }

  // --- Animations -----------------------------------------------------------
  // Changes made inside `animations` to frames, centres, bounds, alpha,
  // background colours and transforms take effect at once in the model and
  // are animated on the layers from their old values. `completion` runs once,
  // through the main loop, when all of them have ended: finished is false if
  // any was removed or replaced first.
  static void animate(double duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {}, double delay = 0,
                      int curve = 0 /* 0 ease-in-out, 1 ease-in, 2 ease-out, 3 linear */);
  static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                                const std::function<void()>& animations,
                                std::function<void(bool finished)> completion = {});
  // Runs `changes` with no animation even inside an animation block.
  static void performWithoutAnimation(const std::function<void()>& changes);

  // The engine that places this view's subviews (internal).
  LayoutEngine* layoutEngine() const;

  // Makes this fresh view (no superview, subviews or constraints yet) the
  // root of a constraint engine of its own inside any tree it joins, for as
  // long as it stays placed by frame and no constraint reaches across its
  // edge: changes inside it then re-solve only its subtree, and moving it
  // re-solves nothing. Cells' content views are such boundaries (internal).
  void setLayoutBoundary();

 protected:
  // Gives the subviews placed by constraints their solved frames (the
  // default layoutSubviews; overrides call it or View::layoutSubviews).
  void applyConstraintLayout();

 private:
  friend class LayoutEngine;
  friend class LayoutConstraint;
  friend class ConstraintMaker;
  friend class Window;

  void constraintChanged(LayoutConstraint* c);
  bool hasConstraintsInTree() const;
  void updateConstraintsPass();

  void setSuperview(View* superview);
  void setWindowRecursive(Window* window);
  void removeSubviewAt(size_t index);
  void layoutPass();
  void autoresizeSubviews(const Size& oldSize);
  void notifySafeAreaChanged();
  void notifySafeAreaChangedInTree();
  View* root();
  void boundsSizeChanged(const Size& oldSize);
  // The view whose engine places this view's subviews: the closest boundary
  // at or above it, else the root.
  View* engineRoot() const;
  // The engine that places this view itself.
  LayoutEngine* itemEngine() const;
  void notifyEnginesOfFrame(bool sizeChanged);
  void markEnginesStructureChanged();
  void dissolveBoundariesCrossedBy(const LayoutConstraint& c);
  void dissolveBoundary();
  void dissolveBoundariesCrossedInSubtree();
  // Anything that can change a fitting size in this subtree moved.
  void layoutInputsChanged();

  Rect bounds_;
  Point center_;
  AffineTransform transform_;
  std::shared_ptr<Layer> layer_;
  std::optional<Color> tintColor_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  int64_t tag_ = 0;
  std::string accessibilityIdentifier_;
  std::string accessibilityLabel_;

  View* superview_ = nullptr;
  Window* window_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  Responder* nextResponderOverride_ = nullptr;
  ViewController* controller_ = nullptr;

  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool exclusiveTouch_ = false;
  std::vector<std::shared_ptr<GestureRecognizer>> gestures_;

  bool needsLayout_ = true;
  // This view or one below it needs layout. Set, it is set on every ancestor
  // too, so the layout pass walks only the subtrees something marked (one
  // changed row of a long table) instead of every view of the window.
  bool subtreeNeedsLayout_ = true;
  void markSubtreeNeedsLayout();
  bool needsDisplay_ = true;
  bool needsUpdateConstraints_ = true;
  // This view or one below it needs its constraints updated. Set, it is set
  // on every ancestor too, so the constraints pass skips settled subtrees
  // (a table's cells, scrolled past each frame) instead of walking them all.
  bool subtreeNeedsUpdateConstraints_ = true;
  void markSubtreeNeedsUpdateConstraints();
  bool inLayout_ = false;
  uint32_t autoresizingMask_ = AutoresizingNone;
  bool autoresizesSubviews_ = true;
  std::optional<EdgeInsets> windowSafeArea_;
  EdgeInsets layoutMargins_{8, 8, 8, 8};

  bool translatesMask_ = true;
  std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
  // Constraints the DSL made with this view as first item (for update and remake).
  std::vector<std::weak_ptr<LayoutConstraint>> madeConstraints_;
  float hugging_[2] = {kPriorityDefaultLow, kPriorityDefaultLow};
  float compression_[2] = {kPriorityDefaultHigh, kPriorityDefaultHigh};
  std::unique_ptr<LayoutEngine> engine_;
  bool boundary_ = false;
  // Bumped here and in every ancestor when a layout input in the subtree changes.
  uint64_t layoutGeneration_ = 0;
  struct FittingCache {
    Size target;
    float horizontalPriority, verticalPriority;
    uint64_t generation;
    Size result;
  };
  std::optional<FittingCache> fitting_;
};

}  // namespace platform::ui
