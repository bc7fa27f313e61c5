#pragma once
// One list of forum threads as a screen shows it: which forum, which kind
// of list, how its batches come from the session's forum manager, the
// display switches its datasource and builders read, and the threads
// fetched so far, in order and without repeats (by the thread's identity).
//
// The base answers no fetch at all (callers read that as nothing to fetch);
// the kinds (KWForumThreadListLogicKinds.h) ask the manager. The logic does
// no networking or caching of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadList.h"
#include "forum/screens/KWForumThreadDisplaySwitches.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;
class KWForumManager;

// Which empty state a fetched, empty list shows (KWForumEmptyView).
enum KWForumEmptyViewType : uint32_t {
  KWForumEmptyViewTypeThreads = 0,
  KWForumEmptyViewTypeMyThreads = 1,
  KWForumEmptyViewTypeFollowing = 2,
  KWForumEmptyViewTypeFavorites = 3,
  KWForumEmptyViewTypeDrafts = 4,
};

// The sort orders of a forum's list, as the service takes them.
enum KWForumSortBy : uint32_t {
  KWForumSortByPostingTime = 0,
  KWForumSortByCommentTime = 1,
  KWForumSortByRecommend = 2,
  KWForumSortByTrend = 4,
};

class KWForumThreadListLogic : public KWForumThreadDisplaySwitches {
 public:
  using Batch = rx::Signal<KWForumThreadList>;

  KWForumThreadListLogic(KWScreenContext context, uint64_t forumID);
  virtual ~KWForumThreadListLogic();
  KWForumThreadListLogic(const KWForumThreadListLogic&) = delete;
  KWForumThreadListLogic& operator=(const KWForumThreadListLogic&) = delete;

  // --- display switches (the rows' own, above; and the list's) --------------
  bool hasSticky() const { return hasSticky_; }
  void setHasSticky(bool v) { hasSticky_ = v; }
  bool hasTopic() const { return hasTopic_; }
  void setHasTopic(bool v) { hasTopic_ = v; }
  bool showEmptyView() const { return showEmptyView_; }
  void setShowEmptyView(bool v) { showEmptyView_ = v; }
  uint32_t emptyViewType() const { return emptyViewType_; }
  void setEmptyViewType(uint32_t t) { emptyViewType_ = t; }
  uint64_t forumID() const { return forumID_; }
  const std::optional<std::string>& sectionTitle() const { return sectionTitle_; }
  void setSectionTitle(std::optional<std::string> t) { sectionTitle_ = std::move(t); }

  // --- fetching (none: nothing to fetch) -------------------------------------
  // The first batch as the manager's cache holds it.
  virtual std::optional<Batch> fetchPlaceholderBatch() { return std::nullopt; }
  // Starts reading the cached first batch at once, for a screen about to
  // show the list: its view loads later in this turn of the main loop (a
  // push draws the picture of the screen below first), and the read goes on
  // on the cache's queue meanwhile. Only a placeholderBatch() asked in this
  // same turn takes it; once the turn is over the read is dropped, so a list
  // shown later reads the cache anew. Only for kinds whose read is fixed
  // when they are made (placeholderReadIsFixed): a search text set later or
  // a test's scripted answers are read when asked.
  void prefetchPlaceholderBatch();
  // The prefetched read while this turn lasts (once), else fetchPlaceholderBatch().
  std::optional<Batch> placeholderBatch();
  // The first batch from the service.
  virtual std::optional<Batch> fetchFirstBatch() { return std::nullopt; }
  virtual std::optional<Batch> fetchNextBatchWithStart(uint64_t /*start*/) { return std::nullopt; }
  // True when fetchPlaceholderBatch() reads what was fixed when the logic
  // was made, so that it may be started early (prefetchPlaceholderBatch).
  virtual bool placeholderReadIsFixed() const { return false; }
  // Fires whenever the first batch should be fetched again; ends with the logic.
  virtual std::optional<rx::Signal<rx::Unit>> didUpdateFirstBatch() { return std::nullopt; }

  // --- the threads fetched so far ---------------------------------------------
  const std::vector<KWForumThread>& threads() const { return threads_; }
  bool containsThread(const KWForumThread& thread) const { return members_.count(thread) > 0; }
  // Appends the batch's threads in order; a thread already held keeps its
  // place and its first instance.
  void updateThreadsWithNextBatch(const KWForumThreadList& batch);
  void clearThreads();

  const std::weak_ptr<KWClientStream>& hub() const { return context_.hub(); }

 protected:
  std::shared_ptr<KWForumManager> manager() const;
  // Ends when the logic goes: the change signals it passes on end with it.
  const platform::Lifetime& lifetime() const { return lifetime_; }

 private:
  KWScreenContext context_;
  bool hasSticky_ = false;
  bool hasTopic_ = false;
  bool showEmptyView_ = true;
  uint32_t emptyViewType_ = KWForumEmptyViewTypeThreads;
  uint64_t forumID_ = 0;
  std::optional<std::string> sectionTitle_;
  std::vector<KWForumThread> threads_;
  std::unordered_set<KWForumThread> members_;
  // The prefetched read, replayed; emptied at the end of the turn it began in.
  std::shared_ptr<std::optional<Batch>> prefetched_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
