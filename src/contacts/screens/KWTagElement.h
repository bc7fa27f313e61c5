#pragma once
// The category rows of the contact lists: one buddy tag ("Name (count)",
// or the text a builder sets in its place) and the category of all buddies
// ("ky_all_user_count" with the number of its rows). Their children are the
// rows of the users. Each keeps its expansion across rebuilds by its
// identifier: the tag id, and 0 for all buddies.

#include <memory>
#include <optional>
#include <string>

#include "ui/elements/RZElement.h"

namespace tolvan {

class KWTagVM;

// What both category rows share: a category header cell named after the row.
class KWCategoryRowElement : public RZElement {
 public:
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The row's name as worded in `in` (the table it is drawn in; outside one,
  // as the app words it).
  virtual std::string displayName(const platform::ui::View* in) const = 0;
  std::string displayName() const { return displayName(nullptr); }
};

class KWTagElement : public KWCategoryRowElement {
 public:
  static std::shared_ptr<KWTagElement> create(std::shared_ptr<KWTagVM> tag);
  std::string className() const override { return "KWTagElement"; }

  const std::shared_ptr<KWTagVM>& tag() const { return tag_; }
  // Also the row's identifier (the tag id).
  void setTag(std::shared_ptr<KWTagVM> tag);
  // The set text, else "<name> (<count of tagged users>)".
  using KWCategoryRowElement::displayName;
  std::string displayName(const platform::ui::View* in) const override;
  void setDisplayName(std::optional<std::string> name) { displayName_ = std::move(name); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWTagElement>(); }

 private:
  std::shared_ptr<KWTagVM> tag_;
  std::optional<std::string> displayName_;
};

class KWAllUserTagElement : public KWCategoryRowElement {
 public:
  static constexpr const char* kIdentifier = "0";

  KWAllUserTagElement() { setKey(kIdentifier); }
  std::string className() const override { return "KWAllUserTagElement"; }
  using KWCategoryRowElement::displayName;
  std::string displayName(const platform::ui::View* in) const override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWAllUserTagElement>(); }
};

}  // namespace tolvan
