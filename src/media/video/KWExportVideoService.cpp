/*
 * Exports a chosen stretch of a video to a new local file and reports the outcome through a
 * signal. exportVideo checks the trim result, then its signal takes a fresh file URL from
 * getExportURL and hands the work to transcodeVideo. There the output size goes through three
 * steps in a fixed order: displayed size, limit on the long side, rounding to even numbers. The
 * session's final status becomes a completion call, and that becomes one value or an error on the
 * signal.
 */
#include "media/video/KWExportVideoService.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/media/VideoExportSession.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

// The platform's default text form of a date, in UTC: "2026-12-27 21:30:44 +0000".
std::string dateText(platform::WallTime now) {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  // gmtime_r fills the local tm, so parallel calls share no buffer. It yields UTC, which is why
  // the format can carry a fixed +0000.
  gmtime_r(&t, &tm);
  char buffer[40];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &tm);
  return buffer;
}

}  // namespace

std::optional<platform::URL> KWExportVideoService::fileURLForPath(const std::filesystem::path& path) {
  return platform::URL::parse(
      "file://" + platform::percentEncode(path.string(), platform::CharacterSet::urlPathAllowed()));
}

platform::ui::Size KWExportVideoService::getDisplayResolution(const platform::media::VideoAsset& video) {
  if (video.videoTracks().empty()) return {0, 0};
  const auto& track = video.videoTracks().front();
  const auto& t = track.preferredTransform;
  const double w = track.naturalWidth, h = track.naturalHeight;
  // A rotated track is stored unrotated: 1920x1080 with a=0, b=1, c=-1, d=0 gives |-1080| by
  // |1920|, so 1080x1920. fabs drops the signs that a rotation brings in.
  return {std::fabs(w * t.a + h * t.c), std::fabs(w * t.b + h * t.d)};
}

platform::ui::Size KWExportVideoService::limitVideoSize(platform::ui::Size size) {
  const float width = static_cast<float>(size.width), height = static_cast<float>(size.height);
  if (width <= 0 || height <= 0) return {0, 0};
  const float r = width / height;
  // The longer side is capped and the other follows from the ratio: 1920x1080 becomes 800x450. A
  // square takes the height branch, and min leaves small videos at their size.
  if (width > height) {
    const float w = std::min(width, kMaxSide);
    return {w, w / r};
  }
  const float h = std::min(height, kMaxSide);
  return {r * h, h};
}

platform::ui::Size KWExportVideoService::encodableSize(platform::ui::Size size) {
  // Halving, rounding and doubling gives the nearest even number: 451 becomes 225.5, then 226,
  // then 452. The floor of 2 catches sides that would round to 0.
  auto even = [](double v) { return std::max(2.0, 2 * std::round(v / 2)); };
  return {even(size.width), even(size.height)};
}

std::optional<platform::URL> KWExportVideoService::getExportURL(const std::filesystem::path& rootUserPath) {
  const auto folder = rootUserPath / kExportFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string stamp = dateText(platform::clock().now());
  // The counter makes names unique within this process; a name already on
  // disk (a file of an earlier run) is skipped.
  static std::atomic<uint64_t> counter{0};
  // The stamp has a resolution of one second, so the counter tells names apart within it. This
  // picks a name without creating the file, and gives up after 1000 taken names.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto path = folder / (stamp + " " + std::to_string(++counter));
    if (!std::filesystem::exists(path, ec)) return fileURLForPath(path);
  }
  return std::nullopt;
}

void KWExportVideoService::transcodeVideo(const platform::media::VideoAsset& video, double start,
                                          double duration, const platform::URL& outputURL,
                                          Completion completion) {
  const auto size = encodableSize(limitVideoSize(getDisplayResolution(video)));
  auto session = platform::media::VideoExportSession::create(video);
  session->outputPath = outputURL.path();
  session->timeRangeStart = start;
  session->timeRangeDuration = duration;
  session->settings.width = static_cast<int>(size.width);
  session->settings.height = static_cast<int>(size.height);
  // The session stays alive through its own completion.
  session->exportAsynchronously([session, outputURL, completion = std::move(completion)] {
    using platform::media::ExportSessionStatus;
    switch (session->status()) {
      case ExportSessionStatus::Completed:
        completion(outputURL, std::nullopt);
        break;
      case ExportSessionStatus::Cancelled:
        completion(outputURL, KWErrorUtility::userCancelledError());
        break;
      default:
        // Whatever is not Completed must carry an error, because exportVideo takes a missing one
        // as success; hence the fallback when the session has none.
        completion(outputURL, session->error().value_or(KWErrorUtility::nilResultError()));
        break;
    }
  });
}

rx::Signal<platform::URL> KWExportVideoService::exportVideo(const KWVideoTrimResult& result,
                                                            const std::filesystem::path& rootUserPath) {
  if (!result.video) return rx::Signal<platform::URL>::error(KWErrorUtility::nilParamError());
  if (!std::isfinite(result.startTime) || !std::isfinite(result.endTime) || result.startTime < 0)
    return rx::Signal<platform::URL>::error(KWErrorUtility::nilParamError());
  if (!(result.startTime < result.endTime))
    return rx::Signal<platform::URL>::error(KWErrorUtility::wrongParamError());
  const auto video = *result.video;
  const double start = result.startTime, duration = result.endTime - result.startTime;
  // The block captures copies, so it does not depend on result or rootUserPath outliving this
  // call.
  return rx::Signal<platform::URL>::create(
      [video, start, duration, rootUserPath](const rx::Subscriber<platform::URL>& s) {
        auto url = getExportURL(rootUserPath);
        if (!url) {
          s.sendError(KWErrorUtility::nilResultErrorWithDescription("The export folder cannot be made."));
          return rx::Disposable();
        }
        transcodeVideo(video, start, duration, *url,
                       [s](const platform::URL& out, const std::optional<platform::Error>& e) {
                         if (e) {
                           s.sendError(*e);
                           return;
                         }
                         // The value has to go out before completion, since a completed signal
                         // delivers nothing more.
                         s.sendNext(out);
                         s.sendCompleted();
                       });
        return rx::Disposable();
      });
}

}  // namespace tolvan
