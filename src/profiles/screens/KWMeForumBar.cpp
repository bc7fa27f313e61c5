/*
 * Makes its buttons once and reuses them, so new items only reconfigure what is already there.
 */
#include "profiles/screens/KWMeForumBar.h"

#include "profiles/screens/KWMeForumBarButton.h"

namespace tolvan {

KWMeForumBar::KWMeForumBar() {
  for (auto& button : buttons_) {
    button = KWMeForumBarButton::create();
    addSubview(button);
  }
}

void KWMeForumBar::setItems(std::vector<KWMeForumBarItem> items) {
  // Of six items the last two are dropped; otherwise the loop below would index past the button
  // array.
  if (items.size() > kButtonCount) items.erase(items.begin() + kButtonCount, items.end());
  items_ = std::move(items);
  for (size_t i = 0; i < items_.size(); ++i) buttons_[i]->configure(items_[i]);
}

void KWMeForumBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double w = b.width() / kButtonCount;
  for (size_t i = 0; i < kButtonCount; ++i)
    buttons_[i]->setFrame({w * static_cast<double>(i), 0, w, b.height()});
}

}  // namespace tolvan
