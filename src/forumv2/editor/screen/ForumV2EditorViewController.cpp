/*
 * Builds one editor screen for a thread, a post or a post with a quoted view above it, and keeps
 * its parts in step. Pictures and mentions live inside the content's attributed text and are read
 * back from it when needed, while the link and the poll are held in a separate list that their
 * views mirror. Loading builds the views, colours them, then hands the screen to its logic, which
 * may fill it. Edits made here go through the text or that list, then refresh the send button and
 * the layout. Callbacks reach the screen through weak references.
 */
#include "forumv2/editor/screen/ForumV2EditorViewController.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "forumv2/ForumV2Manager.h"
#include "forumv2/ForumV2ThreadConstants.h"
#include "forumv2/editor/ForumV2EditorText.h"
#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"
#include "forumv2/editor/screen/ForumV2EditorPlainLinkPanel.h"
#include "forumv2/editor/screen/ForumV2EditorPostView.h"
#include "forumv2/editor/screen/ForumV2EditorViewControllerListener.h"
#include "forumv2/editor/screen/ForumV2ImageAttachmentView.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rx/ProducerBridge.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "ui/views/KWTextView.h"
#include "ui/views/KWViewAttachment.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/ComposedCharacters.h"
#include "util/ui/KWTextBinding.h"

namespace tolvan {

using platform::ui::Rect;

ForumV2EditorViewController::ForumV2EditorViewController(KWScreenContext context,
                                                         std::shared_ptr<ForumV2EditorScreenLogic> logic,
                                                         std::set<ForumV2AttachmentType> validAttachmentTypes)
    : context_(std::move(context)),
      logic_(std::move(logic)),
      validAttachmentTypes_(std::move(validAttachmentTypes)) {
  // The port is looked up once and called unchecked while the views are built and when a picture
  // is edited, so the context's ports must provide it.
  services_ = context_.port<ForumV2EditorServices>();
  // Mentions get a size and colour of their own. The colour is also what lets configureTheme tell
  // them from typed text, which it recognises by the theme's text colour.
  tagAttributes_.font = KWTheme::fontOfSize(17);
  tagAttributes_.foregroundColor = colorFromHexString("0086ff");
}

ForumV2EditorViewController::~ForumV2EditorViewController() = default;

// Null once the hub is gone, so a caller must check the result before each use.
std::shared_ptr<ForumV2Manager> ForumV2EditorViewController::forumManager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<ForumV2Manager>() : nullptr;
}

// Pictures are fitted to this width. After the first layout it is the text view's own width;
// before that it is worked out from the screen, e.g. 375 - 2 * 15 = 345. It is 0 while the view is
// not loaded, and the view is asked for only after isViewLoaded says it is there.
double ForumV2EditorViewController::contentWidth() const {
  const double frameWidth = contentTextView_ ? contentTextView_->frame().width() : 0;
  if (frameWidth > 0) return frameWidth;
  auto* self = const_cast<ForumV2EditorViewController*>(this);
  return std::max(0.0, (isViewLoaded() ? self->view()->bounds().width() : 0) - 2 * kLRPadding);
}

// --- building ------------------------------------------------------------------------

void ForumV2EditorViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  buildViews();
  configureTheme();
  // The views must exist by now: the logic gets the screen as its host and may at once load a
  // draft, show the import button or hide the poll, all of which act on views made in buildViews.
  logic_->editorDidLoad(std::static_pointer_cast<ForumV2EditorHost>(
      std::static_pointer_cast<ForumV2EditorViewController>(platform::sharedSelf(this))));
  bindNavigationActions();
  // Comes after the logic's turn, so that a title it has just loaded is counted: "Saved title"
  // shows as 11 of 40 rather than 0.
  showLeadingFieldCount();
  updateSendState();
}

// Does nothing until the bottom bar exists. Only a thread starts on its title; both post modes
// count the content against the content's limit.
void ForumV2EditorViewController::showLeadingFieldCount() {
  if (!bottomBar_) return;
  // The counter starts on the field the user writes first, counting what it
  // holds: a draft's title, set by a load, counts as typed text does.
  if (mode() == EditorMode::thread && titleTextField_)
    bottomBar_->updateWordCount(forumV2EditorCharacterCount(titleTextField_->text()),
                                threadConstantsTitleMaxLength);
  else
    bottomBar_->updateWordCount(contentCharacterCount(), threadConstantsContentMaxLength);
}

