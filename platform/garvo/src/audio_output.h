// Where a session's sound goes: an ALSA device, or a null output that only counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace garvo {

constexpr int kOutputRate = 48000;
constexpr int kOutputChannels = 2;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Interleaved 16-bit stereo at kOutputRate; never waits for the device: what it cannot take
    // now is dropped.
    virtual void write(const std::int16_t *samples, int frames) = 0;
    virtual bool is_null() const = 0;
};

// The output chosen with umc_audio_set_output, falling back to the null output when the device
// does not open.
std::unique_ptr<AudioOutput> open_audio_output();
void set_audio_output_name(const char *device);
std::uint64_t null_samples();

} // namespace garvo
