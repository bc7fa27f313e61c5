#pragma once
// What one typed HTTP exchange ends in, before the body is decoded (the
// common step of WebService and dataTaskProducer).

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "rx/Disposable.h"
#include "webapi/CommonWebResponses.h"
#include "webapi/KWJSONAdaptor.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

struct TypedReply {
  std::optional<platform::Error> error;  // fail with this
  bool okValue = false;                  // body-less success: the shared Ok
  platform::Bytes body;                  // otherwise decode this
};

// Runs `request` on `session` (null: the shared one) and calls `done` once on
// the main loop; disposing cancels the task.
rx::Disposable startTypedExchange(
    platform::net::URLSession* session, const platform::net::URLRequest& request,
    std::function<void(const std::optional<platform::net::HTTPURLResponse>&, const platform::Bytes&,
                       const std::optional<platform::Error>&)>
        done);

// Decodes a reply body into R (a model, a list of models, Ok or Empty); on
// failure logs "<prefix>Decoding Failed: ..." at debug level (secrets redacted).
KWJSONReadError decodeReply(const platform::Bytes& body, const KWJSONSchema& schema, void* out, bool list,
                            const std::function<void*()>& append, std::string_view logPrefix);
KWJSONReadError decodeAnyJSON(const platform::Bytes& body);

template <class R>
struct ReplyDecoder {
  static KWJSONReadError decode(const platform::Bytes& body, R& out, std::string_view prefix) {
    if constexpr (kIsAnyJSONReply<R>) {
      (void)out;
      (void)prefix;
      return decodeAnyJSON(body);
    } else {
      return decodeReply(body, R::jsonSchema(), &out, false, {}, prefix);
    }
  }
};
template <class M>
struct ReplyDecoder<std::vector<M>> {
  static KWJSONReadError decode(const platform::Bytes& body, std::vector<M>& out, std::string_view prefix) {
    return decodeReply(
        body, M::jsonSchema(), nullptr, true, [&out]() -> void* { return &out.emplace_back(); }, prefix);
  }
};

}  // namespace tolvan
