#pragma once

namespace ui {

// A damped spring given the way designers give it: `response` is the period of
// the undamped oscillation in seconds, `damping` the damping ratio (1 critical,
// below 1 it overshoots).
struct Spring {
    double response = 0.5;
    double damping = 1.0;

    // The "duration and bounce" form: a bounce of 0.3 is a damping ratio of 0.7.
    static Spring withBounce(double duration, double bounce) { return { duration, 1.0 - bounce }; }
};

// One run of a spring from a value and a velocity towards a target, solved in
// closed form so that any moment is exact and repeatable.
class SpringMotion {
public:
    SpringMotion(Spring spring, double from, double velocity, double target);

    double value(double elapsed) const;
    double velocity(double elapsed) const;
    // From this time on the motion stays within `tolerance` of the target.
    double settleTime(double tolerance) const;

private:
    // Displacement from the target and its rate of change.
    double displacement(double elapsed) const;
    double rate(double elapsed) const;

    double target_;
    double omega_; // undamped angular frequency
    double zeta_;
    double a_; // initial displacement
    double b_; // second coefficient of the solution
};

} // namespace ui
