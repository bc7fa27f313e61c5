// Message parsing: the chat's text format both ways, badges, gifts, stickers,
// subscription notices, and which messages show no row.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVGiftModels.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "platform/ui/Image.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {
namespace {

using nlohmann::json;
using A = KWTVChatMessageAdaptor;

// Builds the pushed lines and the gift list the tests share, and flattens a parsed row to a string
// so that one expectation can compare all of it.
class KWTVChatMessageAdaptorTest : public testing::KWTVLiveTest {
 protected:
  // The sender is fixed as uid 7, "ann", which is where the "ann: " in the expected rows comes
  // from.
  static KWTVChatRoomMessageNotify push(uint32_t type, std::string message, json data = nullptr,
                                        uint32_t role = 0) {
    KWTVChatRoomMessageNotify m;
    m.uid = 7;
    m.username = "ann";
    m.type = type;
    m.message = std::move(message);
    m.role = role;
    // A null argument leaves m.data an unset pointer: a message that came without data, not one
    // whose data is JSON null.
    if (!data.is_null()) m.data = std::make_shared<const json>(std::move(data));
    return m;
  }
  // A readable form of the runs: text as is, "<emote:path>", "<badge>", "<url:...>".
  static std::string describe(const KWRichTextView::Elements& elements) {
    std::string out;
    for (const auto& e : elements) {
      switch (e->type()) {
        case KWRichTextElementType::Text:
          out += static_cast<KWRichTextElementText&>(*e).text;
          break;
        case KWRichTextElementType::ColoredText:
          out += static_cast<KWRichTextElementColoredText&>(*e).text;
          break;
        case KWRichTextElementType::AttributedText:
          out += static_cast<KWRichTextElementAttributedText&>(*e).attributedString.string();
          break;
        case KWRichTextElementType::Emoticon: {
          auto& emo = static_cast<KWRichTextElementEmoticon&>(*e);
          // The path wins over the other two pictures, so an emote with both a path and an address
          // prints only its path. With none of the three set the result is "<url:>".
          if (!emo.path.empty())
            out += "<emote:" + emo.path + ">";
          else if (emo.bundledImage)
            out += "<badge>";
          else
            out += "<url:" + (emo.imageURL ? emo.imageURL->absoluteString() : std::string()) + ">";
          break;
        }
        default:
          out += "?";
      }
    }
    return out;
  }
  // Keeps the parser's three outcomes apart: no result at all for a line that gets no row, a
  // result code without an element for a row that could not be built, and the runs of a finished
  // row.
  std::string shown(const KWTVChatLine& line, const A::Inputs& in = {}) {
    auto r = A::parseChatMessage(line, in);
    if (!r) return "<none>";
    if (!r->element) return "<failed " + std::to_string(r->result) + ">";
    return describe(r->element->elements);
  }
  KWTVGiftInfoList gifts() {
    KWTVGiftInfoList list;
    KWTVGiftInfo rose;
    rose.itemID = 5;
    rose.name = "Rose";
    rose.icon = platform::URL::parse("https://cdn.test/rose.png");
    // A copy of the rose under another id, so it shares the rose's icon address and differs by the
    // flag. No gift in this list has id 9, which the tests use as the unknown one.
    KWTVGiftInfo free = rose;
    free.itemID = 6;
    free.flag = kKWTVGiftFlagFree;
    KWTVGiftInfo noIcon = rose;
    noIcon.itemID = 8;
    noIcon.icon.reset();
    list.gifts = std::vector<KWTVGiftInfo>{rose, free, noIcon};
    return list;
  }
};

TEST_F(KWTVChatMessageAdaptorTest, TypedTextSurvivesTheFormatAndMarkersBecomeEmotes) {
  // What a viewer types comes back exactly as typed, brackets included.
  for (const std::string typed : {"[3]", "a\\[1]b", "\\\\[", "]]\\", "plain", ""}) {
    auto encoded = A::encodeTextString(typed);
    EXPECT_EQ(A::decodeTextString(encoded), typed) << typed;
    // Had "[3]" stayed unescaped, it would be a marker past this one-name list and show nothing,
    // so the comparison fails if typed brackets reach the reader as markers.
    EXPECT_EQ(describe(A::textWithEmotes(encoded, {"smile"})), typed) << typed;
  }
  EXPECT_EQ(A::encodeTextString("[3]"), "\\[3\\]");

  KWRichTextView::Elements typed = {std::make_shared<KWRichTextElementText>("hi ["),
                                    KWRichTextElementEmoticon::initWithTVChatPath("smile", std::nullopt),
                                    KWRichTextElementEmoticon::initWithTVChatPath("wink", std::nullopt),
                                    KWRichTextElementEmoticon::initWithTVChatPath("smile", std::nullopt)};
  // The first use of an emote adds its name and a repeat points back to it: smile, wink, smile
  // gives the markers 0, 1, 0 and two names. The typed bracket is escaped, which keeps it apart
  // from the marker right after it.
  auto encoded = A::encodeMessageElements(typed);
  EXPECT_EQ(encoded.message, "hi \\[[0][1][0]");
  EXPECT_EQ(encoded.emotes, (std::vector<std::string>{"smile", "wink"}));

  struct Case {
    std::string message;
    std::vector<std::string> emotes;
    std::string shown;
  } cases[] = {
      {"hi \\[[0][1][0]", {"smile", "wink"}, "hi [<emote:smile><emote:wink><emote:smile>"},
      {"[0][1]", {"smile", "wink"}, "<emote:smile><emote:wink>"},  // only emotes: no text runs
      {"a[2]b[99999999999999]c", {"smile"}, "abc"},                // markers past the list show nothing
      {"[x][]", {}, "[x][]"},
  };
  for (const auto& c : cases) {
    auto runs = A::textWithEmotes(c.message, c.emotes);
    EXPECT_EQ(describe(runs), c.shown) << c.message;
  }
  // An empty text run would add nothing to the described string, so the count is checked too: two
  // markers, two runs.
  EXPECT_EQ(A::textWithEmotes("[0][1]", {"smile", "wink"}).size(), 2u);

  // The pictures are the caller's: a named emote gets its address, one the caller cannot name none.
  auto pictured = A::textWithEmotes("[0][1]", {"smile", "wink"}, [](const std::string& name) {
    return name == "smile" ? platform::URL::parse("https://emotes.test/smile.png") : std::nullopt;
  });
  ASSERT_EQ(pictured.size(), 2u);
  // describe() would print the path and hide the address, so these elements are inspected
  // directly.
  auto smile = std::dynamic_pointer_cast<KWRichTextElementEmoticon>(pictured[0]);
  auto wink = std::dynamic_pointer_cast<KWRichTextElementEmoticon>(pictured[1]);
  ASSERT_TRUE(smile && wink && smile->imageURL);
  EXPECT_EQ(smile->imageURL->absoluteString(), "https://emotes.test/smile.png");
  EXPECT_FALSE(wink->imageURL);
}

TEST_F(KWTVChatMessageAdaptorTest, RowsByTypeWithBadgesNamesStickersAndNotices) {
  // Stays out of the inputs while the table runs, which is why type 10 fails there with 3 and the
  // subscriber badge has an empty address. It is set only for the last case.
  KWTVChannelSubscriptionInfo sub;
  sub.channelID = 1001;
  sub.subscriptions = std::vector<KWTVSubscriptionInfo>{};
  A::Inputs in;
  auto list = gifts();
  // The inputs hold just the address of the list, so the list has to outlive the parses below.
  in.giftInfo = &list;
  // Role bits do not map one to one to badges: 0x1003 has three bits set and shows three, 0x30 has
  // two and shows one. For gifts, a message without an item_id gets no row, while an unknown id
  // (9) or a gift without an icon (8) is a failure with code 2.
  struct Case {
    KWTVChatLine line;
    std::string shown;
  } cases[] = {
      {push(1, "hello \\[world\\]", {{"emotes", {"smile"}}, {"color", "#ff0000"}}), "ann: hello [world]"},
      {push(1, "x", nullptr, 0x30), "<url:> ann: x"},  // one subscriber badge, without info no image
      {push(1, "x", nullptr, 0x1003), "<badge> <badge> <badge> ann: x"},
      {push(3, "http://spam"), "ann: ky_link_removed"},
      {push(7, ""), "<badge> ky_user_following"},
      {push(2, "whatever"), "<none>"},
      {push(4, "", {{"item_id", 5}, {"amount", 3}}), "ann: <url:https://cdn.test/rose.png>  x3"},
      {push(5, "", {{"item_id", 6}, {"amount", 1}}), "ann: <url:https://cdn.test/rose.png>  x1"},
      {push(4, "", {{"item_id", 9}, {"amount", 1}}), "<failed 2>"},
      {push(4, "", {{"item_id", 8}, {"amount", 1}}), "<failed 2>"},
      {push(4, "", {{"amount", 1}}), "<none>"},
      {push(6, "", {{"item_id", 5}, {"amount", 1}}), "<none>"},  // banners only
      {push(8, ""), "<failed 1>"},
      {push(10, ""), "<failed 3>"},
      {KWTVSystemMessageRichText::reconnectingMessage(), "ky_reconnecting "},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.line, in), c.shown);

