/*
 * Builds two lists of titled closures for the testers' screen to run. A transition sample asks the
 * hub for the front-most screen at the time it runs and presents alerts or a navigation stack from
 * there; presentStack does the common work for the stack samples. An alert sample presents from
 * the testers' screen itself. The samples share no state, and a transition sample does nothing
 * when no screen is front-most.
 */
#include "settings/screens/KWInternalSettingsSamples.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "settings/screens/KWInternalSettingsViewController.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWEditableTextView.h"

namespace tolvan {

namespace {

using Screen = std::shared_ptr<KWInternalSettingsViewController>;
using Hub = std::weak_ptr<KWClientStream>;
using platform::ui::ViewController;

constexpr const char* kMessage = "This is a test message.This is a test message.";

// The front-most presented screen of the testers' screen's hub.
ViewController* frontMost(const Hub& hub) {
  // The testers' samples run on whatever hub is left: none, no screen.
  const auto services = KWScreenContext::of(hub).findPort<KWSettingsScreenServices>();
  // The result is a plain pointer that the caller does not own, and it may be null. Use it at
  // once, or take a weak reference before waiting for a completion.
  return services ? services->frontMostPresentedViewController() : nullptr;
}

std::shared_ptr<ViewController> alert(const char* title) {
  return KWAlertViewController::alertWithTitle(title);
}

std::shared_ptr<KWViewController> plainScreen(const std::string& title) {
  auto screen = KWViewController::make<KWViewController>();
  if (!title.empty()) screen->setTitle(title);
  return screen;
}

// The stack's root gets the cancel button that closes what the testers' screen presented.
void addCancelButton(ViewController& root, const Screen& screen) {
  // The button lives in a stack that may be presented above the testers' screen, so it must not
  // keep that screen alive.
  std::weak_ptr<KWInternalSettingsViewController> weak = screen;
  root.navigationItem().setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(
      kwPhraseOf(screen.get(), "ky_bt_cancel"), platform::ui::BarButtonItemStyle::Plain,
      [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissPresented();
      }));
}

std::shared_ptr<KWViewController> editableScreen(const std::string& title) {
  auto screen = plainScreen(title);
  auto box = KWEditableTextView::create({{20, 20}, {280, 120}});
  screen->view()->addSubview(box);
  return screen;
}

// A navigation stack with a screen titled `rootTitle`, presented on the
// front-most screen; once it is shown its root gets the cancel button and
// `then` runs with it. Null when nothing is front-most.
std::shared_ptr<KWNavigationViewController> presentStack(
    const Screen& screen, const std::string& rootTitle,
    std::function<void(KWNavigationViewController&)> then) {
  // Looked up before anything is created, so nothing is built when there is no place to present
  // it.
  auto* front = frontMost(screen->hub());
  if (!front) return nullptr;
  auto nav = KWNavigationViewController::create(plainScreen(rootTitle));
  // The completion runs later and must not prolong the life of the stack or the testers' screen.
  // If either is gone by then, both the button and `then` are skipped.
  std::weak_ptr<KWNavigationViewController> weakNav = nav;
  std::weak_ptr<KWInternalSettingsViewController> weak = screen;
  front->presentViewController(nav, true, [weakNav, weak, then = std::move(then)] {
    auto n = weakNav.lock();
    auto s = weak.lock();
    if (!n || !s) return;
    // The button is set before `then` runs, so front() is still the first screen and has its way
    // out before anything is pushed on top.
    addCancelButton(*n->viewControllers().front(), s);
    then(*n);
  });
  // Returned without waiting for the completion, so a caller can act on the stack while it is
  // still coming up.
  return nav;
}

void showAlert(const Screen& screen, std::shared_ptr<KWAlertViewController> alert) {
  screen->presentViewController(alert, true);
}

}  // namespace

