/*
 * Turns a parsed JSON object into the typed request that its "type" names. A static table holds
 * one row per request class, and a hash index built from that table maps each type key to its row
 * position. A lookup goes through the index to a row, and the row's builder then fills a fresh
 * model from the whole object by the class's schema. The table and index are created on first use
 * and only read afterwards. Position texts are read here too, apart from the table.
 */
#include "web/bridge/KWDiscoverJSBridgeRequest.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "web/bridge/KWJSBridgeForumRequests.h"
#include "web/bridge/KWJSBridgePageRequests.h"
#include "web/bridge/KWJSBridgeShareRequests.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

// Makes the table row of one request class. The lambda captures nothing and gets everything from
// R, so a class needs only its type key and schema to take part.
template <class R>
KWDiscoverJSBridgeRequest::Class row() {
  return {R::kTypeKey,
          [](const nlohmann::json& object) -> platform::Result<std::shared_ptr<KWDiscoverJSBridgeRequest>> {
            // The model is filled in place. If one field fails to convert, the error is returned
            // and the half-filled model is dropped with its pointer, so a caller receives a
            // complete request or none.
            auto request = std::make_shared<R>();
            if (auto error = KWJSONAdaptor::modelFromJSONDictionary(object, R::jsonSchema(), request.get()))
              return *error;
            return std::shared_ptr<KWDiscoverJSBridgeRequest>(std::move(request));
          }};
}

// The keys are views into the kTypeKey constants, which live as long as the program, so the map
// holds no copies. The index calls keyToClass() while it is being built, so keyToClass() must not
// call back into it.
const std::unordered_map<std::string_view, size_t>& indexByKey() {
  static const std::unordered_map<std::string_view, size_t> index = [] {
    std::unordered_map<std::string_view, size_t> map;
    const auto& rows = KWDiscoverJSBridgeRequest::keyToClass();
    // A value is a position in the table, so the rows must not be reordered after this runs. With
    // a repeated key, emplace would keep the first row.
    for (size_t i = 0; i < rows.size(); ++i) map.emplace(rows[i].typeKey, i);
    return map;
  }();
  return index;
}

// The leading number of one part of a position, as a 32-bit float.
float positionPart(std::string_view part) {
  size_t i = 0;
  while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
  // std::from_chars takes a minus sign but no plus sign, so one plus is stepped over by hand.
  if (i < part.size() && part[i] == '+') ++i;
  float value = 0;
  // Reading stops at the first character that can't continue the number, so "5x" gives 5. The end
  // position is ignored because trailing text is allowed. No number, or one too large for a float
  // such as "1e99", gives 0.
  auto [end, ec] = std::from_chars(part.data() + i, part.data() + part.size(), value);
  (void)end;
  return ec == std::errc() ? value : 0.0f;
}

}  // namespace

