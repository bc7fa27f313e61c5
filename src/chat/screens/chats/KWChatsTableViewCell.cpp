/*
 * Fills and lays out one row of the chat list: avatar, name, status icon, member count, latest
 * message, time and unread dot. Setting a chat picks the avatar and title by the chat's type, then
 * works out the dot and the preview, reading records through the context that the row's delegate
 * supplies. Those steps change contents, hidden flags and the dot's border width, and ask for a
 * layout. The layout pass measures what they left behind, so a change to a flag or an image needs
 * a new layout to take its place. Colours are applied separately, by the theme step.
 */
#include "chat/screens/chats/KWChatsTableViewCell.h"

#include <algorithm>
#include <limits>

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/chats/KWChatAvatarSubjects.h"
#include "chat/screens/chats/KWChatListClans.h"
#include "chat/screens/chats/KWChatListDiscussions.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "contacts/screens/KWContactAvatarSources.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

namespace {

using platform::ui::ImageRenderingMode;
using platform::ui::Rect;

// Passed as the fitting size to learn a label's natural size, free of the row's width.
constexpr double kUnbounded = std::numeric_limits<double>::max();
constexpr double kDotSide = 9;
constexpr double kDotRadius = 4.5;
constexpr double kStatusIconGap = 6;

// Template mode lets the tint set in configureTheme colour the icon. Gives null when the asset is
// not found.
std::shared_ptr<platform::ui::Image> templateImage(const std::string& name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(ImageRenderingMode::AlwaysTemplate) : nullptr;
}

// A view without an image measures zero, so the layout sums need no separate case for it.
platform::ui::Size imageSize(const platform::ui::ImageView& view) {
  return view.image() ? view.image()->size() : platform::ui::Size{};
}

// A missing id counts as 0, which is never newer than another id.
uint64_t serverID(const std::optional<KWMessageObjectID>& id) {
  return id ? id->messageID() : 0;
}

// The sender's name as the row shows it; a sender the store does not hold
// gets the default name with the id.
std::string senderName(const KWScreenContext& context, uint64_t userID) {
  auto find = context.port<KWChatListUsers>();
  if (auto user = find ? find->userVMForUserID(userID) : nullptr) return user->displayName();
  // A temporary record carrying just the id, so that the default name is still made by
  // displayName(). A missing user port ends here too.
  KWUserVM stranger;
  stranger.userId = userID;
  return stranger.displayName();
}

}  // namespace

KWChatsTableViewCell::KWChatsTableViewCell(platform::ui::TableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : KWUserTableViewCell(style, reuseIdentifier) {
  statusIndicatorImageView_ = std::make_shared<platform::ui::ImageView>();
  statusIndicatorImageView_->setHidden(true);
  groupMessageCount_ = std::make_shared<platform::ui::Label>();
  groupMessageCount_->setFont(KWTheme::fontOfSize(15));
  groupMessageCount_->setHidden(true);
  lastMessageTimestamp_ = std::make_shared<platform::ui::Label>();
  lastMessageTimestamp_->setFont(KWTheme::fontOfSize(12));
  lastMessageTimestamp_->setTextAlignment(platform::ui::TextAlignment::Right);
  unreadDotOuter_ = std::make_shared<platform::ui::View>();
  unreadDotOuter_->setClipsToBounds(true);
  unreadDotInner_ = std::make_shared<platform::ui::View>();
  unreadDotInner_->setClipsToBounds(true);
  lastMessageHintImageView_ = std::make_shared<platform::ui::ImageView>(templateImage("chat_nav_ic_msg_pic"));
  lastMessageHintImageView_->setHidden(true);
  // Loaded without template mode, unlike the other icons, and given no tint in configureTheme.
  lastMessageStatusView_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("chat_nav_ic_msg_warn"));
  lastMessageStatusView_->setHidden(true);
  contentView().addSubview(statusIndicatorImageView_);
  contentView().addSubview(groupMessageCount_);
  contentView().addSubview(lastMessageTimestamp_);
  contentView().addSubview(unreadDotOuter_);
  // The inner dot is a child of the outer one, so hiding the outer view hides both.
  unreadDotOuter_->addSubview(unreadDotInner_);
  contentView().addSubview(lastMessageHintImageView_);
  contentView().addSubview(lastMessageStatusView_);
  title()->setFont(KWTheme::fontOfSize(15));
  subtitle()->setFont(KWTheme::fontOfSize(13));
  // layoutSubviews measures the preview with unbounded height and relies on this limit to get the
  // height of a single line.
  subtitle()->setNumberOfLines(1);
  // Comes last because it colours the views created above. Inside a constructor the call runs this
  // class's version, even for a subclass.
  configureTheme();
}

