/*
 * Shows the settings rows as sections of an element table, with a logout button laid out below it
 * as a separate view. The rows are built from the state of the moment, so theme switches,
 * appearing, and user or red dot changes all go through refresh, which runs buildElements again.
 * Row taps push a screen on the navigation stack or go through the KWSettingsScreenServices port.
 * accountQuota links two parts: the same sum decides whether the account row is shown and whether
 * logout is offered or the user is first sent to set up the account.
 */
#include "settings/screens/KWSettingsViewController.h"

#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "rx/Signal.h"
#include "settings/KWUserSettingManager.h"
#include "settings/screens/KWAboutViewController.h"
#include "settings/screens/KWLanguageViewController.h"
#include "settings/screens/KWNotificationSettingViewController.h"
#include "settings/screens/KWPrivacySettingViewController.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "settings/screens/KWSettingsTaps.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
const platform::ui::Color kLogoutRed = platform::ui::Color::rgb255(231, 47, 47);
constexpr double kLogoutHeight = 47;
// Used at the sides of the button, below it, and between it and the table.
constexpr double kLogoutMargin = 16;
}  // namespace

KWSettingsViewController::KWSettingsViewController(KWScreenContext context) : context_(std::move(context)) {
  setTitlePhrase("ky_title_settings");
}

// With the hub already gone nothing is subscribed, and the screen then refreshes only through its
// own view callbacks.
void KWSettingsViewController::start() {
  auto h = context_.lockHub();
  if (!h) return;
  // Both hold the screen weakly through the lifetime: they end with it.
  h->didUpdateCurrentUser().subscribe(lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
    auto me = weak.lock();
    if (!me) return;
    // A change that comes before the view is loaded can be ignored, since viewWillAppear builds
    // the rows from the current state anyway.
    if (me->isViewLoaded()) me->refresh();
  });
  // The red dot manager may be absent; the account row then has no dot, and there is nothing to
  // listen to.
  if (const auto& redDots = h->manager<KWRedDotManager>()) {
    redDots->didUpdateRedDotWithIDs({KWRedDotManager::accountStatusRedDotID()})
        .subscribe(lifetime_, [weak = platform::weakSelf(this)](const std::string&) {
          auto me = weak.lock();
          if (!me) return;
          if (me->isViewLoaded()) me->refresh();
        });
  }
}

KWSettingsViewController::~KWSettingsViewController() = default;

void KWSettingsViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
  press->setNumberOfTouchesRequired(3);
  // The recognizer belongs to the view, which belongs to this screen, so a strong capture would
  // form a cycle and keep the screen alive.
  press->addAction([weak](platform::ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->didLongPressView(recognizer);
  });
  view()->addGestureRecognizer(press);
  // The block has to be in place before a refresh can fill the table. It is held by the screen's
  // own machinery, so it too captures the screen weakly.
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource()->setDefaultSectionHeaderHeight(10);
  datasource()->setDefaultSectionFooterHeight(1);
}

void KWSettingsViewController::viewWillAppear(bool animated) {
  KWElementsViewController::viewWillAppear(animated);
  // Coming back from a pushed screen, the row that opened it may still be selected; this clears
  // it.
  if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRow(*selected, animated);
  ensureLogoutButton();
  // This also refreshes, so each appearance shows the current quota, red dot and data saving
  // state.
  configureTheme();
}

void KWSettingsViewController::configureTheme() {
  KWElementsViewController::configureTheme();
  // A theme switch can arrive before the view exists. Asking for view() here could load it early,
  // so the method leaves first.
  if (!isViewLoaded() || !tableView()) return;
  refresh();
  const auto& common = *kwAppThemeOf(context_)->common();
  tableView()->setBackgroundColor(common.tableGapColor());
  view()->setBackgroundColor(common.tableGapColor());
}

