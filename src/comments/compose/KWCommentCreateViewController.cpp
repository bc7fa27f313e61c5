/*
 * Runs the full-screen comment composer: a growing text view and a picture preview inside a scroll
 * view, with a button bar that rides on top of the keyboard. The text view's attributed text is
 * the one source for the count, the mentions and the params, so each change of it is followed by a
 * refresh of the bar. The picture lives apart in `selectedImage_`, paired with a generation number
 * that lets late asynchronous answers be recognised and dropped. Pickers, the editor and the
 * observers are subscribed on `lifetime_` and hold the screen weakly. Sending ends in the caller's
 * send block; nothing here posts the comment or closes the screen afterwards.
 */
#include "comments/compose/KWCommentCreateViewController.h"

#include <algorithm>

#include "comments/compose/KWCommentComposerText.h"
#include "hub/KWClientStream.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "rx/ProducerBridge.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWScale.h"
#include "util/KWFileManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::TextAttributes;

namespace {

const Color kTagColor = Color::fromRGBHex(0x0086FF);
constexpr double kBottomBarHeight = 46;
constexpr double kPreviewSide = 130;

TextAttributes commentCreateViewControllerTagAttributes() {
  TextAttributes attributes = kwCommentComposerDefaultAttributes();
  attributes.foregroundColor = kTagColor;
  return attributes;
}

}  // namespace

// A null `opts` is replaced by a default set, so the rest of the class reads `opts_` without
// testing it.
KWCommentCreateViewController::KWCommentCreateViewController(KWScreenContext context,
                                                             KWCommentCreateOptsPtr opts)
    : context_(std::move(context)), opts_(opts ? std::move(opts) : std::make_shared<KWCommentCreateOpts>()) {
  services_ = context_.port<KWCommentComposeServices>();
}

// Makes a fresh config on each call, because configureTheme() hands the bar a new one to change
// its colours.
std::shared_ptr<KWContentCreateBottomBarConfig> KWCommentCreateViewController::barConfig() const {
  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  config->elements = {KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeTag};
  return config;
}

void KWCommentCreateViewController::viewDidLoad() {
  KWCommentsBaseViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  auto root = view();
  navBar()->setTitle(kwPhraseOf(context_, "ky_comment_create"));

  auto& center = platform::NotificationCenter::defaultCenter();
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillShow(n);
                                          }));
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillDisappear(n);
                                          }));

  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  scrollView_->setBackgroundColor(Color::clear());
  root->addSubview(scrollView_);
  bottomBar_ = KWContentCreateBottomBar::create(barConfig(), weak);
  root->addSubview(bottomBar_);

  KWTextViewOpts textOpts;
  textOpts.maxLengthInChars = opts_->maxWordLimit;
  // The text view doesn't scroll by itself: layOut() gives it its full fitting height and the
  // outer scroll view moves text and picture together.
  textOpts.scrollEnabled = false;
  textOpts.defaultAttributes = kwCommentComposerDefaultAttributes();
  textView_ = KWTextView::create(textOpts, 77);
  textView_->setBackgroundColor(Color::clear());
  textView_->uiTextView()->setBackgroundColor(Color::clear());
  textView_->setDelegate(weak);
  textView_->setAccessibilityIdentifier("KWCommentCreateViewController.text");
  scrollView_->addSubview(textView_);

  imagePreview_ = KWForumCreateImagePreview::initWithDelegate(weak);
  imagePreview_->setHidden(true);
  imagePreview_->setAccessibilityIdentifier("KWCommentCreateViewController.preview");
  scrollView_->addSubview(imagePreview_);

  // The text goes in first, since the two updates after it read the count and the mentions from
  // the text view.
  populateTextView();
  updateWordCount();
  updateBottomEnabledElems();

  tapToDismiss_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToDismiss_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized)
      self->textView_->resignFirstResponder();
  });
  // Touches still reach the views underneath, so a tap that lowers the keyboard also works the
  // button or text it lands on.
  tapToDismiss_->setCancelsTouchesInView(false);
  root->addGestureRecognizer(tapToDismiss_);
  layOut();

  // The bottom bar's tutorial, once per user.
  platform::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto hub = self->context_.lockHub();
    auto files = hub ? hub->managerFile() : nullptr;
    // The file's existence is the whole flag, which is why an empty one is written below. Without
    // a hub or a file manager the tutorial is skipped and nothing is recorded.
    if (!files || files->fileExistsInUserDisk(kTutorialFile)) return;
    // The keyboard stays down while the tutorial shows.
    self->textView_->resignFirstResponder();
    self->bottomBar_->addTutorialView();
    files->writeToUserDisk(kTutorialFile, platform::Bytes{});
  });
  configureTheme();
}