void ForumV2EditorViewController::buildViews() {
  // Callbacks stored in the views capture `weak`: the screen owns the views and the views own the
  // callbacks, so a strong capture would keep the screen alive for good. `self` is only for
  // hand-overs made during this call.
  auto weak = platform::weakSelf(this);
  auto self = std::static_pointer_cast<ForumV2EditorViewController>(platform::sharedSelf(this));
  // One listener serves the title field, the content, the bottom bar and the keyboard, so it has
  // to be made before any of them.
  listener_ = std::make_shared<ForumV2EditorViewControllerListener>(
      std::static_pointer_cast<ForumV2EditorViewControllerProtocol>(self));
  auto root = view();
  const auto theme = kwAppThemeOf(context_);

  navBar_ = KWThemedNavigationBar::create();
  navBar_->setTitle(logic_->title());
  root->addSubview(navBar_);
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  root->addSubview(scrollView_);

  switch (mode()) {
    case EditorMode::thread: {
      titleTextField_ = std::make_shared<platform::ui::TextField>();
      titleTextField_->setBackgroundColor(platform::ui::Color::clear());
      titleTextField_->setFont(KWTheme::fontOfSize(16));
      titleTextField_->setReturnKeyType(platform::ui::ReturnKeyType::Next);
      titleTextField_->setAccessibilityIdentifier(kTitleFieldID);
      titleTextField_->setDelegate(listener_);
      std::weak_ptr<ForumV2EditorViewControllerListener> weakListener = listener_;
      titleTextField_->addTarget(listener_, platform::ui::ControlEventEditingChanged,
                                 [weakListener](platform::ui::Control& c) {
                                   auto l = weakListener.lock();
                                   if (auto* field = dynamic_cast<platform::ui::TextField*>(&c); l && field)
                                     l->textFieldDidChange(*field);
                                 });
      scrollView_->addSubview(titleTextField_);
      titleContentSeparator_ = std::make_shared<platform::ui::View>();
      scrollView_->addSubview(titleContentSeparator_);
      // A thread that allows polls gets no category bar, because the poll panel carries the
      // category itself. loadCategories makes the same split when the categories arrive.
      if (!allows(ForumV2AttachmentType::vote)) {
        std::shared_ptr<const ForumV2EditorServices> services = services_;
        functionBar_ = ForumV2EditorFunctionBar::create(
            [services](std::vector<ForumV2CategoryItem> categories, uint32_t currentID) {
              return services->chooseCategory(std::move(categories), currentID);
            });
        root->addSubview(functionBar_);
      }
      break;
    }
    case EditorMode::post:
      break;
    case EditorMode::postWithRefer:
      postView_ = ForumV2EditorPostView::create();
      scrollView_->addSubview(postView_);
      break;
  }

  platform::ui::TextAttributes defaults;
  defaults.font = KWTheme::fontOfSize(16);
  defaults.foregroundColor = theme->common()->primaryTextColor();
  platform::ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 7;
  defaults.paragraphStyle = paragraph;
  KWTextViewOpts opts;
  opts.maxLengthInChars = threadConstantsContentMaxLength;
  // The text view does not scroll by itself. relayout gives it the full height of its text and the
  // outer scroll view moves everything together, title, poll and link included.
  opts.scrollEnabled = false;
  opts.defaultAttributes = defaults;
  contentTextView_ = KWTextView::create(opts, std::numeric_limits<double>::max());
  contentTextView_->setDelegate(listener_);
  contentTextView_->setBackgroundColor(platform::ui::Color::clear());
  contentTextView_->setAccessibilityIdentifier(kContentID);
  scrollView_->addSubview(contentTextView_);

  if (allows(ForumV2AttachmentType::link)) {
    linkView_ = services_->makeLinkView();
    if (!linkView_) linkView_ = std::make_shared<ForumV2EditorPlainLinkPanel>();
    // Stays hidden until applyNonInterleavedAttachments finds a link in the list.
    linkView_->view()->setHidden(true);
    linkView_->setOnClose([weak] {
      if (auto me = weak.lock()) me->removeLinkAttachments();
    });
    scrollView_->addSubview(linkView_->view());
  }
  if (allows(ForumV2AttachmentType::vote)) {
    voteView_ = services_->makePollPanel();
    // The services may have no panel to give. voteView_ is then null for the life of the screen,
    // so every use of it needs this check.
    if (voteView_) {
      // hideVoteView may have been called before the panel existed; the flag carries that wish
      // over to here.
      voteView_->view()->setHidden(shouldHideVoteView_);
      voteView_->setDelegate(std::static_pointer_cast<ForumV2EditorPollPanelDelegate>(self));
      scrollView_->addSubview(voteView_->view());
    }
  }

  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  // Leave to attach links decides the whole row, pictures and mentions included. An editor without
  // it, such as the poll editor, gets a bar with no elements.
  if (allows(ForumV2AttachmentType::link))
    config->elements = {KWContentCreateBottomBarElementTypePicture,
                        KWContentCreateBottomBarElementTypeVideoLink, KWContentCreateBottomBarElementTypeLink,
                        KWContentCreateBottomBarElementTypeTag};
  bottomBar_ = KWContentCreateBottomBar::create(config, listener_);
  root->addSubview(bottomBar_);

  listener_->observeKeyboard();
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The tap that closes the keyboard must still reach what lies under the finger, or buttons and
  // text fields below this recogniser would lose their touches.
  tap->setCancelsTouchesInView(false);
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto me = weak.lock();
    if (me && g.state() == platform::ui::GestureRecognizer::Recognized) me->dismissKeyboard();
  });
  root->addGestureRecognizer(tap);
}

