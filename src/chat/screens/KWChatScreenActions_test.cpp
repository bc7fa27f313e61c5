// What the conversation screen does with one message: the resend mark's
// sheet (resend, and delete through its confirmation), links by kind, the
// forward flow through the chat picker and its confirmation, the generic
// confirmation per subscription, and the picture viewer (opening page,
// device-held pictures, the more sheet of a loading page, forwarding the
// page on screen), and the send confirmation of a pasted picture.
#include <gtest/gtest.h>

#include "chat/KWChatVM.h"
#include "chat/KWMessageElementVM.h"
#include "chat/screens/KWChatScreenTestSupport.h"
#include "chat/screens/KWMessageFullImageViewController.h"
#include "chat/screens/KWMessageImageIndividualView.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageCell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/views/KWActionSheetButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

// Adds two helpers to the shared chat screen fixture. The tests call the screen's handlers or tap
// through the driver, call settle before looking at the outcome of a tap or a presentation, and
// then compare what the fixture's services recorded: sent, resent, removed, opened and forwarded.
class KWChatScreenActionsTest : public testing::KWChatScreenTest {
 protected:
  // Titles in button order. Cancel is not among the sheet's buttons, so a sheet that offers only
  // cancel gives an empty list, as does having no action sheet at all. A button without a title
  // counts as an empty string, which keeps the number of titles equal to the number of buttons.
  std::vector<std::string> sheetTitles() const {
    std::vector<std::string> out;
    auto* sheet = presented<KWActionViewController>();
    if (!sheet) return out;
    for (const auto& b : sheet->buttons())
      out.push_back(b->title(platform::ui::ControlStateNormal).value_or(""));
    return out;
  }
  static KWMessageElement picture(const std::string& url) {
    KWMessageElement e;
    e.type = KWMessageElement::Image;
    e.imageKind = KWMessageElement::FileService;
    e.imageURL = url;
    e.thumbnailURL = url + "?thumb";
    return e;
  }
};

TEST_F(KWChatScreenActionsTest, FailedMessageOffersResendAndDeleteAsksOnceMore) {
  open(buddyChat());
  auto failed = msg({.serverID = 0, .seq = 7, .from = kMe, .status = 2});
  screen_->didTapStatusView(KWMessageElementVM(failed, 0));
  settle();
  EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"Resend", "Delete"}));
  ASSERT_TRUE(driver_->tapText("Resend"));
  settle();
  ASSERT_EQ(resent.size(), 1u);
  EXPECT_EQ(resent[0], failed);

  // The first sheet was used up by Resend, so the mark is tapped again to get a new one for
  // Delete.
  screen_->didTapStatusView(KWMessageElementVM(failed, 0));
  settle();
  ASSERT_TRUE(driver_->tapText("Delete"));
  settle();
  // Not removed yet: the confirmation comes first.
  EXPECT_TRUE(removed.empty());
  // The confirmation is an action sheet too, so the same lookup finds it; only its OK reaches the
  // removal.
  ASSERT_TRUE(presented<KWActionViewController>());
  ASSERT_TRUE(driver_->tapText("OK"));
  settle();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0], failed);
}

