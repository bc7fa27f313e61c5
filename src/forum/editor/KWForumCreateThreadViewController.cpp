/*
 * Runs the screen on which a forum thread is written, edited or picked up again from a draft. The
 * fields, pictures, video and link are held as screen state; setters change that state and bring
 * the previews, the layout and the send button into line with it. Sending and draft saving both
 * turn the state into a builder by the same method and hand it to KWForumManager, and the outcome
 * leaves through result_: a thread ID, a cancel error, or plain completion when the screen is
 * destroyed. Several setters may run before the view is loaded, in which case they just store, and
 * viewDidLoad applies what was stored. Callbacks hold the screen weakly, and loads that can
 * overtake one another carry a generation number so that a late answer is dropped.
 */
#include "forum/editor/KWForumCreateThreadViewController.h"

#include <algorithm>

#include "config/KWToggleManager.h"
#include "forum/KWForumError.h"
#include "forum/KWForumManager.h"
#include "forum/editor/KWForumLinkAlertController.h"
#include "hub/KWClientStream.h"
#include "media/model/KWAsset.h"
#include "media/video/KWExportVideoService.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "rx/ProducerBridge.h"
#include "rx/SignalCombine.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWCloseButton.h"
#include "ui/views/KWPlaceholderTextView.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

namespace {

// The blanks a body may not start with: spaces, tabs and the other space
// characters; line breaks stay.
bool isLeadingBlank(char16_t c) {
  // Each of these is a single UTF-16 unit, so the caller can test unit by unit without splitting a
  // surrogate pair.
  return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// The two numbers fill the phrase's arguments in the order given, here a lower and an upper limit.
std::string formatted(const KWScreenContext& context, const char* key, int64_t a, int64_t b) {
  return formatPhrase(kwPhraseOf(context, key), {PhraseArg(a), PhraseArg(b)});
}

}  // namespace

// Counts characters as the user sees them. The boundaries include the start and the end, so "ab"
// has 0, 1, 2 and the count is one less. The early return keeps the subtraction away from empty
// text.
size_t KWForumCreateThreadViewController::composedLength(const std::string& text) {
  if (text.empty()) return 0;
  return platform::graphemeBoundaries(platform::utf8ToUtf16(text)).size() - 1;
}

// Gives the body and caret that should stand after an edit: blanks at the front go, and text over
// kBodyMax is cut just before the caret, where typing or pasting put it. Text after the caret is
// not shortened. Caret and lengths are in UTF-16 units.
std::pair<std::string, uint32_t> KWForumCreateThreadViewController::bodyAfterChange(const std::string& text,
                                                                                    uint32_t caret) {
  std::u16string t = platform::utf8ToUtf16(text);
  // A caret past the end would make the substr calls below throw.
  caret = std::min<uint32_t>(caret, static_cast<uint32_t>(t.size()));
  size_t lead = 0;
  while (lead < t.size() && isLeadingBlank(t[lead])) ++lead;
  t.erase(0, lead);
  // "  hello" with the caret at 4 loses two blanks and the caret moves to 2. A caret that stood
  // within the blanks goes to 0 instead of wrapping below it.
  caret = caret > lead ? caret - static_cast<uint32_t>(lead) : 0;
  std::u16string before = t.substr(0, caret);
  const std::u16string after = t.substr(caret);
  // What may stand before the caret. The comparison first keeps the unsigned subtraction from
  // wrapping when the rest alone fills the limit.
  const size_t room = after.size() >= kBodyMax ? 0 : kBodyMax - after.size();
  if (before.size() > room) {
    // The longest run of whole characters that fits the room.
    const auto bounds = platform::graphemeBoundaries(before);
    // Boundaries rise, so the last one that fits wins. With two-unit emoji the boundaries are 0,
    // 2, 4, 6, and a room of 5 cuts at 4, never through the middle of one.
    uint32_t cut = 0;
    for (uint32_t b : bounds)
      if (b <= room) cut = b;
    before.resize(cut);
  }
  // The cut text ends where the caret belongs, so its length is the new caret.
  const uint32_t newCaret = static_cast<uint32_t>(before.size());
  return {platform::utf16ToUtf8(before + after), newCaret};
}

KWForumCreateThreadViewController::KWForumCreateThreadViewController(KWScreenContext context,
                                                                     KWForumOpts opts, std::string sessionKey,
                                                                     std::optional<KWForumThread> thread,
                                                                     KWForumCreateThreadServices services)
    : context_(std::move(context)),
      opts_(std::move(opts)),
      forumID_(opts_.forumID),
      sessionKey_(std::move(sessionKey)),
      services_(std::move(services)) {
  TOLVAN_DEBUG_CHECK(services_.presentImageSelect && services_.presentCamera && services_.reviewImages &&
                         services_.pickDraft,
                     "the forum editor is made with every one of KWForumCreateThreadServices");
  if (thread) {
    // A thread without a service number is a device draft, so it counts as a draft whatever its
    // flag says. Just a numbered thread that is no draft is edited in place.
    mode_ = (thread->threadID() == 0 || thread->draft()) ? KWForumCreateThreadModeDraft
                                                         : KWForumCreateThreadModeUpdate;
    thread_ = thread;
    // The thread's own forum wins over the one in the options; a forum number of 0 means it has
    // none.
    if (thread->forumID() != 0) forumID_ = thread->forumID();
  }
  // Read once here, so the video button and the tap handler agree for as long as the screen lives.
  if (auto hub = context_.lockHub())
    if (auto toggles = hub->manager<KWToggleManager>())
      hasVideoUpload_ = toggles->isFeatureActive(kToggleForumVideo);
}

// Ends the result for whoever waits on it. A screen left by the pan gesture sends neither a value
// nor an error, so this is its one signal that nothing more will come.
KWForumCreateThreadViewController::~KWForumCreateThreadViewController() {
  result_.sendCompleted();
}

// Null once the hub is gone, so callers check it before use.
std::shared_ptr<KWForumManager> KWForumCreateThreadViewController::forumManager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWForumManager>() : nullptr;
}

