#include "audio_output.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "vemo/mibu_os.h"

namespace garvo {

namespace {

std::mutex g_name_mutex;
std::optional<std::string> g_name;  // none: "default"

std::atomic<std::uint64_t> g_null_samples{0};

class NullOutput : public AudioOutput {
public:
    void write(const std::int16_t *, int frames) override { g_null_samples += static_cast<std::uint64_t>(frames); }
    bool is_null() const override { return true; }
};

class AlsaOutput : public AudioOutput {
public:
    explicit AlsaOutput(snd_pcm_t *pcm) : pcm_(pcm) {}
    ~AlsaOutput() override { snd_pcm_close(pcm_); }

    void write(const std::int16_t *samples, int frames) override {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples, static_cast<snd_pcm_uframes_t>(frames));
        if (n < 0)
            n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
        (void)n;  // -EAGAIN: the device is full, the rest is dropped
    }
    bool is_null() const override { return false; }

private:
    snd_pcm_t *pcm_;
};

} // namespace

void set_audio_output_name(const char *device) {
    std::lock_guard lock(g_name_mutex);
    g_name = device ? std::optional<std::string>(device) : std::nullopt;
}

std::uint64_t null_samples() { return g_null_samples; }

std::unique_ptr<AudioOutput> open_audio_output() {
    std::string name;
    {
        std::lock_guard lock(g_name_mutex);
        name = g_name.value_or("default");
    }
    if (name == "null")
        return std::make_unique<NullOutput>();
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "sound device %s does not open: sound goes nowhere", name.c_str());
        return std::make_unique<NullOutput>();
    }
    constexpr unsigned kLatencyUs = 200000;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, kOutputChannels, kOutputRate, 1,
                           kLatencyUs) < 0) {
        snd_pcm_close(pcm);
        return std::make_unique<NullOutput>();
    }
    return std::make_unique<AlsaOutput>(pcm);
}

} // namespace garvo
