/*
 * Serves thread lists, forum content, thread details and page addresses for the current user, over
 * a web service and caches that the constructor sets up. Thread list requests go to the service
 * each time, and a first page is stored before it is delivered. Tags, special users, topics and
 * stickies go through the base class's cache instead, which receives the service request as its
 * source. Values are boxed as KWManager::Object for the caches and unboxed by type on the way out.
 * Hooks supply the session key, test mode and user details, and an unset hook has a fallback or a
 * fixed error.
 */
#include "forum/KWForumManager.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "util/KWCache.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/PhraseLookup.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

using nlohmann::json;

namespace {

// Used for tags and special users; the topic and the stickies pass 0 instead.
constexpr double kShortContentTimeout = 300;
constexpr const char* kVideoSiteErrorDomain = "KWVideoSiteStreamResolverErrorDomain";

// Part of the cache keys, so replies from test and live servers never share an entry.
std::string flag(bool on) {
  return on ? "1" : "0";
}
// An absent value becomes "(null)", which keeps a query without a keyword apart from one whose
// keyword is the empty string.
template <class T>
std::string field(const std::optional<T>& value) {
  if (!value) return "(null)";
  // The branch is chosen at compile time because std::to_string has no overload for a string.
  if constexpr (std::is_same_v<T, std::string>)
    return *value;
  else
    return std::to_string(*value);
}

// The sticky threads as one archivable value of the object cache.
struct KWForumStickyArray {
  // Also given to the cache as the expected class of a sticky entry, so the two uses must stay the
  // same name.
  static constexpr const char* kArchiveClassName = "KWForumStickyArray";
  std::vector<KWForumSticky> stickies;
  void encodeWithCoder(platform::KeyedArchiver& coder) const {
    kwForumEncodeList(coder, stickies, "stickies");
  }
  static KWForumStickyArray decodeWithCoder(platform::KeyedUnarchiver& coder) {
    // An archive without the list decodes as no stickies rather than as a failure.
    return {kwForumDecodeList<KWForumSticky>(coder, "stickies").value_or(std::vector<KWForumSticky>{})};
  }
};

template <class T>
KWManager::Object box(T value) {
  return std::make_shared<KWForumArchived<T>>(std::move(value));
}
// Gives nothing for a null object as well as for one holding another type, so callers need no
// separate null check.
template <class T>
std::optional<T> unbox(const KWManager::Object& object) {
  auto boxed = std::dynamic_pointer_cast<KWForumArchived<T>>(object);
  if (!boxed) return std::nullopt;
  return boxed->value;
}
// A value of the wrong type ends the signal with wrongResultError, so a subscriber gets a T or an
// error and never an empty value.
template <class T>
rx::Signal<T> unboxed(rx::Signal<KWManager::Object> objects) {
  return objects.flattenMap([](const KWManager::Object& object) {
    auto value = unbox<T>(object);
    return value ? rx::Signal<T>::just(*value) : rx::Signal<T>::error(KWErrorUtility::wrongResultError());
  });
}
template <class T>
rx::Signal<KWManager::Object> boxed(rx::Signal<T> values) {
  return values.map([](const T& value) { return box(value); });
}

std::string userFolder(const KWClientStream& stream) {
  return std::to_string(stream.currentUserID());
}

}  // namespace