// Also accepts null: updateWithChat then hides the member count and leaves the other contents as
// they were.
void KWChatsTableViewCell::setChat(std::shared_ptr<KWChatVM> chat) {
  chat_ = std::move(chat);
  updateWithChat();
}

KWScreenContext KWChatsTableViewCell::listContext() const {
  auto row = delegate_.lock();
  return row ? row->listContext() : KWScreenContext();
}

// An empty name hides the icon and drops its image. The hidden flag also tells layoutSubviews
// whether to keep room for the icon beside the preview.
void KWChatsTableViewCell::showStatusIcon(const std::string& name) {
  statusIconName_ = name;
  statusIndicatorImageView_->setHidden(name.empty());
  statusIndicatorImageView_->setImage(name.empty() ? nullptr : templateImage(name));
}

void KWChatsTableViewCell::updateWithChat() {
  // Hidden first and shown again by the discussion and clan cases, so a reused row does not carry
  // a count over to a buddy or the system chat.
  groupMessageCount_->setHidden(true);
  if (!chat_) return;
  const auto context = listContext();
  const uint32_t flag = chat_->flag();
  // There is room for one icon, so the order decides: blocked wins over muted, and muted wins over
  // the system notice. A muted system chat therefore shows the mute icon.
  if (flag & KWChatVM::kBlockedFlags)
    showStatusIcon("chat_nav_ic_block");
  else if (flag & KWChatVM::kMutedFlags)
    showStatusIcon("chat_nav_ic_msg_mute");
  else if (chat_->isSystemChat())
    showStatusIcon("chat_nav_ic_notice");
  else
    showStatusIcon("");

  const uint64_t id = chat_->chatID().chatID();
  switch (chat_->chatID().chatType()) {
    case KWChatVM::kTypeBuddy: {
      auto user =
          context.port<KWChatListUsers>() ? context.port<KWChatListUsers>()->userVMForUserID(id) : nullptr;
      icon()->setUser(user ? std::make_shared<KWContactAvatarUser>(user) : nullptr);
      icon()->setShouldOpaque(false);
      // A buddy not stored yet shows the default name until the record comes.
      std::string name = user ? user->displayName() : senderName(context, id);
      setAccessibilityLabel(name);
      title()->setText(name);
      break;
    }
    case KWChatVM::kTypeDiscussion: {
      auto discussion = context.port<KWChatListDiscussions>()
                            ? context.port<KWChatListDiscussions>()->discussionVMWithDiscussionID(id)
                            : nullptr;
      // Without its record the row keeps what it showed before.
      if (!discussion) return;
      icon()->setDiscussion(std::make_shared<KWChatAvatarDiscussion>(discussion));
      setAccessibilityLabel(discussion->displayName());
      title()->setText(discussion->displayName());
      groupMessageCount_->setHidden(false);
      // A discussion with four members reads "(4)" after its name.
      groupMessageCount_->setText(formatPhrase("(%@)", {discussion->memberIDArr().size()}));
      break;
    }
    case KWChatVM::kTypeSystem:
      icon()->setType(KWAvatarView::SystemChat);
      // A fixed label, while the visible title is looked up by its phrase key.
      setAccessibilityLabel("Tolvan+");
      title()->setText(kwPhraseOf(this, "ky_label_system_message"));
      break;
    case KWChatVM::kTypeClan: {
      // Chat ids have 64 bits and clan ids 32, so the range is checked before the cast. Without
      // the check, id 4294967297 would be cut to 1 and the row would show clan 1.
      auto clan = context.findPort<KWChatListClans>() && id <= std::numeric_limits<uint32_t>::max()
                      ? context.findPort<KWChatListClans>()->clanForClanID(static_cast<uint32_t>(id))
                      : nullptr;
      if (!clan) return;
      icon()->setClan(std::make_shared<KWChatAvatarClan>(clan));
      setAccessibilityLabel(clan->displayName());
      title()->setText(clan->displayName());
      groupMessageCount_->setHidden(false);
      groupMessageCount_->setText(formatPhrase("(%@)", {clan->clanMemberCount()}));
      break;
    }
    default:
      break;
  }
  // Covers a record with an empty name, and a chat type not handled above on a row that has no
  // title yet.
  if (title()->text().empty()) title()->setText(kwPhraseOf(this, "ky_title_chats"));
  // Has to run before updateLastestMessage, which hides the dot again when the latest message was
  // removed. In the other order such a chat could still look unread.
  updateUnreadDot();
  updateLastestMessage();
  setNeedsLayout();
}

