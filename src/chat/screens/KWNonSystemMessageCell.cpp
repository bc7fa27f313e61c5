/*
 * Binds a chat message to a bubble cell, lays the cell out by direction, and passes taps and menu
 * choices to a delegate. setMessageElement derives the message, direction, sender and name flag,
 * and the views and layoutSubviews then read that stored state. The bubble's size does not come
 * from the message here: it is handed in through setBubbleSize, and layout uses it as given. A
 * long press fills the shared edit menu and selects the cell until the menu's hide notification
 * runs willHideMenu. Callbacks hold the cell weakly, so none of them keeps it alive.
 */
#include "chat/screens/KWNonSystemMessageCell.h"

#include <cmath>
#include <limits>

#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageListReads.h"
#include "chat/screens/KWMessageUpdates.h"
#include "chat/screens/KWUserAvatar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGeometry.h"
#include "ui/views/KWInputTextView.h"

namespace tolvan {

using platform::ui::EdgeInsets;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

Size KWNonSystemMessageCell::maximumBubbleSize() {
  return {200, std::numeric_limits<double>::max()};
}

EdgeInsets KWNonSystemMessageCell::contentInsetForMessage(bool outgoing) {
  return outgoing ? EdgeInsets{12, 17, 12, 22} : EdgeInsets{12, 22, 12, 17};
}

// Both directions leave the same width, because the side insets only swap: 200 - 17 - 22 = 161.
// The height stays practically unlimited, since taking 24 from the largest double is lost in
// rounding.
Size KWNonSystemMessageCell::maximumContentSizeForMessage(bool outgoing) {
  const auto max = maximumBubbleSize();
  const auto in = contentInsetForMessage(outgoing);
  return {max.width - in.left - in.right, max.height - in.top - in.bottom};
}

KWNonSystemMessageCell::KWNonSystemMessageCell(platform::ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : KWMessageBaseCell(style, reuseIdentifier),
      bubbleView_(std::make_shared<ImageView>()),
      nameLabel_(std::make_shared<Label>()),
      avatarView_(KWAvatarView::create(Rect{})),
      statusView_(KWMessageStatusView::create()),
      longPressGesture_(std::make_shared<platform::ui::LongPressGestureRecognizer>()),
      tapGesture_(std::make_shared<platform::ui::TapGestureRecognizer>()) {
  // The bubble has to accept touches: the long press is attached to it, and the content view with
  // its tap lies inside it.
  bubbleView_->setUserInteractionEnabled(true);
  bubbleView_->setAccessibilityIdentifier("message.bubble");
  nameLabel_->setBackgroundColor(platform::ui::Color::clear());
  nameLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  nameLabel_->setFont(KWTheme::fontOfSize(11));
  contentView().addSubview(bubbleView_);
  contentView().addSubview(avatarView_);
  contentView().addSubview(nameLabel_);
  contentView().addSubview(statusView_);
  // Only the attachment happens here. The actions wait for wireGestures, because they need a weak
  // pointer to this cell and no shared owner exists while the constructor runs.
  bubbleView_->addGestureRecognizer(longPressGesture_);
}

KWNonSystemMessageCell::~KWNonSystemMessageCell() = default;

// Called for every element the cell is given, so the flag keeps a reused cell from adding its
// actions again and answering one tap several times. The cell owns the recognisers and they own
// these lambdas; a strong capture would be a cycle that never frees the cell.
void KWNonSystemMessageCell::wireGestures() {
  if (gesturesWired_) return;
  gesturesWired_ = true;
  std::weak_ptr<KWNonSystemMessageCell> weak = platform::weakSelf(this);
  longPressGesture_->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (auto self = weak.lock()) self->didLongPress(g);
  });
  tapGesture_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapCustomView();
  });
  tapGesture_->setDelegate(weak);
  statusView_->setDelegate(weak);
}

// The order matters: configureUserViews reads user_ and needsName_, and applyBubbleImage reads
// outgoing_, so those are set first. Without a message the sender is null and the cell counts as
// incoming; without a text context it also counts as incoming and shows no name.
void KWNonSystemMessageCell::setMessageElement(const KWMessageElementVM& element) {
  KWMessageBaseCell::setMessageElement(element);
  wireGestures();
  const auto context = listContext();
  auto texts = context.port<KWMessageTextContext>();
  message_ = element.messageVM();
  outgoing_ = message_ && texts && message_->isOutGoing(*texts);
  needsName_ = texts && element.needsName(*texts);
  user_ = message_ ? kwListUser(context, message_->fromUserID()) : nullptr;
  avatarView_->setUser(user_ ? std::make_shared<KWUserAvatar>(user_) : nullptr);
  configureUserViews();
  statusView_->setMessage(message_, context.port<KWMessageUpdates>());
  applyBubbleImage();
}

