/*
 * Runs several type-erased producers side by side and merges their values into rows, for both
 * combineLatest and zip. combine() starts the sources in order around one shared Combiner, and the
 * two functions passed to it decide when a row is ready and when the run is over. Those functions
 * work under the Combiner's mutex, while rows and completion go downstream after it is released. A
 * failure or interruption of a source skips the bookkeeping and goes straight to the output.
 */
#include <deque>

#include "rx/SignalProducer.h"

namespace rx::detail {
namespace {

// Shared bookkeeping of one combineLatest or zip run.
struct Combiner {
  explicit Combiner(size_t n) : latest(n), queues(n), completed(n, false) {}
  std::mutex mutex;
  std::vector<std::optional<std::any>> latest;  // combineLatest
  // Between events at least one queue is empty, because a full set is popped at once. One new
  // value can therefore finish at most one row.
  std::vector<std::deque<std::any>> queues;     // zip
  std::vector<bool> completed;
  size_t completedCount = 0;
};

// Both return true when the combined run is finished after this event.
using OnValue = bool (*)(Combiner&, size_t, const std::any&, std::vector<AnyRow>& out);
using OnDone = bool (*)(Combiner&);

SignalProducer<AnyRow, std::any> combine(std::vector<AnyProducer> sources, OnValue onValue, OnDone onDone) {
  using Out = SignalProducer<AnyRow, std::any>;
  return Out::create([sources = std::move(sources), onValue, onDone](const Emitter<AnyRow, std::any>& o) {
    if (sources.empty()) {
      o.sendCompleted();
      return Disposable();
    }
    auto c = std::make_shared<Combiner>(sources.size());
    // A source may end the output while it is being started, for example by failing synchronously;
    // the sources after it are then not started.
    for (size_t i = 0; i < sources.size() && !o.isDisposed(); ++i) {
      sources[i].startObserver({[o, c, i, onValue](const std::any& v) {
                                  std::vector<AnyRow> out;
                                  bool finished;
                                  {
                                    std::lock_guard lock(c->mutex);
                                    finished = onValue(*c, i, v, out);
                                  }
                                  // Sent without the lock, because an observer may react by making
                                  // another source send, and that would lock the same
                                  // non-recursive mutex again.
                                  for (const auto& row : out) o.sendValue(row);
                                  if (finished) o.sendCompleted();
                                },
                                [o](const std::any& e) { o.sendFailed(e); },
                                [o, c, i, onDone] {
                                  bool finished;
                                  {
                                    std::lock_guard lock(c->mutex);
                                    c->completed[i] = true;
                                    ++c->completedCount;
                                    finished = onDone(*c);
                                  }
                                  if (finished) o.sendCompleted();
                                },
                                [o] { o.sendInterrupted(); }},
                               Out::attachTo(o));
    }
    return Disposable();
  });
}

bool zipExhausted(const Combiner& c) {
  for (size_t i = 0; i < c.queues.size(); ++i) {
    if (c.completed[i] && c.queues[i].empty()) return true;
  }
  return false;
}

bool latestValue(Combiner& c, size_t i, const std::any& v, std::vector<AnyRow>& out) {
  c.latest[i] = v;
  AnyRow all;
  all.reserve(c.latest.size());
  for (const auto& l : c.latest) {
    // A source that has not sent yet blocks the row, but v is already stored and will be used once
    // the others catch up.
    if (!l) return false;
    all.push_back(*l);
  }
  out.push_back(std::move(all));
  return false;
}

bool allCompleted(Combiner& c) {
  return c.completedCount == c.completed.size();
}

bool zipValue(Combiner& c, size_t i, const std::any& v, std::vector<AnyRow>& out) {
  c.queues[i].push_back(v);
  for (const auto& q : c.queues) {
    if (q.empty()) return false;
  }
  AnyRow row;
  row.reserve(c.queues.size());
  for (auto& q : c.queues) {
    row.push_back(std::move(q.front()));
    q.pop_front();
  }
  out.push_back(std::move(row));
  // Popping may have emptied the queue of a completed source. With {1, 2} completed and 3, 4
  // arriving, the row (2, 4) is the last one.
  return zipExhausted(c);
}

bool zipDone(Combiner& c) {
  return zipExhausted(c);
}

}  // namespace

SignalProducer<AnyRow, std::any> combineLatestAny(std::vector<AnyProducer> sources) {
  return combine(std::move(sources), &latestValue, &allCompleted);
}

SignalProducer<AnyRow, std::any> zipAny(std::vector<AnyProducer> sources) {
  return combine(std::move(sources), &zipValue, &zipDone);
}

}  // namespace rx::detail