// Needs chat_ to be set. The chat is read when the last read id has reached the newest one: 41
// against 42 shows the dot, 42 against 42 hides it, and with neither id 0 against 0 hides it. Clan
// chats compare with their latest message, other chats with the latest verified id.
void KWChatsTableViewCell::updateUnreadDot() {
  bool read = false;
  if (auto* clan = dynamic_cast<KWClanChatVM*>(chat_.get())) {
    const uint64_t latest = clan->latestMsg() ? clan->latestMsg()->messageID().messageID() : 0;
    read = serverID(clan->lastReadMsgID()) >= latest;
  } else {
    read = serverID(chat_->lastReadMessageID()) >= serverID(chat_->latestVerifiedMessageID());
  }
  unreadDotOuter_->setHidden(read);
}

// Without a chat, without a latest message, or with a removed one, the whole second line and the
// time are cleared, so a reused row keeps nothing of its former chat.
void KWChatsTableViewCell::updateLastestMessage() {
  const auto list = listContext();
  auto latest = chat_ ? kwLatestMessageOfChat(list, *chat_) : nullptr;
  if (!latest || (latest->flag() & kMessageFlagRemoved)) {
    lastMessageTimestamp_->setHidden(true);
    lastMessageHintImageView_->setHidden(true);
    lastMessageStatusView_->setHidden(true);
    subtitle()->setText("");
    // A removed latest message leaves nothing to be unread.
    if (latest) unreadDotOuter_->setHidden(true);
    setNeedsLayout();
    return;
  }
  if (latest->createTime()) {
    lastMessageTimestamp_->setHidden(false);
    lastMessageTimestamp_->setText(formattedDateOrTime(*latest->createTime()));
  } else {
    lastMessageTimestamp_->setHidden(true);
  }
  const uint32_t type = latest->messageType();
  const uint32_t chatType = chat_->chatID().chatType();
  std::string prefix;
  // Types in this range, both ends included, get no sender's name even in a group.
  const bool senderless = type >= kFirstSenderlessType && type <= kLastSenderlessType;
  if (!senderless && (chatType == KWChatVM::kTypeDiscussion || chatType == KWChatVM::kTypeClan))
    prefix = senderName(list, latest->fromUserID()) + ": ";
  // Joined as plain text: neither part is ever read as a format.
  if (latest->isPreviewImage()) {
    // The text holds just the sender, and layoutSubviews puts the picture icon at its right end.
    // In a buddy chat the text is empty and the icon starts the line.
    lastMessageHintImageView_->setHidden(false);
    subtitle()->setText(prefix);
  } else {
    lastMessageHintImageView_->setHidden(true);
    const auto* context = list.port<KWMessageTextContext>().get();
    subtitle()->setText(prefix + (context ? latest->previewText(*context).value_or("") : std::string()));
  }
  const auto* context = list.port<KWMessageTextContext>().get();
  const bool outgoing = context && latest->isOutGoing(*context);
  // Without a text context the message does not count as outgoing, so the warning stays hidden
  // whatever the status.
  lastMessageStatusView_->setHidden(!(outgoing && latest->status() == kStatusFailed));
  // Read by layoutSubviews, which sizes the dot from it; the layout request below makes the change
  // visible.
  unreadDotBorderWidth_ = chatType == KWChatVM::kTypeBuddy ? 0 : 1;
  setNeedsLayout();
}

void KWChatsTableViewCell::configureTheme() {
  KWUserTableViewCell::configureTheme();
  const auto theme = kwAppThemeOf(this);
  const auto& chat = *theme->chat();
  const auto& common = *theme->common();
  statusIndicatorImageView_->setTintColor(chat.colorIconTint());
  lastMessageHintImageView_->setTintColor(chat.colorIconTint());
  groupMessageCount_->setTextColor(common.primaryTextColor());
  lastMessageTimestamp_->setTextColor(common.primaryLighterTextColor());
  // The outer colour is seen as a ring around the inner dot. With a border of 0 the inner dot
  // covers it completely.
  unreadDotOuter_->setBackgroundColor(chat.colorUnreadBorder());
  unreadDotInner_->setBackgroundColor(chat.colorUnread());
}

