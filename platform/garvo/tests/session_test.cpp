// Decoder sessions over the fixture multiplexes: pushed live services, files, and damaged input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "garvo/umc_session.h"
#include "garvo_fixture.h"
#include "ts_kit/bit_writer.h"
#include "ts_kit/packetiser.h"
#include "ts_kit/sections.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using garvo_test::CountingSurface;
using garvo_test::only_pids;
using garvo_test::read_file;
using vemo_test::eventually;

// Collects each status a session reports, in order of arrival. The mutex covers both the append
// and the search, so a test can poll has() while callbacks still come in. A session holds a bare
// pointer to this object as its context, so the object has to outlive the session.
struct Statuses {
    std::mutex mutex;
    std::vector<int32_t> seen;
    // Static because the session takes a plain function pointer; the Statuses object itself
    // travels as the context pointer and is cast back here.
    static void callback(int32_t status, void *context) {
        auto *self = static_cast<Statuses *>(context);
        std::lock_guard lock(self->mutex);
        self->seen.push_back(status);
    }
    // Searches the whole history, not just the latest status: PLAYING stays found after ENDED has
    // followed it, and a false answer means only that the status has not come so far.
    bool has(int32_t status) {
        std::lock_guard lock(mutex);
        return std::find(seen.begin(), seen.end(), status) != seen.end();
    }
};

// Lets unique_ptr end a session on every way out of a test, including the early return of a failed
// ASSERT. unique_ptr skips the call when it holds null.
struct SessionDeleter {
    void operator()(umc_session *s) const { umc_session_delete(s); }
};
using Session = std::unique_ptr<umc_session, SessionDeleter>;


// Base of the session tests. A Session that lives in a test body is destroyed before the fixture's
// members, so the status context that make() hands out is still there while the session is being
// deleted.
class SessionTest : public vemo_test::TempDirTest {
protected:
    // Chosen before a test creates its session; the live test later checks that null_audio reads
    // 1.
    void SetUp() override { umc_audio_set_output("null"); }

    // Creates and fills a session but does not start it, so a test can still set further fields
    // (size, file path, queue size, pause) before umc_session_start. Tests that keep a Statuses of
    // their own replace status_context afterwards.
    Session make(int32_t source, uintptr_t surface, int32_t video, int32_t audio) {
        umc_session *s = nullptr;
        umc_session_create(&s);
        EXPECT_NE(s, nullptr);
        s->source_kind = source;
        s->render_target = surface;
        s->video_id = video;
        s->audio_id = audio;
        s->status_callback = Statuses::callback;
        s->status_context = &statuses;
        return Session(s);
    }

    // Takes a fresh snapshot on each call, which is why the polling lambdas call it again every
    // time. Two calls in a row may see different counts while the session is running.
    static umc_session_stats stats(umc_session *s) {
        umc_session_stats out{};
        umc_session_get_stats(s, &out);
        return out;
    }

    // Pushes whole packets one at a time and leaves out a tail shorter than 188 bytes. The result
    // of each push is ignored, so a refused packet shows only in the dropped_packets statistic.
    static void push_all(umc_session *s, const std::vector<uint8_t> &ts) {
        for (size_t at = 0; at + 188 <= ts.size(); at += 188)
            umc_session_push_write(s, &ts[at], 188);
    }

    Statuses statuses;
};

// One service of a fixture multiplex by its PIDs. The h264 flag decides which start code
// key_picture_starts looks for: a sequence parameter set when true, a sequence header when false.
struct LiveCase {
    const char *name;
    const char *multiplex;
    uint16_t pmt, video, audio;
    bool h264;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const LiveCase &c, std::ostream *os) { *os << c.name; }

