// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One harmonic of a 14-day period: re is the cosine coefficient, im the sine
// coefficient. The arithmetic is single precision throughout, as the thermal
// solver's results depend on it.
struct Harmonic {
    float re;
    float im;
};
static_assert(sizeof(Harmonic) == 8);

inline Harmonic fromReal(float x) {
    return {x, 0.0f};
}
inline Harmonic fromImag(float y) {
    return {0.0f, y};
}
inline Harmonic add(Harmonic a, Harmonic b) {
    return {a.re + b.re, a.im + b.im};
}
inline Harmonic sub(Harmonic a, Harmonic b) {
    return {a.re - b.re, a.im - b.im};
}

inline Harmonic mul(Harmonic a, Harmonic b) {
    float re = a.re * b.re - a.im * b.im;
    float im = a.re * b.im + a.im * b.re;
    return {re, im};
}

// No guard: a zero divisor gives infinities or NaN; callers guard their divisors.
inline Harmonic div(Harmonic a, Harmonic b) {
    float d = b.re * b.re + b.im * b.im;
    float re = (a.re * b.re + a.im * b.im) / d;
    float im = (a.im * b.re - a.re * b.im) / d;
    return {re, im};
}
