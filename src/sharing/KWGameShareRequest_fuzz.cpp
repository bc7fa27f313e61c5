// Share requests and video-sharing answers from outside: a game's share URL
// (its query, the numbers in it), and the token service's, upload service's
// and upload answers, must each give an item, a value or an error, never
// crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "chat/KWGameShareItem.h"
#include "platform/foundation/BoundedJSON.h"
#include "sharing/KWGameShareItemParser.h"
#include "sharing/KWGameShareManager.h"
#include "sharing/KWVideoSharingWebService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using tolvan::KWGameShareItemParser;
  using tolvan::KWVideoSharingWebService;
  auto dictionary = KWGameShareItemParser::queryDictionary(text);
  if (auto item = KWGameShareItemParser::gameShareItemWithDictionary(dictionary)) (void)item->imageToUpload();
  (void)KWGameShareItemParser::intValue(text);
  (void)tolvan::KWGameShareManager::gameShareItemForURL(text);
  (void)tolvan::KWGameShareManager::gameShareItemForURL("tolvan://share?" + text);
  (void)KWVideoSharingWebService::missingRangeFromProbe(text, size);
  const platform::Bytes body(data, data + size);
  for (int status : {201, 308, 404, 500})
    (void)KWVideoSharingWebService::uploadResultFromAnswer(status, body);
  // The answers reach these readers as the web service parses them: with
  // the nesting cap of every reader of outside JSON.
  if (auto parsed = platform::parseBoundedJSON(text)) {
    (void)KWVideoSharingWebService::tokenFromAnswer(*parsed);
    (void)KWVideoSharingWebService::uploadURLFromAnswer(*parsed);
  }
  return 0;
}
