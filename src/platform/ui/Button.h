#pragma once
// A push button: per-state title (plain or attributed), title colour, image
// and background image, with content, image and title insets. Its parts are
// subviews (background image view, image view, title label) so that drawing
// and lookup treat them like any view. Actions come from Control.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class Image;
class ImageView;
class Label;

enum class ButtonType { Custom = 0, System = 1 };

class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom);
  static std::shared_ptr<Button> make(ButtonType type = ButtonType::Custom);
  ~Button() override;
  std::string className() const override { return "Button"; }

  ButtonType buttonType() const { return type_; }

  // Per-state values; a state without its own value shows the normal one.
  void setTitle(std::optional<std::string> title, uint32_t state = ControlStateNormal);
  std::optional<std::string> title(uint32_t state) const;
  void setAttributedTitle(std::optional<AttributedString> title, uint32_t state = ControlStateNormal);
  std::optional<AttributedString> attributedTitle(uint32_t state) const;
  void setTitleColor(std::optional<Color> color, uint32_t state = ControlStateNormal);
  Color titleColor(uint32_t state) const;
  void setImage(std::shared_ptr<Image> image, uint32_t state = ControlStateNormal);
  std::shared_ptr<Image> image(uint32_t state) const;
  void setBackgroundImage(std::shared_ptr<Image> image, uint32_t state = ControlStateNormal);
  std::shared_ptr<Image> backgroundImage(uint32_t state) const;

  std::optional<std::string> currentTitle() const { return title(state()); }
  Color currentTitleColor() const { return titleColor(state()); }
  std::shared_ptr<Image> currentImage() const { return image(state()); }
  std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImage(state()); }

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool v) { adjustsImageWhenHighlighted_ = v; }

  // The parts, for fonts and looks (title font, line break mode, content mode).
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  // Image and title side by side plus the content insets.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void layoutSubviews() override;
  void stateDidChange() override;
  void tintColorDidChange() override;
  std::string textForLookup() const override;

  Rect backgroundRectForBounds(const Rect& bounds) const;
  Rect contentRectForBounds(const Rect& bounds) const;
  Rect titleRectForContentRect(const Rect& contentRect) const;
  Rect imageRectForContentRect(const Rect& contentRect) const;

 private:
  struct StateValues {
    std::optional<std::string> title;
    std::optional<AttributedString> attributedTitle;
    std::optional<Color> titleColor;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> backgroundImage;
  };
  template <class T>
  T lookup(uint32_t state, T StateValues::*field) const;
  void updateParts();
  Size titleSize() const;
  Size imageSize() const;
  // Where image and title sit in the content rectangle before their own insets.
  void placeContent(const Rect& content, Rect& image, Rect& title) const;

  ButtonType type_;
  std::map<uint32_t, StateValues> states_;
  EdgeInsets contentInsets_;
  EdgeInsets imageInsets_;
  EdgeInsets titleInsets_;
  bool adjustsImageWhenHighlighted_ = true;
  std::shared_ptr<ImageView> backgroundView_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace platform::ui
