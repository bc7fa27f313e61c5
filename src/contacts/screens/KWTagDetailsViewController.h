#pragma once
// One tag: its name (renamed on a screen of its own; a name equal to one of
// the user's tags is refused), its members by name (opened as profiles,
// changed with the contact picker) and the button that deletes it after a
// confirmation. A tag deleted elsewhere while shown is announced once and
// the screen leaves; the deletion this screen makes announces itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactSelectProtocol.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class KWEditableTextViewController;
class KWTagVM;
class KWUserVM;
class RZRootElement;

class KWTagDetailsViewController : public KWElementsViewController, public KWContactSelectProtocol {
 public:
  static constexpr const char* kDeleteButtonID = "tag.delete";
  static constexpr const char* kMembersButtonID = "tag.members";
  static constexpr double kButtonInset = 15;

  explicit KWTagDetailsViewController(KWScreenContext context);
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWTagDetailsViewController"; }

  const std::shared_ptr<KWTagVM>& tag() const { return tag_; }
  void setTag(std::shared_ptr<KWTagVM> tag);
  const std::vector<std::shared_ptr<KWUserVM>>& taggedUserArr() const { return taggedUserArr_; }
  const std::shared_ptr<platform::ui::Button>& deleteTagButton() const { return deleteTagButton_; }
  bool selfDelete() const { return selfDelete_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The table above the delete button, 15 from the sides and the bottom.
  void configureConstraints();

  void didSelectEditName(RZElement& element);
  void didSelectEditMembers();
  void didTapDeleteTag();
  void didTapContactRow(RZElement& element);
  void contactSelectViewControllerDidTapDone(KWContactsSelectViewController& picker,
                                             const std::vector<uint64_t>& userIDs) override;
  std::shared_ptr<KWEditableTextViewController> lastEditor() const { return lastEditor_.lock(); }

 private:
  void readMembers();
  void buildDetailElements(RZRootElement& root);
  void popBackHere();
  void subscribeToChanges();

  KWScreenContext context_;
  std::shared_ptr<KWTagVM> tag_;
  std::vector<std::shared_ptr<KWUserVM>> taggedUserArr_;
  KWUserVMMap taggedUserMap_;
  std::shared_ptr<platform::ui::Button> deleteTagButton_;
  bool selfDelete_ = false;
  std::weak_ptr<KWEditableTextViewController> lastEditor_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
