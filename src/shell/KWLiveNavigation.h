#pragma once
// The live navigation entries: a live channel (by id or alias) or a
// channel's recorded video in the picture-in-picture window, the channel's
// profile web page, and the live home, categories and category screens of
// the script UI. Every operation returns a signal that does its work at each
// subscription. Play requests grow out of a full-width band of height 100
// centred on the screen and go to the UI manager's presentPIPStreamPlay
// (only the portal stack presents them; elsewhere the UI manager logs and
// completes). The web page and the script UI screens wait for their
// subsystems: until a stack offers them, the UI manager's "does not
// navigate" line is logged and the signal completes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "live/KWTVContentModels.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;

class KWLiveNavigation {
 public:
  explicit KWLiveNavigation(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  // x 0, y the screen's vertical middle minus 50, the screen's width, height 100.
  static platform::ui::Rect defaultTriggerRect(const platform::ui::Rect& screenBounds);
  // The profile page of a channel with "hideNavBar=true" in its query.
  static std::string profilePageURL(uint64_t channelID, bool useTestServers);
  // The script UI screens' props: the common ones, plus "categoryID" for a category.
  static nlohmann::json liveScreenProps(const nlohmann::json& commonProps,
                                        std::optional<uint32_t> categoryID);

  rx::Signal<rx::Unit> navigateToTolvanTVWithChannelID(uint64_t channelID) const;
  rx::Signal<rx::Unit> navigateToTolvanTVWithChannelAlias(const std::string& alias) const;
  rx::Signal<rx::Unit> navigateToChannelVODWithChannelID(uint64_t channelID,
                                                         const KWTVPlaybackInfo& video) const;
  rx::Signal<rx::Unit> navigateToTolvanTVProfileWithChannelID(uint64_t channelID) const;
  rx::Signal<rx::Unit> navigateToTolvanLiveHome() const;
  rx::Signal<rx::Unit> navigateToTolvanLiveCategories() const;
  rx::Signal<rx::Unit> navigateToTolvanLiveCategoryID(uint32_t categoryID) const;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
