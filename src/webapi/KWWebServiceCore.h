#pragma once
// The shared client of the older feature code for the publisher's HTTP JSON
// services. Every request is built by KWWebUtility, queued on the service's
// own KWURLConnection (three in flight), answered on the main loop and its
// failure mapped by KWErrorUtility.
//
//  - Signal requests (body, full response, parsed JSON, mapped models): cold;
//    identical requests in flight share one exchange. "Identical" means the
//    same method, final URL, body, cookies, content type and cache choice, so
//    a POST never gets a GET's answer. Each subscriber times out after 60 s.
//  - Completion requests: callers of the identical request wait for one
//    leader's exchange; every callback is called exactly once.
//  - Raw requests: no sharing.
// Main loop only. Features add their operations on top of these.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLRequest.h"
#include "rx/Signal.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWRequestParams.h"
#include "webapi/KWWebResponse.h"
#include "webapi/KWWebServiceCookie.h"
#include "webapi/KWWebUtility.h"
#include "webapi/URLConnectionQueue.h"

namespace platform::net {
struct HTTPCookie;
class URLSession;
}  // namespace platform::net

namespace tolvan {

class KWURLConnection;
class KWWebServiceSession;

class KWWebServiceCore : public std::enable_shared_from_this<KWWebServiceCore> {
 public:
  using Cookies = std::vector<KWWebServiceCookie>;
  // The body or the error, one of them absent.
  using Completion =
      std::function<void(const std::optional<platform::Bytes>&, const std::optional<platform::Error>&)>;

  static constexpr const char* kAppId = "10001";
  static constexpr int kRequestTimeoutSeconds = 60;

  // `urlSession` null: the shared URL session.
  explicit KWWebServiceCore(std::shared_ptr<KWWebServiceSession> session,
                            platform::net::URLSession* urlSession = nullptr);
  virtual ~KWWebServiceCore();

  // Signal requests delivering the body.
  rx::Signal<platform::Bytes> requestWithURL(const platform::URL& url, std::string_view method,
                                             const nlohmann::json& parameters, const Cookies& cookies,
                                             std::string_view contentType);
  rx::Signal<platform::Bytes> requestWithURL(const platform::URL& url, std::string_view method,
                                             const nlohmann::json& parameters);
  rx::Signal<platform::Bytes> requestGETWithURL(const platform::URL& url, const nlohmann::json& parameters);
  rx::Signal<platform::Bytes> requestPOSTWithURL(const platform::URL& url, const nlohmann::json& parameters);
  rx::Signal<platform::Bytes> requestWithURLBody(const platform::URL& url, std::string_view method,
                                                 const platform::Bytes& body,
                                                 std::string_view contentType = kKWFormContentType);
  rx::Signal<KWWebResponse> requestFullBodyWithURL(const platform::URL& url, std::string_view method,
                                                   const nlohmann::json& parameters,
                                                   std::string_view contentType);
  rx::Signal<KWWebResponse> requestFullBodyWithURLBody(const platform::URL& url, std::string_view method,
                                                       const platform::Bytes& body,
                                                       std::string_view contentType);

  // The body parsed (an object or array only) with every null removed.
  rx::Signal<nlohmann::json> requestJSONWithURL(const platform::URL& url, std::string_view method,
                                                const nlohmann::json& parameters, const Cookies& cookies,
                                                std::string_view contentType);
  rx::Signal<nlohmann::json> requestJSONWithURL(const platform::URL& url, std::string_view method,
                                                const nlohmann::json& parameters,
                                                std::string_view contentType = kKWFormContentType);
  rx::Signal<nlohmann::json> requestGETJSONWithURL(const platform::URL& url, const nlohmann::json& parameters,
                                                   std::string_view contentType = kKWFormContentType);
  rx::Signal<nlohmann::json> requestPOSTJSONWithURL(const platform::URL& url,
                                                    const nlohmann::json& parameters,
                                                    std::string_view contentType = kKWFormContentType);
  rx::Signal<nlohmann::json> requestJSONWithURLBody(const platform::URL& url, std::string_view method,
                                                    const platform::Bytes& body,
                                                    std::string_view contentType = kKWFormContentType);