class LiveServiceTest : public SessionTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveServiceTest, PushedServiceDecodesIntoTheSurfaceAndTheNullOutput) {
    const LiveCase &c = GetParam();
    CountingSurface surface;
    Session s = make(UMC_SOURCE_TS_PUSH, surface.handle(), c.video, c.audio);
    // A size other than the stream's own: the MPEG-2 fixture's pictures are 320 wide, so 352 at
    // the surface shows that the display size was applied.
    s->width = 352;
    s->height = 288;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // PID 0 is the PAT, which leads the session to the PMT; the PMT in turn names the stream types
    // of the video and audio PIDs.
    const auto ts = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / c.multiplex), {0, c.pmt, c.video, c.audio});
    push_all(s.get(), ts);

    ASSERT_TRUE(eventually([&] { return surface.frames() >= 100; }));
    int width = 0, height = 0;
    bool varied = false;
    surface.last(width, height, varied);
    EXPECT_EQ(width, 352);
    EXPECT_EQ(height, 288);
    EXPECT_TRUE(varied);
    EXPECT_TRUE(statuses.has(UMC_STATUS_PLAYING));
    EXPECT_FALSE(statuses.has(UMC_STATUS_ERROR));
    // Waited for separately, since 100 pictures say nothing about how much sound has been decoded.
    // The peak is read only after more than 144000 samples, so it is not taken from a silent
    // beginning.
    ASSERT_TRUE(eventually([&] { return stats(s.get()).audio_samples > 48000 * 3; }));
    const umc_session_stats st = stats(s.get());
    EXPECT_EQ(st.null_audio, 1);
    EXPECT_GT(st.audio_peak, 1000);
    // push_all ignores refusals, so this check is what proves that the queue took the whole
    // service.
    EXPECT_EQ(st.dropped_packets, 0u);
    EXPECT_NE(st.first_keyframe_tick, 0u);
    EXPECT_GE(st.first_frame_tick, st.first_keyframe_tick);

    // A new size applies to the next pictures.
    ASSERT_EQ(umc_session_resize_display(s.get(), 0, 0, 160, 120), 1);
    // The session keeps running and gets the same packets a second time, since the new size can be
    // seen only on pictures delivered after the resize. The poll waits for such a picture because
    // some of the old size may still arrive first.
    push_all(s.get(), ts);
    ASSERT_TRUE(eventually([&] {
        surface.last(width, height, varied);
        return width == 160 && height == 120;
    }));
}

// After a tune the service's first packets may come before its PMT (and PAT): the key picture
// among them is decoded, not lost with its GOP while the PMT is on its way.
TEST_P(LiveServiceTest, KeyPictureAheadOfThePmtIsDecoded) {
    // Builds a stream that begins with a key picture and holds its tables back, then expects a
    // picture from it.
    const LiveCase &c = GetParam();
    const auto ts = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / c.multiplex), {0, c.pmt, c.video, c.audio});
    const std::vector<size_t> keys = garvo_test::key_picture_starts(ts, c.video, c.h264);
    // The first start is where the pushed stream begins and the second is where it stops, so both
    // have to exist.
    ASSERT_GE(keys.size(), 2u);
    CountingSurface surface;
    Session s = make(UMC_SOURCE_TS_PUSH, surface.handle(), c.video, c.audio);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // The first GOP only, from its key picture on (the next one never comes), with the PAT and
    // PMT held back until the key picture has passed.
    std::vector<uint8_t> gop;
    // Turns true at the second PES start on the video PID, where the picture after the key picture
    // begins, and stays true. Until then only video and audio packets are copied; from then on PAT
    // and PMT packets go in as well.
    bool passed = false;
    for (size_t at = keys[0]; at < keys[1]; at += 188) {
        const uint8_t *p = &ts[at];
        // The key picture's own first packet also has the payload start bit (0x40) set; without
        // the test for at > keys[0] the tables would be let through from the very first packet.
        passed = passed || (at > keys[0] && garvo_test::pid_of(p) == c.video && (p[1] & 0x40));
        if (passed || garvo_test::pid_of(p) == c.video || garvo_test::pid_of(p) == c.audio)
            gop.insert(gop.end(), p, p + 188);
    }
    push_all(s.get(), gop);
    // One picture is enough: no second key picture follows, so a decoder that had thrown the first
    // one away would have nothing to start from.
    EXPECT_TRUE(eventually([&] { return surface.frames() > 0; }));
}

// The last argument turns the case name into the end of the test name, as in .../Mpeg2. GoogleTest
// needs these names to be unique and free of characters such as spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Fixtures, LiveServiceTest,
                         ::testing::Values(LiveCase{"Mpeg2", "474000000.ts", 0x100, 0x101, 0x102, false},
                                           LiveCase{"H264", "482000000.ts", 0x400, 0x401, 0x402, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A render target of 0 means no surface. Pictures are still decoded, but they are counted in
// frames_dropped and never in frames_delivered.
TEST_F(SessionTest, WithoutASurfacePicturesAreCountedAndDropped) {
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x101, 0x102);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    push_all(s.get(), only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101, 0x102}));
    ASSERT_TRUE(eventually([&] { return stats(s.get()).frames_dropped >= 100; }));
    EXPECT_EQ(stats(s.get()).frames_delivered, 0u);
    EXPECT_EQ(stats(s.get()).frame_width, 320);
}

// Another feed of the multiplex may carry its PAT: the service's own packets are enough.
TEST_F(SessionTest, ServiceWithoutThePatStillPlays) {
    // PID 0 is left out of the packets below, so the session has to find the PMT without being
    // pointed to it.
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x401, 0x402);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    push_all(s.get(), only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts"), {0x400, 0x401, 0x402}));
    EXPECT_TRUE(eventually([&] { return stats(s.get()).video_frames >= 100; }));
}