KWForumManager::KWForumManager(KWClientStream& stream, KWForumManagerHooks hooks)
    : KWManager(stream, "KWForumManager"), hooks_(std::move(hooks)) {
  // Registration comes before the caches are opened, so this manager reads or writes no entry
  // ahead of it.
  kwForumRegisterArchivableClasses();
  KWForumArchived<KWForumStickyArray>::registerClass();
  KWForumWebService::Hooks serviceHooks;
  // The hook is copied rather than reached through `this`, because a pending detail request holds
  // the web service and can outlive the manager.
  auto useTest = hooks_.useTestServers;
  serviceHooks.useTestServers = [useTest] { return useTest && useTest(); };
  serviceHooks.loadAsset = hooks_.loadAsset;
  serviceHooks.session = hooks_.session;
  webService_ = std::make_shared<KWForumWebService>(std::move(serviceHooks));
  // Read once, so the cache folders named from it stay with the user who was current at
  // construction.
  const std::string uid = userFolder(stream);
  threadsCache_ = KWCache::withDirectory("Threads_" + uid);
  // Drafts are the user's writing, not a cache: they live in the user's own
  // folder and are never purged for size.
  std::filesystem::path drafts = stream.managerFile()
                                     ? stream.managerFile()->rootUserPath() / "Drafts_v1"
                                     : KWCache::diskCachePathForDirectory("Drafts_v1_" + uid);
  draftsCache_ = KWCache::withFullDirectoryPath(drafts, std::numeric_limits<uint64_t>::max());
  favoriteCache_ = KWCache::withDirectory("com.tolvan.forum.favorite." + uid);
}

KWForumManager::~KWForumManager() {
  // Subscribers see the stream complete when the manager goes away, instead of waiting for threads
  // that can no longer be announced.
  didCreateThread_.sendCompleted();
}

bool KWForumManager::isTest() const {
  return hooks_.useTestServers && hooks_.useTestServers();
}

// With a file manager the store file lies next to the Drafts_v1 folder; without one it lies inside
// the fallback drafts folder.
std::filesystem::path KWForumManager::draftStorePath() const {
  if (stream().managerFile()) return stream().managerFile()->rootUserPath() / kDraftStoreFileName;
  return KWCache::diskCachePathForDirectory("Drafts_v1_" + userFolder(stream())) / kDraftStoreFileName;
}

// The file is read on first use and the copy in memory is used from then on. The reference is to
// that copy, so a change made through it reaches the disk only with saveDraftStore.
KWForumThreadDraftIDStore& KWForumManager::draftIDStore() {
  if (!draftIDStore_) draftIDStore_ = KWForumThreadDraftIDStore::loadFromFile(draftStorePath());
  return *draftIDStore_;
}

void KWForumManager::saveDraftStore() {
  // Going through draftIDStore() loads the file first if nobody has yet, so an early save writes
  // back what was stored and not an empty store.
  auto saved = draftIDStore().saveToFile(draftStorePath());
  (void)saved;  // the store stays in memory; the next save writes it again
}

// --- session key --------------------------------------------------------------

rx::Signal<std::string> KWForumManager::requiredSessionKey() const {
  // Without the hook the failure arrives through the signal, so callers handle it in the same
  // place as a failed key request.
  if (!hooks_.sessionKey) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
  return hooks_.sessionKey();
}

// Any failure to get a key becomes "no key", which lets list and detail requests go out without a
// session instead of failing.
rx::Signal<std::optional<std::string>> KWForumManager::optionalSessionKey() const {
  return requiredSessionKey()
      .map([](const std::string& key) { return std::optional<std::string>(key); })
      .catchReturn(std::nullopt);
}

// --- thread lists ------------------------------------------------------------

std::string KWForumManager::cacheKeyWithThreadListParams(bool test, const KWForumThreadListParams& p) {
  // For live servers, start 20, limit 20, sort 1, keyword "abc", no filter, no author and forum 7
  // this gives "thread_list_0_20_20_1_(null)_abc_(null)_7". Every field that changes the result of
  // a query kind has to appear here, or two queries would overwrite each other's page.
  return "thread_list_" + flag(test) + "_" + std::to_string(p.start) + "_" + std::to_string(p.limit) + "_" +
         std::to_string(p.sortBy) + "_" + field(p.filter) + "_" + field(p.keyword) + "_" +
         field(p.authorUserID) + "_" + std::to_string(p.forumID);
}

