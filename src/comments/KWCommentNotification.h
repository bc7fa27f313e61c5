#pragma once
// One comment notification as the notifications list returns it, and the two
// texts made from it: the plain display text (a phrase chosen by kind and
// stack count) and the coloured text of the list cell, built once and kept.
// Custom notifications (kind 6) bring their text as a small HTML fragment
// ("<notif>" with "span", "b", "i"; KWCommentNotificationHTML).
//
// Equal by "noti_id" alone. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"
#include "platform/ui/AttributedString.h"

namespace tolvan {

// The colours the texts are drawn in (the app theme's, or a test's).
struct KWCommentNotificationColors {
  platform::ui::Color primaryText;
  platform::ui::Color primaryLighterText;
  platform::ui::Color link;
  // The current app theme's common.primaryTextColor, common.primaryLighterTextColor, comment.colorLink.
  static KWCommentNotificationColors fromCurrentTheme();
};

class KWCommentNotification {
 public:
  uint64_t notifID = 0;
  uint64_t notifType = 0;
  std::string objectID;
  uint64_t rootCommentID = 0;
  uint64_t status = 0;  // 0 unread
  std::optional<platform::WallTime> createTime;
  std::optional<platform::WallTime> modifiedTime;
  std::string username;
  std::optional<std::string> avatarURL;
  uint64_t notificationStackCount = 0;
  std::optional<std::string> originalURL;
  std::optional<std::string> customContent;

  void setCommentContent(std::optional<std::string> text) { commentContent_ = std::move(text); }
  void setThreadTitle(std::optional<std::string> text) { threadTitle_ = std::move(text); }
  // Between straight double quotes; the quotes alone when absent.
  std::string commentContent() const;
  std::string threadTitle() const;

  bool isSupported() const { return notifType >= 1 && notifType <= 7; }
  std::string stringFromType() const;
  // Built on first use and kept (an empty text for a custom notification
  // whose HTML does not read is not kept, so a later call tries again).
  const platform::ui::AttributedString& attributedStringFromType(const KWCommentNotificationColors& colors);
  const std::optional<platform::ui::AttributedString>& computedAttributedString() const {
    return computedAttributedString_;
  }

  bool operator==(const KWCommentNotification& other) const { return notifID == other.notifID; }

  static platform::Result<KWCommentNotification> fromJSON(const nlohmann::json& object);
  // The "notification_list" of an answer; one bad element fails it.
  static platform::Result<std::vector<KWCommentNotification>> listFromReply(const nlohmann::json& reply);

 private:
  std::optional<std::string> commentContent_;
  std::optional<std::string> threadTitle_;
  std::optional<platform::ui::AttributedString> computedAttributedString_;
  platform::ui::AttributedString empty_;
};

}  // namespace tolvan
