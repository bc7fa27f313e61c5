#pragma once
// A button of a navigation bar: a title, an image or a custom view, an
// action, enabled state and tint. The bar makes the button view from it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace platform::ui {

class Image;
class View;

enum class BarButtonItemStyle { Plain, Done };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  using Action = std::function<void(BarButtonItem&)>;

  BarButtonItem() = default;
  BarButtonItem(std::string title, BarButtonItemStyle style, Action action);
  BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, Action action);
  explicit BarButtonItem(std::shared_ptr<View> customView);

  const std::string& title() const { return title_; }
  void setTitle(std::string t) {
    title_ = std::move(t);
    changed();
  }
  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> i) {
    image_ = std::move(i);
    changed();
  }
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> v) {
    customView_ = std::move(v);
    changed();
  }
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle s) {
    style_ = s;
    changed();
  }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) {
    enabled_ = e;
    changed();
  }
  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> c) {
    tint_ = std::move(c);
    changed();
  }
  int64_t tag() const { return tag_; }
  void setTag(int64_t t) { tag_ = t; }
  void setAction(Action a) { action_ = std::move(a); }
  // What a tap on the item does (nothing while disabled).
  void performAction();

  // The bar that shows the item listens here (internal).
  void setChangeHandler(std::function<void()> f) { onChange_ = std::move(f); }

 private:
  void changed() {
    if (onChange_) onChange_();
  }
  std::string title_;
  std::shared_ptr<Image> image_;
  std::shared_ptr<View> customView_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  bool enabled_ = true;
  std::optional<Color> tint_;
  int64_t tag_ = 0;
  Action action_;
  std::function<void()> onChange_;
};

}  // namespace platform::ui