TEST_F(KWChatScreenActionsTest, LinksOpenOnlyForWebPagesAndTheAppsOwnLinks) {
  open(buddyChat());
  const std::vector<std::pair<std::string, std::string>> cases{
      {"https://news.example/a", "web https://news.example/a"},
      {"http://news.example/b", "web http://news.example/b"},
      {"tolvan://deeplink?type=open_url", "link tolvan://deeplink?type=open_url"},
      {"tolvan://elsewhere/x", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
  };
  for (const auto& [url, expected] : cases) {
    // Cleared for each case, so that a record left by the case before cannot satisfy this one.
    opened.clear();
    auto parsed = platform::URL::parse(url);
    // An address the parser refuses never reaches the screen, so it is only valid here for a case
    // that expects nothing to open.
    if (!parsed) {
      EXPECT_TRUE(expected.empty()) << url;
      continue;
    }
    screen_->didTapURL(*parsed);
    EXPECT_EQ(opened, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << url;
  }
}

// The labels on screen that draw links, front-most last.
void kwCollectLinkLabels(platform::ui::View& view, std::vector<platform::ui::Label*>& out) {
  // A hidden view hides its whole subtree, so the walk stops here instead of collecting labels
  // nobody can tap.
  if (view.isHidden()) return;
  if (auto* label = dynamic_cast<platform::ui::Label*>(&view); label && !label->links().empty())
    out.push_back(label);
  for (const auto& sub : view.subviews()) kwCollectLinkLabels(*sub, out);
}

// A point of `label` (in window coordinates) where the link at `range` is drawn.
std::optional<platform::ui::Point> kwPointOfLink(const platform::ui::Label& label,
                                                 platform::ui::TextRange range) {
  const auto b = label.bounds();
  // Probes the centre of every one-point square, row by row: (0.5, 0.5), (1.5, 0.5) and so on,
  // then y = 1.5. The first hit is returned, so the tap lands on the topmost row where the link is
  // drawn, even if it wraps.
  for (double y = 0.5; y < b.height(); y += 1)
    for (double x = 0.5; x < b.width(); x += 1) {
      auto link = label.linkAt({x, y});
      // The start of the range is enough to tell links apart, since two links of one text do not
      // start at the same place. The null view asks for window coordinates, which the driver's tap
      // takes.
      if (link && link->range.location == range.location) return label.convertPoint({x, y}, nullptr);
    }
  return std::nullopt;
}

TEST_F(KWChatScreenActionsTest, TappedLinkRunsOfEachSchemeOpenOnlyWebPagesAndTheAppsOwnLinks) {
  auto link = [](const std::string& text, const std::string& url) {
    KWRichTextRun r;
    r.type = KWRichTextRun::Link;
    r.text = text;
    r.url = url;
    return r;
  };
  // The four links stand in one rich text element with plain spaces between them, so they are
  // drawn by a single label and each keeps a range of its own.
  source_->stored = {msg({.serverID = 1,
                          .elements = {KWMessageElement::richText(
                              {link("news", "https://news.example/a"), KWRichTextRun::plain(" "),
                               link("party", "tolvan://deeplink?type=open_url"), KWRichTextRun::plain(" "),
                               link("file", "file:///etc/passwd"), KWRichTextRun::plain(" "),
                               link("other", "otherapp://x")})}})};
  open(buddyChat());
  std::vector<platform::ui::Label*> labels;
  kwCollectLinkLabels(*screen_->view(), labels);
  ASSERT_EQ(labels.size(), 1u);
  const auto links = labels[0]->links();
  // All four runs are drawn as links whatever their scheme; the choice of what opens is made at
  // the tap, which is why each one is tapped below.
  ASSERT_EQ(links.size(), 4u);
  for (const auto& l : links) {
    auto p = kwPointOfLink(*labels[0], l.range);
    ASSERT_TRUE(p) << l.url;
    driver_->tap(*p);
    settle();
  }
  // Four taps leave two records, in the order tapped; the file and the foreign scheme leave none.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"web https://news.example/a", "link tolvan://deeplink?type=open_url"}));
}

TEST_F(KWChatScreenActionsTest, CallDialsTheEncodedNumberAndIsMissingWhereThereIsNone) {
  // The recorder keeps the call inside the test and reports telprompt as a scheme that can be
  // opened.
  auto opener = std::make_shared<platform::ui::RecordingURLOpener>();
  opener->openableSchemes = {"telprompt"};
  platform::ui::Application::shared().setURLOpener(opener);
  open(buddyChat());
  screen_->didTapPhoneNumber("+65 6123 #45");
  settle();
  EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"Copy", "Call"}));
  ASSERT_TRUE(driver_->tapText("Call"));
  settle();
  // The application object is shared, so a fresh recorder takes over before the checks and later
  // tests do not record into this one. The calls already made stay readable through the local
  // pointer.
  platform::ui::Application::shared().setURLOpener(std::make_shared<platform::ui::RecordingURLOpener>());
  // The spaces are dropped, the leading plus is kept and the hash is percent-encoded as %23: "+65
  // 6123 #45" becomes "+656123%2345".
  EXPECT_EQ(opener->openedURLs, (std::vector<std::string>{"telprompt://+656123%2345"}));
  screen_->didTapPhoneNumber("no digits");
  settle();
  EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"Copy"}));
}

TEST_F(KWChatScreenActionsTest, TheCameraShowsOnlyWithAPicturePicker) {
  open(buddyChat());
  EXPECT_TRUE(screen_->inputToolbar()->cameraButton().isHidden());
  // The picker port is provided only if its function is set at the moment the ports are provided.
  // The services are therefore copied and changed first, then a new context is made from them and
  // the chat opened again.
  auto services = chatServices_;
  int picks = 0;
  services.onPickImages = [&picks](uint32_t, std::function<void(std::shared_ptr<platform::ui::Image>)>) {
    ++picks;
  };
  chatContext_ = testing::chatScreenContext(std::move(services), *listPorts_);
  open(buddyChat());
  ASSERT_FALSE(screen_->inputToolbar()->cameraButton().isHidden());
  ASSERT_TRUE(driver_->tap(screen_->inputToolbar()->cameraButton()));
  EXPECT_EQ(picks, 1);
}

