#pragma once
// Pure operator stages (map, filter, take, skip, takeWhile, scan, ...) do not
// subscribe on their own: a signal or producer made of a source and such
// stages subscribes to the source once, and each value runs through a chain of
// Relays made for that subscription (so stateful stages such as take count
// per subscription). The chain runs inside the source subscription's delivery
// turn, so a value crosses one serialisation point however many stages it
// passes, and the stages' state needs no lock of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace rx::detail {

template <class T>
class Relay {
 public:
  virtual ~Relay() = default;
  // Passes `v` on; false asks for the subscription to complete now (after
  // anything this value sent on).
  virtual bool push(const T& v) = 0;
};

template <class T>
using RelayPtr = std::unique_ptr<Relay<T>>;

// Makes one subscription's relay for a stage in front of `down`.
template <class T, class U>
using RelayMaker = std::function<RelayPtr<T>(RelayPtr<U>)>;

// The end of a chain: the subscriber's own value callback.
template <class T>
class SinkRelay final : public Relay<T> {
 public:
  explicit SinkRelay(std::function<void(const T&)> next) : next_(std::move(next)) {}
  bool push(const T& v) override {
    if (next_) next_(v);
    return true;
  }

 private:
  std::function<void(const T&)> next_;
};

template <class T, class U, class F>
class MapRelay final : public Relay<T> {
 public:
  MapRelay(const F& f, RelayPtr<U> down) : f_(f), down_(std::move(down)) {}
  bool push(const T& v) override { return down_->push(f_(v)); }

 private:
  F f_;
  RelayPtr<U> down_;
};

template <class T, class P>
class FilterRelay final : public Relay<T> {
 public:
  FilterRelay(const P& p, RelayPtr<T> down) : p_(p), down_(std::move(down)) {}
  bool push(const T& v) override { return !p_(v) || down_->push(v); }

 private:
  P p_;
  RelayPtr<T> down_;
};

// Forwards values while the predicate holds; completes on the first that fails it.
template <class T, class P>
class TakeWhileRelay final : public Relay<T> {
 public:
  TakeWhileRelay(const P& p, RelayPtr<T> down) : p_(p), down_(std::move(down)) {}
  bool push(const T& v) override { return p_(v) && down_->push(v); }

 private:
  P p_;
  RelayPtr<T> down_;
};

// Runs a side effect, then passes the value on.
template <class T, class F>
class TapRelay final : public Relay<T> {
 public:
  TapRelay(const F& f, RelayPtr<T> down) : f_(f), down_(std::move(down)) {}
  bool push(const T& v) override {
    f_(v);
    return down_->push(v);
  }

 private:
  F f_;
  RelayPtr<T> down_;
};

template <class T, class A, class F>
class ScanRelay final : public Relay<T> {
 public:
  ScanRelay(const A& seed, const F& f, RelayPtr<A> down) : acc_(seed), f_(f), down_(std::move(down)) {}
  bool push(const T& v) override {
    acc_ = f_(acc_, v);
    return down_->push(acc_);
  }

 private:
  A acc_;
  F f_;
  RelayPtr<A> down_;
};

// take(n), n > 0. A value sent again from inside the last one's delivery (on
// the same thread) is still passed on: the count drops once that delivery returns.
template <class T>
class TakeRelay final : public Relay<T> {
 public:
  TakeRelay(uint64_t n, RelayPtr<T> down) : left_(n), down_(std::move(down)) {}
  bool push(const T& v) override {
    if (left_ == 0) return true;
    const bool more = down_->push(v);
    if (left_ > 0 && --left_ == 0) return false;
    return more;
  }

 private:
  uint64_t left_;
  RelayPtr<T> down_;
};

template <class T>
class SkipRelay final : public Relay<T> {
 public:
  SkipRelay(uint64_t n, RelayPtr<T> down) : left_(n), down_(std::move(down)) {}
  bool push(const T& v) override {
    if (left_ > 0) {
      --left_;
      return true;
    }
    return down_->push(v);
  }

 private:
  uint64_t left_;
  RelayPtr<T> down_;
};

template <class T>
class DistinctRelay final : public Relay<T> {
 public:
  explicit DistinctRelay(RelayPtr<T> down) : down_(std::move(down)) {}
  bool push(const T& v) override {
    if (last_ && *last_ == v) return true;
    last_ = v;
    return down_->push(v);
  }

 private:
  std::optional<T> last_;
  RelayPtr<T> down_;
};

template <class T>
class DropRelay final : public Relay<T> {
 public:
  bool push(const T&) override { return true; }
};

// The makers of the stages above, for a Signal or a SignalProducer of T.
template <class T, class U, class F>
RelayMaker<T, U> mapStage(F f) {
  return [f = std::move(f)](RelayPtr<U> down) -> RelayPtr<T> {
    return std::make_unique<MapRelay<T, U, F>>(f, std::move(down));
  };
}
template <class T, class P>
RelayMaker<T, T> filterStage(P p) {
  return [p = std::move(p)](RelayPtr<T> down) -> RelayPtr<T> {
    return std::make_unique<FilterRelay<T, P>>(p, std::move(down));
  };
}
template <class T, class P>
RelayMaker<T, T> takeWhileStage(P p) {
  return [p = std::move(p)](RelayPtr<T> down) -> RelayPtr<T> {
    return std::make_unique<TakeWhileRelay<T, P>>(p, std::move(down));
  };
}
template <class T, class F>
RelayMaker<T, T> tapStage(F f) {
  return [f = std::move(f)](RelayPtr<T> down) -> RelayPtr<T> {
    return std::make_unique<TapRelay<T, F>>(f, std::move(down));
  };
}
template <class T, class A, class F>
RelayMaker<T, A> scanStage(A seed, F f) {
  return [seed = std::move(seed), f = std::move(f)](RelayPtr<A> down) -> RelayPtr<T> {
    return std::make_unique<ScanRelay<T, A, F>>(seed, f, std::move(down));
  };
}
template <class T>
RelayMaker<T, T> takeStage(uint64_t n) {
  return [n](RelayPtr<T> down) -> RelayPtr<T> { return std::make_unique<TakeRelay<T>>(n, std::move(down)); };
}
template <class T>
RelayMaker<T, T> skipStage(uint64_t n) {
  return [n](RelayPtr<T> down) -> RelayPtr<T> { return std::make_unique<SkipRelay<T>>(n, std::move(down)); };
}
template <class T>
RelayMaker<T, T> distinctStage() {
  return [](RelayPtr<T> down) -> RelayPtr<T> { return std::make_unique<DistinctRelay<T>>(std::move(down)); };
}
template <class T>
RelayMaker<T, T> dropStage() {
  return [](RelayPtr<T>) -> RelayPtr<T> { return std::make_unique<DropRelay<T>>(); };
}

}  // namespace rx::detail