// The prefix differs from that of plain lists, so both kinds can live in threadsCache_ without
// meeting.
std::string KWForumManager::cacheKeyWithThreadListTagParam(bool test, const KWForumThreadListByTagParams& p) {
  return "thread_list_by_tag_" + flag(test) + "_" + std::to_string(p.forumID) + "_" +
         std::to_string(p.start) + "_" + std::to_string(p.tagDisplayID) + "_" + std::to_string(p.size) + "_" +
         std::to_string(p.forumID);
}

// Sets only the fields that belong to the query's kind; the rest stay at their defaults. The
// session key is left unset, as requestThreadList fills it in just before sending.
KWForumThreadListParams KWForumManager::listParams(const KWForumThreadListQuery& q, uint64_t start) const {
  KWForumThreadListParams p;
  p.forumID = q.forumID;
  p.start = start;
  p.limit = kPageSize;
  p.region = stream().region();
  if (q.kind == KWForumThreadListQuery::Kind::List) {
    p.sortBy = q.orderBy;
    p.filter = q.filter;
  } else if (q.kind == KWForumThreadListQuery::Kind::SearchByString) {
    p.keyword = q.searchString;
  } else {
    // A tag query lands here too, because requestThreadList builds both parameter sets, but its
    // list parameters are then not sent.
    p.authorUserID = q.authorUserID;
  }
  return p;
}

KWForumThreadListByTagParams KWForumManager::tagParams(const KWForumThreadListQuery& q,
                                                       uint64_t start) const {
  KWForumThreadListByTagParams p;
  p.type = 2;
  p.forumID = q.forumID;
  p.start = start;
  p.tagDisplayID = q.tagDisplayID;
  p.size = kPageSize;
  p.region = stream().region();
  return p;
}

// Builds the parameters and the cache key at once, then waits for the optional session key before
// asking the service. The key does not depend on the session, so cachedThreadList can work out the
// same one without asking for it.
rx::Signal<KWForumThreadList> KWForumManager::requestThreadList(const KWForumThreadListQuery& query,
                                                                uint64_t start) {
  // The session key may arrive after the manager is gone, so the continuation holds it weakly and
  // ends with nilParamError in that case.
  auto weak = platform::weakSelf(this);
  const bool tag = query.kind == KWForumThreadListQuery::Kind::Tag;
  auto params = listParams(query, start);
  auto byTag = tagParams(query, start);
  const std::string key =
      tag ? cacheKeyWithThreadListTagParam(isTest(), byTag) : cacheKeyWithThreadListParams(isTest(), params);
  return optionalSessionKey().flattenMap(
      [weak, tag, params, byTag, key, start](const std::optional<std::string>& sessionKey) {
        auto self = weak.lock();
        if (!self) return rx::Signal<KWForumThreadList>::error(KWErrorUtility::nilParamError());
        // Captures are const inside the lambda, so the session key goes into copies.
        auto sentList = params;
        auto sentTag = byTag;
        sentList.sessionKey = sessionKey;
        sentTag.sessionKey = sessionKey;
        auto page = tag ? self->webService_->requestThreadsListByTagWithParams(sentTag)
                        : self->webService_->requestThreadListWithParams(sentList);
        // Only the first page is stored; later pages pass straight through and get no entry here.
        if (start != 0) return page;
        // The cache is captured by itself, so storing the page does not need the manager to be
        // alive. A failed store is replaced by a plain value, and the page is still delivered.
        auto cache = self->threadsCache_;
        return page.flattenMap([cache, key](const KWForumThreadList& list) {
          // The page is sent once it is stored, so a cached read right after sees it.
          return cache->storeObject(box(list), key).catchReturn(rx::Unit{}).then([list] {
            return rx::Signal<KWForumThreadList>::just(list);
          });
        });
      });
}

