/*
 * Runs a live chat's list of messages and the bar for typing, emoji, stickers and sending.
 * viewDidLoad builds the views once and hands the table to the datasource; after that each change
 * of channel, keyboard, text or size ends in layoutMyself, which places everything from the stored
 * state. Typed text passes shouldChangeTextInRange and then applyInputRules, and sendMessage turns
 * it into elements through inputElements. Emoji sit in the text as image attachments, and
 * emoticonHashMap_ leads from the image back to the emoji when the message is sent. updateChannel
 * and setInputLimit may come before the view loads, so they test for the views first.
 */
#include "live/chat/screens/KWTVChatViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <random>

#include "hub/KWClientStream.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVScrollToBottomBtn.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "live/chat/screens/KWTVChatScreenServices.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/UiNotifications.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeInput.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWActionlessTextView.h"
#include "util/PhraseLookup.h"
#include "util/ui/ComposedCharacters.h"
#include "util/ui/ImageLoading.h"

namespace tolvan {

namespace {

using platform::ui::AttributedString;
using platform::ui::Button;
using platform::ui::Rect;
using platform::ui::TextRange;

// Tests one UTF-16 unit; besides the ASCII blanks it takes the no-break space (0x00A0) and the
// ideographic space (0x3000). applyInputRules and inputElements share it, so the field and the
// sent message agree on what counts as blank.
bool isWhiteOrNewline(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x00A0 || c == 0x3000;
}

// Makes a bar button from a bundled picture, with the identifier set for lookup. It gets neither a
// frame nor an action here: layoutMyself gives the first and buildViews the second.
std::shared_ptr<Button> imageButton(const char* image, const char* id) {
  auto b = std::make_shared<Button>();
  b->setImage(platform::ui::ImageAssets::shared().named(image));
  b->setAccessibilityIdentifier(id);
  // A button the bar gives no room (the gift button of a channel that is
  // not streaming) draws nothing outside its frame.
  b->setClipsToBounds(true);
  return b;
}

}  // namespace

// The manager arrives as a shared pointer but is kept weakly, so code here must go through
// manager() and handle null. channelID_ is known from the start, while channel_ stays empty until
// the first updateChannel.
KWTVChatViewController::KWTVChatViewController(KWScreenContext context,
                                               std::weak_ptr<KWTVChatViewControllerDelegate> delegate,
                                               uint64_t channelID, std::shared_ptr<KWTVManager> manager,
                                               std::shared_ptr<KWTVChatScreenServices> services)
    : context_(std::move(context)),
      delegate_(std::move(delegate)),
      manager_(std::move(manager)),
      services_(std::move(services)),
      channelID_(channelID) {
  TOLVAN_DEBUG_CHECK(services_, "a live chat screen is made with its services");
  // One name colour for the screen's life, drawn from the current palette.
  const auto& palette = KWTVManager::TVChatRoomUsernameColorForTheme(
      static_cast<uint32_t>(kwThemesOf(*this)->currentThemeType()));
  // The generator is static: seeded once and shared by all chat screens. The empty palette is
  // tested before the modulo, which would otherwise divide by zero.
  static std::mt19937 random{std::random_device{}()};
  channelColor_ = palette.empty() ? 0x62b44b : palette[random() % palette.size()];
}

// Ends both timers along with the screen, so no pending expiry or channel card is left waiting for
// it.
KWTVChatViewController::~KWTVChatViewController() {
  expiryTimer_.dispose();
  overlayTimer_.dispose();
}

// Only session type 1 counts as signed in. A manager that has already gone counts as signed out,
// so typing and switching keyboards then lead to the login.
bool KWTVChatViewController::isSignedIn() const {
  return manager() && manager()->stream().sessionType() == 1;
}

void KWTVChatViewController::presentLogin() {
  if (services_) services_->presentLogin(channel_ ? channel_->channelID : channelID_);
}

// The order matters: buildViews comes first because the datasource takes tableView_ and
// configureTheme returns early while inputView_ is null. The datasource must also exist before a
// keyboard notice or a tap on the pill arrives, since those handlers use it without a test.
void KWTVChatViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  buildViews();
  auto weak = platform::weakSelf(this);
  auto& center = platform::NotificationCenter::defaultCenter();
  // Keyboard notices go to every observer, so this one reacts only while the chat's own field has
  // the focus. The hide notice below needs no such test: keyboardWillHide does nothing when no
  // height was stored.
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            auto self = weak.lock();
                                            auto info = platform::ui::KeyboardInfo::from(n.userInfo());
                                            if (self && info && self->inputTextView_->isFirstResponder())
                                              self->keyboardWillShow(info->endFrame.size.height);
                                          }));
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                          [weak](const platform::Notification&) {
                                            if (auto self = weak.lock()) self->keyboardWillHide();
                                          }));
  // The emotes' pictures are the emoticon manager's of the hub the services come from.
  auto emoteURL = [services = services_](const std::string& name) -> std::optional<platform::URL> {
    // The emoticon manager is asked for on each lookup rather than kept, and the closure holds the
    // services, not the screen, so the datasource does not keep its own owner alive through it.
    auto manager = services ? services->emoticonManager() : nullptr;
    return manager ? manager->tvChatURLPathForLocalEmoticonPath(name) : std::nullopt;
  };
  datasource_ = KWTVChatDatasource::create(
      tableView_, std::shared_ptr<KWTVChatDatasourceDelegate>(platform::sharedSelf(this)), manager(),
      context_, std::move(emoteURL));
  // Needed even if updateChannel has already run: before the view loads there is no datasource for
  // it to tell.
  datasource_->setChannelID(channelID_);
  // A tap on the messages puts the keyboards away; the links in the lines
  // still take their taps.
  auto tableTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tableTap->setCancelsTouchesInView(false);
  tableTap->setDelegate(weak);
  tableTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->dismissKeyboards();
  });
  tableView_->addGestureRecognizer(tableTap);
  if (services_) datasource_->setCurrentUsername(services_->currentUsername());
  startSubscriptionUpdates();
  configureTheme();
  // Covers a channel that was set before the view loaded, for which updateChannel schedules no
  // card. Without a channel the first updateChannel schedules it instead.
  if (channel_) scheduleChannelOverlay(kOverlayDelayAfterLoad);
}

