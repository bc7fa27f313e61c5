#pragma once
// Live HLS streams of generated moving pictures. At first use of a height the
// devserver encodes a short loop (kLoopSegments segments of kSegmentSeconds,
// kFramesPerSecond) with FFmpeg's own encoder; the encoded packets are kept
// for the whole process, so every devserver a test run starts shares them.
// Serving only re-muxes the packets of one segment into MPEG-TS with
// timestamps that keep counting, so the looped stream never jumps back.
//
// The loops are kept in the devserver's cache folder too (HlsLoopCache), so
// a later process reads them back instead of encoding again.
//
// Routes (GET, on every HTTP listener):
//   /hls/<channel>/<height>.m3u8      a live playlist: a window of
//                                     kWindowSegments, sliding with the
//                                     platform clock (a test's manual clock
//                                     holds it still)
//   /hls/<channel>/<height>/<seq>.ts  segment <seq>
//   /vod/<video>/<height>.m3u8        the loop over kVodSegments (an hour, as
//                                     long as the demo recordings say they
//                                     are), with an end tag
//   /vod/<video>/<height>/<seq>.ts
//   /clip/<video>/<height>.m3u8       kClipSegments of the loop, with an end
//                                     tag: a stream that plays to its end
//   /clip/<video>/<height>/<seq>.ts
// Heights: 360 (640 × 360), 720 (1280 × 720), 1080 (1920 × 1080). The
// picture is a gradient with a bright square that moves every frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devserver/HlsLoopCache.h"

struct AVFrame;

namespace devserver {

class DevServer;

class HlsStreams {
 public:
  static constexpr int kFramesPerSecond = 12;
  static constexpr int kSegmentSeconds = 1;
  static constexpr int kLoopSegments = 4;
  static constexpr int kWindowSegments = 4;
  static constexpr int kVodSegments = 3600;
  static constexpr int kClipSegments = 2;

  static void install(DevServer& server);

  // Width for a served height, or nothing for a height not offered.
  static std::optional<int> widthForHeight(int height);
  // The encoded loop of a height as kept in `cacheDir` (encoded and stored
  // there when it holds none that reads back; encoded afresh when `cacheDir`
  // is empty), or nothing for a height not offered or a failed encode.
  static std::optional<HlsLoopData> loadLoop(const std::filesystem::path& cacheDir, int height);
  // The MPEG-TS bytes of segment `sequence` of a height (empty for an unknown height).
  static std::string segment(int height, uint64_t sequence);
  // The live playlist whose first segment is `firstSequence`.
  static std::string livePlaylist(int height, uint64_t firstSequence);
  // Draws picture `n` of the moving test picture into a YUV 4:2:0 frame
  // (the uploaded forum video uses it too).
  static void drawFrame(AVFrame& frame, int n);
};

}  // namespace devserver
