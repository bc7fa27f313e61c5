// The view tree: geometry, hierarchy, coordinates, hit testing, layout pass,
// autoresizing, safe area, window hooks, the work after the display's next
// frame and the debug dump.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Color.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/DisplayFrames.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

// Checks the view tree through its public calls, mostly as small trees built by hand and compared
// with exact rectangles, orders and hook counts. Tests that need layout put the tree in a Window
// and then either drain the main loop with runUntilIdle or call layoutIfNeeded directly. Small
// View subclasses stand in where a test must count hooks, change the tree from inside a hook, or
// override hit testing, text or focus. Tests of a windowless tree read their results straight
// after the call, so those effects must be immediate. The display's drawn window is set through
// static calls, and the test that uses it ends by setting it to null.
class ViewTest : public testing::PlatformTest {};

TEST(GeometryTest, RectsTransformsAndColours) {
  Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.contains(Point{10, 20}));
  EXPECT_FALSE(r.contains(Point{40, 20}));  // the far edge is outside
  // The rect spans x 10 to 40 and y 20 to 60, so the overlap starts at (30, 50) and is 10 by 10.
  EXPECT_EQ(r.intersection({30, 50, 100, 100}), (Rect{30, 50, 10, 10}));
  EXPECT_TRUE(r.intersection({100, 100, 1, 1}).isNull());
  EXPECT_EQ((Rect{10, 10, -5, -5}).standardized(), (Rect{5, 5, 5, 5}));
  // Insets are given as top, left, bottom, right: x is 10 + 2, y is 20 + 1, width is 30 - 2 - 4
  // and height is 40 - 1 - 3.
  EXPECT_EQ(r.inset({1, 2, 3, 4}), (Rect{12, 21, 24, 36}));

  // The receiver of concat applies first: (1, 1) scales to (2, 3) and then moves to (7, 10). The
  // other order would give (12, 24).
  auto t = AffineTransform::scale(2, 3).concat(AffineTransform::translation(5, 7));
  Point p = t.apply(Point{1, 1});
  EXPECT_EQ(p, (Point{7, 10}));
  Point back = t.inverted().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
  Point q = AffineTransform::rotation(M_PI / 2).apply(Point{1, 0});
  EXPECT_NEAR(q.x, 0, 1e-12);
  EXPECT_NEAR(q.y, 1, 1e-12);  // clockwise on screen

  // The leading # or 0x is optional, an eight-digit value carries its alpha last, and three digits
  // are each doubled. A wrong length, a non-hex digit or an empty string gives no colour rather
  // than a default one.
  struct Case {
    const char* hex;
    std::optional<Color> want;
  } cases[] = {
      {"#2c303d", Color::rgb255(0x2c, 0x30, 0x3d)},
      {"2C303D", Color::rgb255(0x2c, 0x30, 0x3d)},
      {"0xff000080", Color::rgb255(255, 0, 0, 128 / 255.0)},
      {"#fff", Color::rgb255(255, 255, 255)},
      {"#12345", std::nullopt},
      {"#zzzzzz", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Color::fromHex(c.hex), c.want) << c.hex;
  }
  EXPECT_EQ(Color::rgb255(0x2c, 0x30, 0x3d).hex(), "#2c303d");
  // Alpha 0.5 is 127.5 of 255 and rounds up to 128, which is 80 in hex. An opaque colour, as
  // above, leaves the alpha digits out.
  EXPECT_EQ(Color::rgb255(255, 0, 0, 0.5).hex(), "#ff000080");
}

TEST_F(ViewTest, FrameBoundsCentreAndTransform) {
  auto v = std::make_shared<View>(Rect{10, 20, 100, 50});
  EXPECT_EQ(v->center(), (Point{60, 45}));
  EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 50}));
  v->setTransform(AffineTransform::scale(2, 2));
  // The centre (60, 45) stays put while the size doubles to 200 by 100, so the origin becomes (60
  // - 100, 45 - 50). The frame is derived from centre, bounds and transform; bounds keep the
  // untransformed size.
  EXPECT_EQ(v->frame(), (Rect{-40, -5, 200, 100}));  // scaled about the centre
  EXPECT_EQ(v->bounds().size, (Size{100, 50}));
  v->setTransform({});
  v->setCenter({0, 0});
  EXPECT_EQ(v->frame(), (Rect{-50, -25, 100, 50}));
}

