// The publisher's web API frame for client tests: "/webapi/..." routes that
// check the app id and session key, read the "sso_key" and session cookies,
// answer with the server's error texts, 304s, HEAD, multipart uploads, and
// slow (through a delay fault) or failing replies.
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Services.h"

namespace devserver {
namespace {

// The parameters of a request wherever they travel (query, form or JSON body).
nlohmann::json webApiServicesParamsOf(const HttpRequest& r) {
  nlohmann::json out = r.queryParams();
  auto type = r.header("Content-Type").value_or("");
  if (type.find("application/x-www-form-urlencoded") == 0) {
    for (const auto& [k, v] : r.formParams()) out[k] = v;
  } else if (type.find("application/json") == 0) {
    auto body = r.json();
    if (body.is_object()) out.update(body);
  }
  return out;
}

}  // namespace

void installWebApiServices(DevServer& server) {
  HttpRouter& router = server.router();
  // What the request carried: method, parameters, cookies, headers of interest.
  router.add("*", "/webapi/echo", [](const HttpRequest& r) {
    nlohmann::json out = {{"method", r.method},
                          {"params", webApiServicesParamsOf(r)},
                          {"cookies", r.cookies()},
                          {"contentType", r.header("Content-Type").value_or("")},
                          {"userAgent", r.header("User-Agent").value_or("")},
                          {"sessionKeyHeader", r.header("Session-Key").value_or("")},
                          {"fields", r.header("X-Fields").value_or("")},
                          {"body", r.body}};
    return HttpResponse::json(out);
  });
  // An app web API call: "app_id" must be "10001"; "session_key" "valid-session"
  // (or the "sso_key" cookie) is signed in; others get "error_session".
  router.add("*", "/webapi/app/profile", [](const HttpRequest& r) {
    auto params = webApiServicesParamsOf(r);
    auto cookies = r.cookies();
    if (params.value("app_id", "") != "10001") return HttpResponse::json({{"error", "error_params"}});
    std::string key = params.value("session_key", "");
    if (key.empty() && cookies.count("sso_key")) key = cookies["sso_key"];
    if (key != "valid-session") return HttpResponse::json({{"error", "error_session"}});
    return HttpResponse::json({{"result", "ok"}, {"uid", 7}, {"name", "Ava"}, {"created", 100.5}});
  });
  // The error text given as ?error=... in the usual reply shape.
  router.add("*", "/webapi/error", [](const HttpRequest& r) {
    return HttpResponse::json({{"error", r.queryParams()["error"]}});
  });
  // A 304 with the body given (?body=...), and an empty 304.
  router.get("/webapi/notmodified", [](const HttpRequest& r) {
    return HttpResponse::text(r.queryParams()["body"], 304, "application/json");
  });
  // A 2 KB model reply (benchmarks and model tests).
  router.get("/webapi/model", [](const HttpRequest&) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
      items.push_back({{"id", i},
                       {"title", "Prize number " + std::to_string(i)},
                       {"price", "12.5"},
                       {"color", "#336699"},
                       {"url", "https://cdn.tolvan.test/p/" + std::to_string(i) + ".png"}});
    }
    return HttpResponse::json({{"id", 42}, {"name", "Lucky draw"}, {"start", 1700000000}, {"items", items}});
  });
  // A typed service's error body: {"code": N, "message": "..."} with the status given (?status=...).
  router.add("*", "/webapi/typed/fail", [](const HttpRequest& r) {
    int status = std::atoi(r.queryParams()["status"].c_str());
    if (status < 100 || status > 599) status = 404;
    if (r.queryParams()["html"] == "1") return HttpResponse::text("<html>gone</html>", status, "text/html");
    return HttpResponse::json({{"code", 17}, {"message", "not here"}}, status);
  });
  // Multipart upload: the parts' names, file names and sizes.
  router.post("/webapi/upload", [](const HttpRequest& r) {
    nlohmann::json parts = nlohmann::json::array();
    for (const auto& p : r.multipart()) {
      parts.push_back({{"name", p.name},
                       {"filename", p.filename.value_or("")},
                       {"size", p.body.size()},
                       {"contentType", p.contentType}});
    }
    return HttpResponse::json({{"parts", parts}});
  });
  // Slow: answers like /webapi/echo; tests slow it down with a delay fault.
  router.add("*", "/webapi/slow", [](const HttpRequest& r) {
    return HttpResponse::json({{"method", r.method}, {"query", r.queryParams()}});
  });
}

}  // namespace devserver
