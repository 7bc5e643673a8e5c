// SPDX-License-Identifier: GPL-3.0-or-later
// The location map's conic projection: pole at map point (710, -424), 25.5 cells per
// degree of latitude, 63.65561103072276 degrees of longitude per radian of map angle.
// The forward direction is the program's latitudeAt/longitudeAt without their clamps.

export const mapWidth = 1200;
export const mapHeight = 998;
const poleX = 710;
const poleY = -424;
const cellsPerDegree = 25.5;
const degreesPerRadian = 63.65561103072276;

export function mapPoint(lat, lon) {
    const r = (90 - lat) * cellsPerDegree;
    const a = (lon - 20) / degreesPerRadian;
    return [poleX + r * Math.sin(a), poleY + r * Math.cos(a)];
}

export function geoPoint(x, y) {
    const dx = x - poleX;
    const dy = y - poleY;
    const r = Math.sqrt(dx * dx + dy * dy);
    return [90 - r * 0.0392156862745098, 20 + Math.asin(dx / r) * degreesPerRadian];
}

// The cell whose integer coordinates lie nearest to the point: the program reads
// latitude and longitude at integer cell coordinates.
export function mapCell(lat, lon) {
    const [x, y] = mapPoint(lat, lon);
    return [Math.round(x), Math.round(y)];
}
