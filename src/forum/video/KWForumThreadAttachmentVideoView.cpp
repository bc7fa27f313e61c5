/*
 * Shows a video attachment's thumbnail and turns a tap into a play request. setAttachment() resets
 * the picture and starts the thumbnail loads, whose callbacks are filtered by a shared generation
 * count and the high-quality flag. A tap goes through didTapView(), which builds the request with
 * playObject() from the current attachment and thread and hands it to the presenter. The thread is
 * read only at that moment, so it may be set before or after the attachment.
 */
#include "forum/video/KWForumThreadAttachmentVideoView.h"

#include "forum/video/KWForumVideoPresenter.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "media/model/KWVideoLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWForumThreadAttachmentVideoView> KWForumThreadAttachmentVideoView::create(
    std::shared_ptr<KWForumVideoPresenter> presenter, const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWForumThreadAttachmentVideoView>(std::move(presenter), frame);
  // Registration needs the shared_ptr, which the constructor does not have; a view built directly
  // gets its theme colour once, at the end of the constructor.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWForumThreadAttachmentVideoView::KWForumThreadAttachmentVideoView(
    std::shared_ptr<KWForumVideoPresenter> presenter, const platform::ui::Rect& frame)
    : KWTouchableOpacity(frame),
      presenter_(std::move(presenter)),
      videoThumb_(std::make_shared<platform::ui::ImageView>()),
      playIcon_(std::make_shared<platform::ui::ImageView>()) {
  videoThumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  videoThumb_->setClipsToBounds(true);
  playIcon_->setImage(platform::ui::ImageAssets::shared().named("previewvideo_nav_ic_playbtn"));
  addSubview(videoThumb_);
  addSubview(playIcon_);
  // The blanket view comes from the base class and would otherwise lie below the two image views
  // just added.
  bringSubviewToFront(&blanketView());
  setStopForwardEvent(true);
  setAccessibilityIdentifier("KWForumThreadAttachmentVideoView");
  layer()->setBorderWidth(KWTheme::pixel());
  // The recognizer lives and dies with the view, so `this` outlives its action.
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([this](platform::ui::GestureRecognizer& g) {
    if (g.state() == platform::ui::GestureRecognizer::Recognized) didTapView();
  });
  addGestureRecognizer(tap);
  configureTheme();
}

void KWForumThreadAttachmentVideoView::configureTheme() {
  layer()->setBorderColor(kwAppThemeOf(this)->avatar()->colorBorder());
}

void KWForumThreadAttachmentVideoView::setAttachment(const KWForumThreadAttachment& attachment) {
  attachment_ = attachment;
  hasHDThumb_ = false;
  videoThumb_->setImage(nullptr);
  // Has to come before loadThumb(), which records the count as it stands. Raising it even when no
  // thumbnail follows cuts off the loads of the previous attachment.
  ++loadGeneration_;
  if (auto thumb = attachment.videoThumbURL()) loadThumb(*thumb, false);
  if (auto hd = attachment.HDVideoThumbURL()) loadThumb(*hd, true);
}

void KWForumThreadAttachmentVideoView::loadThumb(const platform::URL& url, bool hd) {
  std::weak_ptr<bool> alive = alive_;
  const uint64_t generation = loadGeneration_;
  // Asks with retry on, so a thumbnail that failed earlier is tried again. If the ordinary picture
  // comes first it is shown and later replaced by the high-quality one; in the other order
  // hasHDThumb_ turns the ordinary one away. A failed load leaves the present picture alone.
  loader_(url, true, [this, alive, generation, hd](const std::shared_ptr<platform::ui::Image>& image) {
    // `alive` ends with the view; the generation with the attachment.
    if (alive.expired() || !image || generation != loadGeneration_ || hasHDThumb_) return;
    videoThumb_->setImage(image);
    if (hd) hasHDThumb_ = true;
  });
}

// Returns null when there is no attachment, when its type is neither "link" nor "video", and when
// a link is not a YouTube address or yields no identifier.
std::shared_ptr<KWTVForumViewPlayObject> KWForumThreadAttachmentVideoView::playObject() const {
  if (!attachment_) return nullptr;
  std::optional<KWForumVideo> video;
  const auto thumb = attachment_->videoThumbURL();
  const std::optional<std::string> thumbText = thumb ? std::optional(thumb->absoluteString()) : std::nullopt;
  if (attachment_->type == "link" && attachment_->linkURL &&
      KWVideoLinks::isYoutubeURL(*attachment_->linkURL)) {
    if (auto id = KWVideoLinks::youtubeIDFromURL(*attachment_->linkURL))
      video = KWForumVideo::initWithYoutubeIdentifier(*id, thumbText);
  } else if (attachment_->type == "video") {
    // Stays empty when the attachment carries no download address; the empty value is passed on to
    // initWithStreamURL() as it is.
    std::optional<std::string> stream;
    if (attachment_->video && attachment_->video->downloadVideoURL)
      stream = attachment_->video->downloadVideoURL->absoluteString();
    video = KWForumVideo::initWithStreamURL(stream, thumbText);
  }
  if (!video) return nullptr;
  auto play = std::make_shared<KWTVForumViewPlayObject>();
  play->video = std::move(video);
  // Without a thread the request is still made, but its comment and forum fields keep their
  // defaults.
  if (thread_) {
    if (presenter_) play->commentObjectID = presenter_->commentObjectID(thread_->threadObjectID());
    play->forumID = thread_->forumID();
  }
  // A null target means window coordinates: a view at (20, 30) in a row at (0, 100) gives an
  // origin of (20, 130).
  play->triggerRectInWindow = convertRect(bounds(), nullptr);
  return play;
}

void KWForumThreadAttachmentVideoView::didTapView() {
  auto play = playObject();
  // A tap on something that is not a playable video, or without a presenter, does nothing.
  if (!play || !presenter_) return;
  // Nobody waits for the window: the request is kept until it completes.
  presenting_ = presenter_->presentPIPStreamPlay(play).subscribe([](const rx::Unit&) {});
}

void KWForumThreadAttachmentVideoView::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const auto b = bounds();
  videoThumb_->setFrame(b);
  auto icon = playIcon_->image();
  // The sign keeps its natural size whatever the box measures; a missing asset gives an empty
  // frame at the centre.
  const auto size = icon ? icon->size() : platform::ui::Size{};
  playIcon_->setFrame({{(b.size.width - size.width) / 2, (b.size.height - size.height) / 2}, size});
}

}  // namespace tolvan
