/*
 * Turns a root reset announced on the hub's bus into two picture files, the main path and one
 * named after the stack's class. attach must come after start, because shared_from_this needs the
 * shared pointer that start makes. The hub is held weakly, so a reset without a hub or a window
 * draws nothing.
 */
#include "app/KWRootSnapshotWriter.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/Window.h"
#include "rx/Scheduler.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"

namespace tolvan {

std::shared_ptr<KWRootSnapshotWriter> KWRootSnapshotWriter::start(std::filesystem::path path, Log log) {
  return std::make_shared<KWRootSnapshotWriter>(std::move(path), std::move(log));
}

void KWRootSnapshotWriter::attach(KWClientStream& hub) {
  hub_ = platform::weakSelf(&hub);
  hub.notify()->addDelegate(shared_from_this(), rx::Scheduler::main());
}

// With path_ "out/shot.png" and the name "none" this gives "out/shot-none.png": folder and
// extension stay, the name goes after the stem.
std::filesystem::path KWRootSnapshotWriter::pathForStack(const std::string& stackName) const {
  return path_.parent_path() / (path_.stem().string() + "-" + stackName + path_.extension().string());
}

void KWRootSnapshotWriter::notifyDidResetRootViewController() {
  auto hub = hub_.lock();
  if (!hub) return;
  const auto& ui = hub->manager<KWUIManager>();
  platform::ui::Window* window = ui ? ui->appWindow() : nullptr;
  if (!window) return;
  const auto& stack = ui->uiStack();
  const std::string name = stack ? stack->className() : "none";
  // The new root is in the window already: drawn now, before anything
  // later (a sign-in finishing) replaces it.
  for (const auto& target : {path_, pathForStack(name)}) {
    // The first failure ends the loop, so a main file that cannot be written also leaves the
    // stack's picture undrawn.
    if (auto error = platform::ui::writeSnapshot(*window, target)) {
      if (log_) log_("snapshot failed: " + error->describe());
      return;
    }
  }
  if (log_) log_("snapshot of " + name + " written to " + pathForStack(name).string());
}

}  // namespace tolvan