TEST_F(SessionTest, VolumeScalesTheSoundAndZeroSilencesIt) {
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x101, 0x102);
    // Set before the start, so no sound is produced at another volume that could leave a peak
    // behind.
    ASSERT_EQ(umc_session_setvolume(s.get(), 0), 1);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // The video PID is left out although the session asks for 0x101; the sound has to play without
    // it.
    const auto ts = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x102});
    push_all(s.get(), ts);
    // Waits for real samples first: a peak of 0 would prove nothing if no sound had been decoded
    // yet.
    ASSERT_TRUE(eventually([&] { return stats(s.get()).audio_samples > 48000; }));
    EXPECT_EQ(stats(s.get()).audio_peak, 0);
}

TEST_F(SessionTest, FullQueueDropsAndCountsWithoutWaiting) {
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x101, 0x102);
    // Room for 16 packets, 3008 bytes, against the 1000 packets pushed below.
    s->buffer_size = 188 * 16;
    s->paused = 1;  // nothing is read while paused
    ASSERT_EQ(umc_session_start(s.get()), 1);
    const auto ts = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101});
    const auto begin = std::chrono::steady_clock::now();
    // Runs over a fixed 1000 packets rather than ts.size(), so the chosen PIDs must hold at least
    // 188000 bytes.
    for (size_t at = 0; at < 188 * 1000; at += 188)
        umc_session_push_write(s.get(), &ts[at], 188);
    // A push that waited for room would never return while the session is paused, so the elapsed
    // time shows that a full queue refuses at once.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    // The reader may have taken some before it saw the pause; the rest did not fit.
    EXPECT_GE(stats(s.get()).dropped_packets, 1000u - 16u - 64u * 1024 / 188 - 1);
}

TEST_F(SessionTest, FilePlaysWithPositionAndDurationInSeconds) {
    CountingSurface surface;
    Session s = make(UMC_SOURCE_FILE, surface.handle(), 0x101, 0x102);
    // Kept in a named string because file_path is a bare pointer; c_str() of a temporary would
    // dangle before the session starts.
    const std::string path = (fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts").string();
    s->file_path = path.c_str();
    s->start_position = 4;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    int32_t duration = 0, position = 0;
    // Polled because the duration is not known right after the start; the call returns 1 once it
    // is. The position below is waited for in the same way.
    ASSERT_TRUE(eventually([&] { return umc_session_getduration(s.get(), &duration) == 1; }));
    EXPECT_EQ(duration, 6);
    ASSERT_TRUE(eventually([&] { return umc_session_getposition(s.get(), &position) == 1 && position >= 4; }));
    EXPECT_LE(position, 6);
    // Playing at the pace of the stream, the last two seconds take about two seconds.
    ASSERT_TRUE(eventually([&] { return statuses.has(UMC_STATUS_ENDED); }));
    EXPECT_GE(surface.frames(), 25);
    // The upper bound catches a session that ignores start_position: the whole file holds well
    // over 100 pictures, its last two seconds far fewer.
    EXPECT_LE(surface.frames(), 60);
    EXPECT_FALSE(statuses.has(UMC_STATUS_ERROR));
}

// Writes a stream into a file at the pace of its six seconds, in the stdio-sized pieces a
// recording's sink writes, holding the file marked as being recorded (a write lock on its own
// open of it) until the last piece is in.
class PacedRecording {
public:
    // Opens and locks the file before the writer thread starts, so a session that opens the path
    // after this constructor finds it marked as being recorded, even while it is still empty.
    PacedRecording(const fs::path &path, std::vector<uint8_t> stream, std::chrono::milliseconds length)
        : path_(path),
          stream_(std::move(stream)),
          length_(length) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Zeroed because an open-file-description lock requires l_pid to be 0. With l_start and
        // l_len at 0 as well, the lock covers the whole file, including whatever is appended
        // later.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_OFD_SETLK ties the lock to this open of the file and not to the process. The sessions
        // run in the same process, where an ordinary F_SETLK lock would cause no conflict and
        // would vanish as soon as any descriptor of the file was closed.
        EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &lock), 0);
        // Started last, because run() uses the descriptor, the stream and the length from its
        // first moment.
        writer_ = std::thread([this] { run(); });
    }
    // Joining waits for the rest of the recording, so a test that fails early still takes its full
    // length. The join also comes before fd_ is read, as the writer thread changes it.
    ~PacedRecording() {
        writer_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool done() const { return done_; }

private:
    void run() {
        const auto begin = std::chrono::steady_clock::now();
        // Not a multiple of 188 (4096 = 21 * 188 + 148), so the file mostly ends inside a packet
        // while it grows and its readers have to cope with that.
        constexpr std::size_t kPiece = 4096;
        for (std::size_t at = 0; at < stream_.size(); at += kPiece) {
            // Each piece goes out when the share of the length it ends at has passed.
            const auto due = begin + length_ * (at + kPiece) / stream_.size();
            // Every deadline is counted from begin, so a late write does not delay the ones after
            // it. With 6000 ms and a stream of 1048576 bytes, the first piece is due at 6000 *
            // 4096 / 1048576 = 23 ms. The last piece may fall due slightly after the full length,
            // as it is counted as a whole one.
            std::this_thread::sleep_until(due);
            const std::size_t n = std::min(kPiece, stream_.size() - at);
            EXPECT_EQ(::write(fd_, stream_.data() + at, n), static_cast<ssize_t>(n));
        }
        ::close(fd_);
        // The close has released the lock, which tells readers that the recording is over. The -1
        // keeps the destructor from closing the same number again.
        fd_ = -1;
        done_ = true;
    }

    fs::path path_;
    std::vector<uint8_t> stream_;
    std::chrono::milliseconds length_;
    int fd_ = -1;
    // Atomic because the test thread asks done() while the writer thread may be setting it.
    std::atomic<bool> done_{false};
    std::thread writer_;
};

