#pragma once
// A row of one user inside an expandable category (all buddies, a tag): the
// base of the buddy row and of the picker's selectable row.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"

namespace tolvan {

class KWUserVM;

class KWContactCategoryContentElement : public RZElement {
 public:
  std::string className() const override { return "KWContactCategoryContentElement"; }
  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user) { user_ = std::move(user); }
  virtual bool isActive() const { return false; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWContactCategoryContentElement>();
  }

 private:
  std::shared_ptr<KWUserVM> user_;
};

}  // namespace tolvan