// Derives its key with the same functions as requestThreadList, so a change to the parameters must
// reach both. An object of another type comes out as nullopt, not as an error.
rx::Signal<std::optional<KWForumThreadList>> KWForumManager::cachedThreadList(
    const KWForumThreadListQuery& query, uint64_t start) {
  const bool tag = query.kind == KWForumThreadListQuery::Kind::Tag;
  const std::string key = tag ? cacheKeyWithThreadListTagParam(isTest(), tagParams(query, start))
                              : cacheKeyWithThreadListParams(isTest(), listParams(query, start));
  return threadsCache_->cachedObjectForKey(key, {KWForumThreadList::kArchiveClassName})
      .map([](const Object& object) { return unbox<KWForumThreadList>(object); });
}

// --- forum content ------------------------------------------------------------

std::string KWForumManager::forumTagCachePathForForumID(uint64_t forumID) const {
  // The fetching and the peeking method both take the path from here, which is what makes them
  // meet at one entry. Forum 7 on live servers gives "com.quorvalen.forum.search.tag.0.7.v2".
  return "com.quorvalen.forum.search.tag." + flag(isTest()) + "." + std::to_string(forumID) + ".v2";
}
// This path has no ".v2" ending, unlike the other three; adding one would leave entries already
// stored under the old path unread.
std::string KWForumManager::specialUserCachePathForForumID(uint64_t forumID) const {
  return "com.quorvalen.forum.specialUser." + flag(isTest()) + "." + std::to_string(forumID);
}
std::string KWForumManager::forumTopicCachePathForForumID(uint64_t forumID) const {
  return "com.quorvalen.forum.topic." + flag(isTest()) + "." + std::to_string(forumID) + ".v2";
}
std::string KWForumManager::forumStickyCachePathForForumID(uint64_t forumID) const {
  return "com.quorvalen.forum.sticky." + flag(isTest()) + "." + std::to_string(forumID) + ".v2";
}

namespace {
// Shared by fetches and peeks. A fetch passes the service request as the source, while a peek
// passes an empty signal since it only looks at what is stored.
KWManagerCacheOptions contentOptions(std::string path, rx::Signal<KWManager::Object> source, double timeout,
                                     const char* className) {
  auto opts = KWManagerCacheOptions::withPath(std::move(path), std::move(source), timeout, /*useRoot=*/true);
  // The class must be the one the caller later unboxes to; with any other, unboxing would give an
  // error or nothing.
  opts.valueClasses = {className};
  return opts;
}
}  // namespace

// The reply is boxed on its way into the cache and unboxed on its way out, so the base class
// handles one object type for all forum content. The other content methods follow the same path.
rx::Signal<KWForumTagList> KWForumManager::forumTagListForForumID(uint64_t forumID) {
  KWForumSearchTagListParams p{forumID, 2, stream().region()};
  auto opts = contentOptions(forumTagCachePathForForumID(forumID),
                             boxed(webService_->requestForumSearchTagsWithParams(p)), kShortContentTimeout,
                             KWForumTagList::kArchiveClassName);
  return unboxed<KWForumTagList>(cache_objectWithOptions(opts));
}

rx::Signal<KWForumSpecialUser> KWForumManager::specialUserForForumID(uint64_t forumID) {
  KWForumSpecialUserParams p{forumID, stream().region()};
  auto opts = contentOptions(specialUserCachePathForForumID(forumID),
                             boxed(webService_->requestSpecialUserArrForForum(p)), kShortContentTimeout,
                             KWForumSpecialUser::kArchiveClassName);
  return unboxed<KWForumSpecialUser>(cache_objectWithOptions(opts));
}

rx::Signal<KWForumTopic> KWForumManager::forumTopicForForumID(uint64_t forumID) {
  KWForumTopicParams p;
  p.forumID = forumID;
  p.region = stream().region();
  auto opts =
      contentOptions(forumTopicCachePathForForumID(forumID),
                     boxed(webService_->requestForumTopicWithParams(p)), 0, KWForumTopic::kArchiveClassName);
  return unboxed<KWForumTopic>(cache_objectWithOptions(opts));
}

