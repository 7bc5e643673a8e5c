// SPDX-License-Identifier: GPL-3.0-or-later
// Climate records from seasonal normals: day types A (clear), B (typical) and C
// (overcast), the 14-day sequence, and the solar values R and E.
//
// Method (tools/README.md gives it in words):
// - relative sunshine s = sunshine hours / mean astronomical day length of the season;
// - day-type counts of the 14 days: A = round(14 s^2), C = round(14 (1 - s)^2), B the rest;
// - each day type has its own relative sunshine: A max(0.9, s), C min(0.05, s);
// - A and C values follow from their sunshine by fixed linear rules; B is then set so
//   that the sequence-weighted mean of the 14 days equals the seasonal normal.

const degree = Math.PI / 180;
const solarConstant = 1367; // W/m2
const groundReflectance = 0.2;
const luminousEfficacy = 110; // lm/W of global irradiance

// First and last day of year (1..365) of each season: MAM, JJA, SON, DJF.
export const seasonDays = [
    { first: 60, count: 92 },
    { first: 152, count: 92 },
    { first: 244, count: 91 },
    { first: 335, count: 90 },
];

export const valueRanges = {
    R: [5, 150],
    T: [-20, 40],
    dT: [0, 30],
    Hrel: [10, 100],
    Vspeed: [0, 20],
    dV: [0, 359],
    ddV: [0, 5],
    E: [0, 120000],
    L: [10, 110],
};

