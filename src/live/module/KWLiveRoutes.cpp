/*
 * Adds the live routes, each with a handler that captures the hub weakly and looks up what it
 * needs when the route is opened. The channel and recording routes build a play object and share
 * one function that presents it through the UI manager; the profile route builds a URL and goes on
 * to the web link route; the home, categories and category routes ask the script host for a
 * component screen. Without the hub, the first three answer with the nil-result error and the
 * script screens are null.
 */
#include "live/module/KWLiveRoutes.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "live/KWLiveRoutes.h"
#include "live/KWTVWebService.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "net/KWServerConfigObj.h"
#include "platform/ui/Screen.h"
#include "ports/KWScriptHost.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"
#include "util/URLUtilities.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using Hub = std::weak_ptr<KWClientStream>;

UnitSignal play(const Hub& weak, std::shared_ptr<KWTVStreamPlayObject> object) {
  auto hub = weak.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui) return UnitSignal::error(KWErrorUtility::nilResultError());
  // This must come before the next line, which gives the object away.
  object->triggerRectInWindow = kwLiveTriggerRect(platform::ui::Screen::main().bounds());
  return ui->presentPIPStreamPlay(std::move(object));
}

// The bundle's modules of the live screens (live.js).
constexpr const char* kLiveRoutesHomeModule = "TarpoMainProvider";
constexpr const char* kLiveRoutesCategoriesModule = "TarpoRegionProvider";
constexpr const char* kLiveRoutesCategoryModule = "KWLiveCategoryProvider";

// A script module of the live screens, as the script host's component
// screen, its bar's title the phrase `titleKey`.
std::shared_ptr<platform::ui::ViewController> liveScreen(const Hub& weak, const std::string& module,
                                                         std::optional<uint32_t> categoryID,
                                                         const char* titleKey) {
  auto hub = weak.lock();
  auto screens = hub ? hub->ports().find<KWScriptScreens>() : nullptr;
  if (!screens) return nullptr;
  auto props = kwLiveScreenProps(screens->commonProps(), categoryID);
  // Set after the common properties, so it replaces an entry of the same name among them.
  props["titleKey"] = titleKey;
  return screens->makeComponentScreen(module, std::move(props));
}

}  // namespace

// A band across the full width, 100 high and centred on the screen's height. Bounds of 390 x 844
// at the origin have their middle at 422, so the band starts at y 372 and ends at 472.
platform::ui::Rect kwLiveTriggerRect(const platform::ui::Rect& screenBounds) {
  const double middle = screenBounds.origin.y + screenBounds.size.height / 2;
  return {{0, middle - 50}, {screenBounds.size.width, 100}};
}

std::string kwLiveProfilePageURL(uint64_t channelID, bool useTestServers) {
  // The service takes its switch as a function; this one returns the argument, so the caller's
  // choice counts here and not the global setting.
  KWTVWebService service([useTestServers] { return useTestServers; });
  const std::string text = service.profileURLForChannelID(channelID);
  auto url = platform::URL::parse(text);
  // Text that does not parse as a URL is returned as it is, without the added parameter.
  if (!url) return text;
  return kw_URLbyMergingParams(*url, {{"hideNavBar", "true"}}).absoluteString();
}

nlohmann::json kwLiveScreenProps(const nlohmann::json& commonProps, std::optional<uint32_t> categoryID) {
  // Anything that is not an object is replaced by an empty one, because nlohmann::json throws when
  // a string key is set on an array or a number.
  nlohmann::json props = commonProps.is_object() ? commonProps : nlohmann::json::object();
  // The test is whether there is a value, so category 0 is written too. Common properties {"a": 1}
  // with category 7 give {"a": 1, "categoryID": 7}.
  if (categoryID) props["categoryID"] = *categoryID;
  return props;
}

void kwAddLiveRoutes(KWRoutes& routes, const Hub& hub) {
  routes.add(kKWLiveChannelRoute,
             [hub](const KWLiveChannelParams& params) {
               auto object = std::make_shared<KWTVChannelPlayObject>();
               object->channelID = params.channelID;
               object->channelAlias = params.channelAlias;
               return play(hub, std::move(object));
             },
             {.fromJSON = KWJSONFields<KWLiveChannelParams>()
                              .field("channelID", &KWLiveChannelParams::channelID)
                              .field("channelAlias", &KWLiveChannelParams::channelAlias)});
  // Added without a JSON reader, as is the profile route; only the channel and category routes
  // name fields to be read from JSON.
  routes.add(kKWLiveVODRoute, [hub](const KWLiveVODParams& params) {
    return play(hub, std::make_shared<KWTVChannelVODPlayObject>(params.channelID, params.video));
  });
  routes.add(kKWLiveProfileRoute, [hub](const KWLiveProfileParams& params) {
    auto h = hub.lock();
    auto ui = h ? h->manager<KWUIManager>() : nullptr;
    if (!ui) return UnitSignal::error(KWErrorUtility::nilResultError());
    // The test-server switch is read each time a profile is opened, so a change applies from the
    // next one on.
    return ui->navigate(kKWWebLinkRoute, {.url = kwLiveProfilePageURL(params.channelID, imServerUseTest())});
  });
  routes.addScreen(kKWLiveHomeRoute, [hub](const KWNoParams&) {
    return liveScreen(hub, kLiveRoutesHomeModule, std::nullopt, "ky_live_home_title");
  });
  routes.addScreen(kKWLiveCategoriesRoute, [hub](const KWNoParams&) {
    return liveScreen(hub, kLiveRoutesCategoriesModule, std::nullopt, "ky_live_categories_title");
  });
  // Unlike the channel route's two fields, categoryID is marked as required when the parameters
  // come from JSON.
  routes.addScreen(
      kKWLiveCategoryRoute,
      [hub](const KWLiveCategoryParams& params) {
        return liveScreen(hub, kLiveRoutesCategoryModule, params.categoryID, "ky_live_category_title");
      },
      {.fromJSON = KWJSONFields<KWLiveCategoryParams>().field("categoryID", &KWLiveCategoryParams::categoryID,
                                                              KWJSONField::Required)});
}

}  // namespace tolvan