TEST_F(ViewTest, SubviewOrderAndMoves) {
  auto root = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
  root->addSubview(a);
  root->addSubview(b);
  root->insertSubview(c, 0);
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
  // From c, a, b, the first move gives a, b, c and the second b, a, c. The last entry is the
  // front-most view.
  root->bringSubviewToFront(c.get());
  root->sendSubviewToBack(b.get());
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{b, a, c}));
  // The view leaves its old place before the index is clamped, so it ends up last and is not
  // listed twice.
  root->insertSubview(a, 99);  // clamped, and a move within the same parent
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{b, c, a}));

  auto other = std::make_shared<View>();
  other->addSubview(a);  // moves a out of root
  EXPECT_EQ(root->subviews().size(), 2u);
  EXPECT_EQ(a->superview(), other.get());
  // Here other is already the parent of a. The refused call leaves the tree as it was, so other
  // still has no superview.
  a->addSubview(other);  // a cycle is refused
  EXPECT_EQ(other->superview(), nullptr);

  c->setTag(7);
  EXPECT_EQ(root->viewWithTag(7), c.get());
  b->removeFromSuperview();
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(root->subviews().size(), 1u);
}

TEST_F(ViewTest, ConvertingPointsBetweenViews) {
  auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
  auto a = std::make_shared<View>(Rect{100, 100, 100, 100});
  auto b = std::make_shared<View>(Rect{10, 10, 20, 20});
  root->addSubview(a);
  a->addSubview(b);
  // Each level adds its frame origin: 10 + 100 on both axes. Going down the tree subtracts the
  // same sums, so (115, 115) becomes (5, 5).
  EXPECT_EQ(b->convertPoint({0, 0}, root.get()), (Point{110, 110}));
  EXPECT_EQ(root->convertPoint({115, 115}, b.get()), (Point{5, 5}));
  // A bounds origin is subtracted on the way up, so y is 100 + 10 - 50 = 60. With no window above,
  // a null target means the space of the topmost view, here root.
  a->setBounds({0, 50, 100, 100});  // scrolled down by 50
  EXPECT_EQ(b->convertPoint({0, 0}, nullptr), (Point{110, 60}));
  a->setBounds({0, 0, 100, 100});
  a->setTransform(AffineTransform::rotation(M_PI));  // upside down about its centre
  // The half turn is about the centre of a, (150, 150) in root, so (110, 110) lands opposite at
  // (190, 190). Tolerances are needed from here because the sine of M_PI is not exactly zero.
  Point p = b->convertPoint({0, 0}, root.get());
  EXPECT_NEAR(p.x, 190, 1e-9);
  EXPECT_NEAR(p.y, 190, 1e-9);
  Point back = root->convertPoint(p, b.get());
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // The transform of a lies between a and root, so converting from b to a does not pass through it
  // and stays exact.
  EXPECT_EQ(b->convertRect({0, 0, 20, 20}, a.get()), (Rect{10, 10, 20, 20}));
  // Turned by an eighth, a square's box in the root's space holds all four of
  // its corners: its diagonal wide and high, about its turned centre.
  a->setTransform(AffineTransform::rotation(M_PI / 4));
  const Rect turned = b->convertRect({0, 0, 20, 20}, root.get());
  const Point centre = b->convertPoint({10, 10}, root.get());
  EXPECT_NEAR(turned.width(), 20 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(turned.height(), 20 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(turned.midX(), centre.x, 1e-9);
  EXPECT_NEAR(turned.midY(), centre.y, 1e-9);
  // convertRectFrom names the source view instead of the target, so this is the same conversion as
  // the one above, asked from the other end.
  const Rect turnedBack = root->convertRectFrom({0, 0, 20, 20}, b.get());
  EXPECT_NEAR(turnedBack.width(), 20 * std::sqrt(2.0), 1e-9);
}

// A round button: only the circle takes touches.
class RoundView : public View {
 public:
  using View::View;
  // The point is in the view's own coordinates. The radius is half the width, so the shape is a
  // circle inside the bounds only when they are square.
  bool pointInside(Point p) const override {
    Rect b = bounds();
    return p.distanceTo(b.center()) <= b.width() / 2;
  }
};

TEST_F(ViewTest, HitTesting) {
  auto root = std::make_shared<View>(Rect{0, 0, 300, 300});
  auto back = std::make_shared<View>(Rect{0, 0, 200, 200});
  auto front = std::make_shared<View>(Rect{50, 50, 100, 100});
  auto round = std::make_shared<RoundView>(Rect{200, 200, 100, 100});
  auto outside = std::make_shared<View>(Rect{150, 150, 100, 100});  // sticks out of back
  root->addSubview(back);
  root->addSubview(front);
  root->addSubview(round);
  back->addSubview(outside);
  EXPECT_EQ(root->hitTest({60, 60}), front.get());  // front-most wins
  EXPECT_EQ(root->hitTest({10, 10}), back.get());
  // In the round view this is (5, 5), about 64 from the centre at (50, 50) and beyond the radius
  // of 50. The touch falls through to root.
  EXPECT_EQ(root->hitTest({205, 205}), root.get());  // corner of the circle's square
  EXPECT_EQ(root->hitTest({250, 250}), round.get());
  // Subviews outside their parent's bounds do not get touches.
  EXPECT_EQ(root->hitTest({195, 195}), outside.get());
  // The point is within the frame of outside, which reaches x 250, but back ends at x 200. A
  // parent that misses the point is skipped together with its subviews.
  EXPECT_EQ(root->hitTest({230, 180}), root.get());
  // Hidden, fully transparent and interaction disabled are tried one at a time. Each is undone
  // before the next, so every check depends on a single condition.
  front->setHidden(true);
  EXPECT_EQ(root->hitTest({60, 60}), back.get());
  front->setHidden(false);
  front->setAlpha(0);
  EXPECT_EQ(root->hitTest({60, 60}), back.get());
  front->setAlpha(1);
  front->setUserInteractionEnabled(false);
  EXPECT_EQ(root->hitTest({60, 60}), back.get());
  EXPECT_EQ(root->hitTest({-1, 10}), nullptr);
}

// Counts the hooks it receives and lays out its first subview, so a test can tell both how often a
// pass ran and which size it used.
class ViewEventCountingView : public View {
 public:
  using View::View;
  int layouts = 0;
  int windowMoves = 0;
  int superviewMoves = 0;
  int safeAreaChanges = 0;
  // The base pass runs first, so the frame set here is the one that stands.
  void layoutSubviews() override {
    ++layouts;
    View::layoutSubviews();
    if (!subviews().empty()) subviews()[0]->setFrame({0, 0, bounds().width() / 2, 10});
  }
  void didMoveToWindow() override { ++windowMoves; }
  void didMoveToSuperview() override { ++superviewMoves; }
  void safeAreaInsetsDidChange() override { ++safeAreaChanges; }
};

TEST_F(ViewTest, LayoutPassRunsOnceAndOnTheMainLoopInAWindow) {
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto v = std::make_shared<ViewEventCountingView>(Rect{0, 0, 100, 100});
  auto child = std::make_shared<View>();
  v->addSubview(child);
  window->addSubview(v);
  // The hooks fire inside addSubview, before the loop has run; only layout waits for the loop.
  EXPECT_EQ(v->windowMoves, 1);
  EXPECT_EQ(v->superviewMoves, 1);
  runUntilIdle();
  EXPECT_EQ(v->layouts, 1);
  EXPECT_EQ(child->frame().width(), 50);
  runUntilIdle();
  EXPECT_EQ(v->layouts, 1);  // nothing marked, nothing done
  // The new frame is set directly, but the child keeps its old width until the pass runs: half of
  // 200 is then 100.
  v->setFrame({0, 0, 200, 100});
  v->setNeedsLayout();
  runUntilIdle();
  EXPECT_EQ(v->layouts, 2);  // marked twice, laid out once
  EXPECT_EQ(child->frame().width(), 100);
  v->removeFromSuperview();
  // Leaving a window counts as a move too, and the child loses its window along with its parent.
  EXPECT_EQ(v->windowMoves, 2);
  EXPECT_EQ(v->window(), nullptr);
  EXPECT_EQ(child->window(), nullptr);
}

// Work after the next frame waits for the display's frame of the window it
// draws, and then runs on a turn of its own; where nothing draws the view's
// window, or once the display draws another or none, the work is not held.
TEST_F(ViewTest, WorkAfterTheNextFrameWaitsOnlyForTheDisplaysFrameOfItsWindow) {
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  window->addSubview(view);
  std::vector<std::string> ran;
  // No window has been named as drawn yet, so the work runs before the call returns.
  DisplayFrames::performAfterNextFrame(*view, [&] { ran.push_back("undrawn"); });
  EXPECT_EQ(ran, std::vector<std::string>{"undrawn"});

  DisplayFrames::setDrawnWindow(window.get());
  DisplayFrames::performAfterNextFrame(*view, [&] { ran.push_back("framed"); });
  // Draining the loop shows that the work is really held for the frame and not merely queued on
  // the loop.
  runUntilIdle();
  EXPECT_EQ(ran.size(), 1u) << "ran before the frame";
  // frameDrawn only hands the work over to the main loop; the next drain runs it.
  DisplayFrames::frameDrawn();
  EXPECT_EQ(ran.size(), 1u) << "ran inside the display's turn";
  runUntilIdle();
  EXPECT_EQ(ran.back(), "framed");

  auto other = std::make_shared<Window>(Rect{0, 0, 320, 480});
  auto elsewhere = std::make_shared<View>(Rect{0, 0, 10, 10});
  other->addSubview(elsewhere);
  // A window is being drawn, but not this view's, so there is no frame to wait for and the work
  // runs at once. A view in no window is treated the same way.
  DisplayFrames::performAfterNextFrame(*elsewhere, [&] { ran.push_back("another window"); });
  EXPECT_EQ(ran.back(), "another window");
  DisplayFrames::performAfterNextFrame(*std::make_shared<View>(), [&] { ran.push_back("no window"); });
  EXPECT_EQ(ran.back(), "no window");

  DisplayFrames::performAfterNextFrame(*view, [&] { ran.push_back("display moved on"); });
  // The work was held for the first window, whose frame may now never come. Changing the drawn
  // window releases it, and so does setting none.
  DisplayFrames::setDrawnWindow(other.get());
  runUntilIdle();
  EXPECT_EQ(ran.back(), "display moved on");
  DisplayFrames::setDrawnWindow(window.get());
  DisplayFrames::performAfterNextFrame(*view, [&] { ran.push_back("display closed"); });
  DisplayFrames::setDrawnWindow(nullptr);
  runUntilIdle();
  EXPECT_EQ(ran.back(), "display closed");
}

TEST_F(ViewTest, AutoresizingMasks) {
  auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto fill = std::make_shared<View>(Rect{10, 10, 80, 80});
  fill->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  auto pinnedRight = std::make_shared<View>(Rect{70, 10, 20, 20});
  pinnedRight->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
  auto centred = std::make_shared<View>(Rect{40, 40, 20, 20});
  centred->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                               AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
  auto fixed = std::make_shared<View>(Rect{5, 5, 10, 10});
  for (auto& v : {fill, pinnedRight, centred, fixed}) parent->addSubview(v);
  // The parent grows by 100 across and 50 down, and its subviews are resized within this call.
  // Flexible width and height take the whole growth: 80 + 100 and 80 + 50.
  parent->setFrame({0, 0, 200, 150});
  EXPECT_EQ(fill->frame(), (Rect{10, 10, 180, 130}));
  // Only the left margin stretches, from 70 to 170, so the gap of 10 on the right is kept.
  EXPECT_EQ(pinnedRight->frame(), (Rect{170, 10, 20, 20}));
  // Opposite flexible margins, 40 each to begin with, share the growth equally: 40 + 50 across and
  // 40 + 25 down.
  EXPECT_EQ(centred->frame(), (Rect{90, 65, 20, 20}));
  EXPECT_EQ(fixed->frame(), (Rect{5, 5, 10, 10}));
}

TEST_F(ViewTest, SafeAreaFollowsTheOverlapWithTheWindowsInsets) {
  auto window = std::make_shared<Window>(Rect{0, 0, 375, 812});
  auto top = std::make_shared<ViewEventCountingView>(Rect{0, 0, 375, 100});
  auto middle = std::make_shared<View>(Rect{0, 100, 375, 600});
  auto bottom = std::make_shared<View>(Rect{0, 700, 375, 112});
  window->addSubview(top);
  window->addSubview(middle);
  window->addSubview(bottom);
  // The count is compared with an earlier reading, so hook calls made while the tree was being
  // built do not matter.
  int before = top->safeAreaChanges;
  window->setWindowSafeAreaInsets({44, 0, 34, 0});
  EXPECT_GT(top->safeAreaChanges, before);
  // Each view gets only the part of the insets that reaches into its frame. The bottom band starts
  // at 812 - 34 = 778, inside the last view but below the middle one, which ends at 700.
  EXPECT_EQ(top->safeAreaInsets(), (EdgeInsets{44, 0, 0, 0}));
  EXPECT_EQ(middle->safeAreaInsets(), (EdgeInsets{}));
  EXPECT_EQ(bottom->safeAreaInsets(), (EdgeInsets{0, 0, 34, 0}));
  EXPECT_EQ(top->safeAreaFrame(), (Rect{0, 44, 375, 56}));
}

// A view that adds siblings from its own hooks, the way a badge or an overlay
// inserts itself next to the view it decorates. Enough siblings to make the
// parent's list of subviews grow its storage while the parent walks it.
class SiblingAddingView : public View {
 public:
  enum class Hook { WillMoveToWindow, SafeAreaChange };
  explicit SiblingAddingView(Hook hook) : hook_(hook) {}
  // The window is null when the view is leaving one, and siblings are added only on joining.
  void willMoveToWindow(Window* w) override {
    if (hook_ == Hook::WillMoveToWindow && w) addSiblings();
  }
  void safeAreaInsetsDidChange() override {
    if (hook_ == Hook::SafeAreaChange) addSiblings();
  }
  // While false the hooks do nothing, so a case can build and lay out its tree before the change
  // it is about.
  bool armed = true;
  int added = 0;

 private:
  // Runs once per view: after it, added is 32 and later hooks return early. Siblings go into the
  // superview, so without one there is nothing to do.
  void addSiblings() {
    if (!armed || added > 0 || !superview()) return;
    for (; added < 32; ++added) superview()->addSubview(std::make_shared<View>(Rect{0, 0, 1, 1}));
  }
  Hook hook_;
};

TEST_F(ViewTest, HooksThatAddSiblingsWhileTheParentWalksItsSubviews) {
  using Hook = SiblingAddingView::Hook;
  // Joining a window: the parent tells each subview in turn.
  {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    auto parent = std::make_shared<View>(Rect{0, 0, 375, 667});
    auto adder = std::make_shared<SiblingAddingView>(Hook::WillMoveToWindow);
    // The adder sits between two plain views, so the walk still has a subview to reach after the
    // list has grown.
    parent->addSubview(std::make_shared<View>());
    parent->addSubview(adder);
    parent->addSubview(std::make_shared<View>());
    window->addSubview(parent);
    EXPECT_EQ(adder->added, 32);
    // Three original subviews and 32 added ones. Those added in the middle of the walk must end up
    // with the window as well.
    EXPECT_EQ(parent->subviews().size(), 35u);
    for (auto& s : parent->subviews()) EXPECT_EQ(s->window(), window.get());
  }
  // The window's insets change: every view in the tree hears of it.
  {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    auto parent = std::make_shared<View>(Rect{0, 0, 375, 667});
    window->addSubview(parent);
    auto adder = std::make_shared<SiblingAddingView>(Hook::SafeAreaChange);
    parent->addSubview(std::make_shared<View>());
    parent->addSubview(adder);
    window->setWindowSafeAreaInsets({44, 0, 34, 0});
    EXPECT_EQ(adder->added, 32);
    EXPECT_EQ(parent->subviews().size(), 34u);
  }
  // Constraints resize a subview, whose safe area changes with its size.
  {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    window->setWindowSafeAreaInsets({44, 0, 34, 0});
    auto parent = std::make_shared<View>(Rect{0, 0, 375, 667});
    window->addSubview(parent);
    auto adder = std::make_shared<SiblingAddingView>(Hook::SafeAreaChange);
    // Joining a window that already has insets, and the first layout, can both change the safe
    // area; neither may use up the one-time adding.
    adder->armed = false;
    adder->addSubview(std::make_shared<View>());  // a safe area to pass on
    parent->addSubview(adder);
    parent->addSubview(std::make_shared<View>());
    adder->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(parent.get()); });
    window->layoutIfNeeded();
    adder->armed = true;
    // At height 667 the parent reaches 34 into the bottom inset; at 600 it ends above it. The
    // constraints carry the new height to the adder during layout, its safe area changes, and the
    // hook fires while the parent's subviews are being laid out.
    parent->setFrame({0, 0, 375, 600});
    window->layoutIfNeeded();
    EXPECT_EQ(adder->frame(), (Rect{0, 0, 375, 600}));
    EXPECT_EQ(adder->added, 32);
  }
}

