#pragma once
// The session manager of the older forum (`managerForum`). It alone owns the
// forum's web service, three caches bound to the user of its session, the
// draft-ID store and the change signals that lists follow. Every operation
// is a cold signal that starts and delivers on the main loop.
//
// The forum session key is the key of app 10037. Reads (lists, search, tag
// and author lists, details of published threads) go without one for a
// guest; the user's own data (drafts, deletions, likes, favourites, follows)
// fail with the wrong-session error instead and send nothing.
//
// Keys of cached lists, drafts and forum content start with the test flag
// (1 test, 0 live), so the two environments never mix; favourite marks and
// thread details carry it too (a thread id of one service names another
// thread on the other).
//
// Files by job: KWForumManager.cpp (construction, keys, lists, content,
// details, streams, page addresses), KWForumManagerDrafts.cpp (drafts and
// deletion), KWForumManagerReactions.cpp (likes, favourites, follows).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forum/KWForumThreadDraftIDStore.h"
#include "forum/KWForumWebService.h"
#include "hub/KWManager.h"
#include "media/model/KWForumVideo.h"
#include "ports/KWForumOpts.h"
#include "rx/Subject.h"

namespace tolvan {

class KWCache;

// What the forum manager needs of the managers beside it, bound by the assembly.
struct KWForumManagerHooks {
  // The session key of the forum app; fails (wrong session) for a guest.
  std::function<rx::Signal<std::string>()> sessionKey;
  // The internal settings' test-server switch.
  std::function<bool()> useTestServers;
  // The game whose portal is open (thread page addresses).
  std::function<uint32_t()> portalGameID;
  // The stream addresses of a video-site video, by its id, keyed "hls" (the
  // live-streaming entry) or by the site's format number ("22", "18", "36").
  std::function<rx::Signal<std::map<std::string, std::string>>(const std::string& videoID)> videoSiteStreams;
  // The photo library's picture of an asset (uploads).
  KWImageOrAsset::AssetLoader loadAsset;
  // Null: the shared URL session.
  platform::net::URLSession* session = nullptr;
  // The image manager's kept pictures of the signed-in user (draft images).
  std::function<void(std::shared_ptr<platform::ui::Image>, const std::string& key)> saveImage;
  std::function<std::shared_ptr<platform::ui::Image>(const std::string& key)> savedImageForKey;
  // Forgets a kept picture (memory and file): draft pictures no stored draft holds any more.
  std::function<void(const std::string& key)> removeSavedImage;
  // The signed-in user as a thread they write names its owner: the user
  // name, and the file server's thumbnail address of their avatar.
  std::function<std::string()> currentUsername;
  std::function<std::optional<std::string>()> currentUserAvatarURL;
  // A picture at an address (the editor's remote images); fails when it cannot be had.
  std::function<rx::Signal<std::shared_ptr<platform::ui::Image>>(const std::string& url)> downloadImage;
  // A trimmed video on the device exported and uploaded to the video-sharing
  // service (resuming an upload that breaks off): the video's address.
  // A failed upload's error carries what it left (KWVideoSharingResult::sharingResultFromError).
  std::function<rx::Signal<std::string>(const KWVideoTrimResult& video, const std::string& sessionKey)>
      uploadTrimmedVideo;
  // An upload that broke off, continued from what it left: the video's address.
  std::function<rx::Signal<std::string>(const KWVideoSharingResult& partial, const std::string& sessionKey)>
      continueVideoUpload;
};

// What a list of threads asks for (the list logics fill it).
struct KWForumThreadListQuery {
  enum class Kind { List, SearchByString, User, Tag };
  Kind kind = Kind::List;
  uint64_t forumID = 0;
  uint32_t orderBy = 0;                     // List
  std::optional<int64_t> filter;            // List
  std::optional<std::string> searchString;  // SearchByString
  std::optional<uint64_t> authorUserID;     // User
  uint32_t tagDisplayID = 0;                // Tag
};

class KWForumManager : public KWManager {
 public:
  static constexpr uint32_t kForumAppID = 10037;
  static constexpr uint64_t kPageSize = 20;
  static constexpr const char* kDraftStoreFileName = "com.tolvan.forum.drafts.store.v3";

