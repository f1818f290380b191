/*
 * Defines the networks, services and guides of the fixtures and turns such a plan into something
 * the muxer can run. Plans are plain values built first; the section functions then encode a
 * plan's tables, plan_tables wraps those sections in repeating carousels, and plan_stream adds a
 * track of encoded essence per service and raises the bit rate to fit. Guides come from one of
 * three layouts: numbered from 1 for tests, fixed to absolute time for demos, or built from
 * multilingual texts for the broadcast-like multiplex. A stream may have several epochs, and the
 * tables and tracks of one end where the next begins. The essence cache must outlive the stream
 * plans made with it, since their tracks point into it.
 */
#include "ts_kit/fixtures.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace ts_kit {

namespace {

using namespace std::chrono_literals;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::uint16_t kNetworkId = 0x3001;
constexpr std::uint16_t kOriginalNetworkId = 0x20F6;
constexpr const char* kNetworkName = "Vemo Test Network";
constexpr const char* kProvider = "Vemo";
constexpr std::uint16_t kCaSystemId = 0x0B00;
constexpr std::uint8_t kTeletextInitialPage = 0x01;
constexpr std::uint8_t kTeletextMagazine = 1;
constexpr std::uint8_t kSubtitlesNormal = 0x10;
// Each schedule section carries one event here, so this is also the most events that may start
// within one segment.
constexpr std::size_t kEventsPerSegment = 8;
constexpr auto kSegmentLength = 3h;
constexpr std::uint8_t kUtf8Selector = 0x15;

// Minimum age 12 and 16 as DVB ratings (age - 3).
constexpr std::uint8_t kRatingAge12 = 9;
constexpr std::uint8_t kRatingAge16 = 13;

// Content nibbles of EN 300 468 table 28.
constexpr ContentNibbles kNews{0x2, 0x1, 0};
constexpr ContentNibbles kSports{0x4, 0x0, 0};
constexpr ContentNibbles kMovie{0x1, 0x0, 0};
constexpr ContentNibbles kChildren{0x5, 0x0, 0};
constexpr ContentNibbles kMusic{0x6, 0x0, 0};

// One entry of the repeating turn of programmes, with texts in UTF-8 and without selector. Keep
// `length` a multiple of 15 minutes: demo_guide derives event ids from quarter hours, and two
// starts within one quarter would share an id.
struct Programme {
    const char* finnish_name;
    const char* finnish_text;
    const char* swedish_name;
    const char* swedish_text;
    ContentNibbles content;
    minutes length;
    std::uint8_t rating;
};

std::string utf8_text(const char* text) { return std::string(1, static_cast<char>(kUtf8Selector)) + text; }

// The order matters, since a service's `first` is an index into it. One turn lasts 30 + 30 + 90 +
// 45 + 60 = 255 minutes; changing a length moves every programme of the demo guide.
const std::array<Programme, 5> kProgrammes{{
    {"Uutiset", "Päivän uutiset ja sää.", "Nyheter", "Dagens nyheter och väder.", kNews, 30min, 0},
    {"Urheiluruutu", "Kotimaan urheilu.", "Sportnytt", "Inhemsk sport.", kSports, 30min, 0},
    {"Elokuva: Pitkä matka", "Seikkailuelokuva.", "Film: Den långa resan", "Äventyrsfilm.", kMovie, 90min, kRatingAge16},
    {"Lastenohjelma", "Piirrettyjä.", "Barnprogram", "Tecknat.", kChildren, 45min, 0},
    {"Konsertti", "Sinfoniaorkesteri.", "Konsert", "Symfoniorkester.", kMusic, 60min, kRatingAge12},
}};

// Programme `i` of the turn (its texts, content and rating) as an event of the guide.
EventPlan programme_event(std::size_t i, std::uint16_t event_id, UtcTime start, seconds duration) {
    // `i` runs on past the end of the table, so it is wrapped here; callers pass their running
    // counter.
    const auto &p = kProgrammes[i % kProgrammes.size()];
    EventPlan e;
    e.event_id = event_id;
    e.start = start;
    e.duration = duration;
    e.texts = {{"fin", utf8_text(p.finnish_name), utf8_text(p.finnish_text)},
               {"swe", utf8_text(p.swedish_name), utf8_text(p.swedish_text)}};
    e.content = p.content;
    e.rating = p.rating;
    return e;
}

// Programmes from 10 minutes before `start` until `span` after it, the first one running.
std::vector<EventPlan> programme_guide(std::size_t first, UtcTime start, std::chrono::hours span) {
    std::vector<EventPlan> events;
    // Every programme lasts at least 30 minutes, so the first is still on air at `start` and can
    // serve as the present event.
    UtcTime at = start - 10min;
    // The end bounds the starts, not the ends. From 18:00 with a span of 4 hours and first = 0,
    // events start at 17:50, 18:20, 18:50, 20:20 and 21:05; the next would start at 22:05 and is
    // left out.
    for (std::size_t i = first; at < start + span; ++i) {
        const seconds length = kProgrammes[i % kProgrammes.size()].length;
        // Ids count from 1 within each service, so they depend on where the guide starts, unlike
        // those of demo_guide.
        events.push_back(programme_event(i, static_cast<std::uint16_t>(events.size() + 1), at, length));
        at += length;
    }
    return events;
}

// The demo's guide: each service runs the turn of the programmes without end, from programme
// `first` at the epoch, so that what is on at a time is the same in every demo, whenever written.
// A broadcaster keeps one event id for one programme, and so does the demo: the id follows the
// programme's start (every start lies on the quarter hour), and comes round only after 682 days.
// A receiver that kept an earlier demo's guide thus finds each programme of it again, under its
// id and at its time, in a demo written afresh. The guide runs from the programme on air at
// `start` until `span` past it.
std::vector<EventPlan> demo_guide(std::size_t first, UtcTime start, std::chrono::hours span) {
    constexpr seconds kIdStep = 15min;
    // 65,535 ids rather than 65,536, because the result is shifted up by one to keep 0 out.
    constexpr std::int64_t kIds = 0xFFFF;
    const auto length_of = [](std::size_t i) -> seconds { return kProgrammes[i % kProgrammes.size()].length; };
    seconds turn{};
    for (const auto &p : kProgrammes)
        turn += p.length;
    std::size_t i = first;
    // Goes back to the latest turn boundary, counted from the epoch. Adding `turn` before the
    // second remainder keeps the offset positive for times before 1970 too.
    UtcTime at = start - (start.time_since_epoch() % turn + turn) % turn;
    // Skips programmes that are over by `start`; one that ends exactly then counts as over. For
    // 19:10 on 2 March 2026 the turn began at 18:00, so with first = 0 the two half-hour
    // programmes are passed and the film from 19:00 comes first.
    while (at + length_of(i) <= start)
        at += length_of(i++);
    std::vector<EventPlan> events;
    for (; at < start + span; at += length_of(i++)) {
        // Quarter hours since the epoch, folded into 1 to 65,535. 18:00 on 2 March 2026 is quarter
        // 1,969,416, which leaves 3,366 and gives id 3367; the film an hour later gets 3371.
        const auto id = static_cast<std::uint16_t>(1 + (at.time_since_epoch() / kIdStep % kIds + kIds) % kIds);
        events.push_back(programme_event(i, id, at, length_of(i)));
    }
    return events;
}

// Video is stream 0 in both essence kinds that have a picture, so the index is fixed here.
ComponentPlan video(StreamType type, std::uint16_t pid, std::uint8_t tag) {
    return {ComponentKind::video, type, pid, tag, "", 0};
}
// `stream` is the position in the essence's stream_pids: for the MPEG-2 kind 1 is the 1 kHz tone
// and 2 the 440 Hz tone, while for radio the only stream is 0.
ComponentPlan audio(StreamType type, std::uint16_t pid, std::uint8_t tag, const char* language, std::size_t stream) {
    return {ComponentKind::audio, type, pid, tag, language, stream};
}

using Guide = std::function<std::vector<EventPlan>(std::size_t first)>;

// The network's services, each with the guide that `guide` lays out from its first programme.
NetworkPlan network(const Guide &guide) {
    NetworkPlan n{kNetworkId, kOriginalNetworkId, kNetworkName, 1, {}};

    MultiplexPlan m474{474'000'000, 0x0001, 1, 1, 1, true, true, {}};
    ServicePlan one{1025, 0x0100, 3, ServiceType::digital_television, kProvider, "Vemo One", 1, false, 0,
                    EssenceKind::mpeg2_video_two_mp2, 0x0101, {}, guide(0)};
    // Subtitles and teletext have no essence stream: the PMT announces them, but plan_stream maps
    // no packets to their PIDs.
    one.components = {video(StreamType::mpeg2_video, 0x0101, 1),
                      audio(StreamType::mpeg2_audio, 0x0102, 2, "fin", 1),
                      {ComponentKind::subtitles, StreamType::private_pes, 0x0103, 3, "fin", std::nullopt},
                      {ComponentKind::teletext, StreamType::private_pes, 0x0104, 4, "fin", std::nullopt}};
    ServicePlan two{1026, 0x0200, 1, ServiceType::digital_television, kProvider, "Vemo Two", 2, false, kRatingAge12,
                    EssenceKind::mpeg2_video_two_mp2, 0x0201, {}, guide(1)};
    two.components = {video(StreamType::mpeg2_video, 0x0201, 1), audio(StreamType::mpeg2_audio, 0x0202, 2, "fin", 1),
                      audio(StreamType::mpeg2_audio, 0x0203, 3, "swe", 2)};
    // Without video the clock reference travels on the audio PID, so pcr_pid and the audio
    // component must name the same PID. This service must stay last in the list, as `changed`
    // removes it with pop_back.
    ServicePlan radio{1027, 0x0300, 1, ServiceType::digital_radio, kProvider, "Vemo Radio", 40, false, 0,
                      EssenceKind::mp2_radio, 0x0301, {}, guide(4)};
    radio.components = {audio(StreamType::mpeg2_audio, 0x0301, 1, "fin", 0)};
    m474.services = {one, two, radio};

    MultiplexPlan m482{482'000'000, 0x0002, 1, 1, 1, true, true, {}};
    ServicePlan hd{2049, 0x0400, 1, ServiceType::avc_sd_television, kProvider, "Vemo HD", 3, false, 0,
                   EssenceKind::h264_video_aac, 0x0401, {}, guide(2)};
    hd.components = {video(StreamType::h264_video, 0x0401, 1), audio(StreamType::aac_adts, 0x0402, 2, "fin", 1)};
    // `scrambled` shows in the tables alone, as the free_ca flags and the CA descriptor in the
    // PMT; plan_stream gives the service the same essence as the others.
    ServicePlan pay{2050, 0x0500, 1, ServiceType::digital_television, kProvider, "Vemo Pay", 4, true, 0,
                    EssenceKind::mpeg2_video_two_mp2, 0x0501, {}, guide(3)};
    pay.components = {video(StreamType::mpeg2_video, 0x0501, 1), audio(StreamType::mpeg2_audio, 0x0502, 2, "fin", 1)};
    m482.services = {hd, pay};

    // A multiplex without SDT and EIT: its services have no names and no events, but the NIT still
    // lists them with their channel numbers.
    MultiplexPlan m490{490'000'000, 0x0003, 1, 0, 0, false, false, {}};
    ServicePlan local{3073, 0x0600, 1, ServiceType::digital_television, kProvider, "", 5, false, 0,
                      EssenceKind::mpeg2_video_two_mp2, 0x0601, {}, {}};
    local.components = {video(StreamType::mpeg2_video, 0x0601, 1), audio(StreamType::mpeg2_audio, 0x0602, 2, "fin", 1)};
    ServicePlan local_radio{3074, 0x0700, 1, ServiceType::digital_radio, kProvider, "", 41, false, 0,
                            EssenceKind::mp2_radio, 0x0701, {}, {}};
    local_radio.components = {audio(StreamType::mpeg2_audio, 0x0701, 1, "fin", 0)};
    m490.services = {local, local_radio};

    // The multiplexes are copied here, as the services were copied into them, so each must be
    // complete before this point. Index 0 must remain the 474 MHz one, which test_fixtures and
    // `changed` address by position.
    n.multiplexes = {m474, m482, m490};
    return n;
}

// The 474 MHz multiplex after a change: the radio service is gone, "Vemo One" gained a Swedish
// audio track, and every table that says so has a new version.
NetworkPlan changed(NetworkPlan n) {
    // `n` is a copy, so the caller's network stays as it was for the first epoch. The NIT changes
    // because its channel list loses the radio service.
    n.nit_version++;
    auto& m = n.multiplexes.at(0);
    m.pat_version++;
    // eit_version stays, since the two remaining services keep the same events.
    m.sdt_version++;
    m.services.pop_back();
    auto& one = m.services.at(0);
    one.pmt_version++;
    // PIDs 0x0103 and 0x0104 belong to subtitles and teletext, so the new track takes 0x0105. It
    // uses stream 2, the 440 Hz tone that this service leaves out before the change.
    one.components.push_back(audio(StreamType::mpeg2_audio, 0x0105, 5, "swe", 2));
    return n;
}

Guide fixture_guide(const CatalogueOptions &o) {
    // The options are captured by value because the returned function outlives this call and may
    // outlive the caller's object.
    return [o](std::size_t first) { return programme_guide(first, o.start, o.guide_span); };
}

std::vector<FixturePlan> by_frequency(const NetworkPlan &n, const CatalogueOptions &o) {
    std::vector<FixturePlan> out;
    // Every plan holds the whole network, because its NIT describes all multiplexes; `i` selects
    // the one whose services the stream carries. The single epoch starts at 0, so it covers the
    // whole stream.
    for (std::size_t i = 0; i < n.multiplexes.size(); ++i)
        out.push_back({std::to_string(n.multiplexes[i].frequency_hz) + ".ts", o.start, o.duration, {{0ms, n, i}}});
    return out;
}

std::vector<Bytes> descriptors_of(const ComponentPlan& c) {
    std::vector<Bytes> d{stream_identifier_descriptor(c.component_tag)};
    switch (c.kind) {
    case ComponentKind::video: break;
    case ComponentKind::audio: d.push_back(iso639_language_descriptor({{c.language, 0}})); break;
    case ComponentKind::subtitles: d.push_back(subtitling_descriptor({{c.language, kSubtitlesNormal, 1, 1}})); break;
    case ComponentKind::teletext:
        // Magazine 1 with page 0x00 is teletext page 100.
        d.push_back(teletext_descriptor({{c.language, kTeletextInitialPage, kTeletextMagazine, 0x00}}));
        break;
    }
    return d;
}

std::vector<Bytes> event_descriptors(const EventPlan& e) {
    std::vector<Bytes> d;
    // One descriptor per language, each subject to the 255-byte limit on its own; a text that is
    // too long throws while the section is built.
    for (const auto& t : e.texts) d.push_back(short_event_descriptor(t));
    d.push_back(content_descriptor({e.content}));
    if (e.rating != 0) d.push_back(parental_rating_descriptor({{"FIN", e.rating}}));
    return d;
}

EitEvent eit_event(const EventPlan& e, bool running, bool scrambled) {
    return {e.event_id, e.start, e.duration, running ? RunningStatus::running : RunningStatus::not_running, scrambled,
            event_descriptors(e)};
}

const char* kind_name(EssenceKind k) {
    switch (k) {
    case EssenceKind::mpeg2_video_two_mp2: return "MPEG-2 video + MP2";
    case EssenceKind::h264_video_aac: return "H.264 video + AAC";
    case EssenceKind::mp2_radio: return "MP2 audio";
    }
    return "?";
}

const char* component_name(ComponentKind k) {
    switch (k) {
    case ComponentKind::video: return "video";
    case ComponentKind::audio: return "audio";
    case ComponentKind::subtitles: return "subtitles (no packets)";
    case ComponentKind::teletext: return "teletext (no packets)";
    }
    return "?";
}

// A service with events has a schedule; the SDT flags it.
bool has_schedule(const ServicePlan& s) { return !s.events.empty(); }

// Strips the UTF-8 selector for display. Texts under another selector, such as those of the
// broadcast-like multiplex, come back unchanged.
std::string plain(const std::string& text) {
    return !text.empty() && static_cast<std::uint8_t>(text[0]) == kUtf8Selector ? text.substr(1) : text;
}

std::string hex(std::uint16_t pid) {
    // Six characters and the terminator fit, as a 16-bit value has at most four hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", pid);
    return text;
}

std::string format_time(UtcTime t) {
    // floor rounds towards the past, so the time of day is not negative even for dates before
    // 1970.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{t - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

// ---- The broadcast-like multiplex.

// A text as a network sends it: `utf8` converted to `charset`, after the table's selector bytes.
std::string broadcast_text(const std::string &selector, const char *charset, const std::string &utf8) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no conversion to ") + charset);
    // Room for four output bytes per input byte, more than the character tables used here need;
    // UCS-2, for one, turns an ASCII letter into two bytes.
    std::string out(utf8.size() * 4, '\0');
    // iconv takes a non-const input pointer but does not write through it.
    char *in = const_cast<char *>(utf8.data());
    char *to = out.data();
    std::size_t in_left = utf8.size(), out_left = out.size();
    const std::size_t rc = iconv(cd, &in, &in_left, &to, &out_left);
    // Closed before the result is tested, so that the descriptor is released on the failure path
    // too.
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        throw std::runtime_error("text not convertible to " + std::string(charset));
    // iconv lowers out_left by what it wrote; the rest of the buffer is cut off here.
    out.resize(out.size() - out_left);
    return selector + out;
}

// Pairs the bytes that announce a character table to the receiver with iconv's name for the same
// table; the two must agree, or the text is shown with wrong letters.
struct Table {
    std::string selector;
    const char *charset;
};
const Table kIso8859_9{"\x05", "ISO-8859-9"};
const Table kDefaultTable{"", "ISO_6937"};
const Table kUcs2{"\x11", "UCS-2BE"};
const Table kIso8859_5{"\x01", "ISO-8859-5"};
const Table kIso8859_7{"\x03", "ISO-8859-7"};

struct Broadcast {
    const char *name;
    const char *text;
    minutes length;
};

// Texts are kept in UTF-8 and converted through `table` when the plan is built. The pointer refers
// to one of the constants above, which live as long as the program.
struct Channel {
    const char *name;
    const char *language;
    const Table *table;
    std::vector<Broadcast> programmes;
};

// The list order fixes service ids, PIDs and channel numbers. No programme is shorter than 25
// minutes, so at most 8 can start within 3 hours, the limit in eit_schedule_sections; 20-minute
// programmes could give 9.
std::vector<Channel> channels() {
    const std::vector<Broadcast> french = {
        {"Journal télévisé", "Les informations de la journée, la météo et les résultats sportifs présentés en direct.",
         35min},
        {"Série : Un été à la mer", "Hélène découvre que son frère a vendu la maison de famille ; Étienne s'en mêle.",
         50min},
        {"Météo", "Prévisions pour demain : éclaircies à l'ouest, averses orageuses sur les Cévennes.", 25min},
        {"Des chiffres et des lettres", "Jeu. Deux candidats s'affrontent sur le calcul mental et l'orthographe.",
         40min},
        {"Cinéma : La Bête humaine",
         "Drame français. Jacques Lantier, mécanicien de locomotive, tombe amoureux de Séverine.", 90min},
        {"Reportage : Côte d'Azur", "Des pêcheurs de Sète aux marchés de Nîmes, un été en Occitanie.", 55min},
    };
    const std::vector<Broadcast> german = {
        {"Nachrichten", "Aktuelle Meldungen aus Politik, Wirtschaft und Kultur. Das Wetter für Süddeutschland.", 30min},
        {"Die Sendung mit der Maus", "Lach- und Sachgeschichten: Wie kommt der Käse in die Löcher?", 30min},
        {"Tatort: Schöne Grüße aus Köln", "Kriminalfilm. Die Kommissare ermitteln im Milieu der Straßenmusiker.",
         90min},
        {"Sportschau", "Fußball-Bundesliga: Zusammenfassungen aller Spiele des Spieltags.", 45min},
    };
    const std::vector<Broadcast> polish = {
        {"Wiadomości", "Najważniejsze wydarzenia dnia z kraju i ze świata.", 30min},
        {"Pogoda", "Prognoza pogody: śnieg na południu, przejaśnienia nad Bałtykiem.", 25min},
        {"Ojciec Mateusz", "Serial kryminalny. Ksiądz z Sandomierza rozwiązuje zagadkę zniknięcia żółtej łodzi.",
         55min},
        {"Teleexpress", "Szybki przegląd wiadomości, sport i kultura.", 25min},
    };
    const std::vector<Broadcast> russian = {
        {"Новости", "Главные события дня в России и в мире.", 30min},
        {"Погода", "Прогноз погоды на завтра: снег в Москве.", 25min},
        {"Художественный фильм", "Мелодрама о жизни небольшого города на Волге.", 95min},
    };
    const std::vector<Broadcast> greek = {
        {"Ειδήσεις", "Τα σημαντικότερα γεγονότα της ημέρας.", 35min},
        {"Καιρός", "Πρόγνωση καιρού: βροχές στη Θεσσαλονίκη.", 25min},
        {"Ταινία: Η πόλη", "Δράμα για τη ζωή στην Αθήνα του πενήντα.", 100min},
    };
    const std::vector<Broadcast> finnish = {
        {"Päivän uutiset", "Kotimaan ja ulkomaan tärkeimmät tapahtumat sekä sää.", 30min},
        {"Pikku Kakkonen", "Lastenohjelmia: Muumit ja Pikku Kakkosen posti.", 45min},
        {"Elokuva: Tuntematon sotilas", "Sotadraama Väinö Linnan romaanin pohjalta.", 110min},
    };
    return {
        {"Télé Vemo 1", "fra", &kIso8859_9, french}, {"Télé Vemo 2", "fra", &kIso8859_9, french},
        {"Vemo Info", "fra", &kIso8859_9, french},   {"Vemo Fernsehen", "deu", &kDefaultTable, german},
        {"Vemo Süd", "deu", &kDefaultTable, german}, {"Vemo Polska", "pol", &kUcs2, polish},
        {"Vemo Śląsk", "pol", &kUcs2, polish},       {"Вемо", "rus", &kIso8859_5, russian},
        {"Βέμο", "ell", &kIso8859_7, greek},         {"Vemo Hämeenlinna", "fin", &kDefaultTable, finnish},
    };
}

}  // namespace

