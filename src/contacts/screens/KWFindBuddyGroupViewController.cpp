/*
 * Lets the user find somebody by typed text or by scanning a QR code, and shows the user's own
 * code and name. A text search runs from the search bar's button through search(), which moves the
 * screen to the searching state and back to idle when the lookup answers, then opens a profile or
 * reports the error. The two rows under the bar push the scanner and the own-code screen. The
 * scanner calls back here as its delegate, both for a detected code and for its own-code icon.
 */
#include "contacts/screens/KWFindBuddyGroupViewController.h"

#include <algorithm>

#include "contacts/screens/KWContactsNavigation.h"
#include "hub/KWClientStream.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWQRCodeScanHandling.h"
#include "media/screens/KWQRCodeViewController.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

KWFindBuddyGroupViewController::KWFindBuddyGroupViewController(KWScreenContext context)
    : context_(std::move(context)) {
  setTitlePhrase("ky_title_find_buddies");
}

void KWFindBuddyGroupViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  searchBarTF_ = KWThemedSearchBar::create({0, 0, view()->bounds().width(), kSearchHeight});
  searchBarTF_->setPlaceholder(kwPhraseOf(context_, "ky_find_buddy_placeholder"));
  searchBarTF_->setAccessibilityIdentifier(kSearchFieldID);
  searchBarTF_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(searchBarTF_);
  setIgnoreBaseSearchDelegates(true);

  // Starts with an empty frame; viewDidLayoutSubviews sizes the table once its rows have a height.
  elementsTableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  elementsTableView_->setBackgroundColor(platform::ui::Color::clear());
  elementsTableView_->setBounces(false);
  view()->addSubview(elementsTableView_);
  auto weak = platform::weakSelf(this);
  // Runs on each build, including the refresh at every return to idle, so the rows must not hold
  // state of their own.
  elementsDatasource_ = RZElementsDatasource::create(elementsTableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildFindElements(root);
  });
  elementsDatasource_->buildElements();

  myZubIdLabel_ = std::make_shared<platform::ui::Label>();
  myZubIdLabel_->setFont(KWTheme::fontOfSize(14));
  myZubIdLabel_->setNumberOfLines(0);
  auto h = context_.lockHub();
  // The signed-in user through the user manager (the hub's own accessor is the assembly's).
  auto me = h && h->manager<KWUserManager>()
                ? h->manager<KWUserManager>()->userVMForUserID(h->currentUserID())
                : nullptr;
  auto language = kwLanguageOf(context_);
  const std::string name = me ? me->username.value_or("") : std::string();
  // A missing hub, manager or user gives an empty name. Without a language object the bare name is
  // shown instead of the formatted phrase.
  myZubIdLabel_->setText(language ? language->localizedFormat("ky_label_my_zub_id", {name}) : name);
  view()->addSubview(myZubIdLabel_);
  // Comes after the datasource is created, because the idle state refreshes it.
  setState(kStateIdle);
  // configureTheme passes over a label that does not exist yet, so this call has to follow its
  // creation.
  configureTheme();
}

void KWFindBuddyGroupViewController::buildFindElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  auto row = [language = kwLanguageOf(context_)](const char* title, const char* image) {
    auto icon = platform::ui::ImageAssets::shared().named(image);
    auto e = KWLabelElement::create(language->localizedPhrase(title), std::nullopt, icon);
    e->setHasNextPage(true);
    // The icon is sized by its own width, so an image 24 points wide gets an icon size of 24.
    if (icon) e->setIconSize(icon->size().width);
    return e;
  };
  auto scan = row("ky_title_qr_code", "chat_nav_ic_scan02");
  scan->addTarget(self, &KWFindBuddyGroupViewController::didTapQRCode);
  auto mine = row("ky_qrcode_title_my", "chat_nav_ic_QRcode");
  std::weak_ptr<KWFindBuddyGroupViewController> weak = self;
  // Uses a closure because didTapMyQRCode takes no element, and holds the screen weakly so the row
  // does not keep it alive.
  mine->setOnTap([weak](RZElement&) {
    if (auto me = weak.lock()) me->didTapMyQRCode();
  });
  root.setSections({RZSectionElement::create({scan, mine})});
}

void KWFindBuddyGroupViewController::configureTheme() {
  KWViewController::configureTheme();
  if (myZubIdLabel_)
    myZubIdLabel_->setTextColor(kwThemesOf(context_)->app()->common()->primaryLighterTextColor());
}

void KWFindBuddyGroupViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const double w = view()->bounds().width();
  searchBarTF_->setFrame({0, 0, w, kSearchHeight});
  // The content size is only reliable once the table has laid out its rows, and both the table's
  // height and the label's position derive from it.
  elementsTableView_->layoutIfNeeded();
  const double tableHeight = elementsTableView_->contentSize().height;
  elementsTableView_->setFrame({0, kSearchHeight, w, tableHeight});
  const auto fit = myZubIdLabel_->sizeThatFits({w, 0});
  // Centres the label under the table. With a width of 320, rows 88 high in total and a label 200
  // wide, x is (320 - 200) / 2 = 60 and y is kSearchHeight + 88 + kLabelGap.
  myZubIdLabel_->setFrame(
      {(w - fit.width) / 2, kSearchHeight + tableHeight + kLabelGap, fit.width, fit.height});
}

