#include "webapi/KWFeedbackRequest.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {

namespace {
constexpr int64_t kServerErrorUnknownReply = 99;
}  // namespace

KWFeedbackResponseItem KWFeedbackResponseItem::webResponseItemWithJsonDictionary(
    const nlohmann::json& object) {
  KWFeedbackResponseItem item;
  auto it = object.is_object() ? object.find("result") : object.end();
  item.result = it != object.end() && it->is_number_integer() && jsonInt64(*it) == 0;
  return item;
}

std::optional<platform::Error> kw_feedbackReplyError(const platform::Bytes& body) {
  auto reply = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) return KWErrorUtility::deserializingErrorWithInfo(nullptr);
  int64_t status = 0;
  if (auto it = reply.find("status"); it != reply.end()) {
    auto number = it->is_number_integer() ? jsonInt64(*it) : std::nullopt;
    if (!number) return KWErrorUtility::deserializingErrorWithInfo(nullptr);
    status = *number;
  }
  std::optional<std::string> errorText;
  if (auto it = reply.find("error"); it != reply.end() && it->is_string()) errorText = it->get<std::string>();
  if (status != 0) {
    auto error = KWErrorUtility::parseErrorFromServer(errorText);
    return error ? *error : KWErrorUtility::serverErrorWithCode(kServerErrorUnknownReply);
  }
  if (auto error = KWErrorUtility::parseErrorFromServer(errorText)) return error;
  (void)KWFeedbackResponseItem::webResponseItemWithJsonDictionary(reply);
  return std::nullopt;
}

nlohmann::json kw_feedbackFields(const std::optional<std::string>& email, const std::string& feedback,
                                 uint64_t uid) {
  nlohmann::json fields = {{"platform", 1},
                           {"client_type", 1},
                           {"app_id", KWWebServiceCore::appId()},
                           {"feedback", feedback},
                           {"uid", std::to_string(uid)}};
  if (email) fields["email"] = *email;
  return fields;
}

rx::Signal<std::string> kw_sendFeedback(KWWebServiceCore& service, const std::optional<std::string>& email,
                                        const std::string& feedback, uint64_t uid) {
  const std::string base = service.feedbackServiceURLForCurrentEnv();
  auto url = platform::URL::parse(base + "/app/feedback");
  if (base.empty() || !url) return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
  return service.requestPOSTWithURL(*url, kw_feedbackFields(email, feedback, uid))
      .flattenMap([](const platform::Bytes& body) -> rx::Signal<std::string> {
        if (auto error = kw_feedbackReplyError(body)) return rx::Signal<std::string>::error(*error);
        return rx::Signal<std::string>::just(std::string());
      });
}

}  // namespace tolvan
