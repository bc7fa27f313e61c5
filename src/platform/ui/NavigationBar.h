#pragma once
// The bar at the top of a navigation controller: the top screen's title
// (or title view), its bar button items, and a back button when a screen
// lies below it. Tint colours the buttons; barTintColor or a background
// image fills the bar.

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

class BarButtonItem;
class Button;
class Image;
class Label;
class NavigationItem;

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;

  NavigationBar();
  ~NavigationBar() override;
  std::string className() const override { return "NavigationBar"; }

  // The item on top and the one below it (for the back button), or null.
  void setItems(NavigationItem* top, NavigationItem* back);
  NavigationItem* topItem() const { return top_; }
  // A tap on the back button.
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  std::optional<Color> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c);
  const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<Image> image);
  const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<Image> image) { shadowImage_ = std::move(image); }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool t) { translucent_ = t; }
  // Title font and colour.
  void setTitleTextAttributes(const Font& font, const Color& color);
  const Font& titleFont() const { return titleFont_; }
  const Color& titleColor() const { return titleColor_; }

  // What is shown (tests).
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<Button>& backButton() const { return backButton_; }
  const std::vector<std::shared_ptr<View>>& leftViews() const { return leftViews_; }
  const std::vector<std::shared_ptr<View>>& rightViews() const { return rightViews_; }

  Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
  void layoutSubviews() override;
  void tintColorDidChange() override { rebuild(); }
  void drawContent(DrawContext& ctx) const override;

  // Makes the views of the current items again (internal).
  void rebuild();

 private:
  std::shared_ptr<View> viewFor(const std::shared_ptr<BarButtonItem>& item);
  void clearItemViews();
  std::function<void()> rebuildHandler();

  NavigationItem* top_ = nullptr;
  NavigationItem* back_ = nullptr;
  std::function<void()> backAction_;
  std::optional<Color> barTint_;
  std::shared_ptr<Image> backgroundImage_;
  std::shared_ptr<Image> shadowImage_;
  bool translucent_ = true;
  Font titleFont_ = Font::boldSystemFont(17);
  Color titleColor_ = Color::black();
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<Button> backButton_;
  Subscription backButtonAction_;
  std::vector<std::shared_ptr<View>> leftViews_;
  std::vector<std::shared_ptr<View>> rightViews_;
};

}  // namespace platform::ui
