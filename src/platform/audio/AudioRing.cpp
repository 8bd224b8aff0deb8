/*
 * Passes interleaved stereo frames through a circular buffer, with write() advancing one counter
 * and read() the other.
 */
#include "platform/audio/AudioRing.h"

#include <algorithm>
#include <bit>

namespace engine {

// A power of two lets the mask stand in for a modulo: 1000 frames give capacity 1024 and mask
// 1023.
AudioRing::AudioRing(size_t frames) : mask_(std::bit_ceil(std::max<size_t>(frames, 2)) - 1) {
    data_.assign(2 * capacity(), 0.0f);
}

size_t AudioRing::available() const {
    // Asked from the other side, the answer is already a little old; it
    // only has to stay within the ring.
    const size_t r = read_.load(std::memory_order_acquire);
    // Loaded after the read counter, so w - r cannot go below zero; both sides may move in
    // between, hence the cap.
    const size_t w = written_.load(std::memory_order_acquire);
    return std::min(w - r, capacity());
}

size_t AudioRing::write(const float* stereo, size_t frames) {
    const size_t w = written_.load(std::memory_order_relaxed);
    const size_t r = read_.load(std::memory_order_acquire);
    const size_t n = std::min(frames, capacity() - (w - r));
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 2 * ((w + i) & mask_);
        data_[at] = stereo[2 * i];
        data_[at + 1] = stereo[2 * i + 1];
    }
    // Released only after the samples are in place, so a reader that sees the new count also sees
    // them.
    written_.store(w + n, std::memory_order_release);
    return n;
}

size_t AudioRing::read(float* stereo, size_t frames) {
    const size_t r = read_.load(std::memory_order_relaxed);
    const size_t w = written_.load(std::memory_order_acquire);
    const size_t n = std::min(frames, w - r);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 2 * ((r + i) & mask_);
        stereo[2 * i] = data_[at];
        stereo[2 * i + 1] = data_[at + 1];
    }
    // Frees the slots only once they are copied out.
    read_.store(r + n, std::memory_order_release);
    return n;
}

}  // namespace engine
