/*
 * Shows a chat's picture elements as pages of a paged scroller and acts on the page on screen.
 * setMessageElement stores the tapped element and the whole list, and the scroller then asks for
 * views and has them filled by page number, which is also the index into messageArr_. The sheet's
 * save and forward actions look up the current page again when they run. Callbacks that reach back
 * into the viewer hold it weakly, so a closed viewer ignores them.
 */
#include "chat/screens/KWMessageFullImageViewController.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"

#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWChatPhotos.h"
#include "chat/screens/KWMessageImageIndividualView.h"
#include "chat/screens/KWMessagePictures.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

KWMessageFullImageViewController::KWMessageFullImageViewController(KWScreenContext context)
    : KWChatScreenPorts(context), context_(std::move(context)) {}

void KWMessageFullImageViewController::setMessageElement(ElementPtr element, std::vector<ElementPtr> all) {
  messageElementVM_ = std::move(element);
  messageArr_ = std::move(all);
  // The items are placeholders and only their number counts, one per element;
  // configureScrollItemAtIndex reads the element itself from messageArr_. That is why messageArr_
  // is assigned first.
  setPagedScrollItems(std::vector<std::any>(messageArr_.size(), std::any(0)));
  if (auto page = openingPage()) scrollToPage(*page, false);
  refresh();
}

// Compares ids and not pointers, so a different view model of the same element still matches. Both
// parts are needed: two pictures in one message share the message id and differ only in element
// index, for example 0 and 1.
std::optional<uint64_t> KWMessageFullImageViewController::openingPage() const {
  if (!messageElementVM_ || !messageElementVM_->messageVM()) return std::nullopt;
  const auto& id = messageElementVM_->messageVM()->messageID();
  for (size_t i = 0; i < messageArr_.size(); ++i) {
    const auto& e = messageArr_[i];
    if (e && e->messageVM() && e->messageVM()->messageID() == id &&
        e->msgElemIndex() == messageElementVM_->msgElemIndex())
      return i;
  }
  return std::nullopt;
}

void KWMessageFullImageViewController::viewDidLoad() {
  KWPagedScrollViewController::viewDidLoad();
  // Repeats the scroll of setMessageElement, which can be called before the view has loaded.
  if (auto page = openingPage()) scrollToPage(*page, false);
  auto weak = platform::weakSelf(this);
  navigationItem().setRightBarButtonItem(KWBarButtonItem::barButtonItemImageMore(
      weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapMore();
      },
      2));
  auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
  press->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    // A long press reports further states as it goes on and ends; reacting to Began alone gives
    // one sheet per press.
    if (self && g.state() == platform::ui::GestureRecognizer::State::Began) self->didTapMore();
  });
  view()->addGestureRecognizer(press);
}

// Reuses a pooled page when there is one, else makes a page the size of the scroller, or of zero
// size while there is no scroller. A reused page still carries its old element until
// configureScrollItemAtIndex replaces it.
std::shared_ptr<KWZoomScrollView> KWMessageFullImageViewController::dequeueResultsView() {
  // The pool only ever holds pages made here.
  if (!recycledResultsView().empty()) return KWPagedScrollViewController::dequeueResultsView();
  return KWMessageImageIndividualView::create(
      pagedScrollView() ? pagedScrollView()->bounds() : platform::ui::Rect{},
      listContext_.port<KWMessagePictures>());
}

void KWMessageFullImageViewController::configureScrollItemAtIndex(uint64_t page, KWZoomScrollView& view) {
  auto* pageView = dynamic_cast<KWMessageImageIndividualView*>(&view);
  if (pageView && page < messageArr_.size()) pageView->setMessageElementVM(messageArr_[page]);
}

uint32_t KWMessageFullImageViewController::supportedInterfaceOrientations() const {
  return platform::ui::InterfaceOrientationMaskAll;
}

// Null when the scroller holds no view for the current page, so callers must check before use.
KWMessageImageIndividualView* KWMessageFullImageViewController::currentPageView() const {
  auto it = imageViews().find(currentPage());
  return it == imageViews().end() ? nullptr : dynamic_cast<KWMessageImageIndividualView*>(it->second.get());
}

std::shared_ptr<KWActionViewController> KWMessageFullImageViewController::didTapMore() {
  auto sheet = KWActionViewController::create();
  auto* page = currentPageView();
  if (page && page->image()) {
    auto weak = platform::weakSelf(this);
    sheet->addButtonWithTitle(kwPhraseOf(context_, "ky_action_photos_save_phone"), [weak] {
      if (auto self = weak.lock()) self->saveImage();
    });
    sheet->addButtonWithTitle(kwPhraseOf(context_, "ky_label_forward"), [weak] {
      if (auto self = weak.lock()) self->forwardCurrentPage();
    });
  }
  sheet->addCancel();
  presentViewController(sheet, true);
  return sheet;
}

void KWMessageFullImageViewController::saveImage() {
  auto* page = currentPageView();
  auto album = photoAlbum();
  // All checks come before the loading box, because only the album's answer follows it up with a
  // success or error message.
  if (!page || !page->image() || !album) return;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  album->saveImageToPhotos(page->image(), [weak](bool ok) {
    auto self = weak.lock();
    if (!self) return;
    if (ok)
      hudShowSuccessInView(*self->view(), kwPhraseOf(self->context_, "hud_saved_to_phone"));
    else
      hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "hud_failed_to_save_image"));
  });
}

void KWMessageFullImageViewController::forwardCurrentPage() {
  // Guards an empty list and a null entry, since the page number alone does not prove there is an
  // element.
  if (currentPage() >= messageArr_.size() || !messageArr_[currentPage()]) return;
  // The page on screen is forwarded, not the one the viewer opened at.
  const KWMessageElement element = messageArr_[currentPage()]->messageElement();
  auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(context_);
  // The element is captured by value, so the picker forwards the picture chosen here even if the
  // viewer moves to another page meanwhile. The subscription is tied to lifetime_, and a null chat
  // is ignored.
  picker->onChatSelect().subscribe(
      lifetime_, [element, navigation = navigation()](const std::shared_ptr<KWChatVM>& chat) {
        if (chat && navigation) navigation->openChatWithForwardedElement(chat, element);
      });
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

}  // namespace tolvan