rx::Signal<std::vector<KWForumSticky>> KWForumManager::forumStickyForForumID(uint64_t forumID) {
  // A bare vector has no archive class of its own, so the stickies are wrapped in
  // KWForumStickyArray for the cache and unwrapped again below.
  auto source = webService_->requestForumStickyArr(forumID, stream().region())
                    .map([](const std::vector<KWForumSticky>& s) { return box(KWForumStickyArray{s}); });
  auto opts = contentOptions(forumStickyCachePathForForumID(forumID), source, 0,
                             KWForumStickyArray::kArchiveClassName);
  return unboxed<KWForumStickyArray>(cache_objectWithOptions(opts)).map([](const KWForumStickyArray& a) {
    return a.stickies;
  });
}

// Gives nothing when the peek has no value or one of another type, and does not start a request.
// It must use the same path and timeout as forumTagListForForumID.
std::optional<KWForumTagList> KWForumManager::cachedForumTagListForForumID(uint64_t forumID) {
  return unbox<KWForumTagList>(cache_peekValueWithOptions(contentOptions(
      forumTagCachePathForForumID(forumID), {}, kShortContentTimeout, KWForumTagList::kArchiveClassName)));
}
std::optional<KWForumSpecialUser> KWForumManager::cachedSpecialUserForForumID(uint64_t forumID) {
  return unbox<KWForumSpecialUser>(cache_peekValueWithOptions(
      contentOptions(specialUserCachePathForForumID(forumID), {}, kShortContentTimeout,
                     KWForumSpecialUser::kArchiveClassName)));
}
std::optional<KWForumTopic> KWForumManager::cachedForumTopicForForumID(uint64_t forumID) {
  return unbox<KWForumTopic>(cache_peekValueWithOptions(
      contentOptions(forumTopicCachePathForForumID(forumID), {}, 0, KWForumTopic::kArchiveClassName)));
}
std::optional<std::vector<KWForumSticky>> KWForumManager::cachedForumStickyForForumID(uint64_t forumID) {
  auto value = unbox<KWForumStickyArray>(cache_peekValueWithOptions(
      contentOptions(forumStickyCachePathForForumID(forumID), {}, 0, KWForumStickyArray::kArchiveClassName)));
  // Nothing means no usable entry, while an empty vector means a stored reply without stickies.
  if (!value) return std::nullopt;
  return value->stickies;
}

// --- thread details -----------------------------------------------------------

rx::Signal<KWForumThread> KWForumManager::requestThreadDetailWithThreadObjectID(
    const KWForumThreadObjectID& objectID) {
  // The service is captured instead of the manager, so a detail request can finish after the
  // manager is gone.
  auto service = webService_;
  KWForumThreadDetailParams params;
  params.forumID = objectID.forumID();
  params.threadID = objectID.threadID();
  params.draft = objectID.draft();
  params.region = stream().region();
  return optionalSessionKey().flattenMap([service, params, objectID](const std::optional<std::string>& key) {
    auto sent = params;
    sent.sessionKey = key;
    return service->requestThreadDetailWithParams(sent).map([objectID](const KWForumThread& thread) {
      KWForumThreadBuilder builder(thread);
      // The thread takes the ID that was asked for in place of the one in the reply.
      // cacheThreadDetail builds its key from this ID, so a later lookup with the same ID finds
      // the entry.
      builder.threadObjID = objectID;
      return KWForumThread(builder);
    });
  });
}

// The ID's draft part is not in the key: forum 7, thread 42 on live servers is
// "forum_thread_0_7_42" either way.
std::string KWForumManager::cacheKeyForThread(const KWForumThreadObjectID& objectID) const {
  return "forum_thread_" + flag(isTest()) + "_" + std::to_string(objectID.forumID()) + "_" +
         std::to_string(objectID.threadID());
}

void KWForumManager::cacheThreadDetail(const std::optional<KWForumThread>& thread) {
  // A draft would land on the same key as the published thread and replace it, so drafts are not
  // stored.
  if (!thread || thread->draft()) return;
  // The write is started and left to itself; the caller gets nothing to wait on and cannot tell
  // whether the entry was stored.
  threadsCache_->storeObject(box(*thread), cacheKeyForThread(thread->threadObjectID()))
      .subscribe([](const rx::Unit&) {})
      .detach();
}

