#pragma once
// The video tab's pictures as a person sees them: the live carousel over the
// publisher's live picture (not the app's own stand-in) and every page of
// the top videos' banner over its thumbnail (not the placeholder). Each is
// a question a walkthrough waits on with runUntil.

#include <string>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "videochannel/screens/KWZeltHomeDatasource.h"
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"
#include "videochannel/screens/KWZeltTopVideoSectionHeaderView.h"

namespace tolvan::testing {

// The carousel of live channels shows the downloaded live picture.
inline bool walkthroughLiveBannerPictureShown(const KWZeltHomeDatasource& home) {
  const auto& header = home.liveChannelHeaderView();
  if (!header || !header->currentImage()) return false;
  return header->currentImage() != platform::ui::ImageAssets::shared().named(
                                       KWZeltLiveChannelSectionHeaderView::kLiveThumbnailResource);
}

// Every page of the top videos' banner shows its thumbnail.
inline bool walkthroughTopVideoPicturesShown(const KWZeltHomeDatasource& home) {
  const auto& header = home.topVidHeaderView();
  if (!header || !header->bannerScrollView() || header->bannerScrollView()->bannerViews().empty())
    return false;
  const auto placeholder = header->loadingTopVideoView()->image();
  for (const auto& page : header->bannerScrollView()->bannerViews()) {
    auto* top = dynamic_cast<KWTopVideoBannerView*>(page.get());
    if (!top) continue;
    const auto shown = top->backgroundImg()->image();
    if (!shown || shown == placeholder) return false;
  }
  return true;
}

// What a wait on the two questions above still misses, for its failure
// message: the live picture, or which top-video pages show no thumbnail.
inline std::string walkthroughVideoTabPicturesMissing(const KWZeltHomeDatasource& home) {
  std::string missing;
  if (!walkthroughLiveBannerPictureShown(home))
    missing += home.liveChannelHeaderView() ? "the live banner shows its stand-in; " : "no live banner; ";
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