void KWCommentCreateViewController::configureTheme() {
  KWCommentsBaseViewController::configureTheme();
  // A theme pass that comes before viewDidLoad() has built the bar has nothing to recolour here.
  if (!bottomBar_) return;
  // A new config takes the new theme's colours (and brings enabled buttons).
  bottomBar_->setConfig(barConfig());
  updateWordCount();
  updateBottomEnabledElems();
}

void KWCommentCreateViewController::viewWillAppear(bool animated) {
  KWCommentsBaseViewController::viewWillAppear(animated);
  auto weak = platform::weakSelf(this);
  navBar()->addBackButton([weak] {
    if (auto self = weak.lock()) self->backTapped();
  });
}

void KWCommentCreateViewController::viewDidAppear(bool animated) {
  KWCommentsBaseViewController::viewDidAppear(animated);
  // Raising the keyboard is left out while the tutorial is up; this pairs with the posted block in
  // viewDidLoad(), which lowers it when the tutorial comes second.
  if (!bottomBar_->isTutorialVisible()) textView_->becomeFirstResponder();
}

void KWCommentCreateViewController::backTapped() {
  auto weak = platform::weakSelf(this);
  auto pop = [weak] {
    auto self = weak.lock();
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  };
  // The test is on the trimmed text without its reply tag, so an untouched reply leaves at once
  // and only typed text or a mention brings up the question.
  if (textToSend().empty()) return pop();
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(context_, "ky_comment_discard_confirm"));
  alert->addCancelButtonOnTap([] {});
  alert->addOkButtonOnTap(pop);
  presentAlert(alert);
}

void KWCommentCreateViewController::presentAlert(const std::shared_ptr<platform::ui::ViewController>& alert) {
  presentViewController(alert, true);
}

// --- text ------------------------------------------------------------------------

void KWCommentCreateViewController::populateTextView() {
  AttributedString text;
  if (opts_->replyTag) text = kwCommentComposerReplyTagText(*opts_->replyTag, kTagColor);
  // An empty range at the end puts the caret behind the reply tag and its space, ready for typing.
  textView_->setAttributedText(text, {text.length(), 0}, true);
}

std::string KWCommentCreateViewController::textToSend() const {
  // Before the view is loaded there is no text view, and the answer is an empty string.
  return textView_ ? kwCommentComposerTextToSend(textView_->attributedText()) : std::string();
}

std::vector<KWCommentTemplateUser> KWCommentCreateViewController::taggedUsers() const {
  return textView_ ? kwCommentComposerTaggedUsers(textView_->attributedText())
                   : std::vector<KWCommentTemplateUser>{};
}

KWCommentCreateParams KWCommentCreateViewController::params() const {
  return kwCommentComposerParams(textView_->attributedText(), selectedImage_);
}

void KWCommentCreateViewController::updateWordCount() {
  // The count includes white space while the text to send is trimmed. With a minimum of 1, a lone
  // space enables Send, and the tap handler then has to test for empty text itself.
  const uint64_t n = kwCommentComposerCount(textView_->attributedText());
  bottomBar_->updateWordCount(n, opts_->maxWordLimit);
  bottomBar_->updateSendEnabled(n >= opts_->minWordLimit);
}

void KWCommentCreateViewController::updateBottomEnabledElems() {
  // Mentions are counted afresh from the text, so deleting one by hand makes the tag button
  // available again.
  bottomBar_->setEnabled(taggedUsers().size() < kMaxTags, KWContentCreateBottomBarElementTypeTag);
  bottomBar_->setEnabled(!selectedImage_, KWContentCreateBottomBarElementTypePicture);
}

void KWCommentCreateViewController::textViewDidChangeText(KWTextView&) {
  updateWordCount();
  updateBottomEnabledElems();
  layOut();
}

