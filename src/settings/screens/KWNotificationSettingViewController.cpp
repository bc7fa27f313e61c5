/*
 * Shows what the push manager reports about alerts and sounds, and sends the preview switch to the
 * user setting manager. Two signals fill isNotificationOn_ and isNotificationSoundOn_, and each
 * answer triggers a refresh that runs buildElements again. The preview position is not kept here
 * but read from the manager on every build. A change of the user settings reaches the page through
 * the subscription made in start.
 */
#include "settings/screens/KWNotificationSettingViewController.h"

#include "hub/KWClientStream.h"
#include "notifications/KWAPNManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "rx/Signal.h"
#include "settings/KWUserSettingManager.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "settings/screens/KWSettingsTaps.h"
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
// First argument of updateSetting for the preview switch. The privacy page passes 0 and 1 through
// the same call, so the three values must stay distinct.
constexpr int kSwitchShowPreview = 2;
}  // namespace

KWNotificationSettingViewController::KWNotificationSettingViewController(KWScreenContext context)
    : context_(std::move(context)) {}

void KWNotificationSettingViewController::start() {
  auto h = context_.lockHub();
  if (h && h->manager<KWUserSettingManager>()) {
    h->manager<KWUserSettingManager>()->didUpdateSetting().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          // A setting can change before the view is loaded; there are no rows to rebuild then, and
          // the first build reads the current value anyway.
          if (me->isViewLoaded()) me->refresh();
        });
  }
}

KWNotificationSettingViewController::~KWNotificationSettingViewController() = default;

void KWNotificationSettingViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  setTitlePhrase("ky_push_notifs");
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  // Runs after the build block is installed, because it ends in a refresh that needs the block to
  // produce rows.
  configureTheme();
}

void KWNotificationSettingViewController::viewWillAppear(bool animated) {
  KWElementsViewController::viewWillAppear(animated);
  // Also on the way back from the system settings.
  fetchUserSetting();
  // Shows the last known values without waiting for the two answers, each of which refreshes
  // again. It also covers the case where fetchUserSetting returns early for want of a hub or push
  // manager.
  refresh();
}

void KWNotificationSettingViewController::configureTheme() {
  KWElementsViewController::configureTheme();
  if (!tableView()) return;
  tableView()->setBackgroundColor(kwAppThemeOf(context_)->common()->tableGapColor());
  refresh();
}

void KWNotificationSettingViewController::fetchUserSetting() {
  auto h = context_.lockHub();
  if (!h || !h->manager<KWAPNManager>()) return;
  auto weak = platform::weakSelf(this);
  // Alerts and sounds are asked for separately, and each answer writes its own field, so the order
  // in which they arrive does not matter.
  h->manager<KWAPNManager>()->hasEnabledPushNotificationAlert().subscribe(lifetime_, [weak](const bool& on) {
    auto self = weak.lock();
    if (!self) return;
    self->isNotificationOn_ = on;
    self->refresh();
  });
  h->manager<KWAPNManager>()->hasEnabledPushNotificationSound().subscribe(lifetime_, [weak](const bool& on) {
    auto self = weak.lock();
    if (!self) return;
    self->isNotificationSoundOn_ = on;
    self->refresh();
  });
}

// Returns a phrase key, not the text. buildElements dereferences the result for the two section
// keys without a check, so both must keep returning a value; any other key gives nullopt.
std::optional<std::string> KWNotificationSettingViewController::footerNoteForSectionKey(
    const std::string& key) {
  if (key == kNotificationSectionKey) return "ky_notification_setting_note";
  if (key == kNotificationSoundSectionKey) return "ky_notification_sound_setting_node";
  return std::nullopt;
}

// Also a phrase key: systemRow passes it through kwPhraseOf to get the word shown beside the
// title.
std::string KWNotificationSettingViewController::settingTextForOn(bool on) {
  return on ? "ky_label_notification_setting_on" : "ky_label_notification_setting_off";
}

