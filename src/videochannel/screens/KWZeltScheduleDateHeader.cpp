/*
 * Shows one title in a red bar: initWithTitle creates the view and sets the text, and the label's
 * frame follows the bounds at each layout.
 */
#include "videochannel/screens/KWZeltScheduleDateHeader.h"

#include "platform/ui/Label.h"

namespace tolvan {

KWZeltScheduleDateHeader::KWZeltScheduleDateHeader() : label_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::rgb255(207, 3, 30));
  label_->setTextColor(platform::ui::Color::whiteColor());
  addSubview(label_);
}

std::shared_ptr<KWZeltScheduleDateHeader> KWZeltScheduleDateHeader::initWithTitle(const std::string& title) {
  auto header = std::make_shared<KWZeltScheduleDateHeader>();
  header->label_->setText(title);
  return header;
}

void KWZeltScheduleDateHeader::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // A width of 375 leaves 355 for the label; below 20 it stays at 0.
  label_->setFrame(platform::ui::Rect{10, 0, std::max(0.0, b.size.width - 20), b.size.height});
}

}  // namespace tolvan
