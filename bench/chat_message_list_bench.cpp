// A chat's message list of 1,000 mixed messages (short and long texts, texts
// with links, pictures, stickers) scrolled through once, one screen per
// frame: the table lays out the rows that come into view (cell reuse, each
// row's cached height, the bubble cells' layout) and draws the screen. Beside
// it, the limit: the same texts drawn with pango straight onto cairo in
// rounded bubbles, and the same pictures painted with cairo, screen by
// screen. Both run in the same iterations; "ratio" is list time / direct
// time, per frame. Building the list (rows made, heights measured once) is
// reported apart as build_ms.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "chat/KWChatVM.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatUsers.h"
#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageEmoticons.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWMessagePictures.h"
#include "chat/screens/KWMessagePicturesTestSupport.h"
#include "chat/screens/KWMessageUpdates.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/WebImageManager.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeManager.h"

namespace {

using namespace tolvan;
using platform::ui::Rect;
using Clock = std::chrono::steady_clock;

// The mix of kinds repeats every ten messages, so both sizes should stay multiples of ten: 1000
// gives 600 texts, 200 links, 100 pictures and 100 stickers; 60 gives 36, 12, 6 and 6.
const int kMessages = bench::sized(1000, 60);
constexpr double kWidth = 375;
constexpr double kHeight = 667;
const KWChatObjectID kChat(2001, 1);

// A phrase is answered with its own key and a user's name with nothing, so no lookup of words or
// names adds to the time.
class Texts final : public KWMessageTextContext {
 public:
  std::string phrase(std::string_view key) const override { return std::string(key); }
  uint64_t currentUserID() const override { return 1; }
  std::optional<std::string> userName(uint64_t) const override { return std::nullopt; }
};

// The list's other ports: no stored users, emoticons or updates; pictures
// from the image download library's cache.
class ListPorts final : public KWChatUsers,
                        public KWMessagePictures,
                        public KWMessageEmoticons,
                        public KWMessageUpdates {
 public:
  std::shared_ptr<KWUserVM> userVMForUserID(uint64_t) const override { return nullptr; }
  std::shared_ptr<platform::ui::Image> cachedImageOfType(int, const std::string&) const override {
    return nullptr;
  }
  // The callback is moved on to the helper, which takes over answering it.
  void loadImage(const std::string& url, Done done) const override {
    tolvan::testing::kwLoadTestImage(url, std::move(done));
  }
  std::optional<platform::URL> emoticonURL(const std::string&) const override { return std::nullopt; }
  std::shared_ptr<KWEmoticonManager> emoticonManager() const override { return nullptr; }
  platform::Subscription observeUpdatedMessages(Apply) const override { return {}; }
};

// A source with nothing to say: its signals never fire and both fetches come back empty, so the
// list's rows come from messageList's own append and no update can disturb a scroll.
class Source final : public KWMessageListSource {
 public:
  rx::Signal<MessageVMList> didReceiveNewMessages() override { return never<MessageVMList>(); }
  rx::Signal<KWMessageUpdateInfo> didUpdateMessages() override { return never<KWMessageUpdateInfo>(); }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override {
    return never<std::vector<KWMessageObjectID>>();
  }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override { return never<std::vector<uint64_t>>(); }
  rx::Signal<rx::Unit> didUpdateBuddyList() override { return never<rx::Unit>(); }
  MessageVMPtr latestMessageVM(KWChatVM&) override { return nullptr; }
  KWChatFetchResult fetchSortedBeforeOffsetMessage(const MessageVMPtr&, uint64_t) override {
    return KWChatFetchResult({}, std::nullopt);
  }
  rx::Signal<uint64_t> fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr&, uint64_t) override {
    return rx::Signal<uint64_t>::just(0);
  }

 private:
  template <class T>
  static rx::Signal<T> never() {
    return rx::Signal<T>::never();
  }
};