void KWCommentCreateViewController::didTapAddTag() {
  const auto tagged = taggedUsers();
  // Also keeps the subtraction below from wrapping, as both sides are unsigned.
  if (tagged.size() >= kMaxTags) return;
  std::vector<uint64_t> ids;
  for (const auto& user : tagged) ids.push_back(user.userID);
  auto weak = platform::weakSelf(this);
  // The picker gets only the places that are left, along with the ids already in the text. With
  // one user tagged, the limit is `kMaxTags` less 1.
  services_->presentContactSelect(static_cast<int64_t>(kMaxTags - tagged.size()), ids, 1)
      .subscribe(lifetime_, [weak](const std::vector<uint64_t>& picked) {
        auto self = weak.lock();
        if (!self || picked.empty()) return;
        self->didAddUserTags(self->services_->usersForIDs(picked));
      });
}

void KWCommentCreateViewController::didAddUserTags(const std::vector<KWCommentMentionUser>& users) {
  if (users.empty()) return;
  AttributedString text = textView_->attributedText();
  const auto selection = textView_->selectedRange();
  // The start is clamped to the text before the length is, so `text.length() - at` can't go below
  // zero.
  uint32_t at = std::min(selection.location, text.length());
  platform::ui::TextRange replace{at, std::min(selection.length, text.length() - at)};
  // The first mention replaces the selection and the others are inserted behind it. With "Hi", the
  // caret at 2 and users "ann" and "bob", "@ann " goes in at 2 and moves `at` to 7, then "@bob "
  // goes in at 7 and leaves the caret at 12.
  for (const auto& user : users) {
    const AttributedString mention =
        kwCommentComposerMention(user, commentCreateViewControllerTagAttributes());
    text.replace(replace, mention);
    at = replace.location + mention.length();
    replace = {at, 0};
  }
  textView_->setAttributedText(text, {at, 0}, false);
  updateWordCount();
  updateBottomEnabledElems();
}

// --- picture ---------------------------------------------------------------------

void KWCommentCreateViewController::setSelectedImage(std::optional<KWImageOrAsset> image) {
  selectedImage_ = std::move(image);
  // Raised on clearing as well as on setting, so a thumbnail or edit still under way for the
  // earlier picture no longer matches and is ignored.
  const uint64_t generation = ++imageGeneration_;
  imagePreview_->setHidden(!selectedImage_);
  if (selectedImage_) {
    auto weak = platform::weakSelf(this);
    auto apply = [weak, generation](const std::shared_ptr<platform::ui::Image>& thumb) {
      auto self = weak.lock();
      if (self && generation == self->imageGeneration_)
        self->imagePreview_->setPreviewImages({thumb}, 1, true);
    };
    // A picture already in memory is shown at once; otherwise the thumbnail arrives through a
    // producer, possibly after the choice has changed, which is what the check in `apply` is for.
    if (selectedImage_->image())
      apply(selectedImage_->image());
    else if (auto producer = selectedImage_->highQualityThumb())
      rx::toSignal(*producer).take(1).subscribe(lifetime_, apply);
  }
  // The preview's size depends on whether a picture is chosen, and the layout pass this asks for
  // runs layOut() again.
  view()->setNeedsLayout();
}

void KWCommentCreateViewController::contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&,
                                                                        int64_t type) {
  if (type == KWContentCreateBottomBarElementTypeTag) return didTapAddTag();
  // One picture at most: a tap while one is chosen does nothing until it is deleted.
  if (type != KWContentCreateBottomBarElementTypePicture || selectedImage_) return;
  KWCameraImageSelectOpts opts;
  opts.limit = 1;
  opts.resourceType = 0;
  auto weak = platform::weakSelf(this);
  services_->presentImageSelect(opts).subscribe(lifetime_, [weak](const std::vector<KWImageOrAsset>& items) {
    auto self = weak.lock();
    if (!self || items.empty()) return;
    self->setSelectedImage(items.front());
    self->updateBottomEnabledElems();
  });
}

