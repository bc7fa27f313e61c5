/*
 * Pairs two list elements with the cells they show when there is nothing to list. An element
 * reports a fixed height whatever the width and makes its cell, while the cell owns the one view
 * that draws picture and text. The notification cell derives from the comment cell, but the two
 * elements are siblings, so a cast to one never matches the other.
 */
#pragma once
// The empty rows of the comment lists: KWCommentEmptyElement (415 points:
// the comments' empty view with the list's text) and
// KWCommentNotifEmptyElement (400 points: the notifications' picture and
// "ky_no_notifs", its text recoloured each time the row shows).

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWCommentsEmptyView;

class KWCommentEmptyElementCell : public RZElementCell {
 public:
  // The default picture and phrase let makeCell pass just the style and identifier; the
  // notification cell hands in its own pair.
  KWCommentEmptyElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                            const char* imageName = "me_nav_essay_img_notpublished",
                            const char* phrase = "ky_no_comments");
  std::string className() const override { return "KWCommentEmptyElementCell"; }
  // Dereferenced unchecked: the pointer is set in the constructor and not replaced later.
  KWCommentsEmptyView& emptyView() const { return *emptyView_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWCommentsEmptyView> emptyView_;
};

class KWCommentEmptyElement : public RZElement, public RZElementDynamicHeight {
 public:
  std::string className() const override { return "KWCommentEmptyElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return 415; }
  // Read on each cellForTableView call, so a change reaches the screen when the table next asks
  // for this row.
  std::string emptyText;
};

class KWCommentNotifEmptyElementCell : public KWCommentEmptyElementCell {
 public:
  KWCommentNotifEmptyElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWCommentNotifEmptyElementCell"; }
};

class KWCommentNotifEmptyElement : public RZElement, public RZElementDynamicHeight {
 public:
  std::string className() const override { return "KWCommentNotifEmptyElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return 400; }
};

}  // namespace tolvan
