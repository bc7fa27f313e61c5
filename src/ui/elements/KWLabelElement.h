/*
 * Declares the row as a store of settings that are read when the table asks for a cell or a
 * height. The setters here change one member and nothing else, so a row on screen keeps its look
 * until the table is refreshed and asks again. They need not drop the cached height either,
 * because requiredHeightForWidth compares the settings it was measured from with the current ones.
 * Colours and alignment go to the cell but not into the measurement.
 */
#pragma once
// The workhorse row of settings, profile and list screens: a title, an
// optional subtitle on the right, an optional icon (image or URL), a red
// dot and the base accessory, with per-row fonts, colours, line heights,
// line limits and padding (theme colours by default). Its height comes
// from the same layout run on a shared off-screen cell.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "ui/elements/KWElementIcon.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

// Open to derived rows: makeCell, setSubTitle and newInstance can be overridden, while the
// settings themselves stay private and are reached through the accessors.
class KWLabelElement : public RZElement, public RZElementDynamicHeight {
 public:
  // Being explicit keeps a bare string from turning into a row. The default icon is nil, which
  // selects the larger vertical padding of 14.
  explicit KWLabelElement(std::optional<std::string> title = std::nullopt,
                          std::optional<std::string> subTitle = std::nullopt, KWElementIcon image = {});
  // An image or a URL can be passed straight in as the icon, through the implicit constructors of
  // KWElementIcon.
  static std::shared_ptr<KWLabelElement> create(std::optional<std::string> title,
                                                std::optional<std::string> subTitle = std::nullopt,
                                                KWElementIcon image = {}) {
    return std::make_shared<KWLabelElement>(std::move(title), std::move(subTitle), std::move(image));
  }
  std::string className() const override { return "KWLabelElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  // Nullopt for no text; with a line height, every line is at least that high.
  static std::optional<platform::ui::AttributedString> attributedStringForText(
      const std::optional<std::string>& text, std::optional<double> lineHeight);

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> t) { title_ = std::move(t); }
  const std::optional<std::string>& subTitle() const { return subTitle_; }
  // Virtual, unlike the setters around it, so a derived row can react when its subtitle changes.
  virtual void setSubTitle(std::optional<std::string> t) { subTitle_ = std::move(t); }
  const std::optional<double>& titleLineHeight() const { return titleLineHeight_; }
  void setTitleLineHeight(std::optional<double> h) { titleLineHeight_ = h; }
  const std::optional<double>& subtitleLineHeight() const { return subtitleLineHeight_; }
  void setSubtitleLineHeight(std::optional<double> h) { subtitleLineHeight_ = h; }
  const KWElementIcon& icon() const { return icon_; }
  // Leaves the padding alone, since the constructor picked it from the icon it was given. A row
  // created without an icon keeps 14 above and below when one is added later, and then measures 14
  // + 25 + 14 = 53.
  void setIcon(KWElementIcon i) { icon_ = std::move(i); }
  const std::optional<platform::ui::Color>& titleColor() const { return titleColor_; }
  void setTitleColor(std::optional<platform::ui::Color> c) { titleColor_ = std::move(c); }
  const std::optional<platform::ui::Color>& subTitleColor() const { return subTitleColor_; }
  void setSubTitleColor(std::optional<platform::ui::Color> c) { subTitleColor_ = std::move(c); }
  const std::optional<platform::ui::Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<platform::ui::Color> c) { backgroundColor_ = std::move(c); }
  const platform::ui::Font& titleFont() const { return titleFont_; }
  void setTitleFont(const platform::ui::Font& f) { titleFont_ = f; }
  const platform::ui::Font& subTitleFont() const { return subTitleFont_; }
  void setSubTitleFont(const platform::ui::Font& f) { subTitleFont_ = f; }
  platform::ui::TextAlignment titleAlignment() const { return titleAlignment_; }
  void setTitleAlignment(platform::ui::TextAlignment a) { titleAlignment_ = a; }
  bool iconApplyTint() const { return iconApplyTint_; }
  void setIconApplyTint(bool v) { iconApplyTint_ = v; }
  const std::optional<platform::ui::Color>& iconTintColor() const { return iconTintColor_; }
  void setIconTintColor(std::optional<platform::ui::Color> c) { iconTintColor_ = std::move(c); }
  const platform::ui::EdgeInsets& cellContentPadding() const { return cellContentPadding_; }
  // At the right edge the inset gives way to the accessory's width plus 10 when there is an
  // accessory; it still sets the space between the text and the red dot.
  void setCellContentPadding(const platform::ui::EdgeInsets& p) { cellContentPadding_ = p; }
  double iconSize() const { return iconSize_; }
  void setIconSize(double s) { iconSize_ = s; }
  const std::shared_ptr<platform::ui::Image>& placeholder() const { return placeholder_; }
  // Shown while a URL icon loads, and left in place if the load brings no image.
  void setPlaceholder(std::shared_ptr<platform::ui::Image> p) { placeholder_ = std::move(p); }
  uint32_t titleNumberOfLines() const { return titleNumberOfLines_; }
  void setTitleNumberOfLines(uint32_t n) { titleNumberOfLines_ = n; }
  uint32_t subtitleNumbeOfLines() const { return subtitleNumbeOfLines_; }
  void setSubtitleNumbeOfLines(uint32_t n) { subtitleNumbeOfLines_ = n; }
  const std::optional<double>& cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(std::optional<double> r) { cornerRadius_ = r; }
  const std::optional<double>& iconRightPadding() const { return iconRightPadding_; }
  // Space between icon and title; nullopt uses the left padding.
  void setIconRightPadding(std::optional<double> p) { iconRightPadding_ = p; }
  uint32_t showRedDot() const { return showRedDot_; }
  // Takes a count, though the dot is drawn at a fixed size. A visible dot takes its width plus the
  // right padding from the text, so it can change the row's height.
  void setShowRedDot(uint32_t n) { showRedDot_ = n; }

 protected:
  // Gives a blank row with default settings; a derived class that does not override this gets a
  // plain KWLabelElement.
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWLabelElement>(); }

 private:
  std::optional<std::string> title_;
  std::optional<std::string> subTitle_;
  // Nullopt leaves the line height to the font.
  std::optional<double> titleLineHeight_;
  std::optional<double> subtitleLineHeight_;
  // Must stay declared above cellContentPadding_, whose first value is chosen by reading this
  // member.
  KWElementIcon icon_;
  std::optional<platform::ui::Color> titleColor_;
  std::optional<platform::ui::Color> subTitleColor_;
  std::optional<platform::ui::Color> backgroundColor_;
  platform::ui::Font titleFont_;
  platform::ui::Font subTitleFont_;
  platform::ui::TextAlignment titleAlignment_ = platform::ui::TextAlignment::Left;
  // While this is off, the icon keeps its own colours and iconTintColor_ has no effect.
  bool iconApplyTint_ = false;
  std::optional<platform::ui::Color> iconTintColor_;
  platform::ui::EdgeInsets cellContentPadding_;
  // Side of the square the icon is fitted into, whatever the image's own size.
  double iconSize_ = 25;
  std::shared_ptr<platform::ui::Image> placeholder_;
  // Zero sets no limit, so a title wraps onto as many lines as it needs.
  uint32_t titleNumberOfLines_ = 0;
  uint32_t subtitleNumbeOfLines_ = 0;
  std::optional<double> cornerRadius_;
  std::optional<double> iconRightPadding_;
  uint32_t showRedDot_ = 0;
  // The last height measured and what it was measured from.
  struct Measured;
  // Empty until the first measurement. The record is const, so copies of a row could share it: a
  // new measurement replaces the pointer in its own row and leaves the old record untouched.
  std::shared_ptr<const Measured> measured_;
};

}  // namespace tolvan
