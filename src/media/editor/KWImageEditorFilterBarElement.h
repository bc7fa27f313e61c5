#pragma once
// One filter of the filter bar (its name, its thumbnail as a signal that
// renders on subscription, whether it is the selected one) and its cell: a
// 44-point thumbnail over the name, a white 2-point border when selected.
// A late thumbnail is shown only while the cell still shows its element.

#include <memory>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "ui/elements/KWCollElement.h"

namespace tolvan {

class KWImageEditorFilterBarElement : public KWCollElement {
 public:
  static constexpr const char* kCellClassName = "KWImageEditorFilterBarElementCell";
  using ImagePtr = std::shared_ptr<platform::ui::Image>;

  std::string cellClassName() const override { return kCellClassName; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  platform::ui::Size cellSize() const override { return {54, 80}; }

  std::string filterName;
  rx::Signal<ImagePtr> renderImage = rx::Signal<ImagePtr>::empty();
  bool filterSelected = false;
};

class KWImageEditorFilterBarElementCell : public platform::ui::CollectionViewCell, public KWCollElementCell {
 public:
  static std::shared_ptr<KWImageEditorFilterBarElementCell> create();
  std::string className() const override { return "KWImageEditorFilterBarElementCell"; }

  std::shared_ptr<KWCollElement> element() const override { return element_; }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::View>& container() const { return container_; }
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::Label>& name() const { return name_; }

 private:
  void setUp();

  std::shared_ptr<KWImageEditorFilterBarElement> element_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> name_;
  // The running thumbnail request; a new element ends it.
  std::unique_ptr<platform::Lifetime> render_;
};

}  // namespace tolvan