// Empty until viewDidLoad has made the field, which lets the checks on the screen's state run
// earlier.
std::string KWForumCreateThreadViewController::currentTitle() const {
  return titleTextView_ ? titleTextView_->text() : std::string();
}
std::string KWForumCreateThreadViewController::currentBody() const {
  return contentTextView_ ? contentTextView_->text() : std::string();
}

// Builds all the views first and then fills them. The order matters: the calls at the end lay out
// and refresh views made throughout this method.
void KWForumCreateThreadViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The closures below are held by views that this screen owns, or by the notification center. A
  // strong reference in them would keep the screen alive.
  auto weak = platform::weakSelf(this);
  auto root = view();

  auto& center = platform::NotificationCenter::defaultCenter();
  // Added to lifetime_, so the observers go away with the screen.
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillShow(n);
                                          }));
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillDisappear(n);
                                          }));

  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized) self->view()->endEditing(true);
  });
  // The tap closes the keyboard without swallowing the touch, so buttons and previews under the
  // finger still get it.
  tap->setCancelsTouchesInView(false);
  root->addGestureRecognizer(tap);

  navBar_ = KWThemedNavigationBar::create();
  navBar_->addBackButton([weak] {
    if (auto self = weak.lock()) self->didTapCancel();
  });
  root->addSubview(navBar_);

  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  config->elements = {KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeCamera};
  // The video button exists only while the feature is on; its place is between camera and link.
  if (hasVideoUpload_) config->elements.push_back(KWContentCreateBottomBarElementTypeVideo);
  config->elements.push_back(KWContentCreateBottomBarElementTypeLink);
  bottomBarNew_ = KWContentCreateBottomBar::create(config, weak);
  root->addSubview(bottomBarNew_);

  contentScrollView_ = std::make_shared<platform::ui::ScrollView>();
  contentScrollView_->setBackgroundColor(Color::clear());
  root->addSubview(contentScrollView_);

  titleTextView_ = std::make_shared<platform::ui::TextField>();
  titleTextView_->setFont(KWTheme::fontOfSize(17));
  titleTextView_->setReturnKeyType(platform::ui::ReturnKeyType::Next);
  titleTextView_->setBackgroundColor(Color::clear());
  titleTextView_->setDelegate(weak);
  titleTextView_->setAccessibilityIdentifier("KWForumCreateThreadViewController.title");
  titleTextView_->addTarget(weak, platform::ui::ControlEventEditingChanged, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->textFieldDidChange();
  });
  contentScrollView_->addSubview(titleTextView_);

  titleContentSeparator_ = std::make_shared<platform::ui::View>();
  contentScrollView_->addSubview(titleContentSeparator_);

  contentTextView_ =
      KWPlaceholderTextView::create({}, kwPhraseOf(context_, "ky_create_thread_content_placeholder"));
  contentTextView_->setFont(KWTheme::fontOfSize(17));
  contentTextView_->setPlaceholderFont(KWTheme::fontOfSize(17));
  contentTextView_->setTextContainerInset({0, 0, 0, 0});
  contentTextView_->setKeepZeroContentOffset(true);
  // The body does not scroll by itself. manuallyLayoutViews gives it its full height and the outer
  // scroll view moves title, body and previews together.
  contentTextView_->setScrollEnabled(false);
  contentTextView_->setBackgroundColor(Color::clear());
  contentTextView_->setKwDelegate(weak);
  contentTextView_->setAccessibilityIdentifier("KWForumCreateThreadViewController.body");
  contentScrollView_->addSubview(contentTextView_);

  imagePreview_ = KWForumCreateImagePreview::initWithDelegate(weak);
  imagePreview_->setHidden(true);
  imagePreview_->setAccessibilityIdentifier("KWForumCreateThreadViewController.images");
  contentScrollView_->addSubview(imagePreview_);

  videoPreview_ = KWForumCreateVideoPreview::initWithFrame({});
  videoPreview_->setHidden(true);
  videoPreview_->setAccessibilityIdentifier("KWForumCreateThreadViewController.video");
  deleteVideo_ =
      std::make_shared<KWCloseButton>(Rect{0, 0, 20, 20}, kwAppThemeOf(context_)->assetEdit()->colorSelect());
  deleteVideo_->setAccessibilityIdentifier("KWForumCreateThreadViewController.deleteVideo");
  // Goes through the setter, so a partial upload that belongs to the video is forgotten with it.
  deleteVideo_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->setSelectedVideo(std::nullopt);
  });
  videoPreview_->addSubview(deleteVideo_);
  contentScrollView_->addSubview(videoPreview_);

  linkView_ = std::make_shared<platform::ui::View>();
  linkView_->layer()->setBorderWidth(1);
  linkView_->layer()->setCornerRadius(4);
  linkView_->setHidden(true);
  linkLabel_ = std::make_shared<platform::ui::Label>();
  linkLabel_->setFont(KWTheme::fontOfSize(14));
  linkLabel_->setNumberOfLines(0);
  linkView_->addSubview(linkLabel_);
  closeLink_ =
      std::make_shared<KWCloseButton>(Rect{0, 0, 20, 20}, kwAppThemeOf(context_)->assetEdit()->colorSelect());
  closeLink_->setAccessibilityIdentifier("KWForumCreateThreadViewController.closeLink");
  closeLink_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->setAttachedLink(std::nullopt);
  });
  linkView_->addSubview(closeLink_);
  contentScrollView_->addSubview(linkView_);

  // Applies pictures that were set before the view was loaded, when the setter could just store
  // them.
  setSelectedImages(selectedImages_);
  configureTheme();
  if (mode_ == KWForumCreateThreadModeCreate) {
    navBar_->setTitle(kwPhraseOf(context_, "ky_thread_create"));
  } else {
    navBar_->setTitle(kwPhraseOf(context_, "ky_thread_edit"));
    populateWithThread();
  }
  // The answer may have been given before there was a bar to put the button on; it is applied now.
  if (showDraftImport_) setShowDraftImport(*showDraftImport_);
  updateWordCountForTitle(true);

  // Whether the user has drafts in this forum: the stored list, then the service's.
  if (mode_ == KWForumCreateThreadModeCreate)
    if (auto forum = forumManager()) {
      // Used for both lists, so the service's answer corrects the button if the stored list was
      // out of date.
      auto onList = [weak](const KWForumThreadList& list) {
        if (auto self = weak.lock()) self->setShowDraftImport(list.threads && !list.threads->empty());
      };
      forum->cachedForumDraftThreadList(forumID_, 0).subscribe(lifetime_, onList);
      forum->requestForumDraftThreadList(forumID_, 0).subscribe(lifetime_, onList);
    }
}

void KWForumCreateThreadViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  // Focus goes to the title the first time only. Coming back from a picker or the video editor
  // leaves it where it was.
  if (firstAppearance_) {
    firstAppearance_ = false;
    titleTextView_->becomeFirstResponder();
  }
}

void KWForumCreateThreadViewController::configureTheme() {
  KWViewController::configureTheme();
  // Can be called before viewDidLoad has made the views; viewDidLoad calls it again once they
  // exist.
  if (!titleTextView_) return;
  const auto theme = kwAppThemeOf(context_);
  const auto& common = theme->common();
  view()->setBackgroundColor(common->bgColor());
  titleTextView_->setTextColor(common->primaryTextColor());
  // The placeholder names the title limits, so it is worded from the same constants that
  // validateThread uses.
  titleTextView_->setPlaceholder(
      formatted(context_, "ky_create_thread_title_placeholder", kTitleMin, kTitleMax));
  titleTextView_->setPlaceholderColor(common->placeholderColor());
  titleContentSeparator_->setBackgroundColor(common->separatorColor());
  contentTextView_->setTextColor(common->primaryTextColor());
  contentTextView_->setPlaceholderTextColor(common->placeholderColor());
  linkView_->layer()->setBorderColor(theme->assetEdit()->colorSelect());
  linkLabel_->setTextColor(common->primaryTextColor());
}

// --- filling -------------------------------------------------------------------

void KWForumCreateThreadViewController::setThread(const KWForumThread& thread) {
  // Without a loaded view just the thread and forum are kept, and viewDidLoad fills the fields if
  // the mode is not create.
  thread_ = thread;
  if (thread.forumID() != 0) forumID_ = thread.forumID();
  if (!isViewLoaded()) return;
  populateWithThread();
  // A draft brought in over what was typed changes both fields: the counter follows the
  // field it was counting.
  updateWordCountForTitle(editingTitle_);
}

// Replaces all that the screen shows with the thread's content. Text, link and video are set at
// once; pictures follow when their loads are done.
void KWForumCreateThreadViewController::populateWithThread() {
  if (!thread_) return;
  titleTextView_->setText(thread_->title().value_or(""));
  contentTextView_->setText(thread_->content().value_or(""));
  const auto attachments = thread_->attachments().value_or(std::vector<KWForumThreadAttachment>{});
  // The screen holds a single link and a single video, so the first of each kind counts and later
  // ones are passed over.
  std::optional<std::string> link;
  for (const auto& a : attachments)
    if (a.type == "link") {
      link = a.linkURL;
      break;
    }
  setAttachedLink(link);
  std::optional<KWVideoTrimResult> video;
  std::optional<KWVideoSharingResult> upload;
  for (const auto& a : attachments)
    if (a.type == "video" || a.type == "local_video") {
      video = a.video;
      upload = a.sharingResult;
      break;
    }
  setSelectedVideo(video);
  // Must come after setSelectedVideo, which clears the partial upload. The other way round, a kept
  // upload would be lost and the video sent from the beginning.
  if (selectedVideo_) selectedVideoUpload_ = std::move(upload);
  auto forum = forumManager();
  std::vector<rx::Signal<KWImageOrAsset>> loads;
  for (const auto& a : attachments) {
    if (a.type != "image" && a.type != "local_image") continue;
    auto load =
        forum ? forum->imageOrAssetFromAttachment(a) : rx::Signal<KWImageOrAsset>::error(platform::Error());
    // A remote picture that cannot be downloaded stays attached by its address;
    // a local one that is gone is left out.
    const KWImageOrAsset fallback =
        a.type == "image" && a.imageURL ? KWImageOrAsset::withImage(nullptr, *a.imageURL) : KWImageOrAsset();
    // One value from each load, whatever happens: zip waits for all of them, and a single failure
    // would otherwise lose the whole set.
    loads.push_back(load.take(1).catchReturn(fallback));
  }
  // Raised before the check for no pictures, so that a thread without any also makes the loads of
  // an earlier thread stale.
  const uint64_t generation = ++fillGeneration_;
  if (loads.empty()) {
    setSelectedImages({});
    return;
  }
  auto weak = platform::weakSelf(this);
  rx::zip(loads).subscribe(lifetime_, [weak, generation](const std::vector<KWImageOrAsset>& items) {
    auto self = weak.lock();
    // Another thread was filled in meanwhile; its pictures must not be replaced by these.
    if (!self || generation != self->fillGeneration_) return;
    std::vector<KWImageOrAsset> kept;
    // Drops the empty items that stand for missing local pictures. An item without an image but
    // with an address stays. Zip keeps the order of the attachments.
    for (const auto& item : items)
      if (item.image() || item.assetIdentifier() || item.kwAsset() || item.downloadURL())
        kept.push_back(item);
    self->setSelectedImages(std::move(kept));
  });
}

// --- pictures ------------------------------------------------------------------

void KWForumCreateThreadViewController::setSelectedImages(std::vector<KWImageOrAsset> images) {
  // The surplus is cut from the end, so with appendImages the pictures already chosen stay and the
  // newest are dropped.
  if (images.size() > kMaxImages) images.resize(kMaxImages);
  selectedImages_ = std::move(images);
  if (isViewLoaded()) refreshStrip();
}

