/*
 * Loads the videos related to one video and shows them as rows. initWithVideo prepares the base
 * class, stores the delegate and starts the request; the reply is kept in relatedVideos_, from
 * which buildElements makes the rows. Those rows report taps back to this object, which hands the
 * video to its delegate.
 */
#include "videochannel/screens/KWZeltRelatedVideosDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/foundation/Error.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "videochannel/KWZeltManager.h"

namespace tolvan {

KWZeltRelatedVideosDatasource::KWZeltRelatedVideosDatasource(const KWZeltVideo& video,
                                                             const KWZeltTheme& theme,
                                                             std::shared_ptr<KWZeltManager> manager)
    : video_(video), theme_(theme), manager_(std::move(manager)) {}

std::shared_ptr<KWZeltRelatedVideosDatasource> KWZeltRelatedVideosDatasource::initWithVideo(
    const KWZeltVideo& video, const KWZeltTheme& theme, std::shared_ptr<KWZeltManager> manager,
    std::weak_ptr<KWZeltRelatedVideosDatasourceDelegate> delegate) {
  auto ds = std::make_shared<KWZeltRelatedVideosDatasource>(video, theme, std::move(manager));
  // Set-up and delegate come before the request, so that they are in place even if the reply
  // arrives during the call.
  ds->setUp(nullptr, {}, false);
  ds->delegate_ = std::move(delegate);
  ds->fetchRelatedVideos();
  return ds;
}

// Without a manager nothing is requested. A reply replaces the whole list, while an error is
// dropped and leaves the list as it was.
void KWZeltRelatedVideosDatasource::fetchRelatedVideos() {
  if (!manager_) return;
  // lifetime_ belongs to this object and holds the subscription, so a strong capture would form a
  // cycle.
  auto weak = platform::weakSelf(this);
  lifetime_.add(manager_->relatedVideosForVideoID(video_.videoID)
                    .subscribe(
                        [weak](const std::vector<KWZeltVideo>& videos) {
                          auto self = weak.lock();
                          if (!self) return;
                          self->relatedVideos_ = videos;
                          self->refresh();
                        },
                        [](const platform::Error&) {}));
}

void KWZeltRelatedVideosDatasource::buildElements() {
  RZElement::Elements rows;
  // Needs this object to be held by a shared_ptr already, as initWithVideo arranges.
  auto self = std::static_pointer_cast<KWZeltVideoElementDelegate>(platform::sharedSelf(this));
  for (const auto& video : relatedVideos_) {
    auto row = std::make_shared<KWZeltVideoElement>(video, theme_);
    row->setDelegate(self);
    rows.push_back(row);
  }
  // There is one section even when no videos have arrived; it then has no rows.
  rootElement()->setSections({RZSectionElement::create(std::move(rows))});
}

void KWZeltRelatedVideosDatasource::elementDidTapAtPoint(KWZeltVideoElement& element, platform::ui::Point,
                                                         platform::ui::View&) {
  // A tap after the delegate has gone is ignored.
  if (auto d = delegate_.lock()) d->datasourceDidSelectVideo(*this, element.video());
}

}  // namespace tolvan
