#pragma once
// The full-screen picture viewer of a chat: one zoomable page per picture
// message of the chat, opened at the tapped picture (the first page whose
// message id and element index match it; the first page when none does).
// The "more" button or a long press offers to save the page's picture to
// the photo library or forward its message; a page still loading offers
// only cancel.

#include <memory>
#include <optional>
#include <vector>

#include "chat/screens/KWChatScreenPorts.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/views/KWPagedScrollViewController.h"

namespace tolvan {

class KWActionViewController;
class KWMessageElementVM;
class KWMessageImageIndividualView;

class KWMessageFullImageViewController : public KWPagedScrollViewController, private KWChatScreenPorts {
 public:
  // The chat's ports come from the context's hub (KWChatScreenPorts).
  explicit KWMessageFullImageViewController(KWScreenContext context);
  using ElementPtr = std::shared_ptr<KWMessageElementVM>;

  std::string className() const override { return "KWMessageFullImageViewController"; }

  void setMessageElement(ElementPtr element, std::vector<ElementPtr> all);
  const ElementPtr& messageElementVM() const { return messageElementVM_; }
  const std::vector<ElementPtr>& messageArr() const { return messageArr_; }
  // The index of the tapped element among the pages, none when it is not one.
  std::optional<uint64_t> openingPage() const;

  void viewDidLoad() override;
  std::shared_ptr<KWZoomScrollView> dequeueResultsView() override;
  void configureScrollItemAtIndex(uint64_t page, KWZoomScrollView& view) override;
  uint32_t supportedInterfaceOrientations() const override;

  // The sheet of the current page (save and forward when it has a picture).
  std::shared_ptr<KWActionViewController> didTapMore();
  void saveImage();
  void forwardCurrentPage();
  KWMessageImageIndividualView* currentPageView() const;

 private:
  KWScreenContext context_;
  ElementPtr messageElementVM_;
  std::vector<ElementPtr> messageArr_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