// Takes just the start from the options; duration and guide span are its own. From 18:00 the last
// event starts before hour 90 counted from the first midnight, in segment 29 at the latest, so
// section numbers stay within 29 × 8 + 7 = 239 and fit one table.
FixturePlan broadcast_like_multiplex(const CatalogueOptions &o) {
    constexpr std::chrono::hours kGuideSpan{72};
    constexpr std::chrono::seconds kDuration{30};
    constexpr std::uint32_t kTableBitrate = 2'000'000;
    NetworkPlan n{
        kNetworkId, kOriginalNetworkId, broadcast_text(kIso8859_9.selector, kIso8859_9.charset, "Réseau Vemo"), 3, {}};
    MultiplexPlan m{586'000'000, 0x0004, 2, 5, 7, true, true, {}};
    const auto list = channels();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Channel &c = list[i];
        const auto text = [&](const char *utf8) { return broadcast_text(c.table->selector, c.table->charset, utf8); };
        const auto id = static_cast<std::uint16_t>(0x0401 + i);
        // PMT PIDs lie 16 apart, which leaves room for the video PID (+1) and audio PID (+2). The
        // tenth service gets 0x0890.
        const auto pid = static_cast<std::uint16_t>(0x0800 + 0x10 * i);
        ServicePlan s{id,
                      pid,
                      1,
                      ServiceType::digital_television,
                      text("Vemo"),
                      text(c.name),
                      static_cast<std::uint16_t>(i + 1),
                      false,
                      0,
                      EssenceKind::mpeg2_video_two_mp2,
                      static_cast<std::uint16_t>(pid + 1),
                      {},
                      {}};
        s.components = {video(StreamType::mpeg2_video, static_cast<std::uint16_t>(pid + 1), 1),
                        {ComponentKind::audio, StreamType::mpeg2_audio, static_cast<std::uint16_t>(pid + 2), 2,
                         c.language, std::nullopt}};
        UtcTime at = o.start - 10min;
        // Starting at programme `i` keeps channels that share a list apart: the three French ones
        // begin with entries 0, 1 and 2.
        for (std::size_t k = i; at < o.start + kGuideSpan; ++k) {
            const Broadcast &b = c.programmes[k % c.programmes.size()];
            EventPlan e;
            e.event_id = static_cast<std::uint16_t>(s.events.size() + 1);
            e.start = at;
            e.duration = b.length;
            e.texts = {{c.language, text(b.name), text(b.text)}};
            e.content = kNews;
            s.events.push_back(std::move(e));
            at += b.length;
        }
        m.services.push_back(std::move(s));
    }
    n.multiplexes = {m};
    return {"broadcast-like.ts", o.start, kDuration, {{0ms, n, 0}}, kTableBitrate};
}

