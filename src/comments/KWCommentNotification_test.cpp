// Notification texts by kind and stack count, their colours, custom HTML,
// the unread records, object ids and comment errors.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "comments/KWCommentError.h"
#include "comments/KWCommentNotification.h"
#include "comments/KWCommentNotificationHTML.h"
#include "comments/KWCommentNotificationUnread.h"
#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentObjectKinds.h"
#include "hub/KWPorts.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Three distinct colours, so an assertion on one of them shows which role a stretch of text was
// given: black for the plain words, gray for the quoted comment, blue for names and counts.
const KWCommentNotificationColors kNotifColors{platform::Color::black(), platform::Color::gray(),
                                               platform::Color::blue()};

// Gives each test a fixed phrase table and a builder for notifications that differ only in kind
// and stack count.
class KWCommentNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A key without a phrase here comes back as itself, so a test expecting
    // "ky_notif_comment_unsupported" checks which key was picked. The phrases use numbered
    // placeholders, and the replies phrase puts %2$@ first, so filling them in order of appearance
    // would fail.
    setPhraseLookup([](std::string_view key) -> std::string {
      if (key == "ky_notif_comment_liked_two") return "%1$@ and %2$@ other liked %3$@";
      if (key == "ky_notif_comment_replied_many") return "%2$@ replies to %1$@";
      if (key == "ky_notif_comment_thread_liked_many") return "%1$@ and %2$@ others liked %3$@";
      if (key == "ky_notif_comment_thread_replied_one") return "%1$@ commented on %2$@";
      if (key == "ky_notif_comment_mention") return "%1$@ mentioned you";
      return std::string(key);
    });
  }
  // The lookup is set through a free function and outlives the fixture object, so it is cleared
  // before another suite runs.
  void TearDown() override { setPhraseLookup(nullptr); }

  // Id, user name and comment text are the same in each result; only "noti_type" and "num" vary.
  // The comment's content is the only text supplied for quoting.
  static KWCommentNotification make(uint64_t kind, uint64_t n) {
    auto result = KWCommentNotification::fromJSON(
        {{"noti_id", 1},
         {"noti_type", kind},
         {"extra_data", {{"username", "Ann"}, {"num", n}, {"comment", {{"content", "nice"}}}}}});
    // A failed parse is recorded as a test failure, and a default notification is returned so that
    // the empty result is not dereferenced.
    EXPECT_TRUE(result);
    return result ? *result : KWCommentNotification();
  }
};

// For likes the stack count includes the named user: n = 2 reads "Ann and 1 other" and n = 4 reads
// "3 others". The replies phrase shows n itself. Kinds 4 and 5 quote an empty text because `make`
// supplies none for them. A count of 0 turns kinds 1 and 5 into the unsupported text, while the
// mention, kind 7, ignores the count.
TEST_F(KWCommentNotificationTest, TextsFollowKindAndStackCount) {
  struct Case {
    uint64_t kind, n;
    const char* text;
  } cases[] = {{1, 2, "Ann and 1 other liked \"nice\""},
               {2, 3, "3 replies to \"nice\""},
               {5, 4, "Ann and 3 others liked \"\""},
               {4, 1, "Ann commented on \"\""},
               {1, 0, "ky_notif_comment_unsupported"},
               {5, 0, "ky_notif_comment_unsupported"},
               {7, 0, "Ann mentioned you"},
               {9, 1, "ky_notif_comment_unsupported"}};
  for (const auto& c : cases) EXPECT_EQ(make(c.kind, c.n).stringFromType(), c.text) << c.kind << "/" << c.n;
  EXPECT_FALSE(make(8, 1).isSupported());
  EXPECT_TRUE(make(6, 1).isSupported());
}

// Positions count from 0 in `Ann and 1 other liked "nice"`: the name starts at 0, "and" at 4, the
// count is at 8, the opening quote at 22 and the comment's first letter at 23. A change to the
// phrase in SetUp moves these offsets.
TEST_F(KWCommentNotificationTest, CountsAndUsersTakeTheLinkColourAndTextsTheLighterOne) {
  auto liked = make(1, 2);
  // The reference points into the text that `liked` keeps, as the address comparison at the end of
  // the test checks, so `liked` has to stay alive while it is used.
  const auto& text = liked.attributedStringFromType(kNotifColors);
  ASSERT_EQ(text.string(), "Ann and 1 other liked \"nice\"");
  EXPECT_EQ(text.attributesAt(0).foregroundColor, platform::Color::blue());   // Ann
  EXPECT_EQ(text.attributesAt(8).foregroundColor, platform::Color::blue());   // 1
  EXPECT_EQ(text.attributesAt(4).foregroundColor, platform::Color::black());  // "and"
  EXPECT_EQ(text.attributesAt(23).foregroundColor, platform::Color::gray());  // the comment
  auto threads = make(5, 4);
  EXPECT_EQ(threads.attributedStringFromType(kNotifColors).attributesAt(8).foregroundColor,
            platform::Color::blue());
  // Kept once built.
  EXPECT_EQ(&liked.attributedStringFromType(kNotifColors), &*liked.computedAttributedString());
}

