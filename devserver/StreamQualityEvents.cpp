// The stream-quality collector ("/speedapi/v1/events" of the quality host):
// a JSON report with version "2" and at least one entry in "data" is taken
// (the request log keeps it); anything else is refused with 400. A report
// whose network is "fail" is refused with 500, so clients can be seen to
// shrug a failure off.
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Services.h"

namespace devserver {

void installStreamQualityEvents(DevServer& server) {
  server.router().add("POST", "/speedapi/v1/events", [](const HttpRequest& r) {
    auto body = r.json();
    if (!body.is_object() || body.value("version", "") != "2" || !body.contains("data") ||
        !body["data"].is_array() || body["data"].empty())
      return HttpResponse::json({{"result", "error_params"}}, 400);
    if (body.value("network", "") == "fail") return HttpResponse::json({{"result", "error_server"}}, 500);
    return HttpResponse::json({{"result", "ok"}});
  });
}

}  // namespace devserver
