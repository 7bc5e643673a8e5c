// SPDX-License-Identifier: GPL-3.0-or-later
// Land and sea of the location map and the climate zone of every land cell.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { feature } from 'topojson-client';
import { mapWidth, mapHeight, mapPoint, geoPoint, mapCell } from './projection.mjs';

export const seaCode = 255;
const require = createRequire(import.meta.url);

// Rings of a topojson object as arrays of [lon, lat].
export function loadRings(file, objectName) {
    const topology = JSON.parse(readFileSync(require.resolve(`world-atlas/${file}`), 'utf8'));
    const geo = feature(topology, topology.objects[objectName]);
    const rings = [];
    const addGeometry = (g) => {
        if (!g) return;
        if (g.type === 'Polygon') rings.push(...g.coordinates);
        else if (g.type === 'MultiPolygon') for (const p of g.coordinates) rings.push(...p);
        else if (g.type === 'GeometryCollection') g.geometries.forEach(addGeometry);
    };
    if (geo.type === 'FeatureCollection') geo.features.forEach((f) => addGeometry(f.geometry));
    else addGeometry(geo.geometry);
    return rings;
}

// A line in longitude and latitude as map points, long steps cut into pieces of at
// most 0.25 degrees so that the curved image of a step stays close to its chord.
// Longitudes are unwrapped along the line, so a ring that crosses the 180th meridian
// (Afro-Eurasia at Chukotka) keeps going east instead of jumping round the whole map,
// and then moved by whole turns so that its middle longitude lies within -180..180.
export function projectLine(points) {
    const lons = [];
    let shift = 0;
    for (let i = 0; i < points.length; ++i) {
        let lon = points[i][0] + shift;
        if (i > 0 && lon - lons[i - 1] > 180) shift -= 360;
        else if (i > 0 && lon - lons[i - 1] < -180) shift += 360;
        lons.push(points[i][0] + shift);
    }
    const sorted = [...lons].sort((a, b) => a - b);
    const turn = 360 * Math.round(sorted[sorted.length >> 1] / 360);
    const out = [];
    for (let i = 0; i < points.length; ++i) {
        const lon = lons[i] - turn;
        const lat = points[i][1];
        if (i > 0) {
            const plon = lons[i - 1] - turn;
            const plat = points[i - 1][1];
            const steps = Math.ceil(Math.max(Math.abs(lon - plon), Math.abs(lat - plat)) / 0.25);
            for (let k = 1; k < steps; ++k) {
                const t = k / steps;
                out.push(mapPoint(plat + (lat - plat) * t, plon + (lon - plon) * t));
            }
        }
        out.push(mapPoint(lat, lon));
    }
    return out;
}

// A ring that stays far from the map (the Americas, Australia, ...) is left out: it
// cannot cover a cell.
function nearTheMap(ring) {
    return ring.some(([lon, lat]) => lat > 20 && lon > -80 && lon < 110);
}

// Sample offsets within a cell, in cells, around its integer coordinates.
const subSamples = [-1 / 3, 0, 1 / 3];
// A cell is land when at least two of its 3 x 3 samples are: a coastal cell that is
// a quarter land counts as land, so a coastal city does not fall into the sea.
const landSamples = 2;

// 1 for land, 0 for sea, row-major (index y * 1200 + x). Around the integer coordinates
// of each cell (the point at which the program reads latitude and longitude), 3 x 3
// points are tested against the land polygons (even-odd rule on scan lines).
export function rasteriseLand(rings) {
    const rows = mapHeight * subSamples.length;
    const rowY = (r) => Math.floor(r / subSamples.length) + subSamples[r % subSamples.length];
    const crossings = Array.from({ length: rows }, () => []);
    for (const ring of rings) {
        if (!nearTheMap(ring)) continue;
        const pts = projectLine(ring);
        for (let i = 0; i < pts.length; ++i) {
            const [x1, y1] = pts[i];
            const [x2, y2] = pts[(i + 1) % pts.length];
            if (y1 === y2) continue;
            const ylo = Math.min(y1, y2);
            const yhi = Math.max(y1, y2);
            // sample rows r with ylo <= rowY(r) < yhi
            const first = Math.max(0, Math.floor((ylo + 1 / 3) * 3) - 2);
            const last = Math.min(rows - 1, Math.ceil((yhi + 1 / 3) * 3) + 2);
            for (let r = first; r <= last; ++r) {
                const y = rowY(r);
                if (y < ylo || y >= yhi) continue;
                crossings[r].push(x1 + ((y - y1) * (x2 - x1)) / (y2 - y1));
            }
        }
    }
    const count = new Uint8Array(mapWidth * mapHeight);
    for (let r = 0; r < rows; ++r) {
        const y = Math.floor(r / subSamples.length);
        const xs = crossings[r].sort((a, b) => a - b);
        for (let i = 0; i + 1 < xs.length; i += 2)
            for (const dx of subSamples) {
                // cells x whose sample x + dx lies in [xs[i], xs[i + 1])
                const from = Math.max(0, Math.ceil(xs[i] - dx));
                const to = Math.min(mapWidth - 1, Math.ceil(xs[i + 1] - dx) - 1);
                for (let x = from; x <= to; ++x) count[y * mapWidth + x] += 1;
            }
    }
    return count.map((c) => (c >= landSamples ? 1 : 0));
}

// Zone codes, row-major: sea 255, land the zone of the nearest station by great-circle
// distance. Each station's own cell is land of its zone, also where the coastline of
// the land polygons passes just inland of it.
export function assignZones(land, stations) {
    const unit = (lat, lon) => {
        const p = (lat * Math.PI) / 180;
        const l = (lon * Math.PI) / 180;
        return [Math.cos(p) * Math.cos(l), Math.cos(p) * Math.sin(l), Math.sin(p)];
    };
    const sx = new Float64Array(stations.length);
    const sy = new Float64Array(stations.length);
    const sz = new Float64Array(stations.length);
    stations.forEach((s, i) => ([sx[i], sy[i], sz[i]] = unit(s.lat, s.lon)));
    const zones = new Uint8Array(mapWidth * mapHeight).fill(seaCode);
    for (const s of stations) {
        const [x, y] = mapCell(s.lat, s.lon);
        if (x >= 0 && x < mapWidth && y >= 0 && y < mapHeight) land[y * mapWidth + x] = 1;
    }
    for (let y = 0; y < mapHeight; ++y) {
        for (let x = 0; x < mapWidth; ++x) {
            if (!land[y * mapWidth + x]) continue;
            const [lat, lon] = geoPoint(x, y);
            const [ux, uy, uz] = unit(lat, lon);
            let best = -2;
            let zone = 0;
            for (let i = 0; i < stations.length; ++i) {
                const d = ux * sx[i] + uy * sy[i] + uz * sz[i];
                if (d > best) {
                    best = d;
                    zone = stations[i].zone;
                }
            }
            zones[y * mapWidth + x] = zone;
        }
    }
    return zones;
}
