#pragma once
// The quoted post at the top of an editor that writes or edits a quoting
// post: a heading line naming the author and the floor, and the first two
// lines of the quoted text. No interaction. Its owner calls configureTheme
// on a theme change.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class ForumV2EditorPostView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<ForumV2EditorPostView> create();
  ForumV2EditorPostView();  // for make_shared; use create()
  std::string className() const override { return "ForumV2EditorPostView"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::string& content() const { return content_; }
  // Line-height multiple 1.3, at most two lines.
  void setContent(std::string content);

  // 10 + the heading's height + 3 + the text's height + 10 at that width.
  double requiredHeight(double width) const;

  const std::shared_ptr<platform::ui::Label>& titleLbl() const { return titleLbl_; }
  const std::shared_ptr<platform::ui::Label>& contentLbl() const { return contentLbl_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  double labelHeight(const platform::ui::Label& label, double width) const;

  std::string title_;
  std::string content_;
  std::shared_ptr<platform::ui::Label> titleLbl_;
  std::shared_ptr<platform::ui::Label> contentLbl_;
};

}  // namespace tolvan
