#pragma once
// Delivers process signals (SIGINT, SIGTERM, ...) as main-loop tasks. The
// signals are blocked and read from a signalfd by a watcher thread, so no
// code runs inside a signal handler. Create it first thing in main(): only
// threads started afterwards inherit the blocked mask, and a signal that
// reaches a thread without it takes its default action.

#include <functional>
#include <initializer_list>
#include <thread>

namespace platform {

class SignalWatcher {
 public:
  // `onSignal` runs on the main loop with the signal number.
  SignalWatcher(std::initializer_list<int> signals, std::function<void(int)> onSignal);
  ~SignalWatcher();
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

  bool isWatching() const { return signalFd_ >= 0; }

 private:
  void watch();

  std::function<void(int)> onSignal_;
  int signalFd_ = -1;
  int stopFd_ = -1;
  std::thread thread_;
};

}  // namespace platform
