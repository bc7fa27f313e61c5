/*
 * Takes one line of text and sends it as a reply or a comment. updateWithCommentObjectID sets the
 * default target, and opening a reply lays its options over that until the input is closed or
 * opened for the default again. Both the button and the Return key end in send(), which hands the
 * text to the reply's block if there is one, and otherwise to the comment manager, with the
 * delegate showing and hiding the loading state around the request.
 */
#include "comments/screens/KWCommentsPlainEntryBar.h"

#include "comments/KWCommentError.h"
#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

std::string trimmed(const std::string& text) {
  // Cuts blanks at both ends and keeps inner ones: " hi \n" has begin 1 and end 2, giving "hi".
  // Text of blanks alone comes back empty, which send() takes as nothing to send.
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  const auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::shared_ptr<KWCommentsPlainEntryBar> KWCommentsPlainEntryBar::create(std::weak_ptr<KWClientStream> hub) {
  // Delegate and button target are wired here because they need a shared owner. The button's block
  // holds the bar weakly, since the bar owns the button.
  auto bar = std::make_shared<KWCommentsPlainEntryBar>(std::move(hub));
  bar->textField_->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(bar));
  std::weak_ptr<KWCommentsPlainEntryBar> weak = bar;
  bar->sendButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->send();
  });
  return bar;
}

KWCommentsPlainEntryBar::KWCommentsPlainEntryBar(std::weak_ptr<KWClientStream> hub)
    : hub_(std::move(hub)),
      separator_(std::make_shared<platform::ui::View>()),
      textField_(std::make_shared<platform::ui::TextField>()),
      sendButton_(platform::ui::Button::make()) {
  addSubview(separator_);
  textField_->setPlaceholder(localizedPhraseForKey("ky_comment_input_placeholder"));
  textField_->setFont(KWTheme::fontOfSize(15));
  textField_->setBorderStyle(platform::ui::TextBorderStyle::RoundedRect);
  textField_->setAccessibilityIdentifier("KWCommentsPlainEntryBar.text");
  addSubview(textField_);
  sendButton_->setTitle(localizedPhraseForKey("ky_send"));
  sendButton_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  sendButton_->setAccessibilityIdentifier("KWCommentsPlainEntryBar.send");
  addSubview(sendButton_);
  if (auto theme = currentAppTheme()) {
    setBackgroundColor(theme->common()->bgColor());
    separator_->setBackgroundColor(theme->common()->cellSeparatorColor());
    textField_->setTextColor(theme->common()->primaryTextColor());
    sendButton_->setTitleColor(platform::Color::fromRGBHex(0xEB3737));
  }
}

void KWCommentsPlainEntryBar::updateWithCommentObjectID(const std::string& objectID, std::optional<uint64_t>,
                                                        uint32_t type, const KWCommentPtr& rootComment,
                                                        const std::optional<std::string>&, uint32_t) {
  objectID_ = objectID;
  type_ = type;
  rootComment_ = rootComment;
}

std::optional<KWCommentDraftID> KWCommentsPlainEntryBar::draftID() const {
  // An open reply decides alone: if its options carry no draft ID there is none, with no fallback
  // to the object. Otherwise the ID pairs the object with the root comment in reply mode, or with
  // 0.
  if (replyOpts_) return replyOpts_->draftID;
  if (objectID_.empty()) return std::nullopt;
  return KWCommentDraftID(objectID_, type_ == 1 && rootComment_ ? rootComment_->commentID : 0, 0);
}

std::optional<KWCommentDraft> KWCommentsPlainEntryBar::currentDraft() const {
  auto id = draftID();
  if (!id) return std::nullopt;
  KWCommentDraft draft(*id);
  draft.draft = platform::ui::AttributedString(textField_->text());
  return draft;
}

void KWCommentsPlainEntryBar::toggleCommentInputWithOpts(const KWCommentReplyInputOpts& opts) {
  replyOpts_ = opts;
  // Replaces whatever was typed, with an empty field when there is no tag; the default input below
  // keeps the text.
  textField_->setText(opts.replyTag ? "@" + *opts.replyTag + " " : std::string());
  inputState_ = 1;
  textField_->becomeFirstResponder();
}

void KWCommentsPlainEntryBar::toggleDefaultCommentInput() {
  replyOpts_.reset();
  inputState_ = 1;
  textField_->becomeFirstResponder();
}

