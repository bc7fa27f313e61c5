/*
 * Holds the objects a tool screen works with, lays out its bands and ends the screen with or
 * without a commit. On a 480-high view the title takes 0 to 44, the image 44 to 352, the filter
 * bar 352 to 432 and the toolbar 432 to 480. The title label is built on first use, so setting a
 * title also adds it to the view.
 */
#include "frameworks/imageeditor/ViewControllers/ZIETransformationViewControllerBase.h"

#include <algorithm>

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/ui/Font.h"

namespace tolvan {

using platform::ui::Rect;

ZIETransformationViewControllerBase::ZIETransformationViewControllerBase(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : configuration_(std::move(configuration)),
      editManager_(std::move(editManager)),
      imageRenderer_(std::move(imageRenderer)) {}

void ZIETransformationViewControllerBase::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(ZIEColorWithHexCode(0x000000));
}

const std::shared_ptr<platform::ui::Label>& ZIETransformationViewControllerBase::titleLabel() {
  if (!titleLabel_) {
    auto container = std::make_shared<platform::ui::View>(rectForTitleView());
    view()->addSubview(container);
    titleLabel_ = std::make_shared<platform::ui::Label>();
    // The label's frame is relative to its container, so reusing the title rectangle fits just
    // because its origin is 0, 0.
    titleLabel_->setFrame(rectForTitleView());
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel_->setTextColor(platform::ui::Color::white(1));
    titleLabel_->setFont(platform::ui::Font::boldSystemFont(17));
    container->addSubview(titleLabel_);
  }
  return titleLabel_;
}

void ZIETransformationViewControllerBase::setTitle(std::string title) {
  // The base gets a copy, so the same string is still there for the label.
  ViewController::setTitle(title);
  titleLabel()->setText(title);
}

// Bands never get a negative height, however small the screen.
Rect ZIETransformationViewControllerBase::rectForTitleView() {
  return Rect{0, 0, view()->frame().width(), 44};
}

Rect ZIETransformationViewControllerBase::rectForImageView() {
  const auto f = view()->frame();
  // The three fixed bands take 172 in all; a view no taller than that leaves the image a height of
  // 0.
  return Rect{0, 44, f.width(), std::max(0.0, f.height() - 48 - 80 - 44)};
}

Rect ZIETransformationViewControllerBase::rectForFilterBar() {
  const auto f = view()->frame();
  return Rect{0, f.height() - 48 - 80, f.width(), 80};
}

Rect ZIETransformationViewControllerBase::rectForToolbar() {
  const auto f = view()->frame();
  return Rect{0, f.height() - 48, f.width(), 48};
}

// A null transformation skips the commit but still closes. The commit comes first, so the edit
// model is up to date when the screen goes.
void ZIETransformationViewControllerBase::commitAndClose(const ZIETransformationPtr& transformation) {
  if (transformation) editManager_->commitTransformation(transformation);
  close();
}

void ZIETransformationViewControllerBase::close() {
  dismissViewController(false);
}

}  // namespace tolvan
