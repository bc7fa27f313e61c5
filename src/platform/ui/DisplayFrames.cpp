/*
 * Holds back tasks until the drawn window's next frame. performAfterNextFrame queues them, and
 * both frameDrawn and a change of window hand the queue to the main run loop.
 */
#include "platform/ui/DisplayFrames.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

struct DisplayFramesState {
  // Weak, so being drawn does not keep a window alive; once it is gone, isDrawn is false for every
  // window.
  std::weak_ptr<View> drawn;
  std::vector<std::function<void()>> waiting;
};

DisplayFramesState& displayFramesState() {
  static DisplayFramesState state;
  return state;
}

// Posted, not run: the display's turn ends with its frame on the screen.
void displayFramesRelease() {
  auto& state = displayFramesState();
  // The exchange empties the list before the first post, so a task queued later waits for the
  // following frame.
  for (auto& task : std::exchange(state.waiting, {})) RunLoop::main().post(std::move(task));
}

}  // namespace

void DisplayFrames::setDrawnWindow(Window* window) {
  auto& state = displayFramesState();
  // Null must pass on: a destroyed window also reads as null here, and its tasks may still be
  // waiting.
  if (state.drawn.lock().get() == window && window) return;
  displayFramesRelease();
  state.drawn.reset();
  if (window) state.drawn = platform::weakSelf(window);
}

bool DisplayFrames::isDrawn(const Window& window) {
  return displayFramesState().drawn.lock().get() == &window;
}

void DisplayFrames::frameDrawn() {
  displayFramesRelease();
}

void DisplayFrames::performAfterNextFrame(const View& view, std::function<void()> task) {
  if (!task) return;
  const Window* window = view.window();
  if (!window || !isDrawn(*window)) {
    task();
    return;
  }
  displayFramesState().waiting.push_back(std::move(task));
}

}  // namespace platform::ui