void KWCommentsPlainEntryBar::dismissActiveInput() {
  inputState_ = 0;
  textField_->resignFirstResponder();
  textField_->setText("");
  replyOpts_.reset();
}

platform::Color KWCommentsPlainEntryBar::currentBackgroundColor() const {
  return backgroundColor();
}

void KWCommentsPlainEntryBar::textFieldDidBeginEditing(platform::ui::TextField&) {
  // Covers a tap straight into the field, which opens the input without either toggle method.
  inputState_ = 1;
}

bool KWCommentsPlainEntryBar::textFieldShouldReturn(platform::ui::TextField&) {
  send();
  return false;
}

void KWCommentsPlainEntryBar::send() {
  const std::string text = textField_->text();
  std::string body = text;
  if (replyOpts_ && replyOpts_->replyTag) {
    // The tag goes before trimming because it ends in a space. "@Ann hi" becomes "hi", and "@Ann "
    // alone becomes empty and is not sent; trimmed first, it would be "@Ann", miss the prefix and
    // go out as text. A tag the user has edited no longer matches and stays in the body.
    const std::string tag = "@" + *replyOpts_->replyTag + " ";
    if (body.rfind(tag, 0) == 0) body = body.substr(tag.size());
  }
  body = trimmed(body);
  if (body.empty()) return;
  KWCommentCreateParams params;
  params.content = body;
  if (replyOpts_ && replyOpts_->maxWordLimit && params.content.size() > replyOpts_->maxWordLimit) return;
  // The block takes over from here: this path sets no object ID, shows no loading state and leaves
  // the text and the open input as they are. Without a presenter the bar itself is the view handed
  // over.
  if (replyOpts_ && replyOpts_->sendBlock) {
    auto d = delegate.lock();
    auto* presentor = d ? d->commentEntryBarNeedsPresentorView(*this) : nullptr;
    replyOpts_->sendBlock(presentor ? *presentor : static_cast<platform::ui::View&>(*this), params);
    return;
  }
  auto hub = hub_.lock();
  auto comments = hub ? hub->managerComment() : nullptr;
  // Leaves before the loading state is shown, as no answer would come to hide it; the typed text
  // stays.
  if (!comments) return;
  params.objectID = objectID_;
  std::weak_ptr<KWCommentsPlainEntryBar> weak =
      std::static_pointer_cast<KWCommentsPlainEntryBar>(shared_from_this());
  auto clear = [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate.lock()) d->commentEntryBarRequireHideLoading(*self);
    if (auto hub = self->hub_.lock()) {
      // The draft must be cleared before dismissActiveInput, which resets the reply options that
      // draftID() reads.
      if (auto manager = hub->managerComment()) manager->clearDraftForID(self->draftID());
    }
    self->dismissActiveInput();
  };
  // A failure keeps the text and the open input, so the user can send again. The message goes in
  // the superview and is skipped when the bar is in none.
  auto failed = [weak](const platform::Error& error) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate.lock()) d->commentEntryBarRequireHideLoading(*self);
    if (auto* view = self->superview())
      hudShowErrorInView(*view, KWCommentErrorHelper::errorMessageFromError(error));
  };
  if (auto d = delegate.lock()) d->commentEntryBarRequireShowLoading(*this);
  // Reply mode without a root comment falls through to an ordinary comment on the object.
  if (type_ == 1 && rootComment_) {
    comments->requestCreateCommentReplyWithParams(params, rootComment_)
        .subscribe(
            lifetime_, [clear](const KWCommentReplyPtr&) { clear(); }, failed);
  } else {
    comments->requestCreateCommentWithParams(params).subscribe(
        lifetime_, [clear](const rx::Unit&) { clear(); }, failed);
  }
}

void KWCommentsPlainEntryBar::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  separator_->setFrame(Rect{0, 0, b.width(), KWTheme::pixel()});
  const double sendW = 56;
  // At a width of 320 the field is 232 wide and ends at 244, 8 short of the button at 252. Below
  // 88 the width is held at 0 rather than going negative.
  textField_->setFrame(Rect{12, 8, std::max(0.0, b.width() - 12 - 8 - sendW - 12), 34});
  sendButton_->setFrame(Rect{b.width() - 12 - sendW, 8, sendW, 34});
}

}  // namespace tolvan