CatalogueOptions fixture_options() {
    using namespace std::chrono;
    // 18:00 UTC on 2 March 2026, six seconds of stream and four hours of guide. Fixture contents,
    // event times and schedule section numbers all follow from this date.
    return {sys_days{year{2026} / March / 2} + 18h, 6s, 4h};
}

std::vector<FixturePlan> test_fixtures(const CatalogueOptions& o) {
    const NetworkPlan before = network(fixture_guide(o));
    auto out = by_frequency(before, o);
    // Both epochs describe multiplex 0. The duration is converted to milliseconds before it is
    // halved, so an odd number of seconds splits evenly: 7 s changes at 3,500 ms. The usual 6 s
    // change at 3,000 ms.
    out.push_back({"version-change.ts", o.start, o.duration,
                   {{0ms, before, 0}, {std::chrono::duration_cast<StreamTime>(o.duration) / 2, changed(before), 0}}});
    return out;
}

// Written at 14:37:42, a demo starts at 14:37:00, and its guide reaches 18:37 on the next day.
CatalogueOptions demo_options(UtcTime written) { return {std::chrono::floor<minutes>(written), 60s, 28h}; }

std::uint8_t demo_eit_version(UtcTime start) {
    constexpr auto kVersionStep = 3h;
    // Must not exceed 32, as the version field of a section has 5 bits.
    constexpr std::int64_t kVersions = 30;
    // Integer division makes the steps: 18:00 on 2 March 2026 is step 164,118 and gives version
    // 18, which holds until 21:00, when 19 follows.
    return static_cast<std::uint8_t>(start.time_since_epoch() / kVersionStep % kVersions);
}