void KWCommentCreateViewController::forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) {
  if (!selectedImage_) return;
  auto producer = selectedImage_->fullResolutionImage();
  if (!producer) return;
  auto weak = platform::weakSelf(this);
  // One generation covers the whole chain of loading the full picture, editing it and storing the
  // result. If the picture is replaced or deleted at either wait, the chain ends there. Storing
  // the edited picture goes through setSelectedImage(), which starts a new generation and
  // refreshes the preview.
  const uint64_t generation = imageGeneration_;
  rx::toSignal(*producer).take(1).subscribe(
      lifetime_, [weak, generation](const std::shared_ptr<platform::ui::Image>& full) {
        auto self = weak.lock();
        if (!self || !full || generation != self->imageGeneration_) return;
        self->services_->navigateToImageEditor(full).subscribe(
            self->lifetime_, [weak, generation](const std::shared_ptr<platform::ui::Image>& edited) {
              auto me = weak.lock();
              if (me && edited && generation == me->imageGeneration_)
                me->setSelectedImage(KWImageOrAsset::withImage(edited));
            });
      });
}

void KWCommentCreateViewController::forumCreateImagePreviewDidTapDelete(KWForumCreateImagePreview&) {
  setSelectedImage(std::nullopt);
  updateBottomEnabledElems();
}

// --- sending ---------------------------------------------------------------------

void KWCommentCreateViewController::contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) {
  // A picture alone is not enough to send: text that is empty after trimming gets the error alert,
  // whatever is selected.
  if (textToSend().empty()) {
    auto alert =
        KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_edit_error_empty_input"));
    alert->addOkButtonOnTap([] {});
    presentAlert(alert);
    return;
  }
  // The keyboard goes down first, so the whole view is free for whatever progress the block shows
  // in it.
  textView_->resignFirstResponder();
  if (opts_->sendBlock) opts_->sendBlock(view(), params());
}

// --- layout ----------------------------------------------------------------------

void KWCommentCreateViewController::viewWillLayoutSubviews() {
  KWCommentsBaseViewController::viewWillLayoutSubviews();
  layOut();
}

void KWCommentCreateViewController::layOut() {
  // Layout can be asked for before viewDidLoad() has made the subviews.
  if (!bottomBar_) return;
  const auto b = view()->bounds();
  const double w = b.width();
  const double h = b.height();
  const double m = KWScale::scaleCGFloatWidth375(12);
  const double n = navBarHeight();
  bottomBar_->setFrame({0, h - kBottomBarHeight - keyboardH_, w, kBottomBarHeight});
  // The floor of zero covers a view too short to hold the navigation bar, the button bar and the
  // keyboard together.
  scrollView_->setFrame({0, n, w, std::max(0.0, h - n - kBottomBarHeight - keyboardH_)});
  double available = scrollView_->frame().height() - 2 * m;
  if (selectedImage_) available -= kPreviewSide + m;
  const double textW = std::max(0.0, w - 2 * m);
  textView_->updateRequiredWidth(textW);
  const double fitting = textView_->sizeThatFits({textW, 100000}).height;
  // The text view takes at least the room left over, so short text still fills the screen. With
  // `m` at 12 and a scroll view 557 high, that is 533, or 391 with a picture (533 - 130 - 12).
  // Either way the content comes to exactly 557, and scrolling starts only when the text needs
  // more.
  textView_->setFrame({m, m, textW, std::max(fitting, available)});
  if (selectedImage_)
    imagePreview_->setFrame({m, textView_->frame().maxY() + m, kPreviewSide, kPreviewSide});
  else
    imagePreview_->setFrame({m, textView_->frame().maxY() + m, 0, 0});
  // Without a picture the preview has no height and already sits one margin below the text, so
  // only a shown picture needs the extra margin at the bottom.
  const double contentH = imagePreview_->frame().maxY() + (selectedImage_ ? m : 0);
  scrollView_->setContentSize({w, contentH});
}

void KWCommentCreateViewController::keyboardWillShow(const platform::Notification& n) {
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  if (!info) return;
  // Stored before the animation starts, because layOut() reads it inside the block. The frames
  // then change with the keyboard's own duration and curve.
  keyboardH_ = info->endFrame.height();
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      info->duration,
      [weak] {
        if (auto self = weak.lock()) self->layOut();
      },
      {}, 0, info->curve);
}

void KWCommentCreateViewController::keyboardWillDisappear(const platform::Notification& n) {
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  // Reset even when the notification carries no keyboard info; the bar then drops back with a
  // duration of zero instead of staying raised.
  keyboardH_ = 0;
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      info ? info->duration : 0,
      [weak] {
        if (auto self = weak.lock()) self->layOut();
      },
      {}, 0, info ? info->curve : 0);
}

}  // namespace tolvan
