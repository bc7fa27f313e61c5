/*
 * Checks how a forum thread is read from JSON, how its content becomes plain text, and how threads
 * and attachments are compared, hashed, rebuilt through a builder and archived. Good JSON goes
 * through threadFromJSON, which reports a mapping failure and hands back a default thread, while
 * tests that expect a failure call KWJSONAdaptor directly. Threads compare equal by identity
 * alone, so the round-trip tests use kwForumThreadsIdentical or isContentEquivalentTo to look at
 * the contents.
 */
#include "forum/KWForumThread.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumHTMLText.h"
#include "forum/KWForumTestSupport.h"
#include "forum/KWForumThreadList.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;

// A failed mapping is recorded with its description but does not stop the test, since EXPECT is
// not fatal. The caller then works on a default thread, so later failures in the same test may be
// mere consequences of the first.
KWForumThread threadFromJSON(const json& j) {
  auto t = KWJSONAdaptor::modelOfClass<KWForumThread>(j);
  EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().describe());
  return t.ok() ? *t : KWForumThread();
}

// Casts to the clock's own tick and drops whatever is finer. 1700000000.5 has an exact double, so
// the half second reaches the comparison without rounding.
platform::WallTime at(double seconds) {
  return platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(seconds)));
}

// The fixture's first thread is compared field by field, so the data file and the values here have
// to change together.
TEST(KWForumThreadJSON, ReadsTheRecordedThread) {
  const json page = forumTestData("thread_page.json");
  KWForumThread t = threadFromJSON(page["threads"][0]);
  EXPECT_EQ(t.forumID(), 12u);
  EXPECT_EQ(t.threadID(), 9001u);  // "thread_id" wins over "id"
  EXPECT_EQ(t.ownerUserID(), 501u);
  EXPECT_EQ(t.ownerUsername(), "Ada");
  EXPECT_EQ(t.ownerAvatar(), "https://avatar.tolvan.test/501.png");
  EXPECT_EQ(t.createTime(), at(1700000000.5));
  EXPECT_EQ(t.updateTime(), at(1700000100));
  EXPECT_TRUE(t.liked());
  EXPECT_EQ(t.likeCount(), 7u);
  EXPECT_EQ(t.commentCount(), 3u);
  EXPECT_EQ(t.viewCount(), 0u);  // an empty text counts as 0
  EXPECT_TRUE(t.isRecommended());
  EXPECT_EQ(t.title(), "Patch <b>notes</b>");  // titles keep their markup
  // Unlike the title, the content is turned into plain text. A removed tag leaves no space behind,
  // which is how words come to be joined as in "heroesand".
  EXPECT_EQ(t.content(), "New heroesand fixes & more");
  EXPECT_EQ(t.followerCount(), 40u);
  ASSERT_TRUE(t.attachments());
  // The size check has to be fatal, because the lines below index up to element 2.
  ASSERT_EQ(t.attachments()->size(), 3u);
  EXPECT_EQ((*t.attachments())[0], KWForumThreadAttachment::imageWithURL("https://img.tolvan.test/1.png"));
  EXPECT_EQ((*t.attachments())[2].type, "video");
  EXPECT_EQ((*t.attachments())[2].video->downloadVideoURL->absoluteString(),
            "https://v.tolvan.test/video/3.mp4");
  EXPECT_TRUE(t.hasAttachmentsForPreview());
  EXPECT_TRUE(t.hasVideoAttachment());
  EXPECT_FALSE(t.draft());
  EXPECT_FALSE(t.localID());
}

