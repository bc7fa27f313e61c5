#pragma once
// The manager of buddy tags: replaced with every session. For now it holds
// the refreshes that a login runs (the tag list, then the tag assignments);
// its feature fills in the rest.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/core/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWStoreObserver.h"

namespace tolvan {

class KWTagVM;
class KWUserVM;
class MoxTag;

class KWTagManager : public KWManager {
 public:
  explicit KWTagManager(KWClientStream& stream) : KWManager(stream, "KWTagManager") {}

  // Stores the tags with their names and the tag version.
  rx::Signal<rx::Unit> updateTagList();
  // Stores which buddies carry each tag (the reply's list for a tag replaces
  // the stored one) and the tag-assignment version, unless the reply names
  // a tag the store lacks.
  rx::Signal<rx::Unit> updateBuddyTagList();

  // --- view models (main context, main loop) --------------------------------
  // One view model per tag id while the session lasts; null for a null tag.
  std::shared_ptr<KWTagVM> tagVMWithMoxTag(const MoxTag& tag);
  std::vector<std::shared_ptr<KWTagVM>> tagVMArrWithMoxTagArr(const std::vector<MoxTag>& tags);
  // The user manager's view models of the users carrying the tag; empty when
  // none do or there is no store.
  std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArrOfTag(uint64_t tagID);
  // Refreshes the kept view models of updated tags (inserted ones are not
  // kept yet); the manager follows its store's tag changes once it keeps one.
  void processTagChanges(const KWIDChangeSet& changes);

 private:
  std::map<uint64_t, std::shared_ptr<KWTagVM>> tagVMCache_;
  bool followsTagChanges_ = false;
};

}  // namespace tolvan
