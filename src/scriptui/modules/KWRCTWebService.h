#pragma once
// "WebService": JSON requests of the script through the app's web service
// layer, with or without cookies. The answer reaches the script with the
// null values of its objects and arrays removed.
//
// Safe form: only https addresses are requested; any other answers
// "error_webservice" without a request.

#include <functional>
#include <optional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTWebService : public KWRCTModule {
 public:
  struct Cookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path;
  };
  struct Request {
    std::string url;
    std::string method;
    nlohmann::json params;
    std::string contentType;
    std::vector<Cookie> cookies;
  };
  // Answers the parsed JSON, or an error text. Exactly once, unless `until`
  // (the module's lifetime) ends first: a bridge torn down while a request
  // is out, as when the region changes, leaves no request behind.
  using Send =
      std::function<void(const Request& request, const platform::Lifetime& until,
                         std::function<void(std::optional<nlohmann::json> value, const std::string& error)>)>;

  // `contentBaseURL`: the content CDN's https address, which the script's
  // documents and pictures are found under (constant "contentBaseURL").
  KWRCTWebService(std::weak_ptr<platform::script::ScriptBridge> bridge, Send send,
                  std::string contentBaseURL = {})
      : KWRCTModule(std::move(bridge)), send_(std::move(send)), contentBaseURL_(std::move(contentBaseURL)) {}
  nlohmann::json constantsToExport() const override { return {{"contentBaseURL", contentBaseURL_}}; }
  std::string moduleName() const override { return "WebService"; }
  std::vector<std::string> methodNames() const override { return {"requestJSON", "requestJSONWithCookies"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

  // The request an argument object describes; nullopt when it is not one.
  static std::optional<Request> requestFromArgument(const nlohmann::json& object, bool withCookies);
  // A copy without the null members and elements, at any depth.
  static nlohmann::json removingNulls(const nlohmann::json& value);

 private:
  Send send_;
  std::string contentBaseURL_;
};

}  // namespace tolvan
