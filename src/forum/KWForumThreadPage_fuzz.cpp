// Arbitrary thread page replies through the forum's mapping: the page, each
// thread's attachments text and HTML content, the draft lists and the topic.
// Decoding gives a model or an error, never a crash; a decoded page archives
// and reads back the same, and its attachments write out as JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumRemoteDraftList.h"
#include "forum/KWForumThreadList.h"
#include "forum/KWForumTopic.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json reply;
  if (KWJSONAdaptor::parsePruningNulls(platform::Bytes(data, data + size), reply)) return 0;
  auto page = KWJSONAdaptor::modelOfClass<KWForumThreadList>(reply);
  if (page.ok()) {
    page->updateWithParams(KWForumThreadParamsView{1, 0, true});
    for (const auto& thread : page->threads.value_or(std::vector<KWForumThread>{})) {
      (void)thread.hasAttachmentsForPreview();
      (void)thread.hasVideoAttachment();
      for (const auto& a : thread.attachments().value_or(std::vector<KWForumThreadAttachment>{})) {
        (void)a.firstThumbURL();
        (void)a.HDVideoThumbURL();
      }
      if (thread.attachments()) (void)kwForumAttachmentsJSONText(*thread.attachments());
    }
    auto archived = kwForumArchivedData(*page);
    if (archived.ok()) {
      auto back = kwForumUnarchive<KWForumThreadList>(*archived);
      if (!back.ok() || !(*back == *page)) std::abort();
    }
  }
  (void)KWJSONAdaptor::modelOfClass<KWForumRemoteDraftList>(reply);
  (void)KWJSONAdaptor::modelOfClass<KWForumDraftInfoList>(reply);
  (void)KWJSONAdaptor::modelOfClass<KWForumHomepageTopic>(reply);
  return 0;
}
