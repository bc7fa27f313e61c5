// Tokenising and rendering content templates, and the row's rendering of a
// comment's content.
#include <gtest/gtest.h>

#include "comments/KWCommentReply.h"
#include "comments/KWCommentTemplateParser.h"

namespace tolvan {
namespace {

using Kind = KWCommentTemplateComponent::Kind;

// The brace rows fix how broken pairs come out. In `a\{{0}}` the backslash uses up the first
// brace, so no "{{" is left to open and the "}}" turns everything before it, escape included, into
// the key `a\{{0`. Empty text before an opening "{{" is kept as a component, but none is added
// after a closing "}}".
TEST(KWCommentTemplateParserTest, TokenisingKeepsEscapesAndPairsNothing) {
  struct Case {
    const char* text;
    std::vector<KWCommentTemplateComponent> parts;
  } cases[] = {
      {"a{{0}}b", {{Kind::string, "a"}, {Kind::scope, "0"}, {Kind::string, "b"}}},
      {"{{0}}", {{Kind::string, ""}, {Kind::scope, "0"}}},
      {"a\\{{0}}", {{Kind::scope, "a\\{{0"}}},
      {"ab}}c", {{Kind::scope, "ab"}, {Kind::string, "c"}}},
      {"{{ab", {{Kind::string, ""}, {Kind::string, "ab"}}},
      {"x\\", {{Kind::string, "x\\"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KWCommentTemplateParser::tokeniseTemplate(std::string(c.text)), c.parts) << c.text;
  EXPECT_TRUE(KWCommentTemplateParser::tokeniseTemplate(std::nullopt).empty());
}

TEST(KWCommentTemplateParserTest, RenderingUnescapesTextAndLinksUsers) {
  // Unescaping drops the backslash before a brace or another backslash, but `\n` stays as two
  // characters.
  auto plain =
      KWCommentTemplateParser::attributedStringFromTemplate(std::string("x\\{y\\}z\\\\w\\n"), {}, {}, {}, {});
  EXPECT_EQ(plain.attribString.string(), "x{y}z\\w\\n");

  KWCommentScopes scopes = {{"0", std::make_shared<KWCommentTemplateUser>("0", "user", 4, "@Bo")}};
  std::optional<uint64_t> tapped;
  KWCommentTemplateParserAttributes user;
  user.defaultAttributes.foregroundColor = platform::Color::blue();
  auto linked = KWCommentTemplateParser::attributedStringFromTemplate(
      std::string("hi {{0}}"), scopes, {{"user", user}}, {}, [&](const KWCommentScopePtr& s) {
        tapped = std::dynamic_pointer_cast<const KWCommentTemplateUser>(s)->userID;
      });
  EXPECT_EQ(linked.attribString.string(), "hi @Bo");
  ASSERT_EQ(linked.links.size(), 1u);
  // The range counts in the rendered text, not the template: "hi " takes 0 to 2, so "@Bo" starts
  // at 3 and is 3 long.
  EXPECT_EQ(linked.links[0].range.location, 3u);
  EXPECT_EQ(linked.links[0].range.length, 3u);
  // Index 4 is the "B" inside the link; its colour comes from the map entry named by the scope's
  // type, "user", not by its key "0".
  EXPECT_EQ(linked.attribString.attributesAt(4).foregroundColor, platform::Color::blue());
  linked.links[0].onTap();
  EXPECT_EQ(tapped, 4u);

  auto missing =
      KWCommentTemplateParser::attributedStringFromTemplate(std::string("hi {{0}}"), {}, {}, {}, {});
  // The text before an unknown key survives, trailing space included.
  EXPECT_EQ(missing.attribString.string(), "hi ");
  EXPECT_TRUE(missing.links.empty());
}

TEST(KWCommentTemplateParserTest, ContentRendersPlainWithoutScopesAndPrefixesTheAuthorOfAPreview) {
  KWCommentContentStyle style{{}, platform::Color::blue(), platform::Color::green(), std::nullopt};
  KWCommentReply plain;
  plain.message = "ok";
  EXPECT_FALSE(kwRenderCommentContent(plain, false, style, {}));

  plain.userDisplayName = "Ann";
  plain.userID = 3;
  auto preview = kwRenderCommentContent(plain, true, style, {});
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->attribString.string(), "Ann :ok");
  // The author's name takes usernameColor, green here, and not linkColor, blue.
  EXPECT_EQ(preview->attribString.attributesAt(0).foregroundColor, platform::Color::green());

  // A comment with scopes but no template shows no text.
  KWCommentReply scoped;
  scoped.setScopes({{"0", std::make_shared<KWCommentTemplateUser>("0", "user", 1, "@A")}});
  auto none = kwRenderCommentContent(scoped, false, style, {});
  // Present but empty is a different answer from null, which tells the row to show the plain
  // message.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->attribString.string(), "");
}

}  // namespace
}  // namespace tolvan