// Creates the views and wires their actions; frames, except the emoji keyboard's, are left to
// layoutMyself. The handlers capture the screen weakly because the screen owns the buttons, and a
// strong capture would be a cycle that never frees either.
void KWTVChatViewController::buildViews() {
  auto weak = platform::weakSelf(this);
  tableViewMaskView_ = std::make_shared<platform::ui::View>();
  tableViewMaskView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_ = std::make_shared<platform::ui::TableView>();
  tableView_->setAccessibilityIdentifier("KWTVChatViewController.table");
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setContentInset({10, 0, 0, 0});
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setAllowsSelection(false);
  tableViewMaskView_->addSubview(tableView_);

  inputView_ = std::make_shared<platform::ui::View>();
  inputViewTopBorder_ = std::make_shared<platform::ui::View>();
  inputTextViewContainer_ = std::make_shared<platform::ui::View>();
  inputTextViewContainer_->layer()->setBorderWidth(KWTheme::pixel());
  inputTextView_ = std::make_shared<KWActionlessTextView>();
  inputTextView_->setAccessibilityIdentifier("KWTVChatViewController.input");
  inputTextView_->setReturnKeyType(platform::ui::ReturnKeyType::Send);
  inputTextView_->layer()->setCornerRadius(3);
  inputTextView_->setClipsToBounds(true);
  inputTextView_->setTextContainerInset({5, 0, 0, 0});
  inputTextView_->setDelegate(std::shared_ptr<platform::ui::TextViewDelegate>(platform::sharedSelf(this)));
  // A tap on the text while the emoji keyboard is up brings the system one back.
  tapTextView_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapTextView_->setDelegate(weak);
  tapTextView_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->switchKeyboard();
  });
  inputTextView_->addGestureRecognizer(tapTextView_);
  inputPlaceholder_ = std::make_shared<platform::ui::Label>();
  inputPlaceholder_->setText(kwPhraseOf(context_, "ky_textview_hint"));
  inputPlaceholder_->setFont(KWTheme::fontOfSize(12));
  inputPlaceholder_->setUserInteractionEnabled(false);
  inputEmoticonBtn_ = imageButton("live_nav_ic_emoji", "KWTVChatViewController.emoji");
  inputSendBtn_ = std::make_shared<Button>();
  inputSendBtn_->setAccessibilityIdentifier("KWTVChatViewController.send");
  inputSendBtn_->setTitle(kwPhraseOf(context_, "ky_bt_send"));
  inputSendBtn_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  sendButtonSeperator_ = std::make_shared<platform::ui::View>();
  inputSubscriptionBtn_ = imageButton("live_ic_resubscribe", "KWTVChatViewController.subscription");
  inputGiftBtn_ = imageButton("live_ic_gift", "KWTVChatViewController.gift");
  scrollToBottomBtn_ = std::make_shared<KWTVScrollToBottomBtn>();
  scrollToBottomBtn_->setAccessibilityIdentifier("KWTVChatViewController.scrollToBottom");
  scrollToBottomBtn_->setHidden(true);

  std::shared_ptr<const void> me = platform::sharedSelf(this);
  inputSendBtn_->addTarget(me, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->sendMessage();
  });
  inputEmoticonBtn_->addTarget(me, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->switchKeyboard();
  });
  inputGiftBtn_->addTarget(me, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->tappedGift();
  });
  inputSubscriptionBtn_->addTarget(me, platform::ui::ControlEventTouchUpInside,
                                   [weak](platform::ui::Control&) {
                                     if (auto self = weak.lock()) self->tappedSubscription();
                                   });
  auto scrollTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  scrollTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->datasource_->scrollToBottomAnimated(true);
  });
  scrollToBottomBtn_->addGestureRecognizer(scrollTap);

  auto emoticons = services_ ? services_->emoticonManager() : nullptr;
  // Made with the channel known at load; later ones reach it through updateChannel. With no
  // services it gets a null emoticon manager and empty sticker services.
  keyboardView_ = KWKeyboardView::create(
      channelID_, 0, std::shared_ptr<KWKeyboardViewDelegate>(platform::sharedSelf(this)), emoticons,
      services_ ? services_->stickers() : KWStickerKeyboardServices{});
  keyboardView_->setFrame({{0, 0}, {view()->bounds().size.width, kEmojiKeyboardHeight}});

  inputTextViewContainer_->addSubview(inputTextView_);
  inputTextViewContainer_->addSubview(inputPlaceholder_);
  inputTextViewContainer_->addSubview(inputEmoticonBtn_);
  inputTextViewContainer_->addSubview(inputSendBtn_);
  inputTextViewContainer_->addSubview(sendButtonSeperator_);
  inputView_->addSubview(inputViewTopBorder_);
  inputView_->addSubview(inputTextViewContainer_);
  inputView_->addSubview(inputSubscriptionBtn_);
  inputView_->addSubview(inputGiftBtn_);
  // The order of adding is the order of drawing: the pill comes last so that it lies over the
  // list, which it overlaps just above the bar.
  view()->addSubview(tableViewMaskView_);
  view()->addSubview(inputView_);
  view()->addSubview(scrollToBottomBtn_);
}

