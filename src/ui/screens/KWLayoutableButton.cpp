#include "ui/screens/KWLayoutableButton.h"

#include "platform/ui/ImageView.h"

namespace tolvan {

void KWLayoutableButton::layoutSubviews() {
  Button::layoutSubviews();
  if (layoutImageView_ && imageView()) imageView()->setFrame(layoutImageView_(*this));
  if (layoutBlock_) layoutBlock_(*this);
}

}  // namespace tolvan
