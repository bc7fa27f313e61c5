/*
 * Shows the testers' switches and actions as a table whose rows read and write the shared
 * KWInternalSettings. viewDidLoad installs a block that calls buildElements, which makes the whole
 * tree of sections from the current settings and the hub. A switch stores its value first and then
 * runs its follow-up, such as a refresh, a notice to the hub or a reset of the root screen. A
 * changed server choice is acted on when the screen disappears. Row closures reach the screen and
 * the hub through weak references.
 */
#include "settings/screens/KWInternalSettingsViewController.h"

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWPorts.h"
#include "net/KWLoginManager.h"
#include "net/MoxTCPClient.h"
#include "net/MoxUDPClient.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "settings/ports/KWPendingPurchases.h"
#include "settings/ports/KWTesterSwitches.h"
#include "settings/screens/KWInternalSettingsSamples.h"
#include "settings/screens/KWRegionSelectViewController.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWInternalSettings.h"
#include "web/KWWebViewProvider.h"

namespace tolvan {

namespace {

using Rows = std::vector<std::shared_ptr<RZElement>>;

KWInternalSettings& settings() {
  return KWInternalSettings::sharedInstance();
}

std::shared_ptr<RZElement> actionRow(const std::string& title, std::function<void()> action,
                                     std::optional<std::string> subtitle = std::nullopt) {
  auto row = KWLabelElement::create(title, std::move(subtitle));
  // The tapped element is not passed on; an action has to capture what it needs.
  row->setOnTap([action = std::move(action)](RZElement&) { action(); });
  return row;
}

// Has no tap handler, so the row only displays its text.
std::shared_ptr<RZElement> infoRow(const std::string& title, std::optional<std::string> subtitle) {
  return KWLabelElement::create(title, std::move(subtitle));
}

}  // namespace

KWInternalSettingsViewController::KWInternalSettingsViewController(KWScreenContext context)
    : context_(std::move(context)) {}

KWInternalSettingsViewController::~KWInternalSettingsViewController() = default;

void KWInternalSettingsViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  setTitle("Custom Settings");
  auto weak = platform::weakSelf(this);
  navigationItem().setLeftBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(
      "Cancel", platform::ui::BarButtonItemStyle::Plain, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissViewController(true);
      }));
  // Remembers the server in use on arrival; viewWillDisappear compares the setting with this
  // value.
  isCurrentTest_ = settings().imServerUseTest();
  // The screen keeps this block, so a strong reference to itself would never let it go.
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  if (tableView()) tableView()->setSectionHeaderHeight(15);
  // Comes after the block is installed, because the rows are made by that block.
  refresh();
}

void KWInternalSettingsViewController::viewWillDisappear(bool animated) {
  KWElementsViewController::viewWillDisappear(animated);
  // Only the difference counts: a switch turned on and off again before leaving does nothing.
  if (settings().imServerUseTest() == isCurrentTest_) return;
  // The next login goes to the other servers; a signed-in user is logged out.
  isCurrentTest_ = settings().imServerUseTest();
  if (auto hub = context_.lockHub(); hub && hub->manager<KWLoginManager>())
    hub->manager<KWLoginManager>()->switchServer();
}

bool KWInternalSettingsViewController::isCurrentServerTest() const {
  return settings().imServerUseTest();
}

void KWInternalSettingsViewController::dismissPresented() {
  // The check matters because the same call without a presented screen closes this one, which is
  // how the Cancel button in viewDidLoad uses it.
  if (presentedViewController()) dismissViewController(true);
}

std::shared_ptr<RZElement> KWInternalSettingsViewController::switchRow(
    const std::string& title, bool initial, std::function<void(bool on)> onChange) {
  // The initial state is read by the caller while the rows are built. Later flips reach onChange
  // with the state the element then has.
  auto row = RZSwitchElement::create(title, KWElementIcon{}, initial);
  row->setOnSwitch([onChange = std::move(onChange)](RZSwitchElement& element) { onChange(element.isOn()); });
  return row;
}

