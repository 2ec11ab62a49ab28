#pragma once

namespace sl {

// Real time turned into whole simulation steps of one fixed length. What is left of a step
// carries over to the next pass. A frame is shown once no whole step is owed; when real time
// runs ahead (a slow frame, a stall, a load), at most `maxSteps` steps are taken before a frame
// is shown and the rest of the debt is let go, so the game slows down instead of taking ever
// more steps per frame.
class FrameSteps {
public:
    FrameSteps(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

    struct Pass {
        int steps = 0;         // to take now
        bool present = false;  // then show a frame
    };
    // `elapsed` seconds of real time since the last pass; at most `most` steps are taken now.
    Pass Advance(double elapsed, int most);
    // Lets go of the time owed: real time that passed while the game was away (minimised)
    // is not played back.
    void Discard() { owed_ = 0; }
    double Owed() const { return owed_; }

private:
    double step_;
    int maxSteps_;
    double owed_ = 0;      // seconds of simulation not yet stepped
    int unpresented_ = 0;  // steps since the last shown frame
};

}  // namespace sl
