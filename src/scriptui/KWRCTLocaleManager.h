#pragma once
// The native module "LocaleManager": the user's language and the phrases
// the script asks for by key ("phrases": keys in, an object of key to text
// out; a key without a phrase answers the key itself), and one phrase by key
// ("localizedPhrase": "error_empty_phrase" when there is no text).

#include "platform/script/ScriptNativeModule.h"

namespace tolvan {

class KWRCTLocaleManager : public platform::script::ScriptNativeModule {
 public:
  static constexpr const char* kModuleName = "LocaleManager";
  // The event the app sends the scripts after a change of language, with
  // {"lang": code}; the "lang" constant names the language the bundle started in.
  static constexpr const char* kLanguageUpdateEvent = "LanguageUpdate";
  std::string moduleName() const override { return kModuleName; }
  std::vector<std::string> methodNames() const override {
    return {"phrases", "currentLanguage", "localizedPhrase"};
  }
  nlohmann::json constantsToExport() const override;
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;
};

}  // namespace tolvan
