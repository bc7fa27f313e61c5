/*
 * Runs the manager's creation, session keys, disk cache and reads. A typical read gets the session
 * key, takes the manager back from a weak pointer, builds a web service producer and passes it to
 * device::fetch with a cache key, a scope and a time-out. The JSON steps below do the cache work:
 * a fresh entry is delivered, otherwise the server's answer is stored and then delivered. The
 * producers are cold, so a call sends nothing until its result is started. Peeks read the same
 * entries without asking the server and without regard to age, so a key and its scope must match
 * between the peek, the fetch and the clear.
 */
#include "forumv2/ForumV2Manager.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2DeviceCoding.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/ProducerBridge.h"
#include "util/CacheManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/ReactiveErrors.h"
#include "util/URLUtilities.h"

namespace tolvan {

using nlohmann::json;
namespace device = forumv2device;

namespace {

constexpr const char* kCacheDirectory = "ForumV2";

// Builds the options that name one cache entry. perUser is part of that name: reading with another
// scope than the one used for writing does not address the same entry.
PeekOptions optionsFor(const std::string& key, bool perUser) {
  PeekOptions opts;
  opts.path = key;
  opts.shareMode = perUser ? CacheShareMode::oneUser : CacheShareMode::allUser;
  return opts;
}

// The error for a manager, or in a peek its cache, that went away while a producer was waiting.
template <class T>
rx::SignalProducer<T> goneError() {
  return rx::SignalProducer<T>::error(reactiveError(ReactiveErrors::weakRefIsNil));
}

void logError(const void* self, std::string_view operation, const std::string& what,
              const platform::Error& e) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("ForumV2Manager", self), operation, KWLogLevelError,
                       std::string_view("%@ failed: %@"), what, e);
}

}  // namespace

ForumV2Manager::ForumV2Manager(KWClientStream& stream, ForumV2ManagerHooks hooks)
    : stream_(stream),
      hooks_(std::move(hooks)),
      didUpdateDrafts_(rx::HotSignal<Ok, rx::NoError>::pipe()),
      didUpdatePostedThreads_(rx::HotSignal<Ok, rx::NoError>::pipe()) {
  // The web service gets its own copy of the hook, not a pointer to the manager, so it can ask for
  // the switch even if it outlives the manager. The switch is read anew on each call; an unset
  // hook counts as off, since calling an empty std::function throws.
  auto useTest = hooks_.useTestServers;
  webService_ = std::make_shared<ForumV2WebService>([useTest] { return useTest && useTest(); });
  // Without a file manager the index lives in memory only: draftIDStoreFile_ stays null and
  // setDraftIDStore skips the save.
  if (const auto& files = stream_.managerFile()) {
    draftIDStoreFile_ = std::make_unique<ForumV2DraftIDStoreFile>(files);
    // A missing or unreadable file starts an empty index; the next sync rebuilds it.
    draftIDStore_ = draftIDStoreFile_->load().store;
  }
}

// Ends both streams, so listeners see a completion when the session's manager goes.
ForumV2Manager::~ForumV2Manager() {
  didUpdateDrafts_.input.sendCompleted();
  didUpdatePostedThreads_.input.sendCompleted();
}

bool ForumV2Manager::isTest() const {
  return hooks_.useTestServers && hooks_.useTestServers();
}

// Made on first use and then kept, so the cache steps share one CacheManager. There is no lock;
// this relies on main-loop use. It gets the stream weakly, as the stream may go first.
std::shared_ptr<CacheManager> ForumV2Manager::cacheManger() {
  if (!cacheManger_)
    cacheManger_ = std::make_shared<CacheManager>(kCacheDirectory, platform::weakSelf(&stream_));
  return cacheManger_;
}

// Replaces the whole index and then writes it, so memory already holds the new index when the file
// is saved.
void ForumV2Manager::setDraftIDStore(ForumV2DraftIDStore store) {
  draftIDStore_ = std::move(store);
  if (draftIDStoreFile_) draftIDStoreFile_->save(draftIDStore_);
}

void ForumV2Manager::notifyDraftsUpdated() {
  didUpdateDrafts_.input.sendValue(Ok{});
}

void ForumV2Manager::notifyPostedThreadsUpdated() {
  didUpdatePostedThreads_.input.sendValue(Ok{});
}

// --- cache steps ---------------------------------------------------------------

