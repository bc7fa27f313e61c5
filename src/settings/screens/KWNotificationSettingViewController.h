#pragma once
// The push-notification page: whether the system allows alerts and sounds
// (read from the push manager each time the page is about to show, changed
// only in the system settings) and the message-preview switch synchronised
// with the messaging server. Without alerts only the first section shows.

#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;

class KWNotificationSettingViewController : public KWElementsViewController {
 public:
  static constexpr const char* kNotificationSectionKey = "NotificationSectionKey";
  static constexpr const char* kNotificationSoundSectionKey = "NotificationSoundSectionKey";
  static constexpr const char* kPreviewRowKey = "notification.preview";

  explicit KWNotificationSettingViewController(KWScreenContext context);
  ~KWNotificationSettingViewController() override;
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWNotificationSettingViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "setting_notification"; }

  bool isNotificationOn() const { return isNotificationOn_; }
  bool isNotificationSoundOn() const { return isNotificationSoundOn_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void configureTheme() override;
  void fetchUserSetting();
  static std::optional<std::string> footerNoteForSectionKey(const std::string& key);
  static std::string settingTextForOn(bool on);
  void didToggleNotifPreview(RZElement& element);
  void navigateToSystemSettings(RZElement& element);

 private:
  void buildElements(RZRootElement& root);

  KWScreenContext context_;
  bool isNotificationOn_ = true;
  bool isNotificationSoundOn_ = true;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
