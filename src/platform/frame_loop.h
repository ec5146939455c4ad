#pragma once
// A picture's place in its loop of frames, moved on at a speed in frames per frame run:
// what a widget's looping picture (its image_index and image_speed) does, as a value of its
// own, so that whatever steps it (the runtime, a widget, a test) steps it the same way.
//
// Played round, it wraps at either end (a negative speed plays it backwards). Played back
// and forth, it runs forward to the last frame once, then between the last frame and
// `turn_at` (frame 1 keeps frame 0, the still picture, for the start alone).

namespace sky {

class FrameLoop {
  public:
    enum class Play { round, back_and_forth };

    FrameLoop() = default;
    FrameLoop(int frames, double speed, Play play = Play::round, int turn_at = 1);

    // Moves on by `frames` frames run; true when it went past an end (round) or turned
    // (back and forth) on the way.
    bool step(int frames = 1);
    // The frame shown now, and the fractional place it is drawn from.
    int current_frame() const;
    double position() const { return position_; }
    // Back to frame 0, going forward.
    void reset();

    int frames() const { return frames_; }
    double speed() const { return speed_; }

    // One step of a loop played round: `position` moved on by `speed` and wrapped into
    // [0, frames); true when it wrapped.
    static bool advance_round(double& position, double speed, int frames);

  private:
    int frames_ = 1;
    double speed_ = 0;
    Play play_ = Play::round;
    int turn_at_ = 1;
    double position_ = 0;
    double direction_ = 1;
};

} // namespace sky
