#pragma once
// One tool of the editor's tool bar (its edit type and icon) and the cell
// that shows it: a button filling the cell and a hairline divider on its
// right edge. Half the bar wide, the bar's full height.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

// The tools the editor opens (carried by the tool bar's elements).
enum KWImageEditorEditType : uint32_t {
  KWImageEditorEditTypeRotate = 0,
  KWImageEditorEditTypeCrop = 1,
  KWImageEditorEditTypeBrightness = 2,
  KWImageEditorEditTypeSaturation = 3,
  KWImageEditorEditTypeContrast = 4,
  KWImageEditorEditTypeBlur = 5,
};

class KWImageEditorToolBarElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  static constexpr const char* kCellClassName = "KWImageEditorToolBarElementCell";
  using ButtonTap = std::function<void(KWImageEditorToolBarElement&)>;

  std::string cellClassName() const override { return kCellClassName; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout& layout) override;

  uint32_t type = 0;
  std::shared_ptr<platform::ui::Image> image;
  std::shared_ptr<platform::ui::Image> pressImage;
  bool hideDivider = false;
  ButtonTap onButtonTap;
};

class KWImageEditorToolBarElementCell : public platform::ui::CollectionViewCell,
                                        public KWCollElementCell,
                                        public KWThemeable {
 public:
  static std::shared_ptr<KWImageEditorToolBarElementCell> create();
  std::string className() const override { return "KWImageEditorToolBarElementCell"; }

  std::shared_ptr<KWCollElement> element() const override { return element_; }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void configureTheme() override;
  void layoutSubviews() override;
  void didTapButton();

  const std::shared_ptr<platform::ui::Button>& button() const { return button_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }

 private:
  void setUp();

  std::shared_ptr<KWImageEditorToolBarElement> element_;
  std::shared_ptr<platform::ui::Button> button_;
  std::shared_ptr<platform::ui::View> divider_;
};

}  // namespace tolvan
