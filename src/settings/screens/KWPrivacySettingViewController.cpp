/*
 * Builds two sections: the stranger switches with the blacklist row, and the device access
 * switches. The stranger switches go through toggle to the user setting manager and wait for its
 * answer behind a loading HUD, while an access switch writes to PrivacyAccess at once. Every path
 * ends in a refresh that reads the stored values again, so the rows follow the stores and not the
 * last tap. Signals for the blacklist and the user settings trigger the same refresh from outside.
 */
#include "settings/screens/KWPrivacySettingViewController.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/PrivacyAccess.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "rx/Signal.h"
#include "settings/KWUserSettingManager.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "settings/screens/KWSettingsTaps.h"
#include "store/KWUserManager.h"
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
#include "ui/views/ViewHud.h"

namespace tolvan {

namespace {
// These two go to updateSetting as its first argument. toggle also compares against the first to
// choose the error text and to decide whether the change is logged.
constexpr int kSwitchMessagesFromStrangers = 0;
constexpr int kSwitchRequestsFromStrangers = 1;

// Used for the header view's frame and for the section's header height, which must agree or the
// title would be cut off or leave a gap.
constexpr double kAccessHeaderHeight = 36;

// What the person answered this desktop's question, in words beside the row.
const char* privacyAccessPhrase(platform::PrivacyAccessState state) {
  // The switch has no default; Denied breaks out to the final return, which also covers a value
  // outside the enumerators.
  switch (state) {
    case platform::PrivacyAccessState::NotDetermined:
      return "ky_access_not_asked";
    case platform::PrivacyAccessState::Authorized:
    // Limited access reads as allowed, matching accessRow, which shows the switch as on for both
    // states.
    case platform::PrivacyAccessState::Limited:
      return "ky_access_allowed";
    case platform::PrivacyAccessState::Restricted:
      return "ky_access_restricted";
    case platform::PrivacyAccessState::Denied:
      break;
  }
  return "ky_access_denied";
}
}  // namespace

KWPrivacySettingViewController::KWPrivacySettingViewController(KWScreenContext context)
    : context_(std::move(context)) {}

void KWPrivacySettingViewController::start() {
  auto h = context_.lockHub();
  if (!h) return;
  // One handler serves both signals: a blacklist change moves the count, a settings change moves
  // the switches, and either way all rows are rebuilt. Before the view is loaded there is nothing
  // to rebuild.
  auto refreshIfLoaded = [weak = platform::weakSelf(this)](const rx::Unit&) {
    auto me = weak.lock();
    if (me && me->isViewLoaded()) me->refresh();
  };
  if (h->manager<KWUserManager>())
    h->manager<KWUserManager>()->didUpdateBlacklistUsers().subscribe(lifetime_, refreshIfLoaded);
  if (h->manager<KWUserSettingManager>())
    h->manager<KWUserSettingManager>()->didUpdateSetting().subscribe(lifetime_, refreshIfLoaded);
}

KWPrivacySettingViewController::~KWPrivacySettingViewController() = default;

void KWPrivacySettingViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  setTitlePhrase("ky_title_privacy");
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  // Follows the build block because its refresh is what fills the table through that block.
  configureTheme();
}

void KWPrivacySettingViewController::configureTheme() {
  KWElementsViewController::configureTheme();
  // Without a table there is nothing to colour or rebuild.
  if (!tableView()) return;
  tableView()->setBackgroundColor(kwAppThemeOf(context_)->common()->tableGapColor());
  refresh();
}

void KWPrivacySettingViewController::buildElements(RZRootElement& root) {
  auto h = context_.lockHub();
  // Null without a hub, so both switches below need their own fallback.
  const auto& settings = h ? h->manager<KWUserSettingManager>() : nullptr;
  const auto background = kwAppThemeOf(context_)->common()->bgColor();
  using Self = KWPrivacySettingViewController;
  auto self = platform::sharedSelf(this);

  // The fallbacks differ: without settings, messages from strangers show as off, while requests
  // from strangers show as on (the "!settings ||" below).
  auto messages = RZSwitchElement::create(kwPhraseOf(context_, "ky_label_messages_from_strangers"), {},
                                          settings && settings->acceptMessageFromStranger());
  messages->setBackgroundColor(background);
  messages->addAccessoryTarget(self, &Self::didToggleStrangerSwitch);
  auto requests = RZSwitchElement::create(kwPhraseOf(context_, "ky_request_from_strangers"), {},
                                          !settings || settings->acceptFriendRequestFromStranger());
  requests->setBackgroundColor(background);
  requests->setBorderStyle(RZElementBorderStyleBoth);
  requests->addAccessoryTarget(self, &Self::didToggleStrangerRequestSwitch);
  // Shows 0 when the hub or the user manager is missing. The count is taken at build time and
  // stays current through the blacklist signal in start.
  const size_t blacklisted =
      h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->blackListUserVMArr().size() : 0;
  auto blacklist =
      KWLabelElement::create(kwPhraseOf(context_, "ky_title_blacklist"), std::to_string(blacklisted));
  blacklist->setKey(kBlackListElementKey);
  blacklist->setBackgroundColor(background);
  blacklist->setHasNextPage(true);
  blacklist->flushBottomSeperator();
  blacklist->addTarget(self, &Self::didTapBlacklistRow);
  auto access = RZSectionElement::create(
      {accessRow(platform::PrivacyResource::Photos), accessRow(platform::PrivacyResource::Camera)});
  // The view and its height are set together; both come from kAccessHeaderHeight.
  access->setHeaderView(accessHeader());
  access->setHeaderHeight(kAccessHeaderHeight);
  root.setSections({RZSectionElement::create({messages, requests, blacklist}), access});
}

