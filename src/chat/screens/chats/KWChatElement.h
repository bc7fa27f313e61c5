#pragma once
// The row of one chat in the chat list and the chat search: 68 points high
// at any width, drawn by KWChatsTableViewCell, which gets the chat view
// model on every configuration.

#include <memory>
#include <string>

#include "chat/screens/chats/KWChatsTableViewCell.h"
#include "hub/KWScreenContext.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWChatElement;
class KWChatVM;

class KWChatElementDelegate {
 public:
  virtual ~KWChatElementDelegate() = default;
  virtual void chatElementDidUpdateChat(KWChatElement& /*element*/,
                                        const std::shared_ptr<KWChatVM>& /*chat*/) {}
};

class KWChatElement : public RZElement, public RZElementDynamicHeight, public KWChatsTableViewCellDelegate {
 public:
  // `context`: the context of the screen that lists the chat (its ports).
  explicit KWChatElement(std::shared_ptr<KWChatVM> chatVM = nullptr, KWScreenContext context = {})
      : chatVM_(std::move(chatVM)), listContext_(std::move(context)) {}
  static std::shared_ptr<KWChatElement> create(std::shared_ptr<KWChatVM> chatVM, KWScreenContext context) {
    return std::make_shared<KWChatElement>(std::move(chatVM), std::move(context));
  }
  std::string className() const override { return "KWChatElement"; }

  const std::shared_ptr<KWChatVM>& chatVM() const { return chatVM_; }
  void setDelegate(std::weak_ptr<KWChatElementDelegate> d) { delegate_ = std::move(d); }

  const KWScreenContext& listContext() const override { return listContext_; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return KWChatsTableViewCell::kRowHeight; }
  void chatsTableViewCellChatDidUpdate(KWChatsTableViewCell& cell,
                                       const std::shared_ptr<KWChatVM>& chat) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWChatElement>(chatVM_, listContext_);
  }

 private:
  std::shared_ptr<KWChatVM> chatVM_;
  KWScreenContext listContext_;
  std::weak_ptr<KWChatElementDelegate> delegate_;
};

}  // namespace tolvan
