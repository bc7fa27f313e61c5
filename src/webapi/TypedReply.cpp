/*
 * Starts typed HTTP exchanges and turns their bodies into models. startTypedExchange hands back a
 * Disposable tied to the running task; once the answer is in, ReplyDecoder passes the body to
 * decodeReply or decodeAnyJSON. Both report success as nullopt and failure as an error, so callers
 * test the result before using the value.
 */
#include "webapi/TypedReply.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Redaction.h"
#include "platform/net/URLSession.h"
#include "util/KWLog.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

rx::Disposable startTypedExchange(
    platform::net::URLSession* session, const platform::net::URLRequest& request,
    std::function<void(const std::optional<platform::net::HTTPURLResponse>&, const platform::Bytes&,
                       const std::optional<platform::Error>&)>
        done) {
  platform::net::URLSession& s = session ? *session : platform::net::URLSession::shared();
  auto task = s.dataTask(request, std::move(done));
  task->resume();
  // The Disposable holds the task weakly, so keeping it does not prolong the task, and disposing
  // after the task is gone does nothing.
  std::weak_ptr<platform::net::URLSessionTask> weakTask = task;
  return rx::Disposable::action([weakTask] {
    if (auto t = weakTask.lock()) t->cancel();
  });
}

KWJSONReadError decodeAnyJSON(const platform::Bytes& body) {
  // Only whether the body parses matters; the parsed value is dropped.
  if (!platform::parseBoundedJSON(body)) {
    return platform::Error::described(kKWJSONAdaptorErrorDomain, kKWJSONAdaptorErrorNotJSON,
                                      "The data is not JSON");
  }
  return std::nullopt;
}

KWJSONReadError decodeReply(const platform::Bytes& body, const KWJSONSchema& schema, void* out, bool list,
                            const std::function<void*()>& append, std::string_view logPrefix) {
  nlohmann::json parsed;
  KWJSONReadError e = KWJSONAdaptor::parse(body, parsed);
  if (!e) {
    // A list ignores out and grows through append; a single model fills out and leaves append
    // unused.
    e = list ? KWJSONAdaptor::modelsFromJSONArray(parsed, schema, append)
             : KWJSONAdaptor::modelFromJSONDictionary(parsed, schema, out);
  }
  if (e) {
    // Debug builds' diagnostics go through the log (redacted), never to standard output.
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("WebService"), "request", KWLogLevelDebug,
                         "%@Decoding Failed: %@.\n Expected %@\n Got %@", std::string(logPrefix),
                         e->describe(), list ? "[" + schema.modelName() + "]" : schema.modelName(),
                         platform::redact(platform::toString(body)));
  }
  return e;
}

}  // namespace tolvan
