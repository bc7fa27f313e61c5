// The data modules of each bridge, with their hooks into the hub: the game
// and content-info managers, the web service, the live TV manager and the
// picture-in-picture player, the comment and red dot managers of the current
// session, and the app's pull-to-refresh control.
#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "games/KWGameObject.h"
#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "live/KWTVManager.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/URL.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWCommentUnread.h"
#include "rx/Subject.h"
#include "scriptui/module/KWScriptUIAppModules.h"
#include "scriptui/modules/KWRCTCommentManager.h"
#include "scriptui/modules/KWRCTGameManager.h"
#include "scriptui/modules/KWRCTLiveManager.h"
#include "scriptui/modules/KWRCTPullToRefreshManager.h"
#include "scriptui/modules/KWRCTWebService.h"
#include "shell/KWUIManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebService.h"
#include "webapi/KWWebServiceCookie.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Weak = std::weak_ptr<KWClientStream>;
using BridgeRef = std::weak_ptr<platform::script::ScriptBridge>;

// The adaptor's own result isn't looked at; the output decides. If it isn't an object, the caller
// gets a JSON null, so a failed conversion never passes on half a value of another type.
json ccmsJSON(const KWGameCCMSInfo& info) {
  json out;
  KWJSONAdaptor::JSONDictionaryFromModel(KWGameCCMSInfo::jsonSchema(), &info, out);
  return out.is_object() ? out : json();
}

// The hooks come in pairs: ccmsInfo and gameJSON answer at once from what the managers hold, with
// no value when there is nothing, while requestCCMSInfo and requestGame return a signal. A missing
// manager is "no value" in the first kind and an error in the second.
KWRCTGameManager::Hooks gameHooks(const Weak& weak) {
  KWRCTGameManager::Hooks hooks;
  hooks.ccmsInfo = [weak]() -> std::optional<json> {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    auto info = ccms ? ccms->gameCCMSInfo() : std::nullopt;
    if (!info) return std::nullopt;
    return ccmsJSON(*info);
  };
  hooks.requestCCMSInfo = [weak]() -> rx::Signal<json> {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    if (!ccms) return rx::Signal<json>::error(platform::Error{"com.tolvan.quorvalen.client.manager", 1, {}});
    return ccms->requestGameCCMSInfoIfNeededForce(false).map(
        [](const KWGameCCMSInfo& info) { return ccmsJSON(info); });
  };
  hooks.gameJSON = [weak](uint32_t gameID) -> std::optional<json> {
    auto hub = weak.lock();
    auto game = hub && hub->manager<KWGameManager>()
                    ? hub->manager<KWGameManager>()->gameObjectForGameID(gameID)
                    : nullptr;
    if (!game) return std::nullopt;
    return game->RCTJSON();
  };
  hooks.requestGame = [weak](uint32_t gameID) -> rx::Signal<json> {
    auto hub = weak.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    if (!games) return rx::Signal<json>::error(platform::Error{"com.tolvan.quorvalen.client.manager", 1, {}});
    return games->updatedGameObjectForGameID(gameID, false).map([](const KWGameManager::GamePtr& game) {
      // A null game is sent on as a JSON null value and not as an error, so the module must tell
      // the two apart from a real game.
      return game ? game->RCTJSON() : json();
    });
  };
  return hooks;
}

