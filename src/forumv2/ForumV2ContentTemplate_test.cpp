/*
 * Exercises the plain text rendering with small attachment lists: each kind of attachment in its
 * place, keys that end the text, and user text that looks like a placeholder. The fixture supplies
 * the one phrase the renderer asks for, so the expected strings do not depend on a language.
 */
#include "forumv2/ForumV2ContentTemplate.h"

#include <gtest/gtest.h>

#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using Kind = ContentTemplatePiece::Kind;

class ForumV2ContentTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPhraseLookup(
        [](std::string_view key) { return key == "ky_image_tag" ? std::string("Image") : std::string(); });
  }
  // The lookup is set through a free function and would otherwise outlive the test.
  void TearDown() override { setPhraseLookup(nullptr); }
};

TEST_F(ForumV2ContentTemplateTest, RendersAttachmentsInPlace) {
  ForumV2AttachmentList linkThenTag{ForumV2Attachment::link("https://x.test/a"),
                                    ForumV2Attachment::tag({9, "Mika"})};
  EXPECT_EQ(renderContentTemplatePlainText("hello {{1}} world", linkThenTag), "hello @Mika world");
  // An attachment may be placed more than once, and nothing is put between the two copies.
  EXPECT_EQ(renderContentTemplatePlainText("see {{0}}{{0}}", linkThenTag),
            "see https://x.test/ahttps://x.test/a");
  ForumV2AttachmentList imageAndVote{
      ForumV2Attachment::media(ForumV2Media::remoteImage("https://i.test/1.png")),
      ForumV2Attachment::vote({})};
  EXPECT_EQ(renderContentTemplatePlainText("{{0}} pick{{1}}!", imageAndVote), "[Image] pick!");
  EXPECT_EQ(renderContentTemplatePlainText("{{+0}}", imageAndVote), "[Image]");
  EXPECT_EQ(renderContentTemplatePlainText("two\nlines", {}), "two lines");
}

TEST_F(ForumV2ContentTemplateTest, ABadPlaceholderEndsTheText) {
  ForumV2AttachmentList one{ForumV2Attachment::tag({1, "a"})};
  // With one attachment, 1 is just past the end. The others are negative, not decimal, empty, a
  // bare sign, too large for int64_t, or led by a blank. The valid {{0}} that follows must not
  // appear either, since rendering has stopped.
  for (const char* key : {"1", "-1", "x", "", "+", "99999999999999999999", "0x0", " 0"}) {
    std::string content = std::string("before\nit {{") + key + "}} after {{0}}";
    EXPECT_EQ(renderContentTemplatePlainText(content, one), "before it ") << key;
  }
}

TEST_F(ForumV2ContentTemplateTest, EscapedUserTextCannotForgeAPlaceholder) {
  ForumV2AttachmentList secret{ForumV2Attachment::link("https://private.test/x")};
  // The samples mix braces and backslashes, including a backslash at the very end, which could
  // swallow whatever is added after it.
  for (const std::string user : {"{{0}}", "\\{{0}}", "}}{{", "a\\", "{\\{0}\\}", "{{{0}}}"}) {
    std::string content = escapeContentText(user);
    for (const auto& piece : tokeniseContentTemplate(content)) {
      EXPECT_EQ(piece.kind, Kind::text) << user;
    }
    // If any sample were read as a placeholder, the link's URL would show up here or the text
    // would be cut short.
    EXPECT_EQ(renderContentTemplatePlainText(content, secret), user) << user;
    EXPECT_EQ(unescapeContentText(content), user);
  }
  // Escaped text around a real placeholder.
  std::string content = escapeContentText("{x} ") + contentPlaceholder(0) + escapeContentText(" \\o/");
  EXPECT_EQ(renderContentTemplatePlainText(content, secret), "{x} https://private.test/x \\o/");
}

}  // namespace
}  // namespace tolvan
