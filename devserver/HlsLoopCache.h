#pragma once
// The HLS streams' encoded loops (HlsStreams), kept in the devserver's cache
// folder for the next process: a loop at 1080 lines is 48 pictures of
// 1920 × 1080 through libx264, paid again by every test process that plays a
// live stream, a recording or a clip, for the same packets each time. A
// file holds one height's loop under a key naming what it was made from (the
// size, the loop's timing, the encoder and its version, the drawing), with a
// SHA-256 of its contents; one of another key, not whole, whose checksum
// fails or whose numbers do not make a loop is not used, and the next
// encode writes it again (a temporary file renamed into place).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct HlsLoopPacket {
  std::string data;
  int64_t index = 0;  // frame number within the loop
  bool key = false;

  bool operator==(const HlsLoopPacket&) const = default;
};

// A loop as the encoder left it: its stream's parameters (FFmpeg's numbers
// of the codec and picture format) and its packets by segment.
struct HlsLoopData {
  int codecId = 0;
  int pixelFormat = 0;
  int width = 0;
  int height = 0;
  int profile = 0;
  int level = 0;
  std::string extradata;
  std::vector<std::vector<HlsLoopPacket>> segments;

  bool operator==(const HlsLoopData&) const = default;
};

// The loop stored in `file` under `key`, which must have `segments`
// segments of at most `framesPerSegment` packets each; nothing when the
// file is missing, of another key, or damaged.
std::optional<HlsLoopData> readHlsLoopCache(const std::filesystem::path& file, const std::string& key,
                                            int segments, int framesPerSegment);

// Stores the loop under `key`. A file that cannot be written is only reported.
void writeHlsLoopCache(const std::filesystem::path& file, const std::string& key, const HlsLoopData& loop);

}  // namespace devserver
