/*
 * Turns property changes made inside an animation block into layer animations. Each block is
 * pushed on a stack while the caller's changes run; record, reached from the setters meanwhile,
 * takes its settings from the top block and adds one animation per change. A shared Group counts
 * those animations and runs the completion after the last has ended. The stack and the suppression
 * counter are function statics without a lock, so blocks and setters must stay on one thread.
 */
#include "platform/ui/ViewAnimation.h"

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// One animation block: its completion runs when the last of its layer
// animations has ended.
struct Group {
  // Animations not yet ended, plus one held by the block itself until its posted end call.
  int pending = 0;
  bool finished = true;
  bool closed = false;  // the block has returned: no more animations join
  std::function<void(bool)> completion;

  void end(bool f) {
    finished = finished && f;
    // With two animations the count reaches 3; their ends and the posted one bring it to 0, and
    // only then does the completion run.
    if (--pending == 0 && closed && completion) {
      auto c = std::move(completion);
      completion = nullptr;
      c(finished);
    }
  }
};

struct Block {
  double duration;
  double delay;
  TimingFunction timing;
  bool spring;
  double damping;
  double velocity;
  std::shared_ptr<Group> group;
};

std::vector<Block*>& stack() {
  static std::vector<Block*> s;
  return s;
}
int& suppressed() {
  static int n = 0;
  return n;
}

void viewAnimationRun(Block& block, const std::function<void()>& animations,
                      std::function<void(bool)> completion) {
  block.group = std::make_shared<Group>();
  block.group->completion = std::move(completion);
  stack().push_back(&block);
  // Counts as pending while the block runs so that nothing completes early.
  ++block.group->pending;
  if (animations) animations();
  stack().pop_back();
  block.group->closed = true;
  // Nothing animated: the completion still comes, later, as finished.
  RunLoop::main().post([g = block.group] { g->end(true); });
}

}  // namespace

namespace view_animation {

bool active() {
  return !stack().empty() && suppressed() == 0;
}

void record(Layer& layer, const char* keyPath, const AnimationValue& from, const AnimationValue& to) {
  if (!active()) return;
  // A change belongs to the innermost block, so a nested animate applies its own duration and
  // completion.
  Block& b = *stack().back();
  std::shared_ptr<BasicAnimation> a;
  if (b.spring) {
    a = SpringAnimation::withDampingRatio(keyPath, b.damping, b.duration, b.velocity);
  } else {
    a = std::make_shared<BasicAnimation>(keyPath);
    a->setDuration(b.duration);
    a->setTimingFunction(b.timing);
  }
  a->fromValue = from;
  a->toValue = to;
  a->setBeginTime(b.delay);
  // The callback shares the group because the Block is a local of animate and is gone before the
  // animation ends.
  auto group = b.group;
  ++group->pending;
  a->setCompletion([group](bool finished) { group->end(finished); });
  layer.addAnimation(a, keyPath);
}

}  // namespace view_animation

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion, double delay, int curve) {
  static const TimingFunction curves[] = {TimingFunction::EaseInEaseOut, TimingFunction::EaseIn,
                                          TimingFunction::EaseOut, TimingFunction::Linear};
  // A curve outside 0 to 3, such as 4 or -1, falls back to index 0, ease-in-out.
  Block block{duration, delay, curves[curve >= 0 && curve < 4 ? curve : 0], false, 1, 0, nullptr};
  viewAnimationRun(block, animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                             const std::function<void()>& animations, std::function<void(bool)> completion) {
  Block block{duration, delay, TimingFunction::Linear, true, dampingRatio, initialVelocity, nullptr};
  viewAnimationRun(block, animations, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
  // A counter, not a flag: after a nested call returns, the outer one still suppresses.
  ++suppressed();
  if (changes) changes();
  --suppressed();
}

}  // namespace platform::ui
