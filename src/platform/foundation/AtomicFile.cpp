/*
 * Reads and writes whole files, turning errno values into Cocoa-style errors that carry the path
 * and the POSIX cause. A write goes to a temporary file beside the target, is synced and closed,
 * and then renamed over it, so a reader finds either the old content or the new. Reads are capped
 * in size and accept regular files only. The error handler and the rename hook share one mutex and
 * are called outside it.
 */
#include "platform/foundation/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

std::mutex gHookMutex;
StoredFileErrorHandler gErrorHandler;
std::function<void(const std::filesystem::path&)> gBeforeRename;

Error fileError(int64_t code, const std::filesystem::path& path, int err, std::string_view what) {
  nlohmann::json info = {
      {kFilePathErrorKey, path.string()},
      {kLocalizedDescriptionKey,
       std::string(what) + " \"" + path.filename().string() + "\": " + (err ? std::strerror(err) : "failed")},
  };
  // With err 0 there is no system cause, so the underlying error is left out and the text ends in
  // "failed".
  if (err) info[kUnderlyingErrorKey] = {{"domain", kPOSIXErrorDomain}, {"code", err}};
  return Error(kCocoaErrorDomain, code, info);
}

Error writeError(const std::filesystem::path& path, int err) {
  int64_t code = kFileWriteUnknownError;
  if (err == EACCES || err == EPERM || err == EROFS) code = kFileWriteNoPermissionError;
  if (err == ENOSPC || err == EDQUOT) code = kFileWriteOutOfSpaceError;
  if (err == ENOENT) code = kFileNoSuchFileError;
  return fileError(code, path, err, "Could not write");
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Gives up ownership: the destructor then sees -1 and does not close the descriptor again.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// write may take only part of the data: if 100 bytes are asked and 60 taken, the loop goes on with
// the last 40. An interrupted call is retried.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void syncFolder(const std::filesystem::path& folder) {
  if (!fileSyncEnabled()) return;
  // Makes the rename itself durable; a failure here cannot undo it, so it is not reported.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

bool fileSyncEnabled() {
  static const bool enabled = [] {
    // Only the exact value "0" turns syncing off, and the variable is read once per process.
    const char* value = std::getenv("TOLVAN_FILE_SYNC");
    return !(value && std::string_view(value) == "0");
  }();
  return enabled;
}

Result<void> writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                 mode_t mode) {
  const auto folder = path.parent_path();
  std::string pattern = (folder / path.filename()).string();
  // For /d/a.json the pattern becomes /d/.a.json.tmp-XXXXXX, and mkostemp replaces the X's with a
  // unique ending. It must stay in the target's folder because rename cannot cross file systems.
  pattern.insert(pattern.size() - path.filename().native().size(), 1, '.');
  pattern.append(".tmp-XXXXXX");
  Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.get() < 0) return writeError(path, errno);
  const std::filesystem::path temp = pattern;
  // Takes the error by value, so errno is read before unlink can change it.
  auto fail = [&](int err) -> Result<void> {
    ::unlink(temp.c_str());
    return writeError(path, err);
  };
  // mkostemp creates the file with mode 0600; fchmod then sets the exact mode, unaffected by the
  // umask.
  if (::fchmod(fd.get(), mode) != 0) return fail(errno);
  if (!writeAll(fd.get(), bytes.data(), bytes.size())) return fail(errno);
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (fileSyncEnabled() && ::fsync(fd.get()) != 0) return fail(errno);
  // Closed by hand because close can still report a write error, which the destructor would
  // ignore.
  if (::close(fd.release()) != 0) return fail(errno);
  {
    std::function<void(const std::filesystem::path&)> hook;
    {
      std::lock_guard lock(gHookMutex);
      hook = gBeforeRename;
    }
    if (hook) hook(temp);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  syncFolder(folder);
  return {};
}

Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  return writeFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), mode);
}

Result<std::vector<uint8_t>> readFile(const std::filesystem::path& path, size_t maxBytes) {
  auto readError = [&](int err) {
    int64_t code = kFileReadUnknownError;
    if (err == ENOENT || err == ENOTDIR) code = kFileReadNoSuchFileError;
    if (err == EACCES || err == EPERM) code = kFileReadNoPermissionError;
    return fileError(code, path, err, "Could not read");
  };
  // Non-blocking so that a FIFO in the file's place cannot hang the reader; it is refused below.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return readError(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return readError(errno);
  // Anything but a regular file, a FIFO or device included, is reported with EISDIR.
  if (!S_ISREG(st.st_mode)) return readError(EISDIR);
  const auto tooLarge = [&] { return fileError(kFileReadTooLargeError, path, EFBIG, "Too large to read"); };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();

  std::vector<uint8_t> out;
  // The size is only a hint for the allocation; the loop reads to the real end of the file.
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return readError(errno);
    }
    if (n == 0) break;
    // Exactly maxBytes is still accepted: with a limit of 10, ten bytes pass and an eleventh
    // fails.
    if (out.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();  // grew while reading
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

bool isNoSuchFileError(const Error& error) {
  // Reading and writing report a missing file with different codes, so both count.
  return error.domain() == kCocoaErrorDomain &&
         (error.code() == kFileReadNoSuchFileError || error.code() == kFileNoSuchFileError);
}

Result<std::filesystem::path> moveAsideCorruptFile(const std::filesystem::path& path) {
  std::filesystem::path target = path.string() + ".corrupt";
  // Earlier copies are kept: x.corrupt is tried first, then x.corrupt.1, x.corrupt.2 and so on.
  for (int i = 1; std::filesystem::exists(target) && i < 1000; ++i) {
    target = path.string() + ".corrupt." + std::to_string(i);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) return writeError(path, errno);
  syncFolder(path.parent_path());
  return target;
}

void setStoredFileErrorHandler(StoredFileErrorHandler handler) {
  std::lock_guard lock(gHookMutex);
  gErrorHandler = std::move(handler);
}

void reportStoredFileError(const Error& error) {
  StoredFileErrorHandler handler;
  {
    std::lock_guard lock(gHookMutex);
    // Copied out so that the handler runs unlocked and may itself call setStoredFileErrorHandler
    // without deadlock.
    handler = gErrorHandler;
  }
  if (handler) {
    handler(error);
  } else {
    std::fprintf(stderr, "stored file error: %s\n", error.describe().c_str());
  }
}

namespace detail {
void setBeforeAtomicRenameHook(std::function<void(const std::filesystem::path&)> hook) {
  std::lock_guard lock(gHookMutex);
  gBeforeRename = std::move(hook);
}
}  // namespace detail

}  // namespace platform
