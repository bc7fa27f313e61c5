#pragma once
// The empty state of a comment list: a picture above a line of text, centred
// as a pair ("ky_no_comments" until a text is given). Follows theme changes.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCommentsEmptyView : public platform::ui::View, public KWThemeable {
 public:
  // A view registered with the theme manager.
  static std::shared_ptr<KWCommentsEmptyView> create(const char* imageName = "me_nav_essay_img_notpublished",
                                                     const char* phrase = "ky_no_comments");
  KWCommentsEmptyView(const char* imageName, const char* phrase);
  std::string className() const override { return "KWCommentsEmptyView"; }

  const std::optional<std::string>& emptyText() const { return emptyText_; }
  void setEmptyText(std::string text);
  platform::ui::Label& label() const { return *label_; }
  platform::ui::ImageView& icon() const { return *icon_; }
  platform::ui::View& container() const { return *container_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> label_;
  std::optional<std::string> emptyText_;
};

}  // namespace tolvan
