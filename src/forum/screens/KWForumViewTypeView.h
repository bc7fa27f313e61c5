#pragma once
// One tab chip of the forum's top bar: the view type's title in a rounded
// frame, red while selected, dimming while touched. A tap tells the
// delegate (the bar); the chip's state changes only through
// updateSelectedState.

#include <memory>

#include "platform/ui/Color.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWForumViewType;
class KWForumViewTypeView;

class KWForumViewTypeViewDelegate {
 public:
  virtual ~KWForumViewTypeViewDelegate() = default;
  virtual void forumViewTypeViewDidTap(KWForumViewTypeView& view) = 0;
};

class KWForumViewTypeView : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kTitleInset = 13;
  static constexpr double kCornerRadius = 3;

  static std::shared_ptr<KWForumViewTypeView> create(std::shared_ptr<const KWForumViewType> viewType,
                                                     std::weak_ptr<KWForumViewTypeViewDelegate> delegate);
  KWForumViewTypeView(std::shared_ptr<const KWForumViewType> viewType,
                      std::weak_ptr<KWForumViewTypeViewDelegate> delegate);
  std::string className() const override { return "KWForumViewTypeView"; }

  const std::shared_ptr<const KWForumViewType>& viewType() const { return viewType_; }
  platform::ui::Label& lblViewType() const { return *lblViewType_; }
  bool selected() const { return selected_; }
  const platform::ui::Color& colorNormal() const { return colorNormal_; }
  const platform::ui::Color& colorBorderNormal() const { return colorBorderNormal_; }
  static platform::ui::Color colorSelected();

  void updateSelectedState(bool selected);
  void tappedSelf();
  void configureTheme() override;
  // The title's width and the insets on both sides.
  double desiredWidth() const;
  void layoutSubviews() override;

 private:
  std::shared_ptr<const KWForumViewType> viewType_;
  std::weak_ptr<KWForumViewTypeViewDelegate> delegate_;
  std::shared_ptr<platform::ui::Label> lblViewType_;
  platform::ui::Color colorNormal_;
  platform::ui::Color colorBorderNormal_;
  bool selected_ = false;
};

}  // namespace tolvan
