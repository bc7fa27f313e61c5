/*
 * Splits the row in two: an element that lives with the list and holds title and icon, and a cell
 * that shows them and may serve several elements in turn. The values flow one way, from element to
 * cell, each time the table asks for the row.
 */
#pragma once
// A section-entry row (the "groups" and "tags" entries of the contacts
// screen, the groups entry of the picker): an icon centred 36 points from
// the left, the title from x 69.5 and the disclosure mark, 54 points high.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWContactSectionCell : public RZElementCell {
 public:
  static constexpr double kIconCenterX = 36;
  // Where the title and both separators start. It equals the x of the names in the contact rows,
  // so titles and names align.
  static constexpr double kLabelX = 69.5;

  KWContactSectionCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWContactSectionCell"; }

  const std::string& sectionTitle() const { return sectionTitle_; }
  void setSectionTitle(std::string title);
  const std::shared_ptr<platform::ui::Image>& sectionIcon() const { return sectionIcon_; }
  void setSectionIcon(std::shared_ptr<platform::ui::Image> icon);
  // The constructor makes both subviews, so these references can be taken at any time in the
  // cell's life.
  platform::ui::ImageView& sectionIconView() const { return *sectionIconView_; }
  platform::ui::Label& sectionLabel() const { return *sectionLabel_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::string sectionTitle_;
  // Kept beside the image view because the layout needs the icon's size; null means no icon.
  std::shared_ptr<platform::ui::Image> sectionIcon_;
  std::shared_ptr<platform::ui::ImageView> sectionIconView_;
  std::shared_ptr<platform::ui::Label> sectionLabel_;
};

// Setting a title or icon here does not touch a cell already on screen; the change shows when
// `cellForTableView` next runs.
class KWContactSectionElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 54;

  static std::shared_ptr<KWContactSectionElement> create(std::string title,
                                                         std::shared_ptr<platform::ui::Image> icon);
  std::string className() const override { return "KWContactSectionElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The height is fixed, so the offered width is ignored.
  double requiredHeightForWidth(double) override { return kHeight; }

  const std::string& sectionTitle() const { return sectionTitle_; }
  void setSectionTitle(std::string title) { sectionTitle_ = std::move(title); }
  const std::shared_ptr<platform::ui::Image>& sectionIcon() const { return sectionIcon_; }
  void setSectionIcon(std::shared_ptr<platform::ui::Image> icon) { sectionIcon_ = std::move(icon); }

 protected:
  // Answers a blank element of the same class; title and icon are not copied here.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWContactSectionElement>();
  }

 private:
  std::string sectionTitle_;
  std::shared_ptr<platform::ui::Image> sectionIcon_;
};

}  // namespace tolvan
