// The video tools against real files: the probe reads length, tracks and a
// stored turn from the header and refuses files outside the app's data; the
// frame maker hands upright pictures to the main loop; the export writes an
// H.264 and AAC MPEG-4 file of the range at the settings' size, and a
// failed or cancelled export leaves no file.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

extern "C" {
#include <libavformat/avformat.h>
}

#include "devserver/DemoPhotoLibrary.h"
#include "platform/foundation/AppPaths.h"
#include "platform/media/VideoAsset.h"
#include "platform/media/VideoExportSession.h"
#include "platform/media/VideoFrameGenerator.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"

namespace platform::media {
namespace {

// Source videos are written under the app's documents folder because VideoAsset refuses files from
// elsewhere. Exported files are read back with libavformat directly, so the checks on them do not
// lean on the platform's own probe.
class VideoToolsTest : public testing::PlatformTest {
 protected:
  // A failed write is only recorded as a test failure here; the path is returned all the same, and
  // the caller's ASSERT on the asset then ends the test.
  std::filesystem::path write(const std::string& name, devserver::DemoVideoOptions o) {
    const auto path = appPaths().documents() / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(devserver::writeDemoVideo(path, o));
    return path;
  }
  static std::string url(const std::filesystem::path& p) { return "file://" + p.string(); }

  // What an exported file holds, read back with libavformat.
  struct Probed {
    std::string videoCodec, audioCodec;
    int width = 0, height = 0, profile = -1, channels = 0, sampleRate = 0;
    double duration = 0;
  };
  // A file that cannot be opened gives the defaults, with empty codec names and profile -1, so the
  // comparisons in the tests fail rather than crash. With several tracks of one kind the last one
  // wins.
  static Probed probe(const std::filesystem::path& p) {
    Probed out;
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, p.c_str(), nullptr, nullptr) < 0) return out;
    avformat_find_stream_info(f, nullptr);
    // The container's length is in microseconds, so 2000000 reads as 2 s.
    out.duration = static_cast<double>(f->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < f->nb_streams; ++i) {
      const auto* c = f->streams[i]->codecpar;
      if (c->codec_type == AVMEDIA_TYPE_VIDEO) {
        out.videoCodec = avcodec_get_name(c->codec_id);
        out.width = c->width;
        out.height = c->height;
        out.profile = c->profile;
      } else if (c->codec_type == AVMEDIA_TYPE_AUDIO) {
        out.audioCodec = avcodec_get_name(c->codec_id);
        out.channels = c->ch_layout.nb_channels;
        out.sampleRate = c->sample_rate;
      }
    }
    avformat_close_input(&f);
    return out;
  }
};

TEST_F(VideoToolsTest, TheProbeReadsLengthTracksAndTheStoredTurn) {
  devserver::DemoVideoOptions wide;
  wide.seconds = 3;
  wide.width = 320;
  wide.height = 180;
  wide.sound = true;
  auto asset = VideoAsset::assetWithURL(url(write("wide.mp4", wide)));
  ASSERT_TRUE(asset);
  EXPECT_NEAR(asset->duration(), 3, 0.1);
  ASSERT_EQ(asset->videoTracks().size(), 1u);
  EXPECT_EQ(asset->videoTracks()[0].naturalWidth, 320);
  EXPECT_EQ(asset->videoTracks()[0].naturalHeight, 180);
  EXPECT_FALSE(asset->videoTracks()[0].preferredTransform.isQuarterTurn());
  EXPECT_TRUE(asset->hasAudio());
  EXPECT_TRUE(asset->isPlayable());

  // Same length and stored size as the wide video; only the turn and the missing sound differ, so
  // the checks below depend on those two.
  devserver::DemoVideoOptions portrait = wide;
  portrait.quarterTurn = true;
  portrait.sound = false;
  auto turned = VideoAsset::assetWithURL(url(write("portrait.mp4", portrait)));
  ASSERT_TRUE(turned);
  // All four values are compared, not just isQuarterTurn, because uprightImage reads the direction
  // of the turn from b.
  EXPECT_EQ(turned->videoTracks()[0].preferredTransform, (TrackTransform{0, 1, -1, 0}));
  EXPECT_FALSE(turned->hasAudio());
}

