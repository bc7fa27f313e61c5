#include "rx/Signal.h"

namespace rx::detail {
namespace {

using Values = std::vector<std::any>;

// Shared bookkeeping of one combineLatest or zip subscription.
struct Combiner {
  explicit Combiner(size_t n) : latest(n), queues(n), completed(n, false) {}
  std::mutex mutex;
  std::vector<std::optional<std::any>> latest;  // combineLatest
  std::vector<std::deque<std::any>> queues;     // zip
  std::vector<bool> completed;
  size_t completedCount = 0;
};

// Returns true when the combined signal is finished after this value.
using OnValue = std::function<bool(Combiner&, size_t, const std::any&, std::vector<Values>& out)>;
using OnDone = std::function<bool(Combiner&, size_t)>;

Signal<Values> combine(std::vector<Signal<std::any>> sources, OnValue onValue, OnDone onDone) {
  return Signal<Values>::create([sources = std::move(sources), onValue, onDone](const Subscriber<Values>& s) {
    if (sources.empty()) {
      s.sendCompleted();
      return Disposable();
    }
    auto c = std::make_shared<Combiner>(sources.size());
    for (size_t i = 0; i < sources.size() && !s.isDisposed(); ++i) {
      sources[i].subscribeObserver({[s, c, i, onValue](const std::any& v) {
                                      std::vector<Values> out;
                                      bool finished;
                                      {
                                        std::lock_guard lock(c->mutex);
                                        finished = onValue(*c, i, v, out);
                                      }
                                      for (const auto& o : out) s.sendNext(o);
                                      if (finished) s.sendCompleted();
                                    },
                                    [s](const Error& e) { s.sendError(e); },
                                    [s, c, i, onDone] {
                                      bool finished;
                                      {
                                        std::lock_guard lock(c->mutex);
                                        c->completed[i] = true;
                                        ++c->completedCount;
                                        finished = onDone(*c, i);
                                      }
                                      if (finished) s.sendCompleted();
                                    }},
                                   Signal<Values>::attachTo(s));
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

}  // namespace

Signal<Values> combineLatestAny(std::vector<Signal<std::any>> sources) {
  return combine(
      std::move(sources),
      [](Combiner& c, size_t i, const std::any& v, std::vector<Values>& out) {
        c.latest[i] = v;
        Values all;
        all.reserve(c.latest.size());
        for (const auto& l : c.latest) {
          if (!l) return false;
          all.push_back(*l);
        }
        out.push_back(std::move(all));
        return false;
      },
      [](Combiner& c, size_t) { return c.completedCount == c.completed.size(); });
}

Signal<Values> zipAny(std::vector<Signal<std::any>> sources) {
  return combine(
      std::move(sources),
      [](Combiner& c, size_t i, const std::any& v, std::vector<Values>& out) {
        c.queues[i].push_back(v);
        for (const auto& q : c.queues) {
          if (q.empty()) return false;
        }
        Values row;
        row.reserve(c.queues.size());
        for (auto& q : c.queues) {
          row.push_back(std::move(q.front()));
          q.pop_front();
        }
        out.push_back(std::move(row));
        return zipExhausted(c);
      },
      [](Combiner& c, size_t) { return zipExhausted(c); });
}

}  // namespace rx::detail