void KWChatsTableViewCell::layoutSubviews() {
  // The row frames its labels itself: the user cell's own framing would lay
  // the title and the preview out at a width this row never uses.
  RZElementCell::layoutSubviews();
  const double titleX = layoutAvatar();
  const Rect bounds = contentView().bounds();
  const double W = bounds.width();
  const double H = bounds.height();
  const Rect avatar = icon()->frame();

  // The unread dot on the avatar's top right corner: a plain dot for a
  // buddy, a ringed one for groups.
  const double d = unreadDotBorderWidth_ + kDotSide;
  // Half the side, used both to centre the dot on its point and to round it into a circle.
  const double r = d / 2;
  if (chat_) {
    switch (chat_->chatID().chatType()) {
      case KWChatVM::kTypeBuddy:
      case KWChatVM::kTypeSystem:
        // Centres the dot 7 points inside the avatar's top right corner. With maxX 60, minY 10 and
        // d 9 the frame starts at 48.5, 12.5 and its centre is at 53, 17.
        unreadDotOuter_->setFrame({avatar.maxX() - r - 7, avatar.minY() - r + 7, d, d});
        break;
      case KWChatVM::kTypeDiscussion:
      case KWChatVM::kTypeClan:
        unreadDotOuter_->setFrame({avatar.maxX() - r - 3, avatar.minY() - r + 3, d, d});
        break;
      default:
        break;
    }
  }
  unreadDotOuter_->layer()->setCornerRadius(r);
  const Rect ring = unreadDotOuter_->bounds();
  const double b = unreadDotBorderWidth_;
  // Insets the inner dot by the border on each side: a border of 1 gives an outer side of 10 and
  // an inner side of 8. The lower bound matters while the outer view still has no size, when 0 - 2
  // would be negative.
  unreadDotInner_->setFrame({ring.minX() + b, ring.minY() + b, std::max(0.0, ring.width() - 2 * b),
                             std::max(0.0, ring.height() - 2 * b)});
  unreadDotInner_->layer()->setCornerRadius(kDotRadius);

  // One line: its height is the same at any width.
  const auto titleSize = title()->sizeThatFits({kUnbounded, kUnbounded});
  const double T = titleSize.height;
  // The cap does not depend on the row's width. The member count starts from the title's right
  // edge, so the cap also limits how far right it can begin.
  const double titleW = std::min(titleSize.width, kTitleMaxWidth);

  double L = W - titleX - kRightPadding;
  if (!statusIndicatorImageView_->isHidden()) L -= kStatusIconSide + kStatusIconGap;
  double x0 = titleX;
  const auto failedSize = imageSize(*lastMessageStatusView_);
  if (!lastMessageStatusView_->isHidden()) {
    x0 += failedSize.width + kStatusIconGap;
    L -= failedSize.width;
  }
  // A row narrower than its avatar keeps empty labels rather than negative widths.
  L = std::max(0.0, L);
  // Measured after the icons have taken their share of L.
  const auto S = subtitle()->sizeThatFits({L, kUnbounded});
  const auto hintSize = imageSize(*lastMessageHintImageView_);
  // The height of the second line comes from the picture icon when it shows, otherwise from the
  // text.
  const double c = lastMessageHintImageView_->isHidden() ? S.height : hintSize.height;

  // Centres the two lines as one block. With H 60, T 18, a gap of 4 and c 16, the title starts at
  // 11 and the block ends at 49.
  title()->setFrame({titleX, (H - (T + kLineGap + c)) / 2, titleW, T});
  const double lineY = title()->frame().maxY() + kLineGap;
  subtitle()->setFrame({x0, lineY, std::min(S.width, L), S.height});
  lastMessageStatusView_->setFrame({titleX, lineY, failedSize.width, failedSize.height});
  const Rect sub = subtitle()->frame();
  // Centred on the text but never above its top: for text from 33 to 49 and an icon 20 high, the
  // centred 31 becomes 33.
  lastMessageHintImageView_->setFrame(
      {sub.maxX(), std::max(sub.minY(), sub.midY() - hintSize.height / 2), hintSize.width, hintSize.height});
  if (!statusIndicatorImageView_->isHidden()) {
    // Without preview text there is no line to centre on, so the icon's lower edge sits 11 points
    // above the row's bottom.
    const double y = S.height > 0 ? sub.midY() - kStatusIconSide / 2 : H - 11 - kStatusIconSide;
    statusIndicatorImageView_->setFrame(
        {W - kRightPadding - kStatusIconSide, y, kStatusIconSide, kStatusIconSide});
  }
  if (!groupMessageCount_->isHidden()) {
    const auto size = groupMessageCount_->sizeThatFits({kUnbounded, kUnbounded});
    // Uses the title's frame, so it must follow the title's placement above.
    groupMessageCount_->setFrame(
        {title()->frame().maxX() + 5, title()->frame().minY(), size.width, size.height});
  }
  const auto stamp = lastMessageTimestamp_->sizeThatFits({kUnbounded, kUnbounded});
  lastMessageTimestamp_->setFrame({W - kRightPadding - stamp.width,
                                   title()->frame().midY() - stamp.height / 2, stamp.width, stamp.height});

  const double sep = seperatorHeight();
  // Separators start at the title, leaving the avatar's column clear, and shrink to nothing in a
  // row narrower than that.
  const double lineW = std::max(0.0, W - titleX);
  topSeperator().setFrame({titleX, 0, lineW, sep});
  bottomSeperator().setFrame({titleX, H - sep, lineW, sep});
}

}  // namespace tolvan
