/*
 * Checks that request texts become the right typed models with the right field values. Most tests
 * send a JSON text through the parser, cast the result to the expected class and compare a field.
 * The first test walks the type key table row by row, so its cases must stay in the table's order.
 * The others cover conversions that are accepted or refused, rectangles in both of their forms,
 * the filter on picture sources, and the dislike toggle, which works on a post without any
 * request.
 */
#include "web/bridge/KWDiscoverJSBridgeRequest.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "web/bridge/KWDiscoverJSBridgeParser.h"
#include "web/bridge/KWJSBridgeForumRequests.h"
#include "web/bridge/KWJSBridgePageRequests.h"
#include "web/bridge/KWJSBridgeShareRequests.h"

namespace tolvan {
namespace {

using nlohmann::json;
using Request = std::shared_ptr<KWDiscoverJSBridgeRequest>;

// Null when the text is refused. The result owns the model, so it must outlive any pointer taken
// from it with requestAs.
Request requestOfText(const std::string& text) {
  return KWDiscoverJSBridgeParser::requestFromString(text);
}

// Gives a borrowed view of the model as class R, or null when the request is null or of another
// class. Used on a temporary request, the pointer is good only until the end of that full
// expression.
template <class R>
const R* requestAs(const Request& request) {
  return dynamic_cast<const R*>(request.get());
}

// An unset URL becomes a visible marker, so it can be compared as text and shows up clearly in a
// failure message.
std::string urlOf(const std::optional<platform::URL>& url) {
  return url ? url->absoluteString() : "<none>";
}

// Every type key builds its own class, and one field of it reads its key.
TEST(KWDiscoverJSBridgeRequest, EveryTypeKeyBuildsItsClassWithOneField) {
  struct Case {
    // The members of the object without the outer braces, which the loop adds.
    const char* fields;
    std::function<bool(const Request&)> check;
  };
  // Case i is compared with table row i, so a new type key needs its case at the same position
  // here as in the table.
  const std::vector<Case> cases = {
      {R"("type":"download_image","image_url":"https://i.test/a.png")",
       [](const Request& r) {
         return urlOf(requestAs<KWDiscoverJSBridgeDownloadImageRequest>(r)->imageURL) ==
                "https://i.test/a.png";
       }},
      {R"("type":"share_chat_text","content":"hi")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeShareChatTextRequest>(r)->text == "hi"; }},
      {R"("type":"launch_native","zub_url":"tolvan://luckydraw/x/5")",
       [](const Request& r) {
         // The JSON key and the field name differ here, and a URL with the app's own scheme must
         // come through unchanged.
         return urlOf(requestAs<KWDiscoverJSBridgeLaunchNativeRequest>(r)->redirectURL) ==
                "tolvan://luckydraw/x/5";
       }},
      {R"("type":"share_fb_link","description":"d")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeFBShareLinkRequest>(r)->desc == "d"; }},
      {R"("type":"share_fb_image","caption":"c")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeFBShareImageRequest>(r)->caption == "c"; }},
      {R"("type":"compatibility_check","cmd":"share_url")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeAvailableRequest>(r)->cmd == "share_url"; }},
      {R"("type":"debug_log","log":"l")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeLogRequest>(r)->log == "l"; }},
      {R"("type":"close_window")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeCloseWindowRequest>(r) != nullptr; }},
      {R"("type":"open_link","hide_bar":1)",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeOpenURLRequest>(r)->hideBar == 1.0; }},
      {R"("type":"check_facebook")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeCheckFBInstalledRequest>(r) != nullptr; }},
      {R"("type":"screenshot_facebook","position":"0,0,10,10")",
       [](const Request& r) {
         return requestAs<KWDiscoverJSBridgeScreenShotFBShareRequest>(r)->rectFromPosition() ==
                platform::ui::Rect(0, 0, 10, 10);
       }},
      {R"("type":"screenshot_share","game_id":7)",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeScreenShotShareRequest>(r)->gameID == 7; }},
      {R"("type":"navigate_profile","uid":18446744073709551615)",
       [](const Request& r) {
         // This is 2^64 - 1, the largest user id. It fits neither a signed 64-bit integer nor,
         // exactly, a double, so it shows that the id stays unsigned all the way.
         return requestAs<KWDiscoverJSBridgeNavigateProfileRequest>(r)->uid == UINT64_MAX;
       }},
      {R"("type":"analytics_log","desc":"x")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeAnalyticsLogRequest>(r)->desc == "x"; }},
      {R"("type":"loading_hud","show":true)",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeLoadingHudRequest>(r)->show; }},
      {R"("type":"user_recent_game_list")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeRecentGamesRequest>(r) != nullptr; }},
      {R"("type":"send_msg_to_friend","friend_uid":4294967296)",
       [](const Request& r) {
         // The id is 2^32, one more than 32 bits can hold; a narrower field would turn it into 0.
         return requestAs<KWDiscoverJSBridgeSendMessageRequest>(r)->buddyUid == 4294967296ull;
       }},
      {R"("type":"contact_select","initial_uids":[1,2])",
       [](const Request& r) {
         // The list stays raw JSON in the model, so it is compared as a JSON array and not as a
         // vector of ids.
         return requestAs<KWDiscoverJSBridgeContactSelectRequest>(r)->initialUids == json({1, 2});
       }},
      {R"("type":"select_upload_images","crop_size":{"width":30,"height":"20.5"})",
       [](const Request& r) {
         // The width comes as a number and the height as text, and both must read as numbers. The
         // size is tested for presence before its members are used.
         auto c = requestAs<KWDiscoverJSBridgeImagesRequest>(r)->cropSize;
         return c && c->width == 30 && c->height == 20.5;
       }},
      {R"("type":"open_deeplink","url":"tolvan://deeplink?x=1")",
       [](const Request& r) {
         return urlOf(requestAs<KWDiscoverJSBridgeDeeplinkRequest>(r)->url) == "tolvan://deeplink?x=1";
       }},
      {R"("type":"set_nav_state","is_home":true)",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeSetNavStateRequest>(r)->isHome; }},
      {R"("type":"show_comments","object_id":42)",
       [](const Request& r) {
         // The page sends the number 42 and the model holds the text "42", because this id is a
         // string field.
         return requestAs<KWDiscoverJSBridgeShowCommentsRequest>(r)->threadID == "42";
       }},
      {R"("type":"hide_comments")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeHideCommentsRequest>(r) != nullptr; }},
      {R"("type":"enter_comment_list","forum_id":"12")",
       [](const Request& r) {
         // The opposite conversion: the text "12" fills a numeric id.
         return requestAs<KWDiscoverJSBridgeEnterCommentListRequest>(r)->forumID == 12u;
       }},
      {R"("type":"enter_comment_reply_list","comment_id":9)",
       [](const Request& r) {
         return requestAs<KWDiscoverJSBridgeEnterCommentReplyListRequest>(r)->commentID == 9;
       }},
      {R"("type":"share_url","game_id":"1001")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeShareURLRequest>(r)->gameID == "1001"; }},
      {R"("type":"forum_create_thread","session_key":"k")",
       [](const Request& r) {
         return requestAs<KWDiscoverJSBridgeForumCreateThreadRequest>(r)->sessionKey == "k";
       }},
      {R"("type":"forum_update_thread","session_key":"k2")",
       [](const Request& r) {
         return requestAs<KWDiscoverJSBridgeForumUpdateThreadRequest>(r)->sessionKey == "k2";
       }},
      {R"("type":"show_login","deeplink":{"type":"luckydraw"})",
       [](const Request& r) {
         // The inner object has a "type" of its own. Only the outermost "type" chooses the model,
         // so "luckydraw" is plain data here.
         return requestAs<KWDiscoverJSBridgeShowLoginRequest>(r)->deeplinkParams ==
                json{{"type", "luckydraw"}};
       }},
      {R"("type":"open_game_webview","hideBar":1)",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeGameWebViewRequest>(r)->hideBar == 1.0; }},
      {R"("type":"check_buddy","uid":"77")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeCheckBuddyRequest>(r)->uid == 77u; }},
      {R"("type":"add_buddy","msg":"hello")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeAddBuddyRequest>(r)->msg == "hello"; }},
      {R"("type":"play_video","src_type":"hls")",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgePlayVideoRequest>(r)->srcType == "hls"; }},
      {R"("type":"tolvan_tv","channel_id":5)",
       [](const Request& r) { return requestAs<KWDiscoverJSBridgeTolvanTVRequest>(r)->channelID == 5; }},
      {R"("type":"pull_to_refresh","enable":true)",
       [](const Request& r) { return requestAs<KWJSBridgePullToRefresh>(r)->enable; }},
      {R"("type":"cache_get","user_specific":true)",
       [](const Request& r) { return requestAs<KWJSBridgeCacheGetRequest>(r)->userSpecific; }},
      {R"("type":"cache_set","value":[1,{"a":"b"}])",
       [](const Request& r) {
         // The value may be of mixed and nested JSON and must be kept whole, so it is compared
         // with a fresh parse of the same text.
         return requestAs<KWJSBridgeCacheSetRequest>(r)->value == json::parse(R"([1,{"a":"b"}])");
       }},
      {R"("type":"comment_reply_comment","username":"u")",
       [](const Request& r) { return requestAs<KWJSBridgeCommentReplyComment>(r)->username == "u"; }},
      {R"("type":"end_loading","url":"https://p.test/")",
       [](const Request& r) { return urlOf(requestAs<KWJSBridgeEndLoading>(r)->url) == "https://p.test/"; }},
      {R"("type":"open_webview_with_comment_list","object_id":"o")",
       [](const Request& r) { return requestAs<KWJSBridgeOpenWebviewWithCommentList>(r)->threadID == "o"; }},
      {R"("type":"open_image_modal","image_url":"https://i.test/b.png")",
       [](const Request& r) {
         return urlOf(requestAs<KWJSBridgeOpenImageModal>(r)->imageURL) == "https://i.test/b.png";
       }},
      {R"("type":"open_pip_player_comments","src_type":"tolvan")",
       [](const Request& r) { return requestAs<KWJSBridgeOpenPIPPlayerComments>(r)->srcType == 2; }},
      {R"("type":"stats_tracking_start","tracking_url":"https://t.test/s")",
       [](const Request& r) {
         // The start and stop requests share the key "tracking_url"; only the type key tells them
         // apart.
         return urlOf(requestAs<KWJSBridgeStartTracking>(r)->trackingURL) == "https://t.test/s";
       }},
      {R"("type":"stats_tracking_stop","tracking_url":"https://t.test/e")",
       [](const Request& r) {
         return urlOf(requestAs<KWJSBridgeStopTracking>(r)->trackingURL) == "https://t.test/e";
       }},
      {R"("type":"show_alert","message":"m")",
       [](const Request& r) { return requestAs<KWJSBridgeAlertRequest>(r)->message == "m"; }},
      {R"("type":"forum_v2_create_thread","forum_id":3)",
       [](const Request& r) { return requestAs<KWJSBridgeForumV2CreateThread>(r)->forumID == 3u; }},
      {R"("type":"forum_v2_update_thread","payload":{"t":1})",
       [](const Request& r) {
         return requestAs<KWJSBridgeForumV2UpdateThread>(r)->payload == json{{"t", 1}};
       }},
      {R"("type":"forum_v2_create_post","thread_id":8)",
       [](const Request& r) { return requestAs<KWJSBridgeForumV2CreatePost>(r)->threadID == 8u; }},
      {R"("type":"forum_v2_update_post","post_id":6)",
       [](const Request& r) { return requestAs<KWJSBridgeForumV2UpdatePost>(r)->postID == 6u; }},
      {R"("type":"forum_v2_post_action_alert","post":{"post_id":11,"floor":-2})",
       [](const Request& r) {
         // The nested object becomes a model of its own, which may be absent, so it is tested
         // before use. The floor is signed and keeps -2.
         auto& p = requestAs<KWJSBridgeForumV2PostActionAlert>(r)->post;
         return p && p->postID == 11 && p->floor == -2;
       }},
      {R"("type":"forum_v2_author_only","selected":2)",
       [](const Request& r) { return requestAs<KWJSBridgeForumV2ShowAuthorOnly>(r)->selected == 2.0; }},
      {R"("type":"forum_v2_create_reply","reply_to":{"username":"n"})",
       [](const Request& r) {
         // The field is called post, but it is filled from the key "reply_to".
         auto& p = requestAs<KWJSBridgeForumV2CreateReply>(r)->post;
         return p && p->userName == "n";
       }},
      {R"("type":"forum_v2_user_threadlist","user":{"uid":99})",
       [](const Request& r) {
         auto& u = requestAs<KWJSBridgeForumV2UserThreadList>(r)->user;
         return u && u->uid == 99;
       }},
      {R"("type":"forum_v2_user_profile","uid":123)",
       [](const Request& r) { return requestAs<KWJSBridgeForumV2UserForumProfile>(r)->userID == 123; }},
  };
  // An assertion that stops the test, because the loop uses one index for both lists and a shorter
  // table would be read past its end.
  ASSERT_EQ(cases.size(), KWDiscoverJSBridgeRequest::keyToClass().size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string text = std::string("{") + cases[i].fields + "}";
    auto request = requestOfText(text);
    // The lines below use the request through its pointer, so a refused text has to end the test
    // here.
    ASSERT_TRUE(request) << text;
    // Comparing keys by position also catches a swapped pair of rows, which the field checks alone
    // would not notice.
    EXPECT_EQ(request->typeKey(), KWDiscoverJSBridgeRequest::keyToClass()[i].typeKey) << text;
    EXPECT_TRUE(cases[i].check(request)) << text;
    // Every request can also be built from its type key alone.
    EXPECT_TRUE(requestOfText(json{{"type", std::string(request->typeKey())}}.dump())) << text;
  }
}

TEST(KWDiscoverJSBridgeRequest, ConversionsAndRefusals) {
  struct Case {
    const char* text;
    bool built;
  };
  // One bad field refuses the whole request; it is not skipped. For a user id, "123" and the empty
  // text are accepted, while "abc", -1 and 1.5 are refused. The wide values sit just past their
  // limits: 18446744073709551616 is 2^64, and 4294967296 is 2^32, too large for the game id. A
  // null URL counts as absent, whereas the number 7 is an error.
  const Case cases[] = {
      {R"({"type":"close_window"})", true},
      {R"({"type":"no_such_action"})", false},
      {R"({"type":5})", false},
      {R"({"cmd":"open_link"})", false},
      {R"([{"type":"close_window"}])", false},
      {"null", false},
      {"not json", false},
      {R"({"type":"navigate_profile","uid":"123"})", true},
      {R"({"type":"navigate_profile","uid":""})", true},
      {R"({"type":"navigate_profile","uid":"abc"})", false},
      {R"({"type":"navigate_profile","uid":-1})", false},
      {R"({"type":"navigate_profile","uid":1.5})", false},
      // A user id wider than 64 bits is refused, never wrapped onto another user.
      {R"({"type":"send_msg_to_friend","friend_uid":18446744073709551616})", false},
      {R"({"type":"send_msg_to_friend","friend_uid":"99999999999999999999"})", false},
      {R"({"type":"check_buddy","uid":1e300})", false},
      {R"({"type":"screenshot_share","game_id":4294967296})", false},
      {R"({"type":"open_link","url":7})", false},
      {R"({"type":"open_link","url":null})", true},
      {R"({"type":"show_alert","buttons":[{"title":"OK","handler":"h"},{"title":"No","handler":"g"}]})",
       true},
      {R"({"type":"show_alert","buttons":[{"title":["x"]}]})", false},
      {R"({"type":"show_alert","buttons":"b"})", false},
      {R"({"type":"open_pip_player_comments","trigger_rect":"10,10"})", false},
      {R"({"type":"screenshot_share","img_data":"data:x"})", false},
      {R"({"type":"contact_select","initial_uids":{"a":1}})", false},
      {R"({"type":"show_login","deeplink":"x"})", false},
      {R"({"type":"select_upload_images","crop_size":{"width":"wide"}})", false},
      {R"({"type":"forum_v2_user_threadlist","user":{"uid":"x"}})", false},
      {R"({"type":"forum_update_thread","thread":"t"})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(requestOfText(c.text) != nullptr, c.built) << c.text;

  EXPECT_EQ(requestAs<KWDiscoverJSBridgeNavigateProfileRequest>(
                requestOfText(R"({"type":"navigate_profile","uid":"123"})"))
                ->uid,
            123u);
  // An empty text is accepted as the id 0, which a caller can't tell apart from a 0 that was sent.
  EXPECT_EQ(requestAs<KWDiscoverJSBridgeNavigateProfileRequest>(
                requestOfText(R"({"type":"navigate_profile","uid":""})"))
                ->uid,
            0u);
  // Each request reads only its own key for the bar.
  EXPECT_FALSE(
      requestAs<KWDiscoverJSBridgeOpenURLRequest>(requestOfText(R"({"type":"open_link","hideBar":1})"))
          ->hideBar);
  // The two requests spell the key differently, "hide_bar" and "hideBar". The other spelling is
  // ignored like an unknown member, so the request is still built and the field stays unset.
  EXPECT_FALSE(requestAs<KWDiscoverJSBridgeGameWebViewRequest>(
                   requestOfText(R"({"type":"open_game_webview","hide_bar":1})"))
                   ->hideBar);
  // Spaces around a URL are trimmed before it is read.
  auto open = requestOfText(R"({"type":"open_link","url":"  https://p.test/a  "})");
  EXPECT_EQ(urlOf(requestAs<KWDiscoverJSBridgeOpenURLRequest>(open)->url), "https://p.test/a");
  EXPECT_FALSE(
      requestAs<KWDiscoverJSBridgeOpenURLRequest>(requestOfText(R"({"type":"open_link","url":null})"))->url);
  // Held in a variable because the pointer taken from it is used over several statements.
  auto alertRequest = requestOfText(
      R"({"type":"show_alert","buttons":[{"title":"OK","handler":"h"},{"title":"No","handler":"g"}]})");
  auto* alert = requestAs<KWJSBridgeAlertRequest>(alertRequest);
  // Stops the test before the second button is read from a list that might be too short.
  ASSERT_EQ(alert->buttons.size(), 2u);
  EXPECT_EQ(alert->buttons[1].title, "No");
  EXPECT_EQ(alert->buttons[1].handler, "g");
  // A missing list gives an empty one, while the text "b" in its place was refused above.
  EXPECT_TRUE(requestAs<KWJSBridgeAlertRequest>(requestOfText(R"({"type":"show_alert"})"))->buttons.empty());
  // An already parsed dictionary: the same models, no text limits.
  EXPECT_TRUE(requestAs<KWDiscoverJSBridgeCloseWindowRequest>(
      KWDiscoverJSBridgeParser::requestFromDictionary(json{{"type", "close_window"}})));
  EXPECT_FALSE(KWDiscoverJSBridgeParser::requestFromValue(json(5)));
  // The same object is accepted by requestFromDictionary; requestFromValue gives no request for
  // it, just as for a bare number.
  EXPECT_FALSE(KWDiscoverJSBridgeParser::requestFromValue(json{{"type", "close_window"}}));
}

TEST(KWDiscoverJSBridgeRequest, TriggerRectanglesAndSourceTypes) {
  // Keeps each request alive, since the helper hands out plain pointers into them. When the vector
  // grows it moves only the shared pointers; the models stay where they are.
  std::vector<Request> kept;
  auto pip = [&kept](const char* fields) {
    kept.push_back(requestOfText(std::string(R"({"type":"open_pip_player_comments",)") + fields + "}"));
    return requestAs<KWJSBridgeOpenPIPPlayerComments>(kept.back());
  };
  // Members missing from the rectangle object read as 0, here y and height.
  EXPECT_EQ(pip(R"("trigger_rect":{"x":10,"width":100})")->triggerRect, platform::ui::Rect(10, 0, 100, 0));
  // Text members are read by their leading number: "12.5px" gives 12.5, "top" gives 0 and "3e1"
  // gives 30. The negative height is kept.
  EXPECT_EQ(pip(R"("trigger_rect":{"x":"12.5px","y":"top","width":"3e1","height":-4})")->triggerRect,
            platform::ui::Rect(12.5, 0, 30, -4));
  EXPECT_EQ(pip(R"("src_type":"youtube")")->srcType, 1u);
  EXPECT_EQ(pip(R"("src_type":"tolvan")")->srcType, 2u);
  // An unknown source name and a missing one both give 0, so the field doesn't show which of the
  // two happened.
  EXPECT_EQ(pip(R"("src_type":"vimeo")")->srcType, 0u);
  EXPECT_EQ(pip(R"("forum_id":1)")->srcType, 0u);
}

TEST(KWDiscoverJSBridgeRequest, PositionsReadAsRectangles) {
  struct Case {
    const char* position;
    platform::ui::Rect rect;
  };
  // The last two numbers are edges, not sizes: "10,20,110,70" gives width 110 - 10 = 100 and
  // height 70 - 20 = 50. Spaces around a part do no harm. "a,b,c,d" does have four parts, but each
  // reads as 0, so the result equals the empty rectangle that a wrong count gives.
  const Case cases[] = {
      {"10,20,110,70", {10, 20, 100, 50}},
      {"100,100,50,50", {100, 100, -50, -50}},
      {" 1.5, 2 ,3.5,4", {1.5, 2, 2, 2}},
      {"10,20,110", {}},
      {"1,2,3,4,5", {}},
      {"a,b,c,d", {}},
      {"", {}},
      {"5x,6,7,8", {5, 6, 2, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(bridge_rectFromPosition(c.position), c.rect) << c.position;
}

TEST(KWDiscoverJSBridgeRequest, PictureSourcesKeepOnlyInlineAndHTTPS) {
  // Of the six entries only the inline picture and the https address remain, in their original
  // order. The number 3 and the other addresses are dropped one by one without refusing the
  // request, unlike an "img_data" that is no list at all.
  auto request = requestOfText(
      R"({"type":"screenshot_share","img_data":["data:image/png;base64,iVBORw0KGgo=",3,"file:///etc/passwd",)"
      R"("http://plain.test/a.png","https://cdn.test/b.png","::bad::"]})");
  auto* share = requestAs<KWDiscoverJSBridgeScreenShotShareRequest>(request);
  ASSERT_TRUE(share);
  EXPECT_EQ(share->imageSources,
            (std::vector<std::string>{"data:image/png;base64,iVBORw0KGgo=", "https://cdn.test/b.png"}));
}

TEST(KWDiscoverJSBridgeRequest, ToggleDislike) {
  struct Case {
    bool disliked;
    int64_t count;
    bool toggled;
    int64_t toggledCount;
  };
  // Each toggle flips the flag and moves the count by one, from 5 to 4 or from 0 to 1. The second
  // case is the edge: removing a dislike from a count of 0 leaves 0, never -1.
  const Case cases[] = {{false, 0, true, 1}, {true, 0, false, 0}, {true, 1, false, 0}, {true, 5, false, 4}};
  for (const auto& c : cases) {
    KWJSBridgePost post;
    post.disliked = c.disliked;
    post.dislikeCount = c.count;
    post.toggleDislike();
    EXPECT_EQ(post.disliked, c.toggled);
    EXPECT_EQ(post.dislikeCount, c.toggledCount);
  }
}

}  // namespace
}  // namespace tolvan
