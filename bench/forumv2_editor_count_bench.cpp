// One edit of the Forum V2 editor's content, as the editor's listener
// follows it, on a 6000-character text of mixed Latin, CJK and emoji with a
// mention and two inline pictures: the text view takes the edited text, then
// the counter's user-perceived characters and the send button's state
// (title and content counted once between them, the pictures found). Beside it, the limit: ICU's character
// break iterator walking the same text's graphemes once. Both run in the same iterations; "ratio" is editor /
// icu.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "PairedTiming.h"
#include "forumv2/editor/ForumV2EditorUpdateAndPostLogics.h"
#include "forumv2/editor/screen/ForumV2EditorTestSupport.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasurer.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"
#include "util/ui/ComposedCharacters.h"

namespace {

using namespace tolvan;

std::string contentText() {
  std::string text;
  const std::string pieces[] = {"Team up tonight? ", "\xE4\xBB\x8A\xE6\x99\x9A\xE7\xBB\x84\xE9\x98\x9F ",
                                "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ", "\n"};
  for (size_t i = 0; composedCharacterLength(text) < 5990; ++i) text += pieces[i % 4];
  return text;
}

void icuCount(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  icu::UnicodeString s(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  it->setText(s);
  int64_t n = 0;
  for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) ++n;
  benchmark::DoNotOptimize(n);
}

void BM_ForumV2EditorEditCountAndSendState6000(benchmark::State& state) {
  platform::ui::ScopedTextMeasurer measurer(std::make_shared<platform::ui::FixedMetricTextMeasurer>());
  ForumV2PostPayload payload;
  payload.content = "{{0}} " + contentText() + " {{1}} @{{2}}";
  payload.attachments =
      ForumV2AttachmentList({ForumV2Attachment::media(ForumV2Media::remoteImage("https://a/1.png")),
                             ForumV2Attachment::media(ForumV2Media::remoteImage("https://a/2.png")),
                             ForumV2Attachment::tag({3, "Aino"})});
  auto logic = std::make_shared<ForumV2EditorPostUpdateLogic>(
      KWScreenContext(), ForumV2EditorPostUpdateLogic::Args{1, 1, 1, payload});
  auto editor = ForumV2EditorViewController::create(testing::forumV2EditorQuietContext(), logic,
                                                    defaultAttachmentTypes());
  editor->view()->setFrame({0, 0, 375, 667});
  editor->loadViewIfNeeded();
  const std::u16string units = editor->contentTextView()->attributedText().utf16();
  platform::ui::AttributedString withX = editor->contentTextView()->attributedText();
  platform::ui::AttributedString withY = withX;
  withX.append(platform::ui::AttributedString("x", editor->contentTextView()->defaultAttributes()));
  withY.append(platform::ui::AttributedString("y", editor->contentTextView()->defaultAttributes()));
  bool flip = false;
  // The listener's own calls are timed below, without its layout pass.
  editor->contentTextView()->setDelegate({});
  bench::runPaired(
      state,
      [&] {
        // An edit: the text changes, then the listener's counter and send state.
        editor->contentTextView()->setAttributedText(flip ? withX : withY, {0, 0}, true);
        flip = !flip;
        const size_t count = editor->contentCharacterCount();
        editor->bottomBar().updateWordCount(count, 6000);
        editor->updateSendState();
        benchmark::DoNotOptimize(count);
      },
      [&] { icuCount(units); }, "editor_ms", "icu_ms");
  state.counters["characters"] =
      static_cast<double>(composedCharacterLength(editor->contentTextView()->attributedText()));
}
BENCHMARK(BM_ForumV2EditorEditCountAndSendState6000)->Unit(benchmark::kMillisecond);

}  // namespace
