/*
 * Runs the screen of one chat: a message table, an input toolbar, a new-message preview and a
 * title that follows the partner or group. setChat and viewDidLoad may come in either order, and
 * the message list is built by resetDatasource once both the chat and the table exist. Store
 * signals are subscribed to once and each handler checks the chat held at that moment, so the
 * screen can be given another chat while it is visible. leaveChat settles the old chat (read
 * state, draft, keyboard) and must run while chat_ still points to it. Drafts travel from the
 * toolbar to the conversations port on leaving and back in viewWillAppear.
 */
#include "chat/screens/KWNonSystemMessageViewController.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "chat/KWChatVM.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWChatPhotos.h"
#include "chat/screens/KWClanMessageLists.h"
#include "chat/screens/KWMessageEmoticons.h"
#include "chat/screens/KWMessageListReads.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "input/KWEmoticonManager.h"
#include "input/screens/KWInputMessageElements.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWTitleView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWInputTextView.h"
#include "ui/views/KWKickedOutAlert.h"
#include "util/KWSignalAdditions.h"
#include "util/PhraseFormatter.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// These three tests exclude one another. A chat of yet another type gets the plain chat name, an
// empty subtitle and the ordinary message list.
bool isBuddyChat(const KWChatVM& chat) {
  return chat.chatID().chatType() == KWChatVM::kTypeBuddy;
}
bool isDiscussion(const KWChatVM& chat) {
  return chat.chatID().chatType() == KWChatVM::kTypeDiscussion;
}
bool isClanChat(const KWChatVM& chat) {
  return chat.chatID().chatType() == KWChatVM::kTypeClan;
}

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The table's own row tap would otherwise take every tap on the messages
// and the keyboard would never close: the screen's tap is recognised
// beside the table's own gestures.
class KWMessagesTapBesideTable : public platform::ui::GestureRecognizerDelegate {
 public:
  // The table is held as a plain pointer because it is only compared, never dereferenced.
  explicit KWMessagesTapBesideTable(const platform::ui::View* table) : table_(table) {}
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer& other) override {
    // True only for gestures attached to the table itself; a recogniser on a cell or another view
    // gets false.
    return other.view() == table_;
  }

 private:
  const platform::ui::View* table_;
};

}  // namespace

// Bases are initialised before members, so KWChatScreenPorts has its context before the parameter
// is moved into context_. Moving in the base initialiser would leave context_ with an emptied
// value.
KWNonSystemMessageViewController::KWNonSystemMessageViewController(KWScreenContext context)
    : KWChatScreenPorts(context), context_(std::move(context)) {}

KWNonSystemMessageViewController::~KWNonSystemMessageViewController() {
  // The table exists only after viewDidLoad. It is detached from its delegate and data source here
  // in case something else still holds the view after the screen is gone.
  if (tableView_) {
    tableView_->setDelegate({});
    tableView_->setDataSource({});
  }
  // Zero means that no timer is pending; the timer's own handler sets it back to zero.
  if (typingTimer_) platform::RunLoop::main().cancel(typingTimer_);
}

// The bare number without the type: a buddy chat and a discussion may carry the same one, so
// compare KWChatObjectID where the type matters.
std::optional<uint64_t> KWNonSystemMessageViewController::chatID() const {
  if (!chat_) return std::nullopt;
  return chat_->chatID().chatID();
}

std::shared_ptr<KWMessageListSource> KWNonSystemMessageViewController::listSource() {
  // Made on first use and kept across chats, so the user-change subscription and the lists built
  // later share one source. Without the port the result is null, and the next call tries again.
  if (!source_) {
    if (auto sources = listContext_.port<KWMessageListSources>()) source_ = sources->makeSource();
  }
  return source_;
}

// --- the chat ---------------------------------------------------------------------------

