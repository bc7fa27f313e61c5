/*
 * Feeds share queries through the parser and checks the items that come out, then checks which
 * whole addresses the share manager accepts. Most tests go through parsedShare(), which chains
 * decoding and item building as the manager does. Tables cover the query forms, the number limits
 * and the accepted hosts; a separate test puts a real picture on a pasteboard to follow it into
 * the item.
 */
#include "sharing/KWGameShareItemParser.h"

#include <climits>

#include <gtest/gtest.h>

#include "chat/KWGameShareItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "sharing/KWGameShareManager.h"

namespace tolvan {
namespace {

// Gives null when the decoded dictionary is not valid.
std::shared_ptr<KWGameShareItem> parsedShare(const std::string& query) {
  return KWGameShareItemParser::gameShareItemWithDictionary(KWGameShareItemParser::queryDictionary(query));
}

// Holds the required keys except "type", and ends in "&" so that a case can append its own pieces
// directly.
const std::string kShareBase = "appID=7&redirect_uri=puzzlenight&scene=0&";

TEST(KWGameShareItemParserTest, QueriesAsGamesWriteThem) {
  // For rows with valid set to false the remaining columns are never compared, because the loop
  // moves on once the item is null.
  struct Case {
    std::string query;
    bool valid;
    int type;
    std::string title, detail, url;
  } cases[] = {
      {kShareBase + "type=1&title=Level+3&desc=Beat%20me&thumbnail_pasteboard=none", true, 1, "Level 3",
       "Beat me", ""},
      // A later key wins; a key without "=" is present with an empty value.
      {kShareBase + "type=1&title=a&title=b&desc&thumbnail_pasteboard=", true, 1, "b", "", ""},
      // A piece with a broken escape is dropped, and the title with it.
      {kShareBase + "type=1&title=%zz&desc=d&thumbnail_pasteboard=p", false, 0, "", "", ""},
      {kShareBase + "type=2&thumbnail_pasteboard=nowhere", true, 2, "", "", ""},
      {kShareBase + "type=2", false, 0, "", "", ""},
      {kShareBase + "type=3&url=https%3A%2F%2Fgame.example%2Fa", true, 3, "", "", "https://game.example/a"},
      // A value that is no address leaves the link empty, but the share stands.
      {kShareBase + "type=3&url=not%20a%20url", true, 3, "", "", ""},
      {kShareBase + "type=4&url=x", false, 0, "", "", ""},
      {"appID=7&redirect_uri=puzzlenight&type=3&url=u", false, 0, "", "", ""},  // no scene
      {"appID=7&scene=0&type=3&url=u", false, 0, "", "", ""},                   // no redirect
      {"&&" + kShareBase + "type=3&url=u&&", true, 3, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto item = parsedShare(c.query);
    // Must be an ASSERT: an item that is null against expectation would be skipped by the next
    // line, and the failure ends the whole test at that row.
    ASSERT_EQ(item != nullptr, c.valid);
    if (!item) continue;
    EXPECT_EQ(item->type, c.type);
    EXPECT_EQ(item->title, c.title);
    EXPECT_EQ(item->detail, c.detail);
    EXPECT_EQ(item->shareURL, c.url);
    EXPECT_EQ(item->gameId, 7);
    EXPECT_EQ(item->redirectURI, "puzzlenight");
    EXPECT_EQ(item->scene, 0);
    // The type 1 and 2 rows name pasteboards that this test never fills, so a share without its
    // picture is still accepted.
    EXPECT_FALSE(item->imageToUpload());
  }
}

TEST(KWGameShareItemParserTest, NumbersReadFromTheirLeadingDigits) {
  // The rows cover blanks, one sign, trailing text, no digits and both limits. " 12abc" skips the
  // blank, reads 12 and stops at "a".
  const std::pair<const char*, int32_t> cases[] = {{"12", 12},
                                                   {" 12abc", 12},
                                                   {"-3", -3},
                                                   {"+7", 7},
                                                   {"x", 0},
                                                   {"", 0},
                                                   {"99999999999", INT_MAX},
                                                   {"-99999999999", INT_MIN}};
  for (const auto& [text, value] : cases) EXPECT_EQ(KWGameShareItemParser::intValue(text), value) << text;
  // Any non-zero scene is "another scene".
  EXPECT_EQ(parsedShare("appID=7&redirect_uri=r&type=3&url=u&scene=2")->scene, 1);
}

TEST(KWGameShareItemParserTest, PicturesComeFromTheNamedPasteboardAndOptionalFieldsAreCopied) {
  // Passing true creates the pasteboard, standing in for the game that would leave its picture
  // there.
  auto board = platform::ui::Pasteboard::withName("game.share.thumb", true);
  ASSERT_TRUE(board->setImage(*platform::ui::Image::solid(platform::Color::red(), {4, 3})));
  auto item = parsedShare(kShareBase +
                          "type=1&title=t&desc=d&thumbnail_pasteboard=game.share.thumb&mediaTagName=tag&"
                          "open_id=o1&message_ext=%7B%22lv%22%3A3%7D");
  // Removed before the checks, so they also show that the item keeps its picture once the
  // pasteboard is gone.
  platform::ui::Pasteboard::removeWithName("game.share.thumb");
  ASSERT_TRUE(item && item->thumbnail);
  EXPECT_EQ(item->thumbnail->pixelWidth(), 4);
  // For a formatted share the thumbnail is the picture to upload.
  EXPECT_EQ(item->imageToUpload(), item->thumbnail);
  EXPECT_EQ(item->mediaTagName, "tag");
  EXPECT_EQ(item->fromOpenId, "o1");
  // The escapes decode to quotes, braces and a colon, so JSON text passes through the query
  // intact.
  EXPECT_EQ(item->messageExt, "{\"lv\":3}");
  // The look-up never makes a pasteboard.
  EXPECT_FALSE(KWGameShareItemParser::imageFromPasteBoardWithName("game.share.thumb"));
  // Asks the pasteboard directly, since a null picture above could also come from an empty board
  // that the look-up had made.
  EXPECT_FALSE(platform::ui::Pasteboard::withName("game.share.thumb", false));
}

// The scheme is not looked at, so both "tolvan" and "zub" pass, while the host must match "share"
// in lower case. The last row has no query, which gives an empty dictionary and therefore no item.
TEST(KWGameShareItemParserTest, TheManagerTakesOnlyShareHostsOfSceneZero) {
  const std::pair<std::string, bool> cases[] = {
      {"tolvan://share?" + kShareBase + "type=3&url=u", true},
      {"zub://share?" + kShareBase + "type=3&url=u", true},
      {"tolvan://Share?" + kShareBase + "type=3&url=u", false},
      {"tolvan://deeplink?" + kShareBase + "type=3&url=u", false},
      {"tolvan://share?appID=7&redirect_uri=r&scene=1&type=3&url=u", false},
      {"tolvan://share", false},
  };
  for (const auto& [url, taken] : cases)
    EXPECT_EQ(KWGameShareManager::gameShareItemForURL(url) != nullptr, taken) << url;
}

}  // namespace
}  // namespace tolvan