  explicit KWForumManager(KWClientStream& stream, KWForumManagerHooks hooks = {});
  ~KWForumManager() override;

  static uint32_t forumAppID() { return kForumAppID; }
  bool isTest() const;

  const std::shared_ptr<KWForumWebService>& webService() const { return webService_; }
  const std::shared_ptr<KWCache>& threadsCache() const { return threadsCache_; }
  const std::shared_ptr<KWCache>& draftsCache() const { return draftsCache_; }
  const std::shared_ptr<KWCache>& favoriteCache() const { return favoriteCache_; }

  // Loaded from the user's folder on first read; empty when missing or unreadable.
  KWForumThreadDraftIDStore& draftIDStore();
  void saveDraftStore();
  std::filesystem::path draftStorePath() const;

  rx::Signal<rx::Unit> didCreateThread() const { return didCreateThread_.signal(); }
  rx::Signal<rx::Unit> didUpdateDrafts() const { return didUpdateDrafts_.signal(); }
  rx::Signal<rx::Unit> didDeleteThreads() const { return didDeleteThreads_.signal(); }
  void sendDidCreateThread() { didCreateThread_.sendNext(rx::Unit{}); }

  // --- session key ---------------------------------------------------------
  rx::Signal<std::string> requiredSessionKey() const;
  rx::Signal<std::optional<std::string>> optionalSessionKey() const;

  // --- thread lists ----------------------------------------------------------
  static std::string cacheKeyWithThreadListParams(bool test, const KWForumThreadListParams& params);
  static std::string cacheKeyWithThreadListTagParam(bool test, const KWForumThreadListByTagParams& params);
  // A page from the service; a first page is stored before it is sent.
  rx::Signal<KWForumThreadList> requestThreadList(const KWForumThreadListQuery& query, uint64_t start);
  // The stored first page; nullopt for none (and for any other start).
  rx::Signal<std::optional<KWForumThreadList>> cachedThreadList(const KWForumThreadListQuery& query,
                                                                uint64_t start);

  // --- forum content (app-wide object cache) --------------------------------
  rx::Signal<KWForumTagList> forumTagListForForumID(uint64_t forumID);
  rx::Signal<KWForumSpecialUser> specialUserForForumID(uint64_t forumID);
  rx::Signal<KWForumTopic> forumTopicForForumID(uint64_t forumID);
  rx::Signal<std::vector<KWForumSticky>> forumStickyForForumID(uint64_t forumID);
  std::optional<KWForumTagList> cachedForumTagListForForumID(uint64_t forumID);
  std::optional<KWForumSpecialUser> cachedSpecialUserForForumID(uint64_t forumID);
  std::optional<KWForumTopic> cachedForumTopicForForumID(uint64_t forumID);
  std::optional<std::vector<KWForumSticky>> cachedForumStickyForForumID(uint64_t forumID);
  std::string forumTagCachePathForForumID(uint64_t forumID) const;
  std::string specialUserCachePathForForumID(uint64_t forumID) const;
  std::string forumTopicCachePathForForumID(uint64_t forumID) const;
  std::string forumStickyCachePathForForumID(uint64_t forumID) const;

  // --- thread details --------------------------------------------------------
  rx::Signal<KWForumThread> requestThreadDetailWithThreadObjectID(const KWForumThreadObjectID& objectID);
  std::string cacheKeyForThread(const KWForumThreadObjectID& objectID) const;
  void cacheThreadDetail(const std::optional<KWForumThread>& thread);
  std::optional<KWForumThread> cachedThreadDetailWithThreadObjectID(const KWForumThreadObjectID& objectID);
  // A published thread (stored on the way) or a draft (merged, see drafts).
  rx::Signal<std::optional<KWForumThread>> threadDetailWithThreadObjectID(
      const KWForumThreadObjectID& objectID);

