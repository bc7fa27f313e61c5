#pragma once
// The session object of the newer forum: every Forum V2 screen reaches the
// web API through it. It owns the web service, gets the forum app's session
// key for each request, keeps answers in its own disk cache ("ForumV2") with
// per-kind keys, scopes and time-outs, uploads the pictures of what the user
// writes, keeps the user's drafts on the device and on the server, and tells
// listeners when the user's threads or drafts change.
//
// A plain object (not a KWManager): the hub makes a new one for every
// session, so it takes no life-cycle events and clears nothing on logout.
// Every request is a cold producer that delivers one value or one error on
// the main loop. Reads hold the manager weakly while they wait for the key
// (ReactiveErrors.weakRefIsNil once it is gone); writes keep it alive.
//
// Caches: lists (first pages, stickies, topic, special users, follows,
// categories) are fresh for 300 s unless refreshed. Answers that carry
// per-viewer fields (thread lists, searches, thread details, follows, the
// last category, drafts) are kept per user; stickies, topic, special users
// and categories are shared by every user of the device. A cache entry that
// cannot be read is dropped and the server asked; an answer whose cache
// write fails is still delivered (the failure is logged).
//
// Split over files by job: ForumV2Manager.cpp (creation, keys, caches,
// reads), ForumV2ManagerWrites.cpp, ForumV2ManagerDrafts.cpp,
// ForumV2ManagerImages.cpp, ForumV2ManagerOldForum.cpp. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "forum/KWForumThread.h"
#include "forumv2/ForumV2CacheKeys.h"
#include "forumv2/ForumV2DraftIDStore.h"
#include "forumv2/ForumV2WebService.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/URL.h"
#include "rx/HotSignal.h"
#include "rx/Signal.h"
#include "rx/SignalProducer.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class CacheManager;
class KWClientStream;
class ForumV2DraftIDStoreFile;

// The forum app's id for its session key.
inline constexpr uint32_t kForumV2AppID = 10037;

// What the manager needs of the managers beside it, bound by the assembly.
struct ForumV2ManagerHooks {
  // The login manager's session key for the forum app (fails for a guest).
  std::function<rx::Signal<std::string>()> sessionKey;
  // The internal settings' test-server switch.
  std::function<bool()> useTestServers;
  // The image manager's per-user picture storage.
  std::function<void(const std::shared_ptr<platform::ui::Image>&, const std::string& key)> saveImage;
  std::function<std::shared_ptr<platform::ui::Image>(const std::string& key)> savedImage;
  // The photo library's picture of an asset identifier; null when there is none.
  std::function<rx::SignalProducer<std::shared_ptr<platform::ui::Image>>(const std::string& assetIdentifier)>
      loadAsset;
  // The file client's upload: the URLs of the uploaded pictures, in order.
  std::function<rx::SignalProducer<std::vector<std::string>>(
      const std::vector<std::shared_ptr<platform::ui::Image>>& images)>
      uploadImages;
};

class ForumV2Manager : public std::enable_shared_from_this<ForumV2Manager> {
 public:
  static constexpr uint64_t kPageSize = 20;
  static constexpr double kListTimeout = 300;

  explicit ForumV2Manager(KWClientStream& stream, ForumV2ManagerHooks hooks = {});
  ~ForumV2Manager();
  ForumV2Manager(const ForumV2Manager&) = delete;
  ForumV2Manager& operator=(const ForumV2Manager&) = delete;

  KWClientStream& stream() const { return stream_; }
  const std::shared_ptr<ForumV2WebService>& webService() const { return webService_; }
  // The draft-ID index as it stands (written to the user's folder on every change).
  const ForumV2DraftIDStore& draftIDStore() const { return draftIDStore_; }

  rx::HotSignal<Ok, rx::NoError> didUpdateDrafts() const { return didUpdateDrafts_.output; }
  rx::HotSignal<Ok, rx::NoError> didUpdatePostedThreads() const { return didUpdatePostedThreads_.output; }

  // --- session keys ------------------------------------------------------
  // The key, or none for a guest; never fails.
  rx::SignalProducer<std::optional<std::string>> optionalSessionKey();
  // The key; the login manager's error passes; an empty key fails with typeConversion.
  rx::SignalProducer<std::string> requiredSessionKey();

