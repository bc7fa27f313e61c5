#pragma once
// The session's comment manager: the one client of the comment web service.
// It fetches comments, replies, hot comments and statistics through
// short-lived caches (pages and hot comments 300 s in memory; statistics
// 300 s, on the user's disk), keeps each object's first page on the user's
// cache disk (both bounded by age and count, KWCommentCacheBounds), creates, edits, likes, deletes and bans,
// keeps drafts, answers administrator checks, and polls the unread comment notifications of the user's region
// every 60 s to drive the game red dots. Every change goes out on its nine event signals, which complete when
// the manager goes.
//
// Object ids come from pages too: one that is not of the id's form (two
// letters, digits, a known resource type, digits) is refused with the
// wrong-parameter error before any request or file name is made of it.
// A failed request changes nothing and publishes nothing. Main loop only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comments/KWComment.h"
#include "comments/KWCommentDraft.h"
#include "comments/KWCommentFirstBatch.h"
#include "comments/KWCommentManagerServices.h"
#include "comments/KWCommentNotification.h"
#include "comments/KWCommentNotificationUnread.h"
#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentRequestParams.h"
#include "comments/KWCommentThreadStats.h"
#include "hub/KWManager.h"
#include "ports/KWCommentUnread.h"
#include "ports/KWForumThreadComments.h"
#include "rx/Subject.h"

namespace tolvan {

class KWCache;
class KWCommentWebService;
class KWFileManager;
class KWGamePortalConfigs;

struct KWCommentPartition {
  std::vector<KWCommentPtr> first;   // shown
  std::vector<KWCommentPtr> second;  // kept behind the list's "more" row
};

class KWCommentManager : public KWManager, public KWCommentUnread, public KWForumThreadComments {
 public:
  static constexpr uint64_t kPageSize = 20;
  static constexpr uint64_t kListReplies = 2;
  static constexpr uint64_t kNotifPageSize = 10;
  static constexpr double kCacheSeconds = 300;
  static constexpr double kPollSeconds = 60;
  // A failed poll is asked again this many times, this far apart.
  static constexpr uint64_t kPollRetries = 3;
  static constexpr double kPollRetrySeconds = 5;
  static constexpr const char* kStatsFile = "com.quorvalen.comment.cache.commentStats.v8";
  static constexpr const char* kFirstBatchFilePrefix = "com.quorvalen.comment.cache.comments.v8.";

  // `services`: what the manager asks of the subsystems above it (a debug
  // build stops without them). `portalConfigs`: the games' portal
  // configurations (the script UI host's); without them no game has a forum tab.
  KWCommentManager(KWClientStream& stream, std::shared_ptr<const KWCommentManagerServices> services,
                   std::shared_ptr<const KWGamePortalConfigs> portalConfigs = nullptr);
  ~KWCommentManager() override;

  void didLaunchMessenger(Application* application) override;

  // --- events ---
  rx::Signal<KWCommentPtr> didCreateNewComment() const { return didCreateNewComment_.signal(); }
  rx::Signal<KWCommentPtr> didUpdateComment() const { return didUpdateComment_.signal(); }
  rx::Signal<KWCommentReplyPtr> didUpdateCommentReply() const { return didUpdateCommentReply_.signal(); }
  rx::Signal<KWCommentThreadStatsPtr> didUpdateThreadStats() const { return didUpdateThreadStats_.signal(); }
  rx::Signal<KWCommentPtr> didDeleteComment() const { return didDeleteComment_.signal(); }
  rx::Signal<KWCommentReplyPtr> didDeleteCommentReply() const { return didDeleteCommentReply_.signal(); }
  rx::Signal<KWCommentDraftID> didDeleteCommentDraft() const { return didDeleteCommentDraft_.signal(); }
  rx::Signal<rx::Unit> didUpdateNotifUnreadCount() const override {
    return didUpdateNotifUnreadCount_.signal();
  }
  rx::Signal<rx::Unit> triggerNotifUnread() const { return triggerNotifUnread_.signal(); }

  // --- object ids ---
  std::string commentObjectIDForForumThread(uint64_t threadID, const std::string& region) const override;
  // The id of an object of a kind a feature added (KWCommentObjectKinds),
  // without a manager (screens that hold none): the test servers as the
  // internal settings choose them now.
  static std::string commentObjectIDForKind(const KWCommentObjectKind& kind, uint64_t resourceID,
                                            const std::string& region, uint32_t appID);
  // The gate before an id names a request or a file: well formed, of the
  // forum's kind or one of the hub's (KWCommentObjectKinds).
  bool isWellFormedObjectID(std::string_view objectID) const;

