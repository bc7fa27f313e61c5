/*
 * Stacks one small label per index title and turns a tap's height into a title index. setTitles
 * rebuilds the labels in the order of titles_, which lets the tap handler pass a label's position
 * on as the title's index.
 */
#include "platform/ui/TableIndexView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

TableIndexView::TableIndexView() {
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addAction([this](GestureRecognizer& g) {
    if (titles_.empty() || !onSelect_) return;
    double y = g.locationInView(this).y;
    for (size_t i = 0; i < labels_.size(); ++i) {
      Rect f = labels_[i]->frame();
      // Half-open, so a tap on the border of two labels picks the lower one alone.
      if (y >= f.minY() && y < f.maxY()) onSelect_(i);
    }
  });
  addGestureRecognizer(tap);
}

void TableIndexView::setTitles(std::vector<std::string> titles) {
  for (auto& l : labels_) l->removeFromSuperview();
  labels_.clear();
  titles_ = std::move(titles);
  for (auto& t : titles_) {
    auto l = std::make_shared<Label>();
    l->setText(t);
    l->setFont(Font::boldSystemFont(11));
    l->setTextColor(tintColor());
    l->setTextAlignment(TextAlignment::Center);
    l->setUserInteractionEnabled(false);
    addSubview(l);
    labels_.push_back(l);
  }
  setHidden(titles_.empty());
  setNeedsLayout();
}

void TableIndexView::tintColorDidChange() {
  for (auto& l : labels_) l->setTextColor(tintColor());
}

void TableIndexView::layoutSubviews() {
  View::layoutSubviews();
  if (labels_.empty()) return;
  // At most 14 per title, less when space is short: 26 titles in 260 get 10 each; in 400 they take
  // 364 and start at 18.
  double h = std::min(14.0, bounds().height() / static_cast<double>(labels_.size()));
  double top = (bounds().height() - h * static_cast<double>(labels_.size())) / 2;
  for (size_t i = 0; i < labels_.size(); ++i)
    labels_[i]->setFrame({0, top + h * static_cast<double>(i), bounds().width(), h});
}

}  // namespace platform::ui
