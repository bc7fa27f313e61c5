/*
 * Holds a layer's geometry, its place in the layer tree and its animations by key, and computes
 * what is shown while they run. Animations do not write to the stored properties: modelValue reads
 * those, and presentationValue lays the started animations over them for the current time. Adding
 * an animation stores a copy and, if its length is finite, schedules a main loop timer that leads
 * to finishAnimation. Removal, replacement and timed finish pass through endAnimation, which
 * reports to the completion. Parents own their sublayers; the plain pointer back must be cleared
 * when the two part.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/View.h"

namespace platform::ui {

Layer::Layer() = default;

Layer::~Layer() {
  // Sublayers may be held elsewhere and outlive this layer, so their plain pointer back must not
  // be left dangling.
  for (auto& s : sublayers_) s->superlayer_ = nullptr;
  for (auto& [key, running] : animations_) {
    if (running.timer) RunLoop::main().cancel(running.timer);
    // Every completion is called once: one that can no longer finish hears so,
    // later, so that it never runs inside this destructor.
    if (!running.done && running.animation->completion()) {
      RunLoop::main().post([c = running.animation->completion()] { c(false); });
    }
  }
}

Rect Layer::frame() const {
  // The rectangle is laid out with the anchor point at the origin, so the transform works about
  // the anchor. Bounds of 100 by 50, anchor (0.5, 0.5) and position (200, 100) give (-50, -25,
  // 100, 50) here and, without a transform, the frame (150, 75, 100, 50). The origin of bounds_
  // plays no part.
  Rect local{-anchorPoint_.x * bounds_.width(), -anchorPoint_.y * bounds_.height(), bounds_.width(),
             bounds_.height()};
  Rect r = transform_.apply(local);
  return r.offsetBy(position_.x, position_.y);
}

void Layer::setFrame(const Rect& frame) {
  Rect f = frame.standardized();
  bounds_.size = f.size;
  // Undoes frame() for a layer without a transform: the frame (150, 75, 100, 50) puts a centred
  // anchor at (200, 100).
  position_ = {f.x() + anchorPoint_.x * f.width(), f.y() + anchorPoint_.y * f.height()};
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
  insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
  if (!layer || layer.get() == this) return;
  // Detach before clamping the index, because a layer already in this list shortens it: moving one
  // of three to index 3 finds two left and is clamped to 2, the end.
  layer->removeFromSuperlayer();
  layer->superlayer_ = this;
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<ptrdiff_t>(index), std::move(layer));
}

void Layer::removeFromSuperlayer() {
  if (!superlayer_) return;
  auto& list = superlayer_->sublayers_;
  Layer* self = this;
  superlayer_ = nullptr;
  // Erasing may release the last reference to this layer: do it last.
  auto it = std::find_if(list.begin(), list.end(), [self](const auto& l) { return l.get() == self; });
  if (it != list.end()) {
    // Holds the layer through the erase, so that a last reference is dropped only when the list is
    // consistent again. No member may be touched after that.
    auto keep = *it;
    list.erase(it);
  }
}

// --- Animations ------------------------------------------------------------

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
  if (!animation) return;
  // A replaced animation's completion runs here, before the new one is stored.
  removeAnimation(key);
  Running running;
  running.animation = animation->clone();
  running.start = clock().monotonicNow() +
                  std::chrono::duration_cast<Duration>(std::chrono::duration<double>(animation->beginTime()));
  // Tells apart successive animations under one key, so the timer of a replaced one cannot finish
  // its successor.
  running.serial = nextSerial_++;
  uint64_t serial = running.serial;
  std::weak_ptr<Layer> weak = platform::weakSelf(this);
  // Counted from now, so it includes the begin time: begin 0.5 and active duration 2 give a start
  // at now + 0.5 and a timer after 2.5 seconds. An infinite total gets no timer and runs until
  // removed or replaced.
  double total = running.animation->beginTime() + running.animation->activeDuration();
  // With the same figures the start moves back to now - 2, so the elapsed time is already the full
  // active duration.
  if (Animation::finishImmediately() && !std::isinf(total)) {
    // Completes through the main loop, as it would when its time is up.
    running.timer = RunLoop::main().schedule(Duration::zero(), [weak, key, serial] {
      if (auto self = weak.lock()) self->finishAnimation(key, serial);
    });
    // Shown at its end value from the start.
    running.start -= std::chrono::duration_cast<Duration>(std::chrono::duration<double>(total));
  } else if (!std::isinf(total)) {
    auto delay = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(total, 0.0)));
    running.timer = RunLoop::main().schedule(delay, [weak, key, serial] {
      if (auto self = weak.lock()) self->finishAnimation(key, serial);
    });
  }
  animations_[key] = std::move(running);
}

void Layer::finishAnimation(const std::string& key, uint64_t serial) {
  auto it = animations_.find(key);
  if (it == animations_.end() || it->second.serial != serial) return;
  it->second.timer = 0;
  // Copied while done is still false, otherwise endAnimation would skip the completion. The map is
  // updated before that call because the completion may itself add or remove animations.
  Running copy = it->second;
  if (copy.animation->isRemovedOnCompletion()) {
    animations_.erase(it);
  } else {
    it->second.done = true;
  }
  endAnimation(std::move(copy), true);
}

void Layer::endAnimation(Running running, bool finished) {
  if (running.timer) RunLoop::main().cancel(running.timer);
  if (running.done) return;  // its completion already ran
  if (const auto& completion = running.animation->completion()) completion(finished);
}

void Layer::removeAnimation(const std::string& key) {
  auto it = animations_.find(key);
  if (it == animations_.end()) return;
  Running running = std::move(it->second);
  animations_.erase(it);
  endAnimation(std::move(running), false);
}

void Layer::removeAllAnimations() {
  // Moving the map out first lets a completion add animations without disturbing the loop; they
  // land in animations_ and stay.
  auto all = std::move(animations_);
  animations_.clear();
  for (auto& [key, running] : all) endAnimation(std::move(running), false);
}

std::shared_ptr<const Animation> Layer::animationForKey(const std::string& key) const {
  auto it = animations_.find(key);
  return it == animations_.end() ? nullptr : it->second.animation;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, r] : animations_) keys.push_back(key);
  return keys;
}

namespace {
// Length of the transformed x unit vector, so rotation leaves it alone: a = 0, b = 2 gives 2, and
// rotationOf gives a quarter turn.
double scaleX(const AffineTransform& t) {
  return std::hypot(t.a, t.b);
}
double scaleY(const AffineTransform& t) {
  return std::hypot(t.c, t.d);
}
double rotationOf(const AffineTransform& t) {
  return std::atan2(t.b, t.a);
}
}  // namespace

std::optional<AnimationValue> Layer::modelValue(const std::string& kp) const {
  if (kp == "opacity") return opacity_;
  if (kp == "backgroundColor") return backgroundColor_;
  if (kp == "cornerRadius") return cornerRadius_;
  if (kp == "borderWidth") return borderWidth_;
  if (kp == "borderColor") return borderColor_;
  if (kp == "shadowOpacity") return shadowOpacity_;
  if (kp == "shadowRadius") return shadowRadius_;
  if (kp == "position") return position_;
  if (kp == "bounds") return bounds_;
  if (kp == "bounds.size") return bounds_.size;
  if (kp == "transform") return transform_;
  if (kp == "transform.scale" || kp == "transform.scale.x") return scaleX(transform_);
  if (kp == "transform.scale.y") return scaleY(transform_);
  if (kp == "transform.rotation" || kp == "transform.rotation.z") return rotationOf(transform_);
  if (kp == "transform.translation.x") return transform_.tx;
  if (kp == "transform.translation.y") return transform_.ty;
  return std::nullopt;
}

std::optional<AnimationValue> Layer::presentationValue(const std::string& keyPath) const {
  auto model = modelValue(keyPath);
  if (!model) return model;
  AnimationValue value = *model;
  MonoTime now = clock().monotonicNow();
  for (const auto& [key, running] : animations_) {
    if (running.animation->keyPath() != keyPath) continue;
    // During its begin time an animation has no effect, and the model value shows.
    if (now < running.start) continue;
    double elapsed = std::chrono::duration<double>(now - running.start).count();
    // Each animation is given the model value, not the previous result, so effects do not add up:
    // among started ones on the same key path, the one whose key sorts last decides.
    value = running.animation->valueAt(elapsed, *model);
  }
  return value;
}

double Layer::presentationDouble(const std::string& keyPath, double model) const {
  if (animations_.empty()) return model;
  auto v = presentationValue(keyPath);
  if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
  return model;
}

double Layer::presentationOpacity() const {
  return presentationDouble("opacity", opacity_);
}

AffineTransform Layer::presentationTransform() const {
  if (animations_.empty()) return transform_;
  AffineTransform t = transform_;
  if (auto v = presentationValue("transform"); v && std::holds_alternative<AffineTransform>(*v)) {
    t = std::get<AffineTransform>(*v);
  }
  bool parts = false;
  for (const auto& [key, r] : animations_) {
    // A prefix test: "transform" itself has no dot and does not count as a part.
    parts = parts || r.animation->keyPath().rfind("transform.", 0) == 0;
  }
  // Returned whole, since the rebuild below carries only scale, rotation and translation.
  if (!parts) return t;
  double sx = presentationDouble("transform.scale.x", scaleX(t));
  double sy = presentationDouble("transform.scale.y", scaleY(t));
  double s = presentationDouble("transform.scale", scaleX(t));
  if (s != scaleX(t)) sx = sy = s;
  double rot =
      presentationDouble("transform.rotation.z", presentationDouble("transform.rotation", rotationOf(t)));
  double tx = presentationDouble("transform.translation.x", t.tx);
  double ty = presentationDouble("transform.translation.y", t.ty);
  // Translation is set afterwards, so neither scale nor rotation alters it.
  AffineTransform out = AffineTransform::scale(sx, sy).concat(AffineTransform::rotation(rot));
  out.tx = tx;
  out.ty = ty;
  return out;
}

void Layer::drawContent(DrawContext&) const {}

}  // namespace platform::ui
