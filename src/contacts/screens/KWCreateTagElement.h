#pragma once
// The create-tag row heading the tag list and a buddy's tag checklist: a
// red add badge (16 points, 20 from the left) and "ky_tag_create" in red.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWCreateTagElementCell : public RZElementCell {
 public:
  static constexpr double kIconSide = 16;
  static constexpr double kIconX = 20;
  static constexpr double kGap = 10;

  KWCreateTagElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWCreateTagElementCell"; }
  platform::ui::ImageView& iconView() const { return *icon_; }
  platform::ui::Label& titleLabel() const { return *title_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> title_;
};

class KWCreateTagElement : public RZElement {
 public:
  std::string className() const override { return "KWCreateTagElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWCreateTagElement>(); }
};

}  // namespace tolvan
