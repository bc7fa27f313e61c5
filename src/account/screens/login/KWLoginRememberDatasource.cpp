#include "account/screens/login/KWLoginRememberDatasource.h"

#include "account/login/KWLoginRememberManager.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

std::shared_ptr<KWLoginRememberDatasource> KWLoginRememberDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& table, std::shared_ptr<KWLoginRememberManager> manager) {
  auto ds = std::make_shared<KWLoginRememberDatasource>();
  std::weak_ptr<KWLoginRememberDatasource> weak = ds;
  ds->setUp(
      table,
      [weak, manager](RZRootElement& root) {
        auto self = weak.lock();
        RZSectionElement::Elements rows;
        if (self && manager) {
          for (const auto& item : manager->rememberItems()) {
            auto element = std::make_shared<KWLoginRememberElement>(item);
            element->setDelegate(self);
            element->addTarget(self, &KWLoginRememberDatasource::didTapLoginRememberElement);
            rows.push_back(element);
          }
        }
        root.setSections({RZSectionElement::create(std::move(rows))});
      },
      false);
  ds->setAutoDeselect(true);
  return ds;
}

void KWLoginRememberDatasource::didTapLoginRememberElement(RZElement& element) {
  auto* row = dynamic_cast<KWLoginRememberElement*>(&element);
  if (!row) return;
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->datasourceDidSelectItem(*this, row->item());
}

void KWLoginRememberDatasource::elementDidTapDelete(KWLoginRememberElement& element) {
  auto keep = shared_from_this();
  const KWLoginRememberItem item = element.item();
  if (auto d = delegate_.lock()) d->datasourceDidClearItem(*this, item);
}

}  // namespace tolvan
