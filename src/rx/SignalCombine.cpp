/*
 * Combines signals by bridging each to a producer, running the producer combiner, and bridging its
 * result back to a signal.
 */
#include "rx/ProducerBridge.h"

namespace rx::detail {
namespace {

using Values = std::vector<std::any>;

// The producers' combining runs do the work; errors travel through them as std::any.
std::vector<AnyProducer> toAnyProducers(const std::vector<Signal<std::any>>& sources) {
  std::vector<AnyProducer> out;
  out.reserve(sources.size());
  for (const auto& s : sources)
    out.push_back(toProducer(s).mapError([](const Error& e) { return std::any(e); }));
  return out;
}

Signal<Values> toValuesSignal(const SignalProducer<AnyRow, std::any>& p) {
  // Throws std::bad_any_cast unless the any holds an Error, the type toAnyProducers wraps each
  // source's failure from.
  return toSignal(p.mapError([](const std::any& e) { return std::any_cast<const Error&>(e); }));
}

}  // namespace

Signal<Values> combineLatestAny(std::vector<Signal<std::any>> sources) {
  // The argument type selects the AnyProducer overload, so this is not recursion.
  return toValuesSignal(combineLatestAny(toAnyProducers(sources)));
}

Signal<Values> zipAny(std::vector<Signal<std::any>> sources) {
  return toValuesSignal(zipAny(toAnyProducers(sources)));
}

}  // namespace rx::detail
