/*
 * Holds one comment while it is written: text with mentions, at most one picture, and the limits,
 * draft id and send block from the options. updateWithOpts() arms the bar for a target by
 * resetting the content and then reading the stored draft, and the destructor saves what is left.
 * Answers of lookups and pickers are compared with armGeneration_ or imageGeneration_, so one
 * meant for an earlier target or picture is dropped. After a change of content, updateWordCount()
 * and updateBottomEnabledElems() bring the counter, the hint and the buttons back in step.
 */
#include "comments/compose/KWCommentInputBar.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "comments/KWCommentManager.h"
#include "comments/compose/KWCommentComposerText.h"
#include "hub/KWClientStream.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "rx/ProducerBridge.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeInput.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWAlertViewController.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::TextAttributes;
using platform::ui::TextRange;

namespace {

const Color kReplyTagColor = Color::fromRGBHex(0x0086FF);
const Color kMentionColor = Color::fromRGBHex(0x50667F);

// An empty selection behind the last character, which puts the caret at the end of the text.
TextRange endOf(const AttributedString& text) {
  return {text.length(), 0};
}

}  // namespace

std::shared_ptr<KWCommentInputBar> KWCommentInputBar::create(
    KWScreenContext context, KWCommentCreateOptsPtr opts, std::weak_ptr<KWCommentInputBarDelegate> delegate,
    bool showPictureOption) {
  // Construction takes two steps because build() hands out weak and shared pointers to the bar,
  // and these exist only once a shared_ptr owns it. A bar made without build() has no views, and
  // most methods would use null pointers.
  auto bar = std::make_shared<KWCommentInputBar>(std::move(context), std::move(opts), std::move(delegate),
                                                 showPictureOption);
  bar->build(showPictureOption);
  return bar;
}

KWCommentInputBar::KWCommentInputBar(KWScreenContext context, KWCommentCreateOptsPtr opts,
                                     std::weak_ptr<KWCommentInputBarDelegate> delegate, bool)
    : context_(std::move(context)), opts_(std::move(opts)), delegate_(std::move(delegate)) {
  // The pickers and the alert for empty text call through services_ directly, so the context has
  // to provide this port.
  services_ = context_.port<KWCommentComposeServices>();
}

// currentDraft() reads textView_ and selectedImage_, which are still alive here because members
// are destroyed after this body. Without options, a draft id or a manager there is nowhere to save
// to, and the text is lost.
KWCommentInputBar::~KWCommentInputBar() {
  // What was written stays as the draft (the manager drops an empty one).
  if (opts_ && opts_->draftID)
    if (auto m = manager()) m->saveCommentDraft(currentDraft());
}

// Looked up at each call because the context does not promise a living hub. The result can be
// null, so callers check it.
std::shared_ptr<KWCommentManager> KWCommentInputBar::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWCommentManager>() : nullptr;
}

KWTextViewOpts KWCommentInputBar::textViewOptsFor(const KWCommentCreateOptsPtr& opts) const {
  KWTextViewOpts o;
  o.scrollEnabled = true;
  // Without options the maximum is 0, the same value updateWordCount() hands to the counter.
  o.maxLengthInChars = opts ? opts->maxWordLimit : 0;
  o.defaultAttributes = defaultAttributes();
  return o;
}