TEST_F(VideoToolsTest, OnlyTheAppsOwnVideoFilesAreProbed) {
  const auto outside = std::filesystem::temp_directory_path() / "h-outside.mp4";
  // This is a real video, written successfully, so the refusal below comes from where it lies and
  // not from what it holds.
  ASSERT_TRUE(devserver::writeDemoVideoMP4(outside, 1, 64, 36));
  Error error;
  EXPECT_FALSE(VideoAsset::assetWithURL(url(outside), &error));
  EXPECT_EQ(error.domain(), kMediaErrorDomain);
  std::filesystem::remove(outside);
  // Not a video, a missing file, an address of another kind.
  const auto text = appPaths().documents() / "notes.mp4";
  std::filesystem::create_directories(text.parent_path());
  std::ofstream(text) << "not a movie";
  // The last address starts under the documents folder but climbs two levels up through its parent
  // steps. The address itself is printed on failure to tell the four cases apart.
  for (const std::string& u :
       {url(text), url(appPaths().documents() / "gone.mp4"), std::string("https://v.test/a.mp4"),
        url(appPaths().documents() / ".." / ".." / "x")})
    EXPECT_FALSE(VideoAsset::assetWithURL(u)) << u;
}

TEST_F(VideoToolsTest, TheFrameMakerHandsUprightPicturesToTheMainLoop) {
  devserver::DemoVideoOptions portrait;
  portrait.seconds = 2;
  portrait.width = 160;
  portrait.height = 90;
  portrait.quarterTurn = true;
  auto asset = VideoAsset::assetWithURL(url(write("p.mp4", portrait)));
  ASSERT_TRUE(asset);
  auto generator = VideoFrameGenerator::create(*asset);
  generator->appliesPreferredTrackTransform = true;
  // Set before generateImages, which copies both settings for its worker; a later change would
  // affect only the next batch.
  generator->maximumSize = {100, 100};
  std::vector<std::pair<double, std::shared_ptr<ui::Image>>> got;
  // The video lasts 2 s, so the time 5 has no frame. It still gets its call, with null, which is
  // why the wait below can count on three answers.
  generator->generateImages({0, 1, 5},
                            [&](double t, std::shared_ptr<ui::Image> image) { got.emplace_back(t, image); });
  ASSERT_TRUE(runUntil([&] { return got.size() == 3; }));
  // Ends the test before the null pointers would be followed below.
  ASSERT_TRUE(got[0].second && got[1].second);
  EXPECT_EQ(got[0].second->pixelWidth(), 56);  // 90 × 160 turned upright, within 100
  EXPECT_EQ(got[0].second->pixelHeight(), 100);
  // The handler gets the time that was asked for, not the time of the frame found, and the answers
  // come in the order of the request.
  EXPECT_EQ(got[1].first, 1);
  EXPECT_FALSE(got[2].second);  // past the end: no frame

  // A cancelled batch reaches nobody.
  got.clear();
  generator->generateImages({0, 0.5},
                            [&](double t, std::shared_ptr<ui::Image> image) { got.emplace_back(t, image); });
  // Cancelling joins the worker, so whatever it managed to post is already queued. Running the
  // loop afterwards lets those tasks run and find the changed generation; without that run the
  // list would be empty in any case.
  generator->cancelAllImageGeneration();
  runUntilIdle();
  EXPECT_TRUE(got.empty());
}

