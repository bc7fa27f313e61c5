#include "live/pip/KWTVStreamScreenPIPProvider.h"

#include "live/KWTVManager.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {

// The strip under the player: the content's title and a second line.
class KWTVPIPInfoView : public platform::ui::View {
 public:
  KWTVPIPInfoView(std::shared_ptr<platform::ui::Label> title, std::shared_ptr<platform::ui::Label> subtitle)
      : title_(std::move(title)), subtitle_(std::move(subtitle)) {
    addSubview(title_);
    addSubview(subtitle_);
  }
  std::string className() const override { return "KWTVPIPInfoView"; }
  void layoutSubviews() override {
    View::layoutSubviews();
    const double w = std::max(0.0, bounds().size.width - 32);
    title_->setFrame({{16, 14}, {w, 22}});
    subtitle_->setFrame({{16, 40}, {w, 18}});
  }

 private:
  std::shared_ptr<platform::ui::Label> title_, subtitle_;
};

}  // namespace

KWTVStreamScreenPIPProvider::KWTVStreamScreenPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                                                         std::shared_ptr<KWTVManager> manager)
    : delegate_(std::move(delegate)),
      manager_(std::move(manager)),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      subtitleLabel_(std::make_shared<platform::ui::Label>()) {
  const auto theme = currentAppTheme();
  titleLabel_->setFont(KWTheme::fontOfSize(16));
  titleLabel_->setTextColor(theme->live()->channelTitleColor());
  subtitleLabel_->setFont(KWTheme::fontOfSize(12));
  subtitleLabel_->setTextColor(theme->live()->channelSubtitleColor());
  bottomView_ = std::make_shared<KWTVPIPInfoView>(titleLabel_, subtitleLabel_);
  bottomView_->setBackgroundColor(theme->live()->bgColor());
}

KWTVStreamScreenPIPProvider::~KWTVStreamScreenPIPProvider() {
  ended_.sendCompleted();
}

void KWTVStreamScreenPIPProvider::setUpScreen() {
  std::weak_ptr<KWTVStreamViewControllerDelegate> self =
      std::static_pointer_cast<KWTVStreamViewControllerDelegate>(shared_from_this());
  streamVC_ = KWViewController::make<KWTVStreamViewController>(self, manager_);
}

std::shared_ptr<platform::ui::View> KWTVStreamScreenPIPProvider::playerView() const {
  return streamVC_->view();
}

void KWTVStreamScreenPIPProvider::setStopAutoLoad(bool stop) {
  KWTVPipViewProvider::setStopAutoLoad(stop);
  streamVC_->setStopAutoLoad(stop);
}

void KWTVStreamScreenPIPProvider::setIsFullScreen(bool full) {
  KWTVPipViewProvider::setIsFullScreen(full);
  streamVC_->setIsFullScreen(full);
}

void KWTVStreamScreenPIPProvider::setOverlayDisabled(bool disabled) {
  KWTVPipViewProvider::setOverlayDisabled(disabled);
  streamVC_->setOverlayDisabled(disabled);
}

void KWTVStreamScreenPIPProvider::tvPIPViewDidChangeOrientation(KWTVPIPView& view) {
  streamVC_->updateForOrientation(view.orientation());
}

void KWTVStreamScreenPIPProvider::dismiss() {
  ended_.sendNext(rx::Unit());
}

KWTVPIPView* KWTVStreamScreenPIPProvider::window() const {
  auto d = delegate_.lock();
  return d ? d->pipViewForProvider(*const_cast<KWTVStreamScreenPIPProvider*>(this)) : nullptr;
}

void KWTVStreamScreenPIPProvider::streamVCDidTapBack(KWTVStreamViewController&) {
  if (auto* w = window()) w->goBack();
}

void KWTVStreamScreenPIPProvider::streamVCDidTapFullScreen(KWTVStreamViewController&) {
  if (auto* w = window()) w->toggleOrientation();
}

void KWTVStreamScreenPIPProvider::streamVCNeedsRelayout(KWTVStreamViewController&) {
  if (auto* w = window()) w->relayout();
}

platform::ui::ViewController* KWTVStreamScreenPIPProvider::streamVCFrontMostPresentedViewController(
    KWTVStreamViewController&) {
  const auto& env = KWTVPIPEnvironment::current();
  return env.frontMostPresentedViewController ? env.frontMostPresentedViewController() : nullptr;
}

void KWTVStreamScreenPIPProvider::setBottomText(const std::string& title, const std::string& subtitle) {
  titleLabel_->setText(title);
  subtitleLabel_->setText(subtitle);
}

}  // namespace tolvan
