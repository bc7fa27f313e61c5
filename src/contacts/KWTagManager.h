#pragma once
// The manager of buddy tags: replaced with every session. The refreshes a
// login runs (the tag list, then the tag assignments), the tag operations and
// their digests (KWTagManagerRequests.cpp), and one view model per tag
// (KWTagManagerVM.cpp).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "store/KWStoreObserver.h"

namespace tolvan {

class KWTagVM;
class KWUserVM;
class MoxTag;
class MoxPacketRouter;
class MoxDataTagBuddyUpdateInfo;

class KWTagManager : public KWManager {
 public:
  using Nil = rx::Signal<rx::Unit>;
  using UpdateArr = std::vector<std::shared_ptr<MoxDataTagBuddyUpdateInfo>>;

  explicit KWTagManager(KWClientStream& stream);
  ~KWTagManager() override;
  // Hears its notifies and syncs (see KWManager::make).
  void start() override;

  // Creates a tag; the value is its view model (null when the store does
  // not hold it yet).
  rx::Signal<std::shared_ptr<KWTagVM>> addTag(const std::string& name);
  Nil renameTag(uint64_t tagID, const std::string& name);
  // One request per piece of at most the list-size limit, all in flight
  // together; one value when every piece succeeded, none for no ids.
  Nil removeTagArr(const std::vector<uint64_t>& tagIDs);
  // The buddy joins and leaves tags.
  Nil addTagArr(const std::vector<uint64_t>& addTagIDs, const std::vector<uint64_t>& removeTagIDs,
                uint64_t buddyID);
  // Users join and leave one tag, in pieces as removeTagArr.
  Nil addUserArr(const std::vector<uint64_t>& addUserIDs, const std::vector<uint64_t>& removeUserIDs,
                 uint64_t tagID);

  // The digests: what a reply, a replay or the membership notify stores.
  Nil modifyOrCreateTagsWithInfoDict(std::map<uint64_t, std::string> info);
  Nil digestTagRemove(std::vector<uint64_t> tagIDs);
  Nil digestMoxDataTagBuddyUpdateInfoArr(UpdateArr updates);
  // Drops the removed tags' view models and tells didDeleteTag.
  void deletedTag(const std::vector<uint64_t>& tagIDs);
  rx::Signal<std::vector<uint64_t>> didDeleteTag() const { return didDeleteTag_.signal(); }
  // Pieces of requests with lists: the messenger's list-size limit
  // (`MoxConstantObj` of the hub's file folder), unless set here; below 1
  // counts as 1.
  void setRequestListSizeLimit(int64_t limit) { listLimit_ = limit < 1 ? 1 : static_cast<size_t>(limit); }
  size_t requestListSizeLimit() const;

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
  // Every stored tag, by name (case-insensitive), then by id.
  std::vector<std::shared_ptr<KWTagVM>> currentUserTagOwnedArr();
  // The tags whose name contains the text, ignoring case and diacritics.
  std::vector<std::shared_ptr<KWTagVM>> tagVMArrForCurrentUserWithSearchString(const std::string& text);
  // The user manager's view models of the users carrying the tag; empty when
  // none do or there is no store.
  std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArrOfTag(uint64_t tagID);
  // Refreshes the kept view models of updated tags (inserted ones are not
  // kept yet); the manager follows its store's tag changes once it keeps one.
  void processTagChanges(const KWIDChangeSet& changes);

 private:
  void registerForSyncs(MoxPacketRouter& router);
  Nil sendUpdates(UpdateArr updates);

  std::map<uint64_t, std::shared_ptr<KWTagVM>> tagVMCache_;
  bool followsTagChanges_ = false;
  std::optional<size_t> listLimit_;
  rx::Subject<std::vector<uint64_t>> didDeleteTag_;
};

}  // namespace tolvan
