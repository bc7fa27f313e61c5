/*
 * Compares whole piece lists, so the order, the kinds and the empty text pieces all count.
 */
#include "util/ui/ContentTemplate.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

using Kind = ContentTemplatePiece::Kind;

TEST(ContentTemplateTest, Tokenise) {
  using P = ContentTemplatePiece;
  EXPECT_EQ(tokeniseContentTemplate("a{{0}}b"),
            (std::vector<P>{{Kind::text, "a"}, {Kind::placeholder, "0"}, {Kind::text, "b"}}));
  EXPECT_EQ(tokeniseContentTemplate("{{1}}"), (std::vector<P>{{Kind::text, ""}, {Kind::placeholder, "1"}}));
  // Each backslash carries its brace into the buffer, so no pair forms and the escapes stay in the
  // piece.
  EXPECT_EQ(tokeniseContentTemplate(R"(x\{\{0\}\}y)"), (std::vector<P>{{Kind::text, R"(x\{\{0\}\}y)"}}));
  // A closing pair needs no opening one: the text before it becomes a key.
  EXPECT_EQ(tokeniseContentTemplate("a}}"), (std::vector<P>{{Kind::placeholder, "a"}}));
  EXPECT_EQ(tokeniseContentTemplate("trailing\\"), (std::vector<P>{{Kind::text, "trailing\\"}}));
  EXPECT_TRUE(tokeniseContentTemplate("").empty());
  // A brace joined with a combining mark is one character, not a brace.
  EXPECT_EQ(tokeniseContentTemplate("{\u0301{0}}"), (std::vector<P>{{Kind::placeholder, "{\u0301{0"}}));
}

}  // namespace
}  // namespace tolvan
