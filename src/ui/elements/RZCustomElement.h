#pragma once
// A row that shows any view given by the caller, inside insets, in its own
// cell (RZCustomElementCell).

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class RZCustomElementCell : public RZElementCell {
 public:
  RZCustomElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
      : RZElementCell(style, reuseIdentifier) {}
  std::string className() const override { return "RZCustomElementCell"; }
  const std::shared_ptr<platform::ui::View>& view() const { return view_; }
  void setView(std::shared_ptr<platform::ui::View> view);
  const platform::ui::EdgeInsets& edgeInsets() const { return edgeInsets_; }
  void setEdgeInsets(const platform::ui::EdgeInsets& i) {
    edgeInsets_ = i;
    setNeedsLayout();
  }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> view_;
  platform::ui::EdgeInsets edgeInsets_;
};

class RZCustomElement : public RZElement {
 public:
  explicit RZCustomElement(std::shared_ptr<platform::ui::View> view = nullptr) : view_(std::move(view)) {}
  static std::shared_ptr<RZCustomElement> create(std::shared_ptr<platform::ui::View> view) {
    return std::make_shared<RZCustomElement>(std::move(view));
  }
  std::string className() const override { return "RZCustomElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  // Does not go through the base configuration: only the view, the
  // disclosure of a next page, the insets and the border style are applied.
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

  const std::shared_ptr<platform::ui::View>& view() const { return view_; }
  void setView(std::shared_ptr<platform::ui::View> v) { view_ = std::move(v); }
  const platform::ui::EdgeInsets& edgeInsets() const { return edgeInsets_; }
  void setEdgeInsets(const platform::ui::EdgeInsets& i) { edgeInsets_ = i; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<RZCustomElement>(); }

 private:
  std::shared_ptr<platform::ui::View> view_;
  platform::ui::EdgeInsets edgeInsets_;
};

}  // namespace tolvan