// Loads small versions of the first pictures and shows them together. The full count goes along
// separately: with five pictures the strip gets three images and a total of 5.
void KWForumCreateThreadViewController::refreshStrip() {
  const uint64_t generation = ++stripGeneration_;
  const uint64_t total = selectedImages_.size();
  std::vector<rx::Signal<ImagePtr>> thumbs;
  for (size_t i = 0; i < selectedImages_.size() && i < 3; ++i) {
    auto producer = selectedImages_[i].highQualityThumb();
    // A missing producer and a failed load both become a null image, so one bad picture cannot
    // hold back the strip.
    thumbs.push_back(producer ? rx::toSignal(*producer).take(1).catchReturn(ImagePtr())
                              : rx::Signal<ImagePtr>::just(ImagePtr()));
  }
  auto weak = platform::weakSelf(this);
  auto apply = [weak, generation, total](const std::vector<ImagePtr>& images) {
    auto self = weak.lock();
    // The selection changed while these were loading, and a newer call will fill the strip.
    if (!self || generation != self->stripGeneration_) return;
    std::vector<ImagePtr> shown;
    // A null image becomes a plain grey square, so that the number of places still matches the
    // pictures.
    for (const auto& image : images)
      shown.push_back(image ? image : platform::ui::Image::solid(Color::fromRGBHex(0xc8ccd2), {64, 64}));
    self->stripImages_ = shown;
    self->imagePreview_->setPreviewImages(shown, total, false);
    // Set before the layout, which reads the hidden flag to decide whether the strip takes any
    // height. stripImages_ is likewise set first, as it gives the strip's proportions.
    self->imagePreview_->setHidden(total == 0);
    self->manuallyLayoutViews();
    self->refreshSendButton();
  };
  if (thumbs.empty()) {
    // Called directly, so that an emptied strip is hidden at once.
    apply({});
    return;
  }
  rx::zip(thumbs).subscribe(lifetime_, apply);
}

// New pictures go behind the existing ones; setSelectedImages applies the limit.
void KWForumCreateThreadViewController::appendImages(std::vector<KWImageOrAsset> images) {
  auto all = selectedImages_;
  for (auto& item : images) all.push_back(std::move(item));
  setSelectedImages(std::move(all));
}

void KWForumCreateThreadViewController::tappedPicture() {
  if (selectedImages_.size() >= kMaxImages || !services_.presentImageSelect) return;
  KWCameraImageSelectOpts opts;
  // Offers just the places still free. The check above guarantees at least one, so the subtraction
  // cannot wrap.
  opts.limit = static_cast<int64_t>(kMaxImages - selectedImages_.size());
  opts.resourceType = 0;
  auto weak = platform::weakSelf(this);
  services_.presentImageSelect(opts).subscribe(lifetime_, [weak](const std::vector<KWImageOrAsset>& picked) {
    if (auto self = weak.lock()) self->appendImages(picked);
  });
}

void KWForumCreateThreadViewController::tappedVideo() {
  // A second video is not offered until the first has been removed.
  if (selectedVideo_ || !services_.presentImageSelect) return;
  KWCameraImageSelectOpts opts;
  opts.limit = 1;
  opts.resourceType = 1;
  opts.minVideoDuration = kMinVideoSeconds;
  auto weak = platform::weakSelf(this);
  const double minimum = kMinVideoSeconds;
  // A chain of three steps: the pick, the asset's media file, then the trimming screen. A
  // cancelled pick or an item without an asset ends the chain silently, and selectedVideo_ is set
  // only when the trimming screen reports back to this one.
  services_.presentImageSelect(opts)
      .take(1)
      .flattenMap([](const std::vector<KWImageOrAsset>& picked) -> rx::Signal<KWVideoMedia> {
        if (picked.empty() || !picked.front().kwAsset()) return rx::Signal<KWVideoMedia>::empty();
        return rx::toSignal(picked.front().kwAsset()->avAsset()).take(1);
      })
      .subscribe(lifetime_, [weak, minimum](const KWVideoMedia& media) {
        auto self = weak.lock();
        auto url = KWExportVideoService::fileURLForPath(media.file);
        auto asset = url ? platform::media::VideoAsset::assetWithURL(url->absoluteString()) : std::nullopt;
        // The file may give no address or no readable asset, and the screen may have left its
        // navigation controller while the pick was open.
        if (!self || !asset || !self->navigationController()) return;
        auto trim = KWViewController::make<KWVideoEditorViewController>(
            *asset, kMaxVideoSeconds, minimum,
            std::static_pointer_cast<KWVideoEditorViewControllerDelgate>(platform::sharedSelf(self.get())));
        self->navigationController()->pushViewController(trim, true);
      });
}

void KWForumCreateThreadViewController::videoEditorViewControllerDidFinishEditWithResult(
    KWVideoEditorViewController& screen, const KWVideoTrimResult& result) {
  KWVideoTrimResult kept = result;
  // The file's address is kept with a draft, so the video comes back with it.
  if (!kept.videoURL && kept.video && !kept.video->url().empty())
    kept.videoURL = platform::URL::parse(kept.video->url());
  setSelectedVideo(kept);
  // Pops only while the trimming screen is on top; otherwise some other screen would be removed.
  if (auto nav = navigationController(); nav && nav->topViewController() == &screen)
    nav->popViewController(true);
}

void KWForumCreateThreadViewController::setSelectedVideo(std::optional<KWVideoTrimResult> video) {
  selectedVideo_ = std::move(video);
  // Another video (or none) starts its upload afresh.
  selectedVideoUpload_.reset();
  if (videoPreview_) {
    videoPreview_->setHidden(!selectedVideo_);
    videoPreview_->updateWithVideoTrimResult(selectedVideo_);
  }
  refreshSendButton();
  if (isViewLoaded()) view()->setNeedsLayout();
}

