#pragma once

// What a scatter reports while it runs. Both are called on the thread that
// runs the scatter, between steps of a few milliseconds each.
class ScatterProgress {
public:
    virtual ~ScatterProgress() = default;
    // The fraction done, 0..1, rising.
    virtual void update(double fraction) = 0;
    // True to stop: the scatter then answers Cancelled and no cardels.
    virtual bool cancelled() = 0;
};
