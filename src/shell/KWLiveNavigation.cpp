/*
 * Turns requests to open live content into signals that do their work on subscription. Channels by
 * number or alias and recorded videos differ only in the play object they build and share one path
 * to the picture-in-picture player, while a channel's profile opens as a web page. The hub is held
 * weakly and the UI manager looked up at subscription, so a signal that outlives them completes
 * empty instead of failing. Destinations without a screen log an error and also complete empty, so
 * a caller cannot tell the two cases apart from the signal.
 */
#include "shell/KWLiveNavigation.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "live/KWTVHosts.h"
#include "live/KWTVWebService.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "net/KWServerConfigObj.h"
#include "platform/ui/Screen.h"
#include "shell/KWUIManager.h"
#include "util/KWLog.h"
#include "util/URLUtilities.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// make runs only once the UI manager has been found, and again for each subscription, so no two
// presentations share a play object or its trigger rectangle.
UnitSignal liveNavigationPresent(const std::weak_ptr<KWClientStream>& weakHub,
                                 std::function<std::shared_ptr<KWTVStreamPlayObject>()> make) {
  return UnitSignal::defer([weakHub, make]() -> UnitSignal {
    auto hub = weakHub.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    if (!ui) return UnitSignal::empty();
    auto play = make();
    // Screen bounds are read now, not when the signal was made, so a rotation in between is taken
    // into account.
    play->triggerRectInWindow = KWLiveNavigation::defaultTriggerRect(platform::ui::Screen::main().bounds());
    return ui->presentPIPStreamPlay(play);
  });
}

// What no stack offers yet: the UI manager's line for an unanswered navigation.
UnitSignal notOffered(const char* operation) {
  // Captures the bare pointer, not a copy of the text, so operation must outlive the signal. The
  // callers pass string literals, which do.
  return UnitSignal::defer([operation] {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWUIManager"), operation, KWLogLevelError,
                         "UI Stack does not navigate for %@", std::string(operation));
    return UnitSignal::empty();
  });
}

}  // namespace

// A full-width band 100 points high around the screen's vertical middle, for openings with no
// tapped view to grow from. A 375 × 667 screen gives middle 333.5 and the band from y 283.5 to
// 383.5.
platform::ui::Rect KWLiveNavigation::defaultTriggerRect(const platform::ui::Rect& screenBounds) {
  const double middle = screenBounds.origin.y + screenBounds.size.height / 2;
  return {{0, middle - 50}, {screenBounds.size.width, 100}};
}

std::string KWLiveNavigation::profilePageURL(uint64_t channelID, bool useTestServers) {
  KWTVWebService service([useTestServers] { return useTestServers; });
  const std::string text = service.profileURLForChannelID(channelID);
  auto url = platform::URL::parse(text);
  // An address that does not parse is returned as it is, without the hideNavBar parameter.
  if (!url) return text;
  return kw_URLbyMergingParams(*url, {{"hideNavBar", "true"}}).absoluteString();
}

// Anything but an object, null included, is replaced by an empty object, as a string key cannot be
// set on an array or a plain value. A given categoryID overwrites one in commonProps; without one,
// an existing entry stays.
nlohmann::json KWLiveNavigation::liveScreenProps(const nlohmann::json& commonProps,
                                                 std::optional<uint32_t> categoryID) {
  nlohmann::json props = commonProps.is_object() ? commonProps : nlohmann::json::object();
  if (categoryID) props["categoryID"] = *categoryID;
  return props;
}

UnitSignal KWLiveNavigation::navigateToTolvanTVWithChannelID(uint64_t channelID) const {
  return liveNavigationPresent(hub_, [channelID] {
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->channelID = channelID;
    return play;
  });
}

// The lambda copies the alias, since the caller's string may be gone by the time someone
// subscribes.
UnitSignal KWLiveNavigation::navigateToTolvanTVWithChannelAlias(const std::string& alias) const {
  return liveNavigationPresent(hub_, [alias] {
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->channelAlias = alias;
    return play;
  });
}

UnitSignal KWLiveNavigation::navigateToChannelVODWithChannelID(uint64_t channelID,
                                                               const KWTVPlaybackInfo& video) const {
  return liveNavigationPresent(
      hub_, [channelID, video] { return std::make_shared<KWTVChannelVODPlayObject>(channelID, video); });
}

UnitSignal KWLiveNavigation::navigateToTolvanTVProfileWithChannelID(uint64_t channelID) const {
  // The channel's web profile page in the in-app web screen, from any stack.
  std::weak_ptr<KWClientStream> weakHub = hub_;
  // Captures a copy of the weak pointer instead of this, so the signal stays usable after the
  // navigation object is destroyed. The choice of test servers is likewise read at subscription.
  return UnitSignal::defer([weakHub, channelID]() -> UnitSignal {
    auto hub = weakHub.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    if (!ui) return UnitSignal::empty();
    return ui->navigateToWebViewControllerWithURL(profilePageURL(channelID, imServerUseTest()));
  });
}

UnitSignal KWLiveNavigation::navigateToTolvanLiveHome() const {
  return notOffered("navigateToTolvanLiveHome");
}

UnitSignal KWLiveNavigation::navigateToTolvanLiveCategories() const {
  return notOffered("navigateToTolvanLiveCategories");
}

// The category number is not used: the log line names just the operation.
UnitSignal KWLiveNavigation::navigateToTolvanLiveCategoryID(uint32_t) const {
  return notOffered("navigateToTolvanLiveCategoryID");
}

}  // namespace tolvan
