#include "ui/views/KWViewAttachment.h"

#include "platform/ui/View.h"

namespace tolvan {

KWViewAttachment::KWViewAttachment(std::shared_ptr<platform::ui::View> view) : view_(std::move(view)) {
  if (view_) setBounds({0, 0, view_->frame().width(), view_->frame().height()});
}

}  // namespace tolvan