rx::SignalProducer<json> ForumV2Manager::fetchJSON(const std::string& key, bool perUser, double timeout,
                                                   rx::SignalProducer<json> source) {
  // The returned producer may wait unstarted for long, so it holds the manager weakly and looks
  // for it only when started.
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(this);
  const PeekOptions opts = optionsFor(key, perUser);
  return rx::SignalProducer<json>::defer([weak, opts, timeout, source]() -> rx::SignalProducer<json> {
    auto self = weak.lock();
    if (!self) return goneError<json>();
    auto cache = self->cacheManger();
    std::weak_ptr<CacheManager> weakCache = cache;
    // Stores an answer and then passes it on: the value is delivered after the write has ended,
    // well or badly. If the cache has gone by then, the value is delivered unsaved.
    auto store = [weak, weakCache, opts](const json& value) -> rx::SignalProducer<json> {
      auto cache = weakCache.lock();
      if (!cache) return rx::SignalProducer<json>::value(value);
      const void* address = weak.lock().get();
      // The answer is good whether or not the device keeps it.
      return rx::toProducer(cache->writeValue(value, opts))
          .flatMapError([address, opts](const platform::Error& e) {
            // The failure is logged and turned into an empty producer, so that the then() below
            // still runs and delivers the value.
            logError(address, "fetch", "cache save", e);
            return rx::SignalProducer<rx::Unit>::empty();
          })
          .then(rx::SignalProducer<json>::value(value));
    };
    // Only describes the request; the server is asked when one of the branches below returns this
    // producer.
    auto ask = source.flatMap(rx::FlattenStrategy::concat, store);
    return rx::toProducer(cache->readEntry(opts))
        .flatMap(rx::FlattenStrategy::concat, [weakCache, opts, timeout,
                                               ask](const std::optional<platform::Bytes>& stored) {
          auto cache = weakCache.lock();
          // With nothing stored, or the cache gone, the server's answer is still wanted, so this
          // is no error.
          if (!stored || !cache) return ask;
          auto entry = cache->decodeEntry(*stored, opts);
          std::optional<json> value;
          if (entry) value = platform::parseBoundedJSON(entry->cachedData);
          // The parse can fail in two ways, by giving no value or a discarded one; both count as
          // unreadable.
          if (!value || value->is_discarded()) {
            // Unreadable: dropped, and the server asked.
            return rx::toProducer(cache->clearValue(opts))
                .flatMapError([](const platform::Error&) { return rx::SignalProducer<rx::Unit>::empty(); })
                .then(ask);
          }
          // With a time-out of 300, an entry 100 s old is delivered without a request and one 400
          // s old is asked for again. Callers pass 0 to force the request; its answer still
          // replaces the stored entry.
          if (CacheManager::isFresh(entry->lastUpdate, timeout))
            return rx::SignalProducer<json>::value(std::move(*value));
          return ask;
        });
  });
}

// Looks up an entry of whatever age. Nothing stored gives an empty optional, while an entry that
// cannot be decoded gives an error, so callers can tell the two apart. Unlike fetchJSON, it leaves
// the unreadable entry in place.
rx::SignalProducer<std::optional<json>> ForumV2Manager::peekJSON(const std::string& key, bool perUser) {
  using O = std::optional<json>;
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(this);
  const PeekOptions opts = optionsFor(key, perUser);
  return rx::SignalProducer<O>::defer([weak, opts]() -> rx::SignalProducer<O> {
    auto self = weak.lock();
    if (!self) return goneError<O>();
    std::weak_ptr<CacheManager> weakCache = self->cacheManger();
    return rx::toProducer(self->cacheManger()->readEntry(opts))
        .flatMap(rx::FlattenStrategy::concat,
                 [weakCache, opts](const std::optional<platform::Bytes>& stored) -> rx::SignalProducer<O> {
                   auto cache = weakCache.lock();
                   if (!cache) return goneError<O>();
                   if (!stored) return rx::SignalProducer<O>::value(std::nullopt);
                   auto entry = cache->decodeEntry(*stored, opts);
                   if (!entry) return rx::SignalProducer<O>::error(entry.error());
                   auto value = platform::parseBoundedJSON(entry->cachedData);
                   if (!value || value->is_discarded())
                     return rx::SignalProducer<O>::error(CacheManager::decodingError("not JSON"));
                   return rx::SignalProducer<O>::value(O(std::move(*value)));
                 });
  });
}

