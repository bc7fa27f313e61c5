#pragma once
// A row of a table view: a content view for the row's own views, and for
// the built-in styles a text label, a detail label and an image view; an
// accessory (disclosure, checkmark, detail button or a view of one's own),
// selection and highlight, background views, and a reuse identifier.

#include <memory>
#include <string>

#include "platform/ui/CellBackgroundViews.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
  None,
  DisclosureIndicator,
  DetailDisclosureButton,
  Checkmark,
  DetailButton
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});
  ~TableViewCell() override;
  std::string className() const override { return "TableViewCell"; }

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Called before a reused cell is handed out again.
  virtual void prepareForReuse() {}

  View& contentView() const { return *contentView_; }
  std::shared_ptr<View> contentViewPtr() const { return contentView_; }
  // Made on first use: the title, the detail (value1/value2/subtitle) and the image.
  Label& textLabel();
  Label* detailTextLabel();
  ImageView& imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType t);
  // Replaces the accessory type's mark when set.
  const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> v);

  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  const std::shared_ptr<View>& backgroundView() const { return backgrounds_.background(); }
  void setBackgroundView(std::shared_ptr<View> v) { backgrounds_.setBackground(*this, std::move(v)); }
  const std::shared_ptr<View>& selectedBackgroundView() const { return backgrounds_.selectedBackground(); }
  void setSelectedBackgroundView(std::shared_ptr<View> v) {
    backgrounds_.setSelectedBackground(*this, std::move(v));
  }

  EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& i) { separatorInset_ = i; }
  // Set by the table (internal): whether a hairline is drawn at the bottom.
  void setSeparator(bool shown, const Color& color) {
    separatorShown_ = shown;
    separatorColor_ = color;
  }

  // How far the content is moved aside by revealed swipe actions (internal).
  double swipeOffset() const { return swipeOffset_; }
  void setSwipeOffset(double dx);

  void layoutSubviews() override;
  void drawContent(DrawContext& ctx) const override;
  std::string textForLookup() const override;

 private:
  void updateSelectionLook();
  std::shared_ptr<View> markForAccessory() const;

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> accessoryMark_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
  CellBackgroundViews backgrounds_;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  bool separatorShown_ = false;
  Color separatorColor_ = Color::rgba(0.78, 0.78, 0.8);
  double swipeOffset_ = 0;
};

}  // namespace platform::ui
