/*
 * Keeps the shown user record in step with the store and turns taps into requests. start() listens
 * for changed user IDs, applyUpdatedUserIDs swaps in the fresh record, and refresh() has the
 * datasource run buildElements, which sets rows, buttons and header from user_. The tap handlers
 * work through the hub's managers or KWProfileScreenServices and answer with a HUD. They leave
 * user_ alone: the rows change when the store reports the user again. Callbacks that may outlive
 * the screen hold it weakly and lock it when they run.
 */
#include "profiles/screens/KWFriendProfileViewController.h"

#include <algorithm>

#include "contacts/KWBuddyManager.h"
#include "contacts/screens/KWUserActionSheet.h"
#include "contacts/screens/KWUserTagEditViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "profiles/screens/KWProfileTaps.h"
#include "rx/Signal.h"
#include "store/KWStoredOrUpdatedUserIDs.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWProfileLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWInputAlertViewController.h"
#include "ui/views/KWTableView.h"
#include "ui/views/ViewHud.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Compared with the error of an addBuddy request to choose the message that names the user.
// kRequestMessageLimit has the same value but counts characters; the two are independent.
constexpr uint32_t kErrorRequestStrangerBlocked = 128;
}  // namespace

KWFriendProfileViewController::KWFriendProfileViewController(KWScreenContext context)
    : context_(std::move(context)) {}

// Without a hub or its storage there is no subscription, and nothing here tries again later, so
// the hub must be ready when this runs.
void KWFriendProfileViewController::start() {
  auto h = context_.lockHub();
  if (!h || !h->moxStorage()) return;
  // The screen follows its user's record for its whole life.
  kwStoredOrUpdatedUserIDs(h->moxStorage())
      .subscribe(lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>& ids) {
        if (auto me = weak.lock()) me->applyUpdatedUserIDs(ids);
      });
}

KWFriendProfileViewController::~KWFriendProfileViewController() = default;

platform::ui::StatusBarStyle KWFriendProfileViewController::preferredStatusBarStyle() const {
  return platform::ui::StatusBarStyle::LightContent;
}

// Handles a batch of changed IDs, which may well not concern this screen: with user 7 shown, {3,
// 7} leads to a lookup and a rebuild, {3} returns at once.
void KWFriendProfileViewController::applyUpdatedUserIDs(const std::vector<uint64_t>& ids) {
  if (!user_ || std::find(ids.begin(), ids.end(), user_->userId) == ids.end()) return;
  auto h = context_.lockHub();
  if (!h || !h->manager<KWUserManager>()) return;
  // When the store has no record to give, the old one stays, so user_ never turns null here; the
  // rebuild follows either way.
  if (auto fresh = h->manager<KWUserManager>()->userVMForUserID(user_->userId)) user_ = fresh;
  refresh();
}

// Stores the user before looking at the hub, so the screen has something to show even when no
// request can be sent. It does not rebuild: viewDidLoad reads the stored user, and later records
// come in through applyUpdatedUserIDs.
void KWFriendProfileViewController::setUser(std::shared_ptr<KWUserVM> user) {
  user_ = std::move(user);
  auto h = context_.lockHub();
  if (!user_ || !h || !h->manager<KWUserManager>()) return;
  // Not awaited: the fresh record arrives through the store's user signal.
  h->manager<KWUserManager>()
      ->updateInfoForUserIDs(KWUserManager::InfoKind::Full, {user_->userId})
      .subscribe([](const rx::Unit&) {})
      .detach();
}