// The order matters: the text view and bottom bar must exist before the count and the buttons are
// updated, and the divider as well before configureTheme() colours it.
void KWCommentInputBar::build(bool showPictureOption) {
  auto weak = platform::weakSelf(this);
  textViewContainer_ = std::make_shared<platform::ui::View>();
  textViewContainer_->layer()->setBorderWidth(KWTheme::pixel());
  textViewContainer_->layer()->setCornerRadius(2);
  textViewContainer_->setClipsToBounds(true);
  addSubview(textViewContainer_);

  imagePreview_ = KWForumCreateImagePreview::initWithDelegate(weak);
  imagePreview_->setHideEdit(true);
  imagePreview_->setDeleteCornerRadius(2.5);
  imagePreview_->setHidden(true);
  imagePreview_->setAccessibilityIdentifier("KWCommentInputBar.preview");
  textViewContainer_->addSubview(imagePreview_);

  placeholder_ = std::make_shared<platform::ui::Label>();
  placeholder_->setText(kwPhraseOf(this, kPlaceholderKey));
  placeholder_->setBackgroundColor(Color::clear());
  placeholder_->setFont(KWTheme::fontOfSizeFor320(13, 14, 14));
  textViewContainer_->addSubview(placeholder_);

  textView_ = KWTextView::create(textViewOptsFor(opts_), 60);
  textView_->setDelegate(weak);
  // The text view is added after the placeholder and lies over it, so it and its inner view must
  // both be clear for the hint to show through.
  textView_->setBackgroundColor(Color::clear());
  textView_->uiTextView()->setBackgroundColor(Color::clear());
  textView_->setAccessibilityIdentifier("KWCommentInputBar.text");
  textViewContainer_->addSubview(textView_);

  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  if (showPictureOption) config->elements.push_back(KWContentCreateBottomBarElementTypePicture);
  config->elements.push_back(KWContentCreateBottomBarElementTypeTag);
  bottomBar_ = KWContentCreateBottomBar::create(config, weak);
  bottomBar_->setHideTopDivider(true);

  updateWordCount();
  updateBottomEnabledElems();
  addSubview(bottomBar_);
  divider_ = std::make_shared<platform::ui::View>();
  addSubview(divider_);

  // Registered once the views exist, since configureTheme() touches them without null checks. The
  // direct call after it gives the bar its first colours.
  kwRegisterThemeable(this, platform::sharedSelf(this));
  configureTheme();
  setNeedsLayout();

  // When the draft this bar is armed with gets deleted, the bar is disarmed: text and picture are
  // emptied and opts_ becomes null, so the destructor will not store the deleted draft again.
  // Deletions of other drafts are ignored.
  if (auto m = manager())
    m->didDeleteCommentDraft().subscribe(lifetime_, [weak](const KWCommentDraftID& id) {
      auto self = weak.lock();
      if (self && self->opts_ && self->opts_->draftID && *self->opts_->draftID == id)
        self->updateWithOpts(nullptr);
    });
}

TextAttributes KWCommentInputBar::defaultAttributes() const {
  return kwCommentComposerDefaultAttributes();
}

TextAttributes KWCommentInputBar::tagAttributes() const {
  TextAttributes attributes;
  attributes.font = KWTheme::fontOfSize(17);
  attributes.foregroundColor = kMentionColor;
  return attributes;
}

// --- re-arming -----------------------------------------------------------------

void KWCommentInputBar::updateWithOpts(KWCommentCreateOptsPtr opts) {
  // The content of the previous target is not saved here; a caller who wants to keep it must take
  // currentDraft() before arming the bar again.
  opts_ = std::move(opts);
  const uint64_t generation = ++armGeneration_;
  typedSinceArm_ = false;
  // Gives up a draft lookup that is still running for the previous target. The generation check in
  // the callback covers the same case a second time.
  draftLookup_.reset();
  setSelectedImage(std::nullopt);
  const KWTextViewOpts textOpts = textViewOptsFor(opts_);
  auto m = manager();
  // Without a draft id the bar starts empty, and a reply tag in the options is not shown. Passing
  // null options is how the bar is cleared.
  if (!opts_ || !opts_->draftID || !m) {
    setText(AttributedString());
    textView_->updateWithOpts(textOpts);
    updateWordCount();
    updateBottomEnabledElems();
    return;
  }
  // Until the draft is read the bar starts from the reply tag; the draft replaces it
  // only while the user has not typed.
  auto start = [this] {
    return opts_->replyTag ? kwCommentComposerReplyTagText(*opts_->replyTag, kReplyTagColor)
                           : AttributedString();
  };
  textView_->updateWithOpts(textOpts);
  const AttributedString initial = start();
  setText(initial);
  updateWordCount();
  updateBottomEnabledElems();

  auto weak = platform::weakSelf(this);
  draftLookup_ = std::make_unique<platform::Lifetime>();
  m->retreiveCommentDraftForDraftID(opts_->draftID)
      .subscribe(*draftLookup_, [weak, generation](const std::optional<KWCommentDraft>& draft) {
        auto self = weak.lock();
        // If the user types a letter before the draft is read, typedSinceArm_ is set and the draft
        // is ignored, so the reply tag and the letter stay. With no stored draft the starting text
        // stays as well.
        if (!self || generation != self->armGeneration_ || self->typedSinceArm_ || !draft) return;
        self->setText(draft->draft);
        self->setSelectedImage(draft->selectedImage);
        self->updateWordCount();
        self->updateBottomEnabledElems();
      });
}

