#pragma once
// A thread row of a list in selection mode: the plain thread row moved right
// of a check mark. The element's `checked` is the truth; the cell mirrors it
// on every configuration. Heights are measured as the plain row's, on one
// shared off-screen cell whose mark stays unchecked, and kept per width.

#include <memory>
#include <string>

#include "forumv2/ForumV2Thread.h"
#include "forumv2/screens/ForumV2ThreadElementProtocol.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWClientStream;
class ForumV2ThreadView;

class ForumV2ThreadSelectElementCell : public RZElementCell {
 public:
  // Its thread view draws with `context` (the one of its rows' screen).
  ForumV2ThreadSelectElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                 KWScreenContext context);
  std::string className() const override { return "ForumV2ThreadSelectElementCell"; }
  ForumV2ThreadView& threadView() const { return *threadView_; }
  platform::ui::ImageView& selectionRadio() const { return *selectionRadio_; }
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  void configureTheme() override;
  void layoutSubviews() override;
  void layoutMyself();

 private:
  KWScreenContext context_;
  std::shared_ptr<ForumV2ThreadView> threadView_;
  std::shared_ptr<platform::ui::ImageView> selectionRadio_;
  bool checked_ = false;
};

class ForumV2ThreadSelectElement : public RZElement,
                                   public RZElementDynamicHeight,
                                   public ForumV2ThreadElementProtocol {
 public:
  ForumV2ThreadSelectElement(ForumV2Thread thread, KWScreenContext context);
  std::string className() const override { return "ForumV2ThreadSelectElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  bool checked() const { return checked_; }
  void setChecked(bool checked) { checked_ = checked; }
  const std::string& title() const { return title_; }
  const platform::ui::Size& cachedSize() const { return cachedSize_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<ForumV2ThreadSelectElement>(threadContent(), context_);
  }

 private:
  void fill(ForumV2ThreadView& view) const;

  bool checked_ = false;
  KWScreenContext context_;
  std::string title_;
  platform::ui::Size cachedSize_{};
};

}  // namespace tolvan