void KWNonSystemMessageViewController::setChat(std::shared_ptr<KWChatVM> chat) {
  // Signals are connected when the first chat is set, not at construction, since weakSelf needs an
  // object already owned by a shared pointer.
  subscribeToChanges();
  // Setting the same chat again refreshes the user, the typing state and the title, but keeps the
  // list, the draft and the alert.
  const bool another = chat != chat_;
  if (another) {
    kickedOutAlert_.reset();
    clearPresentVC();
    // The portal's one screen is given the next chat while it may still be
    // on screen: what belongs to the chat being left is settled first.
    if (isShown_ && chat_) leaveChat();
  }
  // From here on the handlers see the new chat, so everything that needs the old one must stand
  // above this line.
  chat_ = std::move(chat);
  userVM_.reset();
  isTyping_ = false;
  isDisplayingTyping_ = false;
  // Clearing the send time lets the first keystroke in the new chat be reported at once instead of
  // waiting out the previous chat's interval.
  typingSentTime_.reset();
  typingLifetime_.reset();
  // Before viewDidLoad there is no table, and viewDidLoad builds the list itself.
  if (chat_ && another && tableView_) resetDatasource();
  if (chat_ && isBuddyChat(*chat_)) {
    userVM_ = kwListUser(listContext_, chat_->chatID().chatID());
    // The starting value for didUpdateUsers, which refreshes the list only when this flag changes.
    wasBuddy_ = userVM_ && userVM_->isBuddy;
    subscribeToTyping();
  }
  // This follows leaveChat, which marked the old chat inactive; the other order would end with no
  // chat active. A screen not yet visible does the same work in viewWillAppear.
  if (chat_ && another && isShown_) {
    // Taken while on screen: the new chat becomes the active one at once.
    if (auto port = conversations()) port->chatBecomesActive(chat_->chatID());
    if (conversations()) kw_subscribeEmpty(conversations()->updateToLatestForChat(chat_->chatID()));
  }
  updateTitle();
}

void KWNonSystemMessageViewController::subscribeToChanges() {
  // The subscriptions last as long as lifetime_, so a second round would run every handler twice
  // for one event.
  if (subscribed_) return;
  subscribed_ = true;
  auto weak = platform::weakSelf(this);
  if (discussions()) {
    discussions()->updatedDiscussions().subscribe(lifetime_, [weak](const std::vector<uint64_t>& ids) {
      if (auto self = weak.lock()) self->didUpdateDiscussions(ids, false);
    });
  }
  if (discussions()) {
    discussions()->deletedDiscussions().subscribe(lifetime_, [weak](const std::vector<uint64_t>& ids) {
      if (auto self = weak.lock()) self->didUpdateDiscussions(ids, true);
    });
  }
  if (clans()) {
    clans()->updatedClans().subscribe(lifetime_, [weak](const rx::Unit&) {
      auto self = weak.lock();
      // The signal names no clans, so an open clan chat refreshes its title on each update.
      if (self && self->chat_ && isClanChat(*self->chat_)) self->updateTitle();
    });
  }
  if (conversations()) {
    conversations()->deletedChats().subscribe(lifetime_, [weak](const std::vector<KWChatObjectID>& ids) {
      auto self = weak.lock();
      // Covers every chat type. A deleted discussion is also caught by its own signal above.
      if (self && self->chat_ && contains(ids, self->chat_->chatID())) self->kickedOutWithMessage();
    });
  }
  if (auto source = listSource()) {
    // Also creates the list source if no list has been built yet.
    source->didUpdateUsers().subscribe(lifetime_, [weak](const std::vector<uint64_t>& ids) {
      if (auto self = weak.lock()) self->didUpdateUsers(ids);
    });
  }
}

void KWNonSystemMessageViewController::subscribeToTyping() {
  // Called by setChat for buddy chats only, so discussions and clans show no typing notice.
  if (!conversations() || !chat_) return;
  typingLifetime_ = std::make_shared<platform::Lifetime>();
  auto weak = platform::weakSelf(this);
  const KWChatObjectID id = chat_->chatID();
  // Held weakly so that the handler does not itself keep alive the lifetime that governs it.
  std::weak_ptr<platform::Lifetime> ownLifetime = typingLifetime_;
  conversations()->typingStatus().subscribe(
      *typingLifetime_, [weak, id, ownLifetime](const KWChatTypingStatus& s) {
        auto self = weak.lock();
        if (!self) return;
        // An event can still arrive after the screen has moved to another chat. It is dropped and
        // this subscription ends itself, leaving the newer one alone.
        if (!self->chat_ || !(self->chat_->chatID() == id)) {
          if (auto l = ownLifetime.lock()) l->end();
          return;
        }
        // Both number and type must match: typing in discussion 42 must not show in the chat with
        // buddy 42.
        if (s.sessionID != id.chatID() || s.sessionType != id.chatType()) return;
        self->isTyping_ = s.typing;
        self->updateTitle();
      });
}

