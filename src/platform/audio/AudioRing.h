#pragma once
// Stereo frames handed from the frame loop to the sound device's thread:
// one writer (the frame loop, after the mixer) and one reader (the device's
// callback), no lock, no allocation after it is made. The reader never
// waits: what is not there yet it plays as silence.

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class AudioRing {
public:
    // Room for at least `frames` stereo frames (rounded up to a power of two).
    explicit AudioRing(size_t frames);

    size_t capacity() const { return mask_ + 1; }
    // Frames written and not yet read; either side may ask.
    size_t available() const;
    size_t space() const { return capacity() - available(); }

    // Writer side: copies up to `frames` frames; returns how many fitted.
    size_t write(const float* stereo, size_t frames);
    // Reader side: copies up to `frames` frames; returns how many there were.
    size_t read(float* stereo, size_t frames);

private:
    std::vector<float> data_;
    size_t mask_;
    // Frame counters that only grow; their difference is the fill.
    std::atomic<size_t> written_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace engine
