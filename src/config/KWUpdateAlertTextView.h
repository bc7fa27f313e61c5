#pragma once
// The update prompt's body: the title over the change log. The change log
// is at most 200 points high and scrolls inside its text view when longer.
// Each configureConstraints() replaces the previous constraints.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWUpdateAlertTextView : public platform::ui::View {
 public:
  static constexpr double kMargin = 20;
  static constexpr double kMaxChangelogHeight = 200;

  KWUpdateAlertTextView();
  std::string className() const override { return "KWUpdateAlertTextView"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::string& changelog() const { return changelog_; }
  void setChangelog(std::string changelog);
  double desiredWidth() const { return desiredWidth_; }
  void setDesiredWidth(double width);

  // Head indent 14, the theme's regular 14-point font, #333333.
  static platform::ui::TextAttributes changelogAttribs();
  platform::ui::EdgeInsets contentInsets() const { return {}; }
  void configureConstraints();

  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::TextView>& changelogTextView() const { return changelogTextView_; }

 private:
  std::string title_;
  std::string changelog_;
  double desiredWidth_ = 288;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::TextView> changelogTextView_;
};

}  // namespace tolvan
