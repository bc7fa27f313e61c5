/*
 * Builds the category header rows of a contact list and words their names. A row asks the shared
 * base for its cell, then passes it the expansion state and the name, which the tag row takes from
 * its tag and the all-buddies row from its own child count.
 */
#include "contacts/screens/KWTagElement.h"

#include "contacts/screens/KWCategoryElementCell.h"
#include "platform/ui/TableView.h"
#include "store/KWTagVM.h"
#include "ui/KWScreenLooks.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

std::shared_ptr<RZElementCell> KWCategoryRowElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCategoryElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                    reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWCategoryRowElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // This runs on each request for the cell, so a reused header takes on the current row's state
  // and name.
  if (auto* header = dynamic_cast<KWCategoryElementCell*>(cell.get())) {
    const std::string name = displayName(&tableView);
    header->setIsExpanded(isChildrenActive());
    header->setCategoryName(name);
    header->setAccessibilityLabel(name);
  }
  return cell;
}

std::shared_ptr<KWTagElement> KWTagElement::create(std::shared_ptr<KWTagVM> tag) {
  auto e = std::make_shared<KWTagElement>();
  e->setTag(std::move(tag));
  return e;
}

void KWTagElement::setTag(std::shared_ptr<KWTagVM> tag) {
  tag_ = std::move(tag);
  setKey(tag_ ? std::to_string(tag_->tagID()) : std::string());
}

std::string KWTagElement::displayName(const platform::ui::View*) const {
  // A set text wins even when it is empty. Otherwise a tag "Work" with 3 tagged users reads "Work
  // (3)".
  if (displayName_) return *displayName_;
  if (!tag_) return std::string();
  return formatPhrase("%@ (%@)", {tag_->name(), tag_->taggedUserCount()});
}

std::string KWAllUserTagElement::displayName(const platform::ui::View* in) const {
  return formatPhrase(kwPhraseOf(in, "ky_all_user_count"), {children().size()});
}

}  // namespace tolvan