// The markup leaves "aredz", where positions 1 to 3 come from the nested bold element. Position 2
// must therefore carry the span's colour and underline as well as the bold font, and "f00" must
// read as ff0000 without a leading "#".
TEST_F(KWCommentNotificationTest, CustomHTMLFormatsDescendantsOnly) {
  auto n = make(6, 1);
  n.customContent = "<notif>a<span style=\"color:f00; text-decoration:underline\"><b>red</b></span>z</notif>";
  const auto& text = n.attributedStringFromType(kNotifColors);
  ASSERT_EQ(text.string(), "aredz");
  const auto& red = text.attributesAt(2);
  EXPECT_EQ(red.foregroundColor, platform::Color::fromHex("ff0000"));
  EXPECT_EQ(red.underline, platform::ui::UnderlineStyle::Single);
  ASSERT_TRUE(red.font);
  EXPECT_TRUE(red.font->isBold());
  // Position 4 is the "z" behind the closed span: colour, underline and weight must all have
  // fallen back to the base style.
  const auto& after = text.attributesAt(4);
  EXPECT_EQ(after.foregroundColor, platform::Color::black());
  EXPECT_FALSE(after.underline);
  EXPECT_FALSE(after.font->isBold());

  // Content ahead of the notif element, whether another element or loose words, makes the whole
  // text empty. Unlike a text that was built, this failure is not kept.
  for (const char* html : {"<p>x</p><notif>y</notif>", "words <notif>y</notif>"}) {
    auto bad = make(6, 1);
    bad.customContent = html;
    EXPECT_EQ(bad.attributedStringFromType(kNotifColors).string(), "") << html;
    EXPECT_FALSE(bad.computedAttributedString()) << "a later call tries again";
  }
  // Too deep or too long: no text, nothing parsed beyond the caps.
  std::string deep = "<notif>";
  // Forty spans inside the root exercise the depth cap; the 17 * 1024 = 17408 letters further down
  // exercise the length cap.
  for (int i = 0; i < 40; ++i) deep += "<span>";
  deep += "x</notif>";
  EXPECT_FALSE(kwCommentNotificationHTMLText(deep, platform::Color::black()));
  EXPECT_FALSE(kwCommentNotificationHTMLText("<notif>" + std::string(17 * 1024, 'x') + "</notif>",
                                             platform::Color::black()));
}

TEST_F(KWCommentNotificationTest, StyleTextSplitsIntoTrimmedPairs) {
  // "bad" has no colon and "a:b:c" has two, so both are dropped. The second "color" replaces the
  // first, and the spaces and tab around names and values go, which leaves two entries.
  auto css = kwCSSDictionaryFromString("color : ABC;bad;a:b:c; color:\t#ABC ;text-decoration: underline");
  EXPECT_EQ(css.size(), 2u);
  EXPECT_EQ(css["color"], "#ABC");
  // A three-digit colour doubles each digit, with or without the "#"; five digits are no colour at
  // all.
  EXPECT_EQ(platform::Color::fromHex(css["color"]), platform::Color::fromHex("AABBCC"));
  EXPECT_FALSE(platform::Color::fromHex("12345"));
}

TEST_F(KWCommentNotificationTest, NotificationsAreEqualByIdAndUnreadRecordsReadTheirTime) {
  // `make` gives both the id 1, so they compare equal although kind and count differ.
  auto a = make(1, 1), b = make(2, 5);
  EXPECT_EQ(a, b);

  // The numeric time 0 means there is nothing to show, whereas the text "0" below counts as a
  // time, the default WallTime, and does show.
  auto zero =
      KWCommentNotificationUnreadByGame::fromJSON({{"game_id", 7}, {"count", 3}, {"last_modify_time", 0}});
  ASSERT_TRUE(zero);
  EXPECT_FALSE(zero->shouldShowNotifs());
  auto text = KWCommentNotificationUnreadByGame::fromJSON({{"game_id", 7}, {"last_modify_time", "0"}});
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->shouldShowNotifs());
  EXPECT_EQ(text->lastModifyTime, platform::WallTime{});
  EXPECT_FALSE(KWCommentNotificationUnreadByGame::listFromReply(
      {{"game_unread_list",
        json::array({{{"game_id", 7}}, {{"game_id", 8}, {"last_modify_time", json::array()}}})}}));
  // 4294967296 is 2^32, one more than 32 bits can hold; it must be refused, not wrapped to game 0.
  EXPECT_FALSE(KWCommentNotificationUnreadByGame::fromJSON({{"game_id", 4294967296ull}}));
}

