/*
 * Holds the thread page's words in one table keyed by language code and turns counts into phrases.
 * A count passes through several steps: the code becomes an ICU locale, the locale's plural rules
 * give a category, the category picks a form, and the number replaces "{n}" in it. The word table
 * is built on first use and not changed afterwards, so references into it stay good. The plural
 * rules are cached behind a mutex, so counts may be asked for from several threads.
 */
#include "devserver/DemoForumV2PageWords.h"

#include <memory>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace devserver {
namespace {

// Rows are filled by position, so their strings must follow the field order of
// DemoForumV2PageWords: fifteen strings from `like` to `badChoice`, then the maps `voters` and
// `endsInDays`. Two swapped strings still compile and show the wrong words. Give each map an
// "other" form, since demoForumV2PageCount falls back to it.
const std::map<std::string, DemoForumV2PageWords>& demoForumV2PageWordsTable() {
  static const std::map<std::string, DemoForumV2PageWords> table = {
      {"en",
       {"Like",
        "Liked",
        "Reply",
        "More",
        "Poll",
        "choose one",
        "choose one or more",
        "Vote",
        "Ended",
        "You voted",
        "That did not work. Try again.",
        "Pick an option first.",
        "This poll has ended.",
        "You voted in this poll already.",
        "Pick an option of this poll.",
        {{"one", "{n} voter"}, {"other", "{n} voters"}},
        {{"one", "Ends in {n} day"}, {"other", "Ends in {n} days"}}}},
      {"zh-Hant",
       {"讚",
        "已讚",
        "回覆",
        "更多",
        "投票",
        "單選",
        "可複選",
        "送出投票",
        "已結束",
        "你已投票",
        "操作失敗，請再試一次。",
        "請先選擇一個選項。",
        "這個投票已經結束。",
        "你已經投過票了。",
        "請選擇這個投票的選項。",
        {{"other", "{n} 人投票"}},
        {{"other", "{n} 天後結束"}}}},
      {"zh-Hans",
       {"赞",
        "已赞",
        "回复",
        "更多",
        "投票",
        "单选",
        "可多选",
        "提交投票",
        "已结束",
        "你已投票",
        "操作失败，请再试一次。",
        "请先选择一个选项。",
        "这个投票已经结束。",
        "你已经投过票了。",
        "请选择这个投票的选项。",
        {{"other", "{n} 人投票"}},
        {{"other", "{n} 天后结束"}}}},
      {"th",
       {"ถูกใจ",
        "ถูกใจแล้ว",
        "ตอบกลับ",
        "เพิ่มเติม",
        "โพล",
        "เลือกหนึ่งข้อ",
        "เลือกได้หลายข้อ",
        "โหวต",
        "สิ้นสุดแล้ว",
        "คุณโหวตแล้ว",
        "ทำไม่สำเร็จ ลองอีกครั้ง",
        "เลือกตัวเลือกก่อน",
        "โพลนี้สิ้นสุดแล้ว",
        "คุณโหวตในโพลนี้ไปแล้ว",
        "เลือกตัวเลือกของโพลนี้",
        {{"other", "ผู้โหวต {n} คน"}},
        {{"other", "สิ้นสุดในอีก {n} วัน"}}}},
      {"vi",
       {"Thích",
        "Đã thích",
        "Trả lời",
        "Thêm",
        "Bình chọn",
        "chọn một",
        "chọn một hoặc nhiều",
        "Gửi bình chọn",
        "Đã kết thúc",
        "Bạn đã bình chọn",
        "Không thành công. Hãy thử lại.",
        "Hãy chọn một phương án trước.",
        "Cuộc bình chọn này đã kết thúc.",
        "Bạn đã bình chọn rồi.",
        "Hãy chọn một phương án của cuộc bình chọn này.",
        {{"other", "{n} người bình chọn"}},
        {{"other", "Kết thúc sau {n} ngày"}}}},
      {"id",
       {"Suka",
        "Disukai",
        "Balas",
        "Lainnya",
        "Jajak pendapat",
        "pilih satu",
        "pilih satu atau lebih",
        "Kirim suara",
        "Selesai",
        "Kamu sudah memilih",
        "Gagal. Coba lagi.",
        "Pilih salah satu opsi dulu.",
        "Jajak pendapat ini sudah selesai.",
        "Kamu sudah memilih di jajak pendapat ini.",
        "Pilih opsi dari jajak pendapat ini.",
        {{"other", "{n} pemilih"}},
        {{"other", "Berakhir dalam {n} hari"}}}},
      {"ru",
       {"Нравится",
        "Понравилось",
        "Ответить",
        "Ещё",
        "Опрос",
        "один вариант",
        "один или несколько вариантов",
        "Голосовать",
        "Завершён",
        "Вы проголосовали",
        "Не получилось. Попробуйте ещё раз.",
        "Сначала выберите вариант.",
        "Этот опрос завершён.",
        "Вы уже голосовали в этом опросе.",
        "Выберите вариант этого опроса.",
        {{"one", "{n} участник"},
         {"few", "{n} участника"},
         {"many", "{n} участников"},
         {"other", "{n} участника"}},
        {{"one", "Закончится через {n} день"},
         {"few", "Закончится через {n} дня"},
         {"many", "Закончится через {n} дней"},
         {"other", "Закончится через {n} дня"}}}},
      {"ph",
       {"Gusto",
        "Nagustuhan",
        "Sumagot",
        "Iba pa",
        "Botohan",
        "pumili ng isa",
        "pumili ng isa o higit pa",
        "Bumoto",
        "Tapos na",
        "Bumoto ka na",
        "Hindi ito gumana. Subukan ulit.",
        "Pumili muna ng opsyon.",
        "Tapos na ang botohang ito.",
        "Bumoto ka na sa botohang ito.",
        "Pumili ng opsyon ng botohang ito.",
        {{"other", "{n} botante"}},
        {{"other", "Matatapos sa loob ng {n} araw"}}}},
  };
  return table;
}

// The ICU locale of a shipped language code, for its plural rules.
std::string demoForumV2PageWordsLocale(const std::string& lang) {
  // ICU separates the script with an underscore and knows Filipino as "fil", not "ph". The
  // remaining codes pass unchanged.
  if (lang == "zh-Hant") return "zh_Hant";
  if (lang == "zh-Hans") return "zh_Hans";
  if (lang == "ph") return "fil";
  return lang;
}

// The plural category ICU's rules give `n` in `lang` ("other" where ICU has
// none); each language's rules are made once.
std::string demoForumV2PageWordsCategory(const std::string& lang, uint64_t n) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<icu::PluralRules>> rules;
  // Held through the lookup, the making of the rules and the select, because the first call for a
  // language changes the shared map.
  std::lock_guard lock(mutex);
  auto it = rules.find(lang);
  if (it == rules.end()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> made(icu::PluralRules::forLocale(
        icu::Locale::createCanonical(demoForumV2PageWordsLocale(lang).c_str()), status));
    // The failure is stored as a null entry, so later calls for this language answer "other"
    // without asking ICU again.
    if (U_FAILURE(status)) made.reset();
    it = rules.emplace(lang, std::move(made)).first;
  }
  if (!it->second) return "other";
  std::string category;
  // ICU takes the count as a double, which is exact up to 2^53. In Russian 21 gives "one", 3 gives
  // "few" and 12 gives "many".
  it->second->select(static_cast<double>(n)).toUTF8String(category);
  return category;
}

}  // namespace

const DemoForumV2PageWords& demoForumV2PageWords(const std::string& lang) {
  const auto& table = demoForumV2PageWordsTable();
  const auto it = table.find(lang);
  // The "en" row must stay in the table, as at() throws without it.
  return it == table.end() ? table.at("en") : it->second;
}

std::string demoForumV2PageCount(const std::string& lang, const std::map<std::string, std::string>& forms,
                                 uint64_t n) {
  auto form = forms.find(demoForumV2PageWordsCategory(lang, n));
  // ICU can give a category the language's forms lack: Filipino has "one" for 1, but its row holds
  // just "other".
  if (form == forms.end()) form = forms.find("other");
  // With no "other" form either, the bare number is returned.
  if (form == forms.end()) return std::to_string(n);
  std::string text = form->second;
  const auto at = text.find("{n}");
  // Replaces the three characters of the first "{n}", so "{n} voters" with 12 becomes "12 voters".
  // A form without the mark is returned as it stands.
  if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

}  // namespace devserver