void KWNonSystemMessageCell::setBubbleSize(Size s) {
  bubbleSize_ = s;
  setNeedsLayout();
}

void KWNonSystemMessageCell::applyBubbleImage() {
  if (shouldHideBubbleView()) {
    bubbleView_->setImage(nullptr);
    return;
  }
  const auto& theme = *kwAppThemeOf(this)->chatMessage();
  bubbleView_->setImage(outgoing_ ? theme.imgRightBubble() : theme.imgLeftBubble());
}

// Passing null just removes the current content. The tap flag is read only here, so
// setDisableCustomViewTap has to come before this call to affect the view.
void KWNonSystemMessageCell::setCustomView(std::shared_ptr<platform::ui::View> view) {
  if (customView_) customView_->removeFromSuperview();
  customView_ = std::move(view);
  if (!customView_) return;
  if (!disableCustomViewTap_) customView_->addGestureRecognizer(tapGesture_);
  customView_->setUserInteractionEnabled(true);
  bubbleView_->addSubview(customView_);
}

// A missing user gives an empty name, but hiding depends on needsName_ alone. Layout must run
// again because a visible name pushes an incoming bubble down.
void KWNonSystemMessageCell::configureUserViews() {
  nameLabel_->setText(user_ ? user_->displayName() : std::string());
  nameLabel_->setHidden(!needsName_);
  nameLabel_->setTextColor(kwAppThemeOf(this)->chatMessage()->colorGroupMemberName());
  setNeedsLayout();
}

std::vector<platform::ui::MenuItem> KWNonSystemMessageCell::menuItems() {
  std::vector<platform::ui::MenuItem> items;
  items.reserve(5);
  std::weak_ptr<KWNonSystemMessageCell> weak = platform::weakSelf(this);
  const auto language = kwLanguageOf(this);
  items.push_back({language->localizedPhrase("ky_label_copy"), [weak] {
                     if (auto s = weak.lock()) s->copyMessage();
                   }});
  items.push_back({language->localizedPhrase("ky_label_forward"), [weak] {
                     if (auto s = weak.lock()) s->forwardMessage();
                   }});
  // Delete needs a message whose status is 2; a cell without a message offers only the first two
  // items.
  if (message_ && message_->status() == 2) {
    items.push_back({language->localizedPhrase("ky_label_delete"), [weak] {
                       if (auto s = weak.lock()) s->deleteMessage();
                     }});
  }
  return items;
}

// This and the next three methods do no work on the message themselves. They pass the cell to the
// delegate, which can read message() from it, and do nothing once the delegate is gone.
void KWNonSystemMessageCell::copyMessage() {
  if (auto d = delegate_.lock()) d->nonSystemMessageCellDidTapCopy(*this);
}
void KWNonSystemMessageCell::forwardMessage() {
  if (auto d = delegate_.lock()) d->nonSystemMessageCellDidTapForward(*this);
}
void KWNonSystemMessageCell::deleteMessage() {
  if (auto d = delegate_.lock()) d->nonSystemMessageCellDidTapDelete(*this);
}
void KWNonSystemMessageCell::didTapStatusButton(KWMessageStatusView&) {
  if (auto d = delegate_.lock()) d->nonSystemMessageCellDidTapStatusView(*this);
}

void KWNonSystemMessageCell::didLongPress(platform::ui::GestureRecognizer& recognizer) {
  auto self = platform::sharedSelf(this);
  // The input keeps the keyboard: it hands its menu actions to this cell.
  if (auto responder = responder_.lock()) responder->willShowMenu(self);
  // The recogniser reports more states than Began during one press; going on only for Began opens
  // the menu once per press.
  if (recognizer.state() != platform::ui::GestureRecognizer::State::Began || shouldHideBubbleView()) return;
  auto items = menuItems();
  if (items.empty()) return;
  auto& menu = platform::ui::MenuController::shared();
  menu.setMenuItems(std::move(items));
  std::weak_ptr<KWNonSystemMessageCell> weak = self;
  menuObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kMenuControllerWillHideMenuNotification, nullptr, [weak](const platform::Notification&) {
        if (auto s = weak.lock()) s->willHideMenu();
      });
  menu.showMenu(*this, bubbleView_->frame());
  setSelected(true);
}

void KWNonSystemMessageCell::willHideMenu() {
  setSelected(false);
  // The menu controller is shared, so this cell's items are taken out rather than left for the
  // next view that uses it.
  platform::ui::MenuController::shared().setMenuItems({});
  if (auto responder = responder_.lock()) responder->willHideMenu();
  // Ending the observation from inside its own callback is safe: the
  // notification centre drops it after this call returns.
  menuObserver_ = {};
}

