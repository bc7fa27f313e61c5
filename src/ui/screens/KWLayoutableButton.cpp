#include "ui/screens/KWLayoutableButton.h"

namespace tolvan {

void KWLayoutableButton::layoutSubviews() {
  Button::layoutSubviews();
  if (layoutBlock_) layoutBlock_(*this);
}

}  // namespace tolvan
