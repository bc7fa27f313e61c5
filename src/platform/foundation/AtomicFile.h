#pragma once
// Whole-file reads and crash-safe whole-file writes, and the hook through
// which stores report files they had to set aside.
//
// A write goes to a temporary file in the target's folder, is flushed to disk,
// then renamed over the target and the folder entry flushed too: a crash at
// any point leaves either the old file or the new one, never a mix.

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"

namespace platform {

// Cocoa file error codes (kCocoaErrorDomain) used by the file helpers.
inline constexpr int64_t kFileNoSuchFileError = 4;
inline constexpr int64_t kFileReadUnknownError = 256;
inline constexpr int64_t kFileReadNoPermissionError = 257;
inline constexpr int64_t kFileReadCorruptFileError = 259;
inline constexpr int64_t kFileReadNoSuchFileError = 260;
inline constexpr int64_t kFileReadTooLargeError = 263;
inline constexpr int64_t kFileWriteUnknownError = 512;
inline constexpr int64_t kFileWriteNoPermissionError = 513;
inline constexpr int64_t kFileWriteOutOfSpaceError = 640;
// User-info key naming the file an error is about.
inline constexpr const char* kFilePathErrorKey = "NSFilePath";

// Whether stored files are flushed to disk (here, and the stores' databases):
// always, except in a process whose environment has TOLVAN_FILE_SYNC=0 (the
// test build's ctest entries set it: their thousands of files need to survive
// no power cut, and a walkthrough waited on the disk for half as long as it
// computed). A write is atomic either way; only its durability is given up.
bool fileSyncEnabled();

// Replaces `path` with `bytes` atomically; the file gets permission bits `mode`.
// The folder must exist.
Result<void> writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                 mode_t mode = 0644);
Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 mode_t mode = 0644);

// The whole file. A file larger than `maxBytes` is an error
// (kFileReadTooLargeError) and is not read; a missing one is kFileReadNoSuchFileError.
Result<std::vector<uint8_t>> readFile(const std::filesystem::path& path,
                                      size_t maxBytes = std::numeric_limits<size_t>::max());

// True when `error` says the file does not exist.
bool isNoSuchFileError(const Error& error);

// Renames a file that could not be read as what it should be to
// "<name>.corrupt" ("<name>.corrupt.1", ... when that exists), so the next save
// does not destroy what may still be recovered. Returns the new path.
Result<std::filesystem::path> moveAsideCorruptFile(const std::filesystem::path& path);

// Problems found in stored files (a corrupt file set aside, a failed background
// write) that no caller is waiting for. The default handler prints them to
// stderr; stores also keep them as values (e.g. UserDefaults::loadError()).
using StoredFileErrorHandler = std::function<void(const Error&)>;
void setStoredFileErrorHandler(StoredFileErrorHandler handler);  // nullptr restores the default
void reportStoredFileError(const Error& error);

namespace detail {
// Tests only: runs after the temporary file is written and flushed, right before
// the rename, with the temporary file's path.
void setBeforeAtomicRenameHook(std::function<void(const std::filesystem::path&)> hook);
}  // namespace detail

}  // namespace platform
