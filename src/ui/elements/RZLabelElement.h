/*
 * Holds a row's texts, icon, colours and accessory until cellForTableView puts them on a cell. The
 * setters change only the stored value, so a new value reaches a cell the next time
 * cellForTableView runs, for example after the row is reloaded.
 */
#pragma once
// The plainest row: a title on the left and a detail on the right on the
// platform cell's labels, fixed colours, an optional icon and accessory.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"

namespace tolvan {

class RZLabelElement : public RZElement {
 public:
  explicit RZLabelElement(std::optional<std::string> title = std::nullopt,
                          std::optional<std::string> subTitle = std::nullopt,
                          std::shared_ptr<platform::ui::Image> image = nullptr);
  // The title has no default here, unlike in the constructor; pass std::nullopt for a row without
  // one.
  static std::shared_ptr<RZLabelElement> create(std::optional<std::string> title,
                                                std::optional<std::string> subTitle = std::nullopt,
                                                std::shared_ptr<platform::ui::Image> image = nullptr) {
    return std::make_shared<RZLabelElement>(std::move(title), std::move(subTitle), std::move(image));
  }
  std::string className() const override { return "RZLabelElement"; }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> t) { title_ = std::move(t); }
  const std::optional<std::string>& subTitle() const { return subTitle_; }
  void setSubTitle(std::optional<std::string> t) { subTitle_ = std::move(t); }
  const std::shared_ptr<platform::ui::Image>& icon() const { return icon_; }
  void setIcon(std::shared_ptr<platform::ui::Image> i) { icon_ = std::move(i); }
  const platform::ui::Color& titleColor() const { return titleColor_; }
  void setTitleColor(const platform::ui::Color& c) { titleColor_ = c; }
  const platform::ui::Color& subTitleColor() const { return subTitleColor_; }
  void setSubTitleColor(const platform::ui::Color& c) { subTitleColor_ = c; }
  const std::shared_ptr<platform::ui::View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<platform::ui::View> v) { accessoryView_ = std::move(v); }

 protected:
  // Gives an element with no texts, icon or accessory and the constructor's default colours; this
  // object's values are not carried over.
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<RZLabelElement>(); }

 private:
  // A missing text and an empty one look the same, as cellForTableView turns nullopt into an empty
  // string.
  std::optional<std::string> title_;
  std::optional<std::string> subTitle_;
  std::shared_ptr<platform::ui::Image> icon_;
  platform::ui::Color titleColor_;
  platform::ui::Color subTitleColor_;
  // Each cell build hands over this same view object, not a copy; while it is null the cell's
  // accessory is not touched.
  std::shared_ptr<platform::ui::View> accessoryView_;
};

}  // namespace tolvan