void KWTVChatViewController::configureTheme() {
  KWViewController::configureTheme();
  // The theme can be applied before buildViews has run; viewDidLoad calls this again once the
  // views exist.
  if (!inputView_) return;
  auto theme = kwThemesOf(*this)->app();
  const auto& common = *theme->common();
  inputViewTopBorder_->setBackgroundColor(common.separatorColor());
  sendButtonSeperator_->setBackgroundColor(common.separatorColor());
  inputView_->setBackgroundColor(common.bgColor());
  inputTextViewContainer_->setBackgroundColor(theme->live()->inputContainerColor());
  inputTextViewContainer_->layer()->setBorderColor(theme->input()->colorInputBorder());
  inputTextView_->setBackgroundColor(platform::ui::Color::clear());
  inputSendBtn_->setTitleColor(common.primaryTextColor());
  inputSendBtn_->setTitleColor(common.primaryLighterTextColor(), platform::ui::ControlStateDisabled);
  inputPlaceholder_->setTextColor(common.primaryLighterTextColor());
  inputTextView_->setFont(KWTheme::fontOfSizeFor320(14, 16, 18));
  inputTextView_->setTextColor(common.primaryTextColor());
}

void KWTVChatViewController::updateChannel(const KWTVChannel& channel) {
  // Compared before channelID_ is overwritten. A first update for the channel given to the
  // constructor is therefore not a new one, and the subscription updates are not started again for
  // it.
  const bool newChannel = channelID_ != channel.channelID;
  channelID_ = channel.channelID;
  channel_ = channel;
  if (datasource_) datasource_->setChannelID(channelID_);
  if (newChannel) startSubscriptionUpdates();
  if (keyboardView_) {
    keyboardView_->setChannelID(channelID_);
    keyboardView_->setChatChannelLink(channel.channelLink(manager() && manager()->useTestServers()));
  }
  // An update of the same channel can change the bar too: isStreaming decides whether the gift
  // button has any room.
  if (isViewLoaded()) layoutMyself();
  if (services_) services_->subscriptionStateChanged(*this);
  if (channelInfoOverlay_) {
    channelInfoOverlay_->updateWithChannel(channel);
  } else if (isViewLoaded()) {
    scheduleChannelOverlay(kOverlayDelayAfterUpdate);
  }
}