void ForumV2EditorViewController::bindNavigationActions() {
  auto weak = platform::weakSelf(this);
  // The logic's leaving step (a draft kept), then the pop.
  navBar_->addBackButton([weak] {
    auto me = weak.lock();
    if (!me) return;
    // The logic is called while the screen still holds its title and content, which it needs to
    // keep a draft. The pop follows only if there is a screen underneath to return to.
    me->logic_->editorWillLeave(*me);
    auto* navigation = me->navigationController();
    if (navigation && navigation->viewControllers().size() > 1) navigation->popViewController(true);
  });
}

void ForumV2EditorViewController::configureTheme() {
  KWViewController::configureTheme();
  // Before buildViews there is nothing of this screen to colour, so only the base class's part
  // runs.
  if (!contentTextView_) return;
  const auto theme = kwAppThemeOf(context_);
  const auto& common = theme->common();
  view()->setBackgroundColor(common->bgColor());
  // The content follows the theme: typed text in its colour, on the screen's background.
  auto opts = contentTextView_->opts();
  // Remembers the colour typed text has had so far. On the first run buildViews has just used the
  // same theme, so old and new are equal and the recolouring below is skipped.
  std::optional<platform::ui::Color> typedBefore;
  if (opts.defaultAttributes) {
    typedBefore = opts.defaultAttributes->foregroundColor;
    opts.defaultAttributes->foregroundColor = common->primaryTextColor();
  }
  contentTextView_->updateWithOpts(opts);
  // Text typed before the switch carries the old theme's colour in its runs:
  // those runs take the new one (mentions and links keep their own).
  if (typedBefore && !(*typedBefore == common->primaryTextColor())) {
    // The changes go into a copy while the loop walks the runs of the text still in the view.
    // Changing a colour moves no characters, so the ranges read from the one stay right for the
    // other.
    auto& textView = *contentTextView_->uiTextView();
    auto text = textView.attributedText();
    bool recoloured = false;
    platform::ui::TextAttributes typed;
    typed.foregroundColor = common->primaryTextColor();
    for (const auto& run : textView.attributedText().runs()) {
      if (run.attributes->foregroundColor && *run.attributes->foregroundColor == *typedBefore) {
        text.addAttributes(typed, run.range);
        recoloured = true;
      }
    }
    // Set back only if a run really changed, so that a text without typed runs is not replaced for
    // nothing.
    if (recoloured) textView.setAttributedText(text);
  }
  contentTextView_->uiTextView()->setBackgroundColor(platform::ui::Color::clear());
  contentTextView_->uiTextView()->setTextColor(common->primaryTextColor());
  const auto placeholder =
      theme->themeType() == KWThemeTypeDark ? common->primaryLighterTextColor() : common->placeHolderColor();
  platform::ui::TextAttributes placeholderAttributes;
  placeholderAttributes.font = KWTheme::fontOfSize(16);
  placeholderAttributes.foregroundColor = placeholder;
  // The limits are filled into the phrase from the constants, so the hint follows them when they
  // change.
  contentTextView_->setPlaceholderText(platform::ui::AttributedString(
      formatPhrase(kwPhraseOf(context_, "ky_create_thread_content_placeholder"),
                   {PhraseArg(int64_t(threadConstantsContentMinLength)),
                    PhraseArg(int64_t(threadConstantsContentMaxLength))}),
      placeholderAttributes));
  // The separator is made together with the title field, so this one check covers both.
  if (titleTextField_) {
    titleTextField_->setTextColor(common->primaryTextColor());
    titleTextField_->setPlaceholder(formatPhrase(kwPhraseOf(context_, "ky_create_thread_title_placeholder"),
                                                 {PhraseArg(int64_t(threadConstantsTitleMinLength)),
                                                  PhraseArg(int64_t(threadConstantsTitleMaxLength))}));
    titleTextField_->setPlaceholderColor(placeholder);
    titleContentSeparator_->setBackgroundColor(common->cellSeparatorColor());
  }
  if (postView_) postView_->configureTheme();
}