// Order matters here: the header, the table with its datasource and both buttons must exist before
// the closing refresh() and configureTheme(), which fill and colour them.
void KWFriendProfileViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  headerDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(headerDivider_);
  setTitlePhrase("ky_title_profile");
  view()->setAccessibilityLabel(title());
  headerView_ = KWUserProfileHeaderView::create(context_);
  headerView_->setDelegate(platform::sharedSelf(this));
  headerView_->setUser(user_);
  view()->addSubview(headerView_);
  tableView_ = std::make_shared<KWTableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  view()->addSubview(tableView_);
  auto weak = platform::weakSelf(this);
  // The screen owns the datasource and the datasource keeps this builder, so a strong self would
  // make a cycle and neither would be freed.
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource_->setAutoDeselect(true);
  datasource_->setDefaultSectionHeaderHeight(0);

  // Takes the handler as a member pointer so both buttons share one recipe. The outer lambda may
  // capture by reference because it is used only during this call; the tap closure outlives the
  // call and therefore copies weak and tap.
  auto makeButton = [&](const char* titleKey, const char* id, void (KWFriendProfileViewController::*tap)()) {
    auto button = platform::ui::Button::make();
    button->setTitle(kwPhraseOf(context_, titleKey));
    button->setAccessibilityIdentifier(id);
    KWThemeRoundActionButton::themeActionButton(*button);
    button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, tap](platform::ui::Control&) {
      if (auto self = weak.lock()) ((*self).*tap)();
    });
    view()->addSubview(button);
    return button;
  };
  // Made before chatButton_: buildElements tests only chatButton_ and then uses both buttons.
  addFriendButton_ = makeButton("ky_action_add_buddy", kAddBuddyButtonID,
                                &KWFriendProfileViewController::didTapAddBuddyButton);
  addFriendButton_->setAccessibilityLabel(kwPhraseOf(context_, "ky_action_add_buddy"));
  chatButton_ = makeButton("ky_action_chat", kChatButtonID, &KWFriendProfileViewController::didTapChatButton);
  refresh();
  configureTheme();
}

// May be called before the view is loaded, when only the base part runs; viewDidLoad calls it
// again once the views are there.
void KWFriendProfileViewController::configureTheme() {
  KWViewController::configureTheme();
  if (!isViewLoaded()) return;
  const auto& common = *kwThemesOf(context_)->app()->common();
  view()->setBackgroundColor(common.tableGapColor());
  if (headerDivider_) headerDivider_->setBackgroundColor(common.cellSeparatorColor());
  if (tableView_) tableView_->setBackgroundColor(common.tableGapColor());
}

// Stacks header, hairline and table from the top and pins the button to the bottom; the table
// takes what is left. With a height of 600, a header of 200, a hairline of 0.5 and a button of 44,
// the button starts at 541, the table at 210.5, and the table is 541 - 15 - 210.5 = 315.5 high.
void KWFriendProfileViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double w = b.size.width;
  const double headerH = headerView_->requiredHeight();
  headerView_->setFrame(Rect{0, 0, w, headerH});
  headerDivider_->setFrame(Rect{0, headerH, w, KWTheme::pixel()});
  const double buttonH = KWThemeRoundActionButton::actionButtonHeight();
  const double buttonTop = b.size.height - 15 - buttonH;
  const double tableTop = headerH + KWTheme::pixel() + 10;
  // A tall header or a low view would make the difference negative, so the height stops at 0.
  tableView_->setFrame(Rect{0, tableTop, w, std::max(0.0, buttonTop - 15 - tableTop)});
  // Both get the same frame, as buildElements hides one whenever it shows the other.
  for (const auto& button : {chatButton_, addFriendButton_})
    button->setFrame(Rect{15, buttonTop, w - 30, buttonH});
}

void KWFriendProfileViewController::refresh() {
  if (datasource_) datasource_->refresh();
}