// The object comes back directly rather than through a signal, so a caller can show a stored
// thread before the request for a new one answers.
std::optional<KWForumThread> KWForumManager::cachedThreadDetailWithThreadObjectID(
    const KWForumThreadObjectID& objectID) {
  return unbox<KWForumThread>(
      threadsCache_->syncCachedObjectForKey(cacheKeyForThread(objectID), {KWForumThread::kArchiveClassName}));
}

// --- the recommended label ------------------------------------------------------

std::shared_ptr<platform::ui::Image> KWForumManager::imageForRecommendedText() {
  // Images are kept per locale, and a stream without a locale uses the entry under the empty
  // string.
  const std::string language = stream().locale().value_or("");
  if (auto it = recommendedLangToImageMap_.find(language); it != recommendedLangToImageMap_.end())
    return it->second;
  const platform::Color blue = platform::Color::fromRGBHex(0x0086ff);
  const double scale = platform::ui::Screen::main().scale();
  auto label = std::make_shared<platform::ui::Label>();
  label->setText(localizedPhrase("ky_forum_recommended"));
  label->setFont(platform::ui::Font::systemFont(10));
  label->setTextColor(blue);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  label->layer()->setBorderColor(blue);
  // Two device pixels in points: 1 at scale 2, about 0.67 at scale 3. A scale of zero or less
  // counts as 1, which avoids dividing by zero.
  label->layer()->setBorderWidth(2 / (scale > 0 ? scale : 1));
  label->layer()->setCornerRadius(2);
  // Large enough that the label reports its natural size without being wrapped or cut.
  const double kUnlimited = 1e9;
  platform::ui::Size natural = label->sizeThatFits({kUnlimited, kUnlimited});
  // Leaves room for the border around the text: a natural size of 40 by 12 becomes 44 by 14, with
  // the centred text 2 points from each side.
  label->setFrame({0, 0, natural.width + 4, natural.height + 2});
  auto image = platform::ui::ViewRenderer::render(*label, scale);
  recommendedLangToImageMap_[language] = image;
  return image;
}

// --- streams and pages ----------------------------------------------------------

rx::Signal<std::string> KWForumManager::hlsURLForForumVideo(const KWForumVideo& video) {
  if (video.type == KWForumVideo::kTypeStream) {
    // Only a web address plays; anything else from a thread is no stream.
    auto url = platform::URL::parse(video.streamURL.value_or(""));
    // A missing or malformed address leaves the scheme empty and so fails the same test as a
    // foreign scheme.
    const std::string scheme = url ? url->scheme() : std::string();
    if (scheme != "http" && scheme != "https")
      return rx::Signal<std::string>::error(KWErrorUtility::wrongResultError());
    // The optional is set at this point, since a missing address could not have passed the scheme
    // test. The text is returned as it came, not as the parser would write it.
    return rx::Signal<std::string>::just(*video.streamURL);
  }
  if (video.type != KWForumVideo::kTypeVideoSite)
    return rx::Signal<std::string>::error(KWErrorUtility::wrongResultError());
  if (!hooks_.videoSiteStreams)
    return rx::Signal<std::string>::error(platform::Error(kVideoSiteErrorDomain, -2));
  return hooks_.videoSiteStreams(video.youtubeIdentifier.value_or(""))
      .flattenMap([](const std::map<std::string, std::string>& streams) {
        // The order is the preference: a map holding "18" and "36" gives the address under "18".
        // An empty address is skipped as if its key were absent.
        for (const char* key : {"hls", "22", "18", "36"}) {
          auto it = streams.find(key);
          if (it != streams.end() && !it->second.empty()) return rx::Signal<std::string>::just(it->second);
        }
        // The same domain and code as for a missing resolver hook, so callers treat both as having
        // no stream.
        return rx::Signal<std::string>::error(platform::Error(kVideoSiteErrorDomain, -2));
      });
}

