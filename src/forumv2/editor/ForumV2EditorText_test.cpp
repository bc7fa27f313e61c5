// An edit as the server takes it, and the length rules a send checks: the
// placeholders of pictures and mentions in text order, escaped typed
// braces, and the title and content limits counted in user-perceived
// characters of the payload as sent.
#include <gtest/gtest.h>

#include <filesystem>

#include "forumv2/ForumV2Payloads.h"
#include "forumv2/editor/ForumV2EditorText.h"
#include "forumv2/editor/ForumV2PayloadError.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttachment.h"
#include "ui/UITestFixture.h"
#include "util/ui/KWTextBinding.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;

// Builds editor text: "[img]" is a picture, "@name" a mention (with its binding).
struct EditorTextBuilder {
  AttributedString text;
  std::vector<std::shared_ptr<KWTextBinding>> bindings;
  std::vector<std::shared_ptr<platform::ui::TextAttachment>> pictures;
  EditorTextBuilder& plain(const std::string& s) {
    text.append(AttributedString(s));
    return *this;
  }
  // Every call makes a new attachment object, so two pictures in a row stay two items; runs are
  // joined by object identity.
  EditorTextBuilder& picture() {
    pictures.push_back(std::make_shared<platform::ui::TextAttachment>());
    text.append(AttributedString::withAttachment(pictures.back()));
    return *this;
  }
  EditorTextBuilder& mention(const std::string& name) {
    // Taken before the append, so the binding covers exactly the new text, its "@" included.
    const uint32_t at = text.length();
    text.append(AttributedString("@" + name));
    // The builder shares ownership of each binding, so they live at least as long as the builder
    // that holds the text.
    bindings.push_back(std::make_shared<KWTextBinding>(std::make_shared<int>(0)));
    kwSetTextBinding(text, {at, text.length() - at}, bindings.back());
    return *this;
  }
};

TEST(ForumV2EditorTextTest, ItemsBecomeNumberedPlaceholdersInTextOrder) {
  struct Case {
    const char* name;
    EditorTextBuilder text;
    std::string sent;
  };
  std::vector<Case> cases;
  cases.push_back({"plain text unchanged", EditorTextBuilder().plain("Hello there"), "Hello there"});
  cases.push_back({"one picture alone", EditorTextBuilder().picture(), "{{0}}"});
  // No text separates the pictures, so this case fails if touching runs of different attachments
  // are joined.
  cases.push_back({"two pictures side by side", EditorTextBuilder().plain("a").picture().picture().plain("b"),
                   "a{{0}}{{1}}b"});
  // The picture and the mention come from separate passes, so the numbers are right only if both
  // are sorted into one order.
  cases.push_back({"greeting, picture, mention",
                   EditorTextBuilder().plain("Hi ").picture().plain(" ").mention("Aino").plain("."),
                   "Hi {{0}} {{1}}."});
  cases.push_back(
      {"a mention at the very end", EditorTextBuilder().plain("thanks ").mention("Chidi"), "thanks {{0}}"});
  // Eleven items reach a two-digit number, where a placeholder grows from five units to six.
  EditorTextBuilder eleven;
  for (int i = 0; i < 11; ++i) eleven.picture();
  cases.push_back(
      {"the eleventh item is 10", eleven, "{{0}}{{1}}{{2}}{{3}}{{4}}{{5}}{{6}}{{7}}{{8}}{{9}}{{10}}"});
  for (const auto& c : cases)
    EXPECT_EQ(kw_replacingAttachmentsWithPlaceholders(c.text.text), c.sent) << c.name;

  // The text is a picture at 0, "@Dagny" at 1 to 6 and a picture at 7: three items, of which two
  // are attachments.
  const auto mixed = EditorTextBuilder().picture().mention("Dagny").picture();
  // Compares pointers, so the very same objects must come back in order, with the mention left
  // out.
  EXPECT_EQ(kw_textAttachments(mixed.text), mixed.pictures);
  const auto ranges = forumV2InlineItemRanges(mixed.text);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[1].location, 1u);
  EXPECT_EQ(ranges[1].length, 6u);  // "@Dagny"
}

