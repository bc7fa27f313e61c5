/*
 * Shows one game as a table row, with an arrow and a red title when it is the selected one. The
 * element keeps the game and the state and writes both into the cell each time the table asks for
 * it, because a reused cell may still show another row. The separator is placed from the title's
 * frame, so the title has to be laid out before it.
 */
#include "luckydraw/views/native/KWLuckyDrawGameSelectElement.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

KWLuckyDrawGameSelectElementCell::KWLuckyDrawGameSelectElementCell(platform::ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      selectedImage_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("luckyspin_nav_ic_arrow"))) {
  titleLabel_->setFont(KWTheme::fontOfSize(15));
  contentView().addSubview(selectedImage_);
  contentView().addSubview(titleLabel_);
  configureTheme();
}

// A null game leaves an empty title. The new text may have another width, hence the layout
// request.
void KWLuckyDrawGameSelectElementCell::setGame(std::shared_ptr<KWLuckyDrawGameObject> game) {
  game_ = std::move(game);
  titleLabel_->setText(game_ ? game_->name : std::string());
  setNeedsLayout();
}

// State 1 is selected and 0 is not; another value returns early and leaves both the look and
// state_ unchanged.
void KWLuckyDrawGameSelectElementCell::setState(int32_t state) {
  if (state == 1) {
    selectedImage_->setHidden(false);
    titleLabel_->setTextColor(colorFromHexString("#eb3737").value_or(platform::ui::Color::red()));
  } else if (state == 0) {
    selectedImage_->setHidden(true);
    titleLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
  } else {
    return;
  }
  state_ = state;
}

void KWLuckyDrawGameSelectElementCell::configureTheme() {
  RZElementCell::configureTheme();
  if (!titleLabel_) return;
  titleLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryTextColor());
  // Runs after the plain colour is set, so for states 0 and 1 the state's own colour wins and a
  // theme change keeps the selection visible.
  setState(state_);
}

void KWLuckyDrawGameSelectElementCell::layoutSubviews() {
  const auto b = contentView().bounds();
  const auto mark = selectedImage_->image() ? selectedImage_->image()->size() : platform::ui::Size{};
  // The arrow keeps its place even while hidden, so titles start at the same x in selected and
  // unselected rows.
  selectedImage_->setFrame({{kMarkX, (b.height() - mark.height) / 2}, mark});
  const double right = selectedImage_->frame().maxX();
  // Never negative, even in a cell narrower than the arrow and margin; long titles are cut to this
  // width.
  const double maxWidth = std::max(0.0, b.width() - kRightMargin - right);
  const auto fit = titleLabel_->sizeThatFits({maxWidth, b.height()});
  const platform::ui::Size size{std::min(fit.width, maxWidth), std::min(fit.height, b.height())};
  titleLabel_->setFrame({{right + kTitleGap, (b.height() - size.height) / 2}, size});
  // Called last, so the title already has its final frame when the separator is aligned to it.
  RZElementCell::layoutSubviews();
}

void KWLuckyDrawGameSelectElementCell::layoutSeparator(const platform::ui::Rect& content,
                                                       platform::ui::View& separator) const {
  // Under the title only, one device pixel high.
  const double x = titleLabel_->frame().minX();
  // At a scale of 2 this is 0.5. In a row 44 high the line then starts at y = 43, and its width
  // stops at zero when the title begins too far right.
  const double h = 1 / platform::ui::Screen::main().scale();
  separator.setFrame(
      {{x, content.height() - 1}, {std::max(0.0, content.width() - kSeparatorRightInset - x), h}});
}

std::shared_ptr<RZElementCell> KWLuckyDrawGameSelectElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWLuckyDrawGameSelectElementCell>(platform::ui::TableViewCellStyle::Default,
                                                               reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWLuckyDrawGameSelectElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // Set before the base call, so that the bottom border is in force when the cell is prepared.
  setBorderStyle(RZElementBorderStyleBottom);
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* row = dynamic_cast<KWLuckyDrawGameSelectElementCell*>(cell.get())) {
    row->setState(state_);
    row->setGame(game_);
    // The cell stores this callback, so a strong pointer in it would make the cell own itself and
    // never be freed.
    std::weak_ptr<KWLuckyDrawGameSelectElementCell> weak =
        std::static_pointer_cast<KWLuckyDrawGameSelectElementCell>(cell);
    row->setLayoutBottomSeperator([weak](const platform::ui::Rect& content, platform::ui::View& separator) {
      if (auto self = weak.lock()) self->layoutSeparator(content, separator);
    });
  }
  return cell;
}

}  // namespace tolvan
