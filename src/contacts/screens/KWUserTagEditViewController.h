#pragma once
// The tags of one buddy as a checklist under the create-tag row. Done saves
// what changed (and leaves); back with unsaved changes asks first. Tags
// created or deleted meanwhile join or leave the list.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWBarButtonItem;
class KWClientStream;
class KWTagVM;
class KWUserVM;
class RZRootElement;

class KWUserTagEditViewController : public KWElementsViewController {
 public:
  static constexpr const char* kDoneButtonID = "userTags.done";

  explicit KWUserTagEditViewController(KWScreenContext context);
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWUserTagEditViewController"; }

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user);
  void didTapOnTag(const std::shared_ptr<KWTagVM>& tag);
  void didSelectAddTag(RZElement& element);
  void didTapDone();
  // In place of the base screen's back action: asks first when the choice
  // was changed.
  void didTapBackButton();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  const std::set<uint64_t>& selectedTags() const { return selectedTags_; }
  const std::set<uint64_t>& initialTags() const { return initialTags_; }
  const std::shared_ptr<KWBarButtonItem>& doneButton() const { return doneButton_; }
  bool hasChanges() const { return selectedTags_ != initialTags_; }

 private:
  void buildTagElements(RZRootElement& root);
  void addTag(const std::shared_ptr<KWTagVM>& tag);

  KWScreenContext context_;
  std::shared_ptr<KWUserVM> user_;
  // The user's tags in list order, and by id.
  std::vector<uint64_t> tagOrder_;
  KWTagVMMap allTags_;
  std::set<uint64_t> initialTags_;
  std::set<uint64_t> selectedTags_;
  std::shared_ptr<KWBarButtonItem> doneButton_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
