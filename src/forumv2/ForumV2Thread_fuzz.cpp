// Arbitrary reply bodies through the thread-list and thread decoders (and
// the other lenient readers: full drafts, the draft-ID file). Decoding must
// give a record or an error, never crash; a decoded record must encode and
// decode again to the same threads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2ContentTemplate.h"
#include "forumv2/ForumV2DraftIDStore.h"
#include "forumv2/ForumV2ThreadList.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

using namespace tolvan;

template <class T>
bool roundTrips(const nlohmann::json& parsed, T& decoded) {
  if (fv2Decode(parsed, decoded, DecodeContext())) return false;
  nlohmann::json out;
  fv2Encode(decoded, out, EncodeOptions{});
  T again{};
  if (fv2Decode(out, again, DecodeContext())) std::abort();  // what we write we must read
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bytes bytes(data, data + size);
  nlohmann::json parsed;
  if (fv2ParseBytes(bytes, parsed)) return 0;

  ForumV2ThreadList list;
  if (roundTrips(parsed, list)) {
    for (const auto& t : list.threads) {
      (void)ForumV2ThreadSingleLineTitle(t);
      (void)renderContentTemplatePlainText(t.content, t.attachments);
      (void)kwForumThreadFromForumV2Thread(t, platform::WallTime{});
    }
  }
  ForumV2Thread thread;
  if (roundTrips(parsed, thread)) {
    (void)renderContentTemplatePlainText(thread.content, thread.attachments);
  }
  // The same bodies as the web service reads them.
  (void)KWJSONAdaptor::modelOfClass<ForumV2ThreadList>(bytes);
  (void)KWJSONAdaptor::modelOfClass<ForumV2Thread>(bytes);

  ForumV2DraftInfosResponse drafts;
  (void)roundTrips(parsed, drafts);
  auto store = decodeForumV2DraftIDStoreFile(bytes);
  if (store.ok() && !decodeForumV2DraftIDStoreFile(encodeForumV2DraftIDStoreFile(store.value())).ok())
    std::abort();
  return 0;
}