// --- layout ----------------------------------------------------------------------------

void ForumV2EditorViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  relayout();
}

// Places the bars from the bottom up, gives the scroll view what is left under the navigation bar,
// then stacks title or quoted post, content, poll and link inside it. On a screen 667 high with no
// keyboard or inset the bottom bar starts at 667 - 49 = 618 and the category bar at 618 - 40 =
// 578.
void ForumV2EditorViewController::relayout() {
  // Every change of the content ends here, the screen's own (a draft, a
  // picture) too: the next typed character is measured against it.
  if (contentTextView_) lastContentLength_ = contentTextView_->attributedText().length();
  if (!navBar_) return;
  const auto b = view()->bounds();
  const double W = b.width(), H = b.height();
  navBar_->setFrame({0, 0, W, KWThemedNavigationBar::requiredHeight()});
  const double navBottom = navBar_->frame().maxY();

  // An open keyboard already covers the bottom safe area, so the bar drops the inset and rises by
  // the keyboard's height instead. With a keyboard of 260 its top is 667 - 49 - 260 = 358.
  const double inset = keyboardInfo_ ? 0 : view()->safeAreaInsets().bottom;
  const double barHeight = kBottomBarHeight + inset;
  bottomBar_->setBottomInset(inset);
  const double barTop = H - barHeight - (keyboardInfo_ ? keyboardInfo_->height : 0);
  bottomBar_->setFrame({0, barTop, W, barHeight});
  double limit = barTop;
  if (functionBar_) {
    functionBar_->setFrame({0, barTop - kFunctionBarHeight, W, kFunctionBarHeight});
    limit = functionBar_->frame().minY();
  }
  scrollView_->setFrame({0, navBottom, W, std::max(0.0, limit - navBottom)});

  const double inner = std::max(0.0, W - 2 * kLRPadding);
  // The content hangs 10 below this rectangle. In a plain post it has no height and the content
  // starts at 10; under a title of height 52 it starts at 62.
  Rect anchor{kLRPadding, 0, inner, 0};
  switch (mode()) {
    case EditorMode::thread:
      titleTextField_->setFrame({kLRPadding, 0, inner, kTitleHeight});
      titleContentSeparator_->setFrame({kLRPadding, kTitleHeight, inner, KWTheme::pixel()});
      anchor = titleTextField_->frame();
      break;
    case EditorMode::post:
      break;
    case EditorMode::postWithRefer:
      postView_->setFrame({kLRPadding, kLRPadding, inner, postView_->requiredHeight(inner)});
      anchor = postView_->frame();
      break;
  }

  const bool linkShown = linkView_ && !linkView_->view()->isHidden();
  const double L = linkShown ? linkView_->fittingHeight(inner) : 0;
  const bool voteShown = voteView_ && !voteView_->view()->isHidden();
  const double V = voteShown ? voteView_->preferredHeight(W) : 0;
  // The height that makes the content fill the scroll view: one 10 is the gap above it, the other
  // the margin at the end. A shown link box takes its own height and one more gap, so the page
  // then still ends exactly at the scroll view's edge.
  double room = scrollView_->frame().height() - anchor.maxY() - 10 - L - V - 10;
  if (L > 0) room -= 10;
  // The width has to be set before measuring, since the height asked for next depends on where the
  // lines break.
  contentTextView_->updateRequiredWidth(inner);
  const double fit = contentTextView_->sizeThatFits({inner, std::numeric_limits<double>::max()}).height;
  // A short text is stretched to the free room, a long one grows past it and makes the page
  // scroll. A negative room, as with a high keyboard, loses to the other two values.
  const double contentHeight = std::max({anchor.height(), room, fit});
  contentTextView_->setFrame({kLRPadding, anchor.maxY() + 10, inner, contentHeight});
  double bottom = contentTextView_->frame().maxY();
  if (voteView_) {
    // The panel is placed even when hidden, with no height, but `bottom` moves on only if it is
    // shown. The link box then closes up to the content.
    voteView_->view()->setFrame({0, bottom + 10, W, V});
    if (voteShown) bottom = voteView_->view()->frame().maxY();
  }
  if (linkView_) {
    const double left = titleTextField_ ? titleTextField_->frame().minX() : 0;
    linkView_->view()->setFrame({left, bottom + 10, anchor.width(), L});
    if (linkShown) bottom = linkView_->view()->frame().maxY();
  }
  scrollView_->setContentSize({W, bottom + 10});
}