// A time-shift: sessions play a file while it is being recorded, 100, 500 and 1000 ms behind
// its writer. Each waits at the end of what is written, plays every picture, sees the duration
// grow as the file does, and ends once the recording has ended.
TEST_F(SessionTest, AFileBeingRecordedPlaysToTheEndOfItsRecording) {
    // Plays the finished file first to learn how many pictures it yields, then holds three
    // sessions on the growing file to that same number.
    const auto stream = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101, 0x102});
    const fs::path whole = dir.path() / "whole.ts";
    vemo_test::write_file(whole, std::span<const uint8_t>(stream.data(), stream.size()));
    uint64_t pictures = 0;
    {
        // Separate from the fixture's statuses, so the ENDED of this first run cannot be taken for
        // another's. Declared before the session, so it is destroyed after it.
        Statuses done;
        Session s = make(UMC_SOURCE_FILE, 0, 0x101, 0x102);
        const std::string path = whole.string();
        s->file_path = path.c_str();
        s->realtime = 0;
        s->status_context = &done;
        ASSERT_EQ(umc_session_start(s.get()), 1);
        ASSERT_TRUE(eventually([&] { return done.has(UMC_STATUS_ENDED); }));
        pictures = stats(s.get()).video_frames;
    }
    // Guards the comparison further down, which would also hold if nothing had been decoded in
    // either run.
    ASSERT_GT(pictures, 100u);

    const fs::path growing = dir.path() / "timeshift.ts";
    const std::string path = growing.string();
    PacedRecording recording(growing, stream, std::chrono::milliseconds(6000));
    // The member order matters: members are destroyed in reverse, so the session goes before the
    // statuses its callback writes to.
    struct Reader {
        Statuses statuses;
        Session session;
        std::vector<int32_t> durations;
    };
    // Held by pointer because each session keeps the address of its reader's statuses, which must
    // not move when the vector grows.
    std::vector<std::unique_ptr<Reader>> readers;
    const auto begin = std::chrono::steady_clock::now();
    for (const int behind : {100, 500, 1000}) {
        // Measured from one common start, so the third session begins 1000 ms after it and not
        // after the sum of the three delays.
        std::this_thread::sleep_until(begin + std::chrono::milliseconds(behind));
        auto reader = std::make_unique<Reader>();
        reader->session = make(UMC_SOURCE_FILE, 0, 0x101, 0x102);
        reader->session->file_path = path.c_str();
        reader->session->status_context = &reader->statuses;
        ASSERT_EQ(umc_session_start(reader->session.get()), 1);
        readers.push_back(std::move(reader));
    }
    // Also samples the durations on each poll, for every reader, including those that have already
    // ended. A value is kept only when it differs from the one before: 1, 1, 2, 2, 3 becomes 1, 2,
    // 3. An error counts as an end, so a failed reader does not use up the whole timeout.
    const auto all_ended = [&] {
        bool ended = true;
        for (auto &r : readers) {
            int32_t duration = 0;
            if (umc_session_getduration(r->session.get(), &duration) == 1 &&
                (r->durations.empty() || r->durations.back() != duration))
                r->durations.push_back(duration);
            ended = ended && (r->statuses.has(UMC_STATUS_ENDED) || r->statuses.has(UMC_STATUS_ERROR));
        }
        return ended;
    };
    // The recording alone takes six seconds, so the wait is given 30.
    ASSERT_TRUE(eventually(all_ended, std::chrono::seconds(30)));
    EXPECT_TRUE(recording.done());
    for (std::size_t i = 0; i < readers.size(); ++i) {
        SCOPED_TRACE(i);
        Reader &r = *readers[i];
        EXPECT_FALSE(r.statuses.has(UMC_STATUS_ERROR));
        // A session that took the end of what was written so far for the end of the file would
        // come out with fewer pictures here.
        EXPECT_EQ(stats(r.session.get()).video_frames, pictures);
        ASSERT_FALSE(r.durations.empty());
        // Shows that the duration was followed while the file grew; a value worked out once would
        // leave a single entry.
        EXPECT_GE(r.durations.size(), 3u) << "the duration grew in steps: " << ::testing::PrintToString(r.durations);
        EXPECT_TRUE(std::is_sorted(r.durations.begin(), r.durations.end()));
        EXPECT_GE(r.durations.back(), 5);
        EXPECT_LE(r.durations.back(), 6);
    }
}

