#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Play positions are compared in seconds; the engine and the mixer add the
// same steps, so only rounding separates them when nothing happened.
constexpr double kSameTime = 1e-6;
// A pitch changed in the frame after the source stepped is not a seek.
constexpr double kStepSlack = 1.25;

float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

struct Walk {
    std::vector<Handle>& sources;
    Handle listener;
    Handle camera;

    void visit(const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            const ClassInfo& k = c->classInfo();
            if (k.isA(AudioSource::staticClassInfo()))
                sources.push_back(c->handle());
            else if (listener.isNull() && k.isA(AudioListener::staticClassInfo()))
                listener = c->handle();
            else if (camera.isNull() && k.isA(Camera::staticClassInfo()) && o.compareTag("MainCamera"))
                camera = c->handle();
        }
        for (const Transform* t : o.transform().children()) visit(t->gameObject());
    }
};

}  // namespace

Mixer::Mixer(int sampleRate) : synth_(sampleRate) {
    voices_.reserve(64);
    sources_.reserve(64);
}

void Mixer::refreshScene(const World& world) {
    if (sceneWorld_ == &world && sceneStamp_ == world.structureStamp()) return;
    sceneWorld_ = &world;
    sceneStamp_ = world.structureStamp();
    sources_.clear();
    Walk walk{sources_, {}, {}};
    for (const GameObject* root : world.roots()) walk.visit(*root);
    listener_ = walk.listener.isNull() ? walk.camera : walk.listener;
}

Mixer::Ears Mixer::findEars() const {
    Ears ears;
    const Component* c = Component::resolve(listener_);
    if (!c || !c->isActiveAndEnabled()) return ears;
    ears.placed = true;
    ears.position = c->transform().position();
    ears.right = c->transform().right();
    return ears;
}

Mixer::Voice& Mixer::follow(Handle source, bool oneShot, const AudioClip& clip, double position, double advance,
                            bool loop) {
    // Goes on as expected: still, or moved on by about the frame's step
    // (any step forward when frames went by unseen), or wrapped round a loop.
    auto goesOn = [&](double moved) {
        return moved >= -kSameTime && (advance < 0 || moved <= advance * kStepSlack + kSameTime);
    };
    for (Voice& v : voices_) {
        if (v.claimed || v.release > 0 || v.source != source || v.oneShot != oneShot) continue;
        if (v.clip->name != clip.name || v.clip->clipLength != clip.length) continue;
        const double moved = position - v.lastSeen;
        if (goesOn(moved) || (loop && clip.length > 0 && goesOn(moved + clip.length))) {
            v.claimed = true;
            v.lastSeen = position;
            return v;
        }
    }
    Voice& v = voices_.emplace_back();
    v.source = source;
    v.clip = &synth_.get(clip);
    v.oneShot = oneShot;
    v.claimed = true;
    v.lastSeen = position;
    v.cursor = position * synth_.sampleRate();
    return v;
}

void Mixer::mix(const World& world, float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    refreshScene(world);
    const long long elapsed = world.frameCount() - lastFrame_;
    lastFrame_ = world.frameCount();
    // Every sound holds where it is; nothing to hear, nothing to follow.
    if (AudioListener::pause) return;

    const Ears ears = findEars();
    const double timeScale = std::isfinite(world.timeScale()) ? std::max(0.0, world.timeScale()) : 0.0;
    for (Voice& v : voices_) v.claimed = false;

    for (Handle h : sources_) {
        const Component* c = Component::resolve(h);
        if (!c || !c->isActiveAndEnabled()) continue;
        const auto& s = static_cast<const AudioSource&>(*c);
        const double rate = std::isfinite(s.pitch) ? std::fabs(static_cast<double>(s.pitch)) : 0.0;
        // How far the source itself stepped since the last mix, as it steps:
        // scaled frame time at the pitch's rate; unknown over several frames.
        const double advance = elapsed == 0 ? 0.0 : elapsed == 1 ? world.deltaTime() * rate : -1.0;

        float left = 1, right = 1;
        float level = s.mute ? 0.0f : unit(s.volume);
        const float blend = ears.placed ? unit(s.spatialBlend) : 0.0f;
        if (blend > 0) {
            const Vector3 offset = c->transform().position() - ears.position;
            const float distance = glm::length(offset);
            // An object sent nowhere (a position that is not a number) is not
            // heard, rather than sending noise to the speakers.
            if (!std::isfinite(distance)) continue;
            const float near = std::isfinite(s.minDistance) ? std::max(s.minDistance, 0.01f) : 1.0f;
            const float far = std::isfinite(s.maxDistance) ? std::max(s.maxDistance, near) : near;
            const float rolloff = distance <= near ? 1.0f : near / std::min(distance, far);
            level *= (1 - blend) + blend * rolloff;
            const float pan =
                distance > 1e-4f ? kMaxPan * blend * glm::dot(offset / distance, ears.right) : 0.0f;
            left = static_cast<float>(std::cos(std::max(pan, 0.0f) * kHalfPi));
            right = static_cast<float>(std::cos(std::max(-pan, 0.0f) * kHalfPi));
        }

        auto aim = [&](Voice& v, float scale) {
            v.step = rate * timeScale;
            v.targetL = level * scale * left;
            v.targetR = level * scale * right;
            if (v.fresh) {
                v.gainL = v.targetL;
                v.gainR = v.targetR;
                v.fresh = false;
            }
        };
        if (s.clipPlaying() && s.clip()) {
            Voice& v = follow(h, false, s.clip(), s.time(), advance, s.loop);
            v.loop = s.loop;
            aim(v, 1);
        }
        for (const AudioSource::OneShot& shot : s.oneShots()) {
            if (!shot.clip) continue;
            aim(follow(h, true, shot.clip, shot.position, advance, false), std::max(0.0f, shot.volumeScale));
        }
    }

    // A voice its source let go of fades out, unless it had nothing left.
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (!v.claimed && v.release == 0) {
            if (v.done || v.step <= 0) {
                v = voices_.back();
                voices_.pop_back();
                continue;
            }
            v.release = kReleaseFrames;
        }
        ++i;
    }
    for (size_t i = 0; i < voices_.size();) {
        if (render(voices_[i], out, frames) || voices_[i].claimed) {
            ++i;
        } else {
            voices_[i] = voices_.back();
            voices_.pop_back();
        }
    }

    const float master = unit(AudioListener::volume);
    if (master_ < 0) master_ = master;
    const float glide = (master - master_) / static_cast<float>(frames);
    float m = master_;
    for (int i = 0; i < frames; ++i) {
        m += glide;
        out[2 * i] = std::clamp(out[2 * i] * m, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * m, -1.0f, 1.0f);
    }
    master_ = master;
}

