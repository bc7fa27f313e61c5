#pragma once
// The top bar's buttons: a sort tab (its title red while selected) and the
// category button (the category's name and a drop-down arrow, red, with a
// hairline at its right edge). Both dim while touched.

#include <functional>
#include <memory>
#include <string>

#include "forumv2/ForumV2Category.h"
#include "forumv2/ForumV2ViewType.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

class ForumV2TopBarButton : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kTitleInset = 13;

  static std::shared_ptr<ForumV2TopBarButton> create(const ForumV2ViewType& type);
  explicit ForumV2TopBarButton(const ForumV2ViewType& type);
  std::string className() const override { return "ForumV2TopBarButton"; }

  const ForumV2ViewType& viewType() const { return viewType_; }
  void setOnTap(std::function<void(ForumV2TopBarButton&)> onTap) { onTap_ = std::move(onTap); }
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  platform::ui::Label& lblViewType() const { return *lblViewType_; }
  // The whole title with its insets: the bar never makes a tab narrower.
  double fittingWidth() const;
  void configureTheme() override;
  void layoutSubviews() override;
  void tappedSelf();

 private:
  ForumV2ViewType viewType_;
  std::function<void(ForumV2TopBarButton&)> onTap_;
  bool selected_ = false;
  std::shared_ptr<platform::ui::Label> lblViewType_;
  platform::ui::Color colorNormal_;
};

class ForumV2TopBarCategoryButton : public KWTouchableOpacity, public KWThemeable {
 public:
  static std::shared_ptr<ForumV2TopBarCategoryButton> create();
  ForumV2TopBarCategoryButton();
  std::string className() const override { return "ForumV2TopBarCategoryButton"; }

  const ForumV2CategoryItem& category() const { return category_; }
  void setCategory(const ForumV2CategoryItem& item);
  // 12 + label + 6 + icon + 12.
  double fittingWidth() const;
  platform::ui::Label& lbl() const { return *lbl_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> lbl_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::View> divider_;
  ForumV2CategoryItem category_;
};

}  // namespace tolvan