// A recording that began in the middle of a looping source: past the loop the times start
// over below the recording's first time. That break is no wrap of the times, so the duration
// does not leap to a day.
TEST_F(SessionTest, TimesThatStartOverInAGrowingFileDoNotMakeItsDurationLeap) {
    const auto stream = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101, 0x102});
    // Rounds the middle down to a packet boundary: for 1001 packets, 188188 / 2 = 94094, which
    // becomes 500 * 188 = 94000.
    const std::size_t half = stream.size() / 2 / 188 * 188;
    std::vector<uint8_t> looped(stream.begin() + static_cast<std::ptrdiff_t>(half), stream.end());
    // The second half is followed by the whole stream, so the times run from the middle to the end
    // and then fall back to the beginning, below the first time in the file.
    looped.insert(looped.end(), stream.begin(), stream.end());
    const fs::path growing = dir.path() / "timeshift.ts";
    const std::string path = growing.string();
    PacedRecording recording(growing, looped, std::chrono::milliseconds(2500));
    // Hides the fixture's member of the same name; status_context is pointed here below. Declared
    // before the session, so it outlives it.
    Statuses statuses;
    Session s = make(UMC_SOURCE_FILE, 0, 0x101, 0x102);
    s->file_path = path.c_str();
    s->realtime = 0;
    s->status_context = &statuses;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // Keeps the greatest duration of all polls, so a leap that has gone again by the end still
    // fails the test. Stream times have 33 bits at 90 kHz: taking the fall for a wrap would add
    // 2^33 / 90000, about 95443 seconds.
    int32_t longest = -1;
    ASSERT_TRUE(eventually(
        [&] {
            int32_t duration = 0;
            if (umc_session_getduration(s.get(), &duration) == 1)
                longest = std::max(longest, duration);
            return statuses.has(UMC_STATUS_ENDED) || statuses.has(UMC_STATUS_ERROR);
        },
        std::chrono::seconds(30)));
    EXPECT_TRUE(recording.done());
    EXPECT_LE(longest, 7);
}

// A time-shift starts paused and is resumed from its start at once, while its file still holds
// too little to open: the seek waits until the file is open, which waits for more of the file.
TEST_F(SessionTest, AGrowingFileResumedFromItsStartWhileItOpensPlays) {
    const auto stream = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101, 0x102});
    const fs::path growing = dir.path() / "timeshift.ts";
    const std::string path = growing.string();
    PacedRecording recording(growing, stream, std::chrono::milliseconds(3000));
    CountingSurface surface;
    Session s = make(UMC_SOURCE_FILE, surface.handle(), 0x101, 0x102);
    s->file_path = path.c_str();
    s->paused = 1;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // Called right after the start and expected to be accepted even though the file may not be
    // open yet; the position has to be kept until it is.
    ASSERT_EQ(umc_session_setposition(s.get(), 0), 1);
    ASSERT_EQ(umc_session_resume(s.get()), 1);
    EXPECT_TRUE(eventually([&] { return surface.frames() > 25; }));
    EXPECT_TRUE(statuses.has(UMC_STATUS_PLAYING));
    EXPECT_FALSE(statuses.has(UMC_STATUS_ERROR));
}