// The blocking form of peekJSON, for callers that need the value at once. Nothing stored and an
// unreadable entry both come back as none, since there is no error to return.
std::optional<json> ForumV2Manager::peekJSONSync(const std::string& key, bool perUser) {
  const PeekOptions opts = optionsFor(key, perUser);
  auto stored = cacheManger()->readEntrySync(opts);
  if (!stored) return std::nullopt;
  auto entry = cacheManger()->decodeEntry(*stored, opts);
  if (!entry) return std::nullopt;
  auto value = platform::parseBoundedJSON(entry->cachedData);
  if (!value || value->is_discarded()) return std::nullopt;
  return value;
}

// Here the write is the whole job, so its error reaches the caller, unlike the save inside
// fetchJSON. The value is captured by copy, which lets the producer be started more than once.
rx::SignalProducer<Ok> ForumV2Manager::saveJSON(const std::string& key, bool perUser, json value) {
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(this);
  const PeekOptions opts = optionsFor(key, perUser);
  return rx::SignalProducer<Ok>::defer([weak, opts, value]() -> rx::SignalProducer<Ok> {
    auto self = weak.lock();
    if (!self) return goneError<Ok>();
    return rx::toProducer(self->cacheManger()->writeValue(value, opts))
        .then(rx::SignalProducer<Ok>::value(Ok{}));
  });
}

// Clears one entry; key and scope have to be the ones it was saved with. An error from the
// clearing is passed on.
rx::SignalProducer<Ok> ForumV2Manager::remove(const std::string& key, bool perUser) {
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(this);
  const PeekOptions opts = optionsFor(key, perUser);
  return rx::SignalProducer<Ok>::defer([weak, opts]() -> rx::SignalProducer<Ok> {
    auto self = weak.lock();
    if (!self) return goneError<Ok>();
    return rx::toProducer(self->cacheManger()->clearValue(opts)).then(rx::SignalProducer<Ok>::value(Ok{}));
  });
}

// --- session keys ---------------------------------------------------------------

rx::SignalProducer<std::optional<std::string>> ForumV2Manager::optionalSessionKey() {
  using O = std::optional<std::string>;
  // The hook is copied, so getting the key does not depend on the manager staying alive.
  auto hook = hooks_.sessionKey;
  return rx::SignalProducer<O>::defer([hook]() -> rx::SignalProducer<O> {
    if (!hook) return rx::SignalProducer<O>::value(std::nullopt);
    // take(1) limits the hook's signal to its first key, so a later key cannot set off a second
    // request. An empty key and a failed login both become none, which lets a guest's reads go on
    // without a key.
    return rx::toProducer(hook())
        .take(1)
        .map([](const std::string& key) { return key.empty() ? O() : O(key); })
        .flatMapError([](const platform::Error&) { return rx::SignalProducer<O>::value(std::nullopt); });
  });
}

// The strict form of optionalSessionKey: a missing hook fails with the wrong-session error, the
// hook's own error passes through, and an empty key fails with typeConversion.
rx::SignalProducer<std::string> ForumV2Manager::requiredSessionKey() {
  using S = rx::SignalProducer<std::string>;
  auto hook = hooks_.sessionKey;
  return S::defer([hook]() -> S {
    if (!hook) return S::error(KWErrorUtility::wrongSessionError());
    return rx::toProducer(hook()).take(1).flatMap(rx::FlattenStrategy::concat, [](const std::string& key) {
      return key.empty() ? S::error(reactiveError(ReactiveErrors::typeConversion)) : S::value(key);
    });
  });
}

// --- reads ------------------------------------------------------------------------

namespace {

// The optional key, then `f` with the manager (held weakly while the key comes).
template <class T, class F>
rx::SignalProducer<T> withOptionalKey(ForumV2Manager& m, F f) {
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(&m);
  // The manager is locked again only when the key arrives. f receives it by reference for the
  // duration of that call, so the producer f returns must not keep the reference; the callers
  // below capture plain values only.
  return m.optionalSessionKey().flatMap(
      rx::FlattenStrategy::concat, [weak, f](const std::optional<std::string>& key) -> rx::SignalProducer<T> {
        auto self = weak.lock();
        if (!self) return goneError<T>();
        return f(*self, key);
      });
}

// The same for the reads a guest cannot make: no key fails without a request.
template <class T, class F>
rx::SignalProducer<T> withPresentKey(ForumV2Manager& m, F f) {
  return withOptionalKey<T>(m, [f](ForumV2Manager& self, const std::optional<std::string>& key) {
    // A guest gets the same error as a read whose manager is gone, so the error alone does not
    // tell the two apart.
    if (!key) return goneError<T>();
    return f(self, *key);
  });
}

// Writes the forum's id into each thread of a list. It is applied after the cache step, so cached
// and newly fetched lists are treated alike.
ForumV2ThreadList stamped(ForumV2ThreadList list, uint64_t forumID) {
  for (auto& t : list.threads) t.forumID = forumID;
  return list;
}

}  // namespace