void KWNonSystemMessageViewController::didUpdateDiscussions(const std::vector<uint64_t>& ids, bool deleted) {
  // The ids are bare numbers, so the type is tested first; a buddy chat with the same number is
  // not affected.
  if (!chat_ || !isDiscussion(*chat_) || !contains(ids, chat_->chatID().chatID())) return;
  if (deleted) {
    kickedOutWithMessage();
    return;
  }
  auto info = discussions() ? discussions()->discussion(chat_->chatID().chatID()) : std::nullopt;
  // Only a known discussion that says the user is no longer a member closes the chat. When no
  // information is found the title is merely refreshed.
  if (info && !info->isCurrentUserMember) {
    kickedOutWithMessage();
    return;
  }
  updateTitle();
}

void KWNonSystemMessageViewController::didUpdateUsers(const std::vector<uint64_t>& ids) {
  if (!chat_ || !isBuddyChat(*chat_) || !contains(ids, chat_->chatID().chatID())) return;
  userVM_ = kwListUser(listContext_, chat_->chatID().chatID());
  const bool isBuddy = userVM_ && userVM_->isBuddy;
  // The title is updated on every change of this user, because the online status may differ even
  // when the buddy state does not.
  updateTitle();
  // The notice under the last message depends on the buddy state, so the list is refreshed only
  // when that flips. wasBuddy_ must be overwritten after this comparison.
  if (isBuddy != wasBuddy_ && messageDatasource_) messageDatasource_->refresh();
  wasBuddy_ = isBuddy;
}

void KWNonSystemMessageViewController::resetDatasource() {
  // A saved offset belongs to the old list and means nothing in the new one, which starts at its
  // end.
  shouldRestoreContentOffset_ = false;
  hasScrollToBottom_ = false;
  if (!chat_ || !tableView_) return;
  auto weak = platform::weakSelf(this);
  // A cell's edit menu takes the input's responder place, so the keyboard
  // stays up while the menu is open.
  std::weak_ptr<KWOverrideNextResponderProtocol> responder;
  // The toolbar must exist by now for the menu to keep the keyboard up; viewDidLoad therefore
  // creates it before calling this method.
  if (inputToolbar_)
    responder = std::dynamic_pointer_cast<KWInputTextView>(inputToolbar_->responderToBeOverriden().shared());
  // A clan chat's messages are the clan subsystem's, outside the store.
  messageDatasource_.reset();
  if (isClanChat(*chat_)) {
    // A hub without the clans feature has no clan chats to show.
    if (auto clans = listContext_.findPort<KWClanMessageLists>()) {
      auto self = weak.lock();
      messageDatasource_ =
          clans->makeClanDatasource(listContext_, chat_, tableView_, std::weak_ptr<KWMessageProtocol>(self),
                                    std::weak_ptr<KWMessageBaseDatasourceDelegate>(self), responder);
    }
  }
  // Serves buddy chats and discussions, and also a clan chat for which no clan list was made.
  if (!messageDatasource_) {
    messageDatasource_ = KWNonSystemMessageDatasource::create(chat_, tableView_, weak.lock(), listSource(),
                                                              listContext_, responder);
  }
  // The button is built first, because updateRightBarItem only decides whether to show the one
  // that exists.
  initializeRightBarButtonItem();
  updateRightBarItem();
  updateTitle();
  tableView_->reloadData();
  messageDatasource_->scrollToBottom(false);
}

// --- title and bar ----------------------------------------------------------------------

const std::shared_ptr<KWTitleView>& KWNonSystemMessageViewController::titleView() {
  if (!titleView_) titleView_ = KWTitleView::create(Rect{});
  return titleView_;
}

