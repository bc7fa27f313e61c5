/*
 * Checks the link operations on fixed texts, then the archive round trip of `KWVideoTrimResult`.
 * The link tests need no setup and compare complete addresses, so a change in host, path or file
 * name shows up. The trim tests register the class first, archive a value, read it back and
 * compare; the last one also works with a real file, because reading back looks at the disk.
 */
#include "media/model/KWVideoLinks.h"

#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "media/model/KWVideoTrimResult.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

// Each row tries one rule of the link pattern: optional scheme and prefix, path form, id length,
// trailing text, letter case or host.
TEST(KWVideoLinks, RecognisesWholeWatchLinks) {
  struct Case {
    const char* text;
    bool link;
  } cases[] = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true},
      {"http://m.youtube.com/watch?v=dQw4w9WgXcQ", true},
      {"youtube.com/watch?v=dQw4w9WgXcQ", true},
      {"https://youtu.be/dQw4w9WgXcQ", true},
      {"https://youtu.be/dQw4w9WgXc", false},   // ten characters
      {"https://youtu.be/dQw4w9WgXcQQ", true},  // the twelfth counts as trailing text
      {"https://www.youtube.com/embed/dQw4w9WgXcQ", true},
      {"https://www.youtube.com/v/dQw4w9WgXcQ?t=3", true},
      {"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ", true},
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ trailing words", false},
      {"HTTPS://www.youtube.com/watch?v=dQw4w9WgXcQ", false},  // case-sensitive
      {"https://www.YouTube.com/watch?v=dQw4w9WgXcQ", false},
      {"https://vimeo.com/watch?v=dQw4w9WgXcQ", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(KWVideoLinks::isYoutubeURL(c.text), c.link) << c.text;
  // The added letters would pass as trailing text, so only the length limit can refuse this text
  // of 28 + 4096 bytes.
  EXPECT_FALSE(KWVideoLinks::isYoutubeURL("https://youtu.be/dQw4w9WgXcQ" +
                                          std::string(KWVideoLinks::kMaxLinkLength, 'x')));
}

// The ids here may have any length and the texts need not be links: "see ?V=up" yields "up", as
// the marker is matched in either case.
TEST(KWVideoLinks, FindsTheVideoID) {
  struct Case {
    const char* text;
    std::optional<std::string> id;
  } cases[] = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10", "dQw4w9WgXcQ"},
      {"https://youtu.be/abc_DEF-123", "abc_DEF-123"},
      {"https://www.youtube.com/V/UPPERcase11", "UPPERcase11"},  // V/ like v/
      {"https://www.youtube.com/embed/xyz", "xyz"},
      {"see ?V=up", "up"},
      {"https://example.test/page", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KWVideoLinks::youtubeIDFromURL(c.text), c.id) << c.text;
}

// Results are dereferenced without a check, since this link is known to hold an id.
TEST(KWVideoLinks, ThumbnailAndWatchAddresses) {
  const char* link = "https://youtu.be/dQw4w9WgXcQ";
  EXPECT_EQ(KWVideoLinks::HDThumbURLFromYoutubeURL(link)->absoluteString(),
            "https://img.youtube.com/vi/dQw4w9WgXcQ/hqdefault.jpg");
  EXPECT_EQ(KWVideoLinks::thumbURLFromYoutubeURL(link)->absoluteString(),
            "https://img.youtube.com/vi/dQw4w9WgXcQ/mqdefault.jpg");
  EXPECT_EQ(KWVideoLinks::youtubeURLFromID("dQw4w9WgXcQ")->absoluteString(),
            "https://www.youtube.com/watch?v=dQw4w9WgXcQ");
  // No id, no thumbnail (rather than one naming "(null)").
  EXPECT_FALSE(KWVideoLinks::HDThumbURLFromYoutubeURL("https://example.test/page"));
  // An empty text ends in the id search, before any address is built.
  EXPECT_FALSE(KWVideoLinks::thumbURLFromYoutubeURL(""));
}