  // Model requests: a GET whose JSON is mapped into a model (or a list). A
  // mapping failure goes through handleError first.
  template <KWJSONModelType M>
  rx::Signal<M> requestGETModelWithURL(const platform::URL& url, const nlohmann::json& parameters) {
    return mapModel<M>(requestGETJSONWithURL(url, parameters));
  }
  template <KWJSONModelType M>
  rx::Signal<M> requestGETModelWithURL(const platform::URL& url);
  template <KWJSONModelType M>
  rx::Signal<std::vector<M>> requestGETModelArrWithURL(const platform::URL& url,
                                                       const nlohmann::json& parameters) {
    return mapModels<M>(requestGETJSONWithURL(url, parameters));
  }
  template <KWJSONModelType M>
  rx::Signal<std::vector<M>> requestGETModelArrWithURL(const platform::URL& url);

  // Banner requests: like the above, but the protocol's default cache policy applies.
  rx::Signal<platform::Bytes> bannerRequestWithURL(const platform::URL& url, std::string_view method,
                                                   const nlohmann::json& parameters, const Cookies& cookies,
                                                   std::string_view contentType);
  rx::Signal<nlohmann::json> bannerRequestJSONWithURL(const platform::URL& url, std::string_view method,
                                                      const nlohmann::json& parameters,
                                                      const Cookies& cookies, std::string_view contentType);
  rx::Signal<nlohmann::json> bannerRequestGETJSONWithURL(const platform::URL& url,
                                                         const nlohmann::json& parameters);
  template <KWJSONModelType M>
  rx::Signal<M> bannerRequestGETModelWithURL(const platform::URL& url);

  // Completion requests: callers of the identical request share the leader's
  // exchange; `completion` may be empty.
  void requestWithURL(const platform::URL& url, std::string_view method, double timeoutSeconds,
                      const nlohmann::json& parameters, const Cookies& cookies, std::string_view contentType,
                      Completion completion);
  void requestWithURL(const platform::URL& url, std::string_view method, const nlohmann::json& parameters,
                      Completion completion);
  void requestPOSTWithURL(const platform::URL& url, const nlohmann::json& parameters, Completion completion);

  // Raw requests: no sharing.
  void rawRequestWithURL(const platform::URL& url, std::string_view method, double timeoutSeconds,
                         const nlohmann::json& parameters, const Cookies& cookies,
                         std::string_view contentType, KWURLConnectionCompletion completion,
                         bool useDefaultCacheBehaviour = false);
  void rawRequestWithURLBody(const platform::URL& url, std::string_view method, double timeoutSeconds,
                             const platform::Bytes& body, std::string_view contentType,
                             KWURLConnectionCompletion completion);

  // The payment and sign-on services' request shape (KWWebServiceKRP.cpp):
  // form-encoded, no cookies, GET parameters in the query and POST ones in
  // the body. The reply object is judged by its "status" and "error"
  // members: a non-zero status fails with the error its "error" text maps
  // to (server code 99 without one), an "error" member with status zero
  // fails with its error; an unreadable reply fails with the reader's error.
  // Every failure passes handleError.
  rx::Signal<nlohmann::json> requestKRPWithURL(const platform::URL& url, std::string_view method,
                                               const KWRequestParams& parameters);
  rx::Signal<nlohmann::json> requestKRPGETWithURL(const platform::URL& url,
                                                  const KWRequestParams& parameters);
  rx::Signal<nlohmann::json> requestKRPPOSTWithURL(const platform::URL& url,
                                                   const KWRequestParams& parameters);