const std::vector<KWDiscoverJSBridgeRequest::Class>& KWDiscoverJSBridgeRequest::keyToClass() {
  // Built once: the table is looked up for every message of every page.
  static const std::vector<Class> rows = {
      row<KWDiscoverJSBridgeDownloadImageRequest>(),
      row<KWDiscoverJSBridgeShareChatTextRequest>(),
      row<KWDiscoverJSBridgeLaunchNativeRequest>(),
      row<KWDiscoverJSBridgeFBShareLinkRequest>(),
      row<KWDiscoverJSBridgeFBShareImageRequest>(),
      row<KWDiscoverJSBridgeAvailableRequest>(),
      row<KWDiscoverJSBridgeLogRequest>(),
      row<KWDiscoverJSBridgeCloseWindowRequest>(),
      row<KWDiscoverJSBridgeOpenURLRequest>(),
      row<KWDiscoverJSBridgeCheckFBInstalledRequest>(),
      row<KWDiscoverJSBridgeScreenShotFBShareRequest>(),
      row<KWDiscoverJSBridgeScreenShotShareRequest>(),
      row<KWDiscoverJSBridgeNavigateProfileRequest>(),
      row<KWDiscoverJSBridgeAnalyticsLogRequest>(),
      row<KWDiscoverJSBridgeLoadingHudRequest>(),
      row<KWDiscoverJSBridgeRecentGamesRequest>(),
      row<KWDiscoverJSBridgeSendMessageRequest>(),
      row<KWDiscoverJSBridgeContactSelectRequest>(),
      row<KWDiscoverJSBridgeImagesRequest>(),
      row<KWDiscoverJSBridgeDeeplinkRequest>(),
      row<KWDiscoverJSBridgeSetNavStateRequest>(),
      row<KWDiscoverJSBridgeShowCommentsRequest>(),
      row<KWDiscoverJSBridgeHideCommentsRequest>(),
      row<KWDiscoverJSBridgeEnterCommentListRequest>(),
      row<KWDiscoverJSBridgeEnterCommentReplyListRequest>(),
      row<KWDiscoverJSBridgeShareURLRequest>(),
      row<KWDiscoverJSBridgeForumCreateThreadRequest>(),
      row<KWDiscoverJSBridgeForumUpdateThreadRequest>(),
      row<KWDiscoverJSBridgeShowLoginRequest>(),
      row<KWDiscoverJSBridgeGameWebViewRequest>(),
      row<KWDiscoverJSBridgeCheckBuddyRequest>(),
      row<KWDiscoverJSBridgeAddBuddyRequest>(),
      row<KWDiscoverJSBridgePlayVideoRequest>(),
      row<KWDiscoverJSBridgeTolvanTVRequest>(),
      row<KWJSBridgePullToRefresh>(),
      row<KWJSBridgeCacheGetRequest>(),
      row<KWJSBridgeCacheSetRequest>(),
      row<KWJSBridgeCommentReplyComment>(),
      row<KWJSBridgeEndLoading>(),
      row<KWJSBridgeOpenWebviewWithCommentList>(),
      row<KWJSBridgeOpenImageModal>(),
      row<KWJSBridgeOpenPIPPlayerComments>(),
      row<KWJSBridgeStartTracking>(),
      row<KWJSBridgeStopTracking>(),
      row<KWJSBridgeAlertRequest>(),
      row<KWJSBridgeForumV2CreateThread>(),
      row<KWJSBridgeForumV2UpdateThread>(),
      row<KWJSBridgeForumV2CreatePost>(),
      row<KWJSBridgeForumV2UpdatePost>(),
      row<KWJSBridgeForumV2PostActionAlert>(),
      row<KWJSBridgeForumV2ShowAuthorOnly>(),
      row<KWJSBridgeForumV2CreateReply>(),
      row<KWJSBridgeForumV2UserThreadList>(),
      row<KWJSBridgeForumV2UserForumProfile>(),
  };
  return rows;
}

const KWDiscoverJSBridgeRequest::Class* KWDiscoverJSBridgeRequest::classForParsingJSONDictionary(
    const nlohmann::json& object) {
  if (!object.is_object()) return nullptr;
  auto type = object.find("type");
  if (type == object.end() || !type->is_string()) return nullptr;
  const auto& index = indexByKey();
  // The text is borrowed from the object, not copied, and must match a key exactly, including
  // case.
  auto it = index.find(type->get_ref<const std::string&>());
  // The row belongs to the static table; the pointer stays valid and must not be freed.
  return it == index.end() ? nullptr : &keyToClass()[it->second];
}

bool KWDiscoverJSBridgeRequest::isTypeKey(std::string_view typeKey) {
  return indexByKey().count(typeKey) != 0;
}

platform::ui::Rect bridge_rectFromPosition(std::string_view position) {
  float parts[4];
  size_t count = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = position.find(',', start);
    const std::string_view part =
        position.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Checked before the write, so a fifth part can't run past the array. "1,2,3,4," ends here
    // too, since the last comma opens a fifth, empty part.
    if (count == 4) return {};
    parts[count++] = positionPart(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count != 4) return {};
  // The parts are widened first, so the subtraction is done in double and adds no second rounding
  // to float.
  const double x1 = parts[0], y1 = parts[1], x2 = parts[2], y2 = parts[3];
  return platform::ui::Rect(x1, y1, x2 - x1, y2 - y1);
}

}  // namespace tolvan