// Both keys feed one property and "thread_id" is preferred. A null "thread_id" counts as missing,
// so the last case falls back to "id" and gives 6. With neither key the id is 0, which
// IdentityForms shows to mean a thread without a server identity.
TEST(KWForumThreadJSON, ThreadIDFromEitherKey) {
  struct Case {
    json j;
    uint64_t id;
  } cases[] = {
      {{{"thread_id", 5}, {"id", 6}}, 5},
      {{{"id", 6}, {"thread_id", 5}}, 5},
      {{{"id", 6}}, 6},
      {json::object(), 0},
      {{{"thread_id", nullptr}, {"id", 6}}, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(threadFromJSON(c.j).threadID(), c.id) << c.j.dump();
  // A count the property cannot hold is a mapping error, never a wrapped value.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumThread>(json{{"thread_id", -1}}).ok());
  // A text that is no number is an error, although an empty text is accepted as 0, as viewCount in
  // the recorded thread shows.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumThread>(json{{"like_count", "many"}}).ok());
  // A number is not turned into text where an address is expected.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumThread>(json{{"author_avatar", 3}}).ok());
}

// Tags and comments vanish without a space, entities are decoded, and text between elements stays,
// even a lone blank or newline. So a line break between "text" and "next" gives "textnext", while
// the two paragraphs give "x\ny" because of the newline in the source, not because they are
// paragraphs. Script text is kept like other text.
TEST(KWForumThreadJSON, ContentIsThePlainTextOfItsHTML) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"<b>bold</b> text<br>next &amp; last", "bold textnext & last"},
      {"a &lt;tag&gt; &#169; &eacute;", "a <tag> \xC2\xA9 \xC3\xA9"},
      {"<!-- hidden --><p>shown</p>", "shown"},
      {"plain words", "plain words"},
      {"<b>a</b> <i>b</i>", "a b"},
      {"<p>x</p>\n<p>y</p>", "x\ny"},
      {"<script>x=1</script>after", "x=1after"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(threadFromJSON(json{{"content", c.html}}).content(), c.text) << c.html;
  // Nothing is loaded: an external entity and a DTD stay text or nothing.
  auto t = threadFromJSON(json{{"content", "<!DOCTYPE x SYSTEM \"http://evil.test/x.dtd\"><p>&xxe;ok</p>"}});
  EXPECT_EQ(t.content(), "&xxe;ok");
  // Beyond the cap the text is kept as it came.
  std::string huge = "<b>" + std::string(kMaxHTMLBytes, 'a') + "</b>";
  // The markup adds 7 characters to kMaxHTMLBytes, so the input is over the cap and keeps its
  // tags.
  EXPECT_EQ(threadFromJSON(json{{"content", huge}}).content(), huge);
  // For empty input the converter gives no text at all, while the table above expects a thread's
  // content to equal "". The mapping has to bridge the two.
  EXPECT_FALSE(kwForumPlainTextFromHTML(""));
}

// The value may be an array or a JSON text that holds one, and both must map to equal lists. A
// value that fits neither costs the thread its attachments but not its other fields.
TEST(KWForumThreadJSON, AttachmentsAsTextOrArray) {
  const json array = json::array({{{"type", "image"}, {"image_url", "https://img.tolvan.test/a.png"}},
                                  {{"type", "link"}, {"link_url", "https://tolvan.test/news"}}});
  auto fromText = threadFromJSON(json{{"attachments", array.dump()}}).attachments();
  auto fromArray = threadFromJSON(json{{"attachments", array}}).attachments();
  ASSERT_TRUE(fromText);
  EXPECT_EQ(fromText, fromArray);
  EXPECT_EQ(fromText->size(), 2u);
  // Text with nulls: pruned before mapping.
  auto pruned = threadFromJSON(json{{"attachments", R"([{"type":"image","image_url":null}])"}}).attachments();
  ASSERT_TRUE(pruned);
  // The attachment itself survives the null and merely has no address.
  EXPECT_FALSE((*pruned)[0].imageURL);
  // None of these give attachments, and the thread is still read.
  for (const json& bad :
       {json("{\"type\":\"image\"}"), json("[{\"type\":"), json(42), json::object(),
        json(R"([{"type": 5, "image_url": []}])"), json(std::string(200, '[') + std::string(200, ']'))}) {
    // The bad values are, in order, a text holding an object, a cut-off text, a number, an object,
    // a text whose element has wrong types, and brackets nested 200 deep. The thread id beside
    // them shows that the rest still maps.
    auto t = KWJSONAdaptor::modelOfClass<KWForumThread>(json{{"attachments", bad}, {"thread_id", 3}});
    ASSERT_TRUE(t.ok()) << bad.dump();
    EXPECT_FALSE(t->attachments()) << bad.dump();
    EXPECT_EQ(t->threadID(), 3u);
  }
}

// Sets nothing but the type, for types that have no maker function.
KWForumThreadAttachment forumAttachmentOfType(std::string type) {
  KWForumThreadAttachment a;
  a.type = std::move(type);
  return a;
}

// A preview needs a picture that does not live on the device, so both local kinds give false. The
// video test goes by kind and counts a link to a video site too. A local video is therefore a
// video without a preview, and an ordinary link is neither.
TEST(KWForumThread, DerivedTestsByAttachment) {
  // It has a file address but no download address, which makes videoWithTrimResult give a
  // "local_video".
  KWVideoTrimResult local;
  local.videoURL = platform::URL::parse("file:///tmp/v.mp4");
  struct Case {
    const char* name;
    KWForumThreadAttachment attachment;
    bool preview, video;
  } cases[] = {
      {"local image", KWForumThreadAttachment::localImageWithKey("k"), false, false},
      {"local video", KWForumThreadAttachment::videoWithTrimResult(local), false, true},
      {"video-site link", KWForumThreadAttachment::linkWithURL("https://youtu.be/dQw4w9WgXcQ"), true, true},
      {"other link", KWForumThreadAttachment::linkWithURL("https://tolvan.test/news"), false, false},
      {"image", KWForumThreadAttachment::imageWithURL("https://img.tolvan.test/a.png"), true, false},
      {"video",
       KWForumThreadAttachment::videoWithDownloadURL(*platform::URL::parse("https://v.tolvan.test/video/1")),
       true, true},
      {"unknown type", forumAttachmentOfType("sticker"), false, false},
  };
  for (const auto& c : cases) {
    KWForumThreadBuilder b(KWForumThreadObjectID(1, 2, false), platform::WallTime{});
    // The list holds just the attachment under test, so the answer cannot come from a neighbour.
    b.attachments = std::vector<KWForumThreadAttachment>{c.attachment};
    KWForumThread t(b);
    EXPECT_EQ(t.hasAttachmentsForPreview(), c.preview) << c.name;
    EXPECT_EQ(t.hasVideoAttachment(), c.video) << c.name;
  }
  // A thread without an attachments list must answer false to both questions.
  EXPECT_FALSE(KWForumThread().hasAttachmentsForPreview());
  EXPECT_FALSE(KWForumThread().hasVideoAttachment());
}

// A trim result with a download address counts as uploaded and gives "video". Without that
// address, or when a sharing result is passed along, the type is "local_video", even if the
// download address is there.
TEST(KWForumThreadAttachment, MakersAndPictures) {
  KWVideoTrimResult uploaded =
      KWVideoTrimResult::withDownloadURL(*platform::URL::parse("https://v.tolvan.test/video/9"));
  KWVideoTrimResult notYet;
  EXPECT_EQ(KWForumThreadAttachment::videoWithTrimResult(uploaded).type, "video");
  EXPECT_EQ(KWForumThreadAttachment::videoWithTrimResult(notYet).type, "local_video");
  EXPECT_EQ(KWForumThreadAttachment::videoWithTrimResult(uploaded, KWVideoSharingResult()).type,
            "local_video");

  // The thumbnail address is derived from the download address: "video" in the path becomes
  // "preview" and the 9 is kept. An uploaded video has no HD picture, and one without a download
  // address has no video thumbnail.
  auto video = KWForumThreadAttachment::videoWithTrimResult(uploaded);
  EXPECT_EQ(video.videoThumbURL()->absoluteString(), "https://v.tolvan.test/preview/9");
  EXPECT_EQ(video.firstThumbURL(), video.videoThumbURL());
  EXPECT_FALSE(video.HDVideoThumbURL());
  EXPECT_FALSE(KWForumThreadAttachment::videoWithTrimResult(notYet).videoThumbURL());

  // The last path part of the short link is the video's id. It is put into the picture address,
  // with mqdefault for the normal thumbnail and hqdefault for the HD one.
  auto link = KWForumThreadAttachment::linkWithURL("https://youtu.be/dQw4w9WgXcQ");
  EXPECT_EQ(link.videoThumbURL()->absoluteString(), "https://img.youtube.com/vi/dQw4w9WgXcQ/mqdefault.jpg");
  EXPECT_EQ(link.HDVideoThumbURL()->absoluteString(), "https://img.youtube.com/vi/dQw4w9WgXcQ/hqdefault.jpg");

  EXPECT_EQ(KWForumThreadAttachment::imageWithURL("https://img.tolvan.test/a.png")
                .firstThumbURL()
                ->absoluteString(),
            "https://img.tolvan.test/a.png");
  // A text that does not parse as a URL still makes an attachment, but one without a thumbnail.
  EXPECT_FALSE(KWForumThreadAttachment::imageWithURL("not a url").firstThumbURL());

  // Two trim results with the same stored fields are the same video.
  EXPECT_EQ(KWForumThreadAttachment::videoWithTrimResult(uploaded),
            KWForumThreadAttachment::videoWithDownloadURL(*uploaded.downloadVideoURL));
}

// Absent fields are left out rather than written as null, so type and address are the whole
// object. Reading it back must give an equal attachment, which means those two carry everything an
// uploaded video needs.
TEST(KWForumThreadAttachment, JSONBothWays) {
  auto video =
      KWForumThreadAttachment::videoWithDownloadURL(*platform::URL::parse("https://v.tolvan.test/video/9"));
  json out;
  KWJSONAdaptor::JSONDictionaryFromModel(video, out);
  EXPECT_EQ(out, (json{{"type", "video"}, {"video_url", "https://v.tolvan.test/video/9"}}));
  auto back = KWJSONAdaptor::modelOfClass<KWForumThreadAttachment>(out);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, video);
  // The device-only fields never go out.
  json local;
  // The key "k" is lost on this way. Device-only attachments survive in an archive instead, which
  // ArchiveRoundTripIsContentEquivalent checks.
  KWJSONAdaptor::JSONDictionaryFromModel(KWForumThreadAttachment::localImageWithKey("k"), local);
  EXPECT_EQ(local, (json{{"type", "local_image"}}));
}