void KWSettingsViewController::languageDidChange() {
  KWElementsViewController::languageDidChange();
  // The button is not one of the table's rows, so rebuilding them would not change its title. It
  // is null until the screen first appears, and ensureLogoutButton then uses the current words.
  if (logoutButton_) logoutButton_->setTitle(kwPhraseOf(context_, "ky_label_logout"));
}

void KWSettingsViewController::ensureLogoutButton() {
  // One button for the life of the screen, however often it appears.
  if (logoutButton_) return;
  logoutButton_ = platform::ui::Button::make();
  KWThemeRoundActionButton::themeActionButton(*logoutButton_, kLogoutRed, kLogoutRed, 2 * KWTheme::pixel(),
                                              std::nullopt);
  logoutButton_->setTitle(kwPhraseOf(context_, "ky_label_logout"));
  logoutButton_->setAccessibilityIdentifier(kLogoutButtonID);
  // Half the height gives fully round ends: 47 / 2 = 23.5.
  logoutButton_->layer()->setCornerRadius(kLogoutHeight / 2);
  auto weak = platform::weakSelf(this);
  logoutButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapLogoutButton();
  });
  view()->addSubview(logoutButton_);
  // The button has no frame yet; the layout pass asked for here places it and shortens the table
  // to make room.
  view()->setNeedsLayout();
}

void KWSettingsViewController::viewWillLayoutSubviews() {
  KWElementsViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // Until the button exists the table keeps the frame the base class gave it.
  if (!logoutButton_) return;
  // Worked from the bottom up. In a view of 375 by 667 the top is 667 - 16 - 47 = 604, the button
  // is 343 wide, and the table gets 604 - 16 = 588.
  const double buttonTop = b.size.height - kLogoutMargin - kLogoutHeight;
  logoutButton_->setFrame(Rect{kLogoutMargin, buttonTop, b.size.width - 2 * kLogoutMargin, kLogoutHeight});
  // In a view lower than 79 the height would turn negative, so it is held at zero.
  tableView()->setFrame(Rect{0, 0, b.size.width, std::max(0.0, buttonTop - kLogoutMargin)});
}

// Adds how many times the password and the user name can still be set. With a password quota of 1
// and a user name quota of 0 the result is 1: the account row shows and logout asks for the
// account first. A missing hub or user counts as 0, which hides the row and lets logout go ahead.
int32_t KWSettingsViewController::accountQuota() const {
  auto h = context_.lockHub();
  auto user = h ? kw_currentUserVM(*h) : nullptr;
  return user ? user->passwordQuota + user->usernameQuota : 0;
}

std::shared_ptr<KWLabelElement> KWSettingsViewController::settingElementWithTitle(
    const std::string& title, std::shared_ptr<platform::ui::Image> image,
    void (KWSettingsViewController::*selector)(RZElement&), bool hasNextPage) {
  // The width has to be read before the image is moved into the row, as the pointer is null
  // afterwards. A missing image still reserves 25, so the titles stay in line.
  const double width = image ? image->size().width : 25;
  auto row = KWLabelElement::create(title, std::nullopt, std::move(image));
  row->setIconSize(width);
  row->setAccessibilityLabel(title);
  row->setBackgroundColor(kwAppThemeOf(context_)->common()->bgColor());
  row->setCellContentPadding(cellContentPadding());
  row->setHasNextPage(hasNextPage);
  row->addTarget(platform::sharedSelf(this), selector);
  return row;
}

std::shared_ptr<KWLabelElement> KWSettingsViewController::settingDescriptionElementWithTitle(
    const std::string& title) {
  auto row = KWLabelElement::create(title);
  const auto common = kwAppThemeOf(context_)->common();
  row->setBackgroundColor(common->tableGapColor());
  row->setTitleColor(common->placeHolderColor());
  row->setTitleFont(KWTheme::fontOfSize(12));
  row->setCellContentPadding({10, 20, 10, 20});
  // Both separators are drawn, but in the same colour as the row's background, so the text seems
  // to lie on the gap between sections rather than in a row.
  row->setBorderStyle(RZElementBorderStyleBoth);
  row->setTopSeparatorColor(common->tableGapColor());
  row->setBottomSeparatorColor(common->tableGapColor());
  return row;
}