  // --- reads -------------------------------------------------------------
  rx::SignalProducer<ForumV2UserStatus> requestUserStatus(uint64_t forumID);
  rx::SignalProducer<ForumV2Followees> requestFollowing(uint64_t forumID, bool useCache);
  rx::SignalProducer<Ok> clearFollowingCache(uint64_t forumID);
  rx::SignalProducer<ForumV2Followers> requestFollowers(uint64_t userID, uint64_t forumID, bool useCache);
  rx::SignalProducer<Ok> clearFollowersCache(uint64_t forumID, uint64_t userID);
  rx::SignalProducer<std::optional<ForumV2ThreadList>> cachedThreadList(uint64_t forumID, uint64_t offset,
                                                                        const ForumV2ThreadListType& type);
  rx::SignalProducer<ForumV2ThreadList> requestThreadList(uint64_t forumID, uint64_t offset,
                                                          const ForumV2ThreadListType& type, bool refresh);
  rx::SignalProducer<std::optional<ForumV2StickyList>> cachedStickyList(uint64_t forumID);
  rx::SignalProducer<ForumV2StickyList> requestStickyList(uint64_t forumID, bool refresh);
  rx::SignalProducer<std::optional<ForumV2Topic>> cachedTopic(uint64_t forumID);
  rx::SignalProducer<ForumV2Topic> requestTopic(uint64_t forumID, bool refresh);
  rx::SignalProducer<std::optional<ForumV2SpecialUser>> cachedSpecialUsers(uint64_t forumID);
  rx::SignalProducer<ForumV2SpecialUser> requestSpecialUsers(uint64_t forumID, bool refresh);
  rx::SignalProducer<ForumV2Thread> requestThreadDetail(uint64_t forumID, uint64_t threadID);
  // At once, from disk; none when nothing (readable) is cached.
  std::optional<ForumV2Thread> cachedThreadDetail(uint64_t forumID, uint64_t threadID);
  // The no-category item first, then the server's.
  rx::SignalProducer<std::vector<ForumV2CategoryItem>> requestCategories(uint64_t forumID);
  rx::SignalProducer<std::vector<ForumV2CategoryItem>> cachedCategories(uint64_t forumID);
  void saveLastCategory(const ForumV2CategoryItem& item, uint64_t forumID);
  ForumV2CategoryItem lastCategory(uint64_t forumID);

  // "article/?t=<thread>&f=<forum>" on the forum's web host.
  platform::URL threadWebURL(const ForumV2ThreadID& threadID);
  platform::URL threadWebURLWithThreadID(const ForumV2ThreadID& threadID) { return threadWebURL(threadID); }

  // --- writes (ForumV2ManagerWrites.cpp) ----------------------------------
  rx::SignalProducer<ForumV2ThreadCreateResponse> createThread(uint64_t forumID,
                                                               ForumV2ThreadPayload payload);
  rx::SignalProducer<Ok> updateThread(uint64_t forumID, uint64_t threadID, ForumV2ThreadPayload payload);
  rx::SignalProducer<Ok> deleteThreads(uint64_t forumID, std::vector<uint64_t> threadIDs);
  rx::SignalProducer<ForumV2PostCreateResponse> createPost(uint64_t forumID, uint64_t threadID,
                                                           ForumV2PostPayload payload);
  rx::SignalProducer<Ok> updatePost(uint64_t forumID, uint64_t threadID, uint64_t postID,
                                    ForumV2PostUpdatePayload payload);
  rx::SignalProducer<ForumV2ReplyCreateResponse> createReply(uint64_t forumID, uint64_t threadID,
                                                             uint64_t postID, ForumV2ReplyPayload payload);
  rx::SignalProducer<ForumV2EmotionalActionsResponse> requestEmotionalAction(
      uint64_t forumID, uint64_t threadID, uint64_t postID, EmotionalAction action, bool add);
  rx::SignalProducer<Ok> requestFollow(uint64_t followeeUID, uint64_t forumID, bool follow);

