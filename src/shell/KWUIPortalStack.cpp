#include "shell/KWUIPortalStack.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/pip/KWTVChannelVODPIPProvider.h"
#include "live/pip/KWTVForumCommentsPane.h"
#include "live/pip/KWTVForumVideoPIPProvider.h"
#include "live/pip/KWTVForumVideoPlayer.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIUserSources.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/URLUtilities.h"

namespace tolvan {

using platform::ui::NavigationController;
using platform::ui::ViewController;
using UnitSignal = rx::Signal<rx::Unit>;

namespace {

// The portal page is the script host's "GameDetail"; the screen records its
// game as the region's landing game and reports safe-area changes on the
// stack owner's subject.
KWReactGameDetailServices portalServicesOf(std::weak_ptr<KWClientStream> weak,
                                           rx::Subject<rx::Unit> safeAreaInsetsChanged) {
  KWReactGameDetailServices services;
  if (auto hub = weak.lock()) services.react = hub->manager<KWReactManager>();
  services.registerLandingGame = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    if (auto landing = hub ? hub->manager<KWLandingViewManager>() : nullptr)
      landing->registerGameDetailIDForLanding(gameID, hub->region());
  };
  services.portalUpdatedSafeAreaInsets = [changed = std::move(safeAreaInsetsChanged)] {
    changed.sendNext(rx::Unit());
  };
  return services;
}

}  // namespace

KWUIPortalStack::KWUIPortalStack(KWClientStream& stream, uint32_t gameID,
                                 std::shared_ptr<const KWUIGameCatalog> catalog,
                                 rx::Subject<rx::Unit> safeAreaInsetsChanged)
    : KWUIStack(stream),
      gameID_(gameID),
      catalog_(catalog ? std::move(catalog) : std::make_shared<const KWUIGameCatalog>()),
      portalRootController_(KWViewController::make<KWPortalRootViewController>(
          gameID, portalServicesOf(stream.weak_from_this(), std::move(safeAreaInsetsChanged)))) {
  // The portal page's live entry opens the portal's live channel ("demo"
  // unless the configuration names another). The page belongs to this stack,
  // so the action never outlives it.
  portalController()->setLiveEntryAction([this] {
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->channelAlias = platform::Configuration::current()->string("live.portalChannelAlias", "demo");
    const auto bounds = platform::ui::Screen::main().bounds();
    play->triggerRectInWindow = {{0, bounds.size.height / 2 - 50}, {bounds.size.width, 100}};
    liveEntryPlay_ = presentPIPStreamPlay(play).subscribe([](const rx::Unit&) {});
  });
}

KWUIPortalStack::~KWUIPortalStack() = default;

const std::shared_ptr<KWReactGameDetailViewController>& KWUIPortalStack::portalController() const {
  return portalRootController_->reactVC();
}

const std::shared_ptr<KWNavigationViewController>& KWUIPortalStack::navController() const {
  return portalRootController_->navController();
}

std::shared_ptr<ViewController> KWUIPortalStack::keptScreen(
    const std::string& key, const std::function<std::shared_ptr<ViewController>()>& make) {
  auto& kept = keptScreens_[key];
  if (!kept) kept = make();
  return kept;
}

NavigationController* KWUIPortalStack::homeNavigationController() const {
  return navController().get();
}

void KWUIPortalStack::resetWithGameID(uint32_t gameID) {
  stream().analytics()->logAppChangedGame();
  gameID_ = gameID;
  navController()->popToRootViewController(true);
  portalController()->resetWithGameID(gameID);
  stream().multicastDelegate().syncMulticast([](KWEvents& l) { l.didChangeGame(); });
}

void KWUIPortalStack::resetWithDeeplink(const KWDeeplinkGameDetailRequest& request) {
  gameID_ = request.gameID;
  navController()->popToRootViewController(true);
  portalController()->resetWithDeeplink(request);
}

std::shared_ptr<ViewController> KWUIPortalStack::rootViewController() const {
  return portalRootController_;
}

ViewController* KWUIPortalStack::walkBase() const {
  if (portalRootController_->isPIPInFullView())
    return portalRootController_->pipRootVC()->navController().get();
  return navController().get();
}

ViewController* KWUIPortalStack::frontMostPresentedViewController() const {
  ViewController* current = walkBase();
  while (current) {
    auto presented = current->presentedViewController();
    if (!presented || presented->isBeingDismissed()) break;
    current = presented.get();
  }
  return current;
}

NavigationController* KWUIPortalStack::frontMostPresentedNavigationController() const {
  if (auto* nav = KWUIStack::frontMostPresentedNavigationController()) return nav;
  return dynamic_cast<NavigationController*>(walkBase());
}

// --- game navigation ---------------------------------------------------------------------

UnitSignal KWUIPortalStack::navigateToGameID(uint32_t gameID) {
  auto weak = weakSelf(this);
  return UnitSignal::defer([weak, gameID]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    const auto portalType =
        self->catalog_->portalTypeForGameID ? self->catalog_->portalTypeForGameID(gameID) : std::nullopt;
    if (!portalType) return UnitSignal::error(KWErrorUtility::nilResultError());
    self->stream().analytics()->logViewWithDesc("games_mobile_games_detail_" + std::to_string(gameID));
    if (*portalType != 0) return UnitSignal::error(KWErrorUtility::wrongResultError());
    self->resetWithGameID(gameID);
    return UnitSignal::just(rx::Unit());
  });
}

