/*
 * Turns a notification path into a JSON payload and opens the chat it points to. The installed
 * callback receives a path from the UI manager, kwNotificationPayloadForPath normalises it to an
 * object with a "type", and navigateWithPayload picks the navigation by that type. An id of 0
 * means "no id" throughout, so missing, malformed and zero ids all end without opening a user's or
 * a discussion's chat.
 */
#include "app/KWNotificationNavigation.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/core/KWClientStream.h"
#include "app/core/KWSession.h"
#include "app/ui/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The leading decimal integer after optional spaces and a sign, as a signed
// 64-bit value stored unsigned; 0 when the text does not start with one.
uint64_t leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign is taken off by hand because from_chars does not accept a leading plus.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // Text after the digits is ignored, so "42abc" gives 42. Digits beyond the signed 64-bit range
  // set ec and give 0, as does a text without digits.
  if (ec != std::errc() || end == text.data() + i) return 0;
  return static_cast<uint64_t>(negative ? -value : value);
}

// A payload's id: a number, or a decimal text.
uint64_t idField(const nlohmann::json& payload, const char* key) {
  auto it = payload.find(key);
  if (it == payload.end()) return 0;
  if (it->is_number_unsigned()) return it->get<uint64_t>();
  if (it->is_number_integer()) return static_cast<uint64_t>(it->get<int64_t>());
  if (it->is_string()) return leadingInteger(it->get<std::string>());
  // Fractions, booleans, null and nested values count as no id.
  return 0;
}

KWLogSource logSource() {
  return KWLogSource::ofClass("KWUIManager");
}

void navigateWithPayload(const std::weak_ptr<KWClientStream>& weak, const nlohmann::json& payload) {
  KWLog::KWLogInfoSelf(logSource(), "navigateToPathWithJSON:", KWLogLevelInfo, "nav to path : %@",
                       payload.dump());
  // The hub may be gone by the time a path arrives; the locked pointer keeps it alive until the
  // navigation has been started.
  auto hub = weak.lock();
  if (!hub || !hub->managerUI() || !payload.is_object()) return;
  auto type = payload.find("type");
  if (type == payload.end() || !type->is_string()) return;
  const std::string kind = type->get<std::string>();
  auto ui = hub->managerUI();
  // Navigations are started for their effect: values and errors are dropped.
  auto start = [](const rx::Signal<rx::Unit>& signal) { kw_subscribeEmpty(signal); };
  if (kind == "p2p_message") {
    const uint64_t userID = idField(payload, "from_uid");
    if (userID == 0) return;
    // A buddy chat's id is the user's.
    start(ui->navigateToNonSystemChat(userID));
    // The chat opens without waiting for this. The fetch runs when the user is unknown, is not a
    // buddy or lacks basic info.
    if (auto users = hub->managerUser()) {
      auto vm = users->userVMForUserID(userID);
      if (!vm || !vm->isBuddy || !vm->hasBasicInfo)
        kw_subscribeEmpty(users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, {userID}));
    }
  } else if (kind == "discussion_message") {
    const uint64_t discussionID = idField(payload, "discussion_id");
    // Discussions open only in a user session; the other two kinds do not check the session type
    // here.
    if (discussionID != 0 && hub->sessionType() == KWSessionTypeUser)
      start(ui->navigateToNonSystemChat(discussionID));
  } else if (kind == "system_message") {
    start(ui->navigateToSystemChat());
  }
  // "kesklive", "deeplink" and "clan_message" wait for their subsystems.
}

}  // namespace

// Accepts a payload object as it is, a short path, the word "system_chat", or a JSON object
// written as text. A short path is read by its first and last parts: "s/12/345" becomes type
// "p2p_message" with from_uid 345, and the 12 is ignored.
std::optional<nlohmann::json> kwNotificationPayloadForPath(const nlohmann::json& path) {
  if (path.is_object()) return path;
  if (!path.is_string()) return std::nullopt;
  const std::string text = path.get<std::string>();
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const std::string first = text.substr(0, slash);
    const char* key = first == "s"   ? "from_uid"
                      : first == "d" ? "discussion_id"
                      : first == "c" ? "clan_id"
                                     : nullptr;
    if (key) {
      const uint64_t id = leadingInteger(std::string_view(text).substr(text.rfind('/') + 1));
      // A known prefix with an unusable id is rejected here and is not tried as JSON.
      if (id == 0) return std::nullopt;
      const char* type = first == "s" ? "p2p_message" : first == "d" ? "discussion_message" : "clan_message";
      return nlohmann::json{{"type", type}, {key, id}};
    }
  } else if (text == "system_chat") {
    return nlohmann::json{{"type", "system_message"}};
  }
  // Text with a slash but no known prefix also gets here, so JSON that contains slashes still
  // works. The false argument makes bad text come back as discarded instead of throwing.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

void installNotificationNavigation(KWClientStream& hub) {
  if (!hub.managerUI()) return;
  // Held weakly so that the callback stored in the UI manager does not keep the hub alive. The hub
  // must be owned by a shared_ptr for shared_from_this to work.
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  hub.managerUI()->setNavigateToPath([weak](const nlohmann::json& path) {
    if (auto payload = kwNotificationPayloadForPath(path)) navigateWithPayload(weak, *payload);
  });
}

}  // namespace tolvan
