#pragma once
// The kinds of thread lists: a forum's threads in one sort order (and the
// favourites list, filter 2), a text search, one tag, one author's threads
// and the user's drafts. Each applies its own defaults after the base's and
// asks the forum manager for its batches; three pass on a change signal of
// the manager that asks for the first batch again.

#include <cstdint>
#include <optional>
#include <string>

#include "forum/KWForumManager.h"
#include "forum/KWForumTag.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

// Shared by the kinds the service pages: cached first batch, first batch
// and later batches through the manager with the kind's query.
class KWForumThreadListLogicQueried : public KWForumThreadListLogic {
 public:
  using KWForumThreadListLogic::KWForumThreadListLogic;
  std::optional<Batch> fetchPlaceholderBatch() override;
  std::optional<Batch> fetchFirstBatch() override;
  std::optional<Batch> fetchNextBatchWithStart(uint64_t start) override;
  virtual KWForumThreadListQuery query() const = 0;
};

class KWForumThreadListLogicList : public KWForumThreadListLogicQueried {
 public:
  // Topic and stickies head the list exactly for the comment-time order.
  KWForumThreadListLogicList(KWScreenContext context, uint64_t forumID, uint32_t orderBy,
                             std::optional<int64_t> filter = std::nullopt);
  uint32_t orderBy() const { return orderBy_; }
  const std::optional<int64_t>& filter() const { return filter_; }
  KWForumThreadListQuery query() const override;
  bool placeholderReadIsFixed() const override { return true; }
  // The manager's thread-created signal.
  std::optional<rx::Signal<rx::Unit>> didUpdateFirstBatch() override;

 private:
  uint32_t orderBy_;
  std::optional<int64_t> filter_;
};

class KWForumThreadListLogicSearchByString : public KWForumThreadListLogicQueried {
 public:
  KWForumThreadListLogicSearchByString(KWScreenContext context, uint64_t forumID, std::string searchString);
  const std::string& searchString() const { return searchString_; }
  void setSearchString(std::string s) { searchString_ = std::move(s); }
  KWForumThreadListQuery query() const override;

 private:
  std::string searchString_;
};

class KWForumThreadListLogicTag : public KWForumThreadListLogicQueried {
 public:
  KWForumThreadListLogicTag(KWScreenContext context, uint64_t forumID, KWForumTag forumTag);
  const KWForumTag& forumTag() const { return forumTag_; }
  void setForumTag(KWForumTag tag) { forumTag_ = std::move(tag); }
  KWForumThreadListQuery query() const override;

 private:
  KWForumTag forumTag_;
};

class KWForumThreadListLogicUser : public KWForumThreadListLogicQueried {
 public:
  KWForumThreadListLogicUser(KWScreenContext context, uint64_t forumID, uint64_t authorUserID);
  uint64_t authorUserID() const { return authorUserID_; }
  KWForumThreadListQuery query() const override;
  bool placeholderReadIsFixed() const override { return true; }
  // The manager's thread deletions, passed on only while the author is the
  // signed-in user at the moment of the event.
  std::optional<rx::Signal<rx::Unit>> didUpdateFirstBatch() override;

 private:
  uint64_t authorUserID_;
};

class KWForumThreadListLogicDraft : public KWForumThreadListLogic {
 public:
  KWForumThreadListLogicDraft(KWScreenContext context, uint64_t forumID);
  std::optional<Batch> fetchPlaceholderBatch() override;
  std::optional<Batch> fetchFirstBatch() override;
  std::optional<Batch> fetchNextBatchWithStart(uint64_t start) override;
  // The manager's drafts-updated signal.
  std::optional<rx::Signal<rx::Unit>> didUpdateFirstBatch() override;
};

}  // namespace tolvan
