#pragma once
// The editor's own link box, used while no other is given for the link
// slot (ForumV2EditorServices): the address on one line inside a thin
// rounded border, cut at its end, and a close button in the top-right corner.

#include <functional>
#include <memory>
#include <string>

#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "platform/foundation/Lifetime.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWCloseButton;

class ForumV2EditorPlainLinkPanel : public ForumV2EditorLinkPanel {
 public:
  static constexpr const char* kCloseID = "ForumV2EditorPlainLinkPanel.close";
  ForumV2EditorPlainLinkPanel();
  std::shared_ptr<platform::ui::View> view() override { return view_; }
  void setLinkText(const std::string& text) override;
  double fittingHeight(double width) override;
  void setOnClose(std::function<void()> onClose) override { *onClose_ = std::move(onClose); }
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<platform::ui::View> view_;
  std::shared_ptr<platform::ui::Label> label_;
  std::shared_ptr<KWCloseButton> close_;
  std::shared_ptr<std::function<void()>> onClose_ = std::make_shared<std::function<void()>>();
};

}  // namespace tolvan