// May come before the view exists; the limit is then only stored. With the field built, text
// already typed is cut to the new limit at once. Zero has no special meaning such as unlimited: it
// would refuse all typing.
void KWTVChatViewController::setInputLimit(uint32_t limit) {
  inputLimit_ = limit;
  if (inputTextView_) applyInputRules();
}

void KWTVChatViewController::setContentHeightFromTop(double h) {
  contentHeightFromTop_ = h;
  if (isViewLoaded()) layoutMyself();
}

void KWTVChatViewController::updateChatForOrientation(int64_t orientation) {
  orientation_ = orientation;
  // Orientations 1 and 2 are portrait. In any other the field gives up the focus, which takes the
  // keyboard down.
  if (!isPortrait() && inputTextView_) inputTextView_->resignFirstResponder();
}

void KWTVChatViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  layoutMyself();
}

// Works from right to left, each button taking its room from x, and the text field gets what
// remains. With W = 375, a streaming channel and subscription info, the gift button starts at 333,
// the subscription button at 291, x ends at 279 and the field runs from 12 to 277. With neither
// button x is 363 and the field ends at 361.
void KWTVChatViewController::layoutMyself() {
  if (!inputView_) return;
  const double W = view()->bounds().size.width, H = view()->bounds().size.height;
  const double p = KWTheme::pixel();
  // With no height there is nothing to place. The empty bar frame also tells
  // tvChatDatasourceShowScrollToBottom that the layout is not ready.
  if (H == 0) {
    tableViewMaskView_->setFrame({});
    inputView_->setFrame({});
    return;
  }
  const double barH = kBarHeight + p;
  inputView_->setFrame({{0, H - barH - keyboardHeight_}, {W, barH}});
  inputViewTopBorder_->setFrame({{0, 0}, {W, p}});
  double x = W;
  if (channel_ && channel_->isStreaming) {
    inputGiftBtn_->setFrame({{x - 30 - 12, 0}, {30, barH}});
    x = x - 30 - 12;
  } else {
    inputGiftBtn_->setFrame({});
  }
  x -= 12;
  if (subscriptionInfo_) {
    inputSubscriptionBtn_->setFrame({{x - 30, 0}, {30, barH}});
    x = x - 30 - 12;
  } else {
    inputSubscriptionBtn_->setFrame({{x, 0}, {0, barH}});
  }
  inputTextViewContainer_->setFrame({{12, 7}, {x - 14, barH - 14}});
  const double h = barH - 14, cw = x - 14;
  inputTextViewContainer_->layer()->setCornerRadius(h / 2);
  inputEmoticonBtn_->setFrame({{(h - 30) / 2, (h - 30) / 2}, {30, 30}});
  // Send is as wide as its title in the current language, so the text gets the rest. With a field
  // 265 wide, h = 35.5 and a title 30 wide, Send starts at 218, the separator at 201, and the text
  // runs from 39.75 to 194.
  const double t = inputSendBtn_->sizeThatFits({1e6, h}).width;
  inputSendBtn_->setFrame({{cw - t - 17, 0}, {t, h}});
  // The button's state is refreshed only here, so code that changes the text itself must call
  // layoutMyself afterwards.
  inputSendBtn_->setEnabled(!inputTextView_->attributedText().empty());
  sendButtonSeperator_->setFrame({{inputSendBtn_->frame().minX() - 17, 9}, {p, h - 18}});
  const double left = inputEmoticonBtn_->frame().maxX() + 7;
  inputTextView_->setFrame({{left, 3}, {sendButtonSeperator_->frame().minX() - 7 - left, h - 6}});
  auto placeholder = inputTextView_->frame();
  inputPlaceholder_->setFrame({{placeholder.minX() + 2, placeholder.minY()},
                               {std::max(0.0, placeholder.size.width - 4), placeholder.size.height}});
  inputPlaceholder_->setHidden(inputTextView_->isEditing() || !inputTextView_->attributedText().empty());
  const double bottom = inputView_->frame().minY();
  tableViewMaskView_->setFrame(
      {{10, contentHeightFromTop_}, {W - 20, std::max(0.0, bottom - contentHeightFromTop_)}});
  tableView_->setFrame(tableViewMaskView_->bounds());
  // The pill's right end lies past the edge, out of sight.
  const auto fit = scrollToBottomBtn_->sizeThatFits({});
  scrollToBottomBtn_->setFrame(
      {{W - fit.width + scrollToBottomBtn_->trailingOffset(), bottom - 27 - fit.height}, fit});
  layoutChannelOverlay();
}