void KWSettingsViewController::buildElements(RZRootElement& root) {
  auto image = [](const char* name) { return platform::ui::ImageAssets::shared().named(name); };
  using Self = KWSettingsViewController;
  // Gives the first row of a section both borders and flushes the top one. The last row gets
  // flushBottomSeperator separately, so in a section of one row both are called on the same
  // element.
  auto firstOfSection = [](const std::shared_ptr<RZElement>& row) {
    row->setBorderStyle(RZElementBorderStyleBoth);
    row->flushTopSeperator();
  };
  RZRootElement::Sections sections;

  auto push = settingElementWithTitle(kwPhraseOf(context_, "ky_push_notifs"), image("setting_nac_ic_notice"),
                                      &Self::didTapNotificationCell, true);
  auto privacy = settingElementWithTitle(kwPhraseOf(context_, "ky_label_privacy"),
                                         image("setting_nac_ic_privacy"), &Self::didTapPrivacyCell, true);
  firstOfSection(push);
  privacy->flushBottomSeperator();
  sections.push_back(RZSectionElement::create({push, privacy}));

  auto language =
      settingElementWithTitle(kwPhraseOf(context_, "ky_label_language"),
                              image("setting_nac_ic_lauguage-region"), &Self::didTapLanguageCell, true);
  firstOfSection(language);
  language->flushBottomSeperator();
  sections.push_back(RZSectionElement::create({language}));

  // The opposite of the test in didTapLogoutButton; the two must change together, or logout could
  // ask for an account that has no row here.
  if (accountQuota() >= 1) {
    auto account = settingElementWithTitle(kwPhraseOf(context_, "ky_label_account"),
                                           image("setting_nac_ic_account"), &Self::didTapAccount, true);
    auto h = context_.lockHub();
    // The dot is read once per build; the subscription made in start() brings a later change in by
    // rebuilding the rows.
    if (h && h->manager<KWRedDotManager>() &&
        h->manager<KWRedDotManager>()->shouldShowRedDotWithId(KWRedDotManager::accountStatusRedDotID()))
      account->setShowRedDot(1);
    firstOfSection(account);
    account->flushBottomSeperator();
    sections.push_back(RZSectionElement::create({account}));
  }

  auto feedback = settingElementWithTitle(kwPhraseOf(context_, "ky_title_feedback"),
                                          image("setting_nac_ic_feedback"), &Self::didTapFeedbackCell, true);
  auto about = settingElementWithTitle(kwPhraseOf(context_, "ky_label_about"), image("setting_nac_ic_about"),
                                       &Self::didTapAboutCell, true);
  firstOfSection(feedback);
  about->flushBottomSeperator();
  sections.push_back(RZSectionElement::create({feedback, about}));

  auto h = context_.lockHub();
  // Without a hub or a user setting manager the switch shows off.
  const bool saving =
      h && h->manager<KWUserSettingManager>() && h->manager<KWUserSettingManager>()->enabledDataSavingMode();
  auto dataImage = image("setting_ic_data");
  // The same width rule as in settingElementWithTitle, repeated because this row is a switch
  // element and is not made there.
  const double width = dataImage ? dataImage->size().width : 25;
  auto dataSaving = RZSwitchElement::create(kwPhraseOf(context_, "ky_data_saving"), dataImage, saving);
  dataSaving->setKey(kDataSavingRowKey);
  dataSaving->setIconSize(width);
  dataSaving->setBackgroundColor(kwAppThemeOf(context_)->common()->bgColor());
  dataSaving->setCellContentPadding(cellContentPadding());
  // The handler is tied to the switch itself, unlike the other rows, which react to a tap on the
  // row.
  dataSaving->addAccessoryTarget(platform::sharedSelf(this), &Self::didToggleDataSavingModeSwitch);
  firstOfSection(dataSaving);
  dataSaving->flushBottomSeperator();
  // The explanation is a second element in the same section, so it stays directly under its
  // switch.
  sections.push_back(RZSectionElement::create(
      {dataSaving, settingDescriptionElementWithTitle(kwPhraseOf(context_, "ky_data_saving_description"))}));
  root.setSections(std::move(sections));
}

