/*
 * Serves forum profiles from a device cache backed by a web service, and rank data from the app's
 * resources. A fetched profile is encoded to JSON for the cache and decoded again on the way out,
 * so cached and fresh replies share one path. cachedProfile and fetchProfile use the same key and
 * options and therefore see the same entry. The cache and the rank table are created on first use
 * and then kept.
 */
#include "forumv2/ForumProfileManager.h"

#include "platform/foundation/WeakSelf.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "forumv2/ForumProfileWebService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Resources.h"
#include "platform/ui/ImageAssets.h"
#include "rx/ProducerBridge.h"
#include "util/CacheManager.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

using nlohmann::json;

ForumProfileManager::ForumProfileManager(KWClientStream& stream) : KWManager(stream, "ForumProfileManager") {
  // The unranked look in deeper greys than the pale #8c90b2 to #b9bacf,
  // under which the header's white names could not be read (contrast 1.8).
  defaultProfileAssets_ = {"6c7094",
                           "8b8eab",
                           "profile_medal_default",
                           "profile_medal_shadow_default",
                           "profile_medal_meteor_default",
                           std::nullopt,
                           "profile_medal_inform_icon_gray",
                           "7c7fa0",
                           std::nullopt};
  KWClientStream* hub = &stream;
  // Passed as functions and not as values, so the service can read the current switch and region,
  // including a switch set after construction.
  webService_ = std::make_shared<ForumProfileWebService>([this] { return useTestServers(); },
                                                         [hub] { return hub->region(); });
  // The order matters: rankIcon maps tag 1 to the first entry and tag 4 to the last.
  for (const char* name : {"forum_lvl_1", "forum_lvl_2", "forum_lvl_3", "forum_lvl_4"})
    profileRankIcon_.push_back(platform::ui::ImageAssets::shared().named(name));
}

ForumProfileManager::~ForumProfileManager() = default;

bool ForumProfileManager::useTestServers() const {
  return useTestServers_ ? useTestServers_() : KWInternalSettings::sharedInstance().imServerUseTest();
}

std::shared_ptr<CacheManager> ForumProfileManager::cacheManger() {
  if (!cacheManger_)
    cacheManger_ = std::make_shared<CacheManager>(kCacheDirectory, platform::weakSelf(&stream()));
  return cacheManger_;
}

std::string ForumProfileManager::cacheKey(uint64_t userID) const {
  // User 42 in region "eu" gives "com.tolvan.forumv2.profile.42.eu", or
  // "com.tolvan.forumv2.profile.dev.42.eu" on the test servers.
  return forumProfileStorePath_ + (useTestServers() ? ".dev." : ".") + std::to_string(userID) + "." +
         stream().region();
}

namespace {

PeekOptions profileOptions(const std::string& key) {
  return PeekOptions{key, CacheShareMode::allUser, EncryptionMode::none};
}

std::optional<ForumProfile> decodeProfile(const json& value) {
  ForumProfile profile;
  // A returned error means failure, so a stored value that no longer fits the structs counts as no
  // profile.
  if (fv2Decode(value, profile, DecodeContext())) return std::nullopt;
  return profile;
}

}  // namespace

std::optional<ForumProfile> ForumProfileManager::cachedProfile(uint64_t userID) {
  // No timeout is passed here, unlike in fetchProfile.
  auto stored = cacheManger()->peekValueSync<json>(profileOptions(cacheKey(userID)));
  return stored ? decodeProfile(*stored) : std::nullopt;
}

rx::SignalProducer<ForumProfile> ForumProfileManager::fetchProfile(uint64_t userID) {
  auto weak = platform::weakSelf(this);
  // Deferred, so the key is built at each start with the region and server switch of that moment,
  // and a manager that is gone by then gives an error.
  return rx::SignalProducer<ForumProfile>::defer([weak, userID]() -> rx::SignalProducer<ForumProfile> {
    auto self = weak.lock();
    if (!self) return rx::SignalProducer<ForumProfile>::error(KWErrorUtility::nilResultError());
    CacheOption<json> option;
    option.sourceSignal =
        rx::toSignal(self->webService_->requestProfile(userID).map([](const ForumProfile& p) {
          json out;
          fv2Encode(p, out, EncodeOptions{});
          return out;
        }));
    option.timeout = kProfileTimeoutSeconds;
    option.peekOpts = profileOptions(self->cacheKey(userID));
    auto stored = self->cacheManger()->cachedOrUpdated(option).flattenMap([](const json& value) {
      auto profile = decodeProfile(value);
      // An undecodable value becomes an error here, where cachedProfile returns nothing.
      return profile ? rx::Signal<ForumProfile>::just(*profile)
                     : rx::Signal<ForumProfile>::error(KWErrorUtility::wrongResultError());
    });
    return rx::toProducer(stored);
  });
}

const GameForumProfileRankInfo& ForumProfileManager::profileRankInfo() {
  if (!profileRankInfo_) {
    // The empty table is set first, so a failed read is not tried again on later calls and the
    // return below has a value to refer to.
    profileRankInfo_.emplace();
    std::ifstream in(platform::resourcePath("rank.json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json parsed;
    const std::string bytes = text.str();
    if (!fv2ParseBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                       parsed)) {
      // Decoded into a local table, so a file that fails halfway leaves the empty one in place and
      // not a partly filled one.
      GameForumProfileRankInfo table;
      if (!fv2Decode(parsed, table, DecodeContext())) profileRankInfo_ = std::move(table);
    }
  }
  return *profileRankInfo_;
}

std::shared_ptr<platform::ui::Image> ForumProfileManager::rankIcon(int64_t index) const {
  // The size is cast to signed so that both comparisons stay signed. Tags 0 and 5 give null, and
  // tag 4 reads entry 3.
  if (index < 1 || index > static_cast<int64_t>(profileRankIcon_.size())) return nullptr;
  return profileRankIcon_[static_cast<size_t>(index - 1)];
}

}  // namespace tolvan
