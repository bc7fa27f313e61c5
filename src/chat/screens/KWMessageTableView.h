#pragma once
// The message table of the chat screens: a plain table whose only addition
// is a bottom inset (the input toolbar and the keyboard below the last
// message) that also moves the scroll indicators.

#include "platform/ui/TableView.h"

namespace tolvan {

class KWMessageTableView : public platform::ui::TableView {
 public:
  KWMessageTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style)
      : platform::ui::TableView(frame, style) {}
  std::string className() const override { return "KWMessageTableView"; }

  double bottomInset() const { return contentInset().bottom; }
  void setBottomInset(double inset);
  // The rectangle of the table's last point, made visible without animation.
  void scrollToLastPoint();
};

}  // namespace tolvan