// --- Input ------------------------------------------------------------------------

bool KWTVChatViewController::textViewShouldBeginEditing(platform::ui::TextView&) {
  // Refusing the edit keeps the keyboard down for a guest while the login is presented.
  if (isSignedIn()) return true;
  presentLogin();
  return false;
}

void KWTVChatViewController::textViewDidBeginEditing(platform::ui::TextView&) {
  inputPlaceholder_->setHidden(true);
}

void KWTVChatViewController::textViewDidEndEditing(platform::ui::TextView&) {
  inputPlaceholder_->setHidden(!inputTextView_->attributedText().empty());
}

bool KWTVChatViewController::shouldChangeTextInRange(platform::ui::TextView& textView, TextRange range,
                                                     const std::string& replacement) {
  // Only a lone line break, the Return key, sends. Pasted text that merely contains line breaks
  // goes on to the length check.
  if (replacement == "\n") {
    sendMessage();
    return false;
  }
  // Marked text is an unfinished input method composition, whose length is not final. It passes
  // unchecked here, and textViewDidChange applies the limit once the mark is gone.
  if (textView.markedTextRange()) return true;
  auto after = textView.attributedText();
  after.replace(range.clampedTo(after.length()), replacement);
  // Judges the text as it would be after the edit, in composed characters rather than UTF-16
  // units. At a limit of 100 with 98 typed, pasting 3 over 1 selected gives 100 and passes;
  // pasting them with nothing selected gives 101, and the whole paste is refused.
  return composedCharacterLength(after) <= inputLimit_;
}

