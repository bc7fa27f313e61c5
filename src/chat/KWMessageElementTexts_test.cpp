#include "chat/KWMessageElementTexts.h"

#include <gtest/gtest.h>

#include <map>

namespace tolvan {
namespace {

// Phrases read as "<key>" placeholders so each text shows where it came from.
class FakeContext : public KWMessageTextContext {
 public:
  std::string phrase(std::string_view key) const override {
    if (key == "ky_friend_start_chat" || key == "ky_user_joined_discussion" ||
        key == "ky_user_left_discussion" || key == "ky_label_group_disbanded" ||
        key == "ky_user_accepted_buddy_request" || key == "ky_notify_add_buddy_request" ||
        key == "ky_message_hint_game_url")
      return std::string(key) + "(%@)";
    if (key == "ky_group_name_default") return "group %d";
    if (key == "ky_user_name_default") return "user %lld";
    if (key == "ky_discussion_ownership_transfer") return "%@ gave %@";
    return std::string(key);
  }
  uint64_t currentUserID() const override { return 1; }
  std::optional<std::string> userName(uint64_t id) const override {
    auto it = names.find(id);
    if (it == names.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> discussionName(uint64_t id) const override {
    if (id == 50) return std::string("Known");
    return std::nullopt;
  }
  std::string cdnBase() const override { return "https://cdn/"; }
  std::string fileDownloadURL(std::string_view id, bool thumb) const override {
    return "https://files/" + std::string(id) + (thumb ? "_tn" : "");
  }
  std::map<uint64_t, std::string> names{{1, "Me"}, {2, "Ann"}, {3, "%@%d Bob"}};
};

KWRichTextRun run(KWRichTextRun::Type type, std::string text = {}) {
  KWRichTextRun r;
  r.type = type;
  r.text = std::move(text);
  return r;
}

TEST(KWMessageElementTexts, EveryKind) {
  FakeContext c;
  KWEventInfo disbandNamed{771, 2, 60, {}, std::string("Old name")};
  KWAppInfo appLink{KWAppInfo::Link, std::nullopt, "", "", {"http://g"}};
  KWAppInfo appOther{9, std::string("T"), "", "", {}};
  KWAppInfo appEmpty{9, std::nullopt, "", "", {}};
  struct Case {
    const char* name;
    KWMessageElement element;
    std::string preview, notif;
    bool image;
  };
  const Case cases[] = {
      {"rich text",
       KWMessageElement::richText({run(KWRichTextRun::Text, "Hi "), run(KWRichTextRun::Emoticon),
                                   run(KWRichTextRun::Link, "x"), run(KWRichTextRun::Phone, "555"),
                                   run(KWRichTextRun::Text, "!")}),
       "Hi [ky_notify_emoji][ky_link]555!", "Hi [ky_notify_emoji][ky_link]555!", false},
      {"empty rich text", KWMessageElement::richText(), "", "", false},
      {"message text is no format", KWMessageElement::richText({run(KWRichTextRun::Text, "%@ %d %n")}),
       "%@ %d %n", "%@ %d %n", false},
      {"sticker",
       [] {
         KWMessageElement e;
         e.type = KWMessageElement::Sticker;
         return e;
       }(),
       "ky_notify_emoticon", "[ky_notify_emoticon]", true},
      {"image",
       [] {
         KWMessageElement e;
         e.type = KWMessageElement::Image;
         return e;
       }(),
       "ky_notify_image", "[ky_notify_image]", true},
      {"buddy added, sent", KWMessageElement::ofEvent({257, 1, 2, {}, {}}), "ky_friend_start_chat(Ann)",
       "ky_friend_start_chat(Ann)", false},
      {"buddy added, received", KWMessageElement::ofEvent({257, 3, 1, {}, {}}),
       "ky_friend_start_chat(%@%d Bob)", "ky_friend_start_chat(%@%d Bob)", false},
      {"members joined", KWMessageElement::ofEvent({769, 2, 0, {2, 9, 3}, {}}),
       "ky_user_joined_discussion(Ann, %@%d Bob)", "ky_user_joined_discussion(Ann, %@%d Bob)", false},
      {"member left", KWMessageElement::ofEvent({770, 2, 0, {}, {}}), "ky_user_left_discussion(Ann)",
       "ky_user_left_discussion(Ann)", false},
      {"disband, known", KWMessageElement::ofEvent({771, 2, 50, {}, {}}), "ky_label_group_disbanded(Known)",
       "ky_label_group_disbanded(Known)", false},
      {"disband, named", KWMessageElement::ofEvent(disbandNamed), "ky_label_group_disbanded(Old name)",
       "ky_label_group_disbanded(Old name)", false},
      {"disband, unknown", KWMessageElement::ofEvent({771, 2, 60, {}, {}}),
       "ky_label_group_disbanded(group 60)", "ky_label_group_disbanded(group 60)", false},
      {"owner change", KWMessageElement::ofEvent({772, 1, 77, {}, {}}),
       "user 77 gave ky_non_starting_sentence_you", "user 77 gave ky_non_starting_sentence_you", false},
      {"owner change to me", KWMessageElement::ofEvent({772, 2, 1, {}, {}}),
       "ky_starting_sentence_you gave Ann", "ky_starting_sentence_you gave Ann", false},
      {"other event", KWMessageElement::ofEvent({1, 2, 1, {}, {}}), "", "", false},
      {"buddy added, name not known yet", KWMessageElement::ofEvent({257, 1, 9, {}, {}}),
       "ky_friend_start_chat(user 9)", "ky_friend_start_chat(user 9)", false},
      {"request from somebody not known yet", KWMessageElement::ofRequest({257, 9, 1}),
       "ky_notify_add_buddy_request(user 9)", "ky_notify_add_buddy_request(user 9)", false},
      {"request accepted", KWMessageElement::ofRequest({257, 1, 2}), "ky_user_accepted_buddy_request(Ann)",
       "ky_user_accepted_buddy_request(Ann)", false},
      {"request received", KWMessageElement::ofRequest({257, 2, 1}), "ky_notify_add_buddy_request(Ann)",
       "ky_notify_add_buddy_request(Ann)", false},
      {"other request", KWMessageElement::ofRequest({513, 2, 1}), "Request!", "Request!", false},
      {"notification", KWMessageElement::ofNotification({"T", "C"}), "C", "C", false},
      {"notification without content", KWMessageElement::ofNotification({"T", ""}), "T", "T", false},
      {"app link", KWMessageElement::ofApp(appLink), "ky_message_hint_game_url(http://g)",
       "ky_message_hint_game_url(http://g)", false},
      {"app image", KWMessageElement::ofApp({KWAppInfo::Image, {}, "", "", {}}), "", "[ky_notify_image]",
       true},
      {"app text", KWMessageElement::ofApp({KWAppInfo::Text, {}, "", "", {}}),
       "ky_message_hint_game_formatted", "ky_message_hint_game_formatted", false},
      {"app other", KWMessageElement::ofApp(appOther), "T", "T", false},
      {"app other, empty", KWMessageElement::ofApp(appEmpty), "", "ky_message_hint_game_formatted", false},
      {"unknown", KWMessageElement::unknownElement(), "", "", false},
      {"store sticker", KWMessageElement::ofSticker({1, "Cat", "c.png", ""}), "[Cat]", "[Cat]", false},
      {"store sticker, no name", KWMessageElement::ofSticker({1, "", "c.png", ""}), "[ky_notify_emoticon]",
       "[ky_notify_emoticon]", false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(kwPreviewText(k.element, c), k.preview) << k.name;
    EXPECT_EQ(kwNotifText(k.element, c), k.notif) << k.name;
    EXPECT_EQ(kwIsPreviewImage(k.element), k.image) << k.name;
  }
}

TEST(KWMessageElementTexts, FormatsAndStickerURLs) {
  EXPECT_EQ(kwFormatPhrase("%@ and %@", {"%d", "b"}), "%d and b");
  EXPECT_EQ(kwFormatPhrase("100%% %@ %x %", {"a"}), "100% a %x %");
  EXPECT_EQ(kwFormatPhrase("%@ %@", {"only"}), "only ");
  FakeContext c;
  EXPECT_EQ(kwStoreStickerURL({2, "", "", "abc"}, c), "https://files/abc");
  EXPECT_EQ(kwStoreStickerURL({1, "", "c/1.png", ""}, c), "https://cdn/mox/resource/sticker/c/1.png");
  EXPECT_EQ(kwStoreStickerURL({1, "", "../../x", ""}, c), "");
  EXPECT_EQ(kwStoreStickerURL({3, "", "c.png", "f"}, c), "");
  EXPECT_TRUE(KWMessageElement::ofEvent({772, 0, 0, {}, {}}).supportsEventType());
  EXPECT_FALSE(KWMessageElement::ofEvent({773, 0, 0, {}, {}}).supportsEventType());
}

}  // namespace
}  // namespace tolvan