// --- text ------------------------------------------------------------------------

void KWCommentInputBar::setText(const AttributedString& text) {
  // Marks the change as the bar's own. If the text view reports it during the call,
  // textViewDidChangeText() would otherwise take it for typing, and the stored draft could no
  // longer replace the starting text.
  applying_ = true;
  textView_->setAttributedText(text, endOf(text), true);
  applying_ = false;
}

std::optional<KWCommentDraft> KWCommentInputBar::currentDraft() const {
  if (!opts_ || !opts_->draftID) return std::nullopt;
  KWCommentDraft draft(*opts_->draftID);
  // The attributed text is stored, not the plain string, so the attributes on mentions and the
  // reply tag are kept with it.
  draft.draft = textView_->attributedText();
  draft.selectedImage = selectedImage_;
  return draft;
}

// The text to send, the tagged users and the parameters are worked out from the attributed text at
// each call, so there is no second copy to keep in step with typing.
std::string KWCommentInputBar::textToSend() const {
  return kwCommentComposerTextToSend(textView_->attributedText());
}

std::vector<KWCommentTemplateUser> KWCommentInputBar::taggedUsers() const {
  return kwCommentComposerTaggedUsers(textView_->attributedText());
}

KWCommentCreateParams KWCommentInputBar::params() const {
  return kwCommentComposerParams(textView_->attributedText(), selectedImage_);
}

void KWCommentInputBar::updatePlaceholder() {
  placeholder_->setHidden(!textView_->attributedText().empty());
}

void KWCommentInputBar::updateWordCount() {
  const uint64_t n = kwCommentComposerCount(textView_->attributedText());
  updatePlaceholder();
  const uint64_t limit = opts_ ? opts_->maxWordLimit : 0;
  // Without options at least one counted character is needed, so a cleared bar cannot send.
  // Options with a minimum of 0 do enable the button on empty text; the check in
  // contentCreateBottomBarDidTapSend() then catches it.
  const uint64_t minimum = opts_ ? opts_->minWordLimit : 1;
  bottomBar_->updateWordCount(n, limit);
  bottomBar_->updateSendEnabled(n >= minimum);
}

void KWCommentInputBar::updateBottomEnabledElems() {
  bottomBar_->setEnabled(taggedUsers().size() < kMaxMentions, KWContentCreateBottomBarElementTypeTag);
  // The bar carries one picture, so its button stays off until that picture is deleted.
  bottomBar_->setEnabled(!selectedImage_.has_value(), KWContentCreateBottomBarElementTypePicture);
}

void KWCommentInputBar::textViewDidChangeText(KWTextView&) {
  // Only changes from outside setText() count as typing.
  if (!applying_) typedSinceArm_ = true;
  updateWordCount();
  updateBottomEnabledElems();
}

void KWCommentInputBar::textViewDidChangeContentWithPrediction(KWTextView& view) {
  // Predicted text is not yet part of the attributed text, so updatePlaceholder() alone would
  // leave the hint showing beneath it.
  placeholder_->setHidden(!view.predictedText().empty() || !view.attributedText().empty());
}

// Focus belongs to the inner text view; these three pass it on so that the owner can treat the bar
// itself as the input.
bool KWCommentInputBar::isFirstResponder() const {
  return textView_->isFirstResponder();
}
bool KWCommentInputBar::becomeFirstResponder() {
  return textView_->becomeFirstResponder();
}
bool KWCommentInputBar::resignFirstResponder() {
  return textView_->resignFirstResponder();
}

// --- mentions --------------------------------------------------------------------

void KWCommentInputBar::didTapAddTag() {
  const auto tagged = taggedUsers();
  // With a maximum of 3 and one user already tagged, the picker is opened for 2 more and is given
  // the tagged id as well.
  const uint64_t maxTags = opts_ ? opts_->maxTags : 3;
  if (tagged.size() >= maxTags) return;
  std::vector<uint64_t> ids;
  for (const auto& user : tagged) ids.push_back(user.userID);
  auto weak = platform::weakSelf(this);
  const uint64_t generation = armGeneration_;
  services_->presentContactSelect(static_cast<int64_t>(maxTags - tagged.size()), ids, 1)
      .subscribe(lifetime_, [weak, generation](const std::vector<uint64_t>& picked) {
        auto self = weak.lock();
        // A pick made after the bar was armed for another target must not put mentions into the
        // new text.
        if (!self || generation != self->armGeneration_ || picked.empty()) return;
        self->didAddUserTags(self->services_->usersForIDs(picked));
      });
}

