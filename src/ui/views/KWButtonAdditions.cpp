#include "ui/views/KWButtonAdditions.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace tolvan {

using platform::ui::EdgeInsets;

void centerWithPadding(platform::ui::Button& button, int64_t padding) {
  const auto image = button.imageView()->frame().size;
  const auto title = button.titleLabel()->frame().size;
  const double p = static_cast<double>(padding);
  button.setTitleEdgeInsets({0, -image.width, -(image.height + p), 0});
  button.setImageEdgeInsets({-(title.height + p), 0, 0, -title.width});
}

void setImagePosition(platform::ui::Button& button, int64_t position, double s) {
  if (position < KWImagePositionLeft || position > KWImagePositionBottom) return;
  const auto& image = button.imageView()->image();
  const double iw = image ? image->size().width : 0;
  const double ih = image ? image->size().height : 0;
  const double unlimited = std::numeric_limits<double>::max();
  const auto title = button.titleLabel()->sizeThatFits({unlimited, unlimited});
  const double tw = title.width, th = title.height;
  const double maxH = std::max(ih, th), minW = std::min(iw, tw);
  const double h = s / 2;
  EdgeInsets imageInsets, titleInsets, contentInsets;
  switch (position) {
    case KWImagePositionLeft:
      imageInsets = {0, -h, 0, h};
      titleInsets = {0, h, 0, -h};
      contentInsets = {0, h, 0, h};
      break;
    case KWImagePositionRight:
      imageInsets = {0, h + tw, 0, -(h + tw)};
      titleInsets = {0, -(h + iw), 0, h + iw};
      contentInsets = {0, h, 0, h};
      break;
    case KWImagePositionTop:
      imageInsets = {-(h + ih / 2), tw / 2, h + ih / 2, -tw / 2};
      titleInsets = {h + th / 2, -iw / 2, -(h + th / 2), iw / 2};
      contentInsets = {h + ih / 2, -minW / 2, ih / 2 + th + h - maxH, -minW / 2};
      break;
    default:
      imageInsets = {h + ih / 2, tw / 2, -(h + ih / 2), -tw / 2};
      titleInsets = {-(h + th / 2), -iw / 2, h + th / 2, iw / 2};
      contentInsets = {ih / 2 + th + h - maxH, -minW / 2, h + ih / 2, -minW / 2};
      break;
  }
  button.setImageEdgeInsets(imageInsets);
  button.setTitleEdgeInsets(titleInsets);
  button.setContentEdgeInsets(contentInsets);
}

}  // namespace tolvan
