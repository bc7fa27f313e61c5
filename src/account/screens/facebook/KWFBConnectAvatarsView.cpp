/*
 * Places two avatars with their badges at one of three distances and moves between them in an
 * endless loop that a final state ends. setState stores the state, drops what is left of the
 * earlier one and animates layoutSubviewsForState; its completion starts the next step. States 0
 * and 1 alternate, with a rest after 1, and 2 is the end. A generation counter, raised by each
 * setState, lets late completions and timers see that they are outdated.
 */
#include "account/screens/facebook/KWFBConnectAvatarsView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <numbers>

#include "account/screens/facebook/KWFBAvatarNameView.h"
#include "account/screens/facebook/KWZubAvatarNameView.h"
#include "hub/KWClientStream.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Path.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeFB.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWFBAvatarView.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using namespace platform::ui;

namespace {

constexpr double kStepSeconds = 0.5;
constexpr auto kRest = std::chrono::seconds(1);

bool narrowScreen() {
  // 320 itself counts as narrow and gets the smaller paddings.
  return KWScale::screenWidth() <= 320;
}

std::shared_ptr<ImageView> imageView(const char* name) {
  return std::make_shared<ImageView>(ImageAssets::shared().named(name));
}

// The soft outline round an avatar picture.
void formatBorderedView(View& view) {
  const auto& layer = view.layer();
  if (auto grey = Color::fromHex("d8d8d8")) layer->setShadowColor(*grey);
  layer->setShadowOffset({0, 0});
  layer->setShadowOpacity(1);
  layer->setShadowRadius(1);
}

// A picture's frame in the coordinates of the avatar view's parent.
Rect pictureFrame(const View& avatarView, const View& picture) {
  const Rect outer = avatarView.frame();
  const Rect inner = picture.frame();
  return {outer.minX() + inner.minX(), outer.minY() + inner.minY(), inner.width(), inner.height()};
}

Size imageSize(const ImageView& view) {
  // An image view without a picture counts as 0 by 0, so layout places an empty frame instead of
  // reading a missing image.
  return view.image() ? view.image()->size() : Size{0, 0};
}

}  // namespace

// Also the space above and below the avatars, in all states, so the view's height does not change
// as they move.
double KWFBConnectAvatarsView::initialPadding() {
  return narrowScreen() ? 10 : 20;
}
double KWFBConnectAvatarsView::endPadding() {
  return narrowScreen() ? 40 : 70;
}
double KWFBConnectAvatarsView::connectedPadding() {
  return narrowScreen() ? 50 : 80;
}

std::shared_ptr<KWFBConnectAvatarsView> KWFBConnectAvatarsView::create(KWScreenContext context) {
  auto view = std::make_shared<KWFBConnectAvatarsView>(context);
  // The subviews must exist before the theme is applied, since it tints the link icon made here.
  view->build();
  view->configureTheme();
  kwRegisterThemeable(context, view);
  return view;
}

KWFBConnectAvatarsView::KWFBConnectAvatarsView(KWScreenContext context) : context_(std::move(context)) {}

KWFBConnectAvatarsView::~KWFBConnectAvatarsView() {
  // A rest may still be pending when the view goes away.
  if (rest_) platform::cancelMain(rest_);
}