// The name is shortened but the count never is. With a maximum width of 200 and a suffix \" (12)\"
// measuring 30, the name gets 170. Reads titleView_ directly, so titleView() must have been called
// before.
std::string KWNonSystemMessageViewController::groupTitle(const std::string& name,
                                                         uint64_t memberCount) const {
  const std::string suffix = " (" + std::to_string(memberCount) + ")";
  if (name.empty()) return kwPhraseOf(context_, "ky_title_group_chats") + suffix;
  const auto& font = titleView_->titleLabel().font();
  // A suffix wider than the whole title leaves room 0 rather than a negative width.
  const double room = std::max(0.0, KWTitleView::maxTitleWidth() - rectSizeWithFont(suffix, font).width);
  return stringByTruncatingToWidth(name, room, font) + suffix;
}

void KWNonSystemMessageViewController::updateTitle() {
  // Creates the view if needed; groupTitle and the lines below use titleView_ without a check.
  titleView();
  if (!chat_) return;
  const auto texts = listContext_.port<KWMessageTextContext>();
  const std::string name = texts ? chat_->chatName(*texts) : std::string();
  std::string title = name;
  if (isDiscussion(*chat_)) {
    auto info = discussions() ? discussions()->discussion(chat_->chatID().chatID()) : std::nullopt;
    // A discussion that is not known yet has an empty name and count 0, so it shows the general
    // group phrase followed by (0).
    title = groupTitle(info ? info->displayName : std::string(), info ? info->memberCount : 0);
    titleView_->setSubTitle(std::nullopt);
  } else if (isClanChat(*chat_)) {
    auto info = clans() ? clans()->clan(chat_->chatID().chatID()) : std::nullopt;
    // Until the clan is known the plain chat name stands, without a count.
    if (info) title = groupTitle(name, info->memberCount);
    titleView_->setSubTitle(std::nullopt);
  } else {
    updateOnlineStatus();
  }
  setTitle(title);
  titleView_->setTitle(title);
  // The bar places the title view by its size: a title that comes later
  // (a clan's name once the clan list arrives) must not be cut to the old one.
  const auto frame = titleView_->frame();
  titleView_->setFrame({frame.origin, titleView_->sizeThatFits({0, 0})});
  if (auto* bar = titleView_->superview()) bar->setNeedsLayout();
}

void KWNonSystemMessageViewController::updateOnlineStatus() {
  titleView();
  // Red is the fallback should the hex text fail to parse.
  titleView_->setSubtitleColor(colorFromHexString("#eb3737").value_or(platform::ui::Color::red()));
  if (!chat_ || !isBuddyChat(*chat_)) {
    titleView_->setSubTitle(std::string());
    return;
  }
  if (isTyping_) {
    // Further typing events neither restart the timer nor extend it: the notice lasts
    // kTypingShownFor from the event that raised it, and a later event raises it anew.
    if (isDisplayingTyping_) return;
    titleView_->setSubTitle(kwPhraseOf(context_, "ky_label_is_typing"));
    isDisplayingTyping_ = true;
    auto weak = platform::weakSelf(this);
    // The timer takes the notice down by itself, so a lost \"stopped typing\" event cannot leave
    // it standing.
    typingTimer_ = platform::RunLoop::main().schedule(
        std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kTypingShownFor)),
        [weak] {
          auto self = weak.lock();
          if (!self) return;
          self->typingTimer_ = 0;
          self->isTyping_ = false;
          self->isDisplayingTyping_ = false;
          // With both flags cleared this call falls through to the buddy's status text.
          self->updateOnlineStatus();
        });
    return;
  }
  if (userVM_ && userVM_->isBuddy) {
    titleView_->setSubTitle(userVM_->userStatusString().value_or(""));
    return;
  }
  titleView_->setSubTitle(std::string());
}

// Only builds the button. Its handler holds the screen weakly, as the screen itself owns the
// button.
void KWNonSystemMessageViewController::initializeRightBarButtonItem() {
  if (!chat_) return;
  std::string image;
  if (isBuddyChat(*chat_))
    image = "chat_nav_ic_user";
  else if (isDiscussion(*chat_) || isClanChat(*chat_))
    image = "chat_nav_ic_group";
  auto picture = image.empty() ? nullptr : platform::ui::ImageAssets::shared().named(image);
  // Template mode drops the picture's own colours, so it is drawn in the bar's tint.
  if (picture) picture = picture->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  auto weak = platform::weakSelf(this);
  rightBarButtonItem_ = KWBarButtonItem::barButtonItem(
      picture, nullptr, std::nullopt, weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapMessageSettings();
      },
      2);
}

