#pragma once
// The sample feed's row: a bold title over a body text of any length. The
// cell sizes itself: its height is the padding, the title's line and the
// body wrapped to the cell's width, so the table asks it
// (kTableViewAutomaticDimension) rather than keeping a height per row.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace tolvan {

struct KWSampleFeedItem {
  std::string title;
  std::string body;
};

class KWSampleFeedCell : public platform::ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KWSampleFeedCell";
  static constexpr double kPadding = 12;
  static constexpr double kGap = 4;

  explicit KWSampleFeedCell(std::string reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "KWSampleFeedCell"; }

  void setItem(const KWSampleFeedItem& item);
  // Colours and fonts from the theme in force; the screen calls it on a theme switch.
  void configureTheme();

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void prepareForReuse() override;

  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::Label>& bodyLabel() const { return bodyLabel_; }

 private:
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::Label> bodyLabel_;
};

}  // namespace tolvan