// Not cached: each start asks the server, and a guest gets an error instead.
rx::SignalProducer<ForumV2UserStatus> ForumV2Manager::requestUserStatus(uint64_t forumID) {
  return withPresentKey<ForumV2UserStatus>(*this, [forumID](ForumV2Manager& self, const std::string& key) {
    return self.webService()->requestUserStatus(ForumV2UserStatusParamsInit(forumID, key),
                                                self.stream().region());
  });
}

rx::SignalProducer<ForumV2Followees> ForumV2Manager::requestFollowing(uint64_t forumID, bool useCache) {
  // useCache = false gives a time-out of 0: the stored list is passed over, but the new answer is
  // saved and serves later cached calls.
  return withPresentKey<ForumV2Followees>(
      *this, [forumID, useCache](ForumV2Manager& self, const std::string& key) {
        auto source = self.webService()->requestFollowees({forumID, key}, self.stream().region());
        return device::fetch(self, ForumV2CacheKey::following(forumID, self.isTest()), true,
                             useCache ? kListTimeout : 0, source);
      });
}

rx::SignalProducer<Ok> ForumV2Manager::clearFollowingCache(uint64_t forumID) {
  return remove(ForumV2CacheKey::following(forumID, isTest()), true);
}

rx::SignalProducer<ForumV2Followers> ForumV2Manager::requestFollowers(uint64_t userID, uint64_t forumID,
                                                                      bool useCache) {
  return withPresentKey<ForumV2Followers>(
      *this, [userID, forumID, useCache](ForumV2Manager& self, const std::string& key) {
        // The request takes a list of users; this one sends a single id, so the entry can be kept
        // under that user's own key.
        auto source = self.webService()->requestFollowers({self.stream().region(), key, forumID, {userID}});
        return device::fetch(self, ForumV2CacheKey::follower(forumID, userID, self.isTest()), true,
                             useCache ? kListTimeout : 0, source);
      });
}

rx::SignalProducer<Ok> ForumV2Manager::clearFollowersCache(uint64_t forumID, uint64_t userID) {
  // The arguments come as forum then user here, but as user then forum in requestFollowers. Both
  // are uint64_t, so the compiler does not notice a swap.
  return remove(ForumV2CacheKey::follower(forumID, userID, isTest()), true);
}

rx::SignalProducer<std::optional<ForumV2ThreadList>> ForumV2Manager::cachedThreadList(
    uint64_t forumID, uint64_t offset, const ForumV2ThreadListType& type) {
  auto* search = std::get_if<ForumV2ThreadListType::Search>(&type.value);
  // A search and a plain list have different key makers; requestThreadList makes the same choice,
  // and the two must stay in step for this peek to find what was stored.
  std::string key = search ? ForumV2CacheKey::threadSearch(forumID, offset, search->query, isTest())
                           : ForumV2CacheKey::threadList(forumID, offset, type, isTest());
  return device::peek<ForumV2ThreadList>(*this, key, true)
      .map([forumID](std::optional<ForumV2ThreadList> list) {
        if (list) list = stamped(std::move(*list), forumID);
        return list;
      });
}