// The settings button is for buddies and for discussions the user belongs to; clan chats always
// have it. Run at each appearance too, since membership may have changed while the screen was
// covered.
void KWNonSystemMessageViewController::updateRightBarItem() {
  if (!chat_) return;
  auto& item = navigationItem();
  if (isBuddyChat(*chat_)) {
    const bool buddy = userVM_ && userVM_->isBuddy;
    item.setRightBarButtonItem(buddy ? rightBarButtonItem_ : nullptr);
  } else if (isDiscussion(*chat_)) {
    auto info = discussions() ? discussions()->discussion(chat_->chatID().chatID()) : std::nullopt;
    item.setRightBarButtonItem(info && info->isCurrentUserMember ? rightBarButtonItem_ : nullptr);
  } else if (isClanChat(*chat_)) {
    item.setRightBarButtonItem(rightBarButtonItem_);
  }
}

void KWNonSystemMessageViewController::didTapMessageSettings() {
  auto screens = navigation();
  auto* nav = navigationController();
  // The settings screen is pushed, so without a navigation controller the tap does nothing.
  if (!screens || !nav || !chat_) return;
  if (auto settings = screens->chatSettingsScreen(chat_)) nav->pushViewController(settings, true);
}

std::optional<std::string> KWNonSystemMessageViewController::analyticsDescription() const {
  if (chat_ && (isDiscussion(*chat_) || isClanChat(*chat_))) return "message_group";
  return "message_p2p";
}

void KWNonSystemMessageViewController::kickedOutWithMessage() {
  // The member pointer tells the helper where this screen keeps its alert; setChat clears that
  // same member when another chat arrives.
  kwShowKickedOutAlert(*this, &KWNonSystemMessageViewController::kickedOutAlert_);
}

// --- life cycle -------------------------------------------------------------------------

void KWNonSystemMessageViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  contentOffsetY_ = 0;
  shouldRestoreContentOffset_ = false;
  auto root = view();
  tableView_ = std::make_shared<KWMessageTableView>(root->bounds(), platform::ui::TableViewStyle::Plain);
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleHeight |
                                  platform::ui::AutoresizingFlexibleWidth);
  root->addSubview(tableView_);
  auto weak = platform::weakSelf(this);
  auto emoticonPort = listContext_.port<KWMessageEmoticons>();
  std::shared_ptr<KWEmoticonManager> emoticons = emoticonPort ? emoticonPort->emoticonManager() : nullptr;
  inputToolbar_ = KWInputToolbar::create(weak, kwPhraseOf(context_, "ky_textview_hint"), kToolbarMaxHeight,
                                         kMaxInputSize, emoticons);
  // The camera opens the picture picker: without one installed it would do nothing.
  inputToolbar_->cameraButton().setHidden(!picturePicker());
  // Keeps the last message above the toolbar, which lies over the table's lower edge.
  tableView_->setBottomInset(inputToolbar_->requiredHeight());
  root->addSubview(inputToolbar_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // Touches still reach the rows, so links and pictures in messages remain tappable while the same
  // tap closes the keyboard.
  tap->setCancelsTouchesInView(false);
  // Kept in a member so that it lives as long as the screen, whatever hold the recogniser has on
  // it.
  tableTapDelegate_ = std::make_shared<KWMessagesTapBesideTable>(tableView_.get());
  tap->setDelegate(tableTapDelegate_);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapTableView();
  });
  tableView_->addGestureRecognizer(tap);
  preview_ = KWNewMessagePreviewView::create(Rect{});
  preview_->setTextContext(listContext_.port<KWMessageTextContext>());
  preview_->setHidden(true);
  preview_->setDelegate(weak);
  // Added after the table and the toolbar, so it is drawn over them.
  root->addSubview(preview_);
  keyboardAnimator_ = platform::makeStarted<KWMessageViewKeyboardAnimator>();
  // The animator works on all three views, so it is wired after they are created.
  keyboardAnimator_->setTableView(tableView_);
  keyboardAnimator_->setToolbarView(inputToolbar_);
  keyboardAnimator_->setPreview(preview_);
  keyboardAnimator_->setDelegate(weak);
  // A title view already set by someone else is left in place.
  if (navigationItem().titleView() == nullptr) {
    auto& title = titleView();
    title->sizeToFit();
    navigationItem().setTitleView(title);
  }
  // A chat set before the view was loaded gets its list here, when the table and toolbar are
  // ready.
  if (chat_) resetDatasource();
  configureTheme();
}