  // Pushed stickers carry only their id in the text.
  auto sticker = A::parseChatMessage(push(11, "1234"), in);
  ASSERT_TRUE(sticker && sticker->element && sticker->element->sticker);
  EXPECT_EQ(sticker->element->sticker->stickerId, 1234u);
  // An own sticker keeps the data it was sent with.
  KWTVChatRoomMessageSendResponse own;
  own.type = 11;
  own.message = "77";
  own.data =
      std::make_shared<const json>(json{{"sticker", {{"id", 77}, {"image_url", "https://cdn.test/77.png"}}}});
  // The send reply is given no username here, so the name in front of the row comes from the
  // inputs.
  in.currentUsername = "me";
  auto ownSticker = A::parseChatMessage(own, in);
  ASSERT_TRUE(ownSticker && ownSticker->element && ownSticker->element->sticker);
  EXPECT_EQ(ownSticker->element->sticker->imageURL->absoluteString(), "https://cdn.test/77.png");
  // The sticker travels in its own field, so the runs hold just the name.
  EXPECT_EQ(describe(ownSticker->element->elements), "me: ");

  // The subscriber-entered line needs the channel's subscription info.
  in.subInfo = &sub;
  // The same line failed in the table, where subInfo was unset. An info whose subscription list is
  // empty is already enough.
  auto entered = A::parseChatMessage(push(10, ""), in);
  ASSERT_TRUE(entered && entered->element);
  EXPECT_EQ(entered->element->kind, KWTVChatRowContent::Kind::subscribed);
  EXPECT_TRUE(entered->element->hideIcon);
}

