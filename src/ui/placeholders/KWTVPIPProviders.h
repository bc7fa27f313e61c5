/*
 * Describes what a picture-in-picture player should play, as small data-carrying providers over a
 * common base. The base keeps a kind string, a weak link to a delegate and an optional tournament
 * match ID; each subclass passes its own class name as the kind and adds public fields for its
 * channel, comment or video. Code holding just the base can tell the subclass by kind(), and the
 * delegate's methods receive the provider they are asked about.
 */
#pragma once
// Stand-ins of the live TV core's picture-in-picture providers (what feeds
// the player: a channel with its chat, a forum comment's video, a forum
// video alone, a channel's recorded video) and of the delegates the portal
// serves, until that subsystem builds them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class NavigationController;
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWTVPIPView;
class KWTVPIPProvider;

// Each method has a default answer of null or 0, so an implementer overrides just what it can
// supply and callers must be ready for null. The returned raw pointers pass on no ownership.
class KWTVPipViewProviderDelegate {
 public:
  virtual ~KWTVPipViewProviderDelegate() = default;
  virtual platform::ui::ViewController* viewControllerContainingViewForPipProvider(KWTVPIPProvider&) {
    return nullptr;
  }
  virtual platform::ui::NavigationController* navigationControllerForPipProvider(KWTVPIPProvider&) {
    return nullptr;
  }
  virtual KWTVPIPView* pipViewForProvider(KWTVPIPProvider&) { return nullptr; }
  virtual int64_t currentOrientationForProvider(KWTVPIPProvider&) { return 0; }
};

class KWTVPIPProvider {
 public:
  KWTVPIPProvider(std::string kind, std::weak_ptr<KWTVPipViewProviderDelegate> delegate)
      : kind_(std::move(kind)), delegate_(std::move(delegate)) {}
  virtual ~KWTVPIPProvider() = default;
  // The provider's class name.
  const std::string& kind() const { return kind_; }
  // Null when no delegate was given or it has since been destroyed. The returned pointer keeps it
  // alive for as long as the caller holds it.
  std::shared_ptr<KWTVPipViewProviderDelegate> delegate() const { return delegate_.lock(); }
  const std::optional<uint64_t>& tournamentMatchID() const { return tournamentMatchID_; }
  void setTournamentMatchID(std::optional<uint64_t> id) { tournamentMatchID_ = id; }

 private:
  std::string kind_;
  std::weak_ptr<KWTVPipViewProviderDelegate> delegate_;
  std::optional<uint64_t> tournamentMatchID_;
};

class KWTVStreamChatPIPProvider : public KWTVPIPProvider {
 public:
  // Parameters share their names with the fields: inside the initialiser's brackets the name means
  // the parameter, outside it the field.
  KWTVStreamChatPIPProvider(std::optional<std::string> channelAlias, uint64_t channelID,
                            std::weak_ptr<KWTVPipViewProviderDelegate> delegate)
      : KWTVPIPProvider("KWTVStreamChatPIPProvider", std::move(delegate)),
        channelAlias(std::move(channelAlias)),
        channelID(channelID) {}
  std::optional<std::string> channelAlias;
  uint64_t channelID;
};

class KWTVForumCommentPIPProvider : public KWTVPIPProvider {
 public:
  KWTVForumCommentPIPProvider(std::string commentObjectID, uint64_t forumID, std::optional<std::string> video,
                              std::weak_ptr<KWTVPipViewProviderDelegate> delegate)
      : KWTVPIPProvider("KWTVForumCommentPIPProvider", std::move(delegate)),
        commentObjectID(std::move(commentObjectID)),
        forumID(forumID),
        video(std::move(video)) {}
  std::string commentObjectID;
  uint64_t forumID;
  // May be absent here, unlike in KWTVForumVideoOnlyPIPProvider, which has nothing but its video.
  std::optional<std::string> video;
};

class KWTVForumVideoOnlyPIPProvider : public KWTVPIPProvider {
 public:
  KWTVForumVideoOnlyPIPProvider(std::string video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate)
      : KWTVPIPProvider("KWTVForumVideoOnlyPIPProvider", std::move(delegate)), video(std::move(video)) {}
  std::string video;
};

class KWTVChannelVODPIPProvider : public KWTVPIPProvider {
 public:
  KWTVChannelVODPIPProvider(uint64_t channelID, std::string videoInfo,
                            std::weak_ptr<KWTVPipViewProviderDelegate> delegate)
      : KWTVPIPProvider("KWTVChannelVODPIPProvider", std::move(delegate)),
        channelID(channelID),
        videoInfo(std::move(videoInfo)) {}
  uint64_t channelID;
  // Kept as the caller's string, without being parsed or checked here.
  std::string videoInfo;
};

}  // namespace tolvan