void KWNonSystemMessageViewController::configureTheme() {
  KWViewController::configureTheme();
  if (tableView_) {
    if (auto theme = kwAppThemeOf(context_))
      tableView_->setBackgroundColor(theme->chatMessage()->colorMessageTable());
  }
}

void KWNonSystemMessageViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  isShown_ = true;
  // Returning from a covering screen keeps the reading position. A list rebuilt in between has
  // cleared the flag, so its own position stands.
  if (shouldRestoreContentOffset_) {
    shouldRestoreContentOffset_ = false;
    const auto offset = tableView_->contentOffset();
    if (offset.y != contentOffsetY_) tableView_->setContentOffset({offset.x, contentOffsetY_});
  }
  if (chat_) {
    auto draft = conversations() ? conversations()->draftForChat(chat_->chatID()) : std::nullopt;
    // Filling in the draft changes the text as typing does; the flag keeps
    // inputToolbarDidChangeText from telling the partner. The old value is put back afterwards, so
    // nested use does not clear the flag too early.
    const bool wasChanging = std::exchange(changingOwnInput_, true);
    // Cleared first, because the draft is inserted into the input and would otherwise join text
    // already there.
    inputToolbar_->clearInput();
    if (draft && !draft->empty()) {
      auto emoticonPort = listContext_.port<KWMessageEmoticons>();
      std::weak_ptr<KWEmoticonManager> emoticons = emoticonPort ? emoticonPort->emoticonManager() : nullptr;
      inputToolbar_->insertInputElements(kwRichTextElementsFromMessageElement(
          KWMessageElement::richText(*draft), [emoticons](const std::string& path) {
            auto m = emoticons.lock();
            return m ? m->chatURLForEmoticonPath(path) : std::nullopt;
          }));
      // Before the view is in the window the keyboard waits for the appearance.
      openKeyboardOnAppear_ = !inputToolbar_->becomeFirstResponder();
    } else {
      inputToolbar_->resignFirstResponder();
    }
    changingOwnInput_ = wasChanging;
  }
  updateRightBarItem();
  preview_->setHidden(true);
  if (chat_) {
    if (auto port = conversations()) port->chatBecomesActive(chat_->chatID());
    if (conversations()) kw_subscribeEmpty(conversations()->updateToLatestForChat(chat_->chatID()));
  }
}

void KWNonSystemMessageViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  // The second attempt for a keyboard refused in viewWillAppear; the flag is dropped first so it
  // happens once.
  if (openKeyboardOnAppear_) {
    openKeyboardOnAppear_ = false;
    inputToolbar_->becomeFirstResponder();
  }
  if (chat_ && navigation()) navigation()->addActivityForChat(chat_->chatID());
  scrollToBottomOncePerShowing();
}

void KWNonSystemMessageViewController::scrollToBottomOncePerShowing() {
  // Without the animator the flag stays unset, so a call before viewDidLoad does not use up the
  // one scroll.
  if (hasScrollToBottom_ || !keyboardAnimator_) return;
  // Both layout and appearance lead here and the first to arrive scrolls. Later layout passes must
  // not pull the user back down while reading older messages.
  hasScrollToBottom_ = true;
  keyboardAnimator_->scrollTableViewToBottom();
  // The list's resting top header follows where the table now stands.
  if (messageDatasource_) messageDatasource_->hideFirstSectionHeader();
}

void KWNonSystemMessageViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (!inputToolbar_) return;
  keyboardAnimator_->updateToolbarHeight(inputToolbar_->requiredHeight());
  inputToolbar_->updateRequiredWidth(view()->bounds().width());
  scrollToBottomOncePerShowing();
}