// Rebuilds everything from user_ instead of patching single rows, so a change of relation needs no
// special case. A buddy gets five rows and a stranger two, plus the user ID row while its switch
// is on. Without a user the table is emptied and the buttons and header stay as they were.
void KWFriendProfileViewController::buildElements(RZRootElement& root) {
  if (!user_) {
    root.setSections({});
    return;
  }
  auto self = platform::sharedSelf(this);
  const bool buddy = user_->isBuddy;
  RZElement::Elements rows;
  if (buddy) {
    auto nickname = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_nickname"), user_->nickname);
    rows.push_back(nickname);
  }
  rows.push_back(KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_signature"), user_->signature));
  if (buddy) {
    auto rename = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_rename"), user_->rename);
    rename->setHasNextPage(true);
    rename->addTarget(self, &KWFriendProfileViewController::didTapRename);
    rows.push_back(rename);
    std::string tags;
    // The separator depends on the text so far, not on the index, so a null tag leaves no stray
    // comma: "A", null, "B" gives "A, B".
    for (const auto& tag : user_->taggedAs()) {
      if (!tag) continue;
      if (!tags.empty()) tags += ", ";
      tags += tag->name();
    }
    auto tagRow = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_tags"), tags);
    tagRow->setHasNextPage(true);
    tagRow->addTarget(self, &KWFriendProfileViewController::didTapTagButton);
    rows.push_back(tagRow);
  }
  if (KWInternalSettings::sharedInstance().showUserID())
    rows.push_back(KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_user_id"),
                                                 std::to_string(user_->userId)));
  auto game = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_game_profile"));
  game->setHasNextPage(true);
  // The row's closure copies the ID and a weak hub rather than the screen or the record, so it
  // keeps neither alive, and the services are looked up at the tap.
  const uint64_t userID = user_->userId;
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  game->setOnTap([weakHub, userID](RZElement&) {
    if (const auto services = kwHubProvider<KWProfileScreenServices>(weakHub.lock()))
      services->navigateToForumV2UserProfile(userID);
  });
  rows.push_back(game);
  // Gives all rows but the last a bottom border. The first is set to both borders afterwards,
  // since the loop would otherwise overwrite it: of five rows, 0 ends with both, 1 to 3 with
  // bottom, and 4 keeps its default. The signature and game rows are always added, so front() and
  // back() have a row to work on.
  for (size_t i = 0; i + 1 < rows.size(); ++i) rows[i]->setBorderStyle(RZElementBorderStyleBottom);
  rows.front()->setBorderStyle(RZElementBorderStyleBoth);
  rows.front()->flushTopSeperator();
  rows.back()->flushBottomSeperator();
  root.setSections({RZSectionElement::create(rows)});

  // The builder can run before viewDidLoad has made the buttons; a set chatButton_ means that both
  // exist.
  if (chatButton_) {
    chatButton_->setHidden(!buddy);
    addFriendButton_->setHidden(buddy);
    configureAddFriendButton();
  }
  // The header holds its own user, so it must be handed the new record or it would go on showing
  // the old one.
  if (headerView_) headerView_->setUser(user_);
}

void KWFriendProfileViewController::configureAddFriendButton() {
  addFriendButton_->setTitle(kwPhraseOf(context_, "ky_action_add_buddy"));
}