void KWTVChatViewController::textViewDidChange(platform::ui::TextView& textView) {
  // Rewriting the text would break a composition in progress, so the rules wait for its end. The
  // layout does not wait, so Send and the placeholder follow every keystroke.
  if (!textView.markedTextRange()) applyInputRules();
  layoutMyself();
}

// Leading white space goes (the cursor keeps its place in what remains); a
// text over the limit loses the end of the part before the cursor, never the
// part after it.
void KWTVChatViewController::applyInputRules() {
  auto text = inputTextView_->attributedText();
  auto selection = inputTextView_->selectedRange();
  const auto& units = text.utf16();
  uint32_t lead = 0;
  while (lead < units.size() && isWhiteOrNewline(units[lead]) &&
         units[lead] != platform::ui::TextAttachment::kCharacter)
    ++lead;
  if (lead) {
    text.deleteRange({0, lead});
    // With two leading blanks before "hi" and the cursor after the h, location 3 becomes 1. A
    // cursor inside the removed blanks goes to 0.
    selection.location = selection.location > lead ? selection.location - lead : 0;
  }
  const uint32_t cursor = std::min<uint32_t>(selection.location, text.length());
  auto head = text.substring({0, cursor});
  auto tail = text.substring({cursor, text.length() - cursor});
  const size_t tailLength = composedCharacterLength(tail);
  // With a limit of 100, 95 characters before the cursor and 10 after it, the head is cut to 90.
  // If the tail alone is over the limit nothing is cut, and this test also keeps the unsigned
  // subtraction below from wrapping.
  if (tailLength <= inputLimit_ && composedCharacterLength(head) + tailLength > inputLimit_)
    head = substringToComposedCharacterLength(head, inputLimit_ - tailLength);
  AttributedString result = head;
  result.append(tail);
  if (!(result == inputTextView_->attributedText())) inputTextView_->setAttributedText(result);
  inputTextView_->setSelectedRange({head.length(), selection.length});
  inputPlaceholder_->setHidden(inputTextView_->isEditing() || !result.empty());
}

// Walks the attribute runs, gathering plain text in pending and flushing it whenever an emoji
// interrupts. Only the stretch after the last emoji is trimmed: "hi ", an emoji and " yo " give
// "hi ", the emoji and "yo". Input of nothing but blanks gives no elements, and sendMessage then
// sends nothing.
KWRichTextView::Elements KWTVChatViewController::inputElements() const {
  KWRichTextView::Elements out;
  const auto& text = inputTextView_->attributedText();
  std::u16string pending;
  auto flush = [&](std::u16string units) {
    if (!units.empty())
      out.push_back(
          std::make_shared<KWRichTextElementText>(AttributedString::fromUtf16(std::move(units)).string()));
  };
  for (const auto& run : text.runs()) {
    const auto units = std::u16string_view(text.utf16()).substr(run.range.location, run.range.length);
    if (!run.attributes->attachment) {
      pending.append(units);
      continue;
    }
    for (char16_t unit : units) {
      if (unit != platform::ui::TextAttachment::kCharacter) {
        pending.push_back(unit);
        continue;
      }
      flush(std::move(pending));
      // A string that has been moved from holds an unspecified value, so it must be cleared before
      // more text is gathered in it.
      pending.clear();
      // The attachment knows only its image, so the image's address is the key. An image that no
      // tap on the emoji keyboard recorded is left out of the message.
      auto it = emoticonHashMap_.find(run.attributes->attachment->image().get());
      if (it != emoticonHashMap_.end()) out.push_back(it->second);
    }
  }
  size_t begin = 0, end = pending.size();
  while (begin < end && isWhiteOrNewline(pending[begin])) ++begin;
  while (end > begin && isWhiteOrNewline(pending[end - 1])) --end;
  flush(pending.substr(begin, end - begin));
  return out;
}