  // The session rule: a server error 5 forgets the stored session key.
  void handleError(const std::optional<platform::Error>& error);
  KWWebRequestParams webRequestParamsWithCurrentSession() const;
  KWWebRequestParams webAppRequestParams() const;
  static std::string appId() { return kAppId; }
  // "https://<sso host>/" and "https://<app service host>/api/" of the current environment.
  std::string ssoWebServiceUrlForCurrentEnv() const;
  std::string tolvanAppServiceURLForCurrentEnv() const;
  // The feedback form's host (the connect service) of the servers in use.
  std::string feedbackServiceURLForCurrentEnv() const;
  std::vector<platform::net::HTTPCookie> checkCookies() const;
  // Forgets the waiting completion callers; a leader in flight still answers its own.
  void didLogout();

  const std::shared_ptr<KWURLConnection>& urlConnection() const { return urlConnection_; }
  size_t requestMapCount() const { return requestMap_.size(); }

  // The request the signal and completion requests send (cookies applied).
  static platform::net::URLRequest buildRequest(const platform::URL& url, std::string_view method,
                                                double timeoutSeconds, const nlohmann::json& parameters,
                                                const Cookies& cookies, std::string_view contentType,
                                                bool useDefaultCacheBehaviour);
  // The sharing key of a built request.
  static std::string requestKey(const platform::net::URLRequest& request);

 private:
  template <class T>
  rx::Signal<T> shared(platform::net::URLRequest request, bool full);
  rx::Signal<platform::Bytes> sharedBody(platform::net::URLRequest request);
  static rx::Signal<nlohmann::json> parsed(const rx::Signal<platform::Bytes>& body);
  // Maps `json` with the schema into `model`; on failure calls handleError (when the service lives).
  static KWJSONReadError mapJSON(const std::weak_ptr<KWWebServiceCore>& service, const nlohmann::json& json,
                                 const KWJSONSchema& schema, void* model);
  static KWJSONReadError mapJSONArray(const std::weak_ptr<KWWebServiceCore>& service,
                                      const nlohmann::json& json, const KWJSONSchema& schema,
                                      const std::function<void*()>& append);
  template <KWJSONModelType M>
  rx::Signal<M> mapModel(const rx::Signal<nlohmann::json>& json) {
    std::weak_ptr<KWWebServiceCore> self = platform::weakSelf(this);
    return json.flattenMap([self](const nlohmann::json& value) {
      M model{};
      if (auto e = mapJSON(self, value, M::jsonSchema(), &model)) return rx::Signal<M>::error(*e);
      return rx::Signal<M>::just(std::move(model));
    });
  }
  template <KWJSONModelType M>
  rx::Signal<std::vector<M>> mapModels(const rx::Signal<nlohmann::json>& json) {
    std::weak_ptr<KWWebServiceCore> self = platform::weakSelf(this);
    return json.flattenMap([self](const nlohmann::json& value) {
      std::vector<M> models;
      auto e =
          mapJSONArray(self, value, M::jsonSchema(), [&models]() -> void* { return &models.emplace_back(); });
      if (e) return rx::Signal<std::vector<M>>::error(*e);
      return rx::Signal<std::vector<M>>::just(std::move(models));
    });
  }
  static const nlohmann::json& noParameters();

  std::shared_ptr<KWWebServiceSession> session_;
  std::shared_ptr<KWURLConnection> urlConnection_;
  // Completion callers waiting for one exchange, by request key.
  std::map<std::string, std::shared_ptr<std::vector<Completion>>> requestMap_;
};

template <KWJSONModelType M>
rx::Signal<M> KWWebServiceCore::requestGETModelWithURL(const platform::URL& url) {
  return requestGETModelWithURL<M>(url, noParameters());
}
template <KWJSONModelType M>
rx::Signal<std::vector<M>> KWWebServiceCore::requestGETModelArrWithURL(const platform::URL& url) {
  return requestGETModelArrWithURL<M>(url, noParameters());
}
template <KWJSONModelType M>
rx::Signal<M> KWWebServiceCore::bannerRequestGETModelWithURL(const platform::URL& url) {
  return mapModel<M>(bannerRequestGETJSONWithURL(url, noParameters()));
}

}  // namespace tolvan
