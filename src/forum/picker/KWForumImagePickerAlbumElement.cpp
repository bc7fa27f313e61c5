/*
 * Fills and lays out the album row by hand, without constraints. The element writes its album's
 * values over whatever a reused cell showed before, then starts the poster load. The poster comes
 * through a callback that compares its identifier with the one stored on the cell, so a late
 * answer for an earlier album is dropped. Text and tick are set on the spot, and a layout pass
 * follows because the label frames depend on the text.
 */
#include "forum/picker/KWForumImagePickerAlbumElement.h"

#include <algorithm>

#include "media/assets/KWAssetsGroup.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

KWForumImagePickerAlbumElementCell::KWForumImagePickerAlbumElementCell(platform::ui::TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      thumbView_(std::make_shared<platform::ui::ImageView>()),
      lblContainer_(std::make_shared<platform::ui::View>()),
      albumNameLbl_(std::make_shared<platform::ui::Label>()),
      albumCountLbl_(std::make_shared<platform::ui::Label>()),
      tickView_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("choosealbum_nav_ic_confirm"))) {
  // Aspect fill lets a poster that is not square run past the view's edges, so clipping is needed
  // to keep it in its square.
  thumbView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  thumbView_->setClipsToBounds(true);
  albumNameLbl_->setFont(KWTheme::fontOfSize(16));
  albumNameLbl_->setNumberOfLines(1);
  albumCountLbl_->setFont(KWTheme::fontOfSize(12));
  albumCountLbl_->setNumberOfLines(1);
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
  contentView().addSubview(thumbView_);
  contentView().addSubview(lblContainer_);
  lblContainer_->addSubview(albumNameLbl_);
  lblContainer_->addSubview(albumCountLbl_);
  contentView().addSubview(tickView_);
}

void KWForumImagePickerAlbumElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto popover = kwAppThemeOf(this)->popover();
  albumNameLbl_->setTextColor(popover->primaryTextColor());
  albumCountLbl_->setTextColor(popover->primaryLighterTextColor());
}

void KWForumImagePickerAlbumElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  thumbView_->setFrame({10, 10, 52, 52});
  // The tick's room is kept even when it is hidden, so names don't shift or get cut differently
  // when the selection moves. Without an image it counts as 20 by 20.
  const auto tick = tickView_->image() ? tickView_->image()->size() : platform::ui::Size{20, 20};
  tickView_->setFrame({b.width() - 10 - tick.width, (b.height() - tick.height) / 2, tick.width, tick.height});
  const double left = 10 + 52 + 10;
  // In a row 300 wide with a 20 point tick, the tick starts at 270, so the text gets 270 - 5 - 72
  // = 193. A very narrow row gives 0, not a negative width.
  const double width = std::max(0.0, tickView_->frame().minX() - 5 - left);
  const auto name = albumNameLbl_->sizeThatFits({width, 100});
  const auto count = albumCountLbl_->sizeThatFits({width, 100});
  const double height = name.height + 10 + count.height;
  // Name and count are centred as one block: heights of 20 and 14 make 44 with the gap, so in a
  // row of 72 it starts at 14.
  lblContainer_->setFrame({left, (b.height() - height) / 2, width, height});
  albumNameLbl_->setFrame({0, 0, std::min(width, name.width), name.height});
  albumCountLbl_->setFrame({0, name.height + 10, std::min(width, count.width), count.height});
}

std::shared_ptr<platform::ui::TableViewCell> KWForumImagePickerAlbumElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The cast is unchecked and relies on makeCell building this cell type.
  auto cell =
      std::static_pointer_cast<KWForumImagePickerAlbumElementCell>(RZElement::cellForTableView(tableView));
  cell->setBorderStyle(RZElementBorderStyleNone);
  cell->configureTheme();
  cell->albumNameLbl().setText(assetsGroup_ ? assetsGroup_->title() : std::string());
  cell->albumCountLbl().setText(std::to_string(assetsGroup_ ? assetsGroup_->numAsset() : 0));
  cell->tickView().setHidden(!selected_);
  // Must be set before the load starts, since a callback that ran at once would otherwise be
  // compared with the previous album.
  cell->shownAlbumIdentifier = assetsGroup_ ? assetsGroup_->identifier() : std::string();
  // Takes away the poster of a reused cell, which would otherwise stay until the new one arrives,
  // or for good if none does.
  cell->thumbView().setImage(nullptr);
  if (assetsGroup_) {
    // A weak reference, so a pending load does not keep the cell alive.
    auto weak = platform::weakSelf(cell.get());
    assetsGroup_->loadPosterImage(
        [weak](const std::shared_ptr<platform::ui::Image>& image, const std::string& id) {
          auto c = weak.lock();
          if (c && c->shownAlbumIdentifier == id) c->thumbView().setImage(image);
        });
  }
  cell->setNeedsLayout();
  return cell;
}

}  // namespace tolvan
