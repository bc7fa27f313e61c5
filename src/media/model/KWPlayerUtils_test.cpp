/*
 * Checks the track search on an empty list, a list with sound only and a mixed list.
 */
#include "media/model/KWPlayerUtils.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

TEST(KWPlayerUtilsTest, TheFirstVideoTrackIsFoundAmongAnItemsTracks) {
  using platform::media::AssetTrack;
  using platform::media::PlayerItemTrack;
  const AssetTrack sound{platform::media::kMediaTypeAudio, {}};
  const AssetTrack wide{platform::media::kMediaTypeVideo, {1280, 720}};
  const AssetTrack small{platform::media::kMediaTypeVideo, {640, 360}};
  EXPECT_FALSE(KWPlayerUtils::findVideoAssetTrack({}));
  EXPECT_FALSE(KWPlayerUtils::findVideoAssetTrack({PlayerItemTrack{sound}}));
  // Sound in front shows that other media are skipped; the smaller video behind shows that list
  // order decides.
  EXPECT_EQ(KWPlayerUtils::findVideoAssetTrack(
                {PlayerItemTrack{sound}, PlayerItemTrack{wide}, PlayerItemTrack{small}}),
            wide);
}

}  // namespace
}  // namespace tolvan
