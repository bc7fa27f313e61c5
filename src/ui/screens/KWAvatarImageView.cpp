#include "ui/screens/KWAvatarImageView.h"

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace tolvan {

namespace {

void addText(std::vector<double>& key, const std::string& text) {
  key.push_back(double(text.size()));
  for (unsigned char c : text) key.push_back(c);
}

void addColour(std::vector<double>& key, const platform::ui::Color& c) {
  key.insert(key.end(), {c.r, c.g, c.b, c.a});
}

// A label draws only its text when its own layer is plain: no fill, ring,
// shadow, mask, transform, animation or anything on it.
bool plainLabel(const platform::ui::Label& label) {
  const auto& layer = *label.layer();
  return label.subviews().empty() && layer.sublayers().empty() && !layer.mask() && !layer.hasAnimations() &&
         layer.backgroundColor().a == 0 && layer.borderWidth() == 0 && layer.shadowOpacity() == 0 &&
         label.transform().isIdentity();
}

}  // namespace

bool KWAvatarImageView::lookKey(std::vector<double>& key) const {
  // A picture is drawn as it is, from wherever it came.
  if (displayedImage()) return false;
  auto initials = initials_.lock();
  for (const auto& sub : subviews()) {
    if (sub.get() != initials.get()) return false;
  }
  if (!initials || initials->superview() != this || initials->isHidden() || initials->alpha() <= 0) {
    key.push_back(0);
    return true;
  }
  const auto& label = *initials;
  // The initials are plain text in the label's own font and colour.
  if (!plainLabel(label) || (label.attributedText() && label.attributedText()->runs().size() > 1))
    return false;
  const auto frame = label.frame();
  key.insert(key.end(), {1, frame.x(), frame.y(), frame.width(), frame.height(), label.alpha()});
  addText(key, label.text());
  const auto& font = label.font();
  addText(key, font.family());
  key.insert(key.end(), {font.size(), double(font.weight()), font.isItalic() ? 1.0 : 0.0});
  addColour(key, label.textColor());
  key.insert(key.end(), {double(label.textAlignment()), double(label.numberOfLines()),
                         double(label.lineBreakMode()), label.isEnabled() ? 1.0 : 0.0});
  return true;
}

}  // namespace tolvan
