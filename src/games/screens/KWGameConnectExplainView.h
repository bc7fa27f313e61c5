#pragma once
// The game-connect explanation: the Facebook avatar and, beside it, the
// greeting by Facebook name over the explanation (the first and last lines
// of one phrase). 108 points high (20 + 68 + 20) however long the texts:
// the text block is centred on the avatar and may stand out above and below.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWFBAvatarView;

class KWGameConnectExplainView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kAvatarSide = 68;

  static std::shared_ptr<KWGameConnectExplainView> create(const platform::ui::Rect& frame = {});
  explicit KWGameConnectExplainView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWGameConnectExplainView"; }

  void setFbName(const std::string& name);
  const std::string& fbName() const { return fbName_; }
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;

  KWFBAvatarView& avatar() const { return *avatar_; }
  platform::ui::View& textContainer() const { return *textContainer_; }
  platform::ui::Label& connectGreeting() const { return *connectGreeting_; }
  platform::ui::Label& connectExplain() const { return *connectExplain_; }
  platform::ui::View& divider() const { return *divider_; }

 private:
  std::shared_ptr<KWFBAvatarView> avatar_;
  std::string fbName_;
  std::shared_ptr<platform::ui::View> textContainer_;
  std::shared_ptr<platform::ui::Label> connectGreeting_;
  std::shared_ptr<platform::ui::Label> connectExplain_;
  std::shared_ptr<platform::ui::View> divider_;
};

}  // namespace tolvan
