#pragma once
// A Facebook user's profile picture in a circle, with a small Facebook
// badge (18 × 18) at its bottom-right corner. The picture comes from the
// Graph service's picture address of the id; until it arrives, and when it
// fails, the placeholder "fbPortrait_Default" shows. A late picture of an
// earlier id never replaces the current one's.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWFBAvatarView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kBadgeSide = 18;

  static std::shared_ptr<KWFBAvatarView> create(const platform::ui::Rect& frame = {});
  explicit KWFBAvatarView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWFBAvatarView"; }

  const std::optional<std::string>& fbProfileID() const { return fbProfileID_; }
  // Shows the placeholder, then loads the id's picture (a URL that failed
  // before is tried again).
  void setFbProfileID(std::optional<std::string> fbProfileID);
  bool fbIconHidden() const;
  void setFbIconHidden(bool hidden);

  platform::ui::ImageView* avatar() const { return avatar_.get(); }
  platform::ui::ImageView* fbIcon() const { return fbIcon_.get(); }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> avatar_;
  std::shared_ptr<platform::ui::ImageView> fbIcon_;
  std::optional<std::string> fbProfileID_;
};

}  // namespace tolvan