void KWNonSystemMessageViewController::leaveChat() {
  // Without a toolbar the view was never loaded, so there is no input to save and no list to
  // settle.
  if (!chat_ || !inputToolbar_) return;
  // Before the read mark: a list that keeps the chat's newest messages
  // itself hands them over first.
  if (messageDatasource_) messageDatasource_->listWillDisappear();
  if (auto port = conversations()) port->chatBecomesInactive();
  if (conversations()) kw_subscribeEmpty(conversations()->updateToLatestForChat(chat_->chatID()));
  if (conversations()) {
    auto element = kwMessageElementFromRichTextElements(inputToolbar_->currentInputElements());
    // Saved before the input is cleared below. Empty input is saved as well, and viewWillAppear
    // treats an empty draft as none.
    conversations()->saveDraft(element.runs, chat_->chatID());
  }
  inputToolbar_->resignFirstResponder();
  const bool wasChanging = std::exchange(changingOwnInput_, true);
  inputToolbar_->clearInput();
  changingOwnInput_ = wasChanging;
}

void KWNonSystemMessageViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  leaveChat();
  isShown_ = false;
  if (tableView_) {
    // Read on every disappearance, since a covering screen and a final exit look the same here.
    contentOffsetY_ = tableView_->contentOffset().y;
    shouldRestoreContentOffset_ = true;
  }
}

void KWNonSystemMessageViewController::willMoveToParentViewController(platform::ui::ViewController* parent) {
  KWViewController::willMoveToParentViewController(parent);
  // A null parent means the screen is being removed, so its next showing starts at the newest
  // message. A screen that is merely covered keeps its parent and its position.
  if (!parent) hasScrollToBottom_ = false;
}

// --- the input toolbar ------------------------------------------------------------------

void KWNonSystemMessageViewController::inputToolbarDidTapSend(KWInputToolbar& toolbar) {
  auto elements = toolbar.currentInputElements();
  if (elements.empty() || !chat_) return;
  if (conversations())
    conversations()->sendMessageElement(kwMessageElementFromRichTextElements(elements), chat_->chatID());
  // Emptying the input after sending is not typing, so it must not be reported.
  const bool wasChanging = std::exchange(changingOwnInput_, true);
  toolbar.clearInput();
  changingOwnInput_ = wasChanging;
}

void KWNonSystemMessageViewController::inputToolbarDidTapCamera(KWInputToolbar& toolbar) {
  // The keyboard goes down even when no picker is installed.
  toolbar.resignFirstResponder();
  if (!picturePicker()) return;
  auto weak = platform::weakSelf(this);
  picturePicker()->pickImages(9, [weak](std::shared_ptr<platform::ui::Image> image) {
    if (auto self = weak.lock()) self->willSendImage(std::move(image));
  });
}

void KWNonSystemMessageViewController::willSendImage(std::shared_ptr<platform::ui::Image> image) {
  // A null image, such as one that could not be loaded, is ignored.
  if (image && chat_ && conversations()) conversations()->sendImage(std::move(image), chat_->chatID());
}

// A pasted picture is shown for confirmation first; nothing is sent until the send button is
// tapped.
void KWNonSystemMessageViewController::inputToolbarDidTapPasteImage(KWInputToolbar& toolbar,
                                                                    const KWMessageElement& element) {
  auto container = std::make_shared<platform::ui::View>(Rect{0, 0, 190, 190});
  auto imageView = std::make_shared<platform::ui::ImageView>();
  imageView->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  // A margin of 20 on each side: 20 + 150 + 20 = 190, the container's size.
  imageView->setFrame(Rect{20, 20, 150, 150});
  container->addSubview(imageView);
  if (element.imageKind == KWMessageElement::LocalCache) {
    if (auto pictures = listContext_.port<KWMessagePictures>())
      imageView->setImage(pictures->cachedImageOfType(1, element.cacheURL));
  } else {
    // A picture of the file server: its thumbnail, from a web address only.
    platform::webimage::setImageWithURL(imageView, kwWebURL(element.thumbnailURL), nullptr,
                                        platform::webimage::WebImageRetryFailed);
  }
  auto alert = KWAlertViewController::alertWithCustomView(container);
  alert->addCancelButtonOnTap({});
  auto weak = platform::weakSelf(this);
  // The element is captured by value, because the reference parameter may be gone when the button
  // is tapped.
  alert->addButtonTitleWithTitle(kwPhraseOf(context_, "ky_bt_send"), [weak, element] {
    auto self = weak.lock();
    if (self && self->chat_ && self->conversations())
      self->conversations()->sendMessageElement(element, self->chat_->chatID());
  });
  presentViewController(alert, true);
  toolbar.resignFirstResponder();
}