// --- what lives beside the text --------------------------------------------------------

void ForumV2EditorViewController::setNonInterleavedAttachments(std::vector<ForumV2Attachment> attachments) {
  // The whole list is replaced and the views follow it, so adding or removing an attachment means
  // building a new list and passing it here.
  nonInterleaved_ = std::move(attachments);
  applyNonInterleavedAttachments();
}

void ForumV2EditorViewController::applyNonInterleavedAttachments() {
  // Both views are hidden first and shown again only for what the list holds, so a list without a
  // link or a poll leaves that view hidden.
  if (linkView_) linkView_->view()->setHidden(true);
  if (voteView_) voteView_->view()->setHidden(true);
  for (const auto& attachment : nonInterleaved_) {
    if (const auto* vote = attachment.voteData(); vote && voteView_) {
      // Once hideVoteView has been called, a poll that is loaded later still fills the panel but
      // does not bring it back into sight.
      voteView_->view()->setHidden(shouldHideVoteView_);
      voteView_->applyVoteData(*vote);
    } else if (const auto* link = attachment.linkURL(); link && linkView_) {
      linkView_->view()->setHidden(false);
      linkView_->setLinkText(*link);
    }
  }
  if (isViewLoaded()) relayout();
  updateSendState();
}

void ForumV2EditorViewController::removeLinkAttachments() {
  std::vector<ForumV2Attachment> kept;
  for (const auto& a : nonInterleaved_)
    if (!a.linkURL()) kept.push_back(a);
  setNonInterleavedAttachments(std::move(kept));
}

void ForumV2EditorViewController::attachLink(const std::string& url) {
  if (!allows(ForumV2AttachmentType::link)) return;
  // One link: the new one takes the old one's place.
  std::vector<ForumV2Attachment> next;
  for (const auto& a : nonInterleaved_)
    if (!a.linkURL()) next.push_back(a);
  // Other attachments keep their order and the link goes last. Attaching a first and then a second
  // address leaves one link, the second.
  next.push_back(ForumV2Attachment::link(url));
  setNonInterleavedAttachments(std::move(next));
}

// --- pictures and mentions ---------------------------------------------------------------

