/*
 * Binds the row's picture and text to a table cell and loads the picture when the row holds only a
 * URL. cellForTableView hands the row's values to the cell, and the cell's setIconURL starts the
 * load, which may end after the cell has gone on to another row. The cell's iconURL_ links the two
 * steps: it holds the URL last asked for, and a finished load is checked against it.
 */
#include "tournaments/screens/KWTournamentMatchEmptyElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tournaments/screens/KWTournamentMatchEmptyView.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

KWTournamentMatchEmptyElementCell::KWTournamentMatchEmptyElementCell(platform::ui::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), emptyView_(KWTournamentMatchEmptyView::create()) {
  contentView().addSubview(emptyView_);
}

void KWTournamentMatchEmptyElementCell::setIconURL(std::optional<platform::URL> url) {
  iconURL_ = std::move(url);
  if (!iconURL_) return;
  auto weak = platform::weakSelf(this);
  const platform::URL wanted = *iconURL_;
  // The picture view keeps what it shows until the load ends; a load that
  // brings nothing empties it.
  kw_setImageWithURLPlaceholderImageCompleted(
      emptyView_->icon(), wanted, emptyView_->icon()->image(),
      [weak, wanted](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                     platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // Asked for A and then B, the cell ignores A's result because iconURL_ is B by then. An
        // empty iconURL_ differs from every URL, so clearing it also discards a load still
        // running.
        if (!self || self->iconURL_ != wanted) return;
        self->emptyView_->icon()->setImage(image);
      });
}

void KWTournamentMatchEmptyElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  emptyView_->setFrame(contentView().bounds());
}

std::shared_ptr<RZElementCell> KWTournamentMatchEmptyElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentMatchEmptyElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                                reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentMatchEmptyElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  auto* own = dynamic_cast<KWTournamentMatchEmptyElementCell*>(cell.get());
  if (!own) return cell;
  if (icon_) {
    own->emptyView().icon()->setImage(icon_);
    // Clearing the URL keeps a load begun for an earlier row from replacing this image when it
    // ends.
    own->setIconURL(std::nullopt);
  } else {
    own->setIconURL(iconURL_);
  }
  own->emptyView().emptyLbl().setText(emptyText_);
  own->setBorderStyle(RZElementBorderStyleNone);
  return cell;
}

}  // namespace tolvan
