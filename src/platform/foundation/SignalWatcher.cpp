/*
 * Turns blocked process signals into main-loop tasks. The constructor blocks the signals and
 * starts a thread that polls a signalfd and an eventfd; the destructor writes to the eventfd,
 * joins the thread and only then closes both descriptors.
 */
#include "platform/foundation/SignalWatcher.h"

#include <csignal>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/foundation/RunLoop.h"

namespace platform {

SignalWatcher::SignalWatcher(std::initializer_list<int> signals, std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
  sigset_t mask;
  sigemptyset(&mask);
  for (int s : signals) sigaddset(&mask, s);
  // This changes the calling thread's mask, which thread_ inherits. On failure both descriptors
  // stay -1 and no thread starts.
  if (pthread_sigmask(SIG_BLOCK, &mask, nullptr) != 0) return;
  signalFd_ = ::signalfd(-1, &mask, SFD_CLOEXEC);
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (signalFd_ < 0 || stopFd_ < 0) {
    if (signalFd_ >= 0) ::close(signalFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
    signalFd_ = stopFd_ = -1;
    return;
  }
  thread_ = std::thread([this] { watch(); });
}

SignalWatcher::~SignalWatcher() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  if (signalFd_ >= 0) ::close(signalFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
}

void SignalWatcher::watch() {
  for (;;) {
    pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;  // EINTR
    // Stop is tested first, so a signal that becomes readable together with it is not delivered.
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      signalfd_siginfo info{};
      if (::read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
      const int signo = static_cast<int>(info.ssi_signo);
      // The task holds its own copy of the callback, so it can run after the watcher is gone.
      dispatchMain([callback = onSignal_, signo] { callback(signo); });
    }
  }
}

}  // namespace platform