std::vector<std::shared_ptr<ForumV2ImageAttachmentView>> ForumV2EditorViewController::imageViews() const {
  // The text is the only record of the pictures: they come out in text order, and one deleted from
  // the text is gone here too. Attachments that hold some other view are skipped.
  std::vector<std::shared_ptr<ForumV2ImageAttachmentView>> out;
  if (!contentTextView_) return out;
  for (const auto& a : kw_textAttachments(contentTextView_->attributedText()))
    if (auto* va = dynamic_cast<KWViewAttachment*>(a.get()))
      if (auto v = std::dynamic_pointer_cast<ForumV2ImageAttachmentView>(va->view())) out.push_back(v);
  return out;
}

// Counts attachments in the text, not characters. Mentions are bound text rather than attachments,
// so they take no place from the pictures.
size_t ForumV2EditorViewController::contentAttachmentCount() const {
  return contentTextView_ ? kw_textAttachments(contentTextView_->attributedText()).size() : 0;
}

void ForumV2EditorViewController::resizeImageView(const std::shared_ptr<ForumV2ImageAttachmentView>& v,
                                                  const std::shared_ptr<KWViewAttachment>& attachment,
                                                  double width, platform::ui::Size size) {
  // The text reserves room by the attachment's bounds while the picture is drawn in the view's
  // frame, so both must be set alike. A 1000 × 500 picture at width 345 gets 345 / 1000 * 500 + 20
  // = 192.5.
  const Rect bounds{0, 0, width, ForumV2ImageAttachmentView::heightForWidth(width, size)};
  v->setFrame(bounds);
  if (attachment) attachment->setBounds(bounds);
}

// The size comes separately from the picture, so a view that has no picture yet can already take
// up its room in the text.
std::shared_ptr<KWViewAttachment> ForumV2EditorViewController::makeImageAttachment(
    const std::optional<KWImageOrAsset>& image, platform::ui::Size imageSize, double width) {
  auto v = ForumV2ImageAttachmentView::create();
  v->setImage(image);
  auto attachment = std::make_shared<KWViewAttachment>(v);
  resizeImageView(v, attachment, width, imageSize);
  configureImageAttachmentView(v, attachment);
  return attachment;
}

void ForumV2EditorViewController::insertImages(const std::vector<KWImageOrAsset>& images) {
  if (!contentTextView_) return;
  for (const auto& image : images) {
    // Checked before each picture: with one place left and three pictures given, the first goes in
    // and the other two are dropped.
    if (contentAttachmentCount() >= threadConstantsMaxImages) break;
    contentTextView_->insertViewAttachment(makeImageAttachment(image, image.dimensions(), contentWidth()));
  }
  bottomBar_->updateWordCount(composedCharacterLength(contentTextView_->attributedText()),
                              threadConstantsContentMaxLength);
  updateSendState();
  relayout();
}

void ForumV2EditorViewController::configureImageAttachmentView(
    const std::shared_ptr<ForumV2ImageAttachmentView>& v,
    const std::shared_ptr<KWViewAttachment>& attachment) {
  // The attachment holds the view and the view holds these callbacks, so screen, view and
  // attachment are all captured weakly to avoid a cycle.
  auto weak = platform::weakSelf(this);
  std::weak_ptr<ForumV2ImageAttachmentView> weakView = v;
  std::weak_ptr<KWViewAttachment> weakAttachment = attachment;
  const double width = contentWidth();
  v->onTapEdit = [weak, weakView, weakAttachment, width] {
    auto me = weak.lock();
    auto shown = weakView.lock();
    if (!me || !shown) return;
    auto picture = shown->imageView()->image();
    // A view still without its picture has nothing to edit, so the tap is ignored.
    if (!picture) return;
    me->services_->navigateToImageEditor(picture).take(1).subscribe(
        me->lifetime_,
        [weak, weakView, weakAttachment, width](const std::shared_ptr<platform::ui::Image>& edited) {
          auto self = weak.lock();
          auto target = weakView.lock();
          if (!self || !target || !edited) return;
          // An edited picture is a new one of the device's from now on.
          target->setImage(KWImageOrAsset::withImage(edited));
          target->setPendingURL(std::nullopt);
          // The edited picture may have another shape, so its height is worked out anew: one
          // cropped to a square takes 345 + 20 = 365 at width 345.
          self->resizeImageView(target, weakAttachment.lock(), width, edited->size());
          self->contentTextView_->setNeedsLayout();
          self->relayout();
        });
  };
  v->onTapDelete = [weak, weakAttachment] {
    auto me = weak.lock();
    auto a = weakAttachment.lock();
    if (!me || !a) return;
    me->contentTextView_->removeViewAttachment(a);
    // The picture may have been what allowed a very short text to be sent, so the button is judged
    // again once it is gone.
    me->updateSendState();
    me->relayout();
  };
  v->onTap = [weak, weakAttachment] {
    auto me = weak.lock();
    auto a = weakAttachment.lock();
    if (!me || !a) return;
    me->contentTextView_->moveCursorToEndOfAttachment(a);
    me->contentTextView_->becomeFirstResponder();
  };
}