UnitSignal KWUIPortalStack::navigateToGameDeeplink(const KWDeeplinkGameDetailRequest& request) {
  auto weak = weakSelf(this);
  return UnitSignal::defer([weak, request]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    const auto portalType = self->catalog_->portalTypeForGameID
                                ? self->catalog_->portalTypeForGameID(request.gameID)
                                : std::nullopt;
    if (!portalType) return UnitSignal::error(KWErrorUtility::nilResultError());
    if (*portalType != 0) return self->navigateToGameID(request.gameID);
    self->resetWithDeeplink(request);
    return UnitSignal::just(rx::Unit());
  });
}

ViewController* KWUIPortalStack::reactViewControllerForModule(const std::string& moduleName) {
  return portalController()->moduleName() == moduleName ? portalController().get() : nullptr;
}

void KWUIPortalStack::exitReactModule() {
  auto* front = frontMostPresentedViewController();
  if (!front || dynamic_cast<KWPopoverController*>(front)) return;
  auto datasource = catalog_->chooseGameDatasource ? catalog_->chooseGameDatasource(*front) : nullptr;
  if (!datasource) datasource = RZElementsDatasource::create();
  platform::ui::Size window{375, 667};
  if (auto root = portalRootController_->viewIfLoaded(); root && root->window())
    window = root->window()->bounds().size;
  const platform::ui::Rect container{17, 65, window.width - 34, window.height * 0.5};
  auto popover = KWPopoverController::create(13, container, std::move(datasource),
                                             currentAppTheme()->popover()->bgColor());
  front->presentViewController(popover, true);
}

UnitSignal KWUIPortalStack::presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> playObject) {
  auto weak = weakSelf(this);
  return UnitSignal::defer([weak, playObject]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    std::weak_ptr<KWTVPipViewProviderDelegate> providerDelegate =
        std::shared_ptr<KWTVPipViewProviderDelegate>(self,
                                                     static_cast<KWTVPipViewProviderDelegate*>(self.get()));
    std::weak_ptr<KWTVPIPViewDelegate> viewDelegate =
        std::shared_ptr<KWTVPIPViewDelegate>(self, static_cast<KWTVPIPViewDelegate*>(self.get()));
    std::shared_ptr<KWTVPipViewProvider> provider;
    std::function<void()> load;
    uint32_t type = KWTVPIPTypeStandard;
    auto manager = self->stream().manager<KWTVManager>();
    // The forum video player comes from the assembly (forum/video/module).
    auto playerMaker = [&self] { return self->stream().ports().get<KWTVForumVideoPlayerMaker>(); };
    if (auto* channel = dynamic_cast<const KWTVChannelPlayObject*>(playObject.get())) {
      auto chat = channel->channelAlias ? KWTVStreamChatPIPProvider::initWithChannelAlias(
                                              *channel->channelAlias, providerDelegate, manager)
                                        : KWTVStreamChatPIPProvider::initWithChannelID(
                                              channel->channelID, providerDelegate, manager);
      chat->setViewingRecord(channel->viewingRecord);
      load = [chat] { chat->load(); };
      provider = chat;
    } else if (auto* forum = dynamic_cast<const KWTVForumViewPlayObject*>(playObject.get())) {
      std::shared_ptr<KWTVForumVideoPIPProvider> video;
      if (forum->commentObjectID) {
        video = KWTVForumCommentPIPProvider::initWithCommentObjectID(
            *forum->commentObjectID, forum->forumID, forum->video, providerDelegate, manager, playerMaker(),
            // The comments under the video come from the comments' module.
            self->stream().ports().get<KWTVForumCommentsPaneMaker>());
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
          self->stream().ports().find<KWTVChannelVODDetailSource>(), playerMaker());
      load = [recorded] { recorded->load(); };
      provider = recorded;
    }
    if (!provider) return UnitSignal::error(KWErrorUtility::nilResultError());
    load();
    auto root =
        KWViewController::make<KWTVPIPRootController>(provider, viewDelegate, playObject->triggerRectInWindow,
                                                      type, self->stream().ports().get<KWTVPIPEnvironment>());
    std::weak_ptr<KWPortalRootViewController> host = self->portalRootController_;
    return UnitSignal::create([root, host](const rx::Subscriber<rx::Unit>& subscriber) {
      auto appeared = root->viewAppeared().take(1).subscribe(subscriber);
      if (auto h = host.lock()) h->presentPIPRootController(root, [] {});
      return appeared;
    });
  });
}

// --- picture-in-picture delegates ----------------------------------------------------------

void KWUIPortalStack::tvPIPViewDidDismiss(KWTVPIPView&) {
  portalRootController_->dismissPIPRootController();
}

void KWUIPortalStack::tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) {
  portalRootController_->setNeedsStatusBarAppearanceUpdate();
}

platform::ui::View* KWUIPortalStack::fallbackViewForTouchesForPIPView(KWTVPIPView&) {
  return navController()->view().get();
}

ViewController* KWUIPortalStack::viewControllerContainingViewForPipProvider(KWTVPipViewProvider&) {
  auto& root = portalRootController_->pipRootVC();
  return root ? root->pipController().get() : nullptr;
}

NavigationController* KWUIPortalStack::navigationControllerForPipProvider(KWTVPipViewProvider&) {
  auto& root = portalRootController_->pipRootVC();
  return root ? root->navController().get() : nullptr;
}

KWTVPIPView* KWUIPortalStack::pipViewForProvider(KWTVPipViewProvider&) {
  auto& root = portalRootController_->pipRootVC();
  if (!root || !root->pipController()->isViewLoaded()) return nullptr;
  return root->pipController()->pipView().get();
}

int64_t KWUIPortalStack::currentOrientationForProvider(KWTVPipViewProvider&) {
  auto& root = portalRootController_->pipRootVC();
  return root && root->pipController()->pipView() ? root->pipController()->pipView()->orientation() : 0;
}

}  // namespace tolvan
