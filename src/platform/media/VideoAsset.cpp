/*
 * Turns what FFmpeg's demuxer reports about a media file into a VideoAsset. Both entry points open
 * a MediaInput, from a checked path or from bytes, and hand it to VideoAssetProbe::read, which
 * walks the streams and converts their times to seconds. The helpers map unknown or unusable
 * values to 0 seconds or to the identity transform, so odd metadata does not by itself refuse a
 * file.
 */
#include "platform/media/VideoAsset.h"

#include <cmath>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/media/MediaFetcher.h"
#include "platform/media/MediaInput.h"
#include "platform/media/StreamDecoder.h"

namespace platform::media {

namespace {

double videoAssetSeconds(int64_t value, AVRational base) {
  // Unknown times and a zero denominator give 0 rather than a division by zero; 180000 in a base
  // of 1/90000 gives 2 s.
  if (value == AV_NOPTS_VALUE || base.den == 0) return 0;
  const double s = static_cast<double>(value) * base.num / base.den;
  return std::isfinite(s) ? s : 0;
}

// The display matrix's turn, clockwise, as the 2 × 2 transform (whole quarter turns only).
TrackTransform transformOf(const AVStream* stream) {
  size_t size = 0;
  const uint8_t* matrix = TOLVAN_FFMPEG(av_stream_get_side_data)(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
  if (!matrix || size < 9 * sizeof(int32_t)) return {};
  const double rotation = TOLVAN_FFMPEG(av_display_rotation_get)(reinterpret_cast<const int32_t*>(matrix));
  // A matrix with a zero scale gives NaN, which lround could not turn into a usable number.
  if (!std::isfinite(rotation)) return {};
  // FFmpeg's angle is counterclockwise, hence the minus sign. An angle of 90 gives -1, which
  // becomes 3 once 4 is added, so `turn` counts clockwise quarter turns from 0 to 3.
  long turn = std::lround(-rotation / 90.0) % 4;
  if (turn < 0) turn += 4;
  switch (turn) {
    case 1:
      return {0, 1, -1, 0};
    case 2:
      return {-1, 0, 0, -1};
    case 3:
      return {0, -1, 1, 0};
    default:
      return {};
  }
}

}  // namespace

struct VideoAssetProbe {
  static std::optional<VideoAsset> read(const MediaInput& input, Error* error) {
    const AVFormatContext* f = input.format();
    VideoAsset asset;
    const double fileStart =
        f->start_time == AV_NOPTS_VALUE ? 0 : videoAssetSeconds(f->start_time, {1, AV_TIME_BASE});
    double longest = 0;
    for (unsigned i = 0; i < f->nb_streams; ++i) {
      const AVStream* st = f->streams[i];
      const AVCodecParameters* p = st->codecpar;
      if (p->codec_type == AVMEDIA_TYPE_AUDIO) asset.hasAudio_ = true;
      // Cover art is stored as a video stream holding one attached picture, so it must not count
      // as a track.
      if (p->codec_type != AVMEDIA_TYPE_VIDEO || (st->disposition & AV_DISPOSITION_ATTACHED_PIC)) continue;
      if (p->width <= 0 || p->height <= 0) continue;
      if (p->width > MediaInput::kMaxSide || p->height > MediaInput::kMaxSide) {
        if (error)
          *error =
              Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The video is larger than allowed.");
        return std::nullopt;
      }
      VideoTrack track;
      track.naturalWidth = p->width;
      track.naturalHeight = p->height;
      track.preferredTransform = transformOf(st);
      // Stream times need not begin at 0, so the start is counted from the file's own: 2.5 s in a
      // file starting at 2 s gives 0.5.
      track.timeRangeStart = std::max(0.0, videoAssetSeconds(st->start_time, st->time_base) - fileStart);
      track.timeRangeDuration = std::max(0.0, videoAssetSeconds(st->duration, st->time_base));
      longest = std::max(longest, track.timeRangeStart + track.timeRangeDuration);
      asset.videoTracks_.push_back(track);
    }
    double duration = f->duration == AV_NOPTS_VALUE ? 0 : videoAssetSeconds(f->duration, {1, AV_TIME_BASE});
    if (duration <= 0) duration = longest;
    // A length past a day is no clip of this app: treat it as unknown.
    asset.duration_ = duration > 0 && duration < 86400 ? duration : 0;
    // Needs the final length set above: in a 10 s asset, a track starting at 0.5 with no length of
    // its own gets 9.5. With the asset's length unknown it stays 0.
    for (auto& t : asset.videoTracks_)
      if (t.timeRangeDuration <= 0) t.timeRangeDuration = std::max(0.0, asset.duration_ - t.timeRangeStart);
    return asset;
  }
};

std::optional<VideoAsset> VideoAsset::assetWithURL(const std::string& fileURL, Error* error) {
  auto path = localMediaPath(fileURL);
  if (!path) {
    if (error)
      *error = Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable,
                                "Only the app's own files are read.");
    return std::nullopt;
  }
  Error e;
  auto input = MediaInput::openFile(*path, e);
  if (!input) {
    if (error) *error = e;
    return std::nullopt;
  }
  auto asset = VideoAssetProbe::read(*input, error);
  if (asset) {
    asset->url_ = fileURL;
    asset->path_ = *path;
  }
  return asset;
}

std::optional<VideoAsset> VideoAsset::assetWithBytes(std::string bytes, Error* error) {
  Error e;
  auto input = MediaInput::openBytes(std::move(bytes), e);
  if (!input) {
    if (error) *error = e;
    return std::nullopt;
  }
  // No path is set here, and exportInto in VideoExportSession.cpp refuses an asset without one.
  return VideoAssetProbe::read(*input, error);
}

VideoAsset VideoAsset::makeForTesting(double duration, std::vector<VideoTrack> tracks) {
  VideoAsset asset;
  asset.duration_ = duration;
  asset.videoTracks_ = std::move(tracks);
  return asset;
}

VideoAsset VideoAsset::withPathForTesting(VideoAsset asset, std::filesystem::path path) {
  asset.path_ = std::move(path);
  return asset;
}

}  // namespace platform::media
