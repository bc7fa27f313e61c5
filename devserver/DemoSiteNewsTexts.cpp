/*
 * Keeps one table of translated news wording and hands out pointers into it. The table is built
 * once, on the first lookup, and is constant from then on, so callers can read an entry without
 * copying it. The strings are templates: "{d}", "{where}" and "{game}" stay in them as written,
 * and whoever looks an entry up fills them in, as the article functions in DemoSitePageTexts do. A
 * code without an entry gives null, which those functions take as the sign to keep their English
 * text.
 */
#include "devserver/DemoSiteNewsTexts.h"

#include <map>

namespace devserver {

// Looks `lang` up exactly, case and separator included, so it expects a code already in the
// table's spelling, which is what demoSiteLanguage returns. "zh-Hant" finds its entry, while
// "zh_TW", "zh" and "fil" give null, although demoSiteLanguage would turn them into "zh-Hant",
// "zh-Hans" and "ph", which are here. The pointer belongs to the table: the caller must not free
// it, and it stays good until the program's statics are destroyed. If several threads make the
// first call together, the language lets one build the static while the others wait.
const DemoSiteNewsTexts* demoSiteNewsTexts(const std::string& lang) {
  // Entries are filled by position, in the order of the fields of DemoSiteNewsTexts. Neighbouring
  // literals without a comma join into one string, so the commas alone mark where a field ends.
  // The four items are matched by index with the English articles and their days 2, 5, 9 and 12,
  // so they must keep this order. "{where}" is filled in titles alone; "{game}" is filled in
  // titles, leads, paragraphs and last lines, but not in dates or region names. Region names take
  // the form the second title needs: "ru" has "Сингапуре", as it follows "в".
  static const std::map<std::string, DemoSiteNewsTexts> texts = {
      {"zh-Hant",
       {{"新加坡", "馬來西亞"},
        "2026年12月{d}日",
        {{{"燈籠賽季開跑", "全新關卡、燈籠之路，整週獎勵加倍。",
           "新賽季今天開始：跟著燈籠之路走完一週，每完成一個活動都能拿到雙倍獎勵。", ""},
          {"{where}冠軍總決賽本週六登場", "區域最強隊伍齊聚主舞台。",
           "八支隊伍已經打完分組賽，週六將在主舞台爭奪區域冠軍，比賽在應用程式內全程直播。", ""},
          {"更新說明：對戰更順暢", "載入更快、配對更公平，還有全新練習模式。",
           "對戰載入更快，配對會參考你最近十場比賽；新的練習模式讓你試玩 {game} 的每個關卡，不會中斷連勝。",
           ""},
          {"社群焦點", "來自區域玩家的同人創作與精彩片段。",
           "本月精選：手繪同人圖、本週最佳片段，還有一支自己設計吉祥物的隊伍。在論壇用「Art」標籤分享你的作品"
           "。",
           ""}}},
        "遊戲裡見！{game} 團隊",
        {"總決賽前瞻：誰能捧起獎盃？", "兩支隊伍、一個舞台，一整季的較勁。",
         "本季最強的兩支隊伍在總決賽相遇，兩隊都以三比一贏下準決賽。", "總決賽晚上七點起在應用程式內直播。"},
        {"本週水晶加倍", "本週每次儲值都能拿到兩倍水晶。",
         "週一到週日，每次儲值水晶都算兩倍：買 100 得 200。", "在「我」分頁的「儲值」中儲值。"},
        {"本週主題：秀出你的最佳操作", "貼出本週你最得意的一次操作的片段或圖片。",
         "最後一秒的救援、完美的一局、沒人料到的逆轉：把它貼到論壇，寫一句它是怎麼發生的。",
         "按讚數最多的三則會在下週登上入口首頁。"},
        "本週"}},
      {"zh-Hans",
       {{"新加坡", "马来西亚"},
        "2026年12月{d}日",
        {{{"灯笼赛季开启", "全新关卡、灯笼之路，整周奖励翻倍。",
           "新赛季今天开始：跟着灯笼之路走完一周，每完成一个活动都能获得双倍奖励。", ""},
          {"{where}冠军总决赛本周六开打", "地区最强队伍齐聚主舞台。",
           "八支队伍已经打完小组赛，周六将在主舞台争夺地区冠军，比赛在应用内全程直播。", ""},
          {"更新说明：对战更流畅", "加载更快、匹配更公平，还有全新练习模式。",
           "对战加载更快，匹配会参考你最近十场比赛；新的练习模式让你试玩 {game} 的每个关卡，不会中断连胜。",
           ""},
          {"社区焦点", "来自地区玩家的同人作品和精彩片段。",
           "本月精选：手绘同人图、本周最佳片段，还有一支自己设计吉祥物的队伍。在论坛用“Art”标签分享你的作品"
           "。",
           ""}}},
        "游戏里见！{game} 团队",
        {"总决赛前瞻：谁能捧起奖杯？", "两支队伍、一个舞台，一整季的较量。",
         "本赛季最强的两支队伍在总决赛相遇，两队都以三比一赢下半决赛。", "总决赛晚上七点起在应用内直播。"},
        {"本周水晶翻倍", "本周每次充值都能获得两倍水晶。",
         "周一到周日，每次充值水晶都算两倍：买 100 得 200。", "在“我”标签页的“充值”中充值。"},
        {"本周话题：秀出你的最佳操作", "发布本周你最得意的一次操作的片段或图片。",
         "最后一秒的救援、完美的一局、没人料到的逆转：把它发到论坛，写一句它是怎么发生的。",
         "点赞最多的三条会在下周登上入口首页。"},
        "本周"}},
      {"th",
       {{"สิงคโปร์", "มาเลเซีย"},
        "{d} ธันวาคม 2026",
        {{{"ฤดูกาลแห่งโคมไฟเริ่มแล้ว", "ด่านใหม่ เส้นทางโคมไฟ และรางวัลสองเท่าตลอดสัปดาห์",
           "ฤดูกาลใหม่เริ่มวันนี้ ตามเส้นทางโคมไฟตลอดสัปดาห์ และรับรางวัลสองเท่าทุกกิจกรรมที่ทำสำเร็จ", ""},
          {"รอบชิงชนะเลิศที่{where}วันเสาร์นี้", "ทีมที่ดีที่สุดของภูมิภาคพบกันบนเวทีใหญ่",
           "แปดทีมผ่านรอบแบ่งกลุ่มมาแล้ว วันเสาร์นี้จะชิงแชมป์ภูมิภาคบนเวทีใหญ่ ถ่ายทอดสดในแอป", ""},
          {"บันทึกการอัปเดต: แมตช์ลื่นขึ้น", "โหลดเร็วขึ้น จับคู่ยุติธรรมขึ้น และโหมดฝึกซ้อมใหม่",
           "แมตช์โหลดเร็วขึ้น และการจับคู่ดูจากสิบเกมล่าสุดของคุณ โหมดฝึกซ้อมใหม่ให้คุณลองทุกด่านของ {game} "
           "โดยไม่เสียสถิติชนะติดต่อกัน",
           ""},
          {"สปอตไลต์ชุมชน", "แฟนอาร์ตและคลิปจากผู้เล่นในภูมิภาค",
           "ผลงานเด่นเดือนนี้: แฟนอาร์ตวาดมือ คลิปเด็ดประจำสัปดาห์ และทีมที่ออกแบบมาสคอตเอง "
           "แชร์ผลงานของคุณในฟอรัมด้วยแท็ก \"Art\"",
           ""}}},
        "แล้วพบกันในเกม ทีมงาน {game}",
        {"พรีวิวรอบชิงชนะเลิศ: ใครจะได้ถ้วย?", "สองทีม หนึ่งเวที และการแข่งขันตลอดทั้งฤดูกาล",
         "สองทีมที่ดีที่สุดของฤดูกาลพบกันในรอบชิงชนะเลิศ ทั้งคู่ชนะรอบรองชนะเลิศสามต่อหนึ่ง",
         "ถ่ายทอดสดรอบชิงชนะเลิศในแอปตั้งแต่หนึ่งทุ่ม"},
        {"คริสตัลสองเท่าสัปดาห์นี้", "เติมเงินทุกครั้งในสัปดาห์นี้ได้คริสตัลสองเท่า",
         "ตั้งแต่วันจันทร์ถึงวันอาทิตย์ การเติมคริสตัลทุกครั้งนับสองเท่า: ซื้อ 100 ได้ 200", "เติมเงินได้ที่แท็บฉัน เมนูเติมเงิน"},
        {"สัปดาห์นี้: อวดการเล่นที่ดีที่สุดของคุณ", "โพสต์คลิปหรือภาพการเล่นที่คุณภูมิใจที่สุดในสัปดาห์นี้",
         "เซฟวินาทีสุดท้าย กระดานที่สมบูรณ์แบบ หรือการพลิกกลับที่ไม่มีใครคาดคิด "
         "โพสต์ในฟอรัมพร้อมเล่าว่าเกิดขึ้นได้อย่างไร",
         "สามโพสต์ที่มียอดถูกใจมากที่สุดจะขึ้นหน้าแรกของพอร์ทัลสัปดาห์หน้า"},
        "สัปดาห์นี้"}},
      {"vi",
       {{"Singapore", "Malaysia"},
        "{d} tháng 12, 2026",
        {{{"Mùa Lồng Đèn bắt đầu", "Màn chơi mới, con đường lồng đèn và thưởng gấp đôi cả tuần.",
           "Mùa giải mới bắt đầu hôm nay: đi theo con đường lồng đèn suốt tuần và nhận thưởng gấp đôi cho "
           "mỗi "
           "sự kiện bạn hoàn thành.",
           ""},
          {"Chung kết vô địch tại {where} thứ Bảy này",
           "Những đội mạnh nhất khu vực gặp nhau trên sân khấu chính.",
           "Tám đội đã vượt qua vòng bảng. Thứ Bảy này họ tranh ngôi vô địch khu vực trên sân khấu chính, "
           "phát "
           "trực tiếp trong ứng dụng.",
           ""},
          {"Ghi chú cập nhật: trận đấu mượt hơn",
           "Tải nhanh hơn, ghép trận công bằng hơn và chế độ luyện tập mới.",
           "Trận đấu tải nhanh hơn và việc ghép trận xét mười trận gần nhất của bạn. Chế độ luyện tập mới "
           "cho "
           "bạn thử mọi màn của {game} mà không mất chuỗi thắng.",
           ""},
          {"Tiêu điểm cộng đồng", "Tranh fan và clip từ người chơi trong khu vực.",
           "Nổi bật tháng này: tranh fan vẽ tay, những clip hay nhất tuần và một đội tự làm linh vật. Chia "
           "sẻ "
           "tác phẩm của bạn trên diễn đàn với thẻ \"Art\".",
           ""}}},
        "Hẹn gặp bạn trong trò chơi, đội ngũ {game}.",
        {"Trước thềm chung kết: ai sẽ nâng cúp?", "Hai đội, một sân khấu và cả một mùa kình địch.",
         "Hai đội mạnh nhất mùa gặp nhau ở chung kết. Cả hai đều thắng bán kết với tỉ số ba - một.",
         "Trận chung kết được phát trực tiếp trong ứng dụng từ bảy giờ tối."},
        {"Pha lê gấp đôi tuần này", "Mỗi lần nạp trong tuần này bạn nhận gấp đôi pha lê.",
         "Từ thứ Hai đến Chủ nhật, mỗi lần nạp pha lê được tính gấp đôi: mua 100 nhận 200.",
         "Nạp từ thẻ Tôi, mục Nạp tiền."},
        {"Tuần này: khoe pha xử lý hay nhất của bạn",
         "Đăng clip hoặc ảnh pha xử lý bạn tự hào nhất tuần này.",
         "Một pha cứu thua giây cuối, một bàn hoàn hảo, một cú lội ngược dòng: đăng lên diễn đàn kèm một "
         "dòng "
         "kể lại.",
         "Ba bài nhiều lượt thích nhất sẽ lên trang chủ cổng trò chơi tuần sau."},
        "Tuần này"}},
      {"id",
       {{"Singapura", "Malaysia"},
        "{d} Desember 2026",
        {{{"Musim Lentera dimulai", "Papan baru, jejak lentera, dan hadiah ganda sepanjang minggu.",
           "Musim baru dimulai hari ini: ikuti jejak lentera sepanjang minggu dan dapatkan hadiah ganda "
           "untuk "
           "setiap acara yang kamu selesaikan.",
           ""},
          {"Final kejuaraan di {where} Sabtu ini", "Tim terbaik di wilayah ini bertemu di panggung utama.",
           "Delapan tim sudah melewati babak grup. Sabtu ini mereka memperebutkan gelar juara wilayah di "
           "panggung utama, disiarkan langsung di aplikasi.",
           ""},
          {"Catatan pembaruan: pertandingan lebih lancar",
           "Pemuatan lebih cepat, pencarian lawan lebih adil, dan mode latihan baru.",
           "Pertandingan dimuat lebih cepat dan pencarian lawan kini menimbang sepuluh pertandingan "
           "terakhirmu. "
           "Mode latihan baru memungkinkanmu mencoba setiap papan {game} tanpa kehilangan rentetan "
           "kemenangan.",
           ""},
          {"Sorotan komunitas", "Karya penggemar dan klip dari para pemain di wilayah ini.",
           "Favorit bulan ini: gambar tangan para penggemar, klip terbaik minggu ini, dan tim yang membuat "
           "maskotnya sendiri. Bagikan karyamu di forum dengan tag \"Art\".",
           ""}}},
        "Sampai jumpa di dalam permainan, tim {game}.",
        {"Jelang final: siapa yang mengangkat trofi?",
         "Dua tim, satu panggung, dan persaingan satu musim penuh.",
         "Dua tim terbaik musim ini bertemu di grand final. Keduanya memenangi semifinal tiga lawan satu.",
         "Final disiarkan langsung di aplikasi mulai pukul tujuh malam."},
        {"Kristal ganda minggu ini", "Setiap isi ulang minggu ini memberimu kristal dua kali lipat.",
         "Dari Senin sampai Minggu setiap isi ulang kristal dihitung dua kali: beli 100, dapat 200.",
         "Isi ulang dari tab Saya."},
        {"Minggu ini: tunjukkan permainan terbaikmu",
         "Unggah klip atau gambar permainan yang paling kamu banggakan minggu ini.",
         "Penyelamatan detik terakhir, papan sempurna, kebangkitan yang tak terduga: unggah di forum dengan "
         "satu baris cerita bagaimana itu terjadi.",
         "Tiga unggahan dengan suka terbanyak tampil di beranda portal minggu depan."},
        "Minggu ini"}},
      {"ru",
       {{"Сингапуре", "Малайзии"},
        "{d} декабря 2026",
        {{{"Сезон фонарей начался", "Новые поля, тропа фонарей и двойные награды всю неделю.",
           "Новый сезон начинается сегодня: идите по тропе фонарей всю неделю и получайте двойные награды за "
           "каждое пройденное событие.",
           ""},
          {"Финал чемпионата в {where} в эту субботу", "Лучшие команды региона встречаются на главной сцене.",
           "Восемь команд прошли групповой этап. В субботу они разыграют титул чемпиона региона на главной "
           "сцене, с прямой трансляцией в приложении.",
           ""},
          {"Обновление: матчи стали плавнее", "Быстрая загрузка, честный подбор и новый режим тренировки.",
           "Матчи загружаются быстрее, а подбор учитывает ваши последние десять игр. Новый режим тренировки "
           "позволяет попробовать каждое поле {game}, не теряя серию побед.",
           ""},
          {"В центре внимания — сообщество", "Фан-арт и клипы игроков региона.",
           "Лучшее за месяц: рисунки фанатов, лучшие клипы недели и команда, придумавшая собственного "
           "талисмана. Делитесь своими работами на форуме с тегом «Art».",
           ""}}},
        "До встречи в игре! Команда {game}.",
        {"Перед финалом: кто поднимет кубок?", "Две команды, одна сцена и соперничество длиной в сезон.",
         "Две лучшие команды сезона встречаются в финале. Обе выиграли полуфиналы со счётом три — один.",
         "Финал транслируется в приложении с семи вечера."},
        {"Двойные кристаллы на этой неделе",
         "Каждое пополнение на этой неделе приносит вдвое больше кристаллов.",
         "С понедельника по воскресенье каждое пополнение кристаллов считается дважды: купите 100 и получите "
         "200.",
         "Пополнить можно на вкладке «Я»."},
        {"На этой неделе: покажите свою лучшую игру",
         "Выложите клип или снимок момента, которым вы гордитесь больше всего.",
         "Спасение на последней секунде, идеальное поле, камбэк, которого никто не ждал: выложите его на "
         "форуме и расскажите, как это было.",
         "Три записи с наибольшим числом лайков попадут на главную страницу портала на следующей неделе."},
        "На этой неделе"}},
      {"ph",
       {{"Singapore", "Malaysia"},
        "Disyembre {d}, 2026",
        {{{"Nagsimula na ang Panahon ng mga Parol",
           "Bagong board, daan ng mga parol at dobleng gantimpala buong linggo.",
           "Nagsisimula ngayon ang bagong season: sundan ang daan ng mga parol buong linggo at makakuha ng "
           "dobleng gantimpala sa bawat event na matatapos mo.",
           ""},
          {"Finals ng kampeonato sa {where} ngayong Sabado",
           "Magtatagpo sa entablado ang pinakamahuhusay na koponan ng rehiyon.",
           "Walong koponan ang nakalampas sa group stage. Sa Sabado, maglalaban sila para sa titulo ng "
           "rehiyon "
           "sa entablado, mapapanood nang live sa app.",
           ""},
          {"Mga tala ng update: mas maayos na laban",
           "Mas mabilis na pag-load, mas patas na pagtatapat at bagong practice mode.",
           "Mas mabilis nang mag-load ang mga laban at tinitingnan na ng pagtatapat ang huli mong sampung "
           "laro. "
           "Sa bagong practice mode, masusubukan mo ang bawat board ng {game} nang hindi nawawala ang "
           "sunod-sunod "
           "mong panalo.",
           ""},
          {"Tampok na komunidad", "Fan art at mga clip mula sa mga manlalaro ng rehiyon.",
           "Mga paborito ngayong buwan: fan art na iginuhit sa kamay, pinakamagagandang clip ng linggo at "
           "isang "
           "koponang gumawa ng sarili nilang mascot. Ibahagi ang sa iyo sa forum gamit ang tag na \"Art\".",
           ""}}},
        "Kita-kits sa laro, ang koponan ng {game}.",
        {"Silip sa finals: sino ang mag-uuwi ng tropeo?",
         "Dalawang koponan, isang entablado at isang season ng tunggalian.",
         "Magtatagpo sa grand final ang dalawang pinakamahusay na koponan ng season. Parehong nanalo sa "
         "semifinals nang tatlo sa isa.",
         "Mapapanood nang live sa app ang final mula alas-siyete ng gabi."},
        {"Dobleng crystal ngayong linggo", "Doble ang crystal sa bawat pag-top up ngayong linggo.",
         "Mula Lunes hanggang Linggo, doble ang bawat pag-top up ng crystal: bumili ng 100 at makakuha ng "
         "200.",
         "Mag-top up mula sa tab na Ako."},
        {"Ngayong linggo: ipakita ang pinakamahusay mong laro",
         "Mag-post ng clip o larawan ng larong pinakaipinagmamalaki mo ngayong linggo.",
         "Isang save sa huling segundo, isang perpektong board, isang comeback na walang umasa: i-post ito "
         "sa "
         "forum kasama ang kuwento kung paano nangyari.",
         "Ang tatlong post na may pinakamaraming like ay ipapakita sa home page ng portal sa susunod na "
         "linggo."},
        "Ngayong linggo"}},
  };
  // The keys must stay the same as those of demoSiteTranslations in DemoSitePageTexts, because
  // demoSiteLanguage tests a base code against that table. A language added there but not here
  // would have its documents translated while its news stays English. One added here alone, under
  // a plain base code, would be turned into "en" by demoSiteLanguage and so not be reached that
  // way. The lookup uses find because an unknown code is an ordinary case that must leave the
  // table as it is.
  const auto it = texts.find(lang);
  // The address is that of the entry inside the map, not of a copy, and it holds because the map
  // is not changed after it is built. "en" has no entry and takes the null branch just as an
  // unknown code does, so a caller must test the result before reading it. As an example, the date
  // of "vi" is "{d} tháng 12, 2026", which day 5 turns into "5 tháng 12, 2026", and its second
  // title with "Malaysia" for "{where}" reads "Chung kết vô địch tại Malaysia thứ Bảy này".
  return it == texts.end() ? nullptr : &it->second;
}

}  // namespace devserver