// Sends one request of the script and reports through done: a value with an empty text, or no
// value with a reason. The subscription is tied to the asking module's lifetime, so if that ends
// first, done isn't called at all.
void sendWebRequest(const Weak& weak, const KWRCTWebService::Request& request,
                    const platform::Lifetime& until,
                    std::function<void(std::optional<json>, const std::string&)> done) {
  auto hub = weak.lock();
  auto service = hub ? hub->webService() : nullptr;
  auto url = platform::URL::parse(request.url);
  // A URL that doesn't parse gets the same text as a missing service. Here done runs before this
  // function returns, so the caller must be ready for an answer during the call itself.
  if (!service || !url) return done(std::nullopt, "no web service");
  KWWebServiceCore::Cookies cookies;
  // An empty domain or path from the script means "not given" and becomes nullopt, which keeps it
  // distinct from a cookie set with an empty string.
  for (const auto& cookie : request.cookies)
    cookies.push_back(KWWebServiceCookie{cookie.name, cookie.value,
                                         cookie.domain.empty() ? std::nullopt : std::optional(cookie.domain),
                                         cookie.path.empty() ? std::nullopt : std::optional(cookie.path)});
  auto signal =
      request.contentType.empty()
          ? service->requestJSONWithURL(*url, request.method, request.params, cookies, kKWFormContentType)
          : service->requestJSONWithURL(*url, request.method, request.params, cookies, request.contentType);
  // Held until it answers, exactly once, or until the asking module goes.
  auto answered = std::make_shared<bool>(false);
  // After take(1) passes a value on, the signal also completes, so the completion handler runs
  // after a success too. The shared flag keeps that from being a second answer: a value sets it
  // and calls done, then completion sees true and stays quiet. If the signal completes with no
  // value, the flag is still false and done gets "no answer".
  signal.take(1).subscribe(
      until,
      [done, answered](const json& value) {
        *answered = true;
        done(value, "");
      },
      [done, answered](const platform::Error& error) {
        *answered = true;
        done(std::nullopt, error.describe());
      },
      [done, answered] {
        if (!*answered) done(std::nullopt, "no answer");
      });
}

// Strips the slashes at the end so that a path starting with a slash can be appended without
// doubling it: "a/b//" becomes "a/b". With no content URL the text is empty.
std::string contentBaseURL() {
  auto url = KWContentHost::urlForPath("");
  std::string text = url ? url->absoluteString() : std::string();
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

KWRCTLiveManager::Hooks liveHooks(const Weak& weak) {
  KWRCTLiveManager::Hooks hooks;
  // Starts the picture-in-picture player for a channel. The thumbnail is optional and only tells
  // where on screen the player was opened from; without one, or with one outside a view tree,
  // triggerRectInWindow keeps its default.
  hooks.playChannel = [weak](uint64_t channelID, const std::shared_ptr<platform::ui::View>& thumbnail) {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    if (!ui) return;
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->channelID = channelID;
    // A view's frame is in its superview's coordinates, so the superview must do the conversion.
    // Asking the thumbnail itself would add its own origin a second time. The null target stands
    // for the window.
    if (thumbnail && thumbnail->superview())
      play->triggerRectInWindow = thumbnail->superview()->convertRect(thumbnail->frame(), nullptr);
    kw_subscribeEmpty(ui->presentPIPStreamPlay(play));
  };
  // Unlike playChannel, this is settled while the hooks are built: with no hub or TV manager at
  // that time, the follow signal keeps its default value.
  if (auto hub = weak.lock())
    if (auto tv = hub->manager<KWTVManager>()) hooks.didUpdateChannelFollow = tv->didUpdateChannelFollow();
  return hooks;
}

// One value each time the hub's session managers have been made anew.
rx::Signal<rx::Unit> sessionManagersReInit(const Weak& weak) {
  // Each subscription registers a listener of its own on the bus, on the main scheduler. If the
  // hub is gone by then, the subscriber gets neither a value nor a completion.
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& s) {
    struct Listener : KWNotifyListener {
      explicit Listener(rx::Subscriber<rx::Unit> s) : subscriber(std::move(s)) {}
      void notifyDidReInitSessionManagers() override { subscriber.sendNext(rx::Unit()); }
      rx::Subscriber<rx::Unit> subscriber;
    };
    auto listener = std::make_shared<Listener>(s);
    auto hub = weak.lock();
    if (!hub) return rx::Disposable();
    // Held weakly so that a subscription doesn't prolong the bus's life. If it is disposed after
    // the bus has gone, there is nothing to remove and the action does nothing.
    std::weak_ptr<KWNotify> bus = hub->notify();
    bus.lock()->addDelegate(listener, rx::Scheduler::main());
    // The action owns the listener, which keeps it alive until the subscription is disposed. The
    // bus finds the delegate to remove by its address, so this must be the same object that was
    // added.
    return rx::Disposable::action([bus, listener] {
      if (auto live = bus.lock()) live->removeDelegate(listener.get());
    });
  });
}

