/*
 * Produces the wording of the demo site's pages: the strings of the page frame, the documents and
 * the news articles. English is written out in the code; the other languages come from two tables
 * with the same keys, one here and one in DemoSiteNewsTexts, and a code without an entry gives
 * English. A requested language should pass through demoSiteLanguage first, since the other
 * functions compare codes exactly. Articles are built in English and then, where a translation
 * exists, have their words replaced while their pictures and game stay. The tables are constant,
 * so calls do not affect one another.
 */
#include "devserver/DemoSitePageTexts.h"

#include <map>

#include "devserver/DemoScriptUI.h"
#include "devserver/DemoSiteNewsTexts.h"

namespace devserver {
namespace {

// One language's short form of a document: its title, its lead and its points.
struct DemoSiteShortDocument {
  const char* title;
  const char* intro;
  // Becomes the one section of the finished document, without a heading of its own; see
  // demoSiteDocument.
  std::vector<std::string> items;
};

// Entries in the table below are filled by position, so a field added or moved here must be added
// or moved in every language.
struct DemoSiteLanguageTexts {
  DemoSiteChrome chrome;
  // All five share one type, so the compiler cannot notice two of them swapped in an entry: the
  // order here is the only guide.
  DemoSiteShortDocument terms, privacy, blockPolicy, rules, schedule;
};

// Wrapped in a function so that the table is built on first use and is ready whenever it is asked
// for, even while other statics are still being set up. Its keys also decide which languages
// demoSiteLanguage accepts, so an entry added here at once makes its code a valid result; it then
// needs its news in demoSiteNewsTexts too.
const std::map<std::string, DemoSiteLanguageTexts>& demoSiteTranslations() {
  static const std::map<std::string, DemoSiteLanguageTexts> texts = {
      {"zh-Hant",
       {{"找不到頁面", "這個頁面不存在或已經移除。", "更多新聞：", "最新消息"},
        {"服務條款",
         "使用 Tolvan 即表示你同意以下條款。",
         {"請友善對待其他玩家。", "每人只能擁有一個帳號。", "以水晶購買的禮物無法退款。"}},
        {"隱私權政策",
         "我們只收集提供服務所需的資料。",
         {"你的訊息保存在你的裝置上。", "你的個人資料保存在我們的伺服器上。",
          "我們不會出售或分享你的資料。"}},
        {"封鎖政策",
         "你可以封鎖任何打擾你的人。",
         {"被封鎖的人無法傳訊息給你。", "你可以隨時在設定中解除封鎖。", "對方不會收到封鎖通知。"}},
        {"論壇規則",
         "讓論壇成為每個人都喜歡的地方。",
         {"不得作弊、洗版或仇恨言論。", "發文前請先搜尋。", "為文章加上正確的標籤。"}},
        {"賽季賽程", "本賽季的比賽日期。", {"週六：分組賽", "下週六：準決賽", "月底：總決賽"}}}},
      {"zh-Hans",
       {{"找不到页面", "这个页面不存在或已经移除。", "更多新闻：", "最新消息"},
        {"服务条款",
         "使用 Tolvan 即表示你同意以下条款。",
         {"请友善对待其他玩家。", "每人只能拥有一个账号。", "用水晶购买的礼物无法退款。"}},
        {"隐私政策",
         "我们只收集提供服务所需的数据。",
         {"你的消息保存在你的设备上。", "你的个人资料保存在我们的服务器上。",
          "我们不会出售或分享你的数据。"}},
        {"屏蔽政策",
         "你可以屏蔽任何打扰你的人。",
         {"被屏蔽的人无法给你发消息。", "你可以随时在设置中解除屏蔽。", "对方不会收到屏蔽通知。"}},
        {"论坛规则",
         "让论坛成为每个人都喜欢的地方。",
         {"禁止作弊、刷屏或仇恨言论。", "发帖前请先搜索。", "为帖子加上正确的标签。"}},
        {"赛季赛程", "本赛季的比赛日期。", {"周六：小组赛", "下周六：半决赛", "月底：总决赛"}}}},
      {"th",
       {{"ไม่พบหน้านี้", "หน้านี้ไม่มีอยู่หรือถูกลบไปแล้ว", "ข่าวเพิ่มเติม:", "ข่าวล่าสุด"},
        {"ข้อกำหนดการให้บริการ",
         "การใช้ Tolvan แสดงว่าคุณยอมรับข้อกำหนดเหล่านี้",
         {"โปรดเป็นมิตรกับผู้เล่นคนอื่น", "หนึ่งบัญชีต่อหนึ่งคน", "ของขวัญที่ซื้อด้วยคริสตัลไม่สามารถขอคืนเงินได้"}},
        {"นโยบายความเป็นส่วนตัว",
         "เราเก็บเฉพาะข้อมูลที่จำเป็นต่อการให้บริการ",
         {"ข้อความของคุณอยู่บนอุปกรณ์ของคุณ", "โปรไฟล์ของคุณอยู่บนเซิร์ฟเวอร์ของเรา", "เราไม่ขายหรือแบ่งปันข้อมูลของคุณ"}},
        {"นโยบายการบล็อก",
         "คุณบล็อกใครก็ได้ที่รบกวนคุณ",
         {"คนที่ถูกบล็อกส่งข้อความถึงคุณไม่ได้", "คุณยกเลิกการบล็อกได้ทุกเมื่อในการตั้งค่า", "อีกฝ่ายจะไม่ได้รับแจ้ง"}},
        {"กฎของฟอรัม",
         "ช่วยกันทำให้ฟอรัมน่าอยู่สำหรับทุกคน",
         {"ห้ามโกง สแปม หรือใช้ถ้อยคำแสดงความเกลียดชัง", "ค้นหาก่อนตั้งกระทู้", "ติดแท็กให้ถูกต้อง"}},
        {"ตารางการแข่งขัน",
         "วันแข่งขันของฤดูกาลนี้",
         {"วันเสาร์: รอบแบ่งกลุ่ม", "วันเสาร์หน้า: รอบรองชนะเลิศ", "สิ้นเดือน: รอบชิงชนะเลิศ"}}}},
      {"vi",
       {{"Không tìm thấy trang", "Trang này không tồn tại hoặc đã bị gỡ.", "Thêm tin về", "Tin mới"},
        {"Điều khoản dịch vụ",
         "Khi dùng Tolvan, bạn đồng ý với các điều khoản sau.",
         {"Hãy tử tế với người chơi khác.", "Mỗi người một tài khoản.",
          "Quà mua bằng pha lê không được hoàn tiền."}},
        {"Chính sách quyền riêng tư",
         "Chúng tôi chỉ thu thập những gì cần để phục vụ bạn.",
         {"Tin nhắn của bạn nằm trên thiết bị của bạn.", "Hồ sơ của bạn nằm trên máy chủ của chúng tôi.",
          "Chúng tôi không bán hay chia sẻ dữ liệu của bạn."}},
        {"Chính sách chặn",
         "Bạn có thể chặn bất kỳ ai làm phiền bạn.",
         {"Người bị chặn không thể nhắn tin cho bạn.", "Bạn có thể bỏ chặn bất cứ lúc nào trong Cài đặt.",
          "Người kia không nhận được thông báo."}},
        {"Nội quy diễn đàn",
         "Cùng giữ diễn đàn thân thiện với mọi người.",
         {"Không gian lận, spam hay lời lẽ thù ghét.", "Hãy tìm trước khi đăng.",
          "Gắn đúng thẻ cho bài viết."}},
        {"Lịch thi đấu mùa giải",
         "Các ngày thi đấu của mùa này.",
         {"Thứ Bảy: vòng bảng", "Thứ Bảy tuần sau: bán kết", "Cuối tháng: chung kết"}}}},
      {"id",
       {{"Halaman tidak ditemukan", "Halaman ini tidak ada atau sudah dihapus.", "Berita lain dari",
         "Berita"},
        {"Ketentuan Layanan",
         "Dengan memakai Tolvan, kamu setuju dengan ketentuan ini.",
         {"Bersikaplah ramah kepada pemain lain.", "Satu akun untuk satu orang.",
          "Hadiah yang dibeli dengan kristal tidak dapat dikembalikan."}},
        {"Kebijakan Privasi",
         "Kami hanya mengumpulkan yang kami perlukan untuk melayanimu.",
         {"Pesanmu tersimpan di perangkatmu.", "Profilmu tersimpan di server kami.",
          "Kami tidak menjual atau membagikan datamu."}},
        {"Kebijakan Blokir",
         "Kamu bisa memblokir siapa pun yang mengganggumu.",
         {"Orang yang diblokir tidak bisa mengirim pesan kepadamu.",
          "Kamu bisa membuka blokir kapan saja di Pengaturan.", "Orang itu tidak diberi tahu."}},
        {"Aturan Forum",
         "Mari jaga forum tetap nyaman untuk semua.",
         {"Dilarang curang, spam, atau ujaran kebencian.", "Cari dulu sebelum memposting.",
          "Beri tag yang tepat pada postinganmu."}},
        {"Jadwal Musim",
         "Hari-hari pertandingan musim ini.",
         {"Sabtu: babak grup", "Sabtu depan: semifinal", "Akhir bulan: final"}}}},
      {"ru",
       {{"Страница не найдена", "Такой страницы нет или она удалена.", "Ещё новости:", "Новости"},
        {"Условия использования",
         "Пользуясь Tolvan, вы соглашаетесь с этими условиями.",
         {"Будьте вежливы с другими игроками.", "Один аккаунт на человека.",
          "Подарки, купленные за кристаллы, не возвращаются."}},
        {"Политика конфиденциальности",
         "Мы собираем только то, что нужно для работы сервиса.",
         {"Ваши сообщения хранятся на ваших устройствах.", "Ваш профиль хранится на наших серверах.",
          "Мы не продаём и не передаём ваши данные."}},
        {"Правила блокировки",
         "Вы можете заблокировать любого, кто вам мешает.",
         {"Заблокированный не сможет писать вам.", "Разблокировать можно в любой момент в настройках.",
          "Собеседник не получит уведомления."}},
        {"Правила форума",
         "Сделаем форум приятным для всех.",
         {"Никакого читерства, спама и языка вражды.", "Пользуйтесь поиском перед публикацией.",
          "Ставьте подходящие теги."}},
        {"Расписание сезона",
         "Игровые дни этого сезона.",
         {"Суббота: групповой этап", "Следующая суббота: полуфиналы", "Конец месяца: финал"}}}},
      {"ph",
       {{"Hindi makita ang pahina", "Wala ang pahinang ito o tinanggal na.", "Iba pang balita ng", "Balita"},
        {"Mga Tuntunin ng Serbisyo",
         "Sa paggamit ng Tolvan, sumasang-ayon ka sa mga tuntuning ito.",
         {"Maging mabait sa ibang manlalaro.", "Isang account bawat tao.",
          "Hindi maibabalik ang bayad sa mga regalong binili gamit ang crystal."}},
        {"Patakaran sa Privacy",
         "Kinokolekta lang namin ang kailangan para mapagsilbihan ka.",
         {"Nasa iyong device ang iyong mga mensahe.", "Nasa aming server ang iyong profile.",
          "Hindi namin ibinebenta o ibinabahagi ang iyong data."}},
        {"Patakaran sa Pag-block",
         "Puwede mong i-block ang sinumang nang-iistorbo sa iyo.",
         {"Hindi ka na mamemensahe ng na-block.", "Puwede mong i-unblock anumang oras sa Settings.",
          "Hindi ito malalaman ng kabila."}},
        {"Mga Patakaran ng Forum",
         "Panatilihin nating magaan ang forum para sa lahat.",
         {"Bawal ang pandaraya, spam at mapoot na pananalita.", "Maghanap muna bago mag-post.",
          "Lagyan ng tamang tag ang iyong post."}},
        {"Iskedyul ng Season",
         "Mga araw ng laban ngayong season.",
         {"Sabado: group stage", "Susunod na Sabado: semifinals", "Katapusan ng buwan: finals"}}}},
  };
  return texts;
}

// Kept apart from the table because "en" is not a key there. It has to outlive the calls, as
// demoSiteChrome returns a reference to it.
const DemoSiteChrome kDemoSiteEnglishChrome{
    "Page not found", "This page does not exist or has been taken down.", "More news from", "News"};

// Gives the long English form, with headed sections and, for some kinds, a line under the title
// and one at the end. An empty string in one of these places means the document has no such line.
// The result is built anew on each call, so the caller owns it.
DemoSiteDocument demoSiteEnglishDocument(DemoSiteDocumentKind kind) {
  switch (kind) {
    case DemoSiteDocumentKind::Terms:
      return {"Terms of Service",
              "Last updated 1 December 2026",
              "These terms apply when you use Tolvan: its chats, forums, live channels and game portals.",
              {{"Your account",
                {"One account per person; keep your password to yourself.",
                 "You must be 13 or older, or have a parent's permission.",
                 "We may suspend an account that breaks these terms."}},
               {"Playing together",
                {"Be kind to other players; no harassment, cheating or spam.",
                 "What you post stays yours; you let us show it in the app.",
                 "Gifts bought with crystals cannot be refunded."}}},
              "Questions? Write to support@tolvan.test."};
    case DemoSiteDocumentKind::Privacy:
      return {"Privacy Policy",
              "Last updated 1 December 2026",
              "We collect what we need to run Tolvan for you, and nothing more.",
              {{"What we keep",
                {"Your messages, on your devices and on our servers until they are delivered.",
                 "Your profile: your name, your picture and the games you play.",
                 "How the app works for you, without your messages, to fix faults."}},
               {"What we never do",
                {"We do not sell your data.", "We do not share your messages with advertisers.",
                 "We do not read your photos; you choose what you send."}}},
              "You can ask for a copy of your data, or for its removal, at any time."};
    case DemoSiteDocumentKind::BlockPolicy:
      // Has a single section with an empty heading and no second or last line, the same shape that
      // demoSiteDocument gives the translated short forms.
      return {"Block Policy",
              "",
              "You can block anyone who bothers you, in a chat or from their profile.",
              {{"",
                {"A blocked person cannot message you or add you again.",
                 "You can unblock them at any time in Settings.", "The other person is not told."}}},
              ""};
    case DemoSiteDocumentKind::ForumRules:
      return {"Forum rules",
              "Read these before you post",
              "The forum is for everyone who plays: keep it friendly and on topic.",
              {{"Posting",
                {"Search before you post: your question may have an answer already.",
                 "Give your thread a clear title and the right tag.",
                 "Pictures and clips are welcome; credit their makers."}},
               {"Never",
                {"No cheating tools, account trading or spam.", "No hate, threats or personal attacks.",
                 "No spoilers in titles: mark them in the text."}}},
              "Moderators may move, close or remove posts that break the rules."};
    case DemoSiteDocumentKind::Schedule:
      return {"Season schedule",
              "",
              "The match days of this season. Every match is streamed live in the app.",
              {{"Match days",
                {"Saturday: group stage, all day from 10:00", "Next Saturday: semifinals, from 14:00",
                 "End of the month: the grand final, 19:00"}}},
              "Set a reminder from the tournament's page so you do not miss your team."};
  }
  // Reached only by a value outside the cases above, which yields a document with nothing filled
  // in.
  return {};
}

// `text` with every `name` in it replaced by `value`.
std::string demoSitePageTextsFilled(std::string text, const std::string& name, const std::string& value) {
  // The search goes on behind the inserted value, so a value that itself contains `name` is not
  // replaced again and cannot keep the loop running. With "{d} декабря 2026" and "12", the match
  // at 0 is replaced and the next search starts at 2, finds nothing and ends. `name` must not be
  // empty, since an empty string is found at every position.
  for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
  return text;
}

// An article in another language's short form: its words, the English
// one's pictures and game.
DemoNewsArticle demoSitePageTextsShortArticle(DemoNewsArticle article, const DemoSiteNewsText& text,
                                              const std::string& closing, const std::string& date) {
  // Reads article.game at the time of each call, so the game must be set before the article comes
  // here and must not be overwritten between the calls below. Just "{game}" is filled; "{where}"
  // is left for demoNewsArticles.
  const auto filled = [&](const char* words) {
    return demoSitePageTextsFilled(words, "{game}", article.game);
  };
  article.title = filled(text.title);
  article.summary = filled(text.summary);
  // Replaces the whole list: the English paragraphs go and the single translated one takes their
  // place.
  article.paragraphs = {filled(text.body)};
  // Comes from the parameter and not from text.closing, because the news items leave that field
  // empty and end with the language's shared sign-off instead.
  article.closing = {filled(closing.c_str())};
  // An empty date means keep the one already set; demoTopicArticle uses this because its date is a
  // phrase and not a day.
  if (!date.empty()) article.date = date;
  return article;
}

// The day is written without a leading zero: for "ph", 5 gives "Disyembre 5, 2026".
std::string demoSitePageTextsDate(const DemoSiteNewsTexts& texts, int day) {
  return demoSitePageTextsFilled(texts.date, "{d}", std::to_string(day));
}

}  // namespace

// Brings a requested code to a key of the tables, or to "en". Full codes are tried first, then the
// part before the first dash: "zh_TW" becomes "zh-TW" and gives "zh-Hant", "vi-VN" gives "vi",
// "fil-PH" gives "ph", and "pt-BR" ends as "en". Case counts, so "VI" also ends as "en".
std::string demoSiteLanguage(const std::string& asked) {
  std::string code = asked;
  for (auto& c : code)
    if (c == '_') c = '-';
  // Chinese has to be settled by full code here and in the next line: the part before the dash,
  // "zh", does not tell the two scripts apart and is not a key of the table.
  if (code == "zh-TW" || code == "zh-HK" || code == "zh-Hant") return "zh-Hant";
  if (code == "zh-CN" || code == "zh-SG" || code == "zh-Hans" || code == "zh") return "zh-Hans";
  const auto dash = code.find('-');
  // Without a dash, find gives npos and substr then returns the whole code, so "th" and "th-TH"
  // take the same path.
  const std::string base = code.substr(0, dash);
  if (base == "fil" || base == "tl") return "ph";
  // The table itself is the list of supported languages, which saves keeping a second one in step
  // with it.
  if (demoSiteTranslations().count(base)) return base;
  return "en";
}

// Returns a reference to constant data, either the table's entry or the English strings, so
// nothing is copied and the caller may hold on to it while the program runs.
const DemoSiteChrome& demoSiteChrome(const std::string& lang) {
  auto it = demoSiteTranslations().find(lang);
  return it == demoSiteTranslations().end() ? kDemoSiteEnglishChrome : it->second.chrome;
}

// Gives the translated short form where the language has one and the long English document
// otherwise, so the two can differ in their number of sections and not just in their words.
DemoSiteDocument demoSiteDocument(DemoSiteDocumentKind kind, const std::string& lang) {
  auto it = demoSiteTranslations().find(lang);
  if (it == demoSiteTranslations().end()) return demoSiteEnglishDocument(kind);
  const DemoSiteLanguageTexts& texts = it->second;
  // Whatever is not matched by name ends at the schedule, so a kind added to the enum needs a
  // branch here as well as a case in demoSiteEnglishDocument.
  const DemoSiteShortDocument& doc = kind == DemoSiteDocumentKind::Terms         ? texts.terms
                                     : kind == DemoSiteDocumentKind::Privacy     ? texts.privacy
                                     : kind == DemoSiteDocumentKind::BlockPolicy ? texts.blockPolicy
                                     : kind == DemoSiteDocumentKind::ForumRules  ? texts.rules
                                                                                 : texts.schedule;
  // Puts the short form into the full document's shape: the second and last lines stay empty, and
  // all points go into one section without a heading.
  return {doc.title, "", doc.intro, {{"", doc.items}}, ""};
}

std::vector<DemoNewsArticle> demoNewsArticles(unsigned gameID, const std::string& region,
                                              const std::string& lang) {
  // Only these two games have news, so any other id returns an empty list before the news is asked
  // for.
  if (gameID != 7 && gameID != 8) return {};
  const bool racers = gameID == 8;
  // Any region other than "MY" reads the news of "SG"; the choice of region name further down
  // follows the same rule, so title and source agree.
  const auto news = demoPortalNews(gameID, region == "MY" ? "MY" : "SG");
  const std::string game = news.value("game", "");
  const std::string mode = racers ? "the night circuit" : "the lantern boards";
  // Matched by index with the bodies below and with `days` further down, which repeats the same
  // days as numbers; a change to one needs the same change in the others.
  const char* dates[] = {"2 December 2026", "5 December 2026", "9 December 2026", "12 December 2026"};
  // Each entry holds exactly two texts: the first becomes the article's paragraph and the second
  // the first line of its closing. The order must follow the items of demoPortalNews, whose titles
  // and leads are joined to these by index.
  const std::vector<std::vector<std::string>> bodies = {
      {"The new season opens today with " + mode +
           ", a trail of lanterns to follow through the week and "
           "double rewards for every event you finish.",
       "Log in each day to light one more lantern: the seventh opens a chest with a frame for your profile."},
      {"Eight teams have fought through the group stage. On Saturday they meet on the main stage for the "
       "title of the region.",
       "The matches start at two in the afternoon and are streamed live in the app, with the casters' "
       "picks between the rounds."},
      {"Matches load faster, and the matchmaking now weighs your last ten games, so new players meet "
       "players of their own pace.",
       "A practice mode lets you try every board of " + game + " without losing a streak."},
      {"This month's favourites: hand-drawn fan art, the best clips of the week and a team that made its "
       "own mascot.",
       "Share yours in the forum under the tag \"Art\": the editors pick three every Friday."}};
  std::vector<DemoNewsArticle> articles;
  // `news` is const, so this lookup cannot add a missing key: "news" has to be present. The
  // reference points into `news`, which lives to the end of the function.
  const auto& items = news["news"];
  // Stops at the shorter list, so extra items without a body are dropped and `i` stays below 4,
  // the size of `dates`, `days` and the translated items.
  for (size_t i = 0; i < items.size() && i < bodies.size(); ++i) {
    const std::string picture = items[i].value("picture", "");
    int n = 0;
    const auto slash = picture.find_last_of('/');
    // Takes the photo's number out of its path: for "/scriptui/pictures/12.jpg" the text after the
    // last slash is "12.jpg", and atoi reads 12 and stops at the dot. A path without a slash
    // leaves 0.
    if (slash != std::string::npos) n = std::atoi(picture.c_str() + slash + 1);
    DemoNewsArticle a;
    a.gameID = gameID;
    a.game = game;
    a.date = dates[i];
    a.title = items[i].value("title", "");
    a.summary = items[i].value("summary", "");
    a.picture = n;
    // Gives the two games separate ranges: 10 to 13 for game 7 and 14 to 17 for game 8.
    a.secondPicture = 10 + static_cast<int>(i) + (racers ? 4 : 0);
    a.paragraphs = {bodies[i][0]};
    a.closing = {bodies[i][1], "See you in the game, the " + game + " team."};
    articles.push_back(std::move(a));
  }
  // Null for English and for codes without news, in which case the articles stay as built above.
  if (const auto* texts = demoSiteNewsTexts(lang)) {
    const int days[] = {2, 5, 9, 12};
    // Index 0 is Singapore and 1 is Malaysia, the order set by DemoSiteNewsTexts.
    const std::string where = texts->regions[region == "MY" ? 1 : 0];
    for (size_t i = 0; i < articles.size(); ++i) {
      // The article is moved out of its slot and the result is put back in the same slot, so order
      // and count do not change.
      articles[i] = demoSitePageTextsShortArticle(std::move(articles[i]), texts->items[i], texts->signOff,
                                                  demoSitePageTextsDate(*texts, days[i]));
      // Done after the step above, which has just set the translated title. For "ru" and "SG" the
      // second title becomes "Финал чемпионата в Сингапуре в эту субботу"; titles without
      // "{where}" pass through unchanged.
      articles[i].title = demoSitePageTextsFilled(articles[i].title, "{where}", where);
    }
  }
  return articles;
}

DemoNewsArticle demoFinalsPreview(const std::string& lang) {
  DemoNewsArticle a;
  a.game = "Tolvan Esports";
  a.date = "12 December 2026";
  a.title = "Finals preview: who lifts the trophy?";
  a.summary = "Two teams, one stage and a season's worth of rivalry.";
  a.picture = 6;
  // Another photo than the first: the packaged set may hold no more than
  // twelve, where 18 comes round to the first photo again.
  a.secondPicture = 7;
  a.paragraphs = {
      "The two best teams of the season meet in the grand final. Both won their semifinals "
      "three games to one, and both have beaten the other once this year.",
      "Watch the draft: the side that picks first has won six of the last eight finals."};
  a.closing = {"The final is streamed live in the app from seven in the evening.",
               "Set a reminder from the match's page so you do not miss the first game."};
  // The finals text has its own last line, so that is passed as the closing instead of the shared
  // sign-off. The 12 must match the day in the English date above.
  if (const auto* texts = demoSiteNewsTexts(lang))
    return demoSitePageTextsShortArticle(std::move(a), texts->finals, texts->finals.closing,
                                         demoSitePageTextsDate(*texts, 12));
  return a;
}

DemoNewsArticle demoPromoArticle(const std::string& lang) {
  DemoNewsArticle a;
  a.game = "Tolvan";
  a.date = "1 December 2026";
  a.title = "Double crystals this week";
  a.summary = "Every top-up this week gives you twice the crystals.";
  a.picture = 3;
  a.paragraphs = {"From Monday to Sunday every crystal top-up counts twice: buy 100 and get 200.",
                  "The extra crystals arrive with your top-up and never expire."};
  a.closing = {"Top up from the Me tab, under Top up.", "Happy playing!"};
  // Works as in demoFinalsPreview, with day 1 to match the English date; the two English closing
  // lines become the one translated line.
  if (const auto* texts = demoSiteNewsTexts(lang))
    return demoSitePageTextsShortArticle(std::move(a), texts->promo, texts->promo.closing,
                                         demoSitePageTextsDate(*texts, 1));
  return a;
}

DemoNewsArticle demoTopicArticle(const std::string& forum, const std::string& lang) {
  DemoNewsArticle a;
  // Every forum other than "801" counts as the first game's.
  a.game = forum == "801" ? "Star Racers" : "Puzzle Night";
  a.date = "This week";
  a.title = "This week: show us your best play";
  a.summary = "Post a clip or a picture of the play you are proudest of this week.";
  // Chosen apart from the game: "101" shows photo 7, while "801" and any other forum show 11.
  a.picture = forum == "101" ? 7 : 11;
  a.paragraphs = {
      "A last-second save, a perfect board, a comeback nobody saw coming: this week's topic is "
      "your best play.",
      "Post it in the forum with a line about how it happened. The community votes on Sunday."};
  a.closing = {"The three plays with the most likes are shown on the portal's home page next week."};
  if (const auto* texts = demoSiteNewsTexts(lang)) {
    // The empty date leaves "This week" in place for the moment, as the topic has no day to put
    // into the language's date pattern; the next line sets the translated phrase.
    a = demoSitePageTextsShortArticle(std::move(a), texts->topic, texts->topic.closing, "");
    a.date = texts->thisWeek;
  }
  return a;
}

}  // namespace devserver
