#pragma once
// Which buttons a content editor's bottom bar shows (left to right) and its
// colours and font; the colours are read from the theme the bar passes at
// each read (its window's), the background unless one was set.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWAppTheme;

enum KWContentCreateBottomBarElementType : int64_t {
  KWContentCreateBottomBarElementTypePicture = 1,
  KWContentCreateBottomBarElementTypeCamera = 2,
  KWContentCreateBottomBarElementTypeVideo = 3,
  KWContentCreateBottomBarElementTypeTag = 4,
  KWContentCreateBottomBarElementTypeLink = 5,
  KWContentCreateBottomBarElementTypeVideoLink = 6,
};

class KWContentCreateBottomBarConfig {
 public:
  KWContentCreateBottomBarConfig();

  std::vector<int64_t> elements;

  platform::ui::Color colorBackground(const KWAppTheme& theme) const;
  void setColorBackground(std::optional<platform::ui::Color> c) { colorBackground_ = std::move(c); }
  platform::ui::Color colorWordCount(const KWAppTheme& theme) const;
  platform::ui::Color colorWordLimit(const KWAppTheme& theme) const;
  platform::ui::Color colorSendEnabled(const KWAppTheme& theme) const;
  platform::ui::Color colorSendDisabled(const KWAppTheme& theme) const;
  platform::ui::Color colorSeparator(const KWAppTheme& theme) const;
  const platform::ui::Font& fontWordCount() const { return fontWordCount_; }

  // The icon in template rendering (the button's tint colours it); nullptr
  // for a type outside the table.
  static std::shared_ptr<platform::ui::Image> imageForElementType(int64_t type);
  // Only pictures and tags have a tutorial image.
  static std::shared_ptr<platform::ui::Image> tutorialImageForElementType(int64_t type);

 private:
  std::optional<platform::ui::Color> colorBackground_;
  platform::ui::Font fontWordCount_;
};

}  // namespace tolvan
