#pragma once
// The signed-in user's way to every setting: push notifications, privacy,
// language and region, the account (while a user name or password can still
// be set), feedback, about and data saving, with the logout button under the
// table. Rows are rebuilt at every refresh: on appearing, at theme switches,
// when the current user or the account-status red dot changes.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class KWLabelElement;

class KWSettingsViewController : public KWElementsViewController {
 public:
  static constexpr const char* kLogoutButtonID = "settings.logout";
  static constexpr const char* kDataSavingRowKey = "settings.dataSaving";

  explicit KWSettingsViewController(KWScreenContext context);
  ~KWSettingsViewController() override;
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWSettingsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "me_setting"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  // The rows and the log-out button in the new words.
  void languageDidChange() override;

  static platform::ui::EdgeInsets cellContentPadding() { return {18, 15, 18, 15}; }
  std::shared_ptr<KWLabelElement> settingElementWithTitle(
      const std::string& title, std::shared_ptr<platform::ui::Image> image,
      void (KWSettingsViewController::*selector)(RZElement&), bool hasNextPage);
  std::shared_ptr<KWLabelElement> settingDescriptionElementWithTitle(const std::string& title);

  void didTapNotificationCell(RZElement&);
  void didTapPrivacyCell(RZElement&);
  void didTapLanguageCell(RZElement&);
  void didTapAccount(RZElement&);
  void didTapFeedbackCell(RZElement&);
  void didTapAboutCell(RZElement&);
  void didToggleDataSavingModeSwitch(RZElement&);
  void didTapLogoutButton();
  void didLongPressView(platform::ui::GestureRecognizer& recognizer);
  // The internal settings announce a region-lock change.
  void notifyRefreshRegionLock() { refresh(); }

  const std::shared_ptr<platform::ui::Button>& logoutButton() const { return logoutButton_; }

 private:
  void buildElements(RZRootElement& root);
  void ensureLogoutButton();
  int32_t accountQuota() const;

  KWScreenContext context_;
  std::shared_ptr<platform::ui::Button> logoutButton_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
