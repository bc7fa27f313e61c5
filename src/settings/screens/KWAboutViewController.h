#pragma once
// The about page: the app's logo, "v<version>" under it, and at the bottom
// one line with links to the terms of service and the privacy policy (and,
// in traditional Chinese, the third policy). A link opens its document in
// the in-app web page; nothing else on the page reacts.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWClientStream;

class KWAboutViewController : public KWViewController {
 public:
  explicit KWAboutViewController(KWScreenContext context);
  std::string className() const override { return "KWAboutViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "setting_about"; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  std::string versionText() const;
  void didTapLink(const std::string& url);

  platform::ui::Label& versionLabel() const { return *versionLabel_; }
  platform::ui::Label& tosLabel() const { return *tosLabel_; }

 private:
  void configureTOSLabel();

  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> logoView_;
  std::shared_ptr<platform::ui::Label> versionLabel_;
  std::shared_ptr<platform::ui::Label> tosLabel_;
  KWScreenContext context_;
};

}  // namespace tolvan