void ForumV2EditorViewController::appendTag(platform::ui::AttributedString& text,
                                            const ForumV2EditorMentionUser& user) {
  // The binding ties "@" and the name to the user as one unit. The same pointer goes into
  // bindings_, which is how taggedUsers later knows a mention from other bound text.
  auto binding = std::make_shared<KWTextBinding>(std::make_shared<ForumV2EditorMentionUser>(user));
  bindings_.push_back(binding);
  platform::ui::AttributedString piece("@" + user.displayName, tagAttributes_);
  kwSetTextBinding(piece, {0, piece.length()}, binding);
  text.append(piece);
}

void ForumV2EditorViewController::insertTags(const std::vector<ForumV2EditorMentionUser>& users) {
  if (!contentTextView_) return;
  platform::ui::AttributedString text = contentTextView_->attributedText();
  auto selected = contentTextView_->selectedRange();
  // Nobody was picked: the text stays as it is, a typed "@" included, and the selection is put
  // back.
  if (users.empty()) {
    contentTextView_->setAttributedText(text, selected, true);
    return;
  }
  platform::ui::AttributedString pieces;
  for (const auto& user : users) {
    appendTag(pieces, user);
    // The space carries the default look, so what is typed after a mention does not take on the
    // mention's colour.
    pieces.append(platform::ui::AttributedString(" ", contentTextView_->defaultAttributes()));
  }
  // Keeps the selection inside the text before it is used for replacing. With a text of 5, a
  // selection at 7 of length 3 becomes 5 and 0, an insertion at the end.
  selected.location = std::min(selected.location, text.length());
  selected.length = std::min(selected.length, text.length() - selected.location);
  // The "@" typed to ask for them gives way to the mentions ("@Aino", not "@@Aino").
  if (mentionTrigger_ && *mentionTrigger_ + 1 == selected.location &&
      text.substring({*mentionTrigger_, 1}).string() == "@")
    selected = {*mentionTrigger_, selected.length + 1};
  // The trigger is used up; left in place, it could make a later insertion swallow an "@" that did
  // not ask for it.
  mentionTrigger_.reset();
  text.replace(selected, pieces);
  // Puts the caret behind what was inserted. For "Hi @" with the trigger at 3, the range {3, 1}
  // gives way to "@Aino ", and the caret lands at 3 + 6 = 9.
  contentTextView_->setAttributedText(text, {selected.location + pieces.length(), 0}, true);
  bottomBar_->updateWordCount(composedCharacterLength(contentTextView_->attributedText()),
                              threadConstantsContentMaxLength);
  updateSendState();
  relayout();
}

bool ForumV2EditorViewController::typedMentionTrigger() {
  if (!contentTextView_) return false;
  const auto& text = contentTextView_->attributedText();
  // The length as of the last relayout, so this must be asked after the text has changed and
  // before relayout runs again; afterwards the difference would be 0.
  const uint32_t before = lastContentLength_;
  const auto caret = contentTextView_->selectedRange();
  // Cleared before the checks, so a call that answers false leaves no old position behind for
  // insertTags.
  mentionTrigger_.reset();
  if (text.length() != before + 1 || caret.length != 0 || caret.location == 0 ||
      caret.location > text.length())
    return false;
  // One character more, an "@" before the caret: typed (a mention comes in
  // whole, with its name).
  const uint32_t at = caret.location - 1;
  // After "Hi " becomes "Hi @" the length goes from 3 to 4 and the caret stands at 4, so position
  // 3 is looked at. Pasting two characters at once fails the length check above.
  if (text.substring({at, 1}).string() != "@") return false;
  mentionTrigger_ = at;
  return true;
}

