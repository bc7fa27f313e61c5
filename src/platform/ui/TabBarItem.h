/*
 * Stores what a tab displays and tells one listener when it changes. The setters for title, images
 * and badge store first and then call the handler, so a TabBar refresh reads the new values.
 */
#pragma once
// What a screen shows in the tab bar: title, images and a badge.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace platform::ui {

class Image;

class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage = nullptr);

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
  const std::shared_ptr<Image>& selectedImage() const { return selectedImage_; }
  void setSelectedImage(std::shared_ptr<Image> i) {
    selectedImage_ = std::move(i);
    changed();
  }
  // Null hides the badge; an empty text shows a dot.
  const std::optional<std::string>& badgeValue() const { return badge_; }
  void setBadgeValue(std::optional<std::string> v) {
    badge_ = std::move(v);
    changed();
  }
  const std::optional<Color>& badgeColor() const { return badgeColor_; }
  void setBadgeColor(std::optional<Color> c) {
    badgeColor_ = std::move(c);
    changed();
  }
  int64_t tag() const { return tag_; }
  // Calls no handler, as the bar does not draw the tag.
  void setTag(int64_t t) { tag_ = t; }

  // One handler at a time: a new one replaces the old, and TabBar::setItems puts its own here.
  void setChangeHandler(std::function<void()> f) { onChange_ = std::move(f); }

 private:
  // Before a bar has taken the item there is no handler and a change is just stored.
  void changed() {
    if (onChange_) onChange_();
  }
  std::string title_;
  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> selectedImage_;
  std::optional<std::string> badge_;
  std::optional<Color> badgeColor_;
  int64_t tag_ = 0;
  std::function<void()> onChange_;
};

}  // namespace platform::ui
