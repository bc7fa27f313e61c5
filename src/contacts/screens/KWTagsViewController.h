#pragma once
// The list of the user's tags ("Name (count)", by name) under the create-tag
// row; a tag opens its details. Follows tag changes and deletions.

#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class KWTagVM;
class RZRootElement;

class KWTagsViewController : public KWElementsViewController {
 public:
  explicit KWTagsViewController(KWScreenContext context);
  std::string className() const override { return "KWTagsViewController"; }

  void viewDidLoad() override;
  void didSelectTag(const std::shared_ptr<KWTagVM>& tag);
  void didSelectAddTag(RZElement& element);
  const std::vector<std::shared_ptr<KWTagVM>>& tagArr() const { return tagArr_; }

 private:
  void loadTags();
  void buildTagElements(RZRootElement& root);

  KWScreenContext context_;
  std::vector<std::shared_ptr<KWTagVM>> tagArr_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