TEST_F(ViewTest, FirstResponderFollowsTheTree) {
  // Plain views refuse to become first responder, so the test needs a class that accepts.
  class Field : public View {
   public:
    bool canBecomeFirstResponder() const override { return true; }
    std::string typed;
    bool insertText(const std::string& t) override {
      typed += t;
      return true;
    }
  };
  auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
  auto a = std::make_shared<Field>(), b = std::make_shared<Field>();
  auto plain = std::make_shared<View>();
  EXPECT_FALSE(a->becomeFirstResponder());  // not in a window yet
  window->addSubview(a);
  window->addSubview(b);
  window->addSubview(plain);
  EXPECT_FALSE(plain->becomeFirstResponder());
  EXPECT_TRUE(a->becomeFirstResponder());
  EXPECT_TRUE(a->isFirstResponder());
  // A window has one first responder, so giving it to b makes a resign.
  EXPECT_TRUE(b->becomeFirstResponder());
  EXPECT_FALSE(a->isFirstResponder());
  b->removeFromSuperview();
  // The test still holds b, so the window's weak reference has not simply expired; removal from
  // the tree clears it.
  EXPECT_EQ(window->firstResponderView(), nullptr);
  a->becomeFirstResponder();
  EXPECT_TRUE(window->endEditing(true));
  EXPECT_EQ(window->firstResponderView(), nullptr);
}