void KWTVChatViewController::sendMessage() {
  // Sending an empty field closes the keyboard; after a real message the keyboard stays up for the
  // next one.
  if (inputTextView_->attributedText().empty()) {
    inputTextView_->resignFirstResponder();
    return;
  }
  // The elements must be read before the field is cleared on the next line. The rules and the
  // layout are then run by hand to bring the placeholder and the Send button in line with the
  // empty field.
  auto elements = inputElements();
  inputTextView_->setAttributedText(AttributedString());
  applyInputRules();
  layoutMyself();
  if (elements.empty() || !manager() || !channel_) return;
  auto encoded = KWTVChatMessageAdaptor::encodeMessageElements(elements);
  // The subscription is detached instead of being added to lifetime_, so the send is not tied to
  // this screen. Both the answer and an error are ignored here.
  manager()
      ->sendEncodedTextMessage(encoded.message, encoded.emotes, encoded.shownText, *channel_, channelColor_,
                               promoteSubscription_)
      .subscribe([](const KWTVChatRoomMessageSendResponse&) {}, [](const platform::Error&) {})
      .detach();
}

// Looks for a picture that is already at hand: the bundled one, then one used earlier in this
// chat, then the web image cache. It starts no download, so the result is null for a picture not
// yet loaded, and the tap on that emoji is ignored.
std::shared_ptr<platform::ui::Image> KWTVChatViewController::imageForEmoticon(
    const KWRichTextElementEmoticon& e) {
  if (e.bundledImage) return e.bundledImage;
  if (!e.imageURL) return nullptr;
  if (auto it = emoticonMap_.find(e.imageURL->absoluteString()); it != emoticonMap_.end()) return it->second;
  auto images = platform::webimage::WebImageManager::shared();
  return images ? cachedImageForURL(*images, e.imageURL) : nullptr;
}

void KWTVChatViewController::kwKeyboardViewDidTapEmoticon(
    KWKeyboardView&, const std::shared_ptr<KWRichTextElementEmoticon>& emoticon) {
  if (!emoticon) return;
  const auto selection = inputTextView_->selectedRange();
  // At the limit an emoji may still replace a selection, but it may not be added to the text.
  if (selection.length == 0 && composedCharacterLength(inputTextView_->attributedText()) >= inputLimit_)
    return;
  auto image = imageForEmoticon(*emoticon);
  if (!image) return;
  // emoticonHashMap_ is keyed by a raw pointer, so the image must outlive its entry. This map
  // holds the images that have a URL; a bundled one is held by the emoticon stored as the entry's
  // value.
  if (emoticon->imageURL) emoticonMap_[emoticon->imageURL->absoluteString()] = image;
  emoticonHashMap_[image.get()] = emoticon;
  const double side = 15;
  auto text = inputTextView_->attributedText();
  text.replace(selection.clampedTo(text.length()),
               AttributedString::withAttachment(
                   std::make_shared<platform::ui::TextAttachment>(image, Rect{0, 0, side, side})));
  inputTextView_->setAttributedText(text);
  // The new attachment brings no font or colour of its own, so the field's are set again after its
  // text is replaced.
  configureTheme();
  // An attachment takes one UTF-16 unit whatever the selection's length was: with units 4 and 5
  // selected, the cursor lands at 5.
  inputTextView_->setSelectedRange({selection.location + 1, 0});
  layoutMyself();
}