TEST_F(KWChatScreenActionsTest, ACellsMenuTakesTheInputsPlaceWhileTheKeyboardStays) {
  source_->stored = {msg({.serverID = 1, .elements = {KWMessageListTest::text("hold me")}})};
  open(buddyChat());
  ASSERT_TRUE(screen_->inputToolbar()->becomeFirstResponder());
  settle();
  auto& input = screen_->inputToolbar()->textView();
  auto* bubble = driver_->findByText("hold me");
  ASSERT_TRUE(bubble);
  // The press goes to the middle of the bubble's visible part, so it lands on the cell even if the
  // list cuts some of it off.
  const auto r = driver_->visibleRect(*bubble);
  driver_->longPress({r.midX(), r.midY()});
  settle();
  // The menu's actions go to the cell while the input keeps the keyboard.
  EXPECT_TRUE(input.isFirstResponder());
  // Actions travel up the responder chain from the first responder. With the cell as the input's
  // next responder, a menu action the input does not handle arrives at the cell.
  auto* next = input.nextResponder();
  EXPECT_TRUE(dynamic_cast<KWNonSystemMessageCell*>(next)) << (next ? "another responder" : "none");
}

TEST_F(KWChatScreenActionsTest, ForwardPicksAChatAndTheChosenChatConfirmsBeforeSending) {
  open(buddyChat());
  auto message = msg({.serverID = 4, .elements = {KWMessageListTest::text("pass it on")}});
  screen_->forwardMessage(KWMessageElementVM(message, 0));
  settle();
  auto* picker = dynamic_cast<KWNonSystemChatSelectViewController*>(nav_->topViewController());
  ASSERT_TRUE(picker);
  // Called directly in place of a tap on a row. Choosing does not send anything yet: it hands the
  // chat and the element to the navigation port, which records them.
  picker->didSelectChat(buddyChat(kCarol));
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0].chat, KWChatObjectID(kCarol, 1));
  EXPECT_EQ(forwarded[0].element.runs[0].text, "pass it on");

  // On the chosen chat's screen: cancel sends nothing, OK sends there.
  nav_->popViewController(false);
  settle();
  // The test plays the navigation's part here and calls the confirmation itself, on the screen it
  // already has open.
  screen_->showConfirmAlertForForwardMessageElement(forwarded[0].element);
  settle();
  ASSERT_TRUE(driver_->tapText("Cancel"));
  settle();
  EXPECT_TRUE(sent.empty());
  screen_->showConfirmAlertForForwardMessageElement(forwarded[0].element);
  settle();
  ASSERT_TRUE(driver_->tapText("OK"));
  settle();
  ASSERT_EQ(sent.size(), 1u);
  // The element goes to the chat of the screen that asked, here Bob's, although Carol was picked
  // above. The screen sends to its own chat and knows nothing of the picker's choice.
  EXPECT_EQ(sent[0].chat, KWChatObjectID(kBob, 1));
}

TEST_F(KWChatScreenActionsTest, EachSubscriptionToTheConfirmationAsksAgain) {
  open(buddyChat());
  // Only the signal is made here; the alert belongs to a subscription, so one signal can be kept
  // and asked twice.
  auto confirm = screen_->showConfirmAlert();
  std::vector<bool> answers;
  // Detached so that the subscription outlives this statement and is still there when the button
  // is tapped.
  confirm.subscribeNext([&](bool yes) { answers.push_back(yes); }).detach();
  settle();
  ASSERT_TRUE(driver_->tapText("OK"));
  settle();
  confirm.subscribeNext([&](bool yes) { answers.push_back(yes); }).detach();
  settle();
  ASSERT_TRUE(presented<KWAlertViewController>());
  ASSERT_TRUE(driver_->tapText("Cancel"));
  settle();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(KWChatScreenActionsTest, ViewerOpensAtTheTappedPictureAndForwardsThePageOnScreen) {
  // The pictures' loads stay open (and never leave the process).
  platform::webimage::testing::WebImageTestServer images;
  for (const char* path : {"a.jpg", "b.jpg", "c.jpg"}) images.hold(path);
  open(buddyChat());
  auto first = msg({.serverID = 1, .elements = {picture("https://img.test/a.jpg")}});
  auto pair = msg(
      {.serverID = 2, .elements = {picture("https://img.test/b.jpg"), picture("https://img.test/c.jpg")}});
  // Three pages from two messages: the second message appears twice, with element index 0 and 1,
  // so a page is identified by message and index together.
  pictures = {std::make_shared<KWMessageElementVM>(first, 0), std::make_shared<KWMessageElementVM>(pair, 0),
              std::make_shared<KWMessageElementVM>(pair, 1)};
  // The tapped element is a new object, not the one in the list above. The viewer has to match it
  // by what it refers to, which gives the third entry: page 2 counted from zero, shown as "3/3".
  screen_->didTapImageMessage(KWMessageElementVM(pair, 1));
  settle();
  auto* viewer = dynamic_cast<KWMessageFullImageViewController*>(nav_->topViewController());
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->currentPage(), 2u);
  EXPECT_EQ(viewer->title(), "3/3");

  // Still loading: the sheet offers only cancel.
  auto* page = viewer->currentPageView();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->isLoading());
  EXPECT_EQ(page->pictureURL(), "https://img.test/c.jpg");
  auto sheet = viewer->didTapMore();
  settle();
  EXPECT_TRUE(sheet->buttons().empty());
  sheet->tapOutside();
  settle();

  // The user swipes back one page; forward sends that page's element.
  viewer->scrollToPage(1, false);
  settle();
  // Handing the page a picture directly ends its loading state while the server still holds the
  // request, so the sheet now offers its actions.
  viewer->currentPageView()->setImage(platform::ui::Image::solid(platform::ui::Color::red(), {20, 20}));
  sheet = viewer->didTapMore();
  settle();
  ASSERT_EQ(sheet->buttons().size(), 2u);
  ASSERT_TRUE(driver_->tapText("Forward"));
  settle();
  auto* picker = dynamic_cast<KWNonSystemChatSelectViewController*>(nav_->topViewController());
  ASSERT_TRUE(picker);
  picker->didSelectChat(buddyChat(kCarol));
  ASSERT_EQ(forwarded.size(), 1u);
  // The viewer was opened at c.jpg and swiped to b.jpg, so this address proves that the page on
  // screen is read when Forward is tapped.
  EXPECT_EQ(forwarded[0].element.imageURL, "https://img.test/b.jpg");
  // The held loads are let go while the test server still exists, so none is left waiting when it
  // is destroyed.
  for (const char* path : {"a.jpg", "b.jpg", "c.jpg"}) images.release(path);
  settle();
}