void KWCommentInputBar::didAddUserTags(const std::vector<KWCommentMentionUser>& users) {
  if (users.empty()) return;
  AttributedString text = textView_->attributedText();
  TextRange selection = textView_->selectedRange();
  // The selection is cut to the text before use. In a text of length 10, a selection at 8 with
  // length 5 becomes 8 with length 2, and because the start is limited first, the subtraction
  // cannot wrap below zero.
  uint32_t at = std::min(selection.location, text.length());
  TextRange replace{at, std::min(selection.length, text.length() - at)};
  // The first mention replaces the selection and each later one goes in right behind the one
  // before. With a selection at 4 and mentions of length 5 and 6, the insertion point moves to 9
  // and then to 15, where the caret ends up.
  for (const auto& user : users) {
    const AttributedString mention = kwCommentComposerMention(user, tagAttributes());
    text.replace(replace, mention);
    at = replace.location + mention.length();
    replace = {at, 0};
  }
  textView_->setAttributedText(text, {at, 0}, false);
  updateWordCount();
  updateBottomEnabledElems();
}

// --- picture ---------------------------------------------------------------------

void KWCommentInputBar::didTapAddPicture() {
  if (selectedImage_) return;
  KWCameraImageSelectOpts opts;
  opts.limit = 1;
  opts.resourceType = 0;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = armGeneration_;
  services_->presentImageSelect(opts).subscribe(
      lifetime_, [weak, generation](const std::vector<KWImageOrAsset>& items) {
        auto self = weak.lock();
        // An empty list means nothing was picked, and front() must not be called on it.
        if (!self || generation != self->armGeneration_ || items.empty()) return;
        self->setSelectedImage(items.front());
        self->updateBottomEnabledElems();
      });
}

// Does not touch the picture button: a caller that adds or removes a picture calls
// updateBottomEnabledElems() afterwards.
void KWCommentInputBar::setSelectedImage(std::optional<KWImageOrAsset> image) {
  selectedImage_ = std::move(image);
  // Counted up on removal too, so a thumbnail still loading for a deleted picture is not shown
  // when it arrives.
  const uint64_t generation = ++imageGeneration_;
  if (selectedImage_) {
    imagePreview_->setHidden(false);
    auto weak = platform::weakSelf(this);
    auto apply = [weak, generation](const std::shared_ptr<platform::ui::Image>& thumb) {
      auto self = weak.lock();
      if (!self || generation != self->imageGeneration_) return;
      self->imagePreview_->setPreviewImages({thumb}, 1, true);
    };
    // A picture already in memory is shown at once; otherwise the first thumbnail delivered is
    // used, and the preview keeps its place until then.
    if (selectedImage_->image()) {
      apply(selectedImage_->image());
    } else if (auto producer = selectedImage_->highQualityThumb()) {
      rx::toSignal(*producer).take(1).subscribe(lifetime_, apply);
    }
  } else {
    imagePreview_->setHidden(true);
  }
  // The text gets narrower with a picture and wider without one, so a new layout is needed either
  // way.
  setNeedsLayout();
}

void KWCommentInputBar::forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) {
  if (!selectedImage_) return;
  auto producer = selectedImage_->fullResolutionImage();
  if (!producer) return;
  auto weak = platform::weakSelf(this);
  // Taken at the tap and checked after loading and again after editing. If the picture was
  // replaced or deleted meanwhile, the edited image is dropped and does not bring the old one
  // back.
  const uint64_t generation = imageGeneration_;
  rx::toSignal(*producer).take(1).subscribe(
      lifetime_, [weak, generation](const std::shared_ptr<platform::ui::Image>& full) {
        auto self = weak.lock();
        if (!self || !full || generation != self->imageGeneration_) return;
        self->services_->navigateToImageEditor(full).subscribe(
            self->lifetime_, [weak, generation](const std::shared_ptr<platform::ui::Image>& edited) {
              auto me = weak.lock();
              if (!me || !edited || generation != me->imageGeneration_) return;
              me->setSelectedImage(KWImageOrAsset::withImage(edited));
            });
      });
}

