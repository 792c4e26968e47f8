#pragma once

// The frames the window timer and the mouse ask for, held to the screen's rate: a frame is due once
// the interval has passed since the last one drawn (by anyone), less a share of a timer tick so that
// a 10 ms timer keeps a 60 Hz screen fed. The blocking animation loops draw unpaced: their frame count
// is the panel's own speed.
struct TFramePacer {
    // Seconds between frames; 0 draws at every request.
    double Interval = 0;
    // The scene clock of the last frame drawn, in days.
    double LastFrame = -1;

    bool Due(double now) const;
    void Drawn(double now) { LastFrame = now; }
};

// The interval for a screen of this refresh rate (Hz): at most 60 frames a second where it reports none.
double FrameIntervalFor(double refreshRate);
