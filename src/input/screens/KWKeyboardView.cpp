/*
 * Stacks an emoji keyboard, a separator line and a tab bar, and swaps a sticker keyboard into the
 * emoji keyboard's place when its tab is chosen. Tab taps, theme changes and a change of channel
 * meet in updateTabUI, which alone changes currentTab_, makes the sticker keyboard and decides
 * which of the two is visible. Both keyboards report taps to this view, which passes them on to
 * its weakly held delegate. A view must come from create, because the child views and theme
 * colours are put in place by setup, not by the constructor.
 */
#include "input/screens/KWKeyboardView.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWKeyboardView> KWKeyboardView::create(uint64_t channelID, uint32_t emojiType,
                                                       std::weak_ptr<KWKeyboardViewDelegate> delegate,
                                                       std::shared_ptr<KWEmoticonManager> manager,
                                                       KWStickerKeyboardServices stickerServices) {
  auto view = std::make_shared<KWKeyboardView>(channelID, std::move(delegate), std::move(stickerServices));
  // setup hands out shared and weak pointers to the view, which exist only once a shared_ptr owns
  // it, so this can't move into the constructor.
  view->setup(emojiType, std::move(manager));
  return view;
}

KWKeyboardView::KWKeyboardView(uint64_t channelID, std::weak_ptr<KWKeyboardViewDelegate> delegate,
                               KWStickerKeyboardServices stickerServices)
    : channelID_(channelID), delegate_(std::move(delegate)), stickerServices_(std::move(stickerServices)) {}

void KWKeyboardView::setup(uint32_t emojiType, std::shared_ptr<KWEmoticonManager> manager) {
  auto self = platform::sharedSelf(this);
  setAccessibilityIdentifier("keyboardView");
  // The frame starts empty; layoutSubviews gives the keyboard its real size.
  emojiKeyboard_ = KWEmojiKeyboardView::create(
      {}, emojiType, std::static_pointer_cast<KWEmojiKeyboardViewDelegate>(self), std::move(manager));
  separatorView_ = std::make_shared<platform::ui::View>();
  tabbarView_ = std::make_shared<platform::ui::View>();
  std::weak_ptr<KWKeyboardView> weak = self;
  // Runs only inside setup, so capturing locals by reference holds. The tap handler outlives setup
  // and therefore copies the weak pointer; a shared one would form a cycle, as the view owns the
  // button that owns the handler.
  auto tab = [&](const char* id, const char* image) {
    auto b = platform::ui::Button::make();
    b->setAccessibilityIdentifier(id);
    b->setImage(platform::ui::ImageAssets::shared().named(image));
    b->layer()->setBorderWidth(KWTheme::pixel());
    actions_.push_back(
        b->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control& c) {
          if (auto me = weak.lock()) me->didTapTabbarButton(static_cast<platform::ui::Button&>(c));
        }));
    tabbarView_->addSubview(b);
    return b;
  };
  emoticonTab_ = tab("keyboardView.emojiTab", "live_ic_chatroom_emoji");
  stickerTab_ = tab("keyboardView.stickerTab", "live_ic_chatroom_sticker");
  addSubview(emojiKeyboard_);
  addSubview(separatorView_);
  addSubview(tabbarView_);
  // Has to follow the creation of every child above, since it colours them and calls updateTabUI.
  // With currentTab_ still EmojiTab, it makes no sticker keyboard.
  configureTheme();
  kwRegisterThemeable(self.get(), self);
}

void KWKeyboardView::setChatChannelLink(std::optional<std::string> link) {
  channelLink_ = std::move(link);
  if (stickerKeyboard_) stickerKeyboard_->setChannelLink(channelLink_);
}

void KWKeyboardView::setChannelID(uint64_t channelID) {
  // Setting the same channel again keeps the sticker keyboard with the lists it has already
  // loaded.
  if (channelID == channelID_) return;
  channelID_ = channelID;
  if (!stickerKeyboard_) return;
  // The old keyboard was made for the old channel id. It has to leave the view tree as well, since
  // resetting the pointer alone would not take it out of its superview.
  stickerKeyboard_->removeFromSuperview();
  stickerKeyboard_.reset();
  // With the sticker tab open the new keyboard is made at once; with the emoji tab open it waits
  // until the sticker tab is next chosen.
  if (currentTab_ == StickerTab) updateTabUI(StickerTab);
}

