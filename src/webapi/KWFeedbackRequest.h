#pragma once
// The feedback form: a form POST to "/app/feedback" of the feedback host
// with the text and optional e-mail address as plain fields (never pasted
// into anything that interprets them), and its reply in the payment-service
// style: a "status" (absent counts as 0) and an "error" text.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"

namespace tolvan {

class KWWebServiceCore;

struct KWFeedbackResponseItem {
  // True when the reply's "result" is the integer 0.
  bool result = false;
  static KWFeedbackResponseItem webResponseItemWithJsonDictionary(const nlohmann::json& object);
};

// The reply's error, or none when the exchange passed: a body that is not a
// JSON object, a non-zero "status" (the "error" text mapped, else server
// error 99) and an "error" beside status 0 all fail.
std::optional<platform::Error> kw_feedbackReplyError(const platform::Bytes& body);

// The form fields: platform and client type 1, the app id, the user id, the
// text and (only when given) the e-mail address, all as typed.
nlohmann::json kw_feedbackFields(const std::optional<std::string>& email, const std::string& feedback,
                                 uint64_t uid);

// One empty value and completion when the exchange passed, else its error.
rx::Signal<std::string> kw_sendFeedback(KWWebServiceCore& service, const std::optional<std::string>& email,
                                        const std::string& feedback, uint64_t uid);

}  // namespace tolvan