std::vector<FixturePlan> demo_multiplexes(const CatalogueOptions &o) {
    // Capturing by reference is enough here, because network calls the function before it returns
    // and keeps no copy.
    NetworkPlan n = network([&](std::size_t first) { return demo_guide(first, o.start, o.guide_span); });
    for (auto &m : n.multiplexes)
        m.eit_version = demo_eit_version(o.start);
    return by_frequency(n, o);
}

const Essence& EssenceCache::get(EssenceKind kind) {
    // Encodes a kind on first use and hands out the same object afterwards, so a later change of
    // `options` does not affect kinds already made. If the encoder throws, nothing is stored and
    // the next call tries again.
    auto found = made.find(kind);
    if (found == made.end()) found = made.emplace(kind, make_essence(kind, options)).first;
    return found->second;
}

Bytes pat_section(const MultiplexPlan& m) {
    // Program number 0 points to the network PID; the services follow in plan order.
    Pat pat{m.transport_stream_id, m.pat_version, {{0, pid::nit}}};
    for (const auto& s : m.services) pat.programs.push_back({s.service_id, s.pmt_pid});
    return build_pat(pat);
}

Bytes pmt_section(const ServicePlan& s) {
    Pmt pmt{s.service_id, s.pmt_version, s.pcr_pid, {}, {}};
    // The CA PID is derived from the PMT PID, 0x0500 giving 0x0510. It is announced only: no
    // carousel or track here sends packets on it.
    if (s.scrambled) pmt.program_descriptors.push_back(ca_descriptor(kCaSystemId, static_cast<std::uint16_t>(s.pmt_pid + 0x10)));
    if (s.parental_rating != 0) pmt.program_descriptors.push_back(parental_rating_descriptor({{"FIN", s.parental_rating}}));
    for (const auto& c : s.components) pmt.streams.push_back({c.type, c.pid, descriptors_of(c)});
    return build_pmt(pmt);
}

