#pragma once
// A text attachment that shows a view in place of its character (the forum
// editor's pictures). Its bounds start as the view's size on the baseline,
// so the line makes room for the view; KWLayoutManager places the view.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/TextAttachment.h"

namespace tolvan {

class KWViewAttachment : public platform::ui::TextAttachment {
 public:
  explicit KWViewAttachment(std::shared_ptr<platform::ui::View> view);
  const std::shared_ptr<platform::ui::View>& view() const { return view_; }

 private:
  std::shared_ptr<platform::ui::View> view_;
};

}  // namespace tolvan
