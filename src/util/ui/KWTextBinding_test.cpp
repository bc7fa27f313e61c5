// Text bindings read back as their objects in text order and move with
// edits before them.
#include "util/ui/KWTextBinding.h"

#include <gtest/gtest.h>

#include "platform/ui/AttributedString.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {
namespace {

struct User {
  std::string name;
};

TEST(KWTextBindingTest, BindingsReadBackAsTheirObjectsInTextOrder) {
  auto ann = std::make_shared<User>(User{"ann"});
  auto bob = std::make_shared<User>(User{"bob"});
  auto annBinding = std::make_shared<KWTextBinding>(ann);
  auto bobBinding = std::make_shared<KWTextBinding>(bob);
  platform::ui::AttributedString text("@bob @ann hi");
  kwSetTextBinding(text, {5, 4}, annBinding);
  kwSetTextBinding(text, {0, 4}, bobBinding);
  auto bindings = kwTextBindings(text);
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(bindings[0]->binding(), bob);
  EXPECT_EQ(bindings[1]->binding(), ann);
  // A copy keeps them; an edit before them moves them with the text.
  auto copy = text;
  copy.replace({0, 0}, "hey ");
  bindings = kwTextBindings(copy);
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(bindings[0]->binding(), bob);
  EXPECT_EQ(copy.substring({4, 4}).string(), "@bob");
  EXPECT_TRUE(copy.attributesAt(4).hasCustom(kKWTextBinding));
  EXPECT_FALSE(copy.attributesAt(8).hasCustom(kKWTextBinding));
}

}  // namespace
}  // namespace tolvan