  // --- drafts (ForumV2ManagerDrafts.cpp) ----------------------------------
  rx::SignalProducer<std::vector<ForumV2Draft>> loadDrafts(uint64_t forumID);
  rx::SignalProducer<Ok> syncDrafts(uint64_t forumID);
  rx::SignalProducer<ForumV2RemoteDraftIDList> requestDraftIDList(uint64_t forumID);
  rx::SignalProducer<ForumV2WebService::DraftInfos> requestDraftInfos(uint64_t forumID,
                                                                      std::vector<uint64_t> draftIDs);
  rx::SignalProducer<Ok> applyDraftIDDiff(ForumV2DraftIDDiff diff);
  rx::SignalProducer<Ok> saveDraftToServer(uint64_t forumID, ForumV2ThreadPayload payload);
  rx::SignalProducer<Ok> updateRemoteDraft(uint64_t forumID, uint64_t draftID, ForumV2ThreadPayload payload);
  rx::SignalProducer<Ok> deleteDrafts(uint64_t forumID, std::vector<ForumV2Draft> drafts,
                                      ForumV2DeleteReason reason = ForumV2DeleteReason::userDeleted);
  rx::SignalProducer<Ok> deleteRemoteDrafts(uint64_t forumID, std::vector<uint64_t> draftIDs,
                                            ForumV2DeleteReason reason);
  rx::SignalProducer<Ok> deleteLocalDrafts(uint64_t forumID, std::vector<platform::UUID> localIDs);
  rx::SignalProducer<ForumV2ThreadCreateResponse> publishDraft(uint64_t forumID, ForumV2ThreadPayload payload,
                                                               ForumV2Draft draft);

  // --- pictures (ForumV2ManagerImages.cpp) --------------------------------
  // Saves the picture under a new random key and returns the key.
  ForumV2AdhocImageKey makeAdhocImageKey(const std::shared_ptr<platform::ui::Image>& image);
  std::shared_ptr<platform::ui::Image> savedImage(const ForumV2AdhocImageKey& key);
  rx::SignalProducer<ForumV2Media> uploadMedia(ForumV2Media media);
  rx::SignalProducer<ForumV2AttachmentList> uploadAttachments(ForumV2AttachmentList attachments);

  // --- the older forum's view (ForumV2ManagerOldForum.cpp) -----------------
  rx::Signal<KWForumThread> requestOldThreadDetailWithForumID(uint64_t forumID, uint64_t threadID);
  std::optional<KWForumThread> cachedOldThreadDetailWithForumID(uint64_t forumID, uint64_t threadID);
  rx::Signal<KWForumThread> requestFollowWithFollowed(bool followed, const KWForumThread& thread);

  // --- cache steps (public for the split files) ----------------------------
  bool isTest() const;
  std::shared_ptr<CacheManager> cacheManger();
  // Records travel through the cache as their device JSON (seconds since
  // 2001; ForumV2DeviceCoding.h has the typed steps). fetch: the cached value
  // when younger than `timeout` s, else the source's answer, stored.
  rx::SignalProducer<nlohmann::json> fetchJSON(const std::string& key, bool perUser, double timeout,
                                               rx::SignalProducer<nlohmann::json> source);
  rx::SignalProducer<std::optional<nlohmann::json>> peekJSON(const std::string& key, bool perUser);
  rx::SignalProducer<Ok> saveJSON(const std::string& key, bool perUser, nlohmann::json value);
  std::optional<nlohmann::json> peekJSONSync(const std::string& key, bool perUser);
  rx::SignalProducer<Ok> remove(const std::string& key, bool perUser);
  // Draft-ID index changes write the file.
  void setDraftIDStore(ForumV2DraftIDStore store);
  void notifyDraftsUpdated();
  void notifyPostedThreadsUpdated();

 private:
  KWClientStream& stream_;
  ForumV2ManagerHooks hooks_;
  std::shared_ptr<ForumV2WebService> webService_;
  std::shared_ptr<CacheManager> cacheManger_;
  std::unique_ptr<ForumV2DraftIDStoreFile> draftIDStoreFile_;
  ForumV2DraftIDStore draftIDStore_;
  rx::HotSignal<Ok, rx::NoError>::Pipe didUpdateDrafts_;
  rx::HotSignal<Ok, rx::NoError>::Pipe didUpdatePostedThreads_;
  // Work started and left to finish (the last-category save) ends with the manager.
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
