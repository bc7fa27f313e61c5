#include "media/model/KWForumVideo.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

TEST(KWForumVideo, ClassifiesLinksAndMakesTheirThumbnails) {
  struct Case {
    const char* url;
    uint32_t type;
    const char* id;     // type 0
    const char* thumb;  // a part of the thumbnail address
  } cases[] = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", 0, "dQw4w9WgXcQ", "/vi/dQw4w9WgXcQ/mqdefault.jpg"},
      {"https://youtu.be/dQw4w9WgXcQ", 0, "dQw4w9WgXcQ", "mqdefault.jpg"},
      // Another query parameter before "v": the id follows "&v=".
      {"https://www.youtube.com/watch?feature=share&v=abcdefghijk", 0, "abcdefghijk", "/vi/abcdefghijk/"},
      // Ten id characters, an upper-case scheme or host: not recognised, so a stream.
      {"https://youtu.be/dQw4w9WgXc", 1, nullptr, "https://youtu.be/dQw4w9WgXc"},
      {"HTTPS://www.youtube.com/watch?v=dQw4w9WgXcQ", 1, nullptr, nullptr},
      {"https://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ", 1, nullptr, nullptr},
      // The service's address form: every "/video/" of the path becomes "/preview/".
      {"https://cdn.test/video/a/video/b.mp4?x=/video/", 1, nullptr,
       "https://cdn.test/preview/a/preview/b.mp4?x=/video/"},
      // No "/video/": the thumbnail is the stream address itself.
      {"https://cdn.test/clips/1.m3u8", 1, nullptr, "https://cdn.test/clips/1.m3u8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto video = KWForumVideo::videoWithURL(c.url);
    EXPECT_EQ(video.type, c.type);
    if (c.type == KWForumVideo::kTypeVideoSite) {
      EXPECT_EQ(video.youtubeIdentifier, c.id);
      EXPECT_FALSE(video.streamURL);
    } else {
      EXPECT_EQ(video.streamURL, c.url);
      EXPECT_FALSE(video.youtubeIdentifier);
    }
    if (c.thumb) {
      ASSERT_TRUE(video.thumbURL);
      EXPECT_NE(video.thumbURL->find(c.thumb), std::string::npos) << *video.thumbURL;
    }
  }
}

TEST(KWForumVideo, MakersHoldTheirArgumentsAndShareableAddresses) {
  const auto stream = KWForumVideo::initWithStreamURL("https://cdn.test/video/1.mp4", std::nullopt);
  EXPECT_EQ(stream.type, 1u);
  EXPECT_FALSE(stream.thumbURL);
  EXPECT_EQ(stream.shareableURL(), "https://cdn.test/video/1.mp4");
  EXPECT_FALSE(KWForumVideo::initWithStreamURL(std::nullopt, std::nullopt).shareableURL());

  const auto site = KWForumVideo::initWithYoutubeIdentifier("dQw4w9WgXcQ", "https://img.test/t.jpg");
  EXPECT_EQ(site.type, 0u);
  EXPECT_EQ(site.thumbURL, "https://img.test/t.jpg");
  ASSERT_TRUE(site.shareableURL());
  EXPECT_NE(site.shareableURL()->find("watch?v=dQw4w9WgXcQ"), std::string::npos);

  KWForumVideo other = stream;
  other.type = 7;
  EXPECT_FALSE(other.shareableURL());
}

}  // namespace
}  // namespace tolvan
