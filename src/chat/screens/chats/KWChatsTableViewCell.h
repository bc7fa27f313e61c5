#pragma once
// One row of the chat list and of the chat search results, 68 points high:
// the avatar of the buddy, discussion, clan or system chat with the red
// unread dot on its corner, the chat's name (with the member count of a
// group), the time of the latest message, one line of its preview (the
// sender's name first in group chats, a picture hint, a warning mark when
// the user's own message failed), and an icon for a blocked, muted or system
// chat. Everything is redrawn from the chat view model on each reuse.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "ui/views/KWUserTableViewCell.h"

namespace tolvan {

class KWChatVM;
class KWChatsTableViewCell;

class KWChatsTableViewCellDelegate {
 public:
  virtual ~KWChatsTableViewCellDelegate() = default;
  // The context of the screen that lists the chat: its ports name the row's
  // people, discussions, clans and latest message.
  virtual const KWScreenContext& listContext() const = 0;
  virtual void chatsTableViewCellChatDidUpdate(KWChatsTableViewCell& /*cell*/,
                                               const std::shared_ptr<KWChatVM>& /*chat*/) {}
};

class KWChatsTableViewCell : public KWUserTableViewCell {
 public:
  static constexpr double kRowHeight = 68;
  static constexpr double kTitleMaxWidth = 140;
  static constexpr double kStatusIconSide = 15;
  static constexpr double kRightPadding = 10;
  static constexpr double kLineGap = 4;
  // Latest messages of these types name no sender: event, notification,
  // request, app.
  static constexpr uint32_t kFirstSenderlessType = 10;
  static constexpr uint32_t kLastSenderlessType = 13;
  static constexpr uint32_t kMessageFlagRemoved = 1;
  static constexpr int32_t kStatusFailed = 2;

  KWChatsTableViewCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWChatsTableViewCell"; }

  const std::shared_ptr<KWChatVM>& chat() const { return chat_; }
  // Stores the chat and redraws the row from it, with the list context of
  // its row (the delegate): without one it names nobody.
  void setChat(std::shared_ptr<KWChatVM> chat);
  void setDelegate(std::weak_ptr<KWChatsTableViewCellDelegate> d) { delegate_ = std::move(d); }

  void updateWithChat();
  void updateLastestMessage();
  void configureTheme() override;
  void layoutSubviews() override;

  // --- parts, for tests ---
  platform::ui::ImageView& statusIndicatorImageView() const { return *statusIndicatorImageView_; }
  platform::ui::Label& groupMessageCount() const { return *groupMessageCount_; }
  platform::ui::Label& lastMessageTimestamp() const { return *lastMessageTimestamp_; }
  platform::ui::ImageView& lastMessageHintImageView() const { return *lastMessageHintImageView_; }
  platform::ui::ImageView& lastMessageStatusView() const { return *lastMessageStatusView_; }
  platform::ui::View& unreadDotOuter() const { return *unreadDotOuter_; }
  platform::ui::View& unreadDotInner() const { return *unreadDotInner_; }
  double unreadDotBorderWidth() const { return unreadDotBorderWidth_; }
  // The name of the status icon shown, empty while it is hidden.
  const std::string& statusIconName() const { return statusIconName_; }

 private:
  void showStatusIcon(const std::string& name);
  void updateUnreadDot();

  KWScreenContext listContext() const;

  std::shared_ptr<KWChatVM> chat_;
  std::weak_ptr<KWChatsTableViewCellDelegate> delegate_;
  std::shared_ptr<platform::ui::ImageView> statusIndicatorImageView_;
  std::shared_ptr<platform::ui::Label> groupMessageCount_;
  std::shared_ptr<platform::ui::Label> lastMessageTimestamp_;
  std::shared_ptr<platform::ui::View> unreadDotOuter_;
  std::shared_ptr<platform::ui::View> unreadDotInner_;
  std::shared_ptr<platform::ui::ImageView> lastMessageHintImageView_;
  std::shared_ptr<platform::ui::ImageView> lastMessageStatusView_;
  double unreadDotBorderWidth_ = 0;
  std::string statusIconName_;
};

}  // namespace tolvan
