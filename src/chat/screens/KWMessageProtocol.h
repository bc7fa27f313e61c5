#pragma once
// What a chat screen answers for one message (every operation optional),
// and how a row asks its datasource for a reload.

#include <string>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWMessageDatasourceElementBase;
class KWMessageElementVM;

class KWMessageProtocol {
 public:
  virtual ~KWMessageProtocol() = default;
  virtual void didTapStatusView(const KWMessageElementVM&) {}
  virtual void forwardMessage(const KWMessageElementVM&) {}
  virtual void removeMessage(const KWMessageElementVM&) {}
  virtual void didTapImageMessage(const KWMessageElementVM&) {}
  virtual void didTapURL(const platform::URL&) {}
  // Only numbers that make a call link (see kwCallURLForPhoneNumber) arrive.
  virtual void didTapPhoneNumber(const std::string&) {}
};

class KWMessageDatasourceElementBaseDelegate {
 public:
  virtual ~KWMessageDatasourceElementBaseDelegate() = default;
  virtual void messageDatasourceElementBaseRequiresReloadTableView(KWMessageDatasourceElementBase&) {}
};

}  // namespace tolvan