TEST(KWCommentObjectIDTest, PartsReadLenientlyButOnlyWellFormedIdsPass) {
  EXPECT_EQ(comment_region("tw_30001_forum_1234"), "TW");
  EXPECT_EQ(comment_appID("tw_30001_forum_1234"), 30001u);
  EXPECT_EQ(comment_resourceType("tw_30001_forum_1234"), "forum");
  EXPECT_EQ(comment_resourceID("tw_30001_forum_1234"), "1234");
  EXPECT_FALSE(comment_region("sgp_1_forum_2"));
  EXPECT_FALSE(comment_appID("tw_x_forum_5"));
  EXPECT_FALSE(comment_resourceID("tw_1_forum"));
  // A kind a feature added is known only on the hub it was added to.
  KWPorts ports;
  // `of` returns the same registry for the same ports, so the kind added here is visible through
  // the pointer fetched next. That raw pointer relies on `ports` keeping the registry alive.
  KWCommentObjectKinds::of(ports)->add({"match", "testMatch"});
  const KWCommentObjectKinds* kinds = KWCommentObjectKinds::of(ports).get();
  for (const char* ok : {"tw_30001_forum_1234", "sg_7_testforum_1"})
    EXPECT_TRUE(kwIsWellFormedCommentObjectID(ok)) << ok;
  for (const char* added : {"vn_8_match_9", "ph_8_testMatch_3"}) {
    EXPECT_TRUE(kwIsWellFormedCommentObjectID(added, kinds)) << added;
    EXPECT_FALSE(kwIsWellFormedCommentObjectID(added)) << added;
  }
  // Each id breaks one rule: region length, region letters, a numeric app id, a known type,
  // exactly four parts, or a numeric resource id. The twenty nines have an allowed length but
  // exceed 18446744073709551615, the largest 64-bit value.
  for (const char* bad :
       {"sgp_1_forum_2", "tw_x_forum_5", "tw_1_forum", "tw_1_blog_2", "tw_1_forum_2_3", "tw_1_forum_../x",
        "t1_1_forum_2", "tw_1_forum_", "tw_99999999999999999999_forum_1"})
    EXPECT_FALSE(kwIsWellFormedCommentObjectID(bad)) << bad;
  EXPECT_EQ(kwCommentObjectIDForForumThread(1234, "TW", 30001, false), "tw_30001_forum_1234");
  EXPECT_EQ(kwCommentObjectIDForForumThread(1, "SG", 7, true), "sg_7_testforum_1");
  EXPECT_EQ(kwCommentObjectID({"match", "testMatch"}, 5, "VN", 8, true), "vn_8_testMatch_5");
  EXPECT_EQ(kwCommentObjectID({"match", "testMatch"}, 5, "VN", 8, false), "vn_8_match_5");
}

// No phrase table is installed for this suite, so messages are compared as phrase keys. An unknown
// server string maps to code 0.
TEST(KWCommentErrorTest, ServerStringsMapToCodesAndMessages) {
  EXPECT_EQ(commentErrorFromErrorString("user_banned").code(), 7);
  EXPECT_EQ(commentErrorFromErrorString("user_banned").localizedDescription(),
            "ky_error_comment_user_banner");
  EXPECT_EQ(commentErrorFromErrorString("admin_not_found").code(), 8);
  EXPECT_EQ(commentErrorFromErrorString("something_else").code(), 0);
  EXPECT_TRUE(isCommentError(commentErrorFromErrorString("error_auth")));
  // For errors from elsewhere the domain picks the message: the server's domain reads as a network
  // error, an unrelated one as unknown, though both carry code 1.
  EXPECT_EQ(KWCommentErrorHelper::errorMessageFromError(platform::Error("com.quorvalen.server", 1)),
            "ky_error_network");
  EXPECT_EQ(KWCommentErrorHelper::errorMessageFromError(platform::Error("other", 1)), "ky_error_unknown");
}

}  // namespace
}  // namespace tolvan
