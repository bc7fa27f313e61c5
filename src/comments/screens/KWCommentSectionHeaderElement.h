#pragma once
// The header row of a comment list's section: a small title 10 points in
// from both sides, 30 points high and 10 above the row's bottom, in a 44
// point row. A first section shows no line; a later one a line above it,
// inset by the scaled 12 points, or across the width as a section divider.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWCommentSectionHeaderView : public platform::ui::View,
                                   public RZElementDynamicHeight,
                                   public KWThemeable {
 public:
  static std::shared_ptr<KWCommentSectionHeaderView> create();
  KWCommentSectionHeaderView();
  std::string className() const override { return "KWCommentSectionHeaderView"; }
  std::string title() const;
  void setTitle(const std::string& title);
  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  double requiredHeightForWidth(double) override { return 30; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> titleLabel_;
};

class KWCommentSectionHeaderElementCell : public RZElementCell, public RZElementDynamicHeight {
 public:
  KWCommentSectionHeaderElementCell(platform::ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier);
  std::string className() const override { return "KWCommentSectionHeaderElementCell"; }
  KWCommentSectionHeaderView& header() const { return *header_; }
  bool isSectionDivider = false;
  double requiredHeightForWidth(double width) override { return header_->requiredHeightForWidth(width); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWCommentSectionHeaderView> header_;
};

class KWCommentSectionHeaderElement : public RZElement {
 public:
  std::string className() const override { return "KWCommentSectionHeaderElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  bool isFirstSection = false;
  bool isSectionDivider = false;
  std::string title;
};

}  // namespace tolvan
