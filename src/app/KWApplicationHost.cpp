/*
 * Keeps the running background tasks in a map from identifier to expiration handler, where each
 * stays until it is ended.
 */
#include "app/KWApplicationHost.h"

namespace tolvan {

KWApplicationHost::TaskIdentifier KWApplicationHost::beginBackgroundTask(
    std::function<void()> expirationHandler) {
  // Numbers start at 1, so none equals kInvalidBackgroundTask.
  const TaskIdentifier task = next_++;
  tasks_[task] = std::move(expirationHandler);
  return task;
}

void KWApplicationHost::endBackgroundTask(TaskIdentifier task) {
  tasks_.erase(task);
}

void KWApplicationHost::expireBackgroundTask(TaskIdentifier task) {
  auto it = tasks_.find(task);
  if (it == tasks_.end()) return;
  auto handler = it->second;  // the handler ends the task, which erases the entry
  if (handler) handler();
}

}  // namespace tolvan