Bytes sdt_section(const NetworkPlan& n, const MultiplexPlan& m) {
    Sdt sdt{m.transport_stream_id, n.original_network_id, m.sdt_version, {}};
    // Both EIT flags follow from the presence of events, so a service without a guide is announced
    // with neither.
    for (const auto& s : m.services)
        sdt.services.push_back({s.service_id, has_schedule(s), !s.events.empty(), RunningStatus::running, s.scrambled,
                                {service_descriptor({s.type, s.provider, s.name})}});
    return build_sdt(sdt);
}

Bytes nit_section(const NetworkPlan& n) {
    Nit nit{n.network_id, n.nit_version, {network_name_descriptor(n.name)}, {}};
    // All multiplexes are listed, not just the one carrying this table, so the section is the same
    // in each fixture made from one network.
    for (const auto& m : n.multiplexes) {
        std::vector<LogicalChannel> channels;
        for (const auto& s : m.services) channels.push_back({s.service_id, s.logical_channel, true});
        // Just the frequency is set; the other delivery parameters keep the defaults of the
        // struct.
        TerrestrialDelivery delivery;
        delivery.centre_frequency_hz = m.frequency_hz;
        nit.transport_streams.push_back({m.transport_stream_id, n.original_network_id,
                                         {terrestrial_delivery_descriptor(delivery), logical_channel_descriptor(channels)}});
    }
    return build_nit(nit);
}

