/*
 * Shows the current forum category on a rounded button and lets a tap choose another. The category
 * ID, the item it resolves to and the list of items are shared state: the setters and the
 * chooser's answer change them, then refresh the title and ask for a new layout. Theme colours are
 * applied separately, at set-up and through the theme registration.
 */
#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWForumButton.h"

namespace tolvan {

// Set-up is a second step because it takes weak and shared references to the bar, which need a
// shared_ptr that already owns it. The constructor is too early for that.
std::shared_ptr<ForumV2EditorFunctionBar> ForumV2EditorFunctionBar::create(Chooser chooser) {
  auto bar = std::make_shared<ForumV2EditorFunctionBar>(std::move(chooser));
  bar->setUp();
  return bar;
}

ForumV2EditorFunctionBar::ForumV2EditorFunctionBar(Chooser chooser) : chooser_(std::move(chooser)) {
  const auto none = ForumV2CategoryItem::noCategoryItem();
  categories_ = {none};
  currentCategory_ = none;
}

void ForumV2EditorFunctionBar::setUp() {
  auto weak = platform::weakSelf(this);
  catButton_ = std::make_shared<KWForumButton>();
  catButton_->setAccessibilityIdentifier(kCategoryButtonID);
  // The bar owns the button, so a strong reference in this handler would keep both alive for good.
  catButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didClickCat();
  });
  auto arrow = platform::ui::ImageAssets::shared().named("forum_category_ic_arrow");
  // Template mode lets the arrow take the tint colour set in configureTheme().
  if (arrow) arrow = arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  catButton_->setImage(arrow);
  catButton_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  addSubview(catButton_);
  refreshButton();
  configureTheme();
  kwRegisterThemeable(this, std::static_pointer_cast<KWThemeable>(platform::sharedSelf(this)));
}

// The ID is kept even when no item matches. With ID 7 set before the list holds it, the title is
// empty; setCategories() then looks 7 up again and fills it in.
void ForumV2EditorFunctionBar::setCategoryID(uint32_t id) {
  currentID_ = id;
  auto it = std::find_if(categories_.begin(), categories_.end(),
                         [id](const ForumV2CategoryItem& item) { return item.id == id; });
  currentCategory_ = it == categories_.end() ? std::nullopt : std::optional<ForumV2CategoryItem>(*it);
  refreshButton();
}

void ForumV2EditorFunctionBar::setCategories(std::vector<ForumV2CategoryItem> categories) {
  categories_ = std::move(categories);
  setCategoryID(currentID_);
}

void ForumV2EditorFunctionBar::refreshButton() {
  if (!catButton_) return;
  if (currentCategory_)
    catButton_->setTitle(currentCategory_->categoryDisplayName());
  else
    catButton_->setTitle(std::nullopt);
  setNeedsLayout();
}

void ForumV2EditorFunctionBar::didClickCat() {
  if (!chooser_) return;
  auto weak = platform::weakSelf(this);
  // The chosen item is taken as it comes, without a lookup in the list.
  chooser_(categories_, currentID_).subscribe(lifetime_, [weak](const ForumV2CategoryItem& item) {
    auto self = weak.lock();
    if (!self) return;
    self->currentID_ = item.id;
    self->currentCategory_ = item;
    self->refreshButton();
  });
}

void ForumV2EditorFunctionBar::configureTheme() {
  if (!catButton_) return;
  const auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  catButton_->setTitleColor(theme->forum()->editorCategoryTextColor());
  catButton_->setTintColor(theme->forum()->editorCategoryTextColor());
  catButton_->setBackgroundColor(theme->common()->colorBtnBg());
}

// With a bar 44 high and a button of 30, the height is min(30, 34) = 30 and the top is at 4. In a
// bar 20 high the button shrinks to 10, and max() keeps the height from going negative in a lower
// one.
void ForumV2EditorFunctionBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto size = catButton_->intrinsicContentSize();
  // The bottom stays 10 above the bar's bottom; the button keeps its own height.
  const double height = std::min(size.height, std::max(0.0, b.height() - kBottomSpace));
  catButton_->setFrame({kLeftSpace, b.height() - kBottomSpace - height, size.width, height});
  catButton_->layer()->setCornerRadius(height / 2);
}

}  // namespace tolvan