TEST_F(SessionTest, PauseStopsPicturesAndResumeRestartsThem) {
    CountingSurface surface;
    Session s = make(UMC_SOURCE_FILE, surface.handle(), 0x401, 0x402);
    const std::string path = (fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts").string();
    s->file_path = path.c_str();
    ASSERT_EQ(umc_session_start(s.get()), 1);
    ASSERT_TRUE(eventually([&] { return surface.frames() > 5; }));
    ASSERT_EQ(umc_session_pause(s.get()), 1);
    // Gives pictures already on their way at the pause time to arrive before the count is taken;
    // the 300 ms after it must then add none.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const int paused_at = surface.frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(surface.frames(), paused_at);
    ASSERT_EQ(umc_session_resume(s.get()), 1);
    EXPECT_TRUE(eventually([&] { return surface.frames() > paused_at + 5; }));
}

// Damaged input: the session reports an error and stays stoppable.
TEST_F(SessionTest, GarbageFileIsAnError) {
    const fs::path garbage = dir.path() / "garbage.ts";
    std::vector<uint8_t> bytes(188 * 2000);
    // The bytes depend on their index alone, so every run writes the same garbage and a failure
    // can be repeated.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    vemo_test::write_file(garbage, bytes);
    Session s = make(UMC_SOURCE_FILE, 0, 0, 0);
    const std::string path = garbage.string();
    s->file_path = path.c_str();
    ASSERT_EQ(umc_session_start(s.get()), 1);
    EXPECT_TRUE(eventually([&] { return statuses.has(UMC_STATUS_ERROR); }));
    EXPECT_FALSE(statuses.has(UMC_STATUS_PLAYING));
}

TEST_F(SessionTest, TruncatedFilePlaysWhatItHoldsAndEnds) {
    const auto whole = read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts");
    const fs::path cut = dir.path() / "cut.ts";
    // Cut in the middle of a packet, a third of the way in.
    vemo_test::write_file(cut, std::span<const uint8_t>(whole.data(), whole.size() / 3 + 77));
    Session s = make(UMC_SOURCE_FILE, 0, 0x101, 0x102);
    const std::string path = cut.string();
    s->file_path = path.c_str();
    s->realtime = 0;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // The partial packet at the end has to be taken as the end of the file and not as an error.
    EXPECT_TRUE(eventually([&] { return statuses.has(UMC_STATUS_ENDED); }));
    EXPECT_GT(stats(s.get()).video_frames, 10u);
}

TEST_F(SessionTest, FileDeletedWhilePlayingIsAnError) {
    const fs::path copy = dir.path() / "recording.ts";
    // Works on a copy, since the test deletes the file it plays.
    fs::copy_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts", copy);
    Session s = make(UMC_SOURCE_FILE, 0, 0x101, 0x102);
    const std::string path = copy.string();
    s->file_path = path.c_str();
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // Deleting the file before it plays would only test a file that cannot be opened.
    ASSERT_TRUE(eventually([&] { return statuses.has(UMC_STATUS_PLAYING); }));
    // On POSIX systems this removes just the name: a descriptor that is already open can still
    // read all the data. The session therefore has to notice that the name is gone, as its reads
    // would not fail.
    fs::remove(copy);
    // Shorter than the six seconds the file lasts, so the error has to come before playback could
    // reach its end.
    EXPECT_TRUE(eventually([&] { return statuses.has(UMC_STATUS_ERROR); }, std::chrono::seconds(4)));
    EXPECT_FALSE(statuses.has(UMC_STATUS_ENDED));
}

// A live stream without anything playable fails once data kept coming for a while.
struct NothingCase {
    const char *name;
    bool drop_pmt;
};

void PrintTo(const NothingCase &c, std::ostream *os) { *os << c.name; }

class NothingToPlayTest : public SessionTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToPlayTest, LiveStreamReportsAnErrorAndStaysStoppable) {
    auto ts = read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts");
    if (GetParam().drop_pmt) {
        ts = only_pids(ts, {0, 0x101, 0x102});
    } else {
        // The PMT names stream types nobody decodes.
        ts_kit::Pmt pmt{1025, 4, 0x101, {}, {{static_cast<ts_kit::StreamType>(0x99), 0x101, {}},
                                             {static_cast<ts_kit::StreamType>(0x98), 0x102, {}}}};
        const ts_kit::Bytes section = ts_kit::build_pmt(pmt);
        ts_kit::Packetiser packetiser;
        // Takes the first packet only, which relies on the section fitting into one.
        const auto pmt_packet = packetiser.sections(0x100, std::span(&section, 1)).front();
        auto service = only_pids(ts, {0, 0x100, 0x101, 0x102});
        // Overwrites each packet of the PMT's PID in place, so the stream keeps its length and the
        // order of its other packets.
        for (size_t at = 0; at + 188 <= service.size(); at += 188)
            if (garvo_test::pid_of(&service[at]) == 0x100)
                std::copy(pmt_packet.begin(), pmt_packet.end(), service.begin() + static_cast<long>(at));
        ts = service;
    }
    // Declared before the session, so it outlives it.
    vemo_test::ManualClock clock;
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x101, 0x102);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    push_all(s.get(), ts);
    // The pushed bytes have to be counted before the clock moves on, because the error depends on
    // data having come. The expected number is the whole packets that push_all sends.
    ASSERT_TRUE(eventually([&] { return stats(s.get()).pushed_bytes == ts.size() / 188 * 188; }));
    // Moves the time on instead of sleeping through the six seconds.
    clock.advance(std::chrono::seconds(6));
    EXPECT_TRUE(eventually([&] { return statuses.has(UMC_STATUS_ERROR); }));
    EXPECT_EQ(stats(s.get()).video_frames, 0u);
    // Pushing on is harmless.
    push_all(s.get(), ts);
}