void KWNotificationSettingViewController::buildElements(RZRootElement& root) {
  const auto& common = *kwAppThemeOf(context_)->common();
  using Self = KWNotificationSettingViewController;
  auto self = platform::sharedSelf(this);
  // Both helpers capture by reference and are used only during this call; neither may be stored in
  // a row's target.
  auto note = [&](const std::string& key) {
    auto row = KWLabelElement::create(kwPhraseOf(context_, key));
    row->setBackgroundColor(common.bgColor());
    row->setTitleFont(KWTheme::fontOfSize(14));
    row->setTitleColor(common.primaryLighterTextColor());
    // The note keeps the rows' screen margin on both sides (flush with the
    // screen's edge its text would touch it).
    row->setBorderStyle(RZElementBorderStyleNone);
    return row;
  };
  // The state is shown as a word and not as a switch, because the app cannot change it; a tap
  // leads to the system settings instead.
  auto systemRow = [&](const char* title, bool on) {
    auto row =
        KWLabelElement::create(kwPhraseOf(context_, title), kwPhraseOf(context_, settingTextForOn(on)));
    row->setBackgroundColor(common.bgColor());
    row->addTarget(self, &Self::navigateToSystemSettings);
    return row;
  };

  RZRootElement::Sections sections;
  auto alerts = systemRow("ky_push_notifs", isNotificationOn_);
  alerts->setBorderStyle(RZElementBorderStyleNone);
  auto first = RZSectionElement::create({alerts, note(*footerNoteForSectionKey(kNotificationSectionKey))});
  first->setKey(kNotificationSectionKey);
  sections.push_back(first);
  // With alerts off the page ends after the first section. With alerts on it has three: alerts,
  // preview and sound.
  if (isNotificationOn_) {
    auto h = context_.lockHub();
    // Without a hub or setting manager the preview counts as on; otherwise the manager's stored
    // value decides.
    const bool preview = !h || !h->manager<KWUserSettingManager>() ||
                         h->manager<KWUserSettingManager>()->showNotificationPreview();
    auto previewRow = RZSwitchElement::create(kwPhraseOf(context_, "ky_label_show_preview"), {}, preview);
    previewRow->setKey(kPreviewRowKey);
    previewRow->setBackgroundColor(common.bgColor());
    previewRow->setBorderStyle(RZElementBorderStyleTop);
    // The accessory target answers the switch itself, unlike the system rows, where addTarget
    // answers a tap on the row.
    previewRow->addAccessoryTarget(self, &Self::didToggleNotifPreview);
    sections.push_back(RZSectionElement::create({previewRow, note("ky_notif_preview_note")}));
    auto sound = systemRow("ky_label_notification_sound", isNotificationSoundOn_);
    sound->setBorderStyle(RZElementBorderStyleTop);
    auto soundNote = note(*footerNoteForSectionKey(kNotificationSoundSectionKey));
    // Replaces the None style that the note helper gives every note, so the last row of the page
    // closes with a border.
    soundNote->setBorderStyle(RZElementBorderStyleBottom);
    soundNote->flushBottomSeperator();
    auto third = RZSectionElement::create({sound, soundNote});
    third->setKey(kNotificationSoundSectionKey);
    sections.push_back(third);
  }
  root.setSections(std::move(sections));
}

void KWNotificationSettingViewController::didToggleNotifPreview(RZElement& element) {
  auto* row = dynamic_cast<RZSwitchElement*>(&element);
  auto h = context_.lockHub();
  if (!row || !h || !h->manager<KWUserSettingManager>()) return;
  // Read once and copied into the callbacks, because a refresh may have replaced the row before
  // the server answers.
  const bool value = row->isOn();
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  // The subscription is detached instead of bound to lifetime_, so its callbacks may run after the
  // page is gone and hold it weakly. The empty first callback ignores values; success is handled
  // on completion.
  h->manager<KWUserSettingManager>()
      ->updateSetting(kSwitchShowPreview, value)
      .subscribe([](const rx::Unit&) {},
                 [weak, value](const platform::Error&) {
                   auto self = weak.lock();
                   if (!self) return;
                   hudHideInView(*self);
                   hudShowErrorInView(*self, kwPhraseOf(self->context_, "hud_fail_to_toggle_notif_preview"));
                   kw_logSettingsSwitchTap(self->context_.hub(), "setting_message_preview", value);
                   // Rebuilding reads showNotificationPreview again, which puts the switch back to
                   // the stored position after a failed change.
                   self->refresh();
                 },
                 [weak, value, hub = context_.hub()] {
                   // The hub is captured on its own here, so a successful change is logged even
                   // when the page no longer exists.
                   if (auto self = weak.lock()) hudHideInView(*self);
                   kw_logSettingsSwitchTap(hub, "setting_message_preview", value);
                 })
      .detach();
}

void KWNotificationSettingViewController::navigateToSystemSettings(RZElement&) {
  context_.port<KWSettingsScreenServices>()->openSystemSettings();
  // Clears the highlight, so the row is not still selected when the person comes back from the
  // system settings.
  if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRow(*selected, true);
}

}  // namespace tolvan
