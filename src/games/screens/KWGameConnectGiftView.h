#pragma once
// The prizes for connecting games to Facebook: the prize picture and, under
// it, the explanation no wider than the picture; as high as both need
// (20 + picture + 10 + text + 20).

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWGameConnectGiftView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWGameConnectGiftView> create(const platform::ui::Rect& frame = {});
  explicit KWGameConnectGiftView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWGameConnectGiftView"; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;

  platform::ui::ImageView& gift() const { return *gift_; }
  platform::ui::Label& connectExplain() const { return *connectExplain_; }
  platform::ui::View& divider() const { return *divider_; }

 private:
  platform::ui::Size giftSize() const;

  std::shared_ptr<platform::ui::ImageView> gift_;
  std::shared_ptr<platform::ui::Label> connectExplain_;
  std::shared_ptr<platform::ui::View> divider_;
};

// The result of connecting: which games were connected, which failed, and
// when to try again. The host places the three labels.
class KWGameConnectCheckedErrorView : public platform::ui::View {
 public:
  static std::shared_ptr<KWGameConnectCheckedErrorView> create(const platform::ui::Rect& frame = {});
  explicit KWGameConnectCheckedErrorView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWGameConnectCheckedErrorView"; }

  platform::ui::Label& successfulGames() const { return *successfulGames_; }
  platform::ui::Label& failedGames() const { return *failedGames_; }
  platform::ui::Label& connectLater() const { return *connectLater_; }

 private:
  std::shared_ptr<platform::ui::Label> successfulGames_;
  std::shared_ptr<platform::ui::Label> failedGames_;
  std::shared_ptr<platform::ui::Label> connectLater_;
};

}  // namespace tolvan