bool Mixer::render(Voice& v, float* out, int frames) {
    if (v.done) return false;
    // A held sound (paused game, pitch 0) is silence, not one sample repeated.
    if (v.step <= 0) return v.release == 0;
    const SynthClip& clip = *v.clip;
    const double end = clip.frames();
    const bool releasing = v.release > 0;
    const int count = releasing ? std::min(v.release, frames) : frames;
    const float targetL = releasing ? 0.0f : v.targetL;
    const float targetR = releasing ? 0.0f : v.targetR;
    const float stepL = (targetL - v.gainL) / static_cast<float>(count);
    const float stepR = (targetR - v.gainR) / static_cast<float>(count);
    float gl = v.gainL, gr = v.gainR;
    const float* samples = clip.samples.data();
    const double stored = static_cast<double>(clip.samples.size());
    double pos = v.cursor;
    int i = 0;
    while (i < count) {
        if (pos >= end) {
            if (!v.loop || end <= 0) {
                v.done = true;
                break;
            }
            pos = std::fmod(pos, end);
        }
        // Where in the stored samples the clip is (a repeating clip stores one period).
        const double base = clip.repeats ? std::floor(pos / stored) * stored : 0.0;
        const double local = pos - base;
        if (!clip.repeats && local >= stored - 1) {
            // Past what is stored: silent up to the clip's end.
            const int skip = static_cast<int>(
                std::min<double>(count - i, std::max(1.0, std::ceil((end - pos) / v.step))));
            pos += skip * v.step;
            gl += stepL * static_cast<float>(skip);
            gr += stepR * static_cast<float>(skip);
            i += skip;
            continue;
        }
        // Frames that read two stored samples side by side and stay short of
        // the clip's end: the plain loop, no wrap to think of.
        const int run = static_cast<int>(std::min<double>(
            {static_cast<double>(count - i), std::floor((stored - 1 - local) / v.step), std::ceil((end - pos) / v.step)}));
        if (run > 0) {
            const size_t last = clip.samples.size() - 2;
            double at = local;
            for (int k = 0; k < run; ++k, ++i) {
                const size_t i0 = std::min(static_cast<size_t>(at), last);
                const float a = samples[i0];
                const float x = a + (samples[i0 + 1] - a) * static_cast<float>(at - static_cast<double>(i0));
                gl += stepL;
                gr += stepR;
                out[2 * i] += x * gl;
                out[2 * i + 1] += x * gr;
                at += v.step;
            }
            pos = base + at;
            continue;
        }
        // One frame across the seam of a period or a loop.
        const auto i0 = static_cast<size_t>(pos);
        size_t i1 = i0 + 1;
        if (v.loop && static_cast<double>(i1) >= end) i1 = 0;
        const float a = clip.at(i0);
        const float x = a + (clip.at(i1) - a) * static_cast<float>(pos - static_cast<double>(i0));
        gl += stepL;
        gr += stepR;
        out[2 * i] += x * gl;
        out[2 * i + 1] += x * gr;
        pos += v.step;
        ++i;
    }
    v.cursor = pos;
    v.gainL = v.done ? gl : targetL;
    v.gainR = v.done ? gr : targetR;
    if (releasing) {
        v.release -= count;
        if (v.release <= 0) return false;
    }
    return !v.done;
}

}  // namespace engine