  // --- fetching (KWCommentManagerFetch.cpp) ---
  rx::Signal<std::vector<KWCommentPtr>> requestCommentFirstBatchForObject(const std::string& objectID);
  // Null for an id that is not well formed.
  std::shared_ptr<KWCommentFirstBatch> peekCommentFirstBatchForObject(const std::string& objectID);
  rx::Signal<std::vector<KWCommentPtr>> requestCommentForObject(const std::string& objectID,
                                                                uint64_t startIndex);
  rx::Signal<KWCommentPtr> requestComment(uint64_t commentID, const std::string& objectID);
  rx::Signal<std::vector<KWCommentReplyPtr>> requestCommentReplyForObject(const std::string& objectID,
                                                                          const KWCommentPtr& comment,
                                                                          uint64_t startIndex);
  rx::Signal<std::vector<KWCommentPtr>> requestHotCommentsForThreadID(const std::string& objectID);
  static KWCommentPartition partitionCommentsForMore(const std::vector<KWCommentPtr>& comments);
  void clearCacheForObject(const std::string& objectID);

  // --- writing (KWCommentManagerWrites.cpp) ---
  rx::Signal<rx::Unit> requestCreateCommentWithParams(const KWCommentCreateParams& params);
  rx::Signal<KWCommentReplyPtr> requestCreateCommentReplyWithParams(const KWCommentCreateParams& params,
                                                                    const KWCommentPtr& comment);
  rx::Signal<KWCommentReplyPtr> requestCreateCommentReplyWithParams(const KWCommentCreateParams& params,
                                                                    const KWCommentPtr& parentComment,
                                                                    const KWCommentReplyPtr& commentReply);
  rx::Signal<rx::Unit> requestCreateCommentReplyWithParamsCommentID(const KWCommentCreateParams& params,
                                                                    uint64_t commentID);
  rx::Signal<uint64_t> requestUpdateComment(const KWCommentPtr& comment, const std::string& objectID,
                                            const std::string& content);
  rx::Signal<uint64_t> requestUpdateCommentReply(const KWCommentReplyPtr& reply, const std::string& objectID,
                                                 const KWCommentPtr& parentComment,
                                                 const std::string& content);
  rx::Signal<rx::Unit> requestUpdateCommentLike(const KWCommentPtr& comment, const std::string& objectID,
                                                bool like);
  rx::Signal<rx::Unit> requestUpdateCommentReplyLike(const KWCommentReplyPtr& reply,
                                                     const KWCommentPtr& parentComment,
                                                     const std::string& objectID, bool like);
  rx::Signal<rx::Unit> requestDeleteCommentForObject(const std::string& objectID, const KWCommentPtr& comment,
                                                     bool isAdmin);
  rx::Signal<rx::Unit> requestDeleteCommentForObject(const std::string& objectID,
                                                     const KWCommentReplyPtr& commentReply,
                                                     const KWCommentPtr& parentComment, bool isAdmin);

  // --- statistics and object actions (KWCommentManagerStats.cpp) ---
  KWCommentThreadStatsPtr cachedStatsForThreadID(const std::string& objectID);
  rx::Signal<KWCommentThreadStatsPtr> requestUpdateObjectStats(const std::string& objectID, bool useCache);
  rx::Signal<rx::Unit> requestThreadLike(bool like, const std::string& objectID);
  rx::Signal<rx::Unit> requestViewTrackForThreadID(const std::string& objectID);
  rx::Signal<std::optional<bool>> isAdminForThreadID(const std::string& objectID);
  rx::Signal<rx::Unit> requestBanUserID(uint64_t userID, const std::string& objectID, double recoverySeconds);

  // --- drafts (KWCommentManagerStats.cpp) ---
  rx::Signal<std::optional<KWCommentDraft>> retreiveCommentDraftForDraftID(
      const std::optional<KWCommentDraftID>& id);
  void saveCommentDraft(const std::optional<KWCommentDraft>& draft);
  void clearDraftForID(const std::optional<KWCommentDraftID>& id);
  // "com.quorvalen.comment.draft.cache[.dev].<user id>".
  std::string draftCacheDirectoryName() const;

