#pragma once
// Checks of the threading rules that debug builds (TOLVAN_DEBUG_CHECKS: the
// test and ThreadSanitizer builds) enforce and release builds compile out. A
// failed check prints what was broken and where, then aborts, so a test that
// breaks a rule fails at the line that broke it.
//  - TOLVAN_DEBUG_CHECK(cond, what): the general form.
//  - TOLVAN_ASSERT_MAIN() (RunLoop.h): the caller is on the main loop.
//  - TOLVAN_CHECK_SEQUENCE(checker, what): the caller is on the one thread the
//    object was first used from (a SequenceChecker member, see below).

#include <atomic>
#include <thread>

namespace platform {

[[noreturn]] void debugCheckFailed(const char* what, const char* file, int line);

// Binds to the first thread that checks it; later checks hold only on that
// thread. For objects that may live on any one thread but must not be used
// from two (a subject fed by a worker, never by the worker and the main loop).
class SequenceChecker {
 public:
  bool calledOnValidSequence() const {
    const auto self = std::this_thread::get_id();
    std::thread::id expected{};
    if (bound_.compare_exchange_strong(expected, self, std::memory_order_acq_rel)) return true;
    return expected == self;
  }
  // Lets the next check bind it anew (an object handed over to another thread).
  void detach() { bound_.store(std::thread::id{}, std::memory_order_release); }

 private:
  mutable std::atomic<std::thread::id> bound_{};
};

}  // namespace platform

#if defined(TOLVAN_DEBUG_CHECKS)
#define TOLVAN_DEBUG_CHECK(cond, what) \
  ((cond) ? static_cast<void>(0) : ::platform::debugCheckFailed(what, __FILE__, __LINE__))
#else
#define TOLVAN_DEBUG_CHECK(cond, what) static_cast<void>(0)
#endif

#define TOLVAN_CHECK_SEQUENCE(checker, what) TOLVAN_DEBUG_CHECK((checker).calledOnValidSequence(), what)