void KWNonSystemMessageViewController::inputToolbarDidChangeText(KWInputToolbar&) {
  if (!chat_ || changingOwnInput_) return;
  const auto now = platform::clock().monotonicNow();
  const auto interval =
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kTypingReportInterval));
  // At most one report per interval. With an interval of 5 seconds and a report at 0, changes at 3
  // and at exactly 5 are skipped and one at 6 is sent. The monotonic clock keeps this right when
  // the system time is changed.
  if (typingSentTime_ && now - *typingSentTime_ <= interval) return;
  if (auto port = conversations()) port->typing(true, chat_->chatID());
  typingSentTime_ = now;
}

void KWNonSystemMessageViewController::inputToolbarRequireFrameChange(KWInputToolbar& toolbar) {
  if (!keyboardAnimator_) return;
  keyboardAnimator_->updateToolbarHeight(toolbar.requiredHeight());
  // A growing input covers the end of the list, so the newest message is brought back into view.
  keyboardAnimator_->scrollTableViewToBottom();
}

bool KWNonSystemMessageViewController::inputToolbarShouldBeginEditing(KWInputToolbar&) {
  if (keyboardAnimator_) keyboardAnimator_->beginEditingView(inputToolbar_);
  return true;
}

std::optional<bool> KWNonSystemMessageViewController::inputToolbarShouldEndEditing(KWInputToolbar&) {
  if (keyboardAnimator_) keyboardAnimator_->endEditingView(inputToolbar_);
  return true;
}

double KWNonSystemMessageViewController::safeAreaAdditionForInputToolbar(KWInputToolbar&) {
  // The bottom inset counts only while the keyboard is down; a raised keyboard already covers that
  // strip. isViewLoaded is asked first so that view() does not load the view early.
  if (keyboardAnimator_ && keyboardAnimator_->keyboardHeight() == 0 && isViewLoaded())
    return view()->safeAreaInsets().bottom;
  return 0;
}

void KWNonSystemMessageViewController::animatorNeedsUpdatedToolbarHeight(KWMessageViewKeyboardAnimator& a) {
  if (inputToolbar_) a.updateToolbarHeight(inputToolbar_->requiredHeight());
}

// Reached through the tap recogniser set up in viewDidLoad. Closing the preview also scrolls to
// the newest message.
void KWNonSystemMessageViewController::didTapTableView() {
  if (inputToolbar_) inputToolbar_->resignFirstResponder();
  hideMessagePreview();
}

// --- the new-message preview ------------------------------------------------------------

std::string KWNonSystemMessageViewController::senderName(uint64_t userID) const {
  auto user = kwListUser(listContext_, userID);
  return user ? user->displayName() : std::string();
}

void KWNonSystemMessageViewController::showMessagePreviewForMessageElement(
    const KWMessageElementVM& element) {
  if (!preview_ || !element.messageVM()) return;
  // The user's own messages need no announcement.
  if (element.messageVM()->fromUserID() == kwListCurrentUserID(listContext_)) return;
  // Sits directly on the toolbar: with its top at 600 and a preview height of 50, the preview
  // starts at 550. Computed at each showing because the toolbar moves with the keyboard and grows
  // with the text.
  preview_->setFrame(Rect{0, inputToolbar_->frame().minY() - KWNewMessagePreviewView::kHeight,
                          view()->bounds().width(), KWNewMessagePreviewView::kHeight});
  preview_->setMessage(std::make_shared<KWMessageElementVM>(element),
                       senderName(element.messageVM()->fromUserID()));
  // The animation holds the view itself, so it does not depend on the screen staying alive.
  auto preview = preview_;
  platform::ui::View::animate(0.2, [preview] { preview->setHidden(false); });
}

void KWNonSystemMessageViewController::hideMessagePreview() {
  // A tap with no preview showing must leave the list where it is, so the method returns before
  // the scroll.
  if (!preview_ || preview_->isHidden()) return;
  if (messageDatasource_) messageDatasource_->scrollToBottom(true);
  auto preview = preview_;
  platform::ui::View::animate(0.2, [preview] { preview->setHidden(true); });
}

}  // namespace tolvan