// Ties a row to one setting through a pair of member function pointers. The getter is called once,
// when the row is made, and the setter at each flip. `after` comes last and may be empty; it can
// read the new value from the settings, as the debug gesture row does.
std::shared_ptr<RZElement> KWInternalSettingsViewController::settingRow(
    const std::string& title, bool (KWInternalSettings::*getter)() const,
    void (KWInternalSettings::*setter)(bool), std::function<void()> after) {
  return switchRow(title, (settings().*getter)(), [setter, after = std::move(after)](bool on) {
    (settings().*setter)(on);
    if (after) after();
  });
}

std::shared_ptr<RZElement> KWInternalSettingsViewController::group(const std::string& title, Rows rows) {
  auto row = KWLabelElement::create(title);
  // The title serves as the key unless the caller sets another, as the server and game groups do.
  row->setKey(title);
  row->setHasNextPage(true);
  row->setChildren(std::move(rows));
  return row;
}

// Makes all rows anew from the values of the moment. While custom settings are disabled, it stops
// after the first section.
void KWInternalSettingsViewController::buildElements(RZRootElement& root) {
  auto weak = platform::weakSelf(this);
  // Despite its name it refreshes as soon as it is called; a switch must store its value before
  // calling it.
  auto refreshLater = [weak] {
    if (auto self = weak.lock()) self->refresh();
  };
  // The hub is optional. Without it the addresses are empty, the region has no subtitle, and the
  // groups added by features and the purchases group are left out.
  auto hub = context_.lockHub();
  const auto services = context_.port<KWSettingsScreenServices>();
  // The closures outlive this method, so they take this weak reference and not the locked hub
  // above.
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  auto resetRoot = [services] { services->resetRootViewController(); };

  auto enabled = switchRow("Enabled", settings().isEnabled(), [refreshLater](bool on) {
    settings().setIsEnabled(on);
    refreshLater();
  });
  auto hint = KWLabelElement::create("Turn on to enable custom settings.");
  hint->setTitleColor(platform::Color::fromRGBHex(0x6d6d72));
  hint->setTitleFont(KWTheme::fontOfSize(14));
  auto enableSection = RZSectionElement::create({enabled, hint});
  enableSection->setKey(kEnableSectionKey);
  std::vector<std::shared_ptr<RZSectionElement>> sections{enableSection};
  // The switch that turns the settings on has to stay reachable, so its section is set on the root
  // before leaving.
  if (!settings().isEnabled()) {
    root.setSections(std::move(sections));
    return;
  }

  // Gives each group a section of its own. It refers to the local list, so it must not outlive
  // this method or be used after the list is moved out at the end.
  auto add = [&sections](std::shared_ptr<RZElement> groupRow) {
    sections.push_back(RZSectionElement::create({std::move(groupRow)}));
  };
  using S = KWInternalSettings;
  // A missing hub or client gives an empty address, so the row is still there.
  const std::string udp = hub && hub->moxUDPClient() ? hub->moxUDPClient()->serverAddress() : std::string();
  const std::string tcp = hub && hub->moxTCPClient()
                              ? hub->moxTCPClient()->serverAddress().value_or(std::string())
                              : std::string();
  // Flipping the test switch here only stores the choice; the login manager is told when the
  // screen disappears. The address rows show what the clients reported when the rows were built.
  auto server = group("Server", {switchRow("Test Environment?", settings().imServerUseTest(),
                                           [refreshLater](bool on) {
                                             settings().setImServerUseTest(on);
                                             refreshLater();
                                           }),
                                 switchRow("Use direct TCP", settings().directTCP(),
                                           [refreshLater](bool on) {
                                             settings().setDirectTCP(on);
                                             refreshLater();
                                           }),
                                 infoRow("UDP", udp), infoRow("TCP", tcp)});
  server->setKey("KRP");
  sections.push_back(RZSectionElement::create({server}));
  // Takes away the header space of 15 set in viewDidLoad, so this group sits right under the
  // enable section.
  sections.back()->setHeaderHeight(0);
  add(group("Landing Config",
            {settingRow("Use Dev URL", &S::landingConfigUseTest, &S::setLandingConfigUseTest)}));
  // The groups the features add (settings/ports/KWTesterSwitches.h).
  if (hub) {
    // These switches are known by a string key and not by a getter and setter. Each closure copies
    // its key, so it does not depend on the loop variable.
    for (const auto& added : KWTesterSwitches::of(hub->ports())->groups()) {
      Rows rows;
      for (const auto& sw : added.switches)
        rows.push_back(switchRow(sw.title, settings().switchForKey(sw.key),
                                 [key = sw.key](bool on) { settings().setSetting(on, key); }));
      add(group(added.title, std::move(rows)));
    }
  }
  // The phrase may be empty, for which a fixed title stands in. As the title can thus vary with
  // the language, the group gets a fixed key below.
  auto gamePhrase = kwPhraseOf(context_, "MobileGame");
  auto games =
      group(gamePhrase.empty() ? "MobileGame" : gamePhrase,
            {settingRow("Game List (Use Dev)", &S::gamesListUseDev, &S::setGamesListUseDev,
                        [resetRoot, weakHub] {
                          // The notice goes out before the root screen is reset, and the reset
                          // happens even if the hub is gone.
                          if (auto h = weakHub.lock()) h->notify()->notifyRefreshGameListDev();
                          resetRoot();
                        }),
             settingRow("Mobile game cache disabled", &S::gamesCacheDisabled, &S::setGamesCacheDisabled)});
  games->setKey("MobileGame");
  add(games);
  // The first row is a constant text and reflects no setting.
  add(group("Ad Banners", {infoRow("Enable Full Page Banner", "YES"),
                           settingRow("Use Test Server", &S::fullBannerUseTest, &S::setFullBannerUseTest),
                           settingRow("Popup banner user test Server", &S::popupBannerUseTest,
                                      &S::setPopupBannerUseTest)}));
  add(group("FBConnect",
            {settingRow("Allow Disconnect", &S::fbConnectShowDisconnect, &S::setFbConnectShowDisconnect)}));
  add(group("Tab Config", {settingRow("Use Dev", &S::tabConfigUseTest, &S::setTabConfigUseTest, resetRoot)}));
  // The subtitle is the region the hub had when the rows were built.
  auto selectRegion = actionRow(
      "Select Region",
      [weak] {
        // The row does nothing when this screen is gone or is not in a navigation stack.
        auto self = weak.lock();
        if (!self || !self->navigationController()) return;
        self->navigationController()->pushViewController(
            KWViewController::make<KWRegionSelectViewController>(self->context_), true);
      },
      hub ? std::optional<std::string>(hub->region()) : std::nullopt);
  selectRegion->setHasNextPage(true);
  add(group("Region", {settingRow("Disable Region Lock", &S::regionLockDisabled, &S::setRegionLockDisabled,
                                  [weakHub] {
                                    // By this time settingRow has stored the new value, so whoever
                                    // handles the notice can read it.
                                    if (auto h = weakHub.lock()) h->notify()->notifyRefreshRegionLock();
                                  }),
                       selectRegion}));
  add(group("Game Detail", {settingRow("Use Dev", &S::reactGameDetailUseDev, &S::setReactGameDetailUseDev),
                            infoRow("Bundle Version", services->scriptBundleVersion()),
                            infoRow("Bundle URL", services->scriptBundleURL())}));
  add(group("User Info", {settingRow("Show User ID", &S::showUserID, &S::setShowUserID)}));
  add(group("WebViews", {actionRow("Clear Cache",
                                   [weakHub] {
                                     // The cache is cleared with or without a hub; in the latter
                                     // case null is passed for the preload manager.
                                     auto hub = weakHub.lock();
                                     KWWebViewProvider::clearCache(
                                         hub ? hub->manager<KWPreloadManager>().get() : nullptr);
                                   }),
                         actionRow("Clear Cookies", [] { KWWebViewProvider::clearAllCookies(); })}));
  add(group("Test transitions", transitionRows()));
  add(group("Test Alerts", alertRows()));
  add(group("Sites Registry", {settingRow("Use Dev", &S::sitesConfigUseTest, &S::setSitesConfigUseTest)}));
  add(group("App Init", {settingRow("Use UDP", &S::initUseUDP, &S::setInitUseUDP)}));
  // The follow-up takes no argument and reads the setting back, which works because settingRow
  // stores it first.
  add(group("Debug",
            {settingRow("Enable Debug Gesture", &S::enableDebugGesture, &S::setEnableDebugGesture,
                        [services] { services->enableDebugGesture(settings().enableDebugGesture()); })}));
  add(group("Mobile Signup", signupRows()));
  add(group("Rebrand", {settingRow("Always Show", &S::alwaysShowRebrand, &S::setAlwaysShowRebrand)}));
  add(group("Forum", {settingRow("Show posts by time", &S::showForumSortByTimeSection,
                                 &S::setShowForumSortByTimeSection, resetRoot)}));
  // Clearing drops paid purchases uncredited: test servers only, and asked
  // first. Only a hub with the payments' purchases has the group.
  if (hub && hub->ports().has<KWPendingPurchases>())
    add(group("IAP", {actionRow("Clear Pending Transactions", [weakHub, weak = platform::weakSelf(this)] {
                auto self = weak.lock();
                // The row is there on either server. The setting is read at the tap, so a server
                // switch flipped since the rows were built counts.
                if (!self || !self->isCurrentServerTest()) return;
                auto alert = KWAlertViewController::alertWithTitle(
                    "Clear Pending Transactions", "Waiting purchases are dropped without their crystals.");
                alert->addCancelButtonOnTap({});
                // The alert can stay open for a while, so the hub and its purchases are looked up
                // again on confirmation. If either is gone, nothing is cleared.
                alert->addButtonTitleWithTitle("Clear", [weakHub] {
                  auto h = weakHub.lock();
                  if (auto purchases = h ? h->ports().find<KWPendingPurchases>() : nullptr)
                    purchases->clearPendingTransactions();
                });
                self->presentViewController(alert, true);
              })}));
  // Hands the finished list to the root; no section can be added from here on.
  root.setSections(std::move(sections));
}

