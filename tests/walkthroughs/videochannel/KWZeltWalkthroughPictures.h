#pragma once
// The video tab's pictures as a person sees them: the live carousel over the
// publisher's live picture (not the app's own stand-in) and every page of
// the top videos' banner over its thumbnail (not the placeholder).

#include <string>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "videochannel/screens/KWZeltHomeDatasource.h"
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"
#include "videochannel/screens/KWZeltTopVideoSectionHeaderView.h"

namespace tolvan::testing {

// What the video tab still misses of its pictures, empty once the live
// carousel shows the downloaded live picture and every page of the top
// videos' banner its thumbnail: the question a walkthrough waits on with
// runUntil, and its failure message.
inline std::string walkthroughVideoTabPicturesMissing(const KWZeltHomeDatasource& home) {
  std::string missing;
  const auto& live = home.liveChannelHeaderView();
  if (!live)
    missing += "no live banner; ";
  else if (!live->currentImage() ||
           live->currentImage() == platform::ui::ImageAssets::shared().named(
                                       KWZeltLiveChannelSectionHeaderView::kLiveThumbnailResource))
    missing += "the live banner shows its stand-in; ";
  const auto& header = home.topVidHeaderView();
  if (!header || !header->bannerScrollView() || header->bannerScrollView()->bannerViews().empty())
    return missing + "no top-video pages";
  const auto placeholder = header->loadingTopVideoView()->image();
  const auto& pages = header->bannerScrollView()->bannerViews();
  for (size_t i = 0; i < pages.size(); ++i) {
    auto* top = dynamic_cast<KWTopVideoBannerView*>(pages[i].get());
    if (!top) continue;
    const auto shown = top->backgroundImg()->image();
    if (!shown || shown == placeholder)
      missing += "top-video page " + std::to_string(i) + " of " + std::to_string(pages.size()) +
                 (shown ? " shows the placeholder; " : " shows nothing; ");
  }
  return missing;
}

}  // namespace tolvan::testing
