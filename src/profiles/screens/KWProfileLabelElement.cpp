#include "profiles/screens/KWProfileLabelElement.h"

#include "platform/ui/Image.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWProfileLabelElement::KWProfileLabelElement(std::optional<std::string> title, std::optional<std::string> subTitle,
                                             KWElementIcon image)
    : KWLabelElement(std::move(title), std::move(subTitle), image) {
  setTitleFont(KWTheme::fontOfSize(15));
  setSubTitleFont(KWTheme::fontOfSize(15));
  auto padding = cellContentPadding();
  padding.top = 17;
  padding.bottom = 17;
  setCellContentPadding(padding);
  setIconSize(image.image ? image.image->size().width : 25);
}

}  // namespace tolvan