TEST(ForumV2EditorTextTest, PayloadContentEscapesTypedBracesTrimsAndKeepsPlaceholdersBare) {
  // The leading blanks and line break go, each typed brace gains a backslash, the typed backslash
  // doubles, and the picture becomes a bare {{0}}. Blanks inside the text stay.
  const auto text = EditorTextBuilder().plain("  \n{{a}} \\ ").picture().plain(" done\n ");
  EXPECT_EQ(forumV2PayloadContent(text.text), "\\{\\{a\\}\\} \\\\ {{0}} done");
  EXPECT_EQ(forumV2PayloadTitle("  \tMy title\n "), "My title");
}

// Takes title and content as given, without trimming or escaping, so a case that needs either must
// do it before calling.
ForumV2ThreadPayload threadPayload(std::string title, std::string content, bool attachment = false) {
  ForumV2ThreadPayload p;
  p.title = std::move(title);
  p.content = std::move(content);
  // A link attachment has no placeholder in the content, so the attachment list can be filled
  // while the content stays empty.
  if (attachment) p.attachments = ForumV2AttachmentList({ForumV2Attachment::link("https://x.test/")});
  return p;
}

TEST(ForumV2EditorTextTest, ThreadAndPostLimitsCountWhatIsSent) {
  using E = ForumV2PayloadError;
  // Well within the content limits, so in the cases that use it the title alone decides the
  // result.
  const std::string ok = "Valid content";
  // Eight bytes in UTF-8, so six flags take 48 bytes: counting bytes would put them over the
  // title's limit of 40, while counting characters gives 6, the minimum.
  const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xAE";  // one flag, two code points
  struct Case {
    const char* name;
    ForumV2ThreadPayload payload;
    std::optional<E> error;
  };
  // Lengths are tested on both sides of each limit: 5 and 6, 40 and 41 for titles, 6000 and 6001
  // for content. Backslashes and placeholders count too: "abcd" with an escaped brace is 6
  // characters and passes, while 5996 letters plus the five of "{{0}}" make 6001 and fail. An
  // attachment lifts the minimum for content but not the maximum.
  const Case cases[] = {
      {"title of 6", threadPayload("Sixsix", ok), std::nullopt},
      {"title of 40", threadPayload(std::string(40, 't'), ok), std::nullopt},
      {"title of 5", threadPayload("Fivef", ok), E::title},
      {"title of 41", threadPayload(std::string(41, 't'), ok), E::title},
      {"padded title trimmed first", threadPayload(forumV2PayloadTitle("  Fivef   "), ok), E::title},
      {"six letters padded", threadPayload(forumV2PayloadTitle("   Sixsix   "), ok), std::nullopt},
      {"six flags are six characters", threadPayload(flag + flag + flag + flag + flag + flag, ok),
       std::nullopt},
      {"short title beats short content", threadPayload("Tiny", "ab"), E::title},
      {"content of 4", threadPayload("A title", "abcd"), E::content},
      {"empty content with an attachment", threadPayload("A title", "", true), std::nullopt},
      {"four letters and an escaped brace", threadPayload("A title", "abcd\\{"), std::nullopt},
      {"content of 6000", threadPayload("A title", std::string(6000, 'c')), std::nullopt},
      {"content of 6001 with an attachment", threadPayload("A title", std::string(6001, 'c'), true),
       E::content},
      {"a placeholder pushes content over", threadPayload("A title", std::string(5996, 'c') + "{{0}}"),
       E::content},
  };
  for (const auto& c : cases) EXPECT_EQ(validateThreadPayload(c.payload), c.error) << c.name;

  // Posts follow the same content rule as threads: four characters are too few until an attachment
  // is added, and 6001 are too many even with one.
  ForumV2PostPayload post;
  post.content = "abcd";
  EXPECT_EQ(validatePostPayload(post), E::content);
  post.attachments = ForumV2AttachmentList({ForumV2Attachment::link("https://x.test/")});
  EXPECT_EQ(validatePostPayload(post), std::nullopt);
  post.content = std::string(6001, 'p');
  EXPECT_EQ(validatePostPayload(post), E::content);
}

TEST(ForumV2EditorTextTest, MessagesNameTheFieldsMinimumThenMaximum) {
  // The inner block ends the UI environment before its directory is removed.
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_forumv2_editor_text_test";
  {
    testing::UITestEnvironment ui(dir);
    // These numbers must stay in step with the limits that the validation cases above test.
    EXPECT_EQ(ForumV2PayloadErrorMessage(ForumV2PayloadError::title), "The title needs 6 to 40 characters.");
    EXPECT_EQ(ForumV2PayloadErrorMessage(ForumV2PayloadError::content),
              "The post needs 5 to 6000 characters.");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tolvan
