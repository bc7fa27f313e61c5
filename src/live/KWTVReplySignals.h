#pragma once
// The signals the live services answer with once a reply is read: a failure
// with its error, and a reply object mapped into its model (the adaptor's
// error when it does not map).

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

template <class T>
rx::Signal<T> kwTVFailed(const platform::Error& e) {
  return rx::Signal<T>::error(e);
}

template <KWJSONModelType M>
rx::Signal<M> kwTVMapped(const nlohmann::json& reply) {
  auto model = KWJSONAdaptor::modelOfClass<M>(reply);
  if (!model) return kwTVFailed<M>(model.error());
  return rx::Signal<M>::just(std::move(*model));
}

}  // namespace tolvan