// A pasted picture of the file server shows its thumbnail in the send
// confirmation; a thumbnail that is no web address loads nothing.
TEST_F(KWChatScreenActionsTest, APastedPictureAsksWithItsThumbnailFromTheWebOnly) {
  platform::webimage::testing::WebImageTestServer images;
  open(buddyChat());
  auto thumb = platform::ui::Image::solid(platform::ui::Color::red(), {30, 30});
  // Put in the memory cache under the thumbnail's address, so the confirmation can show it without
  // a request.
  platform::webimage::WebImageManager::shared()->imageCache()->storeImageInMemory(
      thumb, "https://img.test/p.jpg?thumb");
  // The picture in the alert, expected in the first subview of its content. Null stands for a
  // missing alert, missing content or an image view without a picture, so the loop also asserts
  // that an alert is there.
  auto shown = [&]() -> std::shared_ptr<platform::ui::Image> {
    auto* alert = presented<KWAlertViewController>();
    if (!alert || !alert->contentView() || alert->contentView()->subviews().empty()) return nullptr;
    auto* view = dynamic_cast<platform::ui::ImageView*>(alert->contentView()->subviews()[0].get());
    return view ? view->image() : nullptr;
  };
  for (const auto& [url, expected] :
       std::vector<std::pair<std::string, std::shared_ptr<platform::ui::Image>>>{
           {"https://img.test/p.jpg", thumb}, {"file:///etc/p.jpg", nullptr}}) {
    SCOPED_TRACE(url);
    screen_->inputToolbarDidTapPasteImage(*screen_->inputToolbar(), picture(url));
    settle();
    ASSERT_TRUE(presented<KWAlertViewController>());
    EXPECT_EQ(shown(), expected);
    ASSERT_TRUE(driver_->tapText("Send"));
    settle();
    // A thumbnail that is not shown does not block the sending. The records of both rounds add up,
    // so the last one belongs to this round.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().element.imageURL, url);
  }
}

TEST_F(KWChatScreenActionsTest, DeviceHeldPictureShowsAtOnceWithoutLoading) {
  auto held = platform::ui::Image::solid(platform::ui::Color::red(), {40, 30});
  // The address in this key has to equal the element's cacheURL below, or the page would not find
  // the picture.
  list_->held[{2, "local://1"}] = held;
  KWMessageElement local;
  local.type = KWMessageElement::Image;
  local.imageKind = KWMessageElement::LocalCache;
  local.cacheURL = "local://1";
  auto m = msg({.serverID = 1, .from = kMe, .elements = {local}});
  auto page = KWMessageImageIndividualView::create({0, 0, 375, 667}, list_);
  // There is no settle after this call, so the picture must already be in place when it returns.
  page->setMessageElementVM(std::make_shared<KWMessageElementVM>(m, 0));
  EXPECT_EQ(page->image(), held);
  EXPECT_FALSE(page->isLoading());
  EXPECT_TRUE(page->pictureURL().empty());
}

}  // namespace
}  // namespace tolvan