void KWSettingsViewController::didTapNotificationCell(RZElement&) {
  // Outside a navigation stack the tap does nothing; the other rows that push a screen follow the
  // same rule.
  if (auto* nav = navigationController())
    nav->pushViewController(KWViewController::make<KWNotificationSettingViewController>(context_), true);
}

void KWSettingsViewController::didTapPrivacyCell(RZElement&) {
  if (auto* nav = navigationController())
    nav->pushViewController(KWViewController::make<KWPrivacySettingViewController>(context_), true);
}

void KWSettingsViewController::didTapLanguageCell(RZElement&) {
  if (auto* nav = navigationController())
    nav->pushViewController(KWViewController::make<KWLanguageViewController>(context_), true);
}

void KWSettingsViewController::didTapAccount(RZElement&) {
  context_.port<KWSettingsScreenServices>()->navigateToSetUsernamePassword();
}

void KWSettingsViewController::didTapFeedbackCell(RZElement&) {
  context_.port<KWSettingsScreenServices>()->navigateToFeedbackVC();
}

void KWSettingsViewController::didTapAboutCell(RZElement&) {
  if (auto* nav = navigationController())
    nav->pushViewController(KWViewController::make<KWAboutViewController>(context_), true);
}

void KWSettingsViewController::didToggleDataSavingModeSwitch(RZElement& element) {
  auto* row = dynamic_cast<RZSwitchElement*>(&element);
  auto h = context_.lockHub();
  // With no manager to store the value, nothing is logged either, so a record is made only after
  // the setting was passed on.
  if (!row || !h || !h->manager<KWUserSettingManager>()) return;
  h->manager<KWUserSettingManager>()->updateDataSavingSetting(row->isOn());
  kw_logSettingsSwitchTap(context_.hub(), "setting_data_saving", row->isOn());
}

void KWSettingsViewController::didTapLogoutButton() {
  if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRow(*selected, true);
  // The sheet's action holds the hub weakly and does not touch the screen, so an open sheet keeps
  // neither alive.
  std::weak_ptr<KWClientStream> hub = context_.hub();
  // No quota left, or no user known: logout needs only a confirmation. Otherwise the alert further
  // down replaces it, and this method does not log out.
  if (accountQuota() < 1) {
    auto sheet = KWActionViewController::create();
    sheet->addDestructiveWithTitle(kwPhraseOf(context_, "ky_label_logout"), [hub] {
      // Logged before logout(), while the session it belongs to is still there.
      kw_logSettingsTap(hub, "logout");
      // The login manager ends the session on the server, forgets the
      // session's keys and returns the app to the login screen.
      auto h = hub.lock();
      if (h && h->manager<KWLoginManager>()) h->manager<KWLoginManager>()->logout();
    });
    sheet->addCancelWithTitle(kwPhraseOf(context_, "ky_bt_cancel"));
    presentViewController(sheet, true);
    return;
  }
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(context_, "ky_set_account_before_logout"));
  // The port is fetched when the alert is built and captured by itself, so the action needs
  // neither the screen nor its context when tapped.
  alert->addOkButtonOnTap(
      [services = context_.port<KWSettingsScreenServices>()] { services->navigateToSetUsernamePassword(); });
  presentViewController(alert, true);
}

void KWSettingsViewController::didLongPressView(platform::ui::GestureRecognizer& recognizer) {
  // A long press reports several states as it goes on. Acting on Ended alone opens the internal
  // settings once, when the fingers lift.
  if (recognizer.state() != platform::ui::GestureRecognizer::State::Ended) return;
  (void)KWInternalSettings::presentInternalSettingViewController();
}

}  // namespace tolvan