// Searching puts up the loading HUD, idle rebuilds the rows and takes it down. Any other value is
// stored without a visible effect.
void KWFindBuddyGroupViewController::setState(int64_t state) {
  state_ = state;
  if (state == kStateSearching) {
    hudShowLoadingInView(*this);
  } else if (state == kStateIdle) {
    if (elementsDatasource_) elementsDatasource_->refresh();
    hudHideInView(*this);
  }
}

void KWFindBuddyGroupViewController::searchButtonClicked(platform::ui::SearchBar& bar) {
  search();
  bar.resignFirstResponder();
}

void KWFindBuddyGroupViewController::search() {
  auto h = context_.lockHub();
  // Checked before the state changes: once the loading HUD is up, only an answer from the lookup
  // takes it down.
  if (!h || !h->manager<KWUserManager>() || !searchBarTF_) return;
  // Set before subscribing. If the lookup answered at once, setting it afterwards would overwrite
  // the idle state and leave the loading HUD showing.
  setState(kStateSearching);
  auto weak = platform::weakSelf(this);
  // The handle is kept in lookup_, where a new search replaces the previous one. The text goes to
  // the lookup exactly as typed.
  lookup_ = h->manager<KWUserManager>()
                ->searchUserByString(searchBarTF_->text())
                .subscribe(
                    [weak](const KWUserManager::UserVMList& users) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->setState(kStateIdle);
                      // Only the first match is opened, however many come back. An empty list or a
                      // null first entry just returns the screen to idle.
                      if (!users.empty() && users.front())
                        kw_subscribeEmpty(self->context_.port<KWContactsNavigation>()->navigateToUserProfile(
                            users.front()->userId));
                    },
                    [weak](const platform::Error& error) {
                      auto self = weak.lock();
                      if (!self) return;
                      // Goes idle first because that hides the HUD in this view, the same view in
                      // which the network error is shown below.
                      self->setState(kStateIdle);
                      // An unknown account is an answer rather than a failure, so it gets an alert
                      // to confirm. Every other error is reported with the general network text,
                      // whatever its cause.
                      if (isTCPErrorOfErrorCode(error, kErrorAccountNotExist)) {
                        auto alert = KWAlertViewController::alertWithErrorMessage(
                            kwPhraseOf(self->context_, "ky_find_user_group_empty"));
                        alert->addOkButtonOnTap({});
                        self->presentViewController(alert, true);
                      } else {
                        hudShowErrorInView(*self, kwPhraseOf(self->context_, "ky_error_network"));
                      }
                    });
}

void KWFindBuddyGroupViewController::didTapQRCode(RZElement& element) {
  auto scanner = KWViewController::make<KWQRCodeScannerViewController>(context_);
  // Set before the push, so the scanner can already report to didDetectValidQRCode and
  // didTapQRCodeIcon when it appears.
  scanner->setDelegate(platform::sharedSelf(this));
  scanner->setMyQRCodeLabelText(kwPhraseOf(context_, "ky_lbl_qrcode_scan_my_code"));
  scanner->setQrcodeHintMessage(kwPhraseOf(context_, "ky_lbl_qr_code_chat_hint"));
  if (auto* nav = navigationController()) nav->pushViewController(scanner, true);
  // Clears the row's highlight for the way back. The path is looked up from the element, and
  // nothing is deselected when the table has none for it.
  if (auto path = element.indexPathForTableView(*elementsTableView_))
    elementsTableView_->deselectRow(*path, true);
}

void KWFindBuddyGroupViewController::didTapMyQRCode() {
  auto h = context_.lockHub();
  auto screen = KWViewController::make<KWQRCodeViewController>(context_);
  // Without a hub or code manager the screen is still pushed, only without a code item.
  if (h && h->manager<KWQRCodeManager>())
    screen->setQrcodeItem(h->manager<KWQRCodeManager>()->qrcodeItemForCurrentUser());
  screen->setDescriptionLabelText(kwPhraseOf(context_, "ky_qrcode_des_my"));
  screen->setTitle(kwPhraseOf(context_, "ky_qrcode_title_my"));
  screen->setShareType(0);
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void KWFindBuddyGroupViewController::didDetectValidQRCode(const std::string& text,
                                                          KWQRCodeScannerViewController& scanner) {
  auto h = context_.lockHub();
  // The shared handler decides what the code opens and gets a null manager when the hub is gone.
  // Its result is kept in scanOpening_, where the next detected code replaces it.
  scanOpening_ =
      KWQRCodeScanHandling::didDetectValidQRCode(text, scanner, h ? h->manager<KWQRCodeManager>() : nullptr);
}

void KWFindBuddyGroupViewController::didTapQRCodeIcon(KWQRCodeScannerViewController&) {
  // Pushes the own-code screen on top of the scanner, so going back returns to scanning.
  didTapMyQRCode();
}

}  // namespace tolvan