void KWForumCreateThreadViewController::tappedCamera() {
  // No camera when the strip is full, as the photos would be cut off again.
  if (selectedImages_.size() >= kMaxImages || !services_.presentCamera) return;
  auto weak = platform::weakSelf(this);
  // There is no limit on answers here: if the camera screen sends photos several times, each batch
  // is appended.
  services_.presentCamera().subscribe(lifetime_, [weak](const std::vector<ImagePtr>& photos) {
    auto self = weak.lock();
    if (!self) return;
    std::vector<KWImageOrAsset> items;
    for (const auto& photo : photos)
      if (photo) items.push_back(KWImageOrAsset::withImage(photo));
    self->appendImages(std::move(items));
  });
}

void KWForumCreateThreadViewController::forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) {
  if (!services_.reviewImages) return;
  auto weak = platform::weakSelf(this);
  // The answer replaces the whole selection instead of adding to it, so pictures removed in the
  // review disappear here too.
  services_.reviewImages(selectedImages_, kMaxImages)
      .subscribe(lifetime_, [weak](const std::vector<KWImageOrAsset>& images) {
        if (auto self = weak.lock()) self->setSelectedImages(images);
      });
}

// --- link --------------------------------------------------------------------

void KWForumCreateThreadViewController::setAttachedLink(const std::optional<std::string>& link) {
  // The text passes through kwForumAttachableLink, and an empty result counts as no link: the view
  // is hidden and nothing is attached.
  attachedLink_ = kwForumAttachableLink(link);
  if (!linkLabel_) return;
  linkLabel_->setText(attachedLink_.value_or(""));
  // Set before the layout, which gives a hidden link view no height.
  linkView_->setHidden(!attachedLink_);
  manuallyLayoutViews();
  refreshSendButton();
}

void KWForumCreateThreadViewController::tappedLink() {
  auto alert = KWForumLinkAlertController::initWithTitle(std::nullopt);
  // The alert holds this closure, so a strong reference to the alert inside it would be a cycle
  // that never ends.
  std::weak_ptr<KWForumLinkAlertController> weakAlert = alert;
  auto weak = platform::weakSelf(this);
  alert->addOkButtonOnTap([weak, weakAlert] {
    auto self = weak.lock();
    auto a = weakAlert.lock();
    if (!self || !a) return;
    self->setAttachedLink(a->text());
    self->view()->endEditing(true);
  });
  alert->addCancelButtonOnTap([] {});
  presentViewController(alert, true);
}

// --- limits and counter ------------------------------------------------------

void KWForumCreateThreadViewController::textFieldDidChange() {
  // While an input method is still composing, the text is provisional and must not be cut. The
  // counter below is updated all the same.
  if (!titleTextView_->markedTextRange()) {
    const std::string title = titleTextView_->text();
    if (composedLength(title) > kTitleMax) {
      const std::u16string t = platform::utf8ToUtf16(title);
      const auto bounds = platform::graphemeBoundaries(t);
      // Boundary number n lies behind the nth character, so with a limit of 3 "abcd" is cut at
      // boundary 3 to "abc". The length check above guarantees that this entry exists.
      titleTextView_->setText(platform::utf16ToUtf8(t.substr(0, bounds[kTitleMax])));
    }
  }
  updateWordCountForTitle(true);
}

// Refuses an edit that would make the body too long. With 10 units, replacing 3 by 5 gives 12, and
// that is what is compared with kBodyMax.
bool KWForumCreateThreadViewController::shouldChangeTextInRange(platform::ui::TextView& textView,
                                                                platform::TextRange range,
                                                                const std::string& replacement) {
  // Composed text is let through here; textViewDidChange trims it once the composition is
  // finished.
  if (textView.markedTextRange()) return true;
  const size_t current = platform::utf8ToUtf16(textView.text()).size();
  // Capped at the current length, so that an oversized range cannot wrap the subtraction.
  const size_t removed = std::min<size_t>(range.length, current);
  const size_t result = current - removed + platform::utf8ToUtf16(replacement).size();
  return result <= kBodyMax;
}

void KWForumCreateThreadViewController::textViewDidChange(platform::ui::TextView& textView) {
  if (textView.markedTextRange()) return;
  const auto selection = textView.selectedRange();
  auto [text, caret] = bodyAfterChange(textView.text(), selection.location);
  // Text is written back only if it was changed, so ordinary typing does not reset the field.
  if (text != textView.text()) {
    contentTextView_->setText(text);
  }
  platform::TextRange kept;
  kept.location = caret;
  // The caret never lies behind the end of the returned text, so the difference cannot go below
  // zero. The selection is shortened if its end was cut away.
  kept.length =
      std::min<uint32_t>(selection.length, static_cast<uint32_t>(platform::utf8ToUtf16(text).size()) - caret);
  // Comes after setText, since replacing the text can move the caret.
  textView.setSelectedRange(kept);
  // The body's height follows its text, so the layout must be done before the caret's place is
  // measured and scrolled into view.
  manuallyLayoutViews();
  const Rect caretRect = contentTextView_->caretRectForPosition(caret);
  contentScrollView_->scrollRectToVisible(
      contentScrollView_->convertRectFrom(caretRect, contentTextView_.get()), true);
  updateWordCountForTitle(false);
}

void KWForumCreateThreadViewController::updateWordCountForTitle(bool title) {
  // Remembered so that setThread can refresh the counter for the same field after it has replaced
  // both.
  editingTitle_ = title;
  if (!bottomBarNew_) return;
  // The two limits use different units: the title counts visible characters, the body UTF-16
  // units. An emoji of two units is 1 in the title and 2 in the body, just as the cuts and
  // validateThread count them.
  if (title)
    bottomBarNew_->updateWordCount(composedLength(currentTitle()), kTitleMax);
  else
    bottomBarNew_->updateWordCount(platform::utf8ToUtf16(currentBody()).size(), kBodyMax);
  refreshSendButton();
}

