/*
 * Wraps a GET in a cold signal that delivers one JSON value and completes, or delivers one error.
 * Each subscription parses the URL and starts its own task, and disposing of it cancels that task.
 * Errors are checked in the order status or transport, empty body, JSON, so the first that applies
 * is the one reported. The typed request in the header passes the value on to mapModel.
 */
#include "live/broadcast/KWCCMSWebService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"
#include "platform/net/URLSession.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

using nlohmann::json;

// The void pointer drops the type check: `model` must point to an object of the very type that
// `schema` describes, as the header's template ensures.
KWJSONReadError KWCCMSWebService::mapModel(const json& value, const KWJSONSchema& schema, void* model) {
  return KWJSONAdaptor::modelFromJSONDictionary(value, schema, model);
}

rx::Signal<json> KWCCMSWebService::requestGETJSONWithURL(const std::string& urlText) const {
  // Copies the pointer instead of capturing this, so the signal may outlive the service. A session
  // passed in must itself last as long as the subscriptions.
  platform::net::URLSession* session = session_;
  return rx::Signal<json>::create(
      [session, urlText](const rx::Subscriber<json>& subscriber) -> rx::Disposable {
        auto url = platform::URL::parse(urlText);
        if (!url) {
          subscriber.sendError(KWErrorUtility::wrongParamError());
          return rx::Disposable();
        }
        auto request = KWWebUtility::requestGETForURL(*url, json::object());
        platform::net::URLSession& s = session ? *session : platform::net::URLSession::shared();
        auto task = s.dataTask(
            std::move(request),
            [subscriber, urlText](const std::optional<platform::net::HTTPURLResponse>& response,
                                  const platform::Bytes& body, const std::optional<platform::Error>& error) {
              KWWebUtility::logResponse(response, error, body);
              // Comes before the body is looked at, so an HTTP error that arrives with an HTML
              // page is reported as such and not as bad JSON.
              if (auto e = KWErrorUtility::parseErrorFromURLResponse(
                      KWWebUtility::statusCodeOfResponse(response), error)) {
                subscriber.sendError(*e);
                return;
              }
              if (body.empty()) {
                subscriber.sendError(KWErrorUtility::nilResultError());
                return;
              }
              json parsed;
              if (auto e = KWJSONAdaptor::parse(body, parsed)) {
                subscriber.sendError(*e);
                return;
              }
              KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWCCMSWebService"),
                                   "requestGETModelWithURL:mtlModelClass:", KWLogLevelDebug,
                                   "Received from:%@\n %@", urlText, parsed.dump());
              subscriber.sendNext(parsed);
              subscriber.sendCompleted();
            });
        task->resume();
        // Held weakly, so the disposable does not prolong the task's life; disposing after the
        // task is gone does nothing.
        std::weak_ptr<platform::net::URLSessionTask> weakTask = task;
        return rx::Disposable::action([weakTask] {
          if (auto t = weakTask.lock()) t->cancel();
        });
      });
}

}  // namespace tolvan