  // --- drafts and deletion (KWForumManagerDrafts.cpp) ------------------------
  std::string cacheKeyWithDraftID(const KWForumThreadObjectID& objectID, bool detail) const;
  rx::Signal<rx::Unit> saveDraft(const KWForumThread& thread, bool broadcast);
  void removeDraft(const KWForumThreadObjectID& objectID, bool broadcast, bool onlyLocally);
  rx::Signal<std::optional<KWForumThread>> draftForDraftID(const KWForumThreadObjectID& objectID);
  // Both lists wait for the service saves of drafts that are still running.
  rx::Signal<KWForumThreadList> cachedForumDraftThreadList(uint64_t forumID, uint64_t start);
  rx::Signal<KWForumThreadList> requestForumDraftThreadList(uint64_t forumID, uint64_t start);
  rx::Signal<rx::Unit> syncRemoteDraftsForForumID(uint64_t forumID);
  rx::Signal<rx::Unit> processDraftsDiff(const KWForumDraftsDiff& diff);
  // Fails only without a session key, or (published threads) with the service's refusal.
  rx::Signal<rx::Unit> deleteThreadsWithIDs(const std::vector<KWForumThreadObjectID>& ids);

  // --- writing threads (KWForumManagerWriting.cpp) ---------------------------
  static constexpr const char* kDraftImageKeyPrefix = "threadDrafts_";
  // Publishes a device or server draft (its identity moves to the new
  // thread) or updates a published thread, local pictures uploaded first.
  rx::Signal<KWForumThread> createOrUpdateThreadWithBuilder(const KWForumThreadBuilder& builder,
                                                            const std::string& sessionKey);
  // Saves the builder's draft on the service (a device draft becomes a
  // server draft); the device copy is stored first. Fails with the
  // wrong-parameter error for a builder that is no draft.
  rx::Signal<KWForumThread> createOrUpdateThreadDraftWithBuilder(const KWForumThreadBuilder& builder,
                                                                 const std::string& sessionKey);
  // Every local picture uploaded and put back where it stood as an "image";
  // a local picture that cannot be read is left out. A local video is
  // uploaded (or its broken-off upload continued) and put back as a "video";
  // one with nothing to upload is left out. A video upload that fails keeps
  // what it sent on the attachment and, for a draft, on the device copy, then
  // fails with the upload's error.
  rx::Signal<KWForumThreadBuilder> uploadAttachmentsIfNeededForThread(const KWForumThreadBuilder& builder,
                                                                      const std::string& sessionKey);
  // Stores the picture under a new "threadDrafts_<uuid>" key and returns the key.
  std::string keyAfterSavingImageForDraft(const std::shared_ptr<platform::ui::Image>& image);
  // Only keys with the draft prefix; null otherwise or when nothing is kept.
  std::shared_ptr<platform::ui::Image> savedDraftImageForKey(const std::string& key);
  // The editor's item of an "image" or "local_image" attachment.
  rx::Signal<KWImageOrAsset> imageOrAssetFromAttachment(const KWForumThreadAttachment& attachment);
  // The first picture's width over height held between 25/18 and 25/12
  // (25/12 for none or a zero size).
  static double widthToHeightRatioForImages(const std::vector<std::shared_ptr<platform::ui::Image>>& images);
  static double widthToHeightRatioForImageSize(platform::ui::Size size);
  // The signed-in user's name and avatar address, as a new thread or draft names its owner.
  std::string currentUsername() const;
  std::optional<std::string> currentUserAvatarURL() const;
  // The size of the thread's first preview picture when the image cache holds
  // it on disk, else a zero size; then, with a callback, the picture is
  // downloaded (an address that failed before is tried again) and the
  // callback gets its size.
  platform::ui::Size attachmentSizeForThread(const KWForumThread& thread,
                                             std::function<void(platform::ui::Size)> onDownload);

  // --- likes, favourites, follows (KWForumManagerReactions.cpp) -------------
  rx::Signal<nlohmann::json> like(bool like, const KWForumThreadObjectID& objectID);
  std::string favouriteCacheKey(uint64_t threadID, uint64_t forumID) const;
  bool cachedFavoriteStatus(uint64_t threadID, uint64_t forumID);
  rx::Signal<std::optional<bool>> favoriteStatus(uint64_t threadID, uint64_t forumID);
  rx::Signal<nlohmann::json> updateFavorite(bool add, uint64_t threadID, uint64_t forumID);
  void updateCacheFavorite(bool favourite, uint64_t threadID, uint64_t forumID);
  rx::Signal<std::vector<KWForumUser>> requestFolloweeListWithForumOpts(const KWForumOpts& opts);
  rx::Signal<nlohmann::json> requestFollow(bool follow, uint64_t userID, uint64_t forumID);
  rx::Signal<KWForumThread> requestFollowThread(bool follow, const KWForumThread& thread);
  rx::Signal<KWForumUser> requestForumUser(uint64_t userID);
  rx::Signal<std::optional<KWForumFollowers>> requestForumFollowers(uint64_t userID, uint64_t forumID);