std::vector<ForumV2EditorMentionUser> ForumV2EditorViewController::taggedUsers() const {
  std::vector<ForumV2EditorMentionUser> out;
  if (!contentTextView_) return out;
  for (const auto& binding : kwTextBindings(contentTextView_->attributedText())) {
    // Only the screen's own bindings are mentions; any other binding is text.
    if (std::find(bindings_.begin(), bindings_.end(), binding) == bindings_.end()) continue;
    // This cast relies on the check above: entries of bindings_ must hold a
    // ForumV2EditorMentionUser, as those made by appendTag do.
    out.push_back(*std::static_pointer_cast<ForumV2EditorMentionUser>(binding->binding()));
  }
  return out;
}

// --- the logic's requests ----------------------------------------------------------------

void ForumV2EditorViewController::loadCategories(uint64_t forumID) {
  auto manager = forumManager();
  if (!manager) return;
  auto weak = platform::weakSelf(this);
  // Only the first answer is used and only a value is handled, so after a failed request the bar
  // or panel keeps what it had.
  manager->requestCategories(forumID).take(1).start(
      lifetime_, {.value = [weak](const std::vector<ForumV2CategoryItem>& categories) {
        auto me = weak.lock();
        if (!me) return;
        if (me->allows(ForumV2AttachmentType::vote)) {
          if (me->voteView_) me->voteView_->setCategories(categories);
        } else if (me->functionBar_) {
          me->functionBar_->setCategories(categories);
          me->relayout();
        }
      }});
}

void ForumV2EditorViewController::setImportDraftButton(bool visible, std::function<void()> onTap) {
  if (mode() != EditorMode::thread || !navBar_) return;
  if (!visible) {
    // The button is hidden rather than removed, and asked for only if one was added before.
    if (navBar_->hasRightBtn()) navBar_->rightBtn()->setHidden(true);
    return;
  }
  auto image = platform::ui::ImageAssets::shared().named("create_nav_ic_importdraft");
  // As a template the icon is drawn in the tint set below instead of its own colours.
  if (image) image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  navBar_->addRightBarIcon(image, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  navBar_->rightBtn()->setAccessibilityIdentifier(kImportDraftID);
  navBar_->rightBtn()->setHidden(false);
  navBar_->rightBtn()->setTintColor(kwAppThemeOf(context_)->common()->colorIconTint());
}

void ForumV2EditorViewController::hideVoteView() {
  // The flag must be set as well as the view hidden, because each new attachment list decides the
  // panel's visibility again.
  shouldHideVoteView_ = true;
  if (voteView_) voteView_->view()->setHidden(true);
}

std::function<void(const std::optional<platform::Error>&)> ForumV2EditorViewController::draftSaveReporter() {
  platform::ui::NavigationController* navigation = navigationController();
  // The message goes to the navigation's view, which outlasts a popped editor; without a
  // navigation the editor's own view has to do. It is held weakly, and if it is gone too the
  // report is silently dropped.
  std::weak_ptr<platform::ui::View> where = navigation ? navigation->view() : view();
  // Worded now: the report may come after the editor is gone.
  return
      [where, failed = kwPhraseOf(context_, "ky_error_unknown"),
       saved = kwPhraseOf(context_, "ky_post_saved_in_drafts")](const std::optional<platform::Error>& error) {
        auto v = where.lock();
        if (!v) return;
        if (error)
          hudShowErrorInView(*v, failed);
        else
          hudShowSuccessInView(*v, saved);
      };
}

void ForumV2EditorViewController::dismissKeyboard() {
  if (isViewLoaded()) view()->endEditing(true);
}

void ForumV2EditorViewController::voteViewDidChangeContentTextTo(const std::string& text) {
  // While an option is being edited the counter shows that option against its own limit, in place
  // of the title's or the content's count.
  if (bottomBar_) bottomBar_->updateWordCount(forumV2EditorCharacterCount(text), kVoteOptionLimit);
  updateSendState();
}

}  // namespace tolvan