TEST_F(ViewTest, DebugDumpShowsClassFrameTextAndId) {
  class Text : public View {
   public:
    // The quotes and the newline make the dump escape them, which keeps each view on one line.
    std::string textForLookup() const override { return "Hi \"you\"\n"; }
    std::string className() const override { return "Label"; }
  };
  auto root = std::make_shared<View>(Rect{0, 0, 320, 100});
  auto t = std::make_shared<Text>();
  t->setFrame({8, 10, 100, 20});
  t->setAccessibilityIdentifier("greeting");
  auto hidden = std::make_shared<View>(Rect{0, 0, 1, 1});
  hidden->setHidden(true);
  root->addSubview(t);
  root->addSubview(hidden);
  // Each level indents by two spaces. Text and id are printed only for the view that has them, and
  // hidden only for the hidden view.
  EXPECT_EQ(dumpViewTree(*root),
            "View {{0, 0}, {320, 100}}\n"
            "  Label {{8, 10}, {100, 20}} text=\"Hi \\\"you\\\"\\n\" id=\"greeting\"\n"
            "  View {{0, 0}, {1, 1}} hidden\n");
  EXPECT_EQ(dumpViewTree(*root, {.includeHidden = false}),
            "View {{0, 0}, {320, 100}}\n"
            "  Label {{8, 10}, {100, 20}} text=\"Hi \\\"you\\\"\\n\" id=\"greeting\"\n");
}

}  // namespace
}  // namespace platform::ui