INSTANTIATE_TEST_SUITE_P(Streams, NothingToPlayTest,
                         ::testing::Values(NothingCase{"MissingPmt", true}, NothingCase{"UnknownStreamTypes", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SessionTest, DeletingARunningSessionWhilePushing) {
    const auto ts = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts"), {0, 0x400, 0x401, 0x402});
    // There is nothing to check at the end: the test passes if each deletion returns without a
    // crash or a hang. Three rounds let it meet the session in different states.
    for (int round = 0; round < 3; ++round) {
        Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x401, 0x402);
        ASSERT_EQ(umc_session_start(s.get()), 1);
        // A quarter of the stream, rounded down to whole packets. The reset follows at once, so
        // the session may still have most of it to decode.
        push_all(s.get(), std::vector<uint8_t>(ts.begin(), ts.begin() + static_cast<long>(ts.size() / 4 / 188 * 188)));
        s.reset();
    }
}

// A PID of the H.264 and AAC fixture as an elementary stream.
std::vector<uint8_t> elementary_stream(uint16_t pid) {
    return garvo_test::elementary_stream(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts"), pid);
}

TEST_F(SessionTest, ElementaryStreamsDecodeAndUnknownCodesAreRefused) {
    const auto es = elementary_stream(0x401);
    Session s = make(UMC_SOURCE_ELEMENTARY, 0, 0, 0);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    const uint8_t stray[] = {1, 2, 3};
    for (size_t at = 0; at < es.size(); at += 4096) {
        // Cuts the stream every 4096 bytes without regard to its units, so the session has to find
        // their borders across pushes. The last piece may be shorter.
        umc_session_push_videodata(s.get(), UMC_ES_H264_VIDEO, &es[at], static_cast<uint32_t>(std::min<size_t>(4096, es.size() - at)), 0.0);
        // Raw bytes and a stream nobody knows, among the video: refused, and no harm to it.
        EXPECT_EQ(umc_session_push_audiodata(s.get(), 0xfff0000, stray, sizeof stray, 0.0), 0);
        EXPECT_EQ(umc_session_push_videodata(s.get(), 0xfffffff, stray, sizeof stray, 0.0), 0);
    }
    EXPECT_TRUE(eventually([&] { return stats(s.get()).video_frames >= 100; }));
    // Two refusals per round, with the rounds rounded up: 10000 bytes take (10000 + 4095) / 4096 =
    // 3 rounds and give 6. The count also shows that no video piece was dropped.
    EXPECT_EQ(stats(s.get()).dropped_packets, 2 * ((es.size() + 4095) / 4096));
}

// The AAC access units of the fixture's ADTS frames, and their AudioSpecificConfig.
struct AacUnits {
    std::vector<uint8_t> config;
    std::vector<std::vector<uint8_t>> units;
};

// Walks the stream from frame to frame by the length in each header and stops at the first place
// that is not a complete frame, keeping what it has found until then.
AacUnits aac_units() {
    const auto adts = elementary_stream(0x402);
    AacUnits out;
    for (size_t at = 0; at + 7 <= adts.size();) {
        const uint8_t *h = &adts[at];
        if (h[0] != 0xFF || (h[1] & 0xF0) != 0xF0)
            break;
        // A 13-bit length, header included, spread over three bytes: h[3] = 0x80, h[4] = 0x2E,
        // h[5] = 0x60 give 0 | 368 | 3 = 371.
        const size_t length = (h[3] & 3u) << 11 | h[4] << 3 | h[5] >> 5;
        // The lowest bit of h[1] is set when there is no checksum; with one, the header is two
        // bytes longer.
        const size_t header = (h[1] & 1) ? 7 : 9;
        // A length no greater than the header would give an empty unit or, at 0, a loop that never
        // advances. The second test leaves out a last frame that is cut off.
        if (length <= header || at + length > adts.size())
            break;
        if (out.config.empty()) {
            // ADTS stores the object type minus one. h[2] = 0x4C and h[3] = 0x80 give object 2,
            // rate index 3 and 2 channels, which pack into 00010 0011 0010 000, the bytes 0x11
            // 0x90. The three closing zeros fill the 16 bits.
            const unsigned object = (h[2] >> 6) + 1, rate = (h[2] >> 2) & 0xF, channels = (h[2] & 1) << 2 | h[3] >> 6;
            out.config = ts_kit::BitWriter().put(5, object).put(4, rate).put(4, channels).put(3, 0).take();
        }
        out.units.emplace_back(h + header, h + length);
        at += length;
    }
    return out;
}

TEST_F(SessionTest, BareAacUnitsDecodeAfterTheirConfiguration) {
    const AacUnits aac = aac_units();
    ASSERT_GT(aac.units.size(), 100u);
    Session s = make(UMC_SOURCE_ELEMENTARY, 0, 0, 0);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // Comes first because the units were stripped of their ADTS headers and no longer say what
    // rate or channels they have.
    umc_session_push_audiodata(s.get(), UMC_ES_AAC, aac.config.data(), static_cast<uint32_t>(aac.config.size()), 0.0);
    // Unit 100 is stamped 2.1 s. The step is close to the 21.3 ms that 1024 samples last at 48
    // kHz.
    for (size_t i = 0; i < aac.units.size(); ++i)
        umc_session_push_audiodata(s.get(), UMC_ES_AAC, aac.units[i].data(), static_cast<uint32_t>(aac.units[i].size()),
                                   i * 0.021);
    // Up to two units may be missing from the count without failing the test.
    EXPECT_TRUE(eventually([&] { return stats(s.get()).audio_frames >= aac.units.size() - 2; }));
}

TEST_F(SessionTest, LatmPayloadsDecodeAfterTheirStreamMuxConfig) {
    const AacUnits aac = aac_units();
    // One program of one layer, every frame alike: the AudioSpecificConfig between the header and
    // the frame length type 0 with its buffer fullness; no other data, no checksum.
    ts_kit::BitWriter mux;
    // The counts of subframes, programs and layers are stored minus one, so 0 stands for one of
    // each. These fields take 15 bits, so the configuration after them is not byte-aligned and has
    // to go through the bit writer.
    mux.put(1, 0).put(1, 1).put(6, 0).put(4, 0).put(3, 0);
    for (const uint8_t b : aac.config)
        mux.put(8, b);
    // The last four zeros are padding: 15 + 16 + 3 + 8 + 1 + 1 = 44 bits, filled up to 48, six
    // whole bytes.
    mux.put(3, 0).put(8, 0xFF).put(1, 0).put(1, 0).put(4, 0);
    const std::vector<uint8_t> config = mux.take();
    Session s = make(UMC_SOURCE_ELEMENTARY, 0, 0, 0);
    ASSERT_EQ(umc_session_start(s.get()), 1);
    ASSERT_EQ(umc_session_push_audiodata(s.get(), UMC_ES_LATM_CONFIG, config.data(),
                                         static_cast<uint32_t>(config.size()), -666.0),
              1);
    for (size_t i = 0; i < aac.units.size(); ++i) {
        // The length goes ahead of the unit as a run of 255s and a remainder: 600 becomes 255,
        // 255, 90. The remainder is written even when it is 0, as it ends the run; 510 becomes
        // 255, 255, 0.
        std::vector<uint8_t> payload(aac.units[i].size() / 255, 255);
        payload.push_back(static_cast<uint8_t>(aac.units[i].size() % 255));
        payload.insert(payload.end(), aac.units[i].begin(), aac.units[i].end());
        umc_session_push_audiodata(s.get(), UMC_ES_LATM, payload.data(), static_cast<uint32_t>(payload.size()),
                                   i * 0.021);
    }
    // A payload whose length runs past its end is passed over.
    const uint8_t cut[] = {255, 255, 3, 1};
    // Announces 255 + 255 + 3 = 513 bytes but holds one.
    umc_session_push_audiodata(s.get(), UMC_ES_LATM, cut, sizeof cut, 0.0);
    EXPECT_TRUE(eventually([&] { return stats(s.get()).audio_frames >= aac.units.size() - 2; }));
}

TEST_F(SessionTest, ATsInputThatMayWaitLosesNothing) {
    const auto ts = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101, 0x102});
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0x101, 0x102);
    s->buffer_size = 188 * 16;
    // With the same queue of 16 packets that drops in the full-queue test, this setting makes a
    // push wait for room instead, so each one below has to return 1.
    s->ts_input = 1;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    for (size_t at = 0; at + 188 <= ts.size(); at += 188)
        ASSERT_EQ(umc_session_push_write(s.get(), &ts[at], 188), 1);
    EXPECT_EQ(stats(s.get()).dropped_packets, 0u);
    EXPECT_EQ(stats(s.get()).pushed_bytes, ts.size() / 188 * 188);
    EXPECT_TRUE(eventually([&] { return stats(s.get()).video_frames >= 140; }));
}

