// Arbitrary bytes as the draft-ID store file: reading gives a store or an
// error, never a crash; a store that reads writes again and reads back the
// same, and its diff against a service list is computed without surprise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumRemoteDraftList.h"
#include "forum/KWForumThreadDraftIDStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  auto store = KWForumThreadDraftIDStore::fromArchive({data, size});
  if (!store.ok()) return 0;
  auto again = kwForumArchivedData(*store);
  if (!again.ok()) return 0;  // e.g. a text the archive keeps byte for byte but JSON cannot write
  auto back = KWForumThreadDraftIDStore::fromArchive(*again);
  if (!back.ok() || !(*back == *store)) std::abort();
  for (const auto& [id, record] : store->records()) {
    KWForumRemoteDraftList list{id.forumID(), {{id.threadID(), record.updateTime}}};
    (void)list.diffWithStore(*store);
    (void)store->orderedDraftIDRecordsForForumID(id.forumID());
  }
  return 0;
}
