#pragma once
// The breathing exercise: twelve cycles of 4 s breathing in, 4 s holding and 6 s breathing
// out. Concentric discs fill while breathing in and empty while breathing out, a large
// number counts the seconds of the phase, and each cycle shows a weather picture and tints
// the backdrop, from a thunderstorm on dark blue to clear sky on white. After the twelfth
// cycle the screen shows "Complete" and 10 s later enters itself again. Nothing is stored.
//
// Phases and their events are counted in frames; the motions run in seconds.

#include "app/core/app_widget.h"
#include "platform/types.h"

#include <array>
#include <random>

namespace sky::app {

// One cycle's look: the backdrop tint and the weather picture.
struct BreathingCycle {
    Color tint;
    const char* picture;
};

class BreathingController final : public AppWidget {
  public:
    static constexpr int kCycles = 12; // cycles 0..11; cycle 12 is "Complete"
    static constexpr std::array<int, 3> kPhaseFrames{4 * kFrameRate, 4 * kFrameRate, 6 * kFrameRate};
    static constexpr int kRestartFrames = 10 * kFrameRate; // "Complete" stays this long
    static constexpr int kBeginDelayFrames = 10;           // from a release on Begin to the start
    static constexpr int kRainCycles = 6;                  // raindrops fall in cycles 0..5
    static constexpr int kRainEveryFrames = 5;
    static constexpr int kSunnyFromCycle = 8;
    static constexpr double kDiscsBelow = 1200;  // px from the top to the discs' centre, without:
    static constexpr double kDiscsOffset = 180;  // the controller's vertical offset
    static constexpr double kPictureAbove = 930; // px from the discs' centre up to the picture's
    static constexpr double kPictureScale = 2.5;
    static constexpr double kPictureSeconds = 7; // forward, then as long back
    static constexpr double kOuterRadius = 270;
    static constexpr std::array<double, 4> kInnerRadius{229.5, 189, 148.5, 108}; // 0.85 .. 0.4 of 270
    static constexpr std::array<Color, 5> kDiscColour{Color{94, 161, 190}, Color{123, 180, 203}, Color{155, 199, 215},
                                                      Color{186, 218, 229}, Color{221, 235, 243}};
    static constexpr const char* kSunnyImage = "spr_breathing_sunny_bg";
    static constexpr const char* kCheckImage = "spr_breathing_check";
    static constexpr const char* kPhaseText[3] = {"Breathe in...", "Hold...", "Breathe out..."};
    static constexpr const char* kCompleteText = "Complete";

    // Frame timers. One set by another's firing counts from the next frame only when its
    // index is lower, so the chain start -> discs -> texts runs down the indices.
    static constexpr int kPictureBack = 0; // the picture runs back to its first frame
    static constexpr int kBackdrop = 1;    // the backdrop starts towards cycle 0's tint
    static constexpr int kTextsIn = 2;
    static constexpr int kDiscsIn = 3;
    static constexpr int kStart = 4; // Begin takes effect

    // The look of cycle 0..12 (12: complete).
    static const BreathingCycle& cycle_look(int cycle);

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // The phase and its seconds counted ("Breathe in, 3 seconds") while they are shown.
    bool describe(Accessible& out) const override;

    // A release on Begin: the exercise starts (or starts over) 10 frames from now.
    void begin();
    // The seconds count shown for the phase: 1 on its first frame.
    int seconds_shown() const;
    bool complete() const { return cycle >= kCycles; }

    int started = 0;   // 1 once Begin has taken effect
    int restarted = 0; // 1 once the automatic restart has been asked for
    double picture_scale = 0, disc_scale = 0, text_scale = 0;
    double bg_yy = 0;       // the lower panel's offset below the screen's middle, px
    double sunny_frame = 0; // grows by half a frame every frame
    int phase_timer = 0;    // frames into the current phase
    int cycle = 0;          // 0..12
    int phase = 0;          // 0 breathe in, 1 hold, 2 breathe out
    double picture_frame = 0;
    std::array<double, 4> disc_radius{}; // the inner discs' current radii, largest first

  private:
    void start();
    void start_picture();
    void set_now(double& value, double target);
    void advance_phase();
    void discs_follow_phase();
    void rain();

    std::minstd_rand random_{20260615}; // the same rain on every run
};

// The opening choreography, run by the controller on itself, and the one of an exercise
// starting over (the controller back in place, the Begin button sliding out).
void roomtransition_breathing_open(BreathingController& ctl);
void roomtransition_breathing_open_reset(BreathingController& ctl);
void roomtransition_breathing_close(Runtime& rt, ScreenId target);

} // namespace sky::app