// Each closure receives the testers' screen when it is run; nothing is presented while the list is
// being built.
std::vector<KWInternalSample> kw_internalTransitionSamples() {
  return {
      {"Present 2 vcs at one go",
       [](const Screen& screen) {
         auto* front = frontMost(screen->hub());
         if (!front) return;
         front->presentViewController(alert("present 1"), true);
         // The second request follows at once, without waiting for the first to complete.
         front->presentViewController(alert("present 2"), true);
       }},
      {"Present 2 vcs one after another on same vc",
       [](const Screen& screen) {
         auto* front = frontMost(screen->hub());
         if (!front) return;
         // front is not owned here and may be gone when the completion runs, hence the weak
         // reference.
         auto weak = platform::weakSelf(front);
         front->presentViewController(alert("present 1"), true, [weak] {
           if (auto same = weak.lock()) same->presentViewController(alert("present 2"), true);
         });
       }},
      {"Present 2 vcs one after another on front most",
       [](const Screen& screen) {
         // The completion needs only the hub, so it copies that weak pointer and leaves the
         // testers' screen out.
         const Hub hub = screen->hub();
         auto* front = frontMost(hub);
         if (!front) return;
         front->presentViewController(alert("present 1"), true, [hub] {
           // The front-most screen is asked for again, so the second alert goes on whatever is in
           // front after the first has appeared, not on the first presenter.
           if (auto* now = frontMost(hub)) now->presentViewController(alert("present 2"), true);
         });
       }},
      {"Present navigation then present on nav",
       [](const Screen& screen) {
         // The alert goes on the stack's screen at once, while the stack is still being presented.
         auto nav = presentStack(screen, "", [](KWNavigationViewController&) {});
         // The empty callback adds no further step, yet the root still gets its cancel button once
         // the stack is shown.
         if (nav) nav->topViewController()->presentViewController(alert("present 1"), true);
       }},
      {"Present navigation, push a vc onto the nav and present on the pushed vc",
       [](const Screen& screen) {
         const Hub hub = screen->hub();
         presentStack(screen, "first nav", [hub](KWNavigationViewController& nav) {
           nav.pushViewController(plainScreen(""), true);
           // The lookup comes right after the animated push is requested, with no wait for it to
           // finish.
           if (auto* now = frontMost(hub)) now->presentViewController(alert("present 1"), true);
         });
       }},
      {"Present navigation, push 2 vcs one after another",
       [](const Screen& screen) {
         presentStack(screen, "first nav", [](KWNavigationViewController& nav) {
           nav.pushViewController(editableScreen("pushed 1"), true);
           // Both animated pushes are requested back to back, the first with a screen that holds
           // an editable text box.
           nav.pushViewController(plainScreen("pushed 2"), true);
         });
       }},
  };
}

std::vector<KWInternalSample> kw_internalAlertSamples() {
  std::string longMessage = "A long message";
  // Eleven line breaks put ten blank lines between the two pieces of text.
  for (int i = 0; i < 11; ++i) longMessage += "\n";
  longMessage += "ends here.";
  std::string veryLong;
  // The sentence has 99 characters. Six copies make 594, still under 600, so a seventh is added
  // and the text ends at 693.
  while (veryLong.size() < 600)
    veryLong +=
        "This very long message tests how the alert grows with its text and scrolls once it "
        "no longer fits. ";
  return {
      {"Title",
       [](const Screen& s) { showAlert(s, KWAlertViewController::alertWithTitle("This is a test title")); }},
      {"Message", [](const Screen& s) { showAlert(s, KWAlertViewController::alertWithMessage(kMessage)); }},
      {"Message Image",
       [](const Screen& s) {
         std::string text = kMessage;
         // Drops the final full stop, so this text is one character shorter than kMessage.
         text.pop_back();
         auto a = KWAlertViewController::alertWithMessage(text);
         a->setImageWithImage(platform::ui::ImageAssets::shared().named("icon_smileyface"));
         showAlert(s, a);
       }},
      {"Error",
       [](const Screen& s) { showAlert(s, KWAlertViewController::alertWithErrorMessage(kMessage)); }},
      {"Long Message",
       [longMessage](const Screen& s) {
         // The closure owns a copy of the text, as the local string is gone when the sample runs.
         showAlert(s, KWAlertViewController::alertWithMessage(longMessage));
       }},
      {"Very Long Message",
       [veryLong](const Screen& s) { showAlert(s, KWAlertViewController::alertWithMessage(veryLong)); }},
  };
}

}  // namespace tolvan