// The text depends on i alone, which lets direct() make the same string again without reading it
// out of the message. Every ninth text is a long one: i = 9 starts from word 4, adds word 1, then
// word 3, and ends in " #9". The number at the end keeps all the texts different.
std::string textOf(int i) {
  static const char* kWords[] = {"sure", "see you at eight", "did you get the tickets?", "ok",
                                 "the match starts soon, bring snacks and the charger please"};
  std::string t = kWords[i % 5];
  if (i % 9 == 0) t += " and also " + std::string(kWords[(i + 2) % 5]) + ", then " + kWords[(i + 4) % 5];
  return t + " #" + std::to_string(i);
}

// 0 text, 1 text with a link, 2 picture, 3 sticker.
int kindOf(int i) {
  // By the last digit of i: 0 to 5 is text, 6 and 7 a link, 8 a picture, 9 a sticker. Both sides
  // pick their work through this function, so a change of the mix reaches both.
  return i % 10 < 6 ? 0 : i % 10 < 8 ? 1 : i % 10 == 8 ? 2 : 3;
}

std::vector<std::shared_ptr<KWMessageVM>> messages() {
  std::vector<std::shared_ptr<KWMessageVM>> out;
  for (int i = 0; i < kMessages; ++i) {
    KWMessageElement e;
    switch (kindOf(i)) {
      case 0:
        e = KWMessageElement::richText({KWRichTextRun::plain(textOf(i))});
        break;
      case 1: {
        KWRichTextRun link = KWRichTextRun::plain("example.com");
        link.type = KWRichTextRun::Link;
        link.url = "https://example.com";
        e = KWMessageElement::richText({KWRichTextRun::plain("look at "), link});
        break;
      }
      case 2:
        e.type = KWMessageElement::Image;
        e.imageKind = KWMessageElement::FileService;
        e.thumbnailURL = "https://cdn.example.com/picture.png";
        break;
      default:
        e.type = KWMessageElement::Sticker;
        e.stickerURL = "https://cdn.example.com/sticker.png";
        break;
    }
    // Message numbers start at 1 and rise with the position, so the data is handed to the list in
    // ascending order without duplicates.
    out.push_back(std::make_shared<KWMessageVM>(KWMessageObjectID(kChat, uint64_t(i + 1), 0),
                                                std::vector<KWMessageElement>{e}));
  }
  return out;
}