TEST(KWVideoLinks, PreviewOfAnUploadedVideo) {
  auto preview = [](const char* text) {
    return KWVideoLinks::thumbURLFromTolvanVideoURL(platform::URL::parse(text));
  };
  // The query and the fragment must come through unchanged.
  EXPECT_EQ(preview("https://v.tolvan.test/video/7/a.mp4?x=1#f")->absoluteString(),
            "https://v.tolvan.test/preview/7/a.mp4?x=1#f");
  // Both "/video/" segments are replaced, not just the first.
  EXPECT_EQ(preview("https://v.tolvan.test/video/7/video/a.mp4")->absoluteString(),
            "https://v.tolvan.test/preview/7/preview/a.mp4");
  // Without "/video/" the address is the video itself, never a picture.
  EXPECT_FALSE(preview("https://v.tolvan.test/clips/a.mp4"));
  EXPECT_FALSE(KWVideoLinks::thumbURLFromTolvanVideoURL(std::nullopt));
}

// The comparison covers the stored fields only, so it holds whether or not the file in `videoURL`
// exists.
TEST(KWVideoTrimResult, ArchivesItsStoredFieldsAndComparesByThem) {
  KWVideoTrimResult::registerClass();
  KWVideoTrimResult trim;
  trim.videoURL = platform::URL::parse("file:///tmp/clip.mp4");
  trim.downloadVideoURL = platform::URL::parse("https://v.tolvan.test/video/1.mp4");
  // Both times are exact in binary, and the archive must return them without rounding.
  trim.startTime = 1.25;
  trim.endTime = 9.5;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(trim);
  ASSERT_TRUE(data.ok());
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWVideoTrimResult>(
      *data, "KWVideoTrimResult");
  ASSERT_TRUE(back.ok()) << back.error().describe();
  // The first dereference takes the pointer out of the result, the second the object it points to.
  EXPECT_EQ(**back, trim);
  KWVideoTrimResult other = trim;
  other.endTime = 9.75;
  EXPECT_NE(other, trim);
  EXPECT_EQ(KWVideoTrimResult(), KWVideoTrimResult());
}

class KWVideoTrimResultArchiveTest : public platform::testing::PlatformTest {};

// One archive is read twice, with the file present and after its removal, to show that `video`
// comes from the disk and not from the archived data.
TEST_F(KWVideoTrimResultArchiveTest, ReadingBackProbesTheLocalFileAgain) {
  KWVideoTrimResult::registerClass();
  const auto file = platform::appPaths().documents() / "kept.mp4";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(devserver::writeDemoVideoMP4(file, 2, 64, 36));
  KWVideoTrimResult trim;
  trim.videoURL = platform::URL::parse("file://" + file.string());
  trim.startTime = 0.5;
  trim.endTime = 1.5;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(trim);
  ASSERT_TRUE(data.ok());
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWVideoTrimResult>(
      *data, "KWVideoTrimResult");
  ASSERT_TRUE(back.ok());
  ASSERT_TRUE((*back)->video);
  // The probed length is that of the whole file, about 2 seconds, not the kept range of 0.5 to
  // 1.5.
  EXPECT_NEAR((*back)->video->duration(), 2, 0.1);
  // Without a local file (only the uploaded copy, or a file gone): no asset.
  KWVideoTrimResult uploaded =
      KWVideoTrimResult::withDownloadURL(*platform::URL::parse("https://v.test/video/1.mp4"));
  auto again = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWVideoTrimResult>(
      *platform::KeyedArchiver::archivedDataWithRootObject(uploaded), "KWVideoTrimResult");
  // With no `videoURL` stored there is nothing to probe, and reading still succeeds.
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE((*again)->video);
  // `data` stays as archived above; only the file behind its address goes away.
  std::filesystem::remove(file);
  auto gone = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWVideoTrimResult>(
      *data, "KWVideoTrimResult");
  ASSERT_TRUE(gone.ok());
  EXPECT_FALSE((*gone)->video);
  EXPECT_EQ(**gone, trim);  // the stored fields all the same
}

}  // namespace
}  // namespace tolvan