rx::SignalProducer<ForumV2ThreadList> ForumV2Manager::requestThreadList(uint64_t forumID, uint64_t offset,
                                                                        const ForumV2ThreadListType& type,
                                                                        bool refresh) {
  const double timeout = refresh ? 0 : kListTimeout;
  // Guests can read lists too, so the key is optional. The kind of list decides the request and
  // the cache key; the shared end decides whether the cache is used.
  return withOptionalKey<ForumV2ThreadList>(
      *this, [forumID, offset, type, timeout](ForumV2Manager& self, const std::optional<std::string>& key) {
        const std::string& region = self.stream().region();
        rx::SignalProducer<ForumV2ThreadList> source;
        std::string cacheKey;
        using T = ForumV2ThreadListType;
        if (auto* search = std::get_if<T::Search>(&type.value)) {
          ForumV2ThreadSearchParams params{forumID, key, {offset, kPageSize, search->query}};
          source = self.webService()->requestThreadSearch(params, region);
          // Searches are kept per user: the threads carry the viewer's likes and follows.
          cacheKey = ForumV2CacheKey::threadSearch(forumID, 0, search->query, self.isTest());
        } else {
          ForumV2ThreadListParams params(forumID, offset, kPageSize);
          // The kinds are tested one by one: a list carries an order and a category, a user list
          // an author. What is left is taken as the favorites, so a new kind added to the variant
          // would land there unless it gets its own branch.
          if (auto* list = std::get_if<T::List>(&type.value)) {
            params.orderBy = list->orderBy;
            params.categoryID = list->categoryID;
          } else if (auto* user = std::get_if<T::User>(&type.value)) {
            params.authorID = user->authorID;
          } else {
            params.filter = ForumV2Filter::favorite;
          }
          params.sessionKey = key;
          source = self.webService()->requestThreadList(params, region);
          cacheKey = ForumV2CacheKey::threadList(forumID, 0, type, self.isTest());
        }
        // Only the first page goes through the cache, which is why both keys above are made with
        // offset 0. A request with offset 20, the next page, goes to the server each time and
        // neither reads nor replaces the stored first page.
        if (offset != 0) return source;
        return device::fetch(self, cacheKey, true, timeout, source).map([forumID](ForumV2ThreadList list) {
          return stamped(std::move(list), forumID);
        });
      });
}

rx::SignalProducer<std::optional<ForumV2StickyList>> ForumV2Manager::cachedStickyList(uint64_t forumID) {
  return device::peek<ForumV2StickyList>(*this, ForumV2CacheKey::stickyList(forumID, isTest()), false);
}

// The entry is shared by the device's users (perUser false), although the request carries the
// viewer's key; cachedStickyList peeks with the same scope. The topic and the special users follow
// the same pattern.
rx::SignalProducer<ForumV2StickyList> ForumV2Manager::requestStickyList(uint64_t forumID, bool refresh) {
  return withOptionalKey<ForumV2StickyList>(
      *this, [forumID, refresh](ForumV2Manager& self, const std::optional<std::string>& key) {
        auto source = self.webService()->requestStickyList({forumID, key}, self.stream().region());
        return device::fetch(self, ForumV2CacheKey::stickyList(forumID, self.isTest()), false,
                             refresh ? 0 : kListTimeout, source);
      });
}

rx::SignalProducer<std::optional<ForumV2Topic>> ForumV2Manager::cachedTopic(uint64_t forumID) {
  return device::peek<ForumV2Topic>(*this, ForumV2CacheKey::topic(forumID, isTest()), false);
}

rx::SignalProducer<ForumV2Topic> ForumV2Manager::requestTopic(uint64_t forumID, bool refresh) {
  return withOptionalKey<ForumV2Topic>(
      *this, [forumID, refresh](ForumV2Manager& self, const std::optional<std::string>& key) {
        auto source = self.webService()->requestTopic({forumID, key}, self.stream().region());
        return device::fetch(self, ForumV2CacheKey::topic(forumID, self.isTest()), false,
                             refresh ? 0 : kListTimeout, source);
      });
}

// Delivers the stored users even when older than kListTimeout; requestSpecialUsers is the call
// that checks the age.
rx::SignalProducer<std::optional<ForumV2SpecialUser>> ForumV2Manager::cachedSpecialUsers(uint64_t forumID) {
  return device::peek<ForumV2SpecialUser>(*this, ForumV2CacheKey::specialUser(forumID, isTest()), false);
}

rx::SignalProducer<ForumV2SpecialUser> ForumV2Manager::requestSpecialUsers(uint64_t forumID, bool refresh) {
  return withOptionalKey<ForumV2SpecialUser>(
      *this, [forumID, refresh](ForumV2Manager& self, const std::optional<std::string>& key) {
        auto source = self.webService()->requestSpecialUsers({forumID, key}, self.stream().region());
        return device::fetch(self, ForumV2CacheKey::specialUser(forumID, self.isTest()), false,
                             refresh ? 0 : kListTimeout, source);
      });
}

