/*
 * Holds weak links to six other managers and hands each out as a shared pointer, which is null
 * when the link was never set or its target is gone. The two notification hooks do nothing unless
 * a subclass overrides them.
 */
#pragma once
// Routes launch-time URLs, notifications and activities to six delegates
// (deep link, game share, search, authorise, QR code, banner); re-created
// with every session. Its feature fills in the routing.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "app/core/KWManager.h"

namespace tolvan {

class KWAppLaunchNavigationManager : public KWManager {
 public:
  explicit KWAppLaunchNavigationManager(KWClientStream& stream)
      : KWManager(stream, "KWAppLaunchNavigationManager") {}

  // Setting replaces the earlier link without notifying either manager; an empty pointer clears
  // it.
  void setDeepLinkDelegate(std::weak_ptr<KWManager> d) { deepLinkDelegate_ = std::move(d); }
  void setGameShareDelegate(std::weak_ptr<KWManager> d) { gameShareDelegate_ = std::move(d); }
  void setSearchDelegate(std::weak_ptr<KWManager> d) { searchDelegate_ = std::move(d); }
  void setAuthorizeDelegate(std::weak_ptr<KWManager> d) { authorizeDelegate_ = std::move(d); }
  void setQrCodeDelegate(std::weak_ptr<KWManager> d) { qrCodeDelegate_ = std::move(d); }
  void setBannerDelegate(std::weak_ptr<KWManager> d) { bannerDelegate_ = std::move(d); }
  // Callers must check for null. A non-null result keeps the manager alive for as long as the
  // caller holds it, so it should not be stored across sessions.
  std::shared_ptr<KWManager> deepLinkDelegate() const { return deepLinkDelegate_.lock(); }
  std::shared_ptr<KWManager> gameShareDelegate() const { return gameShareDelegate_.lock(); }
  std::shared_ptr<KWManager> searchDelegate() const { return searchDelegate_.lock(); }
  std::shared_ptr<KWManager> authorizeDelegate() const { return authorizeDelegate_.lock(); }
  std::shared_ptr<KWManager> qrCodeDelegate() const { return qrCodeDelegate_.lock(); }
  std::shared_ptr<KWManager> bannerDelegate() const { return bannerDelegate_.lock(); }

  virtual void applicationDidReceiveLocalNotification(const nlohmann::json& /*notification*/) {}
  virtual void applicationDidReceiveRemoteNotification(const nlohmann::json& /*payload*/) {}

 private:
  // Weak links, so this object neither prolongs the life of its delegates nor forms an ownership
  // cycle with them.
  std::weak_ptr<KWManager> deepLinkDelegate_;
  std::weak_ptr<KWManager> gameShareDelegate_;
  std::weak_ptr<KWManager> searchDelegate_;
  std::weak_ptr<KWManager> authorizeDelegate_;
  std::weak_ptr<KWManager> qrCodeDelegate_;
  std::weak_ptr<KWManager> bannerDelegate_;
};

}  // namespace tolvan
