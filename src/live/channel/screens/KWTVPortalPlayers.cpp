/*
 * Turns a play object into a picture-in-picture layer for the portal, and builds the play object
 * behind the portal's live entry. makePlayerLayer tests the object's concrete type, makes the
 * matching provider with the layer's delegate, starts its loading and then hands it to the layer's
 * root controller. A null result means that no player could be made, so callers have to check for
 * it. Apart from the screen context the class keeps nothing between calls.
 */
#include "live/channel/screens/KWTVPortalPlayers.h"

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "live/KWTVManager.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/pip/KWTVChannelVODDetailSource.h"
#include "live/pip/KWTVChannelVODPIPProvider.h"
#include "live/pip/KWTVForumCommentsPane.h"
#include "live/pip/KWTVForumVideoPIPProvider.h"
#include "live/pip/KWTVForumVideoPlayer.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPPortalLayer.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

std::shared_ptr<KWPortalPlayerLayer> KWTVPortalPlayers::makePlayerLayer(
    std::shared_ptr<const KWTVStreamPlayObject> playObject, std::weak_ptr<KWPortalPlayerHost> host) {
  auto hub = context_.lockHub();
  // The hub may be gone by the time a player is asked for. That, or a null play object, ends the
  // call before a layer is made.
  if (!hub || !playObject) return nullptr;
  // The layer comes before the provider, because each provider below is given the layer's delegate
  // when it is made.
  auto layer = KWTVPIPPortalLayer::make(std::move(host));
  auto providerDelegate = layer->providerDelegate();
  std::shared_ptr<KWTVPipViewProvider> provider;
  // Set beside the provider in each branch, so load is callable whenever provider is not null.
  std::function<void()> load;
  uint32_t type = KWTVPIPTypeStandard;
  auto manager = hub->manager<KWTVManager>();
  // The forum video player comes from the assembly (forum/video/module).
  auto playerMaker = [&hub] { return hub->ports().get<KWTVForumVideoPlayerMaker>(); };
  if (auto* channel = dynamic_cast<const KWTVChannelPlayObject*>(playObject.get())) {
    // An alias wins over the id: when both are set, the id is not passed on.
    auto chat = channel->channelAlias ? KWTVStreamChatPIPProvider::initWithChannelAlias(
                                            *channel->channelAlias, providerDelegate, manager)
                                      : KWTVStreamChatPIPProvider::initWithChannelID(
                                            channel->channelID, providerDelegate, manager);
    chat->setViewingRecord(channel->viewingRecord);
    load = [chat] { chat->load(); };
    provider = chat;
  } else if (auto* forum = dynamic_cast<const KWTVForumViewPlayObject*>(playObject.get())) {
    std::shared_ptr<KWTVForumVideoPIPProvider> video;
    // A comment object id chooses the video with comments, and the forum's video is passed along
    // even when it is empty. Without that id a video must be present; with neither, provider stays
    // null and so does the result.
    if (forum->commentObjectID) {
      video = KWTVForumCommentPIPProvider::initWithCommentObjectID(
          *forum->commentObjectID, forum->forumID, forum->video, providerDelegate, manager, playerMaker(),
          // The comments under the video come from the comments' module.
          hub->ports().get<KWTVForumCommentsPaneMaker>());
      video->setViewingRecord(forum->viewingRecord);
    } else if (forum->video) {
      video = KWTVForumVideoOnlyPIPProvider::initWithForumVideo(*forum->video, providerDelegate, manager,
                                                                playerMaker());
      type = KWTVPIPTypeVideoOnly;
    }
    if (video) load = [video] { video->load(); };
    provider = video;
  } else if (auto* vod = dynamic_cast<const KWTVChannelVODPlayObject*>(playObject.get())) {
    auto recorded = KWTVChannelVODPIPProvider::initWithChannelID(
        vod->channelID, vod->vodInfo, providerDelegate, manager,
        // The pane under the video is the video channel's; an app without
        // it plays the video alone.
        hub->ports().find<KWTVChannelVODDetailSource>(), playerMaker());
    load = [recorded] { recorded->load(); };
    provider = recorded;
  }
  if (!provider) return nullptr;
  // Runs before the root controller exists, so a provider's load() can't count on that controller.
  load();
  layer->setRoot(KWViewController::make<KWTVPIPRootController>(provider, layer->viewDelegate(),
                                                               playObject->triggerRectInWindow, type,
                                                               hub->ports().get<KWTVPIPEnvironment>()));
  return layer;
}

std::shared_ptr<const KWTVStreamPlayObject> KWTVPortalPlayers::portalLiveEntryPlay() {
  auto play = std::make_shared<KWTVChannelPlayObject>();
  play->channelAlias = kwConfigurationOf(context_)->string("live.portalChannelAlias", "demo");
  const auto bounds = platform::ui::Screen::main().bounds();
  // A band 100 high across the full width, centred vertically: on a screen 800 high it runs from
  // 350 to 450.
  play->triggerRectInWindow = {{0, bounds.size.height / 2 - 50}, {bounds.size.width, 100}};
  return play;
}

}  // namespace tolvan
