/*
 * Answers the script's calls for the current language and for localized phrases. The language is
 * read afresh on each call, while the exported constant keeps its value from the time of export.
 */
#include "scriptui/KWRCTLocaleManager.h"

#include "ui/language/KWLanguage.h"

namespace tolvan {

namespace {
std::string currentLanguageCode() {
  auto language = KWLanguage::sharedInstance();
  return language ? language->currentLanguageCode() : std::string();
}
}  // namespace

nlohmann::json KWRCTLocaleManager::constantsToExport() const {
  return {{"lang", currentLanguageCode()}};
}

void KWRCTLocaleManager::invoke(const std::string& method, const nlohmann::json& args,
                                const platform::script::ScriptReply& reply) {
  if (method == "currentLanguage") {
    reply.resolve(currentLanguageCode());
    return;
  }
  if (method == "localizedPhrase") {
    const auto phrase = !args.empty() && args[0].is_string()
                            ? localizedPhraseForKey(args[0].get<std::string>())
                            : std::string();
    if (phrase.empty())
      reply.reject("error_empty_phrase");
    else
      reply.resolve(phrase);
    return;
  }
  // Any method name other than the two above ends up here. A list of exactly 256 entries still
  // passes.
  if (args.empty() || !args[0].is_array() || args[0].size() > 256) {
    reply.reject("error_params");
    return;
  }
  // Made an object up front so that an empty list answers an empty object, not null.
  nlohmann::json phrases = nlohmann::json::object();
  for (const auto& key : args[0])
    if (key.is_string()) phrases[key.get<std::string>()] = localizedPhraseForKey(key.get<std::string>());
  reply.resolve(phrases);
}

}  // namespace tolvan