// A sticker goes out at once as its own message and leaves the typed text alone. An empty image
// URL or a zero update time leaves that field of the sticker unset.
void KWTVChatViewController::kwKeyboardViewDidTapSticker(KWKeyboardView&, const KWLiveSticker& live) {
  if (!manager() || !channel_) return;
  KWTVStickerInfo sticker;
  sticker.stickerId = live.stickerId;
  if (!live.imageURL.empty()) sticker.imageURL = platform::URL::parse(live.imageURL);
  if (live.updateTime) sticker.updateTime = platform::WallTime(std::chrono::seconds(live.updateTime));
  manager()
      ->sendStickerMessage(sticker, *channel_, channelColor_, promoteSubscription_)
      .subscribe([](const KWTVChatRoomMessageSendResponse&) {}, [](const platform::Error&) {})
      .detach();
}

// Toggles between the system keyboard (a null input view) and the emoji one; the button shows the
// keyboard that the next tap would bring. A focused field has to reload its input views to show
// the change, while an unfocused one takes the focus and opens with the new keyboard.
void KWTVChatViewController::switchKeyboard() {
  if (!isSignedIn()) return presentLogin();
  if (inputTextView_->inputView() == keyboardView_) {
    inputTextView_->setInputView(nullptr);
    inputEmoticonBtn_->setImage(platform::ui::ImageAssets::shared().named("live_nav_ic_emoji"));
  } else {
    inputTextView_->setInputView(keyboardView_);
    inputEmoticonBtn_->setImage(platform::ui::ImageAssets::shared().named("live_nav_ic_keyboard"));
  }
  if (inputTextView_->isFirstResponder())
    inputTextView_->reloadInputViews();
  else
    inputTextView_->becomeFirstResponder();
}

bool KWTVChatViewController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // Without this test every tap that places the cursor would call switchKeyboard and bring up the
  // emoji keyboard. Other recognisers, such as the table's tap, are free to begin.
  if (&recognizer != tapTextView_.get()) return true;
  return inputTextView_->isFirstResponder() && inputTextView_->inputView() == keyboardView_;
}

void KWTVChatViewController::dismissKeyboards() {
  view()->endEditing(true);
  if (services_) services_->hideGiftKeyboard(*this);
}

void KWTVChatViewController::keyboardWillShow(double height) {
  // A keyboard that takes no room (the desktop's) lifts nothing.
  if (height <= 0) return keyboardWillHide();
  // Stored first because layoutMyself reads it: with a view 600 high, a keyboard of 250 and a
  // pixel of 0.5, the bar's top moves from 550.5 to 300.5. The scroll comes last so that it works
  // with the shortened list.
  keyboardHeight_ = height;
  overlayKeyboardWillShow();
  if (auto d = delegate_.lock()) d->tvChatViewControllerWillShowKeyboard(*this);
  layoutMyself();
  datasource_->scrollToBottomAnimated(true);
}

void KWTVChatViewController::keyboardWillHide() {
  // Makes a repeated hide harmless, as well as one for a keyboard that never lifted this bar.
  if (keyboardHeight_ == 0) return;
  keyboardHeight_ = 0;
  overlayKeyboardWillHide();
  // The next time the field is opened it starts with the system keyboard, and the button's picture
  // is put back to match.
  inputTextView_->setInputView(nullptr);
  inputEmoticonBtn_->setImage(platform::ui::ImageAssets::shared().named("live_nav_ic_emoji"));
  if (auto d = delegate_.lock()) d->tvChatViewControllerWillDisappearKeyboard(*this);
  layoutMyself();
  datasource_->scrollToBottomAnimated(true);
}

// --- The list ---------------------------------------------------------------------

void KWTVChatViewController::tvChatDatasourceDidAddMessage(KWTVChatDatasource&) {
  layoutMyself();
}

void KWTVChatViewController::tvChatDatasourceShowScrollToBottom(KWTVChatDatasource&, bool show) {
  if (!tableView_ || !inputView_ || inputView_->frame().isEmpty()) return;
  // Content that ends above the bar leaves nothing to scroll to, so the pill stays as it is: with
  // the bar's top at 500, content 400 high changes nothing.
  if (tableView_->contentSize().height < inputView_->frame().minY()) return;
  scrollToBottomBtn_->setHidden(!show);
}

}  // namespace tolvan
