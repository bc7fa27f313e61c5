#pragma once
// Reads one JSON file of the content CDN into a model (no result envelope):
// a GET with a 60 s time-out on the shared URL session, then on the main
// loop: no body fails with client error 1, bytes that are not JSON with the
// reader's error, a value that does not map (an array at the top included)
// with the adaptor's error. Stateless; each subscription fetches anew.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rx/Signal.h"
#include "webapi/KWJSONModel.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

class KWCCMSWebService {
 public:
  explicit KWCCMSWebService(platform::net::URLSession* session = nullptr) : session_(session) {}

  // The whole file as JSON.
  rx::Signal<nlohmann::json> requestGETJSONWithURL(const std::string& url) const;

  template <KWJSONModelType M>
  rx::Signal<M> requestGETModelWithURL(const std::string& url) const {
    return requestGETJSONWithURL(url).flattenMap([](const nlohmann::json& value) -> rx::Signal<M> {
      M model{};
      if (auto e = mapModel(value, M::jsonSchema(), &model)) return rx::Signal<M>::error(*e);
      return rx::Signal<M>::just(std::move(model));
    });
  }

 private:
  static KWJSONReadError mapModel(const nlohmann::json& value, const KWJSONSchema& schema, void* model);
  platform::net::URLSession* session_;
};

}  // namespace tolvan