void KWCommentInputBar::forumCreateImagePreviewDidTapDelete(KWForumCreateImagePreview&) {
  setSelectedImage(std::nullopt);
  updateBottomEnabledElems();
}

// --- sending ---------------------------------------------------------------------

void KWCommentInputBar::contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t type) {
  if (type == KWContentCreateBottomBarElementTypeTag) didTapAddTag();
  if (type == KWContentCreateBottomBarElementTypePicture) didTapAddPicture();
}

void KWCommentInputBar::contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) {
  // The check looks at the text alone, so a picture without text gets the error alert as well.
  if (textToSend().empty()) {
    auto* presenter = services_->frontMostPresentedViewController();
    if (presenter) {
      auto alert =
          KWAlertViewController::alertWithErrorMessage(kwPhraseOf(this, "ky_edit_error_empty_input"));
      alert->addOkButtonOnTap([] {});
      presenter->presentViewController(alert, true);
    }
    return;
  }
  // The keyboard goes down even when there is no send block to call.
  textView_->resignFirstResponder();
  if (!opts_ || !opts_->sendBlock) return;
  // Stays null when the delegate is gone or offers no view, so the send block has to cope with a
  // null view.
  std::shared_ptr<platform::ui::View> view;
  if (auto d = delegate_.lock()) view = d->commentInputNeedsPresentorView(*this);
  // The block may re-arm the bar; it gets its own copy of the options.
  auto opts = opts_;
  // The text stays in the bar after this call, so a failed send loses nothing. It is emptied when
  // the bar is armed again, for instance after its draft is deleted.
  opts->sendBlock(view, params());
}

// --- look ------------------------------------------------------------------------

void KWCommentInputBar::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& common = theme->common();
  setBackgroundColor(common->bgColor());
  textViewContainer_->setBackgroundColor(theme->input()->colorInputBG());
  textViewContainer_->layer()->setBorderColor(theme->input()->colorInputBorder());
  placeholder_->setTextColor(common->primaryLighterTextColor());
  divider_->setBackgroundColor(theme->popover()->cellSeparatorColor());
  // Works on a copy, so the config the bottom bar is using does not change until setConfig() swaps
  // it.
  auto config = std::make_shared<KWContentCreateBottomBarConfig>(*bottomBar_->config());
  config->setColorBackground(common->bgColor());
  bottomBar_->setConfig(config);
  // A new config brings new, enabled buttons.
  updateWordCount();
  updateBottomEnabledElems();
  // Typed text follows the theme's colour.
  KWTextViewOpts opts = textView_->opts();
  opts.defaultAttributes = defaultAttributes();
  textView_->updateWithOpts(opts);
}

void KWCommentInputBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double w = b.width();
  divider_->setFrame({0, 0, w, KWTheme::pixel()});
  bottomBar_->setFrame({0, b.height() - kBottomBarHeight, w, kBottomBarHeight});
  const double boxBottom = b.height() - kBottomBarHeight;
  // The box sits right above the bottom bar with 12 points on either side: a width of 375 gives
  // 351. Its height is fixed, so extra height of the bar ends up above it.
  textViewContainer_->setFrame({12, boxBottom - kBoxHeight, std::max(0.0, w - 24), kBoxHeight});
  const double cw = textViewContainer_->bounds().width();
  const double side = kBoxHeight - 6;
  // Without a picture the preview becomes a strip of width 0 at the right edge, so the text width
  // below follows from its x in both cases. In a box of 351 that is 341 for the right edge of the
  // text and 331 for its width.
  if (selectedImage_)
    imagePreview_->setFrame({cw - 3 - side, 3, side, side});
  else
    imagePreview_->setFrame({cw, 3, 0, side});
  const double textRight = imagePreview_->frame().x() - 10;
  textView_->setFrame({10, 10, std::max(0.0, textRight - 10), kBoxHeight - 20});
  const auto fit = placeholder_->sizeThatFits({textView_->frame().width(), kBoxHeight});
  // The hint starts at the same point as the text view and is never wider than it, so it does not
  // run under the picture.
  placeholder_->setFrame({10, 10, std::min(fit.width, textView_->frame().width()), fit.height});
}

}  // namespace tolvan