  // --- notifications and the unread poll (KWCommentManagerUnread.cpp) ---
  rx::Signal<rx::Unit> requestReadCommentNotif(const std::vector<uint64_t>& ids,
                                               std::optional<uint32_t> gameID);
  rx::Signal<rx::Unit> reqestReadAllCommentNotifWithGameID(std::optional<uint32_t> gameID);
  rx::Signal<std::vector<KWCommentNotification>> requestCommentNotifFromOffset(
      uint64_t offset, std::optional<uint32_t> gameID);
  rx::Signal<std::map<uint32_t, KWCommentNotificationUnreadByGame>> requestUnreadCountByRegion();
  std::optional<KWCommentNotificationUnreadByGame> unreadCountByRegionForGameID(uint32_t gameID) const;
  uint64_t unreadCountByRegionAfterRedDotForGameID(uint32_t gameID) const override;
  bool shouldShowNotifsForGameID(uint32_t gameID) const override;
  // One timer per manager: a second call keeps the running one.
  void setUpPollingForUnread();
  bool isPollingForUnread() const { return pollTimer_.has_value(); }

  KWCommentWebService& webService() const { return *webService_; }

 private:
  struct CachedPage {
    platform::WallTime updateTime;
    std::vector<KWCommentPtr> data;
  };

  bool userSession() const;
  bool useTestServers() const;
  // The statistics store: read on the file queue at the first use, merged
  // into what the session fetched meanwhile; changes are written once per
  // turn of the main loop, bounded (KWCommentCacheBounds), and only once
  // the store was read, so a write never drops the stored entries.
  KWCommentStatsStore& objectStats();
  void startCaches();
  void didLoadObjectStats(KWCommentStatsStore loaded);
  void writeObjectStats();
  void flushObjectStats();
  KWCommentThreadStatsPtr storedStats(const std::string& objectID);
  void writeFirstBatch(const std::string& objectID, const KWCommentFirstBatch& batch);
  // The first batch's edits: where `comment` (or its same server comment)
  // stands in `list`, and the edited list stored as the batch's and written.
  static std::vector<KWCommentPtr>::iterator findSameComment(std::vector<KWCommentPtr>& list,
                                                             const KWCommentPtr& comment);
  void storeFirstBatchComments(const std::string& objectID, KWCommentFirstBatch& batch,
                               std::vector<KWCommentPtr> comments);
  // Caches in step with a changed comment (empties the object's page cache).
  void updateCachesWithComment(const KWCommentPtr& comment, const std::string& objectID);
  void removeCommentFromCaches(const KWCommentPtr& comment, const std::string& objectID);
  // Fetched models take over one update of the manager's (KWCommentUpdates) and are published.
  void adoptAndPublish(const std::vector<KWCommentPtr>& comments);
  rx::Signal<std::vector<std::string>> uploadImages(const KWCommentCreateParams& params);
  rx::Signal<uint64_t> createRemote(const KWCommentCreateParams& params, uint64_t parentID,
                                    KWCommentRequestParamCreate* sent);
  template <class Model>
  void fillLocalCopy(Model& model, const KWCommentCreateParams& params,
                     const KWCommentRequestParamCreate& sent, uint64_t commentID) const;
  std::shared_ptr<KWCache> draftCache();

  std::shared_ptr<const KWCommentManagerServices> services_;
  std::shared_ptr<const KWGamePortalConfigs> portalConfigs_;
  std::shared_ptr<KWCommentWebService> webService_;
  rx::Subject<KWCommentPtr> didCreateNewComment_;
  rx::Subject<KWCommentPtr> didUpdateComment_;
  rx::Subject<KWCommentReplyPtr> didUpdateCommentReply_;
  rx::Subject<KWCommentThreadStatsPtr> didUpdateThreadStats_;
  rx::Subject<KWCommentPtr> didDeleteComment_;
  rx::Subject<KWCommentReplyPtr> didDeleteCommentReply_;
  rx::Subject<KWCommentDraftID> didDeleteCommentDraft_;
  rx::Subject<rx::Unit> didUpdateNotifUnreadCount_;
  rx::Subject<rx::Unit> triggerNotifUnread_;

  KWCommentStatsStore objectStats_;
  bool cachesStarted_ = false;
  bool statsLoaded_ = false;
  bool statsDirty_ = false;
  bool statsWriteScheduled_ = false;
  // The session user's files, named when the caches start: a write due as
  // the session ends still goes to this user's folder.
  std::shared_ptr<KWFileManager> statsFiles_;
  std::filesystem::path statsPath_;
  std::map<std::string, std::shared_ptr<KWCommentFirstBatch>> firstBatchComments_;
  std::map<std::string, std::map<std::string, CachedPage>> requestCache_;
  std::map<std::string, std::map<uint32_t, KWCommentNotificationUnreadByGame>> unreadByRegion_;
  std::shared_ptr<KWCache> commentDraftCache_;
  std::optional<rx::Subscription> pollTimer_;
};

}  // namespace tolvan
