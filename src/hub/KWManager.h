#pragma once
// Base of every manager: one object per feature, created and owned by the hub
// and reached through it. A manager joins the hub's bus when it is made,
// hears the hub's start and session announcements and the life-cycle events
// (KWEvents), keeps callbacks waiting for a reply by request id with a
// time-out, and has an object cache (KWManagerCache.cpp). Main loop only.
//
// Managers are made with KWManager::make<T>(hub, ...), which joins the bus
// once the object is owned by a shared pointer and then calls start(): a
// manager subscribes there (to the hub's signals, the store, the packet
// router), binding a weak self, which its constructor does not have yet.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWEvents.h"
#include "hub/KWManagerCacheOptions.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Signal.h"

namespace tolvan {

class KWCachedObject;
class KWClientStream;
class RZKeyChainItem;

class KWManager : public KWEvents, public std::enable_shared_from_this<KWManager> {
 public:
  using Object = KWManagerCacheOptions::Object;

  // `className` names the manager in logs and in kNilParamError.
  KWManager(KWClientStream& stream, std::string className);
  ~KWManager() override;
  KWManager(const KWManager&) = delete;
  KWManager& operator=(const KWManager&) = delete;

  // Makes a manager and adds it to the hub's bus on the main queue.
  template <class T, class... Args>
  static std::shared_ptr<T> make(KWClientStream& stream, Args&&... args) {
    auto manager = std::make_shared<T>(stream, std::forward<Args>(args)...);
    manager->joinStreamBus();
    manager->start();
    return manager;
  }

  KWClientStream& stream() const { return stream_; }
  // The hub that made this manager, held weakly: a screen that holds the
  // manager reaches its hub's ports through it (kwHubPort) and finds null
  // once the hub is gone, never a dangling hub.
  std::shared_ptr<KWClientStream> lockHub() const { return hub_.lock(); }
  const std::string& className() const { return className_; }

  // Once, right after the manager is owned (see make): where it subscribes.
  virtual void start() {}

  // After every session change, once the new session managers exist.
  virtual void streamDidLoadAllManagers() {}

  // The session this manager serves. A session manager's ends when the hub
  // ends that session (a sign-out, another user's sign-in), and with it every
  // subscription made on it: a manager that a screen still holds hears
  // nothing of the next session's packets or store. A non-session manager's
  // lasts as long as the manager.
  const platform::Lifetime& sessionLifetime() const { return sessionLifetime_; }
  bool hasSessionEnded() const { return sessionLifetime_.hasEnded(); }
  // The hub calls it on each manager of the session it ends.
  void endSession();
  // Unless the manager is a KWNonSessionManager, leaves the hub's bus.
  // Overrides call this first.
  void willLogout() override;

  // The error for a required argument that was null: domain
  // "<class name> nil param error", code 2457.
  platform::Error kNilParamError() const;

  // --- Object cache (KWManagerCache.cpp) --------------------------------
  // Fresh from memory, else fresh from the file, else fetched.
  rx::Signal<Object> cache_objectWithOptions(const KWManagerCacheOptions& opts);
  // Fetches and stores; on failure the stored value of any age, else the error.
  rx::Signal<Object> cache_fetchObjectWithOptions(const KWManagerCacheOptions& opts);
  // The stored value at once even when stale (a stale one is refreshed behind).
  rx::Signal<Object> cache_objectWithOptionsAllowingExpired(const KWManagerCacheOptions& opts);
  // A stale value first, then everything a fresh look-up sends.
  rx::Signal<Object> cache_objectWithOptionsResendingUponExpired(const KWManagerCacheOptions& opts);
  // A fetch whose values pass only when they differ from the stored one.
  rx::Signal<Object> cache_updatedObjectIfNeeded(const KWManagerCacheOptions& opts);
  std::shared_ptr<KWCachedObject> cache_peekCachedObjectWithOptions(const KWManagerCacheOptions& opts);
  Object cache_peekValueWithOptions(const KWManagerCacheOptions& opts);
  Object cache_peekValueIgnoringExpiredWithOptions(const KWManagerCacheOptions& opts);
  void cache_writeValue(const Object& value, const KWManagerCacheOptions& opts);
  void writeCachedObject(const std::shared_ptr<KWCachedObject>& cached, const KWManagerCacheOptions& opts);
  std::string cache_inMemoryCacheKeyFromOpts(const KWManagerCacheOptions& opts) const;
  std::filesystem::path cache_pathFromOpts(const KWManagerCacheOptions& opts) const;
  // The 16-byte key shared by every manager's encrypted entries (made when missing).
  platform::Bytes cacheEncryptionKey();
  // Drops the memory entries (what the platform does under memory pressure).
  void cache_purgeMemory();

 protected:
  void joinStreamBus();

 private:
  struct CacheState;
  CacheState& cacheState();
  std::shared_ptr<KWCachedObject> cache_readFile(const KWManagerCacheOptions& opts);
  void cache_registerInvalidation(const KWManagerCacheOptions& opts);

  KWClientStream& stream_;
  std::weak_ptr<KWClientStream> hub_;
  std::string className_;
  // Created on first use; null after logout until used again.
  std::unique_ptr<CacheState> cache_;
  platform::Lifetime sessionLifetime_;
};

}  // namespace tolvan
