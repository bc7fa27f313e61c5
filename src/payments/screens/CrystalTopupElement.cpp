/*
 * Builds and fills the table row that offers crystal top-ups. The element holds the offers, the
 * picked one and the callback, and cellForTableView copies them into the cell on each request from
 * the table. The cell then builds one tile per offer, and a tap runs from the tile through tapped
 * to didSelectModel. heightForModelCount and tileFrames rest on the same spacing and three-column
 * arithmetic, so a change in one has to be matched in the other.
 */
#include "payments/screens/CrystalTopupElement.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "payments/screens/CrystalTopupOptionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {
using Tile = CrystalTopupOptionView;
}

CrystalTopupElementCell::CrystalTopupElementCell(platform::ui::TableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      topSeparator_(std::make_shared<platform::ui::View>()),
      topupAmountView_(std::make_shared<platform::ui::View>()),
      topupSeparator_(std::make_shared<platform::ui::View>()),
      optionViewContainer_(std::make_shared<platform::ui::View>()),
      topupAmountLbl_(std::make_shared<platform::ui::Label>()) {
  contentView().addSubview(topSeparator_);
  contentView().addSubview(topupAmountView_);
  contentView().addSubview(optionViewContainer_);
  topupAmountView_->addSubview(topupAmountLbl_);
  topupAmountView_->addSubview(topupSeparator_);
  topupAmountLbl_->setText(kwPhraseOf(this, "ky_topup_amount"));
  topupAmountLbl_->setFont(KWTheme::fontOfSize(12));
  // Runs last because it colours views that must exist by then. Called from a constructor, it
  // resolves to this class's version even if a subclass overrides it.
  configureTheme();
}

void CrystalTopupElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwThemesOf(this)->app()->common();
  contentView().setBackgroundColor(platform::ui::Color::clear());
  setBackgroundColor(common.bgColor());
  topSeparator_->setBackgroundColor(common.cellSeparatorColor());
  topupSeparator_->setBackgroundColor(common.cellSeparatorColor());
  topupAmountLbl_->setTextColor(common.primaryLighterTextColor());
}

double CrystalTopupElementCell::heightForModelCount(size_t count) {
  if (count == 0) return kStripHeight;
  // Adding 2 before the division rounds up to whole rows. Four tiles give (4 + 2) / 3 = 2 rows,
  // and a height of 35 + 2 * 90 + 3 * 12 = 251.
  const double rows = static_cast<double>((count + 2) / 3);
  return kStripHeight + rows * Tile::kHeight + (rows + 1) * kSpacing;
}

std::vector<platform::ui::Rect> CrystalTopupElementCell::tileFrames(size_t count, double width) {
  std::vector<platform::ui::Rect> frames;
  // The count is unsigned, so count - 1 would wrap round at 0 without this test. Five tiles give
  // lastRow 1 and inLastRow 2; six give 1 and 3, which the loop lays out as a full row.
  const size_t lastRow = count ? (count - 1) / 3 : 0;
  const size_t inLastRow = count - lastRow * 3;
  // Only the two gaps between columns come off, since layoutSubviews has already inset the
  // container at both sides. A width of 351 gives (351 - 24) / 3 = 109.
  const double column = std::max(0.0, (width - 2 * kSpacing) / 3);
  for (size_t i = 0; i < count; ++i) {
    const size_t row = i / 3, col = i % 3;
    const double y = kSpacing + static_cast<double>(row) * (Tile::kHeight + kSpacing);
    if (row < lastRow || inLastRow == 3) {
      frames.push_back({static_cast<double>(col) * (column + kSpacing), y, column, Tile::kHeight});
    } else {
      // A short last row keeps the tiles' own width: leading, then centred.
      const double w = std::min(Tile::kWidth, width);
      // At a width of 351 the second tile starts at (351 - 109) / 2 = 121, the same x as the
      // middle column above it.
      frames.push_back({col == 0 ? 0 : (width - w) / 2, y, w, Tile::kHeight});
    }
  }
  return frames;
}

void CrystalTopupElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double pixel = KWTheme::pixel();
  topSeparator_->setFrame({0, 0, b.width(), pixel});
  const double inner = std::max(0.0, b.width() - 2 * kInset);
  topupAmountView_->setFrame({kInset, 0, inner, kStripHeight});
  const auto title = topupAmountLbl_->sizeThatFits({inner, kStripHeight});
  topupAmountLbl_->setFrame(
      {0, (kStripHeight - title.height) / 2, std::min(title.width, inner), title.height});
  topupSeparator_->setFrame({0, kStripHeight - pixel, inner, pixel});
  optionViewContainer_->setFrame({kInset, kStripHeight, inner, std::max(0.0, b.height() - kStripHeight)});
  // There is one frame per tile, in the same order, so one index serves both lists.
  const auto frames = tileFrames(optionViews_.size(), inner);
  for (size_t i = 0; i < optionViews_.size(); ++i) optionViews_[i]->setFrame(frames[i]);
}

// Replaces the old tiles, so filling a cell again doesn't pile up offers. The stored selection
// survives and is matched to the new tiles by product ID.
void CrystalTopupElementCell::setModels(std::vector<CrystalTopupOption> models) {
  for (auto& tile : optionViews_) tile->removeFromSuperview();
  optionViews_.clear();
  models_ = std::move(models);
  // The cell owns its tiles and each tile owns its callback, so strong captures here would form
  // cycles that keep both alive.
  auto weakCell = platform::weakSelf(this);
  for (const auto& model : models_) {
    auto tile = Tile::make(model);
    optionViewContainer_->addSubview(tile);
    tile->setSelected(selectedOption_ && selectedOption_->productID == model.productID);
    std::weak_ptr<Tile> weakTile = tile;
    tile->didTapView = [weakCell, weakTile] {
      if (auto cell = weakCell.lock()) cell->tapped(weakTile);
    };
    optionViews_.push_back(tile);
  }
  setNeedsLayout();
}

// An empty option clears the mark from all tiles, and so does a product that isn't among them.
void CrystalTopupElementCell::setSelectedOption(std::optional<CrystalTopupOption> option) {
  selectedOption_ = std::move(option);
  for (auto& tile : optionViews_)
    tile->setSelected(selectedOption_ && selectedOption_->productID == tile->model().productID);
}

void CrystalTopupElementCell::tapped(const std::weak_ptr<CrystalTopupOptionView>& weakTile) {
  // The strong pointer keeps the tile, and the model handed out by reference below, alive even if
  // the callback refills the row and drops its tiles.
  auto tile = weakTile.lock();
  if (!tile) return;
  for (auto& other : optionViews_) other->setSelected(false);
  tile->setSelected(true);
  // The pick leaves the cell only through this callback. selectedOption_ isn't touched here; it
  // changes through setSelectedOption.
  if (didSelectModel) didSelectModel(tile->model());
}

std::shared_ptr<RZElementCell> CrystalTopupElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<CrystalTopupElementCell>(platform::ui::TableViewCellStyle::Default,
                                                      reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> CrystalTopupElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto base = RZElement::cellForTableView(tableView);
  if (auto cell = std::dynamic_pointer_cast<CrystalTopupElementCell>(base)) {
    cell->setModels(models_);
    cell->didSelectModel = didSelectModel;
    // Comes after setModels, which marks tiles by the choice left from an earlier fill. The
    // element's own choice, even an empty one, then replaces it.
    cell->setSelectedOption(selectedOption);
  }
  return base;
}

}  // namespace tolvan