void KWForumCreateThreadViewController::textFieldDidBeginEditing(platform::ui::TextField&) {
  updateWordCountForTitle(true);
}
void KWForumCreateThreadViewController::textViewDidBeginEditing(platform::ui::TextView&) {
  updateWordCountForTitle(false);
}
bool KWForumCreateThreadViewController::textFieldShouldReturn(platform::ui::TextField&) {
  // Return in the title moves on to the body; false keeps the field from handling the key itself.
  contentTextView_->becomeFirstResponder();
  return false;
}

// The button needs a title and something besides it, and stays off during a send. It does not ask
// for kTitleMin: a title that is too short can be tapped through and gets an explanation from
// didTapToCreateOrUpdate.
void KWForumCreateThreadViewController::refreshSendButton() {
  if (!bottomBarNew_) return;
  const bool hasTitle = composedLength(currentTitle()) >= 1;
  const bool hasMore = !currentBody().empty() || !selectedImages_.empty() || attachedLink_.has_value() ||
                       selectedVideo_.has_value();
  bottomBarNew_->updateSendEnabled(hasTitle && hasMore && !sending_);
}

// Looser than the rule for sending: a title alone, or a picture alone, is enough to be worth a
// draft.
bool KWForumCreateThreadViewController::isPopulatedWithData() const {
  return composedLength(currentTitle()) > 0 || !currentBody().empty() || !selectedImages_.empty() ||
         attachedLink_.has_value() || selectedVideo_.has_value();
}

// --- the bar -----------------------------------------------------------------

void KWForumCreateThreadViewController::contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) {
  didTapToCreateOrUpdate();
}

void KWForumCreateThreadViewController::contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&,
                                                                            int64_t type) {
  switch (type) {
    case KWContentCreateBottomBarElementTypePicture:
      tappedPicture();
      break;
    case KWContentCreateBottomBarElementTypeCamera:
      tappedCamera();
      break;
    case KWContentCreateBottomBarElementTypeVideo:
      // Checked here as well as when the bar is built, so a video element does nothing while the
      // feature is off.
      if (hasVideoUpload_) tappedVideo();
      break;
    case KWContentCreateBottomBarElementTypeLink:
      tappedLink();
      break;
    default:
      break;
  }
}

// --- building and sending ------------------------------------------------------

KWForumThreadBuilder KWForumCreateThreadViewController::threadBuilderFromView() {
  // Made once and kept, so repeated saves of a new thread land on the same device draft instead of
  // adding another each time.
  if (uuid_.empty()) uuid_ = platform::newUUIDString();
  KWForumThreadBuilder builder(thread_ ? thread_->threadObjectID()
                                       : KWForumThreadObjectID::local(forumID_, uuid_));
  if (thread_) {
    // An existing thread keeps its first date and owner; the rest is the screen's.
    builder.createTime = thread_->createTime();
  }
  builder.title = currentTitle();
  builder.content = currentBody();
  // The owner as the drafts list shows them before the service has named them.
  if (auto hub = context_.lockHub()) builder.ownerUserID = hub->currentUserID();
  if (auto forum = forumManager()) {
    builder.ownerUsername = forum->currentUsername();
    builder.ownerAvatar = forum->currentUserAvatarURL();
  }
  builder.updateTime = platform::clock().now();
  std::vector<KWForumThreadAttachment> attachments;
  // The order is fixed: link, pictures as chosen, then video.
  if (attachedLink_) attachments.push_back(KWForumThreadAttachment::linkWithURL(*attachedLink_));
  auto forum = forumManager();
  for (const auto& item : selectedImages_) {
    // The cheapest source comes first: an address needs no upload, a library asset no stored copy,
    // and just a bare image is saved under a key. An item with none of these, or a bare image
    // without a manager, is left out.
    if (item.downloadURL()) {
      attachments.push_back(KWForumThreadAttachment::imageWithURL(*item.downloadURL()));
    } else if (item.assetIdentifier()) {
      attachments.push_back(KWForumThreadAttachment::localImageWithAssetIdentifier(*item.assetIdentifier()));
    } else if (item.image() && forum) {
      // One key per picture for the editor's life: saving again never leaves copies behind.
      auto it = std::find_if(savedKeys_.begin(), savedKeys_.end(),
                             [&](const auto& pair) { return pair.first == item.image(); });
      if (it == savedKeys_.end()) {
        savedKeys_.emplace_back(item.image(), forum->keyAfterSavingImageForDraft(item.image()));
        it = std::prev(savedKeys_.end());
      }
      attachments.push_back(KWForumThreadAttachment::localImageWithKey(it->second));
    }
  }
  // The partial upload goes along only while the video has no finished address; a finished one has
  // nothing left to continue.
  if (selectedVideo_)
    attachments.push_back(
        selectedVideoUpload_ && !selectedVideo_->downloadVideoURL
            ? KWForumThreadAttachment::videoWithTrimResult(*selectedVideo_, *selectedVideoUpload_)
            : KWForumThreadAttachment::videoWithTrimResult(*selectedVideo_));
  builder.attachments = std::move(attachments);
  return builder;
}

// The title is checked first, so if both title and body are wrong the user hears about the title.
// An empty body passes when something is attached, but an overlong one fails either way.
KWForumCreateThreadViewController::Validation KWForumCreateThreadViewController::validateThread(
    const KWForumThreadBuilder& builder) const {
  const size_t title = composedLength(builder.title.value_or(""));
  if (title < kTitleMin || title > kTitleMax) return TitleLength;
  const std::string body = builder.content.value_or("");
  const bool hasAttachments = builder.attachments && !builder.attachments->empty();
  if (!hasAttachments && body.empty()) return ContentLength;
  if (platform::utf8ToUtf16(body).size() > kBodyMax) return ContentLength;
  return Valid;
}

