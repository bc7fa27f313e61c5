#pragma once
// Timer signals on the main loop and the platform clock. Every value is a
// Unit. Live timers are kept in two process-wide registries for as long as
// their subscription runs; disposing the subscription removes the entry and
// stops the timer.

#include <cstddef>

#include "rx/Signal.h"

namespace tolvan {

// A main-loop timer (one-shot or repeating); with `fireImmediately` one value
// is sent at once, synchronously, on subscription.
rx::Signal<rx::Unit> sig_scheduledTimerWithInterval(double interval, bool fireImmediately, bool repeats);
rx::Signal<rx::Unit> sig_repeatedScheduledTimerWithInterval(double interval, bool fireImmediately);
// A repeating timer whose first tick comes right away on the main loop (and
// one more value synchronously with `fireImmediately`), then every interval.
rx::Signal<rx::Unit> sig_dispatchTimerWithInterval(double interval, bool fireImmediately);

// Entries of the two registries (live dispatch timers, live run-loop timer proxies).
size_t sig_timersCount();
size_t sig_proxyDelegatesCount();

}  // namespace tolvan
