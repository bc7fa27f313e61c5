#pragma once
// Layer animations by key: basic (from/to/by), keyframe and spring. They run
// on the platform clock: a ManualClock in tests moves them, and
// Animation::setFinishImmediately(true) makes every animation complete at
// once (its completion still arrives through the main loop).

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

using AnimationValue = std::variant<double, Point, Size, Rect, Color, AffineTransform>;

// value(t) for t in [0, 1].
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);
AnimationValue addValues(const AnimationValue& a, const AnimationValue& b);
AnimationValue subtractValues(const AnimationValue& a, const AnimationValue& b);
AnimationValue scaleValue(const AnimationValue& a, double k);

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };
// The eased progress for linear progress t.
double applyTiming(TimingFunction f, double t);

class Animation {
 public:
  using Completion = std::function<void(bool finished)>;
  static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

  explicit Animation(std::string keyPath = {}) : keyPath_(std::move(keyPath)) {}
  virtual ~Animation() = default;
  virtual std::shared_ptr<Animation> clone() const = 0;

  const std::string& keyPath() const { return keyPath_; }
  void setKeyPath(std::string k) { keyPath_ = std::move(k); }
  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds; }
  // Delay before the animation starts, in seconds after it is added.
  double beginTime() const { return beginTime_; }
  void setBeginTime(double seconds) { beginTime_ = seconds; }
  double repeatCount() const { return repeatCount_; }
  void setRepeatCount(double n) { repeatCount_ = n; }
  bool autoreverses() const { return autoreverses_; }
  void setAutoreverses(bool v) { autoreverses_ = v; }
  // Each repeat starts where the last one ended.
  bool isCumulative() const { return cumulative_; }
  void setCumulative(bool v) { cumulative_ = v; }
  bool isRemovedOnCompletion() const { return removedOnCompletion_; }
  // When false the animation stays (showing its end value) after it completes.
  void setRemovedOnCompletion(bool v) { removedOnCompletion_ = v; }
  TimingFunction timingFunction() const { return timing_; }
  void setTimingFunction(TimingFunction f) { timing_ = f; }
  const Completion& completion() const { return completion_; }
  void setCompletion(Completion c) { completion_ = std::move(c); }

  // Seconds of one pass (spring animations answer their settling time).
  virtual double effectiveDuration() const { return duration_; }
  // Whole active time, infinite when repeating forever.
  double activeDuration() const;
  // The value `elapsed` seconds after the start; `model` is the layer's own value.
  AnimationValue valueAt(double elapsed, const AnimationValue& model) const;

  // Tests: when true every animation completes as soon as it is added.
  static void setFinishImmediately(bool v);
  static bool finishImmediately();

 protected:
  // The value of one pass at eased progress p in [0, 1].
  virtual AnimationValue valueAtProgress(double p, const AnimationValue& model) const = 0;
  // How far one pass moves, for cumulative repeats.
  virtual AnimationValue passDelta(const AnimationValue& model) const;

 private:
  std::string keyPath_;
  double duration_ = 0.25;
  double beginTime_ = 0;
  double repeatCount_ = 0;
  bool autoreverses_ = false;
  bool cumulative_ = false;
  bool removedOnCompletion_ = true;
  TimingFunction timing_ = TimingFunction::Linear;
  Completion completion_;
};

class BasicAnimation : public Animation {
 public:
  using Animation::Animation;
  std::shared_ptr<Animation> clone() const override { return std::make_shared<BasicAnimation>(*this); }

  // Missing ends come from the layer's value (and `by`), as on the phone.
  std::optional<AnimationValue> fromValue;
  std::optional<AnimationValue> toValue;
  std::optional<AnimationValue> byValue;

  AnimationValue resolvedFrom(const AnimationValue& model) const;
  AnimationValue resolvedTo(const AnimationValue& model) const;

 protected:
  AnimationValue valueAtProgress(double p, const AnimationValue& model) const override;
  AnimationValue passDelta(const AnimationValue& model) const override;
};

class KeyframeAnimation : public Animation {
 public:
  using Animation::Animation;
  std::shared_ptr<Animation> clone() const override { return std::make_shared<KeyframeAnimation>(*this); }

  std::vector<AnimationValue> values;
  // One per value, from 0 to 1; evenly spaced when empty or of the wrong length.
  std::vector<double> keyTimes;
  // Jump from value to value rather than blend.
  bool discrete = false;

 protected:
  AnimationValue valueAtProgress(double p, const AnimationValue& model) const override;
  AnimationValue passDelta(const AnimationValue& model) const override;
};

// A damped spring from `fromValue` to `toValue`. Its pass lasts until it has
// settled (settlingDuration) unless a duration is set explicitly.
class SpringAnimation : public BasicAnimation {
 public:
  using BasicAnimation::BasicAnimation;
  std::shared_ptr<Animation> clone() const override { return std::make_shared<SpringAnimation>(*this); }

  double mass = 1;
  double stiffness = 100;
  double damping = 10;
  double initialVelocity = 0;
  // The time until the spring stays within 0.1% of its target.
  double settlingDuration() const;
  // A spring given as the view animations give it: damping ratio and the time it should take.
  static std::shared_ptr<SpringAnimation> withDampingRatio(std::string keyPath, double ratio, double duration,
                                                           double initialVelocity = 0);
  // Position of the spring at time t, 0 at the start and 1 at rest.
  double springProgress(double t) const;

  double effectiveDuration() const override;
  void setUsesSettlingDuration(bool v) { usesSettling_ = v; }

 protected:
  AnimationValue valueAtProgress(double p, const AnimationValue& model) const override;

 private:
  bool usesSettling_ = true;
  // settlingDuration() walks the spring: remember the answer for these parameters.
  mutable double cachedFor_[4] = {-1, -1, -1, -1};
  mutable double cachedSettling_ = 0;
};

}  // namespace platform::ui
