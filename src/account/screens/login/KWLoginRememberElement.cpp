#include "account/screens/login/KWLoginRememberElement.h"

#include "platform/foundation/WeakSelf.h"

namespace tolvan {

KWLoginRememberElement::KWLoginRememberElement(KWLoginRememberItem item) : item_(std::move(item)) {
  setBorderStyle(RZElementBorderStyleBottom);
}

std::shared_ptr<RZElementCell> KWLoginRememberElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWLoginRememberElementCell>(platform::ui::TableViewCellStyle::Default,
                                                         reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWLoginRememberElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* row = dynamic_cast<KWLoginRememberElementCell*>(cell.get())) {
    row->setItem(item_);
    row->setBorderStyle(RZElementBorderStyleBottom);
    row->setDelegate(platform::sharedSelf(this));
  }
  return cell;
}

void KWLoginRememberElement::cellDidTapDelete(KWLoginRememberElementCell&) {
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->elementDidTapDelete(*this);
}

std::shared_ptr<RZElement> KWLoginRememberElement::newInstance() const {
  auto copy = std::make_shared<KWLoginRememberElement>(item_);
  copy->delegate_ = delegate_;
  return copy;
}

}  // namespace tolvan