std::vector<Bytes> eit_present_following_sections(const NetworkPlan& n, const MultiplexPlan& m, const ServicePlan& s) {
    constexpr std::uint8_t kFollowingSection = 1;
    std::vector<Bytes> out;
    // Both sections are built even when events are missing: a service with one event gets an empty
    // section 1, since last_section_number announces two.
    for (std::uint8_t section = 0; section <= kFollowingSection; ++section) {
        Eit eit{TableId::eit_pf_actual, s.service_id, m.eit_version, section, kFollowingSection, kFollowingSection,
                TableId::eit_pf_actual, m.transport_stream_id, n.original_network_id, {}};
        // Takes events by position, without looking at the clock. The first must therefore be on
        // air at the start, and it stays the present event for the whole epoch.
        if (section < s.events.size()) eit.events.push_back(eit_event(s.events[section], section == 0, s.scrambled));
        out.push_back(build_eit(eit));
    }
    return out;
}

// Events fall into 3-hour segments of 8 sections from midnight of the first event's day.
std::vector<Bytes> eit_schedule_sections(const NetworkPlan& n, const MultiplexPlan& m, const ServicePlan& s) {
    // Must come first: the code below reads the first and last entries.
    if (!has_schedule(s)) return {};
    const auto day = std::chrono::floor<std::chrono::days>(s.events.front().start);
    std::map<std::size_t, std::vector<EitEvent>> by_section;
    std::map<std::size_t, std::size_t> per_segment;
    for (const auto& e : s.events) {
        // Events must be sorted, so that none starts before `day`. An event at 17:50 falls in
        // segment 5 and gets section 40; those at 18:20, 18:50 and 20:20 fall in segment 6 and get
        // 48, 49 and 50.
        const std::size_t segment = static_cast<std::size_t>((e.start - day) / kSegmentLength);
        const std::size_t index = per_segment[segment]++;
        if (index >= kEventsPerSegment) throw std::length_error("more than 8 events in a schedule segment");
        by_section[segment * kEventsPerSegment + index].push_back(eit_event(e, false, s.scrambled));
    }
    // The map is ordered, so its last key is the highest section number. Numbers in between may be
    // missing, as 41 to 47 are in that example.
    const std::size_t last = by_section.rbegin()->first;
    // Section numbers have 8 bits, which covers 32 segments or four days from the first midnight.
    if (last > 0xFF) throw std::length_error("schedule longer than one table");
    std::vector<Bytes> out;
    for (auto& [section, events] : by_section) {
        const std::size_t segment = section / kEventsPerSegment;
        // Tells a receiver where a segment ends, so that it does not wait for numbers that are not
        // sent: three events in segment 6 give 6 × 8 + 3 - 1 = 50.
        const std::size_t segment_last = segment * kEventsPerSegment + per_segment[segment] - 1;
        out.push_back(build_eit({TableId::eit_schedule_actual, s.service_id, m.eit_version,
                                 static_cast<std::uint8_t>(section), static_cast<std::uint8_t>(last),
                                 static_cast<std::uint8_t>(segment_last), TableId::eit_schedule_actual,
                                 m.transport_stream_id, n.original_network_id, std::move(events)}));
    }
    return out;
}

