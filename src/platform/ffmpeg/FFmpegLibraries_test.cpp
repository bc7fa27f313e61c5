/*
 * Checks the run-time look-up of FFmpeg functions against the same functions linked into the test:
 * equal addresses, calls through the macro, and the abort on an unknown name.
 */
#include "platform/ffmpeg/FFmpegLibraries.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// The test executable links FFmpeg itself: the look-up must find the very
// functions of the libraries the process already has, one per library.
TEST(FFmpegLibrariesTest, FindsEachLibrarysFunctionsAsLinked) {
  // Equal addresses show that opening a library by name gave the copy already loaded, not a second
  // one with its own state.
  EXPECT_EQ(platform::ffmpeg::symbol("avformat_version"), reinterpret_cast<void*>(&avformat_version));
  EXPECT_EQ(platform::ffmpeg::symbol("avcodec_version"), reinterpret_cast<void*>(&avcodec_version));
  EXPECT_EQ(platform::ffmpeg::symbol("avutil_version"), reinterpret_cast<void*>(&avutil_version));
  EXPECT_EQ(platform::ffmpeg::symbol("swscale_version"), reinterpret_cast<void*>(&swscale_version));
  EXPECT_EQ(platform::ffmpeg::symbol("swresample_version"), reinterpret_cast<void*>(&swresample_version));
}

TEST(FFmpegLibrariesTest, CallSiteFormCallsTheFunctionWithItsOwnType) {
  EXPECT_EQ(TOLVAN_FFMPEG(avformat_version)(), avformat_version());
  AVFrame* frame = TOLVAN_FFMPEG(av_frame_alloc)();
  ASSERT_NE(frame, nullptr);
  // av_frame_free takes the pointer's address and nulls it, which the next check relies on.
  TOLVAN_FFMPEG(av_frame_free)(&frame);
  EXPECT_EQ(frame, nullptr);
}

TEST(FFmpegLibrariesTest, MissingFunctionEndsTheProcessNamingIt) {
  // The abort happens in a child process; the pattern is matched against its stderr.
  EXPECT_DEATH(platform::ffmpeg::symbol("tolvan_no_such_ffmpeg_function"),
               "has tolvan_no_such_ffmpeg_function");
}

}  // namespace
