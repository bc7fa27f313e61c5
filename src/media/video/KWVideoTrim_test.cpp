// The trim strip's numbers on the 375-point phone, its handles' limits,
// the label and its fade, frames of a turned track; and the export's sizes,
// range and parameter errors against real files.
#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "media/video/KWExportVideoService.h"
#include "media/video/KWVideoTrimView.h"
#include "platform/foundation/AppPaths.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "ui/UITestFixture.h"
#include "util/KWErrorUtility.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace tolvan {
namespace {

using platform::media::TrackTransform;
using platform::media::VideoAsset;
using platform::media::VideoTrack;

// A track without a file behind it; with the default transform it counts as not turned.
VideoTrack trimTestTrack(int w, int h, double duration, TrackTransform t = {}) {
  VideoTrack track;
  track.naturalWidth = w;
  track.naturalHeight = h;
  track.preferredTransform = t;
  track.timeRangeDuration = duration;
  return track;
}

// Keeps each call's values in order, so tests can check both the times and how often the view
// spoke.
class TrimDelegateRecorder : public KWVideoTrimViewDelegate {
 public:
  void videoTrimViewDidShiftStartTime(KWVideoTrimView&, double t) override { starts.push_back(t); }
  void videoTrimViewDidShiftEndTime(KWVideoTrimView&, double t) override { ends.push_back(t); }
  void videoTrimViewDidShiftStartTimeEndTime(KWVideoTrimView&, double s, double e) override {
    both.emplace_back(s, e);
  }
  std::vector<double> starts, ends;
  std::vector<std::pair<double, double>> both;
};

// All views of a test share one recorder, so its counts include the calls from each view made so
// far.
class KWVideoTrimViewTest : public testing::UITest {
 protected:
  // The play position starts at `start`, and both the maximum and the display length are 15 s.
  std::shared_ptr<KWVideoTrimView> make(double duration, double start, double end, double min = 3,
                                        TrackTransform t = {}) {
    auto view = KWVideoTrimView::create(
        VideoAsset::makeForTesting(duration, {trimTestTrack(1920, 1080, duration, t)}), start, end, start, 15,
        min, 15, recorder);
    // The scale, the handles' places and the scroll delegate are set by the first layout, so it
    // must run before a test drags or scrolls.
    view->setFrame({0, 0, 375, 90});
    view->layoutIfNeeded();
    return view;
  }
  // Owned by the fixture, since the view holds its delegate weakly and would otherwise have no one
  // to tell.
  std::shared_ptr<TrimDelegateRecorder> recorder = std::make_shared<TrimDelegateRecorder>();
};

TEST_F(KWVideoTrimViewTest, TheVisibleStripSpansTheDisplayLength) {
  auto view = make(60, 0, 15);
  // 375 − 2 × 30 = 315 wide and 90 − 36 = 54 high.
  EXPECT_EQ(view->videoTimeline()->frame(), (platform::ui::Rect{30, 5, 315, 54}));
  EXPECT_DOUBLE_EQ(view->displayLength(), 15);
  // 315 points over 15000 ms; 60000 ms of video then make a content 1260 points wide.
  EXPECT_DOUBLE_EQ(view->widthPerMilli(), 0.021);
  EXPECT_DOUBLE_EQ(view->videoTimeline()->contentSize().width, 1260);
  // The strip's rectangle grown by 6 points on each side, which takes its top to −1.
  EXPECT_EQ(view->videoTimelineBorder()->frame(), (platform::ui::Rect{24, -1, 327, 66}));
  // Handles centred on the start and the end, the chosen frame between them.
  EXPECT_DOUBLE_EQ(view->leftPointerHitBox()->frame().midX(), 30);
  EXPECT_DOUBLE_EQ(view->rightPointerHitBox()->frame().midX(), 345);
  // The middle, 345, less half the picture's width gives 337; the top is the strip's lower edge, 5
  // + 54.
  EXPECT_EQ(view->rightPointer()->frame(), (platform::ui::Rect{337, 59, 16, 31}));
  EXPECT_EQ(view->selectedFrameView()->frame(), (platform::ui::Rect{30, 5, 315, 54}));
  EXPECT_DOUBLE_EQ(view->timeToX(5), 30 + 105);
  // 105.01 / 0.021 is about 5000.48 ms, cut to 5000.
  EXPECT_DOUBLE_EQ(view->xToTime(135.01), 5);  // whole milliseconds
  // A video shorter than the window is shown whole.
  EXPECT_DOUBLE_EQ(make(8, 0, 8)->displayLength(), 8);
}

// Drags go well past each limit, so the values checked are the limits themselves and not the
// dragged points.
TEST_F(KWVideoTrimViewTest, HandlesStayInTheWindowAndKeepTheMinimumLength) {
  auto view = make(60, 0, 15);
  view->moveLeftPointerTo(400);  // past the right handle
  ASSERT_EQ(recorder->starts.size(), 1u);
  EXPECT_DOUBLE_EQ(view->startTime(), 12);  // end − minimum
  // The point lies outside the strip and is replaced by the time at its left edge, zero as nothing
  // is scrolled.
  view->moveLeftPointerTo(-50);             // left of the strip: the first visible time
  EXPECT_DOUBLE_EQ(view->startTime(), 0);
  view->moveLeftPointerTo(-50);  // unchanged: not told again
  EXPECT_EQ(recorder->starts.size(), 2u);

  // This point stands for a negative time, so the minimum of 3 s after the start takes over.
  view->moveRightPointerTo(10);  // before the start: start + minimum
  EXPECT_DOUBLE_EQ(view->endTime(), 3);
  view->moveRightPointerTo(500);  // past the strip's right edge: the last visible time
  EXPECT_DOUBLE_EQ(view->endTime(), 15);
  EXPECT_EQ(recorder->ends, (std::vector<double>{3, 15}));

  // A chosen part already shorter than the minimum: the left handle cannot move right.
  auto tight = make(60, 5, 6, 3);
  // The limit is the later of 6 − 3 and the present start of 5, so the start stays put.
  tight->moveLeftPointerTo(300);
  EXPECT_DOUBLE_EQ(tight->startTime(), 5);
}

TEST_F(KWVideoTrimViewTest, ScrollingSlidesTheVideoUnderTheWindow) {
  auto view = make(60, 0, 15);
  // Setting the offset has to reach the view through the scroll delegate. The count of one below
  // also shows that laying out reported nothing.
  view->videoTimeline()->setContentOffset({210, 0});  // 10 s at 0.021 points a millisecond
  ASSERT_EQ(recorder->both.size(), 1u);
  EXPECT_DOUBLE_EQ(recorder->both[0].first, 10);
  EXPECT_DOUBLE_EQ(recorder->both[0].second, 25);
}

TEST_F(KWVideoTrimViewTest, TheLabelSaysTheWholeSecondsAndFadesAsTheHandlesCloseIn) {
  auto view = make(60, 0, 12.9);
  EXPECT_EQ(view->lblDurationSelected()->text(), "12s selected");
  EXPECT_DOUBLE_EQ(view->lblDurationSelected()->alpha(), 1);
  // The label is centred on the chosen part, so the part's width sets the
  // gap to the left handle picture (texts of one digit are all as wide).
  const double width = make(60, 0, 1.5, 0.5)->lblDurationSelected()->frame().width();
  auto alphaForGap = [&](double gap) {
    // Solves the layout's gap for the chosen width: half the part holds the gap, half the 16-point
    // picture and half the label.
    const double chosen = 2 * (gap + 8 + width / 2);
    // Points become seconds at 0.021 points a millisecond, cut to whole milliseconds; the small
    // shift this causes is covered by the tolerance below.
    auto v = make(60, 0, std::trunc(chosen / 0.021) / 1000, 0.5);
    return v->lblDurationSelected()->alpha();
  };
  // A gap of 15 is half of the 30 points over which the label fades in.
  EXPECT_NEAR(alphaForGap(15), 0.5, 0.02);
  EXPECT_NEAR(alphaForGap(40), 1, 1e-9);
  EXPECT_DOUBLE_EQ(alphaForGap(-5), 0);
}

TEST_F(KWVideoTrimViewTest, ThePlayPositionLaysOutOnlyWhileShownAndChanged) {
  auto view = make(60, 0, 15);
  EXPECT_TRUE(view->currentPlayPosition()->isHidden());
  // The count after the first layout is the base; comparing with it shows whether a call laid out
  // again.
  const size_t layouts = view->layoutCount();
  view->updatePlayPosition(4);  // hidden: stored, no layout
  EXPECT_DOUBLE_EQ(view->currentPlayTime(), 4);
  EXPECT_EQ(view->layoutCount(), layouts);
  view->showPlayPosition();
  // 4000 ms × 0.021 = 84 points from the strip's left edge. Showing the marker places it without a
  // layout, as the count below confirms.
  EXPECT_DOUBLE_EQ(view->currentPlayPosition()->frame().x(), 30 + 84);
  view->updatePlayPosition(4);  // the same time: nothing
  EXPECT_EQ(view->layoutCount(), layouts);
  // Unclamped, 20 s would lie at 30 + 420 = 450, outside the strip.
  view->updatePlayPosition(20);  // past the end: held at the right handle
  EXPECT_GT(view->layoutCount(), layouts);
  EXPECT_DOUBLE_EQ(view->currentPlayPosition()->frame().x(), 345);
}

TEST_F(KWVideoTrimViewTest, FramesOfATurnedTrackAreAsWideAsItsStoredHeight) {
  const auto wide = VideoAsset::makeForTesting(60, {trimTestTrack(1920, 1080, 60)});
  // The matrix is a quarter turn, so the stored 1920×1080 is shown upright.
  const auto turned = VideoAsset::makeForTesting(60, {trimTestTrack(1920, 1080, 60, {0, 1, -1, 0})});
  auto frames = KWVideoTrimView::planFrames(wide, 54, 0.021, 0);
  ASSERT_FALSE(frames.empty());
  EXPECT_DOUBLE_EQ(frames[0].width, 96);
  // The second frame starts where the first one's 96 points end in time, at 4.571 s.
  EXPECT_DOUBLE_EQ(frames[1].time, std::trunc(96 / 0.021) / 1000);
  auto upright = KWVideoTrimView::planFrames(turned, 54, 0.021, 0);
  EXPECT_DOUBLE_EQ(upright[0].width, 54 * 1080.0 / 1920);
  // Enough frames to fill the content width once, no more.
  double total = 0;
  for (const auto& f : upright) total += f.width;
  // Frames of 30.375 points: 41 of them reach about 1245, the 42nd passes 1260. Taking the last
  // one off again must fall short, which proves none is surplus.
  EXPECT_GE(total, 1260);
  EXPECT_LT(total - upright.back().width, 1260);
  // No video track: no frames, and the strip still trims.
  EXPECT_TRUE(KWVideoTrimView::planFrames(VideoAsset::makeForTesting(60, {}), 54, 0.021, 0).empty());
}

class KWExportVideoServiceTest : public testing::UITest {};

// The cases cover a reduced wide video, one small enough to stay as it is, a square, a turned
// track and a side that does not come out whole: 721 × 800 / 1280 = 450.625.
TEST_F(KWExportVideoServiceTest, SizesAreTheUprightDisplayedSizeWithinEightHundred) {
  struct Case {
    int w, h;
    TrackTransform t;
    double outW, outH;
  } cases[] = {{1920, 1080, {}, 800, 450},
               {640, 480, {}, 640, 480},
               {1000, 1000, {}, 800, 800},
               {1920, 1080, {0, 1, -1, 0}, 450, 800},
               {1280, 721, {}, 800, 450.625}};
  for (const auto& c : cases) {
    const auto asset = VideoAsset::makeForTesting(10, {trimTestTrack(c.w, c.h, 10, c.t)});
    const auto size = KWExportVideoService::limitVideoSize(KWExportVideoService::getDisplayResolution(asset));
    EXPECT_NEAR(size.width, c.outW, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(size.height, c.outH, 1e-3) << c.w << "x" << c.h;
  }
  // The size handed to the encoder has even sides: 450.625 goes down to 450, while the odd 451 and
  // 799 go up.
  EXPECT_EQ(KWExportVideoService::encodableSize({800, 450.625}), (platform::ui::Size{800, 450}));
  EXPECT_EQ(KWExportVideoService::encodableSize({451, 799}), (platform::ui::Size{452, 800}));
  // Without a video track the size is zero rather than an error.
  EXPECT_EQ(KWExportVideoService::getDisplayResolution(VideoAsset::makeForTesting(3, {})),
            (platform::ui::Size{0, 0}));
}

// Three bad inputs: no video, an empty range and an end that is not a number. The last is expected
// to count as a missing value, not as a wrong one.
TEST_F(KWExportVideoServiceTest, ParameterErrorsFailAtOnce) {
  KWVideoTrimResult noVideo;
  noVideo.startTime = 0;
  noVideo.endTime = 5;
  KWVideoTrimResult equal;
  equal.video = VideoAsset::makeForTesting(10, {trimTestTrack(64, 36, 10)});
  equal.startTime = equal.endTime = 4;
  // Copied from the equal range, so it has a video and the end time is all that differs.
  KWVideoTrimResult invalid = equal;
  invalid.endTime = std::numeric_limits<double>::quiet_NaN();
  // The results are held by reference and must outlive the table.
  struct Case {
    const KWVideoTrimResult& result;
    platform::Error expected;
  } cases[] = {{noVideo, KWErrorUtility::nilParamError()},
               {equal, KWErrorUtility::wrongParamError()},
               {invalid, KWErrorUtility::nilParamError()}};
  for (const auto& c : cases) {
    std::optional<platform::Error> error;
    KWExportVideoService::exportVideo(c.result, platform::appPaths().documents())
        .subscribe([](const platform::URL&) {}, [&](const platform::Error& e) { error = e; })
        .detach();
    // No loop is run before this check, so the error has to arrive during the subscribe call
    // itself.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), c.expected.code());
    EXPECT_EQ(error->domain(), c.expected.domain());
  }
}

TEST_F(KWExportVideoServiceTest, FiveToTwentySecondsExportsFifteenAtEightHundredByFourHundredFifty) {
  const auto source = platform::appPaths().documents() / "wide.mp4";
  std::filesystem::create_directories(source.parent_path());
  devserver::DemoVideoOptions o;
  // Longer than the end of the range at 20 s, so the export has to cut at both ends.
  o.seconds = 22;
  o.width = 1920;
  o.height = 1080;
  o.fps = 2;
  o.sound = true;
  ASSERT_TRUE(devserver::writeDemoVideo(source, o));
  KWVideoTrimResult trim;
  trim.videoURL = KWExportVideoService::fileURLForPath(source);
  trim.video = VideoAsset::assetWithURL(trim.videoURL->absoluteString());
  ASSERT_TRUE(trim.video);
  trim.startTime = 5;
  trim.endTime = 20;
  const auto root = platform::appPaths().documents() / "user";
  std::vector<platform::URL> outs;
  std::optional<platform::Error> error;
  // The second export starts without waiting for the first, so their output names must differ even
  // when made almost together.
  for (int i = 0; i < 2; ++i)
    KWExportVideoService::exportVideo(trim, root)
        .subscribe([&](const platform::URL& u) { outs.push_back(u); },
                   [&](const platform::Error& e) { error = e; })
        .detach();
  // An error ends the wait too, so a failure shows its description instead of a timeout.
  ASSERT_TRUE(runUntil([&] { return outs.size() == 2 || error; }));
  ASSERT_FALSE(error) << error->describe();
  // Two exports in the same second: two files.
  EXPECT_NE(outs[0].absoluteString(), outs[1].absoluteString());
  for (const auto& out : outs) {
    const std::filesystem::path file = out.path();
    EXPECT_EQ(file.parent_path(), root / "exportVideo");
    auto exported = VideoAsset::assetWithURL(out.absoluteString());
    ASSERT_TRUE(exported);
    // At two frames a second a cut can be off by a frame of 0.5 s, which the tolerance allows for.
    EXPECT_NEAR(exported->duration(), 15, 0.6);
    EXPECT_EQ(exported->videoTracks().at(0).naturalWidth, 800);
    EXPECT_EQ(exported->videoTracks().at(0).naturalHeight, 450);
    EXPECT_TRUE(exported->hasAudio());
  }
}

}  // namespace
}  // namespace tolvan