MuxPlan plan_stream(const FixturePlan& f, EssenceCache& essences) {
    MuxPlan plan = plan_tables(f);
    std::uint32_t essence_bitrate = 0;
    for (std::size_t i = 0; i < f.epochs.size(); ++i) {
        const Epoch &e = f.epochs[i];
        // An epoch ends where the next one starts, so epochs must be in order of time; the last
        // runs to the end of the stream.
        const StreamTime until = i + 1 < f.epochs.size() ? f.epochs[i + 1].from : kStreamEnd;
        std::uint32_t epoch_bitrate = 0;
        for (const auto &s : e.multiplex().services) {
            // Services of the same kind share one essence, and their tracks differ only in the
            // PIDs they map to. `get` returns a reference to the cached object, whose address the
            // track keeps.
            const Essence &essence = essences.get(s.essence);
            Track track{&essence, {}, e.from, until};
            for (const auto &c : s.components)
                if (c.essence_stream)
                    track.pids.emplace_back(essence.stream_pids.at(*c.essence_stream), c.pid);
            plan.tracks.push_back(std::move(track));
            // Added once per service even when the essence is shared, as each service sends its
            // own copy of the packets.
            epoch_bitrate += essence.bitrate;
        }
        // Epochs follow one another, so the busiest sets the rate instead of their sum, and the
        // rate stays constant across a change.
        essence_bitrate = std::max(essence_bitrate, epoch_bitrate);
    }
    // Comes on top of the table rate set by plan_tables. At 320×240 the 474 MHz multiplex needs 2
    // × 1,091,200 + 200,000 for essence, so 2,782,400 bit/s with 400,000 for tables.
    plan.bitrate += essence_bitrate;
    return plan;
}

