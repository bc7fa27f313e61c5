#pragma once
// The remembered-account list's data source: one section with a row per
// remembered account, newest login first, built from the remembered-logins
// manager when the owner builds or refreshes. A row's tap and its delete
// button go to the delegate (the login screen), which decides what follows.

#include <memory>

#include "account/screens/login/KWLoginRememberElement.h"
#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWLoginRememberDatasource;
class KWLoginRememberManager;

class KWLoginRememberDatasourceDelegate {
 public:
  virtual ~KWLoginRememberDatasourceDelegate() = default;
  virtual void datasourceDidSelectItem(KWLoginRememberDatasource&, const KWLoginRememberItem&) {}
  virtual void datasourceDidClearItem(KWLoginRememberDatasource&, const KWLoginRememberItem&) {}
};

class KWLoginRememberDatasource : public RZElementsDatasource, public KWLoginRememberElementDelegate {
 public:
  static std::shared_ptr<KWLoginRememberDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& table, std::shared_ptr<KWLoginRememberManager> manager);

  void setDelegate(std::weak_ptr<KWLoginRememberDatasourceDelegate> d) { delegate_ = std::move(d); }
  void didTapLoginRememberElement(RZElement& element);
  void elementDidTapDelete(KWLoginRememberElement& element) override;

 private:
  std::weak_ptr<KWLoginRememberDatasourceDelegate> delegate_;
};

}  // namespace tolvan