void KWNonSystemMessageCell::touchesBegan(const platform::ui::TouchSet& touches,
                                          const platform::ui::Event& event) {
  auto& menu = platform::ui::MenuController::shared();
  // A touch on the cell first closes an open menu, whose hide notification leads the cell that
  // opened it to willHideMenu.
  if (menu.isMenuVisible()) menu.hideMenu();
  KWMessageBaseCell::touchesBegan(touches, event);
}

void KWNonSystemMessageCell::didTapCustomView() {
  setSelected(true);
  std::weak_ptr<KWNonSystemMessageCell> weak = platform::weakSelf(this);
  // The selection is a brief flash, cleared after 250 ms. The delegate is told at once, without
  // waiting for it.
  deselect_ = platform::ScheduledTask(std::chrono::milliseconds(250), [weak] {
    if (auto s = weak.lock()) s->setSelected(false);
  });
  if (auto d = delegate_.lock()) d->nonSystemMessageCellDidTapOnCustomView(*this);
}

bool KWNonSystemMessageCell::shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                                           platform::ui::GestureRecognizer& other) {
  // The rich-text view's link recogniser and the content tap both fire.
  return std::string(other.className()) == "KWURLTapGestureRecognizer";
}

void KWNonSystemMessageCell::setSelected(bool selected, bool animated) {
  KWMessageBaseCell::setSelected(selected, animated);
  // The artwork depends on direction, not on selection, but this call also reads the theme afresh,
  // which configureTheme relies on.
  if (!shouldHideBubbleView()) applyBubbleImage();
}

void KWNonSystemMessageCell::configureTheme() {
  KWMessageBaseCell::configureTheme();
  nameLabel_->setTextColor(kwAppThemeOf(this)->chatMessage()->colorGroupMemberName());
  // Sets the selection to its present value, so nothing changes except that the bubble image is
  // fetched from the new theme.
  setSelected(isSelected());
}

void KWNonSystemMessageCell::layoutSubviews() {
  KWMessageBaseCell::layoutSubviews();
  const Size a = avatarSize();
  const EdgeInsets in = insetsOfCell();
  const double p = avatarBubblePadding();
  const Size b = bubbleSize_;
  if (outgoing_) {
    // In a cell 320 wide with a bubble 200 wide, x is 320 - 200 - 12.5 - 42 = 65.5, floored to 65
    // so the left edge falls on a whole point.
    const float x = static_cast<float>(frame().width() - b.width - p - a.width);
    bubbleView_->setFrame(Rect{std::floor(x), in.top, b.width, b.height});
    avatarView_->setFrame(
        Rect{contentView().frame().width() - in.right - a.height, in.top, a.width, a.height});
    if (!statusView_->isHidden()) {
      // The status view goes left of the bubble with a gap of 6: for a bubble at 65, x is 65 - 6 -
      // 25 = 34. The y of 0 is provisional, as centerVertically places it next.
      statusView_->setFrame(Rect{bubbleView_->frame().minX() - 6 - 25, 0, 25, 25});
      centerVertically(*statusView_, statusView_->frame().minX(), 25, 25);
    }
  } else {
    avatarView_->setFrame(Rect{in.left, in.top, a.width, a.height});
    if (nameLabel_->isHidden()) {
      // The bubble starts at 42 + 12.5 = 54.5. The avatar ends at 5 + 42 = 47, so the visible gap
      // is 7.5.
      bubbleView_->setFrame(Rect{a.width + p, in.top, b.width, b.height});
    } else {
      const double avatarMaxX = avatarView_->frame().maxX();
      nameLabel_->setFrame(Rect{avatarMaxX + p, in.top,
                                contentView().bounds().width() - avatarMaxX - 2 * p - a.width,
                                nameSize().height});
      // With a name, the bubble starts below the label: 5 + 15 + 7.5 = 27.5 instead of 5. A row
      // showing a name therefore needs 22.5 more height.
      bubbleView_->setFrame(Rect{a.width + p, nameLabel_->frame().maxY() + 7.5, b.width, b.height});
    }
  }
  if (customView_) {
    // The virtual contentInsets lets a derived cell supply its own margins. The frame is in the
    // bubble's coordinates, as the content is its subview: an outgoing 200 by 40 bubble gives 161
    // by 16 at (17, 12). A bubble narrower than its insets, say 30 against 39, gives width 0
    // instead of a negative one.
    const EdgeInsets c = contentInsets(outgoing_);
    const Rect bb = bubbleView_->bounds();
    customView_->setFrame(Rect{bb.minX() + c.left, bb.minY() + c.top,
                               std::max(0.0, bb.width() - c.left - c.right),
                               std::max(0.0, bb.height() - c.top - c.bottom)});
  }
}

}  // namespace tolvan
