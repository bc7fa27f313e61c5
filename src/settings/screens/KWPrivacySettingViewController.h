#pragma once
// The privacy page: the two stranger switches synchronised with the
// messaging server and the way into the blacklist with its count; below
// them this desktop's answers to the photo library's and the camera's
// questions, each with a switch that allows or refuses (the desktop has no
// system settings page where a refused question could be allowed). It
// keeps no state: every refresh reads the user settings, the blacklist and
// the answers again, so a failed change puts the switch back and a change
// from another device moves it.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWElementsViewController.h"

namespace platform {
enum class PrivacyResource;
}
namespace tolvan {

class KWClientStream;
class RZSwitchElement;

class KWPrivacySettingViewController : public KWElementsViewController {
 public:
  static constexpr const char* kBlackListElementKey = "BlackListElementKey";
  static constexpr const char* kPhotoAccessElementKey = "PhotoAccessElementKey";
  static constexpr const char* kCameraAccessElementKey = "CameraAccessElementKey";

  explicit KWPrivacySettingViewController(KWScreenContext context);
  ~KWPrivacySettingViewController() override;
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWPrivacySettingViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "setting_privacy"; }

  void viewDidLoad() override;
  void configureTheme() override;
  void didToggleStrangerSwitch(RZElement& element);
  void didToggleStrangerRequestSwitch(RZElement& element);
  void didTapBlacklistRow(RZElement& element);

 private:
  void buildElements(RZRootElement& root);
  std::shared_ptr<RZSwitchElement> accessRow(platform::PrivacyResource resource);
  std::shared_ptr<platform::ui::View> accessHeader();
  void toggle(int settingSwitch, bool value);

  KWScreenContext context_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
