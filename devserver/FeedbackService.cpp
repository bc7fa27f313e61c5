// The publisher's feedback form ("/app/feedback" of the feedback host): a
// form POST with the app id, the user id and the text. The text is kept as
// data (the request log holds what came); nothing in it is interpreted. The
// text "fail" asks for a refusal, so clients can show their error.
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Services.h"

namespace devserver {

void installFeedbackService(DevServer& server) {
  server.router().add("POST", "/app/feedback", [](const HttpRequest& r) {
    const auto form = r.formParams();
    auto field = [&](const char* key) {
      auto it = form.find(key);
      return it == form.end() ? std::string() : it->second;
    };
    if (field("app_id") != "10001" || field("uid").empty() || field("feedback").empty())
      return HttpResponse::json({{"status", 1}, {"error", "error_params"}});
    if (field("feedback") == "fail") return HttpResponse::json({{"status", 1}, {"error", "error_server"}});
    return HttpResponse::json({{"status", 0}, {"result", 0}});
  });
}

}  // namespace devserver
