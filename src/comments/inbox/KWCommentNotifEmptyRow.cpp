/*
 * Supplies the cell of the empty list: one centred label whose text is looked up when the cell is
 * made and whose colour is taken from the theme each time configureTheme runs.
 */
#include "comments/inbox/KWCommentNotifEmptyRow.h"

#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// Local to this code; makeCell is the way to get one.
class KWCommentNotifEmptyRowCell : public RZElementCell {
 public:
  KWCommentNotifEmptyRowCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
      : RZElementCell(style, reuseIdentifier) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    label_ = std::make_shared<platform::ui::Label>();
    label_->setText(localizedPhrase("ky_no_notifs"));
    label_->setFont(KWTheme::fontOfSize(15));
    label_->setTextAlignment(platform::ui::TextAlignment::Center);
    contentView().addSubview(label_);
  }
  std::string className() const override { return "KWCommentNotifEmptyRowCell"; }
  void configureTheme() override {
    RZElementCell::configureTheme();
    // Set here and not in the constructor, so that a theme change can recolour an existing cell.
    label_->setTextColor(currentAppTheme()->common()->primaryLighterTextColor());
  }
  void layoutSubviews() override {
    RZElementCell::layoutSubviews();
    const auto b = contentView().bounds();
    // Centred by height: in the row's 400 points the label runs from 180 to 220, and at width 375
    // it is 343 wide.
    label_->setFrame({16, b.height() / 2 - 20, b.width() - 32, 40});
  }

 private:
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace

std::shared_ptr<RZElementCell> KWCommentNotifEmptyRow::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCommentNotifEmptyRowCell>(platform::ui::TableViewCellStyle::Default,
                                                         reuseIdentifier);
}

}  // namespace tolvan