// The title plays no part. For server threads the forum, the thread id and the draft flag decide,
// for local drafts the local id does. Equal threads must hash alike or hashed containers would
// lose them; different hashes for different threads are not demanded here.
TEST(KWForumThread, EqualityIsIdentity) {
  // When a local id is given, the thread and draft arguments are ignored, because the local form
  // of the object id takes the forum and the local id alone.
  auto make = [](uint64_t forum, uint64_t thread, bool draft, std::optional<std::string> local,
                 std::string title) {
    KWForumThreadBuilder b(
        local ? KWForumThreadObjectID::local(forum, *local) : KWForumThreadObjectID(forum, thread, draft),
        platform::WallTime{});
    b.title = std::move(title);
    return KWForumThread(b);
  };
  struct Case {
    const char* name;
    KWForumThread a, b;
    bool equal;
  } cases[] = {
      {"same id, other fields differ", make(1, 2, false, {}, "a"), make(1, 2, false, {}, "b"), true},
      {"draft flags differ", make(1, 2, false, {}, "a"), make(1, 2, true, {}, "a"), false},
      {"forums differ", make(1, 2, false, {}, "a"), make(3, 2, false, {}, "a"), false},
      {"same local draft", make(1, 0, true, "L", "a"), make(1, 0, true, "L", "b"), true},
      {"other local draft", make(1, 0, true, "L", "a"), make(1, 0, true, "M", "a"), false},
      {"local and server", make(1, 0, true, "L", "a"), make(1, 5, true, {}, "a"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    // The comparison runs both ways, since code that first looks at what kind of thread one side
    // is could easily come out asymmetric.
    EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    if (c.equal) EXPECT_EQ(c.a.hash(), c.b.hash()) << c.name;
  }
  // Without a thread id or a local id a thread equals only itself.
  KWForumThread bare;
  // The copy holds the same fields and is still unequal, so a bare thread no longer matches its
  // source once it has been copied into a container.
  KWForumThread copy = bare;
  EXPECT_TRUE(bare == bare);
  EXPECT_FALSE(bare == copy);
  // A local draft whose draft flag was cleared by a page still equals (and hashes as) the draft.
  KWForumThread cleared = make(1, 0, true, "L", "a");
  cleared.setDraft(false);
  EXPECT_EQ(cleared, make(1, 0, true, "L", "a"));
  EXPECT_EQ(cleared.hash(), make(1, 0, true, "L", "a").hash());
}

// Thread id 8 gives the server form with the thread's own draft flag, and thread id 0 the local
// form. Asking for localThreadObjectID skips that choice, and a thread without a local id then
// gets an empty one.
TEST(KWForumThread, IdentityForms) {
  KWForumThread local = KWForumThread::withLocalID("L1");
  EXPECT_TRUE(local.draft());
  // withLocalID is given no forum, so the object id carries forum 0.
  EXPECT_EQ(local.threadObjectID(), KWForumThreadObjectID::local(0, "L1"));
  // Thread id 0 gives the local form, draft true, whatever the thread's own flag.
  KWForumThread read = threadFromJSON(json{{"forum_id", 4}});
  EXPECT_FALSE(read.draft());
  EXPECT_TRUE(read.threadObjectID().draft());
  EXPECT_EQ(threadFromJSON(json{{"forum_id", 4}, {"thread_id", 8}}).threadObjectID(),
            KWForumThreadObjectID(4, 8, false));
  EXPECT_EQ(threadFromJSON(json{{"forum_id", 4}, {"thread_id", 8}}).localThreadObjectID(),
            KWForumThreadObjectID::local(4, ""));
}

// The two literals pin the hash function itself: a change to its field order or mixing fails here,
// where comparing two fresh hashes would still pass. The inequalities show that the draft flag and
// the local id both enter the hash.
TEST(KWForumThreadObjectID, HashIsStableAndFieldBound) {
  // Stored data holds these numbers: they never change between runs or builds.
  EXPECT_EQ(KWForumThreadObjectID(12, 9001, false).hash(), 0xe57398067bf207d1ULL);
  EXPECT_EQ(KWForumThreadObjectID::local(4, "L1").hash(), 0xe36bd98b4890ee52ULL);
  EXPECT_NE(KWForumThreadObjectID(1, 2, true).hash(), KWForumThreadObjectID(1, 2, false).hash());
  EXPECT_NE(KWForumThreadObjectID::local(1, "a").hash(), KWForumThreadObjectID::local(1, "b").hash());
  // An empty local id is still the local form and must not hash like a server id with thread 0 and
  // the draft flag set.
  EXPECT_NE(KWForumThreadObjectID::local(1, "").hash(), KWForumThreadObjectID(1, 0, true).hash());
}

// Two fields are changed on the builder, so the second round trip has to carry values set there as
// well as those read from JSON.
TEST(KWForumThreadBuilder, RoundTripKeepsEveryField) {
  const json page = forumTestData("thread_page.json");
  KWForumThread first = threadFromJSON(page["threads"][0]);
  KWForumThreadBuilder b(first);
  b.ownerTagID = 77;
  b.isFavourite = true;
  KWForumThread tagged(b);
  KWForumThread again{KWForumThreadBuilder(tagged)};
  EXPECT_TRUE(kwForumThreadsIdentical(again, tagged));
  EXPECT_EQ(again.ownerTagID(), 77);
  // The identity comes back through the object id: a local draft comes back a draft, a server thread without
  // a local id.
  KWForumThread local = threadFromJSON(json{{"forum_id", 4}});
  // The thread read here has draft false and thread id 0. Its object id is therefore the local
  // form, whose draft flag is true, and the rebuilt thread takes the flag from there.
  EXPECT_TRUE(KWForumThread(KWForumThreadBuilder(local)).draft());
  // A new builder takes the given time for both times.
  const auto now = at(1700000000);
  KWForumThreadBuilder fresh(KWForumThreadObjectID::local(4, "L"), now);
  EXPECT_EQ(fresh.createTime, now);
  EXPECT_EQ(fresh.updateTime, now);
  EXPECT_FALSE(fresh.title);
}

// The comparison is strict: an absent attachments list differs from an empty one. A null pointer
// stands for nothing to compare with, which a blank builder matches and one with a title does not.
TEST(KWForumThreadBuilder, ContentEquivalence) {
  KWForumThreadBuilder b(KWForumThreadObjectID(1, 2, false), platform::WallTime{});
  b.title = "t";
  b.content = "c";
  KWForumThreadBuilder withEmptyList = b;
  withEmptyList.attachments = std::vector<KWForumThreadAttachment>{};
  EXPECT_FALSE(b.isContentEquivalentTo(&withEmptyList));
  EXPECT_TRUE(b.isContentEquivalentTo(&b));
  KWForumThread thread(b);
  EXPECT_TRUE(b.isContentEquivalentTo(&thread));
  KWForumThreadBuilder emptyTitle = b;
  emptyTitle.title = "";
  EXPECT_FALSE(b.isContentEquivalentTo(&emptyTitle));
  KWForumThreadBuilder blank(KWForumThreadObjectID(1, 2, false), platform::WallTime{});
  // The casts choose between the overloads for a thread and for a builder; a bare nullptr would be
  // ambiguous.
  EXPECT_TRUE(blank.isContentEquivalentTo(static_cast<const KWForumThread*>(nullptr)));
  EXPECT_FALSE(b.isContentEquivalentTo(static_cast<const KWForumThreadBuilder*>(nullptr)));
}

TEST(KWForumThread, ArchiveRoundTripIsContentEquivalent) {
  const json page = forumTestData("thread_page.json");
  KWForumThreadBuilder b(threadFromJSON(page["threads"][0]));
  KWVideoTrimResult trim;
  trim.videoURL = platform::URL::parse("file:///tmp/clip.mp4");
  trim.startTime = 0.5;
  trim.endTime = 4;
  // Dereferencing attachments relies on the recorded thread having a list. The clip and the asset
  // picture added here are device-only kinds, which JSON would not carry.
  b.attachments->push_back(KWForumThreadAttachment::videoWithTrimResult(
      trim, KWVideoSharingResult({1, 2, 3}, "https://up.test/u")));
  b.attachments->push_back(KWForumThreadAttachment::localImageWithAssetIdentifier("ALB/1"));
  KWForumThread draft(b);
  auto data = kwForumArchivedData(draft);
  ASSERT_TRUE(data.ok()) << data.error().describe();
  auto back = kwForumUnarchive<KWForumThread>(*data);
  ASSERT_TRUE(back.ok()) << back.error().describe();
  EXPECT_TRUE(kwForumThreadsIdentical(*back, draft));
  EXPECT_TRUE(b.isContentEquivalentTo(&*back));
  // Not a thread archive: an error, nothing made.
  EXPECT_FALSE(kwForumUnarchive<KWForumThread>(std::vector<uint8_t>{'{', '}'}).ok());
}

}  // namespace
}  // namespace tolvan