  // --- the "recommended" label of thread rows --------------------------------
  // Rendered once per language (the hub's locale) with the phrase
  // "ky_forum_recommended": 10-point text in #0086ff, a border of that colour
  // two device pixels wide, corners of 2 points, 4 by 2 points of room.
  std::shared_ptr<platform::ui::Image> imageForRecommendedText();

  // --- streams and pages -----------------------------------------------------
  rx::Signal<std::string> hlsURLForForumVideo(const KWForumVideo& video);
  platform::URL forumURLForCurrentRegion() const;
  platform::URL threadDetailURLWithThreadObjID(const KWForumThreadObjectID& objectID) const;

  // The error makers of the older forum's pages.
  static platform::Error forum_httpError(int64_t status);
  static platform::Error forum_invalidUrl(const std::string& failedURL, const std::string& homeURL);

 private:
  rx::Signal<rx::Unit> storeDraftThread(const KWForumThread& thread);
  void clearDraftKeys(const KWForumThreadObjectID& objectID);
  // The draft-picture keys of what is stored under the id (both keys).
  std::set<std::string> storedDraftImageKeys(const KWForumThreadObjectID& objectID);
  // Forgets the kept pictures of `keys` that `kept` does not name.
  void releaseDraftImages(const std::set<std::string>& keys, const std::set<std::string>& kept = {});
  rx::Signal<KWForumThreadBuilder> uploadVideoAttachmentsIfNeeded(const KWForumThreadBuilder& builder,
                                                                  const std::string& sessionKey);
  // What a failed video upload left, on the attachment at `index` and (a
  // draft) on the device copy; sends once that is done.
  rx::Signal<rx::Unit> keepPartialVideoUpload(const KWForumThreadBuilder& builder, size_t index,
                                              const platform::Error& error);
  static std::set<std::string> draftImageKeysOf(
      const std::optional<std::vector<KWForumThreadAttachment>>& list);
  rx::Signal<rx::Unit> deleteOnService(uint64_t forumID, std::vector<uint64_t> threadIDs, bool draft,
                                       const std::string& key);
  KWForumThreadListParams listParams(const KWForumThreadListQuery& query, uint64_t start) const;
  KWForumThreadListByTagParams tagParams(const KWForumThreadListQuery& query, uint64_t start) const;

  rx::Signal<KWForumThreadBuilder> uploadImageAttachmentsIfNeeded(const KWForumThreadBuilder& builder,
                                                                  const std::string& sessionKey);
  rx::Signal<KWForumThread> publishDraft(const KWForumThreadBuilder& builder, const std::string& sessionKey);

  KWForumManagerHooks hooks_;
  std::shared_ptr<KWForumWebService> webService_;
  std::shared_ptr<KWCache> threadsCache_;
  std::shared_ptr<KWCache> draftsCache_;
  std::shared_ptr<KWCache> favoriteCache_;
  std::optional<KWForumThreadDraftIDStore> draftIDStore_;
  rx::Subject<rx::Unit> didCreateThread_;
  rx::Subject<rx::Unit> didUpdateDrafts_;
  rx::Subject<rx::Unit> didDeleteThreads_;
  // Service saves of drafts still running: the drafts list waits for them,
  // so a device copy and the service copy it is turning into never list as two.
  uint64_t draftSavesRunning_ = 0;
  rx::Subject<rx::Unit> draftSavesSettled_;
  rx::Signal<rx::Unit> whenDraftSavesSettled();
  // Favourite marks whose disk write is still queued: key -> (mark, generation).
  std::map<std::string, std::pair<bool, uint64_t>> pendingFavourites_;
  std::map<std::string, std::shared_ptr<platform::ui::Image>> recommendedLangToImageMap_;
  uint64_t favouriteGeneration_ = 0;
};

}  // namespace tolvan
