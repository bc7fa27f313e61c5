#pragma once
// The base of buttons, switches, sliders and the like: states (highlighted,
// selected, disabled), touch tracking, and actions for control events.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"

namespace platform::ui {

enum ControlEvent : uint32_t {
  ControlEventTouchDown = 1 << 0,
  ControlEventTouchDownRepeat = 1 << 1,
  ControlEventTouchDragInside = 1 << 2,
  ControlEventTouchDragOutside = 1 << 3,
  ControlEventTouchDragEnter = 1 << 4,
  ControlEventTouchDragExit = 1 << 5,
  ControlEventTouchUpInside = 1 << 6,
  ControlEventTouchUpOutside = 1 << 7,
  ControlEventTouchCancel = 1 << 8,
  ControlEventValueChanged = 1 << 12,
  ControlEventPrimaryActionTriggered = 1 << 13,
  ControlEventEditingDidBegin = 1 << 16,
  ControlEventEditingChanged = 1 << 17,
  ControlEventEditingDidEnd = 1 << 18,
  ControlEventEditingDidEndOnExit = 1 << 19,
  ControlEventAllTouchEvents = 0x0fff,
  ControlEventAllEditingEvents = 0x000f0000,
  ControlEventAllEvents = 0xffffffff,
};

enum ControlState : uint32_t {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1 << 0,
  ControlStateDisabled = 1 << 1,
  ControlStateSelected = 1 << 2,
  ControlStateFocused = 1 << 3,
};

enum class ControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
 public:
  using Action = std::function<void(Control&)>;

  using View::View;
  std::string className() const override { return "Control"; }

  // The action runs for any of `events` until the returned Subscription ends.
  [[nodiscard]] Subscription addAction(uint32_t events, Action action);
  // Target/action: the action runs for any of `events` while `owner` is alive
  // and is dropped once it is gone; removeTarget(owner) drops it earlier.
  void addTarget(std::weak_ptr<const void> owner, uint32_t events, Action action);
  void removeTarget(const void* owner, uint32_t events = ControlEventAllEvents);
  void removeAllActions();
  // Events that have at least one action.
  uint32_t allControlEvents() const;
  // Runs the actions registered for any of `events`, in the order added.
  void sendActionsForControlEvents(uint32_t events);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isSelected() const { return selected_; }
  void setSelected(bool s);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool h);
  uint32_t state() const;
  // Called when enabled, selected or highlighted changes.
  virtual void stateDidChange() {}

  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }
  ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ControlContentHorizontalAlignment a) {
    hAlign_ = a;
    setNeedsLayout();
  }
  ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(ControlContentVerticalAlignment a) {
    vAlign_ = a;
    setNeedsLayout();
  }

  // Tracking hooks for subclasses (points in this control's coordinates).
  // Returning false from begin or continue stops tracking.
  virtual bool beginTracking(Point p);
  virtual bool continueTracking(Point p);
  virtual void endTracking(Point p);
  virtual void cancelTracking();

  View* hitTest(Point p) override;
  bool pointInside(Point p) const override;
  // A small control (an icon in a bar) takes touches in an area grown
  // evenly around its bounds to at least this size; none by default. The
  // area still has to lie inside the control's superview to be reached.
  void setMinimumTouchSize(Size size) { minimumTouchSize_ = size; }
  Size minimumTouchSize() const { return minimumTouchSize_; }
  // The area that takes touches, in this control's coordinates, and in its
  // superview's (where a screen tells a control's touches from its own).
  Rect touchArea() const;
  Rect touchFrame() const;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  bool claimsTapsFromAncestors(const TapGestureRecognizer& tap) const override;

  // How far outside its bounds a touch still counts as inside while tracking.
  static constexpr double kTrackingSlop = 70;
  // The touch area a person's finger needs (bar buttons, player controls).
  static constexpr double kMinimumTouchSide = 44;

 private:
  Size minimumTouchSize_;
  struct Entry {
    uint32_t events;
    Action action;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    // Cleared when the action ends, so a dispatch under way skips it.
    bool active = true;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;
  bool insideWithSlop(Point p) const;

  // Shared with the subscriptions, which hold it weakly.
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ControlContentHorizontalAlignment hAlign_ = ControlContentHorizontalAlignment::Center;
  ControlContentVerticalAlignment vAlign_ = ControlContentVerticalAlignment::Center;
};

}  // namespace platform::ui