void KWFriendProfileViewController::headerViewDidTapBack(KWUserProfileHeaderView&) {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void KWFriendProfileViewController::headerViewDidTapMore(KWUserProfileHeaderView&) {
  if (auto sheet = actionSheetForUser()) presentViewController(sheet, true);
}

// Ends a pending request: takes down the loading HUD, then shows the outcome. It expects a phrase
// key, not finished text, and does nothing while the view is not loaded.
void KWFriendProfileViewController::showResultHUD(bool success, const std::string& phrase) {
  if (!isViewLoaded()) return;
  hudHideInView(*this);
  if (success)
    hudShowSuccessInView(*this, kwPhraseOf(context_, phrase));
  else
    hudShowErrorInView(*this, kwPhraseOf(context_, phrase));
}

// Returns null without a user or a live hub; callers must check, and then present nothing.
std::shared_ptr<KWActionViewController> KWFriendProfileViewController::actionSheetForUser() {
  if (!user_ || !context_.lockHub()) return nullptr;
  // Built at every tap, from the relation the user has now.
  return KWUserActionSheet::actionSheetForUser(*this, user_, context_.hub());
}

// Opens a one-line editor and sends the text from the editor's callback. A user without a rename
// starts with an empty field, and empty input is allowed and passed to setRename as it is.
// Progress and result appear on the editor, not on this screen.
void KWFriendProfileViewController::didTapRename(RZElement&) {
  if (!user_) return;
  auto editor = KWEditableTextViewController::create();
  editor->setText(user_->rename.value_or(""));
  editor->setAllowEdit(true);
  editor->setCharLimit(kRenameLimit);
  editor->setStartInEditMode(true);
  editor->setMultilineEnabled(false);
  editor->setAllowEmptyInput(true);
  editor->setTitlePhrase("ky_label_rename");
  // The editor stores the callback, so a strong pointer to itself inside it would keep it alive
  // for good.
  std::weak_ptr<KWEditableTextViewController> weakEditor = editor;
  std::weak_ptr<KWClientStream> hub = context_.hub();
  const uint64_t userID = user_->userId;
  editor->setEditedCallback([weakEditor, hub, userID](const std::string& text) {
    auto ed = weakEditor.lock();
    auto h = hub.lock();
    if (!ed || !h || !h->manager<KWBuddyManager>()) return;
    hudShowLoadingInView(*ed);
    // The value handler is empty because the outcome comes from the error and completion handlers.
    // The subscription is detached, so an answer can arrive after the editor has closed; each
    // handler locks it again first.
    h->manager<KWBuddyManager>()
        ->setRename(text, userID)
        .subscribe([](const rx::Unit&) {},
                   [weakEditor](const platform::Error&) {
                     if (auto e = weakEditor.lock())
                       hudShowErrorInView(*e, kwPhraseOf(e.get(), "hud_fail_to_change_rename"));
                   },
                   [weakEditor] {
                     if (auto e = weakEditor.lock())
                       hudShowSuccessInView(*e, kwPhraseOf(e.get(), "hud_rename_change_success"));
                   })
        .detach();
  });
  // Held weakly, so lastEditor() answers null once the editor is gone.
  lastEditor_ = editor;
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void KWFriendProfileViewController::didTapTagButton(RZElement&) {
  if (!user_) return;
  auto tags = KWViewController::make<KWUserTagEditViewController>(context_);
  tags->setUser(user_);
  if (auto* nav = navigationController()) nav->pushViewController(tags, true);
}

// The tap is logged before the checks, so it counts even when no chat can be opened.
void KWFriendProfileViewController::didTapChatButton() {
  kw_logProfileTap(context_.hub(), "user_profile_chat");
  const auto services = kwHubProvider<KWProfileScreenServices>(hub());
  if (!services || !user_) return;
  auto weak = platform::weakSelf(this);
  // Only a failure is handled here, since opening the chat is the service's part. The answer may
  // come late, so the screen must still exist and have its view to show the error.
  services->openPrivateChat(user_->userId, [weak](bool opened) {
    auto self = weak.lock();
    if (self && !opened && self->isViewLoaded())
      hudShowErrorInView(*self, kwPhraseOf(self->context_, "ky_hud_fail_to_create_chat"));
  });
}

void KWFriendProfileViewController::didTapAddBuddyButton() {
  if (!user_) return;
  auto alert = KWInputAlertViewController::alertViewWithTitle(
      kwPhraseOf(context_, "ky_label_buddy_request_message"), kRequestMessageLimit);
  std::weak_ptr<KWInputAlertViewController> weakAlert = alert;
  auto weak = platform::weakSelf(this);
  alert->addCancelButtonOnTap({});
  // Reads user_ when OK is tapped, not when the alert was opened, so a record swapped in meanwhile
  // is the one used. The alert is captured weakly because it holds this closure itself.
  alert->addOkButtonOnTap({}, [weak, weakAlert] {
    auto self = weak.lock();
    auto a = weakAlert.lock();
    // A screen that is gone gives a null hub too, so the one test below covers every missing piece
    // before the loading HUD appears.
    auto h = self ? self->context_.lockHub() : nullptr;
    if (!self || !a || !h || !h->manager<KWBuddyManager>() || !self->user_) return;
    hudShowLoadingInView(*self);
    // Kept for the answer: user_ may be replaced while the request runs, and the error text must
    // name the user who was asked.
    auto user = self->user_;
    h->manager<KWBuddyManager>()
        ->addBuddy(user->userId, a->inputText())
        .subscribe([](const auto&) {},
                   [weak, user](const platform::Error& error) {
                     auto me = weak.lock();
                     if (!me || !me->isViewLoaded()) return;
                     hudHideInView(*me);
                     // Code 128 gets the sentence with the user's display name, or the bare name
                     // when no language is at hand; any other error gets the general failure
                     // phrase.
                     if (isTCPErrorOfErrorCode(error, kErrorRequestStrangerBlocked)) {
                       auto language = kwLanguageOf(me->context_);
                       hudShowErrorInView(
                           *me, language ? language->localizedFormat("ky_user_blocked_stranger_request",
                                                                     {user->displayName()})
                                         : user->displayName());
                     } else {
                       hudShowErrorInView(*me, kwPhraseOf(me->context_, "hud_action_failed"));
                     }
                   },
                   [weak] {
                     // Success only reports that the request was sent. The add button stays until
                     // a rebuild finds isBuddy set.
                     if (auto me = weak.lock()) me->showResultHUD(true, "hud_sent_buddy_request_succcess");
                   })
        .detach();
  });
  presentViewController(alert, true);
}

}  // namespace tolvan