TEST_F(KWTVChatMessageAdaptorTest, SubscriptionNoticesCountMonthsAndPickTheirPhrase) {
  // Equal numbers mean a first subscription: 45 gives the singular phrase and 60 the plural, and
  // the notice below shows that 59 is still singular. A total above the period, 90 against 30,
  // means an earlier subscription and gives the resubscribe phrase.
  EXPECT_EQ(A::subscriptionPhraseKey(60, 60), "ky_channel_subscribe");
  EXPECT_EQ(A::subscriptionPhraseKey(45, 45), "ky_channel_subscribe_singular");
  EXPECT_EQ(A::subscriptionPhraseKey(30, 90), "ky_channel_resubscribe");
  // Type 8 without data fails with code 1 in the table. Here the inputs are empty, so the badge
  // address, the phrase and the subscriber's message all come from the message's own data.
  auto notice = A::parseChatMessage(push(8, "",
                                         {{"community_name", "Crew"},
                                          {"on_subscribe_message", "yay"},
                                          {"badge_image_url", "https://cdn.test/b.png"},
                                          {"subscription_period", 59},
                                          {"total_subscribed_period", 59}}),
                                    {});
  ASSERT_TRUE(notice && notice->element);
  EXPECT_EQ(notice->element->kind, KWTVChatRowContent::Kind::subscribed);
  // Unlike the subscriber-entered line, this notice keeps its icon.
  EXPECT_FALSE(notice->element->hideIcon);
  EXPECT_EQ(describe(notice->element->elements),
            "<url:https://cdn.test/b.png>  ky_channel_subscribe_singular yay");
}

TEST_F(KWTVChatMessageAdaptorTest, GiftPacksLeaveOutFreeAndUnknownGiftsAndOthersLines) {
  auto list = gifts();
  // Two of the five lines count. Type 6 does, although it shows no row in the chat, and so does
  // the last one, whose item_id is the string "5" instead of a number. The free gift 6, the
  // unknown gift 9 and the text line are left out.
  KWTVChatLines lines = {push(6, "", {{"item_id", 5}, {"amount", 2}}),
                         push(4, "", {{"item_id", 6}, {"amount", 1}}),
                         push(5, "", {{"item_id", 9}, {"amount", 1}}), push(1, "hi"),
                         push(4, "", {{"item_id", "5"}, {"amount", 10}})};
  auto packs = A::extractGiftData(lines, &list);
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].amount, 2);
  EXPECT_EQ(packs[1].amount, 10);
  EXPECT_EQ(packs[1].username, "ann");
  // Without a gift list no id can be looked up, so even the rose lines yield nothing.
  EXPECT_TRUE(A::extractGiftData(lines, nullptr).empty());
}

TEST_F(KWTVChatMessageAdaptorTest, NameColoursOfTheOtherThemeMoveToThisOne) {
  const auto& dark = KWTVManager::TVChatRoomUsernameColorForTheme(0);
  const auto& light = KWTVManager::TVChatRoomUsernameColorForTheme(1);
  ASSERT_FALSE(dark.empty());
  // The two palettes are paired by index: a colour found in the other theme's palette is replaced
  // by the one at the same place in the palette of the requested theme, here 1.
  EXPECT_EQ(A::displayNameColor(dark[3], 1), light[3]);
  EXPECT_EQ(A::displayNameColor(light[3], 0), dark[3]);
  // A colour taken from neither palette passes through unchanged.
  EXPECT_EQ(A::displayNameColor(0x123456, 1), 0x123456u);
}

}  // namespace
}  // namespace tolvan