// Owns the surface and its context, and frees both once. Pass it by reference, as both sides of
// the benchmark draw on the one instance.
struct Surface {
  Surface() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * 2), int(kHeight * 2));
    cr = cairo_create(surface);
    // Two pixels to a unit: the 375 x 667 screen is 750 x 1334 pixels, while all the drawing code
    // goes on counting in units of the screen.
    cairo_scale(cr, 2, 2);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Paints the whole surface white; the save and restore keep the caller's source colour as it
  // was.
  void clear() {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

// The list built once (outside the frame timing), then scrolled through.
double messageList(const std::vector<std::shared_ptr<KWMessageVM>>& data, Surface& s, double& build,
                   int& frames, const KWScreenContext& context) {
  // Two clocks run here: the time up to the first layout is added to build, which sums over
  // iterations, while the return value is the scroll alone. frames is set afresh on each call.
  const auto t0 = Clock::now();
  auto table = std::make_shared<platform::ui::TableView>(Rect{0, 0, kWidth, kHeight},
                                                         platform::ui::TableViewStyle::Plain);
  auto ds = KWMessageBaseDatasource::create(table, std::make_shared<KWChatVM>(kChat),
                                            std::make_shared<Source>(), context);
  // The order matters: the rows go in first, the main loop then runs what is waiting on it, and
  // only after that do the refresh and layout settle the content height that the scroll below
  // relies on.
  ds->appendNewMessages(data);
  (void)platform::RunLoop::main().runUntilIdle();  // pictures from the image cache
  ds->refresh();
  table->layoutIfNeeded();
  build += std::chrono::duration<double>(Clock::now() - t0).count();
  const auto t1 = Clock::now();
  // The scale of 2 must agree with the one Surface has already put on the cairo context.
  platform::ui::DrawContext ctx(s.cr, 2);
  const double content = table->contentSize().height;
  frames = 0;
  // Whole screens, the last one possibly part empty: a content height of 1500 gives offsets 0, 667
  // and 1334, so three frames. An empty list gives none, which the caller allows for when it
  // divides.
  for (double y = 0; y < content; y += kHeight) {
    table->setContentOffset({0, y});
    // Laying out after each move is part of the measured frame; this is where rows coming into
    // view get their cells.
    table->layoutIfNeeded();
    s.clear();
    platform::ui::ViewRenderer::drawView(ctx, *table);
    ++frames;
  }
  return std::chrono::duration<double>(Clock::now() - t1).count();
}

// Only builds the path; the caller fills it or clips to it. The new sub-path stops cairo from
// joining an earlier current point to the first arc, and cairo itself draws the straight edges
// between the four corners. The radius must not exceed half of either side: with 12, a text
// bubble's h = th + 24 is always enough.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

// The same texts in bubbles and the same pictures, drawn straight.
double direct(const std::vector<std::shared_ptr<KWMessageVM>>& data, Surface& s, cairo_surface_t* picture,
              cairo_surface_t* sticker) {
  const auto t0 = Clock::now();
  PangoContext* context = pango_cairo_create_context(s.cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(
      font, platform::ui::installedFamilies(platform::ui::Font::kHelveticaNeue).c_str());
  pango_font_description_set_absolute_size(font, 15 * PANGO_SCALE);
  // y is the row's place in the whole conversation, screenTop the place where the current screen
  // begins; their difference is where to draw.
  double y = 0, screenTop = 0;
  s.clear();
  for (size_t i = 0; i < data.size(); ++i) {
    // The messages supply only their count here. Kind and text are worked out again from the
    // index, so messages() and this loop must keep to the same rules.
    const int kind = kindOf(int(i));
    double w = 150, h = 112;
    PangoLayout* layout = nullptr;
    if (kind <= 1) {
      layout = pango_layout_new(context);
      pango_layout_set_font_description(layout, font);
      // The link row's text is the two runs of messages() joined. Pango copies the string, so the
      // temporary from textOf may end with this call.
      pango_layout_set_text(layout, kind == 0 ? textOf(int(i)).c_str() : "look at example.com", -1);
      pango_layout_set_width(layout, 200 * PANGO_SCALE);
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      int tw, th;
      pango_layout_get_pixel_size(layout, &tw, &th);
      // The text starts 22 from the bubble's left and 12 from its top, which leaves 17 on the
      // right and 12 below: a text of 100 x 18 gets a bubble of 139 x 42.
      w = tw + 39;
      h = th + 24;
    } else if (kind == 3) {
      w = h = 120;
    }
    const double rowH = h + 10;
    // A row that would not fit whole opens the next screen. With screenTop 0, y 600 and a
    // picture's rowH of 122, 722 is over 667, so the surface is cleared and the row is drawn at
    // the top.
    if (y + rowH - screenTop > kHeight) {
      screenTop = y;
      s.clear();
    }
    // Half of the row's gap of 10 lies above the bubble, the other half below it.
    const double top = y - screenTop + 5;
    cairo_set_source_rgb(s.cr, 0.3, 0.6, 0.6);
    cairo_arc(s.cr, 26, top + 21, 21, 0, 2 * std::numbers::pi);  // the avatar
    cairo_fill(s.cr);
    if (layout) {
      roundedRect(s.cr, 54.5, top, w, h, 12);
      cairo_set_source_rgb(s.cr, 0.9, 0.9, 0.92);
      cairo_fill(s.cr);
      cairo_set_source_rgb(s.cr, 0.15, 0.15, 0.15);
      cairo_move_to(s.cr, 54.5 + 22, top + 12);
      pango_cairo_show_layout(s.cr, layout);
      g_object_unref(layout);
    } else {
      cairo_surface_t* img = kind == 2 ? picture : sticker;
      // The clip, shift and scale below belong to this image alone; without the restore they would
      // pile up and cut off every later row.
      cairo_save(s.cr);
      // The clip path is made before the scale, so its corners keep a radius of 12 whatever the
      // image's size.
      roundedRect(s.cr, 54.5, top, w, h, 12);
      cairo_clip(s.cr);
      cairo_translate(s.cr, 54.5, top);
      // Fits the image's pixels to the bubble: a sticker of 480 shown at 120 is scaled by 0.25.
      cairo_scale(s.cr, w / cairo_image_surface_get_width(img), h / cairo_image_surface_get_height(img));
      cairo_set_source_surface(s.cr, img, 0, 0);
      cairo_paint(s.cr);
      cairo_restore(s.cr);
    }
    y += rowH;
  }
  pango_font_description_free(font);
  g_object_unref(context);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The caller owns the surface returned; destroying the context gives up only the context's own
// reference.
cairo_surface_t* solid(int w, int h, double r, double g, double b) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

void BM_MessageListScroll(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_chat_message_list_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  auto ports = std::make_shared<KWPorts>();
  auto list = std::make_shared<ListPorts>();
  ports->provide<KWMessageTextContext>(std::make_shared<Texts>());
  // One object answers for all four interfaces, each registered under its own type.
  ports->provide<KWChatUsers>(list);
  ports->provide<KWMessagePictures>(list);
  ports->provide<KWMessageEmoticons>(list);
  ports->provide<KWMessageUpdates>(list);
  const KWScreenContext context({}, ports);
  auto images = platform::webimage::WebImageManager::shared();
  // The two addresses must match those in messages() exactly, as the cache is filled under them.
  // Colours and proportions are those of the surfaces made below for the direct side.
  images->saveImageToCache(platform::ui::Image::solid(platform::Color::rgba(0.2, 0.4, 0.8), {400, 300}),
                           *platform::URL::parse("https://cdn.example.com/picture.png"));
  images->saveImageToCache(platform::ui::Image::solid(platform::Color::rgba(0.9, 0.6, 0.2), {240, 240}),
                           *platform::URL::parse("https://cdn.example.com/sticker.png"));
  cairo_surface_t* picture = solid(800, 600, 0.2, 0.4, 0.8);
  cairo_surface_t* sticker = solid(480, 480, 0.9, 0.6, 0.2);
  // Made once, outside both timings, and shared by all iterations, so build_ms leaves out the
  // making of the messages.
  auto data = messages();
  Surface s;
  double listTotal = 0, directTotal = 0, buildTotal = 0;
  int frames = 0;
  for (auto _ : state) {
    listTotal += messageList(data, s, buildTotal, frames, context);
    directTotal += direct(data, s, picture, sticker);
    (void)platform::RunLoop::main().runUntilIdle();
  }
  const double n = double(state.iterations());
  state.counters["list_ms"] = listTotal / n * 1e3;
  state.counters["direct_ms"] = directTotal / n * 1e3;
  state.counters["frames"] = frames;
  // A mean over iterations, then over frames: 300 ms a pass with 30 frames is 10 ms. The frame
  // count is the last pass's, which stands for all because each scrolls the same data.
  state.counters["list_frame_ms"] = frames ? listTotal / n / frames * 1e3 : 0;
  state.counters["build_ms"] = buildTotal / n * 1e3;
  // Both totals cover the same number of iterations, so that number cancels out.
  state.counters["ratio"] = listTotal / directTotal;
  cairo_surface_destroy(picture);
  cairo_surface_destroy(sticker);
  // The flush goes through the shared instance and so must come before it is cleared; the folder
  // given to the manager is removed last.
  KWThemeManager::sharedInstance()->flush();
  KWThemeManager::setSharedInstance(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MessageListScroll)->Unit(benchmark::kMillisecond);

}  // namespace