// The title over the access rows, on the table's gap colour.
std::shared_ptr<platform::ui::View> KWPrivacySettingViewController::accessHeader() {
  const auto& common = *kwAppThemeOf(context_)->common();
  auto header = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 320, kAccessHeaderHeight});
  header->setBackgroundColor(common.tableGapColor());
  // With a height of 36 the label is 20 high and starts at 12, which leaves 4 below it. Across, 15
  // + 290 = 305 leaves 15 of the 320 free on the right.
  auto title =
      std::make_shared<platform::ui::Label>(platform::ui::Rect{15, 12, 290, kAccessHeaderHeight - 16});
  // The label grows with the header, so the side margins of 15 hold at widths other than 320.
  title->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
  title->setFont(KWTheme::fontOfSize(13));
  title->setTextColor(common.primaryLighterTextColor());
  title->setText(kwPhraseOf(context_, "ky_title_device_access"));
  header->addSubview(title);
  return header;
}

std::shared_ptr<RZSwitchElement> KWPrivacySettingViewController::accessRow(
    platform::PrivacyResource resource) {
  // Asked again on every build, so the word and the switch position come from the same reading.
  const auto state = platform::PrivacyAccess::shared().state(resource);
  // Whatever is not Photos gets the camera's title and key, so a further resource would need its
  // own case here.
  const bool photos = resource == platform::PrivacyResource::Photos;
  auto row = RZSwitchElement::create(
      kwPhraseOf(context_, photos ? "ky_label_photo_access" : "ky_label_camera_access"),
      kwPhraseOf(context_, privacyAccessPhrase(state)));
  row->setKey(photos ? kPhotoAccessElementKey : kCameraAccessElementKey);
  row->setBackgroundColor(kwAppThemeOf(context_)->common()->bgColor());
  // Restricted is the device's rule, not the person's answer: nothing to switch.
  if (state == platform::PrivacyAccessState::Restricted) {
    // Returns before a switch handler is attached, so this row cannot change the state.
    row->setDisabledText(kwPhraseOf(context_, privacyAccessPhrase(state)));
    return row;
  }
  // Set before the handler is attached, so the initial position is not mistaken for a change by
  // the person.
  row->setIsOn(state == platform::PrivacyAccessState::Authorized ||
               state == platform::PrivacyAccessState::Limited);
  auto weak = platform::weakSelf(this);
  // A Limited answer shows as on, but switching it off and on again stores Denied and then
  // Authorized; Limited does not come back this way.
  row->setOnSwitch([weak, resource](RZSwitchElement& element) {
    // The person decides here what a prompt would have asked: on allows,
    // off refuses, and the app asks no more.
    platform::PrivacyAccess::shared().setState(resource, element.isOn()
                                                             ? platform::PrivacyAccessState::Authorized
                                                             : platform::PrivacyAccessState::Denied);
    // The answer is stored even if the page is gone; the refresh then updates the word beside the
    // title.
    if (auto self = weak.lock()) self->refresh();
  });
  return row;
}

void KWPrivacySettingViewController::didToggleStrangerSwitch(RZElement& element) {
  if (auto* row = dynamic_cast<RZSwitchElement*>(&element)) toggle(kSwitchMessagesFromStrangers, row->isOn());
}

void KWPrivacySettingViewController::didToggleStrangerRequestSwitch(RZElement& element) {
  if (auto* row = dynamic_cast<RZSwitchElement*>(&element)) toggle(kSwitchRequestsFromStrangers, row->isOn());
}

// Shared path of both stranger switches. Without a hub or setting manager it returns before the
// loading HUD appears, since no answer would come to hide it.
void KWPrivacySettingViewController::toggle(int settingSwitch, bool value) {
  auto h = context_.lockHub();
  if (!h || !h->manager<KWUserSettingManager>()) return;
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  // Worked out up front so the callbacks carry a plain bool. For settingSwitch 1 it is false,
  // which selects the requests error text and skips the log.
  const bool messages = settingSwitch == kSwitchMessagesFromStrangers;
  // The subscription is detached, so an answer may arrive after the page has closed; both outcomes
  // then return at once, without a HUD, log entry or refresh. The empty first callback leaves the
  // work to the error and completion callbacks.
  h->manager<KWUserSettingManager>()
      ->updateSetting(settingSwitch, value)
      .subscribe(
          [](const rx::Unit&) {},
          [weak, messages, value](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            hudHideInView(*self);
            hudShowErrorInView(
                *self, kwPhraseOf(self->context_, messages ? "hud_fail_to_toggle_messages_from_strangers"
                                                           : "hud_fail_to_toggle_requests_from_strangers"));
            if (messages)
              kw_logSettingsSwitchTap(self->context_.hub(), "setting_privacy_messagefromstranger", value);
            // The stored state comes back into the switch.
            self->refresh();
          },
          [weak, messages, value] {
            auto self = weak.lock();
            if (!self) return;
            hudHideInView(*self);
            if (messages)
              kw_logSettingsSwitchTap(self->context_.hub(), "setting_privacy_messagefromstranger", value);
            // Rebuilds from the manager after success too, so the switch shows what was stored and
            // not just what was tapped.
            self->refresh();
          })
      .detach();
}

void KWPrivacySettingViewController::didTapBlacklistRow(RZElement&) {
  auto screen = context_.port<KWSettingsScreenServices>()->makeBlacklistScreen();
  // Nothing is pushed when the service returns no screen or the page is not inside a navigation
  // controller.
  if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

}  // namespace tolvan