function clamp(v, lo, hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

function daysOf(season) {
    const { first, count } = seasonDays[season];
    const days = [];
    for (let i = 0; i < count; ++i) days.push(((first - 1 + i) % 365) + 1);
    return days;
}

// Sun of one day at latitude phi (radians): sunset hour angle, day length (h) and the
// extraterrestrial irradiation on a horizontal surface (Wh/m2).
function solarDay(phi, n) {
    const delta = 23.45 * degree * Math.sin((2 * Math.PI * (284 + n)) / 365);
    const e0 = 1 + 0.033 * Math.cos((2 * Math.PI * n) / 365);
    const x = -Math.tan(phi) * Math.tan(delta);
    const ws = x <= -1 ? Math.PI : x >= 1 ? 0 : Math.acos(x);
    const h0 =
        ((24 / Math.PI) * solarConstant * e0 *
            (Math.cos(phi) * Math.cos(delta) * Math.sin(ws) + ws * Math.sin(phi) * Math.sin(delta)));
    return { delta, ws, dayLength: (24 * ws) / Math.PI, h0: Math.max(0, h0) };
}

// Daily diffuse fraction from the daily clearness index (Erbs, Klein and Duffie 1982).
function diffuseFraction(kt, ws) {
    if (ws <= 81.4 * degree) {
        if (kt < 0.715) return 1 - 0.2727 * kt + 2.4495 * kt ** 2 - 11.9514 * kt ** 3 + 9.3879 * kt ** 4;
        return 0.143;
    }
    if (kt < 0.722) return 1 + 0.2832 * kt - 2.5557 * kt ** 2 + 0.8448 * kt ** 3;
    return 0.175;
}

// Ratio of the daily beam irradiation on a vertical south wall to that on the
// horizontal (Klein 1977, slope 90 degrees).
function beamRatioSouthWall(phi, day) {
    const { delta, ws } = day;
    const denominator = Math.cos(phi) * Math.cos(delta) * Math.sin(ws) + ws * Math.sin(phi) * Math.sin(delta);
    if (denominator <= 0) return 0;
    const c = Math.tan(delta) / Math.tan(phi);
    const wsWall = Math.min(ws, c >= 1 ? 0 : c <= -1 ? Math.PI : Math.acos(c));
    const numerator = Math.sin(phi) * Math.cos(delta) * Math.sin(wsWall) - wsWall * Math.cos(phi) * Math.sin(delta);
    return Math.max(0, numerator) / denominator;
}

// Solar facts of one season at a latitude (degrees).
export function seasonSun(lat, season) {
    const phi = lat * degree;
    const days = daysOf(season).map((n) => solarDay(phi, n));
    const meanH0 = days.reduce((a, d) => a + d.h0, 0) / days.length;
    const meanDayLength = days.reduce((a, d) => a + d.dayLength, 0) / days.length;
    // 24-hour mean irradiance on a vertical south wall, W/m2, for a season of constant
    // daily clearness index kt (isotropic sky, ground reflectance 0.2).
    const southWall = (kt) => {
        let sum = 0;
        for (const d of days) {
            if (d.h0 <= 0) continue;
            const h = kt * d.h0;
            const kd = diffuseFraction(kt, d.ws);
            sum += h * ((1 - kd) * beamRatioSouthWall(phi, d) + 0.5 * kd + 0.5 * groundReflectance);
        }
        return sum / days.length / 24;
    };
    return { meanH0, meanDayLength, southWall };
}

// Counts of A, B and C days among 14 for a relative sunshine s.
export function dayTypeCounts(s) {
    let a = Math.round(14 * s * s);
    let c = Math.round(14 * (1 - s) * (1 - s));
    // a typical day always takes part, so the B values are part of the season's mean
    if (a + c > 13) {
        if (a >= c) a = 13 - c;
        else c = 13 - a;
    }
    return { a, b: 14 - a - c, c };
}

// The 14 letters: B days split into four gaps around two spells of A and two of C.
export function sequenceFor(counts) {
    const spells = (n) => [Math.ceil(n / 2), Math.floor(n / 2)];
    const [a0, a1] = spells(counts.a);
    const [c0, c1] = spells(counts.c);
    const gaps = [0, 1, 2, 3].map((i) => Math.floor(counts.b / 4) + (i < counts.b % 4 ? 1 : 0));
    const run = (letter, n) => letter.repeat(n);
    return (
        run('B', gaps[0]) + run('A', a0) + run('B', gaps[1]) + run('C', c0) +
        run('B', gaps[2]) + run('A', a1) + run('B', gaps[3]) + run('C', c1)
    );
}

const temperatureShift = [2.0, 3.0, 1.0, -2.0]; // K per unit of relative sunshine, by season

function roundTo(v, step) {
    return Math.round(v / step) * step;
}

// The three day types of one season of a station.
export function seasonDayTypes(station, season) {
    const n = station.seasons[season];
    const sun = seasonSun(station.lat, season);
    const s = sun.meanDayLength < 0.5 ? 0 : clamp(n.sun / sun.meanDayLength, 0, 0.95);
    const counts = dayTypeCounts(s);
    const w = { A: counts.a / 14, B: counts.b / 14, C: counts.c / 14 };
    const sA = Math.max(0.9, s);
    const sC = Math.min(0.05, s);
    const sB = clamp((14 * s - counts.a * sA - counts.c * sC) / counts.b, sC, sA);
    const sk = { A: sA, B: sB, C: sC };

    // A and C from their rule; B so that the weighted mean is the normal.
    const split = (mean, rule, [lo, hi]) => {
        const A = clamp(rule(sA), lo, hi);
        const C = clamp(rule(sC), lo, hi);
        const B = clamp((mean - w.A * A - w.C * C) / w.B, lo, hi);
        return { A, B, C };
    };
    const T = split(n.T, (x) => n.T + temperatureShift[season] * (x - s), valueRanges.T);
    const dT = split(n.dT, (x) => (n.dT * (0.6 + x)) / (0.6 + s), valueRanges.dT);
    const RH = split(n.RH, (x) => n.RH - 20 * (x - s), valueRanges.Hrel);
    const V = split(n.V, (x) => n.V * (1 - 0.5 * (x - s)), valueRanges.Vspeed);
    // global horizontal irradiation by Angstrom-Prescott (a = 0.25, b = 0.5) around the normal
    const ghi = n.ghi * 1000; // Wh/m2 per day
    const maxH = 0.78 * sun.meanH0;
    const H = split(ghi, (x) => (ghi * (0.25 + 0.5 * x)) / (0.25 + 0.5 * s), [0, maxH]);

    const types = {};
    for (const k of ['A', 'B', 'C']) {
        const kt = sun.meanH0 > 0 ? H[k] / sun.meanH0 : 0;
        const R = clamp(sun.southWall(kt), ...valueRanges.R);
        // guard: a season without daylight would divide by zero; its illuminance is 0 then
        const E = sun.meanDayLength >= 2 ? (luminousEfficacy * H[k]) / sun.meanDayLength : 0;
        const ddV = clamp(station.ddV + (k === 'A' ? 0.5 : k === 'C' ? -0.5 : 0), ...valueRanges.ddV);
        types[k] = {
            R: roundTo(R, 1),
            T: roundTo(T[k], 0.1),
            dT: roundTo(dT[k], 0.1),
            Hrel: roundTo(RH[k], 1),
            Vspeed: roundTo(V[k], 0.1),
            dV: clamp(Math.round(n.dir) % 360, ...valueRanges.dV),
            ddV: roundTo(ddV, 0.1),
            E: roundTo(clamp(E, ...valueRanges.E), 10),
            L: station.noise,
            sunshine: sk[k],
            ghi: H[k],
        };
    }
    return { counts, sequence: sequenceFor(counts), relativeSunshine: s, types };
}