TEST_F(VideoToolsTest, TheExportWritesTheRangeAsH264AndAACAtTheGivenSize) {
  devserver::DemoVideoOptions o;
  o.seconds = 4;
  o.width = 320;
  o.height = 180;
  o.sound = true;
  auto asset = VideoAsset::assetWithURL(url(write("source.mp4", o)));
  ASSERT_TRUE(asset);
  // The name has no extension, so it gives no hint of the container format.
  const auto out = appPaths().documents() / "exportVideo" / "out";
  std::filesystem::create_directories(out.parent_path());
  VideoExportSettings settings;
  settings.width = 160;
  settings.height = 90;
  std::atomic<bool> cancelled{false};
  // Takes the source from 1 s to 3 s. The call works on this thread and returns when the file is
  // done, so the result can be probed at once; an empty optional means success.
  auto error = exportVideoFile(*asset, 1, 2, out, settings, cancelled);
  ASSERT_FALSE(error) << error->describe();
  const auto p = probe(out);
  EXPECT_EQ(p.videoCodec, "h264");
  EXPECT_EQ(p.profile, 77);  // Main
  EXPECT_EQ(p.width, 160);
  EXPECT_EQ(p.height, 90);
  EXPECT_EQ(p.audioCodec, "aac");
  // The channel count and sample rate were not set above; these are the defaults of
  // VideoExportSettings.
  EXPECT_EQ(p.channels, 2);
  EXPECT_EQ(p.sampleRate, 44100);
  // The tolerance leaves room for whole frames and whole AAC blocks at the ends of the range.
  EXPECT_NEAR(p.duration, 2, 0.2);
  // The picture is the source's: each channel's mean of the exported frame
  // half a second in beside the source's at 1.5 s (a format or plane mixed
  // up on the way to the encoder shifts the colours far beyond the coding).
  auto meanColour = [&](const std::filesystem::path& file, double t) {
    // The value -1 marks a picture that could not be made. The check for at least 0 below catches
    // it; otherwise two failures would compare as equal colours.
    std::array<double, 3> mean{-1, -1, -1};
    auto a = VideoAsset::assetWithURL(url(file));
    if (!a) return mean;
    auto generator = VideoFrameGenerator::create(*a);
    // Brings the 320 × 180 source down to the 160 × 90 of the export, so both means are taken over
    // pictures of the same size.
    generator->maximumSize = {160, 90};
    std::shared_ptr<ui::Image> image;
    bool done = false;
    // The handler writes to locals by reference. If the wait gives up, the generator is destroyed
    // on return, and a task still queued finds its weak pointer empty and does not call the
    // handler.
    generator->generateImages({t}, [&](double, std::shared_ptr<ui::Image> i) { image = i, done = true; });
    if (!runUntil([&] { return done; }) || !image) return mean;
    mean = {0, 0, 0};
    const size_t n = size_t(image->pixelWidth()) * size_t(image->pixelHeight());
    // Takes the low three bytes of each pixel and leaves out the top one, alpha. A pixel
    // 0xff204060 adds 96, 64 and 32, each divided by the pixel count, to the three means.
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) mean[c] += double((image->data()[i] >> (8 * c)) & 0xff) / double(n);
    return mean;
  };
  // The export began at 1 s of the source, so its 0.5 s shows the same moment as 1.5 s there.
  const auto exported = meanColour(out, 0.5), source = meanColour(appPaths().documents() / "source.mp4", 1.5);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(exported[c], 0) << c;
    EXPECT_NEAR(exported[c], source[c], 8) << c;
  }

  // A turned video comes out upright.
  o.quarterTurn = true;
  o.sound = false;
  auto turned = VideoAsset::assetWithURL(url(write("turned.mp4", o)));
  ASSERT_TRUE(turned);
  // The stored 320 × 180 stands upright as 180 × 320; the settings ask for half of that. The same
  // output path is used again, so this export has to replace the earlier file.
  settings.width = 90;
  settings.height = 160;
  ASSERT_FALSE(exportVideoFile(*turned, 0, 1, out, settings, cancelled));
  EXPECT_EQ(probe(out).width, 90);
  EXPECT_EQ(probe(out).height, 160);
}

TEST_F(VideoToolsTest, AFailedOrCancelledExportLeavesNoFile) {
  devserver::DemoVideoOptions o;
  o.seconds = 2;
  o.width = 160;
  o.height = 90;
  auto asset = VideoAsset::assetWithURL(url(write("s.mp4", o)));
  ASSERT_TRUE(asset);
  const auto out = appPaths().documents() / "out.mp4";
  // Stays false throughout, so the first two exports fail for their own reasons and not through
  // cancelling.
  std::atomic<bool> cancelled{false};
  VideoExportSettings odd;
  odd.width = 161;
  odd.height = 90;
  EXPECT_TRUE(exportVideoFile(*asset, 0, 1, out, odd, cancelled));  // the encoder takes even sizes only
  EXPECT_FALSE(std::filesystem::exists(out));
  VideoExportSettings settings;
  settings.width = 160;
  settings.height = 90;
  // The source is 2 s long and the range starts at 5 s.
  EXPECT_TRUE(exportVideoFile(*asset, 5, 1, out, settings, cancelled));  // past the end: no picture
  EXPECT_FALSE(std::filesystem::exists(out));

  auto session = VideoExportSession::create(*asset);
  session->outputPath = out;
  session->timeRangeDuration = 2;
  session->settings = settings;
  bool done = false;
  session->exportAsynchronously([&] { done = true; });
  // The main loop has not run since the export began, so the completion, which runs there, is
  // still to come. It has to arrive for a cancelled export too, or the wait below fails.
  session->cancelExport();
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_EQ(session->status(), ExportSessionStatus::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace platform::media