void KWFBConnectAvatarsView::build() {
  linkIcon_ = std::make_shared<ImageView>();
  if (auto image = ImageAssets::shared().named("fb_nav_ic_linkskew"))
    linkIcon_->setImage(image->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  addSubview(linkIcon_);

  fbAvatarNameView_ = KWFBAvatarNameView::create();
  // This view places its own larger badge, which moves away from the picture once linked.
  fbAvatarNameView_->profilePic()->setFbIconHidden(true);
  // White until the next theme change gives it the avatar's own border colour.
  auto* fbPicture = fbAvatarNameView_->profilePic()->avatar();
  fbPicture->layer()->setBorderColor(Color::white(1));
  fbPicture->layer()->setBorderWidth(2);
  addSubview(fbAvatarNameView_);
  fbIcon_ = imageView("icon_facebook36x36");
  addSubview(fbIcon_);

  zubAvatarNameView_ = KWZubAvatarNameView::create(context_);
  auto hub = context_.lockHub();
  auto user = hub ? kw_currentUserVM(*hub) : nullptr;
  // Without a hub or a current user the name stays empty.
  zubAvatarNameView_->name()->setText(user ? user->displayName() : std::string());
  addSubview(zubAvatarNameView_);
  zubIcon_ = imageView("icon_zub36x36");
  addSubview(zubIcon_);

  shinyLinkIcon_ = imageView("fb_nav_ic_linked");
  // Hidden until state 2; it is added last and so lies over both avatars and badges.
  shinyLinkIcon_->setHidden(true);
  addSubview(shinyLinkIcon_);

  formatBorderedView(*fbAvatarNameView_->profilePic());
  formatBorderedView(*zubAvatarNameView_->profilePic());
}

Size KWFBConnectAvatarsView::sizeThatFits(Size size) const {
  const double tallest =
      std::max(fbAvatarNameView_->sizeThatFits(size).height, zubAvatarNameView_->sizeThatFits(size).height);
  // The full offered width is taken, because the avatars are placed from its two edges.
  return {size.width, 2 * initialPadding() + tallest};
}

void KWFBConnectAvatarsView::layoutSubviewsForState(int state) {
  // Any other value leaves all the frames as they are.
  if (state < 0 || state > 2) return;
  const double p = state == 0 ? initialPadding() : state == 1 ? endPadding() : connectedPadding();
  const double w = bounds().width();
  const double top = initialPadding();
  const Size fb = fbAvatarNameView_->sizeThatFits(bounds().size);
  fbAvatarNameView_->setFrame({p, top, fb.width, fb.height});
  const Size zub = zubAvatarNameView_->sizeThatFits(bounds().size);
  // Placed from the right edge, so the same padding keeps the two avatars symmetric.
  zubAvatarNameView_->setFrame({w - p - zub.width, top, zub.width, zub.height});
  // Each lays its picture out at once, so that its frame can be read here;
  // a layout pass (layoutIfNeeded) would climb to whatever else waits for one.
  fbAvatarNameView_->layoutSubviews();
  zubAvatarNameView_->layoutSubviews();
  // The outline follows the round pictures, not their square frames.
  for (View* picture : {static_cast<View*>(fbAvatarNameView_->profilePic()),
                        static_cast<View*>(zubAvatarNameView_->profilePic())})
    picture->layer()->setShadowPath(Path::ellipse(picture->bounds()));

  const Rect fbPicture = pictureFrame(*fbAvatarNameView_, *fbAvatarNameView_->profilePic());
  const Rect zubPicture = pictureFrame(*zubAvatarNameView_, *zubAvatarNameView_->profilePic());
  const double middle = w / 2;
  // Once linked, the badges meet at the middle line, the left one ending where the right one
  // begins; before that each keeps to its picture's outer corner.
  const double fbX = state == 2 ? middle - kBadgeSide : fbPicture.minX();
  const double zubX = state == 2 ? middle : zubPicture.maxX() - kBadgeSide;
  fbIcon_->setFrame({fbX, fbPicture.maxY() - kBadgeSide, kBadgeSide, kBadgeSide});
  zubIcon_->setFrame({zubX, zubPicture.maxY() - kBadgeSide, kBadgeSide, kBadgeSide});

  const Size shiny = imageSize(*shinyLinkIcon_);
  // With a top of 20 and a picture of 80 the pictures end at 100, so the link starts at 73.
  shinyLinkIcon_->setFrame({(w - shiny.width) / 2, zubPicture.maxY() - 27, shiny.width, shiny.height});
}

void KWFBConnectAvatarsView::layoutSubviews() {
  View::layoutSubviews();
  // Uses the stored state, which setState changes before it animates, so a layout pass during a
  // move aims at the new places and not the old ones.
  layoutSubviewsForState(state_);
  const Rect fb = fbAvatarNameView_->frame();
  const Rect zub = zubAvatarNameView_->frame();
  const Size link = imageSize(*linkIcon_);
  // The avatars move by equal amounts in opposite directions, so this centre stays put and
  // layoutSubviewsForState need not move the link. With a width of 335 in state 0: (60 + 275) / 2
  // = 167.5.
  const double centreX = (fb.midX() + zub.midX()) / 2;
  const double centreY = fb.minY() + 39;
  linkIcon_->setFrame({centreX - link.width / 2, centreY - link.height / 2, link.width, link.height});
}

void KWFBConnectAvatarsView::setState(int state) {
  state_ = state;
  // Makes all earlier completions outdated. If state 0 began as generation 5 and state 2 follows
  // as 6, the completion of 5 finds 6 and does not go on to state 1.
  const unsigned generation = ++generation_;
  if (rest_) {
    platform::cancelMain(rest_);
    rest_ = 0;
  }
  // A value out of range has by now been stored and has stopped the loop, but it moves nothing.
  if (state < 0 || state > 2) return;
  auto weak = platform::weakSelf(this);
  // Whether this call is still the last one made.
  auto current = [weak, generation, state]() -> std::shared_ptr<KWFBConnectAvatarsView> {
    auto me = weak.lock();
    // The state is compared as well as the generation, and a view that is gone gives null, so
    // callers have one test to make.
    return me && me->generation_ == generation && me->state_ == state ? me : nullptr;
  };
  if (state == 2) {
    linkIcon_->setHidden(true);
    shinyLinkIcon_->setHidden(false);
    // Shown but transparent, so that it can fade in once the avatars have met.
    shinyLinkIcon_->setAlpha(0);
    View::animate(
        kStepSeconds, [this] { layoutSubviewsForState(2); },
        [current](bool finished) {
          auto me = current();
          if (!me) return;
          // An interrupted move skips the fade and shows the link at once, so the linked state
          // never ends without it.
          if (!finished) return me->shinyLinkIcon_->setAlpha(1);
          View::animate(kStepSeconds, [me] { me->shinyLinkIcon_->setAlpha(1); });
        });
    return;
  }
  linkIcon_->setHidden(false);
  shinyLinkIcon_->setHidden(true);
  if (state == 1) {
    auto turn = std::make_shared<BasicAnimation>("transform.rotation.z");
    // From an eighth of a turn to upright, in the same half second in which the avatars close in.
    turn->fromValue = std::numbers::pi / 4;
    turn->toValue = 0.0;
    linkIcon_->layer()->addAnimation(turn, "rotation");
  }
  View::animate(
      kStepSeconds,
      [this, state] {
        layoutSubviewsForState(state);
        // The link fades out as the avatars spread and comes back as they close in.
        linkIcon_->setAlpha(state == 0 ? 0 : 1);
      },
      [current, state](bool) {
        auto me = current();
        if (!me) return;
        // Spreading leads straight on to closing in; only state 1 is followed by the rest.
        if (state == 0) return me->setState(1);
        std::weak_ptr<KWFBConnectAvatarsView> weakMe = me;
        const unsigned at = me->generation_;
        // The timer holds the view weakly, so a rest doesn't keep it alive.
        me->rest_ = platform::dispatchMainAfter(kRest, [weakMe, at] {
          auto self = weakMe.lock();
          if (!self || self->generation_ != at || self->state_ != 1) return;
          // The timer has fired, so its id is cleared before setState would try to cancel it.
          self->rest_ = 0;
          self->setState(0);
        });
      });
}

void KWFBConnectAvatarsView::configureTheme() {
  auto themes = kwThemesOf(this);
  // Runs again on later theme changes and touches only the tint, so a running loop is not
  // disturbed.
  if (themes && linkIcon_) linkIcon_->setTintColor(themes->app()->fb()->colorLinkIconTint());
}

}  // namespace tolvan