rx::SignalProducer<ForumV2Thread> ForumV2Manager::requestThreadDetail(uint64_t forumID, uint64_t threadID) {
  return withOptionalKey<ForumV2Thread>(*this, [forumID, threadID](ForumV2Manager& self,
                                                                   const std::optional<std::string>& key) {
    auto source = self.webService()->requestThreadDetail({forumID, threadID, key}, self.stream().region());
    // Always asked again (time-out 0); kept per user, as it carries the viewer's likes.
    return device::fetch(self, ForumV2CacheKey::threadDetail(forumID, threadID, self.isTest()), true, 0,
                         source)
        .map([forumID](ForumV2Thread thread) {
          thread.forumID = forumID;
          return thread;
        });
  });
}

// Reads the disk on the calling thread. The forum id is set as in requestThreadDetail, so both
// give a thread that knows its forum.
std::optional<ForumV2Thread> ForumV2Manager::cachedThreadDetail(uint64_t forumID, uint64_t threadID) {
  auto thread = device::peekSync<ForumV2Thread>(
      *this, ForumV2CacheKey::threadDetail(forumID, threadID, isTest()), true);
  if (thread) thread->forumID = forumID;
  return thread;
}

namespace {
// Puts the no-category item first: [A, B] becomes [none, A, B], and an empty list becomes [none],
// so a picker fed from it has at least one row.
std::vector<ForumV2CategoryItem> withNoCategory(const std::vector<ForumV2CategoryItem>& items) {
  std::vector<ForumV2CategoryItem> out{ForumV2CategoryItem::noCategoryItem()};
  out.insert(out.end(), items.begin(), items.end());
  return out;
}
}  // namespace

// There is no refresh flag, so a change on the server can take up to 300 s to show. The
// no-category item is added after the cache step; the stored list holds only the server's items,
// and a cached read does not add it twice.
rx::SignalProducer<std::vector<ForumV2CategoryItem>> ForumV2Manager::requestCategories(uint64_t forumID) {
  return withOptionalKey<ForumV2CategoryList>(
             *this,
             [forumID](ForumV2Manager& self, const std::optional<std::string>& key) {
               auto source = self.webService()->requestCategoryList({forumID, key}, self.stream().region());
               return device::fetch(self, ForumV2CacheKey::threadCategory(forumID), false, kListTimeout,
                                    source);
             })
      .map([](const ForumV2CategoryList& list) { return withNoCategory(list.categories); });
}

rx::SignalProducer<std::vector<ForumV2CategoryItem>> ForumV2Manager::cachedCategories(uint64_t forumID) {
  return device::peek<ForumV2CategoryList>(*this, ForumV2CacheKey::threadCategory(forumID), false)
      .map([](const std::optional<ForumV2CategoryList>& list) {
        // With nothing cached the result is still the no-category item alone, not an empty list.
        return withNoCategory(list ? list->categories : std::vector<ForumV2CategoryItem>{});
      });
}

// Kept per user, so one user's last choice is not offered to another on the same device;
// lastCategory has to read with the same key and scope.
void ForumV2Manager::saveLastCategory(const ForumV2CategoryItem& item, uint64_t forumID) {
  // Started at once and left to finish; its outcome does not matter.
  device::save(*this, ForumV2CacheKey::lastCategory(forumID), true, item).start(lifetime_, {});
}

// Falls back to the no-category item when nothing readable is stored, so callers need no empty
// case.
ForumV2CategoryItem ForumV2Manager::lastCategory(uint64_t forumID) {
  auto item = device::peekSync<ForumV2CategoryItem>(*this, ForumV2CacheKey::lastCategory(forumID), true);
  return item ? *item : ForumV2CategoryItem::noCategoryItem();
}

platform::URL ForumV2Manager::threadWebURL(const ForumV2ThreadID& threadID) {
  auto host = forumV2HostURL("forumV2Web", isTest(), stream_.region());
  // Without a web host for this region and server kind, the page is built on the web API's base
  // URL.
  platform::URL base = host ? *host : webService_->baseURL(stream_.region());
  std::string text = base.absoluteString();
  if (text.empty() || text.back() != '/') text += "/";
  auto page = platform::URL::parse(text + "article/");
  // If the joined text does not parse, the parameters go on the base URL itself, so a URL is
  // returned in either case.
  return kw_URLbyMergingParams(page ? *page : base, {{"t", std::to_string(threadID.threadID())},
                                                     {"f", std::to_string(threadID.forumID())}});
}

}  // namespace tolvan
