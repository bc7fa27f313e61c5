// The payment and sign-on services' requests: the reply's "status" and
// "error" members decide, not the HTTP exchange alone.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {
namespace {

// The failure a reply object stands for, if any.
std::optional<platform::Error> errorOfReply(const nlohmann::json& reply) {
  if (!reply.is_object()) return KWErrorUtility::wrongResultError();
  std::optional<std::string> error;
  auto e = reply.find("error");
  // Any "error" member means a refusal, even one whose text is empty or not
  // a text at all: such a reply is a failure the server did not name.
  const bool refused = e != reply.end();
  if (refused && e->is_string()) error = e->get<std::string>();
  bool failed = false;
  if (auto status = reply.find("status"); status != reply.end()) {
    if (status->is_number())
      failed = status->get<double>() != 0;
    else if (status->is_string())
      failed = status->get<std::string>() != "0";
    else if (status->is_boolean())
      failed = status->get<bool>();
  }
  if (!failed && !refused) return std::nullopt;
  if (auto mapped = KWErrorUtility::parseErrorFromServer(error)) return mapped;
  return KWErrorUtility::serverErrorWithCode(99);
}

}  // namespace

rx::Signal<nlohmann::json> KWWebServiceCore::requestKRPWithURL(const platform::URL& url,
                                                               std::string_view method,
                                                               const KWRequestParams& parameters) {
  std::weak_ptr<KWWebServiceCore> weak = platform::weakSelf(this);
  return requestJSONWithURL(url, method, parameters.params(), Cookies{}, kKWFormContentType)
      .flattenMap([](const nlohmann::json& reply) {
        if (auto error = errorOfReply(reply)) return rx::Signal<nlohmann::json>::error(*error);
        return rx::Signal<nlohmann::json>::just(reply);
      })
      .doError([weak](const platform::Error& error) {
        if (auto self = weak.lock()) self->handleError(error);
      });
}

rx::Signal<nlohmann::json> KWWebServiceCore::requestKRPGETWithURL(const platform::URL& url,
                                                                  const KWRequestParams& parameters) {
  return requestKRPWithURL(url, "GET", parameters);
}

rx::Signal<nlohmann::json> KWWebServiceCore::requestKRPPOSTWithURL(const platform::URL& url,
                                                                   const KWRequestParams& parameters) {
  return requestKRPWithURL(url, "POST", parameters);
}

}  // namespace tolvan
