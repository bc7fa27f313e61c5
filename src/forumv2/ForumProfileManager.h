#pragma once
// The session's forum profile manager: the stored profile of a user (at once,
// without network), the current one (from a 300 s cache shared by every
// account on the device, else the game-profile service), and the forum
// ranks: the rank table shipped as "rank.json" and the four level icons.
// Cache keys keep the environment, the user and the hub's region apart:
// "com.tolvan.forumv2.profile[.dev].<uid>.<region>". Main loop only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumRankIcons.h"
#include "forumv2/ForumProfile.h"
#include "forumv2/ForumProfileRank.h"
#include "hub/KWManager.h"
#include "rx/SignalProducer.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class CacheManager;
class ForumProfileWebService;

class ForumProfileManager : public KWManager, public KWForumRankIcons {
 public:
  static constexpr double kProfileTimeoutSeconds = 300;
  static constexpr const char* kCacheDirectory = "ForumV2Profile";

  explicit ForumProfileManager(KWClientStream& stream);
  ~ForumProfileManager() override;

  const ForumProfileRankUIAssets& defaultProfileAssets() const { return defaultProfileAssets_; }
  const std::string& forumProfileStorePath() const { return forumProfileStorePath_; }
  ForumProfileWebService& webService() const { return *webService_; }

  std::string cacheKey(uint64_t userID) const;
  std::optional<ForumProfile> cachedProfile(uint64_t userID);
  rx::SignalProducer<ForumProfile> fetchProfile(uint64_t userID);
  // Decoded from the app's "rank.json" on the first call, then kept; an
  // unreadable resource gives an empty table (every user gets the default look).
  const GameForumProfileRankInfo& profileRankInfo();
  const std::vector<std::shared_ptr<platform::ui::Image>>& profileRankIcon() const override {
    return profileRankIcon_;
  }
  // The icon of forum tag 1 to 4; null otherwise.
  std::shared_ptr<platform::ui::Image> rankIcon(int64_t index) const;

  // Tests: the test-server switch (default: the internal settings').
  void setUseTestServers(std::function<bool()> useTest) { useTestServers_ = std::move(useTest); }

 private:
  bool useTestServers() const;
  std::shared_ptr<CacheManager> cacheManger();

  ForumProfileRankUIAssets defaultProfileAssets_;
  std::string forumProfileStorePath_ = "com.tolvan.forumv2.profile";
  std::shared_ptr<ForumProfileWebService> webService_;
  std::shared_ptr<CacheManager> cacheManger_;
  std::optional<GameForumProfileRankInfo> profileRankInfo_;
  std::vector<std::shared_ptr<platform::ui::Image>> profileRankIcon_;
  std::function<bool()> useTestServers_;
};

}  // namespace tolvan