platform::URL KWForumManager::forumURLForCurrentRegion() const {
  return webService_->forumURLForRegion(stream().region());
}

// Without the game hook the ID is 0, so forum 7 and thread 42 give the path
// "/game/0/forum/7/article/42".
platform::URL KWForumManager::threadDetailURLWithThreadObjID(const KWForumThreadObjectID& objectID) const {
  const uint32_t game = hooks_.portalGameID ? hooks_.portalGameID() : 0;
  platform::URL base = forumURLForCurrentRegion();
  auto url = KWWebUtility::URLWithBaseUrl(base.absoluteString(), "/game/" + std::to_string(game) + "/forum/" +
                                                                     std::to_string(objectID.forumID()) +
                                                                     "/article/" +
                                                                     std::to_string(objectID.threadID()));
  // If the address cannot be built the forum's own page is returned, so callers always get a URL.
  return url ? *url : base;
}

namespace {
// 16 MiB, or 16,777,216 bytes; it bounds a file read that happens on the calling thread.
constexpr size_t kPreviewFileLimit = 16u << 20;
}  // namespace

std::string KWForumManager::currentUsername() const {
  return hooks_.currentUsername ? hooks_.currentUsername() : std::string();
}

std::optional<std::string> KWForumManager::currentUserAvatarURL() const {
  return hooks_.currentUserAvatarURL ? hooks_.currentUserAvatarURL() : std::nullopt;
}

// Looks in memory, then on disk, and returns the size at once if either has the image. Otherwise
// the result is an empty size and the image is loaded, with the size going to onDownload. The
// callback is not used when the size is returned directly.
platform::ui::Size KWForumManager::attachmentSizeForThread(
    const KWForumThread& thread, std::function<void(platform::ui::Size)> onDownload) {
  if (!thread.hasAttachmentsForPreview() || !thread.attachments()) return {};
  std::optional<platform::URL> address;
  // The assignment inside the condition is intended: the loop stops at the first attachment with a
  // thumbnail address and leaves `address` empty if there is none.
  for (const auto& a : *thread.attachments())
    if ((address = a.firstThumbURL())) break;
  if (!address) return {};
  auto images = platform::webimage::WebImageManager::shared();
  if (!images) return {};
  const std::string key = images->cacheKeyForURL(*address);
  if (const auto& cache = images->imageCache()) {
    // Memory comes first because a hit there needs no file read and no decoding.
    if (auto image = cache->imageFromMemoryCache(key)) return image->size();
    // A file that cannot be read or decoded falls through to the load below instead of ending the
    // search.
    if (cache->diskImageExists(key))
      // A preview thumbnail: small enough to read where it is asked for.
      if (auto bytes = platform::readFile(cache->cachePathForKey(key), kPreviewFileLimit); bytes.ok())
        if (auto image = platform::ui::decodeImage(bytes.value())) return image->size();
  }
  // Without a callback nobody could receive the size, so no load is started. A load that brings no
  // image does not call back.
  if (onDownload)
    images->loadImage(
        *address, platform::webimage::WebImageRetryFailed,
        [onDownload](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                     platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
          if (image) onDownload(image->size());
        });
  return {};
}

// The HTTP status is the code itself, so a 404 gives code 404. The domain is not
// kKWForumErrorDomain, so isForumError is false for it.
platform::Error KWForumManager::forum_httpError(int64_t status) {
  return platform::Error("com.tolvan.quorvalen.forum.http", status);
}

// Code 1 here is unrelated to KWForumErrorType::Server, as the domain differs. Both addresses
// travel in the user info, where a handler can read which page failed and where home is.
platform::Error KWForumManager::forum_invalidUrl(const std::string& failedURL, const std::string& homeURL) {
  return platform::Error("com.tolvan.quorvalen.forum", 1,
                         json{{"failedURL", failedURL}, {"homeURL", homeURL}});
}

}  // namespace tolvan
