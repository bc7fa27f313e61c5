#pragma once
// The demo videos as writeDemoVideo encodes them, kept in the devserver's
// cache folder for the next process: the demo photo library alone holds
// 20 s of 1920 × 1080 with sound and two smaller videos, about a second and
// a half of encoding that every test starting the app as make run does
// would pay again for the same bytes. A file holds one video under a key
// naming what it was made from (the options, the encoder's version and the
// drawing's); one of another key, not whole, whose bytes do not match their
// checksum or that is not an MP4 file is not used, and the next encode
// writes it again (a temporary file renamed into place, so a process that
// starts beside another never reads half a file).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct DemoVideoOptions;

// The key a video of these options is kept under (this machine's encoder
// version included) and the name of its file inside the cache folder.
std::string demoVideoCacheKey(const DemoVideoOptions& options);
std::filesystem::path demoVideoCacheFile(const std::filesystem::path& cacheDir,
                                         const DemoVideoOptions& options);

// The MP4 bytes stored in `file` under `key`; nothing when the file is
// missing, of another key, or damaged.
std::optional<std::string> readDemoVideoCache(const std::filesystem::path& file, const std::string& key);

// Stores the bytes under `key`. A file that cannot be written is only reported.
void writeDemoVideoCache(const std::filesystem::path& file, const std::string& key, std::string_view mp4);

}  // namespace devserver