void KWForumCreateThreadViewController::didTapToCreateOrUpdate() {
  // A second tap during a send would publish the thread twice.
  if (sending_) return;
  KWForumThreadBuilder builder = threadBuilderFromView();
  const Validation result = validateThread(builder);
  if (result != Valid) {
    auto alert = KWAlertViewController::alertWithErrorMessage(
        result == TitleLength ? formatted(context_, "ky_error_forum_title_length", kTitleMin, kTitleMax)
                              : formatted(context_, "ky_error_forum_content_length", 1, kBodyMax));
    alert->addOkButtonOnTap([] {});
    presentViewController(alert, true);
    return;
  }
  auto forum = forumManager();
  if (!forum) return;
  // Set before subscribing: an answer that arrives at once clears the flag, and setting it
  // afterwards would leave the button off for good.
  sending_ = true;
  refreshSendButton();
  hudShowLoadingInViewWithoutTimeout(*view());
  auto weak = platform::weakSelf(this);
  // Publishes or updates depending on the builder's ID, which the manager reads; the screen's mode
  // plays no part here.
  forum->createOrUpdateThreadWithBuilder(builder, sessionKey_)
      .take(1)
      .subscribe(
          lifetime_,
          [weak](const KWForumThread& thread) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before refreshSendButton, which reads it.
            self->sending_ = false;
            hudHideInView(*self->view());
            self->refreshSendButton();
            // The screen does not close itself; whoever listens to result_ decides what follows.
            self->result_.sendNext(thread.threadID());
          },
          [weak](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            // After a failure the screen stays filled in and can be sent again.
            self->sending_ = false;
            // A video upload that broke off: the next send, or the draft kept
            // on leaving, continues from what it sent.
            if (auto partial = KWVideoSharingResult::sharingResultFromError(error);
                partial && self->selectedVideo_)
              self->selectedVideoUpload_ = std::move(partial);
            hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "ky_error_unknown"));
            self->refreshSendButton();
          });
}

// --- leaving -------------------------------------------------------------------

void KWForumCreateThreadViewController::saveDraftIfNeeded(bool withHUD, bool checkEquivalence) {
  if (!isPopulatedWithData() || mode_ == KWForumCreateThreadModeUpdate) return;
  auto forum = forumManager();
  if (!forum) return;
  KWForumThreadBuilder builder = threadBuilderFromView();
  // An unchanged draft is not written again, but only if it already has a service number. A device
  // draft with number 0 is saved regardless, which also gives it another chance to reach the
  // service.
  if (checkEquivalence && thread_ && thread_->threadID() != 0 && builder.isContentEquivalentTo(&*thread_))
    return;
  // The message is shown on the navigation controller's view when there is one, because this
  // screen's own view is about to go. None of the handlers below refers to the screen, and the
  // work is detached from lifetime_, so it finishes after the screen is gone.
  platform::ui::NavigationController* nav = navigationController();
  std::weak_ptr<platform::ui::View> hudView = nav ? nav->view() : view();
  std::weak_ptr<KWForumManager> weakForum = forum;
  const std::string key = sessionKey_;
  // Worded now: the answer may come after the screen is gone.
  const std::string saved = kwPhraseOf(context_, "ky_post_saved_in_drafts");
  const std::string failed = kwPhraseOf(context_, "ky_error_unknown");
  // The device copy first: "saved" is said once it is stored, then the
  // service copy follows on its own.
  forum->saveDraft(KWForumThread(builder), true)
      .take(1)
      .subscribe(
          [hudView, weakForum, builder, key, withHUD, saved](const rx::Unit&) {
            // withHUD silences just the message; the save to the service that follows runs in
            // either case.
            if (auto v = hudView.lock(); v && withHUD) hudShowSuccessInView(*v, saved);
            if (auto f = weakForum.lock())
              f->createOrUpdateThreadDraftWithBuilder(builder, key)
                  .subscribe([](const KWForumThread&) {}, [](const platform::Error&) {})
                  .detach();
          },
          [hudView, withHUD, failed](const platform::Error&) {
            if (auto v = hudView.lock(); v && withHUD) hudShowErrorInView(*v, failed);
          })
      .detach();
}

void KWForumCreateThreadViewController::didTapCancel() {
  // The draft is saved before the error goes out, as whoever receives it may take the screen down.
  saveDraftIfNeeded(true, true);
  result_.sendError(forumErrorOfType(KWForumErrorType::Cancelled));
}

void KWForumCreateThreadViewController::navigationControllerDidPanToPopVC(
    platform::ui::NavigationController&) {
  // The gesture has already taken the screen away, so nothing is sent on result_; the destructor
  // completes it.
  saveDraftIfNeeded(true, true);
}

void KWForumCreateThreadViewController::setShowDraftImport(bool show) {
  // Stored even when there is no bar yet, so that viewDidLoad can apply it.
  showDraftImport_ = show;
  if (!navBar_) return;
  // Importing is offered just for a new thread. In the other modes an existing button is hidden
  // and none is made.
  if (mode_ == KWForumCreateThreadModeCreate && show) {
    auto image = platform::ui::ImageAssets::shared().named("create_nav_ic_importdraft");
    // As a template the icon is drawn in the tint colour set below, whatever its own colours are.
    if (image) image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
    auto weak = platform::weakSelf(this);
    navBar_->addRightBarIcon(image, [weak] {
      if (auto self = weak.lock()) self->didTapImportDraft();
    });
    navBar_->rightBtn()->setTintColor(kwAppThemeOf(context_)->common()->colorIconTint());
    navBar_->rightBtn()->setAccessibilityIdentifier("KWForumCreateThreadViewController.importDraft");
    navBar_->rightBtn()->setHidden(false);
  } else if (navBar_->hasRightBtn()) {
    navBar_->rightBtn()->setHidden(true);
  }
}

