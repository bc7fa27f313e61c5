#pragma once
// "OpenURLManager": opens addresses, deep links and game apps.
//
// Safe form: `openURL` opens http and https addresses in the in-app web
// screen and the app's own schemes ("zub", "tolvan", "tolvankw") through
// the app's URL handling; any other address (file, javascript, data, other
// apps) answers ["cannot_open_url"] and opens nothing.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTOpenURLManager : public KWRCTModule {
 public:
  struct Hooks {
    std::function<void(const std::string& url)> openWebPage;
    std::function<void(const std::string& url)> openAppURL;
    std::function<void(const nlohmann::json& params)> openDeeplink;
    std::function<void(uint32_t gameID)> openGame;
    std::string appStoreID;
  };
  KWRCTOpenURLManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
      : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {}
  std::string moduleName() const override { return "OpenURLManager"; }
  std::vector<std::string> methodNames() const override {
    return {"openURL", "openDeeplinkWithParams", "openGameAppStore"};
  }
  nlohmann::json constantsToExport() const override { return {{"tolvanAppID", hooks_.appStoreID}}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

  enum class Kind { Web, App, Refused };
  static Kind kindOfURL(const std::string& text);

 private:
  Hooks hooks_;
};

}  // namespace tolvan