MuxPlan plan_tables(const FixturePlan &f) {
    // Offsets the carousels so that they do not all fall due at once: PAT at 0 ms, PMTs from 5 ms,
    // SDT at 20, NIT at 25, EIT at 30 and 35, TDT at 40. With more than three services the PMT
    // phases run on into the later ones.
    constexpr StreamTime kPhaseStep{5};
    MuxPlan plan;
    plan.duration = std::chrono::duration_cast<StreamTime>(f.duration);

    // Keeps its own copy of the sections and returns the same bytes at each repetition, so they
    // outlive the variables they were built from.
    const auto fixed = [](std::vector<Bytes> sections) { return [sections](StreamTime) { return sections; }; };
    const UtcTime start = f.start;
    // The one carousel whose contents depend on stream time, and it runs across all epochs. The
    // time is cut to whole seconds: emissions at 40 and 30,040 ms say start + 0 s and start + 30
    // s. A 6-second fixture holds just the first.
    plan.carousels.push_back({pid::tdt, kTdtInterval, 8 * kPhaseStep, 0ms, kStreamEnd, [start](StreamTime t) {
                                  return std::vector<Bytes>{build_tdt(start + std::chrono::duration_cast<seconds>(t))};
                              }});

    for (std::size_t i = 0; i < f.epochs.size(); ++i) {
        const Epoch& e = f.epochs[i];
        const StreamTime until = i + 1 < f.epochs.size() ? f.epochs[i + 1].from : kStreamEnd;
        const NetworkPlan& n = e.network;
        const MultiplexPlan& m = e.multiplex();
        // Binds a carousel to the current epoch, so old tables stop where new ones begin and the
        // phase counts anew from there. An empty section list adds no carousel.
        const auto add = [&](std::uint16_t pid, StreamTime interval, StreamTime phase, std::vector<Bytes> sections,
                             Stuffing stuffing = Stuffing::bytes) {
            if (!sections.empty())
                plan.carousels.push_back({pid, interval, phase, e.from, until, fixed(std::move(sections)), stuffing});
        };
        add(pid::pat, kPsiInterval, 0ms, {pat_section(m)});
        StreamTime phase = kPhaseStep;
        for (const auto& s : m.services) {
            add(s.pmt_pid, kPsiInterval, phase, {pmt_section(s)});
            phase += kPhaseStep;
        }
        // SDT and NIT end in adaptation-field stuffing, so that the fixtures carry both kinds.
        if (m.has_sdt) add(pid::sdt, kSiInterval, 4 * kPhaseStep, {sdt_section(n, m)}, Stuffing::adaptation_field);
        add(pid::nit, kSiInterval, 5 * kPhaseStep, {nit_section(n)}, Stuffing::adaptation_field);
        if (m.has_eit) {
            // The sections of all services go into two carousels on the same PID, because
            // present/following repeats every 2 s and the schedule every 5 s.
            std::vector<Bytes> present_following, schedule;
            for (const auto& s : m.services) {
                for (auto& b : eit_present_following_sections(n, m, s)) present_following.push_back(std::move(b));
                for (auto& b : eit_schedule_sections(n, m, s)) schedule.push_back(std::move(b));
            }
            add(pid::eit, kSiInterval, 6 * kPhaseStep, std::move(present_following));
            add(pid::eit, kEitScheduleInterval, 7 * kPhaseStep, std::move(schedule));
        }
    }
    // Covers the tables alone; plan_stream adds the essence rate to this value.
    plan.bitrate = f.table_bitrate;
    return plan;
}

std::string describe(const FixturePlan& f) {
    std::ostringstream out;
    out << f.file_name << ": " << f.duration.count() << " s, broadcast time " << format_time(f.start) << " UTC at the start\n";
    for (const auto& e : f.epochs) {
        const auto& n = e.network;
        const auto& m = e.multiplex();
        // The 8-bit versions are widened to int, since a stream would print them as characters.
        out << "  from " << e.from.count() << " ms: " << m.frequency_hz << " Hz, transport_stream_id " << hex(m.transport_stream_id)
            << ", original_network_id " << hex(n.original_network_id) << ", network_id " << hex(n.network_id) << " \"" << n.name
            << "\" (NIT v" << int(n.nit_version) << "), PAT v" << int(m.pat_version);
        out << (m.has_sdt ? ", SDT v" + std::to_string(m.sdt_version) : std::string(", no SDT"));
        out << (m.has_eit ? ", EIT v" + std::to_string(m.eit_version) : std::string(", no EIT")) << "\n";
        for (const auto& s : m.services) {
            out << "    service " << s.service_id << " \"" << s.name << "\" type " << int(static_cast<std::uint8_t>(s.type))
                << ", LCN " << s.logical_channel << ", PMT PID " << hex(s.pmt_pid) << " v" << int(s.pmt_version)
                << ", PCR PID " << hex(s.pcr_pid) << ", " << kind_name(s.essence)
                << (s.scrambled ? ", scrambled (CA " + hex(kCaSystemId) + ")" : std::string())
                << (s.parental_rating ? ", rating " + std::to_string(s.parental_rating) : std::string()) << "\n";
            for (const auto& c : s.components)
                out << "      PID " << hex(c.pid) << " stream type " << hex(static_cast<std::uint8_t>(c.type)) << " "
                    << component_name(c.kind) << ", tag " << int(c.component_tag)
                    << (c.language.empty() ? std::string() : ", " + c.language) << "\n";
            // Events are listed only when the multiplex sends an EIT. The labels go by position,
            // just as eit_present_following_sections picks its events.
            for (std::size_t i = 0; m.has_eit && i < s.events.size(); ++i) {
                const auto& ev = s.events[i];
                out << "      event " << ev.event_id << (i == 0 ? " (present)" : i == 1 ? " (following)" : "") << " "
                    << format_time(ev.start) << " +" << ev.duration.count() / 60 << " min";
                for (const auto& t : ev.texts) out << ", " << t.language << " \"" << plain(t.name) << "\"";
                out << "\n";
            }
        }
    }
    return out.str();
}

}  // namespace ts_kit