TEST_F(SessionTest, AWaitingPushLetsGoWhenTheSessionGivesUp) {
    Session s = make(UMC_SOURCE_TS_PUSH, 0, 0, 0);
    s->buffer_size = 188 * 16;
    s->ts_input = 1;
    ASSERT_EQ(umc_session_start(s.get()), 1);
    // Packets of nothing to play: the session gives up after some megabytes and reads no more.
    std::vector<uint8_t> packet(188, 0xFF);
    // A null packet: the sync byte 0x47, PID 0x1FFF from the next two bytes, and 0x10 for payload
    // without an adaptation field.
    packet[0] = 0x47;
    packet[1] = 0x1F;
    packet[2] = 0xFF;
    packet[3] = 0x10;
    const auto begin = std::chrono::steady_clock::now();
    int refused = 0;
    // The time is checked only between pushes. A push left waiting after the session stopped
    // reading would never come back to this condition, so the test would hang rather than fail.
    while (refused == 0 && std::chrono::steady_clock::now() - begin < std::chrono::seconds(30))
        refused += umc_session_push_write(s.get(), packet.data(), 188) == 0 ? 1 : 0;
    // Still 0 if the 30 seconds ran out without a refusal.
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(statuses.has(UMC_STATUS_ERROR));
}

} // namespace