void KWKeyboardView::didTapTabbarButton(const platform::ui::Button& button) {
  // Buttons are told apart by address, and anything other than the emoji tab counts as the sticker
  // tab.
  updateTabUI(&button == emoticonTab_.get() ? EmojiTab : StickerTab);
}

void KWKeyboardView::updateTabUI(uint32_t tab) {
  // An unknown value, such as 7, leaves the selection and both keyboards as they are.
  if (tab != EmojiTab && tab != StickerTab) return;
  currentTab_ = tab;
  auto theme = kwAppThemeOf(this);
  const auto selected = theme->live()->tabSelectedColor();
  const auto border = theme->common()->cellSeparatorColor();
  const auto clear = platform::ui::Color::clear();
  // The border width set in setup stays; an unselected tab only gets a clear border colour.
  auto style = [&](platform::ui::Button& b, bool on) {
    b.setBackgroundColor(on ? selected : clear);
    b.layer()->setBorderColor(on ? border : clear);
  };
  style(*emoticonTab_, tab == EmojiTab);
  style(*stickerTab_, tab == StickerTab);
  if (tab == StickerTab) {
    if (!stickerKeyboard_) {
      stickerKeyboard_ = KWStickerKeyboardView::create(
          emojiKeyboard_->frame(), channelID_,
          std::static_pointer_cast<KWStickerKeyboardViewDelegate>(platform::sharedSelf(this)),
          stickerServices_);
      // A link set before this moment had only been stored in channelLink_, so it is handed over
      // here.
      stickerKeyboard_->setChannelLink(channelLink_);
      addSubview(stickerKeyboard_);
      setNeedsLayout();
    }
    stickerKeyboard_->setHidden(false);
    emojiKeyboard_->setHidden(true);
  } else {
    emojiKeyboard_->setHidden(false);
    if (stickerKeyboard_) stickerKeyboard_->setHidden(true);
  }
}

void KWKeyboardView::emojiKeyboardViewDidTapEmoticon(
    KWEmojiKeyboardView&, const std::shared_ptr<KWRichTextElementEmoticon>& emoticon) {
  if (auto d = delegate_.lock()) d->kwKeyboardViewDidTapEmoticon(*this, emoticon);
}

void KWKeyboardView::stickerKeyboardViewDidTapSticker(KWStickerKeyboardView&, const KWLiveSticker& sticker) {
  // A tap is dropped when the delegate is already gone.
  if (auto d = delegate_.lock()) d->kwKeyboardViewDidTapSticker(*this, sticker);
}

void KWKeyboardView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  tabbarView_->setBackgroundColor(theme->common()->bgColor());
  separatorView_->setBackgroundColor(theme->common()->cellSeparatorColor());
  // The tab colours come from the theme too. Passing the current tab recolours them without moving
  // the user to another tab.
  updateTabUI(currentTab_);
}

void KWKeyboardView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double pixel = KWTheme::pixel();
  // For a height of 240 and a pixel of 0.5 points, the keyboard gets 240 - 37 - 0.5 = 202.5, the
  // line sits at 202.5 and the tab bar runs from 203 to 240. The clamp keeps the height from going
  // negative in a view shorter than the bar.
  const double keyboardHeight = std::max(0.0, b.height() - kTabBarHeight - pixel);
  emojiKeyboard_->setFrame({0, 0, b.width(), keyboardHeight});
  // Both keyboards share one frame, so changing tabs moves nothing.
  if (stickerKeyboard_) stickerKeyboard_->setFrame(emojiKeyboard_->frame());
  separatorView_->setFrame({0, keyboardHeight, b.width(), pixel});
  tabbarView_->setFrame({0, keyboardHeight + pixel, b.width(), kTabBarHeight});
  emoticonTab_->setFrame({0, 0, kTabWidth, kTabBarHeight});
  stickerTab_->setFrame({kTabWidth, 0, kTabWidth, kTabBarHeight});
}

}  // namespace tolvan
