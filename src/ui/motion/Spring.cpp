/*
 * Solves the damped spring equation once, in the constructor, and afterwards only evaluates that
 * solution. The start value and velocity become two coefficients, and what the second one means
 * depends on the damping branch. The constructor, displacement, rate and settleTime must therefore
 * all split the damping range at the same limits.
 */
#include "ui/motion/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// Close enough to 1 that the critically damped form is the accurate one.
constexpr double kCriticalBand = 1e-6;

} // namespace

// A response of 0 is raised to 1e-6 s to avoid a division by zero, and negative damping becomes 0,
// since it would make the motion grow.
SpringMotion::SpringMotion(Spring spring, double from, double velocity, double target)
    : target_(target)
    , omega_(2 * std::numbers::pi / std::max(spring.response, 1e-6))
    , zeta_(std::max(spring.damping, 0.0))
    , a_(from - target)
{
    if (zeta_ < 1 - kCriticalBand) {
        const double damped = omega_ * std::sqrt(1 - zeta_ * zeta_);
        // Makes rate(0) equal the given velocity. With a = -1, omega = 10, zeta = 0.6 and no
        // speed, damped is 8 and b is -6 / 8 = -0.75.
        b_ = (velocity + zeta_ * omega_ * a_) / damped;
    } else if (zeta_ <= 1 + kCriticalBand) {
        b_ = velocity + omega_ * a_;
    } else {
        // Two real roots r1 > r2: x = c1 e^(r1 t) + c2 e^(r2 t), with c1 + c2 = a.
        const double root = omega_ * std::sqrt(zeta_ * zeta_ - 1);
        const double r1 = -zeta_ * omega_ + root;
        const double r2 = -zeta_ * omega_ - root;
        b_ = (velocity - r1 * a_) / (r2 - r1); // c2; c1 = a - c2
    }
}

double SpringMotion::displacement(double t) const
{
    if (zeta_ < 1 - kCriticalBand) {
        const double damped = omega_ * std::sqrt(1 - zeta_ * zeta_);
        return std::exp(-zeta_ * omega_ * t) * (a_ * std::cos(damped * t) + b_ * std::sin(damped * t));
    }
    if (zeta_ <= 1 + kCriticalBand)
        return (a_ + b_ * t) * std::exp(-omega_ * t);
    const double root = omega_ * std::sqrt(zeta_ * zeta_ - 1);
    const double r1 = -zeta_ * omega_ + root;
    const double r2 = -zeta_ * omega_ - root;
    return (a_ - b_) * std::exp(r1 * t) + b_ * std::exp(r2 * t);
}

double SpringMotion::rate(double t) const
{
    if (zeta_ < 1 - kCriticalBand) {
        const double decay = zeta_ * omega_;
        const double damped = omega_ * std::sqrt(1 - zeta_ * zeta_);
        const double c = std::cos(damped * t);
        const double s = std::sin(damped * t);
        return std::exp(-decay * t) * ((b_ * damped - a_ * decay) * c - (a_ * damped + b_ * decay) * s);
    }
    if (zeta_ <= 1 + kCriticalBand)
        return (b_ - omega_ * (a_ + b_ * t)) * std::exp(-omega_ * t);
    const double root = omega_ * std::sqrt(zeta_ * zeta_ - 1);
    const double r1 = -zeta_ * omega_ + root;
    const double r2 = -zeta_ * omega_ - root;
    return (a_ - b_) * r1 * std::exp(r1 * t) + b_ * r2 * std::exp(r2 * t);
}

double SpringMotion::value(double elapsed) const
{
    return target_ + displacement(std::max(elapsed, 0.0));
}

double SpringMotion::velocity(double elapsed) const
{
    // Before the start this gives the initial velocity, not zero.
    return rate(std::max(elapsed, 0.0));
}

double SpringMotion::settleTime(double tolerance) const
{
    // The envelope bounds both the displacement and, scaled by omega, the velocity.
    double amplitude;
    double decay;
    if (zeta_ < 1 - kCriticalBand) {
        amplitude = std::abs(a_) + std::abs(b_);
        decay = zeta_ * omega_;
    } else if (zeta_ <= 1 + kCriticalBand) {
        // (|a| + |b| t) e^(-w t) <= (|a| + |b| / (w/2)) e^(-w t / 2)
        amplitude = std::abs(a_) + 2 * std::abs(b_) / omega_;
        decay = omega_ / 2;
    } else {
        amplitude = std::abs(a_ - b_) + std::abs(b_);
        // The slower of the two roots, which outlasts the other.
        decay = zeta_ * omega_ - omega_ * std::sqrt(zeta_ * zeta_ - 1);
    }
    amplitude *= std::max(1.0, omega_ * 1.5);
    // Without decay the envelope never shrinks, so 1e9 seconds stands for never.
    if (amplitude <= tolerance || decay <= 0)
        return decay <= 0 && amplitude > tolerance ? 1e9 : 0;
    // Solves amplitude * e^(-decay t) = tolerance: 10, 0.01 and a decay of 5 give ln(1000) / 5,
    // about 1.38 s.
    return std::log(amplitude / tolerance) / decay;
}

} // namespace ui
