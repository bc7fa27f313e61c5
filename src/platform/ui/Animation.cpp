/*
 * Computes what an animation shows at a given elapsed time. valueAt() turns that time into a pass
 * number and a progress within the pass, eases the progress, and hands it to the subclass's
 * valueAtProgress(), which blends between ends, between keyframes or along a spring. Arithmetic on
 * values goes through combine(), which works field by field on whichever kind a value holds.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
bool gFinishImmediately = false;

template <class F>
AnimationValue combine(const AnimationValue& a, const AnimationValue& b, F f) {
  // Values of different kinds can't be blended, so the second one is the result: interpolate()
  // between a Point and a Size gives the Size at every t.
  if (a.index() != b.index()) return b;
  return std::visit(
      [&](const auto& x) -> AnimationValue {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b);
        if constexpr (std::is_same_v<T, double>) {
          return f(x, y);
        } else if constexpr (std::is_same_v<T, Point>) {
          return Point{f(x.x, y.x), f(x.y, y.y)};
        } else if constexpr (std::is_same_v<T, Size>) {
          return Size{f(x.width, y.width), f(x.height, y.height)};
        } else if constexpr (std::is_same_v<T, Rect>) {
          return Rect{f(x.x(), y.x()), f(x.y(), y.y()), f(x.width(), y.width()), f(x.height(), y.height())};
        } else if constexpr (std::is_same_v<T, Color>) {
          return Color{f(x.r, y.r), f(x.g, y.g), f(x.b, y.b), f(x.a, y.a)};
        } else {
          return AffineTransform{f(x.a, y.a), f(x.b, y.b),   f(x.c, y.c),
                                 f(x.d, y.d), f(x.tx, y.tx), f(x.ty, y.ty)};
        }
      },
      a);
}

// Cubic bezier easing through (0,0), (x1,y1), (x2,y2), (1,1).
double bezierEase(double x1, double y1, double x2, double y2, double t) {
  // The end points 0 and 1 are built in: the first term drops out and the last has factor 1.
  auto bez = [](double a, double b, double s) {
    double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
  };
  double lo = 0, hi = 1, s = t;
  // Bisection for the curve parameter whose x equals t. It relies on x rising with s, which holds
  // for x1 and x2 within 0 to 1; 40 halvings leave an error near 1e-12.
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (bez(x1, x2, s) < t) {
      lo = s;
    } else {
      hi = s;
    }
  }
  return bez(y1, y2, s);
}
}  // namespace

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
  return combine(from, to, [t](double a, double b) { return a + (b - a) * t; });
}
AnimationValue addValues(const AnimationValue& a, const AnimationValue& b) {
  return combine(a, b, [](double x, double y) { return x + y; });
}
AnimationValue subtractValues(const AnimationValue& a, const AnimationValue& b) {
  return combine(a, b, [](double x, double y) { return x - y; });
}
AnimationValue scaleValue(const AnimationValue& a, double k) {
  return combine(a, a, [k](double x, double) { return x * k; });
}

double applyTiming(TimingFunction f, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (f) {
    case TimingFunction::Linear:
      return t;
    case TimingFunction::EaseIn:
      return bezierEase(0.42, 0, 1, 1, t);
    case TimingFunction::EaseOut:
      return bezierEase(0, 0, 0.58, 1, t);
    case TimingFunction::EaseInEaseOut:
      return bezierEase(0.42, 0, 0.58, 1, t);
    case TimingFunction::Default:
      return bezierEase(0.25, 0.1, 0.25, 1, t);
  }
  return t;
}

void Animation::setFinishImmediately(bool v) {
  gFinishImmediately = v;
}
bool Animation::finishImmediately() {
  return gFinishImmediately;
}

double Animation::activeDuration() const {
  double pass = effectiveDuration() * (autoreverses_ ? 2 : 1);
  double repeats = repeatCount_ > 0 ? repeatCount_ : 1;
  // Returned before the product, since a zero duration times infinity would be NaN.
  if (std::isinf(repeats)) return repeats;
  return pass * repeats;
}

AnimationValue Animation::passDelta(const AnimationValue& model) const {
  return subtractValues(valueAtProgress(1, model), valueAtProgress(0, model));
}

AnimationValue Animation::valueAt(double elapsed, const AnimationValue& model) const {
  double pass = effectiveDuration();
  // A pass without length shows its end value at once, and the divisions below never see zero.
  if (pass <= 0) return valueAtProgress(1, model);
  double cycle = pass * (autoreverses_ ? 2 : 1);
  double total = activeDuration();
  elapsed = std::clamp(elapsed, 0.0, total);
  double index = std::floor(elapsed / cycle);
  double within = elapsed - index * cycle;
  if (elapsed >= total && !std::isinf(total)) {
    // The end of the last pass.
    index = std::max(0.0, std::ceil(total / cycle) - 1);
    within = total - index * cycle;
  }
  double linear = within / pass;
  // A reversing cycle runs from 0 to 2 and is folded back: 1.4 becomes 0.6.
  if (autoreverses_) linear = linear <= 1 ? linear : 2 - linear;
  AnimationValue v = valueAtProgress(applyTiming(timing_, linear), model);
  // Moving from 0 to 10, the third pass (index 2) adds 20. A reversing pass ends where it began,
  // so it has nothing to carry over.
  if (cumulative_ && index > 0 && !autoreverses_) v = addValues(v, scaleValue(passDelta(model), index));
  return v;
}

AnimationValue BasicAnimation::resolvedFrom(const AnimationValue& model) const {
  if (fromValue) return *fromValue;
  // With `to` 10 and `by` 4 the start is 6.
  if (toValue && byValue) return subtractValues(*toValue, *byValue);
  return model;
}

AnimationValue BasicAnimation::resolvedTo(const AnimationValue& model) const {
  if (toValue) return *toValue;
  // With only `by` set, this is the layer's own value plus `by`.
  if (byValue) return addValues(resolvedFrom(model), *byValue);
  return model;
}

AnimationValue BasicAnimation::valueAtProgress(double p, const AnimationValue& model) const {
  return interpolate(resolvedFrom(model), resolvedTo(model), p);
}

AnimationValue BasicAnimation::passDelta(const AnimationValue& model) const {
  return subtractValues(resolvedTo(model), resolvedFrom(model));
}

AnimationValue KeyframeAnimation::valueAtProgress(double p, const AnimationValue& model) const {
  if (values.empty()) return model;
  if (values.size() == 1) return values.front();
  size_t n = values.size();
  std::vector<double> times = keyTimes;
  if (times.size() != n) {
    times.resize(n);
    // There are at least two values here, so n - 1 is not zero; three values get 0, 0.5 and 1.
    for (size_t i = 0; i < n; ++i) times[i] = static_cast<double>(i) / static_cast<double>(n - 1);
  }
  if (p <= times.front()) return values.front();
  for (size_t i = 1; i < n; ++i) {
    // The earlier tests failed, so p lies past times[i - 1]. With times 0, 0.5 and 1, p = 0.75
    // blends the second and third values half and half.
    if (p <= times[i]) {
      if (discrete) return values[i - 1];
      double span = times[i] - times[i - 1];
      double t = span > 0 ? (p - times[i - 1]) / span : 1;
      return interpolate(values[i - 1], values[i], t);
    }
  }
  return values.back();
}

AnimationValue KeyframeAnimation::passDelta(const AnimationValue& model) const {
  // Zero, in the same kind as the model.
  if (values.size() < 2) return subtractValues(model, model);
  return subtractValues(values.back(), values.front());
}

double SpringAnimation::springProgress(double t) const {
  // The lower bounds keep the divisions and square roots below defined.
  double m = std::max(mass, 1e-6), k = std::max(stiffness, 1e-6), c = std::max(damping, 0.0);
  double w0 = std::sqrt(k / m);
  // The damping ratio picks the formula: below 1 the spring swings past its target, at 1 and above
  // it is too damped to oscillate. The default parameters give w0 = 10 and zeta = 0.5.
  double zeta = c / (2 * std::sqrt(k * m));
  double x0 = 1;                 // displacement from the target at the start
  double v0 = -initialVelocity;  // towards the target is positive velocity
  double x;
  if (zeta < 1) {
    double wd = w0 * std::sqrt(1 - zeta * zeta);
    x = std::exp(-zeta * w0 * t) * (x0 * std::cos(wd * t) + (zeta * w0 * x0 + v0) / wd * std::sin(wd * t));
  } else if (zeta == 1) {
    // A case of its own because both other formulas would divide by zero at zeta 1.
    x = std::exp(-w0 * t) * (x0 + (v0 + w0 * x0) * t);
  } else {
    double s = std::sqrt(zeta * zeta - 1);
    double r1 = -w0 * (zeta - s), r2 = -w0 * (zeta + s);
    // The two weights make the start displacement x0 and the start speed v0.
    double c2 = (v0 - r1 * x0) / (r2 - r1);
    double c1 = x0 - c2;
    x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
  }
  return 1 - x;
}

double SpringAnimation::settlingDuration() const {
  double key[4] = {mass, stiffness, damping, initialVelocity};
  if (std::equal(key, key + 4, cachedFor_)) return cachedSettling_;
  // Walk forward until the spring stays within 0.1% for a while.
  const double step = 1.0 / 120;
  // Negative while the spring is outside the band. A swing through the target is inside only
  // briefly, and leaving the band resets this.
  double settledSince = -1;
  double result = 60;
  for (double t = 0; t < 60; t += step) {
    if (std::abs(1 - springProgress(t)) < 0.001) {
      if (settledSince < 0) settledSince = t;
      if (t - settledSince > 0.1) {
        // The start of the calm stretch counts, not the moment it was confirmed. A spring that
        // never calms down keeps the 60 s limit.
        result = settledSince;
        break;
      }
    } else {
      settledSince = -1;
    }
  }
  std::copy(key, key + 4, cachedFor_);
  cachedSettling_ = result;
  return result;
}

std::shared_ptr<SpringAnimation> SpringAnimation::withDampingRatio(std::string keyPath, double ratio,
                                                                   double duration, double initialVelocity) {
  auto a = std::make_shared<SpringAnimation>(std::move(keyPath));
  // Pick the stiffness so that the spring has settled near the given duration.
  double d = std::max(duration, 0.01);
  // A ratio above 1 is treated as 1.
  double zeta = std::clamp(ratio, 0.01, 1.0);
  // Ratio 0.5 over 0.5 s gives w0 = 27.6, hence a stiffness of about 762 and a damping of 27.6.
  double w0 = 6.9 / (zeta * d);  // e^(-ζ·ω0·d) ≈ 0.001
  a->mass = 1;
  a->stiffness = w0 * w0;
  a->damping = 2 * zeta * w0;
  a->initialVelocity = initialVelocity;
  a->setDuration(duration);
  // Otherwise effectiveDuration() would answer the settling time and ignore the duration just set.
  a->setUsesSettlingDuration(false);
  return a;
}

double SpringAnimation::effectiveDuration() const {
  return usesSettling_ ? settlingDuration() : duration();
}

AnimationValue SpringAnimation::valueAtProgress(double p, const AnimationValue& model) const {
  double t = p * effectiveDuration();
  // The last step lands exactly on the target, though the spring itself may still be slightly off
  // it then.
  double s = p >= 1 ? 1 : springProgress(t);
  return interpolate(resolvedFrom(model), resolvedTo(model), s);
}

}  // namespace platform::ui
