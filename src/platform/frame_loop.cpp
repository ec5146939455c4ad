/*
 * Keeps a fractional position in a loop of frames and adds the speed to it once per frame run,
 * wrapping or turning at the ends; the whole frame shown is derived from it only when asked.
 */
#include "platform/frame_loop.h"

#include <algorithm>
#include <cmath>

namespace sky {

FrameLoop::FrameLoop(int frames, double speed, Play play, int turn_at)
    : frames_(std::max(1, frames)), speed_(speed), play_(play), turn_at_(std::clamp(turn_at, 0, frames_ - 1))
{
}

bool FrameLoop::advance_round(double& position, double speed, int frames)
{
    frames = std::max(1, frames);
    position += speed;
    if (position >= frames) {
        position = std::fmod(position, frames);
        return true;
    }
    if (position < 0) {
        position = std::fmod(position, frames) + frames;
        return true;
    }
    return false;
}

bool FrameLoop::step(int frames)
{
    bool ended = false;
    for (int k = 0; k < frames; ++k) {
        if (play_ == Play::round) {
            // The advance stands left of `||` so that it runs even once `ended` is true.
            ended = advance_round(position_, speed_, frames_) || ended;
            continue;
        }
        const int last = frames_ - 1;
        if (last < 1 || speed_ == 0) return ended;
        position_ += direction_ * std::abs(speed_);
        // Overshoot is dropped at a turn: with 4 frames, speed 1 and `turn_at` 1, positions run 1,
        // 2, 3, 2, 1, 2.
        if (direction_ > 0 && position_ >= last) {
            position_ = last;
            direction_ = -1;
            ended = true;
        } else if (direction_ < 0 && position_ <= turn_at_) {
            position_ = turn_at_;
            direction_ = 1;
            ended = true;
        }
    }
    return ended;
}

int FrameLoop::current_frame() const { return std::clamp(static_cast<int>(std::floor(position_)), 0, frames_ - 1); }

void FrameLoop::reset()
{
    position_ = 0;
    direction_ = 1;
}

} // namespace sky
