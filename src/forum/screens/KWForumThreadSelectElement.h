#pragma once
// A thread row with a checkbox on its left, for the select modes (my
// threads, drafts): the select builder toggles `checked` on a tap. Measured
// like the plain row, on its own shared off-screen cell.

#include <memory>
#include <string>

#include "forum/KWForumThread.h"
#include "forum/screens/KWForumThreadElementProtocol.h"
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
class KWForumThreadView;

class KWForumThreadSelectElementCell : public RZElementCell {
 public:
  // Its thread view draws with `context` (the one of its rows' screen).
  KWForumThreadSelectElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                 KWScreenContext context);
  std::string className() const override { return "KWForumThreadSelectElementCell"; }
  KWForumThreadView& threadView() const { return *threadView_; }
  platform::ui::ImageView& selectionRadio() const { return *selectionRadio_; }
  bool checked() const { return checked_; }
  // Checked: the ticked picture as drawn; unchecked: the empty one, tinted.
  void setChecked(bool checked);
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  KWScreenContext context_;
  std::shared_ptr<KWForumThreadView> threadView_;
  std::shared_ptr<platform::ui::ImageView> selectionRadio_;
  bool checked_ = false;
};

class KWForumThreadSelectElement : public RZElement,
                                   public RZElementDynamicHeight,
                                   public KWForumThreadElementProtocol {
 public:
  KWForumThreadSelectElement(KWForumThread thread, KWScreenContext context);
  std::string className() const override { return "KWForumThreadSelectElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const KWForumThread& thread() const { return thread_; }
  const std::string& title() const { return title_; }
  const platform::ui::Size& cachedSize() const { return cachedSize_; }
  bool checked() const { return checked_; }
  void setChecked(bool v) { checked_ = v; }
  const KWForumThread& threadContent() const override { return thread_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumThreadSelectElement>(thread_, context_);
  }

 private:
  void fill(KWForumThreadSelectElementCell& cell) const;

  KWForumThread thread_;
  KWScreenContext context_;
  std::string title_;
  platform::ui::Size cachedSize_{};
  bool checked_ = false;
};

}  // namespace tolvan
