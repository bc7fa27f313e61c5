#pragma once
// combineLatest and zip over signals of any types. The bookkeeping is written
// once, over std::any, in SignalCombine.cpp; these templates only convert.
// Included by Signal.h.

namespace rx {

namespace detail {
// Sends the latest value of every source once each has sent one; completes
// when all have completed; the first error ends it.
Signal<std::vector<std::any>> combineLatestAny(std::vector<Signal<std::any>> sources);
// Sends the n-th values of all sources together; completes once a completed
// source has no value left to pair.
Signal<std::vector<std::any>> zipAny(std::vector<Signal<std::any>> sources);

template <class T>
Signal<std::any> toAny(const Signal<T>& s) {
  return s.map([](const T& v) { return std::any(v); });
}
template <class T>
std::vector<T> fromAnyVector(const std::vector<std::any>& values) {
  std::vector<T> out;
  out.reserve(values.size());
  for (const auto& v : values) out.push_back(std::any_cast<const T&>(v));
  return out;
}
template <class... Ts, size_t... I>
std::tuple<Ts...> fromAnyTuple(const std::vector<std::any>& values, std::index_sequence<I...>) {
  return std::tuple<Ts...>(std::any_cast<const Ts&>(values[I])...);
}

using AnyCombiner = Signal<std::vector<std::any>> (*)(std::vector<Signal<std::any>>);

template <class T>
Signal<std::vector<T>> combineVector(AnyCombiner combiner, const std::vector<Signal<T>>& signals) {
  std::vector<Signal<std::any>> any;
  any.reserve(signals.size());
  for (const auto& s : signals) any.push_back(toAny(s));
  return combiner(std::move(any)).map(&fromAnyVector<T>);
}
template <class... Ts>
Signal<std::tuple<Ts...>> combineTuple(AnyCombiner combiner, const Signal<Ts>&... signals) {
  return combiner({toAny(signals)...}).map([](const std::vector<std::any>& v) {
    return fromAnyTuple<Ts...>(v, std::index_sequence_for<Ts...>{});
  });
}
}  // namespace detail

template <class T>
Signal<std::vector<T>> combineLatest(const std::vector<Signal<T>>& signals) {
  return detail::combineVector(&detail::combineLatestAny, signals);
}
template <class... Ts>
Signal<std::tuple<Ts...>> combineLatest(const Signal<Ts>&... signals) {
  return detail::combineTuple(&detail::combineLatestAny, signals...);
}
template <class T>
Signal<std::vector<T>> zip(const std::vector<Signal<T>>& signals) {
  return detail::combineVector(&detail::zipAny, signals);
}
template <class... Ts>
Signal<std::tuple<Ts...>> zip(const Signal<Ts>&... signals) {
  return detail::combineTuple(&detail::zipAny, signals...);
}

}  // namespace rx