// Unread counts and the choice to show notifications come from a port that a feature may or may
// not provide. Without it the count is 0 and notifications are not shown, so the script needs no
// case of its own for it.
KWRCTCommentManager::Hooks commentHooks(const Weak& weak) {
  KWRCTCommentManager::Hooks hooks;
  hooks.unreadCount = [weak](uint32_t gameID) -> int64_t {
    auto hub = weak.lock();
    auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
    return comments ? static_cast<int64_t>(comments->unreadCountByRegionAfterRedDotForGameID(gameID)) : 0;
  };
  hooks.shouldShowNotifs = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
    return comments && comments->shouldShowNotifsForGameID(gameID);
  };
  // The game's comment notifications for a signed-in user, the guest login
  // otherwise (the route is for users only).
  hooks.navigateToCommentNotif = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    if (auto ui = hub ? hub->manager<KWUIManager>() : nullptr)
      kw_subscribeEmpty(ui->navigate(kKWCommentNotifRoute, {.gameID = gameID}));
  };
  // The sources are looked up on each call, so a module that calls this again after the session
  // managers were made anew gets the new red-dot manager's signal. Two sources are merged into one
  // signal; with just one, it passes through alone.
  hooks.didUpdate = [weak]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    std::vector<rx::Signal<rx::Unit>> sources;
    if (auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr)
      sources.push_back(comments->didUpdateNotifUnreadCount());
    // The red dot's id is dropped: subscribers learn that something changed and then read the
    // count again.
    if (auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr)
      sources.push_back(redDots->didUpdateRedDotWithUnionOfFilters({KWRedDotManager::gameRedDotFilter()})
                            .map([](const std::string&) { return rx::Unit(); }));
    // With no source at all the signal stays open and silent, where a merge of nothing would have
    // nothing to wait for.
    return sources.empty() ? rx::Signal<rx::Unit>::never() : rx::Signal<rx::Unit>::merge(sources);
  };
  // The signal is made here, but the hub is locked and the listener added only on subscription.
  hooks.didReInitSessionManagers = sessionManagersReInit(weak);
  return hooks;
}

}  // namespace

// Appends the factories of the data modules. Hooks are built when a factory runs, so signals
// picked at that point, such as the channel follow signal, come from the managers present when the
// bridge is made.
void kwAddScriptUIDataModules(platform::script::ScriptBridgeModules& modules, const Weak& weak) {
  auto& list = modules.modules;
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTGameManager>(bridge, gameHooks(weak));
  });
  list.push_back([weak](const BridgeRef& bridge) {
    // The content base URL is passed as a finished string. The module keeps the one that was valid
    // when it was made, and a later change of content host shows up only in a module made after
    // it.
    return std::make_shared<KWRCTWebService>(
        bridge,
        [weak](const KWRCTWebService::Request& request, const platform::Lifetime& until,
               std::function<void(std::optional<json>, const std::string&)> done) {
          sendWebRequest(weak, request, until, std::move(done));
        },
        contentBaseURL());
  });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTLiveManager>(bridge, liveHooks(weak));
  });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTCommentManager>(bridge, commentHooks(weak));
  });
  // The one factory here that needs no hub: its hooks work on the scroll view they are given.
  list.push_back([](const BridgeRef& bridge) {
    KWRCTPullToRefreshManager::Hooks hooks;
    hooks.add = [](platform::ui::ScrollView& scroll, std::function<void()> triggered) {
      kwAddPullToRefresh(scroll, std::move(triggered));
    };
    hooks.has = [](const platform::ui::ScrollView& scroll) { return kwHasPullToRefresh(scroll); };
    hooks.endLoading = [](platform::ui::ScrollView& scroll, bool animated) {
      // A scroll view without the control has no observer, and ending its loading does nothing.
      if (auto* observer = kwPullToRefreshObserver(scroll)) observer->endLoading(animated, [] {});
    };
    return std::make_shared<KWRCTPullToRefreshManager>(bridge, std::move(hooks));
  });
}

}  // namespace tolvan