void KWForumCreateThreadViewController::didTapImportDraft() {
  // Here the tap leaves the screen as a cancel does, but without saving a draft.
  if (popOnDraftImport_) {
    result_.sendError(forumErrorOfType(KWForumErrorType::Cancelled));
    return;
  }
  if (!services_.pickDraft) return;
  auto weak = platform::weakSelf(this);
  services_.pickDraft(opts_).take(1).subscribe(lifetime_, [weak](const KWForumThread& draft) {
    auto self = weak.lock();
    if (!self) return;
    // What was typed so far is saved first, while thread_ and the fields still describe it;
    // setThread below overwrites both. It is done without a message and without the comparison, as
    // the user is not leaving.
    if (self->mode_ != KWForumCreateThreadModeUpdate) self->saveDraftIfNeeded(false, false);
    // The picked draft is now what is being edited, so later saves go to its ID.
    self->mode_ = KWForumCreateThreadModeDraft;
    self->setThread(draft);
  });
}

// --- keyboard and layout -----------------------------------------------------

void KWForumCreateThreadViewController::keyboardWillShow(const platform::Notification& n) {
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  if (!info) return;
  // Stored before the animation starts: the layout inside the block reads it, and the frames it
  // sets are what gets animated.
  keyboardInfo_ = KWForumCreateKeyboardInfo{info->endFrame.height()};
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      info->duration,
      [weak] {
        if (auto self = weak.lock()) self->manuallyLayoutViews();
      },
      {}, 0, info->curve);
}

void KWForumCreateThreadViewController::keyboardWillDisappear(const platform::Notification& n) {
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  // Cleared even when the notification carries no keyboard details; the bar then drops at once,
  // with a duration of 0.
  keyboardInfo_.reset();
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      info ? info->duration : 0,
      [weak] {
        if (auto self = weak.lock()) self->manuallyLayoutViews();
      },
      {}, 0, info ? info->curve : 0);
}

void KWForumCreateThreadViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  manuallyLayoutViews();
}

// Places everything from the stored state and the hidden flags, so it can be called at any time
// after a change. From top to bottom: title, separator, body, pictures, video, link.
void KWForumCreateThreadViewController::manuallyLayoutViews() {
  if (!navBar_) return;
  const auto b = view()->bounds();
  const double w = b.width();
  const double barTop = KWThemedNavigationBar::requiredHeight();
  navBar_->setFrame({0, 0, w, barTop});
  // The raised keyboard already covers the safe area at the bottom, so the inset would leave a gap
  // between it and the bar.
  const double inset = keyboardInfo_ ? 0 : view()->safeAreaInsets().bottom;
  bottomBarNew_->setBottomInset(inset);
  const double barHeight = kBottomBarHeight + inset;
  const double bottomTop = b.height() - barHeight - (keyboardInfo_ ? keyboardInfo_->keyboardHeight : 0);
  bottomBarNew_->setFrame({0, bottomTop, w, barHeight});
  // A tall keyboard on a small screen could make this negative, hence the floor at 0.
  contentScrollView_->setFrame({0, barTop, w, std::max(0.0, bottomTop - barTop)});

  const double inner = w - 24;
  titleTextView_->setFrame({12, 0, inner, 50});
  titleContentSeparator_->setFrame({0, 50, w, KWTheme::pixel()});
  const double sepBottom = 50 + KWTheme::pixel();
  // Height is width divided by the ratio: a screen 375 wide has an inner width of 351, and a ratio
  // of 1.5 gives a strip 234 high.
  const double stripH =
      imagePreview_->isHidden() ? 0 : inner / KWForumManager::widthToHeightRatioForImages(stripImages_);
  // The label is measured at the width it gets below, as w - 44 equals inner - 20. The added 20 is
  // its margin of 10 above and below.
  const double linkH = linkView_->isHidden() ? 0 : linkLabel_->sizeThatFits({w - 44, 1e6}).height + 20;
  const double videoH = videoPreview_->isHidden() ? 0 : kVideoPreviewHeight;
  // The height left for the body so that everything just fills the visible area. The 10 taken off
  // here is the bottom margin, and each visible block takes another 10 for its gap. With 500
  // visible, the title part about 50 and a strip of 234, the body gets 196, and 50 + 196 + 10 +
  // 234 + 10 is 500 again.
  double room = contentScrollView_->bounds().height() - sepBottom - stripH - videoH - linkH - 10;
  if (stripH > 0) room -= 10;
  if (videoH > 0) room -= 10;
  if (linkH > 0) room -= 10;
  const double fit = contentTextView_->sizeThatFits({inner, 1e6}).height;
  // A short body is stretched so that a tap in the empty space still lands in it. A long one keeps
  // its full height and makes the outer view scroll.
  const double bodyH = std::max(fit, room);
  contentTextView_->setFrame({12, sepBottom, inner, bodyH});
  double y = sepBottom + bodyH;
  if (stripH > 0) {
    y += 10;
    imagePreview_->setFrame({12, y, inner, stripH});
    y += stripH;
  } else {
    // A hidden view gets height 0 at the current position and leaves y alone, so the next block
    // moves up without a gap.
    imagePreview_->setFrame({12, y, inner, 0});
  }
  if (videoH > 0) {
    y += 10;
    videoPreview_->setFrame({12, y, inner, videoH});
    y += videoH;
  } else {
    videoPreview_->setFrame({12, y, inner, 0});
  }
  // In the preview's own coordinates: its top right corner.
  deleteVideo_->setFrame({inner - 20, 0, 20, 20});
  if (linkH > 0) {
    y += 10;
    linkView_->setFrame({12, y, inner, linkH});
    y += linkH;
  } else {
    linkView_->setFrame({12, y, inner, 0});
  }
  linkLabel_->setFrame({10, 10, std::max(0.0, inner - 20), std::max(0.0, linkH - 20)});
  closeLink_->setFrame({inner - 20, 0, 20, 20});
  // y is the bottom of the last visible block; the 10 matches the margin subtracted from room
  // above. If the two differed, a short thread would scroll for no reason.
  contentScrollView_->setContentSize({w, y + 10});
}

}  // namespace tolvan
