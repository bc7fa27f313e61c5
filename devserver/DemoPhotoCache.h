#pragma once
// The demo photographs as DemoPhotos made them (each source decoded, scaled
// three ways and encoded again: about a third of a second of every test
// process in the sanitizer build), kept as one file in the devserver's cache
// folder for the next process. The file names what it was made from (the
// source files' paths, sizes and modification times, and the sizes and
// quality it was made at); one made from anything else, or that does not
// parse, is not used, and the next load writes it again.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DemoPhotos.h"

namespace devserver {

// The file's name inside the cache folder.
inline constexpr const char* kDemoPhotoCacheFile = "demo-photos.bin";

// The sets stored in `file` when it was made from `key`; nothing when it is
// missing, of another key, or not whole.
std::optional<std::vector<DemoPhotos::Set>> readDemoPhotoCache(const std::filesystem::path& file,
                                                               const std::string& key);

// Stores the sets under `key` (a temporary file renamed into place). A file
// that cannot be written is only reported.
void writeDemoPhotoCache(const std::filesystem::path& file, const std::string& key,
                         const std::vector<DemoPhotos::Set>& sets);

}  // namespace devserver