std::vector<std::shared_ptr<RZElement>> KWInternalSettingsViewController::transitionRows() {
  auto weak = platform::weakSelf(this);
  Rows rows;
  for (auto sample : kw_internalTransitionSamples()) {
    // The row starts off and its handler ignores the new state, so a flip in either direction runs
    // the sample.
    rows.push_back(switchRow(sample.title, false, [weak, sample](bool) {
      if (auto self = weak.lock()) sample.run(self);
    }));
  }
  return rows;
}

std::vector<std::shared_ptr<RZElement>> KWInternalSettingsViewController::alertRows() {
  auto weak = platform::weakSelf(this);
  Rows rows;
  for (auto sample : kw_internalAlertSamples()) {
    // These rows are plain labels and run their sample on a tap. The closure holds its own copy of
    // the sample, as the list it came from is temporary.
    rows.push_back(actionRow(sample.title, [weak, sample] {
      if (auto self = weak.lock()) sample.run(self);
    }));
  }
  return rows;
}

std::vector<std::shared_ptr<RZElement>> KWInternalSettingsViewController::signupRows() {
  // Each pair is the row's title and the step name handed to pushSignupStep, so the second text
  // must match what that method expects.
  static const std::pair<const char*, const char*> kSteps[] = {{"Mobile Number VC", "mobile"},
                                                               {"OTP VC", "otp"},
                                                               {"Password VC", "password"},
                                                               {"New account VC", "newAccount"},
                                                               {"Captcha VC", "captcha"}};
  const auto services = context_.port<KWSettingsScreenServices>();
  Rows rows;
  for (const auto& [title, step] : kSteps) {
    // The closure keeps the services and its own copy of the step name, and needs no reference to
    // this screen.
    rows.push_back(
        actionRow(title, [services, step = std::string(step)] { services->pushSignupStep(step); }));
  }
  return rows;
}

}  // namespace tolvan
