// When the editor may send, and the send sequence: the payload is built and
// checked once, a broken rule is an alert; otherwise the request runs under
// the loading indicator, and a failure is an alert that leaves the editor
// with its content (the logic's `didSend` stays open for the retry).
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2ThreadConstants.h"
#include "forumv2/editor/ForumV2EditorText.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/editor/screen/ForumV2EditorViewControllerListener.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TextField.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"
#include "ui/views/ViewHud.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

size_t ForumV2EditorViewController::contentCharacterCount() const {
  if (!contentTextView_) return 0;
  const auto& text = contentTextView_->attributedText();
  if (text.utf16() != countedText_) {
    countedText_ = text.utf16();
    countedCharacters_ = composedCharacterLength(text);
  }
  return countedCharacters_;
}

bool ForumV2EditorViewController::isSendEnabled() const {
  if (!contentTextView_) return false;
  const size_t title = titleTextField_ ? forumV2EditorCharacterCount(titleTextField_->text()) : 0;
  const size_t content = contentCharacterCount();
  const bool contentOK =
      content >= threadConstantsContentMinLength && content <= threadConstantsContentMaxLength;
  const bool hasInline = contentAttachmentCount() > 0;
  const bool titleOK = title >= threadConstantsTitleMinLength;
  switch (mode()) {
    case EditorMode::post:
    case EditorMode::postWithRefer:
      return contentOK || hasInline;
    case EditorMode::thread:
      if (allows(ForumV2AttachmentType::vote)) {
        const size_t options = currentVoteData().options.size();
        return titleOK && options >= threadConstantsVoteMinOptions && contentOK;
      }
      return titleOK && (contentOK || hasInline);
  }
  return false;
}

void ForumV2EditorViewController::updateSendState() {
  if (bottomBar_) bottomBar_->updateSendEnabled(!sending_ && isSendEnabled());
}

void ForumV2EditorViewController::send() {
  if (sending_ || !isViewLoaded()) return;
  auto prepared = logic_->prepareSend(*this);
  if (!prepared) return;
  if (prepared->invalid) {
    auto alert = KWAlertViewController::alertWithErrorMessage(ForumV2PayloadErrorMessage(*prepared->invalid));
    alert->addOkButtonOnTap([] {});
    presentViewController(alert, true);
    return;
  }
  sending_ = true;
  updateSendState();
  hudShowLoadingInViewWithoutTimeout(*view());
  auto weak = platform::weakSelf(this);
  // The port, not the screen: a failure after the screen has gone is still told.
  std::shared_ptr<const ForumV2EditorServices> frontMost = services_;
  auto finished = [weak] {
    auto me = weak.lock();
    if (!me) return;
    me->sending_ = false;
    hudHideInView(*me->view());
    me->updateSendState();
  };
  // The request outlives the screen: the opener closes it on the value, and
  // a failure is still told over whatever is in front then.
  prepared->request
      .start({.failed =
                  [weak, frontMost, finished](const platform::Error& error) {
                    finished();
                    auto alert = KWAlertViewController::alertWithErrorMessage(errorUIMessage(error));
                    alert->addOkButtonOnTap([] {});
                    platform::ui::ViewController* front =
                        frontMost ? frontMost->frontMostPresentedViewController() : nullptr;
                    auto me = weak.lock();
                    if (!front && me) front = me.get();
                    if (auto* screen = dynamic_cast<KWViewController*>(front))
                      screen->presentViewController(alert, true);
                    else if (front)
                      front->presentViewController(alert, true);
                  },
              .completed = finished,
              .interrupted = finished})
      .detach();
}

}  // namespace tolvan
