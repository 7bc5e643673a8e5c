// SPDX-License-Identifier: GPL-3.0-or-later
// The four location bitmaps (1200 x 998, pixel (x, y) over zone-map cell (x, y)) and
// the location marker.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';
import { mesh } from 'topojson-client';
import { mapWidth, mapHeight, mapCell, geoPoint } from './projection.mjs';
import { projectLine, seaCode } from './zonemap.mjs';
import { layoutText } from './font.mjs';

const require = createRequire(import.meta.url);
const W = mapWidth;
const H = mapHeight;

function lerp(a, b, t) {
    return a + (b - a) * t;
}
function mix(c1, c2, t) {
    return [lerp(c1[0], c2[0], t), lerp(c1[1], c2[1], t), lerp(c1[2], c2[2], t)];
}
function clamp01(t) {
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

class Picture {
    constructor(width, height) {
        this.width = width;
        this.height = height;
        this.rgb = new Float64Array(width * height * 3);
    }
    set(x, y, c) {
        if (x < 0 || y < 0 || x >= this.width || y >= this.height) return;
        const o = (y * this.width + x) * 3;
        this.rgb[o] = c[0];
        this.rgb[o + 1] = c[1];
        this.rgb[o + 2] = c[2];
    }
    get(x, y) {
        const o = (y * this.width + x) * 3;
        return [this.rgb[o], this.rgb[o + 1], this.rgb[o + 2]];
    }
    blend(x, y, c, alpha) {
        if (x < 0 || y < 0 || x >= this.width || y >= this.height) return;
        this.set(x, y, mix(this.get(x, y), c, alpha));
    }
    copy() {
        const p = new Picture(this.width, this.height);
        p.rgb.set(this.rgb);
        return p;
    }
    // 24-bit PNG bytes
    png() {
        const png = new PNG({ width: this.width, height: this.height, colorType: 2 });
        for (let i = 0; i < this.width * this.height; ++i) {
            for (let k = 0; k < 3; ++k) png.data[i * 4 + k] = Math.max(0, Math.min(255, Math.round(this.rgb[i * 3 + k])));
            png.data[i * 4 + 3] = 255;
        }
        return PNG.sync.write(png, { colorType: 2, deflateLevel: 9 });
    }
}

// Distance in cells (chamfer 3-4 metric / 3) from each cell to the nearest cell of the
// other kind (land or sea), capped.
function coastDistance(land) {
    const big = 1e9;
    const d = new Float64Array(W * H);
    for (let i = 0; i < W * H; ++i) {
        const x = i % W;
        const y = (i / W) | 0;
        const l = land[i];
        const edge =
            (x > 0 && land[i - 1] !== l) || (x < W - 1 && land[i + 1] !== l) ||
            (y > 0 && land[i - W] !== l) || (y < H - 1 && land[i + W] !== l);
        d[i] = edge ? 1 : big;
    }
    const pass = (xs, ys, offsets) => {
        for (const y of ys)
            for (const x of xs) {
                const i = y * W + x;
                for (const [dx, dy, w] of offsets) {
                    const nx = x + dx;
                    const ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const j = ny * W + nx;
                    if (land[j] === land[i] && d[j] + w < d[i]) d[i] = d[j] + w;
                }
            }
    };
    const range = (n) => [...Array(n).keys()];
    pass(range(W), range(H), [[-1, 0, 1], [0, -1, 1], [-1, -1, 4 / 3], [1, -1, 4 / 3]]);
    pass(range(W).reverse(), range(H).reverse(), [[1, 0, 1], [0, 1, 1], [1, 1, 4 / 3], [-1, 1, 4 / 3]]);
    return d;
}

// Vegetation tint of land from the climate of the stations: warmth (annual mean
// temperature) and summer dryness, spread between stations by inverse-distance weights.
function landTint(stations) {
    const warmth = stations.map((s) => s.seasons.reduce((a, n) => a + n.T, 0) / 4);
    const dryness = stations.map((s) => clamp01((62 - s.seasons[1].RH) / 35));
    const tundra = [196, 200, 178];
    const boreal = [134, 170, 122];
    const temperate = [160, 194, 126];
    const warm = [186, 202, 134];
    const sand = [230, 210, 164];
    const steppe = [206, 202, 150];
    return (lat, lon) => {
        let sw = 0;
        let tw = 0;
        let dw = 0;
        const c = Math.cos((lat * Math.PI) / 180);
        for (let i = 0; i < stations.length; ++i) {
            const dy = lat - stations[i].lat;
            const dx = (lon - stations[i].lon) * c;
            const w = 1 / (dx * dx + dy * dy + 0.3) ** 1.5;
            sw += w;
            tw += w * warmth[i];
            dw += w * dryness[i];
        }
        const t = tw / sw;
        const dry = dw / sw;
        let base;
        if (t < -3) base = tundra;
        else if (t < 3) base = mix(tundra, boreal, (t + 3) / 6);
        else if (t < 9) base = mix(boreal, temperate, (t - 3) / 6);
        else base = mix(temperate, warm, clamp01((t - 9) / 8));
        const arid = t > 14 ? sand : steppe;
        return mix(base, arid, clamp01(dry * 1.2));
    };
}

function drawPolyline(pts, plot) {
    for (let i = 0; i + 1 < pts.length; ++i) {
        let [x0, y0] = pts[i].map(Math.round);
        const [x1, y1] = pts[i + 1].map(Math.round);
        const dx = Math.abs(x1 - x0);
        const dy = -Math.abs(y1 - y0);
        const sx = x0 < x1 ? 1 : -1;
        const sy = y0 < y1 ? 1 : -1;
        let err = dx + dy;
        for (;;) {
            plot(x0, y0);
            if (x0 === x1 && y0 === y1) break;
            const e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
}

function countryBorders() {
    const topology = JSON.parse(readFileSync(require.resolve('world-atlas/countries-10m.json'), 'utf8'));
    const lines = mesh(topology, topology.objects.countries, (a, b) => a !== b);
    return lines.coordinates.filter((line) => line.some(([lon, lat]) => lat > 25 && lon > -40 && lon < 80));
}

// Lines of latitude and longitude every 10 degrees as map polylines.
function graticule() {
    const lines = [];
    for (let lat = 30; lat <= 80; lat += 10) {
        const pts = [];
        for (let lon = -60; lon <= 90; lon += 0.5) pts.push([lon, lat]);
        lines.push(projectLine(pts));
    }
    for (let lon = -60; lon <= 90; lon += 10) {
        const pts = [];
        for (let lat = 25; lat <= 85; lat += 0.5) pts.push([lon, lat]);
        lines.push(projectLine(pts));
    }
    return lines;
}

// The plain map: sea deepening away from the coast, land tinted by its climate with a
// light coastal rim, coastlines, country borders and a faint graticule.
export function drawPlainMap(land, stations) {
    const pic = new Picture(W, H);
    const dist = coastDistance(land);
    const tint = landTint(stations);
    const shallow = [176, 214, 236];
    const deep = [112, 162, 212];
    for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x) {
            const i = y * W + x;
            const d = dist[i];
            if (!land[i]) {
                pic.set(x, y, mix(shallow, deep, clamp01(Math.sqrt(d / 45))));
            } else {
                const [lat, lon] = geoPoint(x, y);
                const base = tint(lat, lon);
                // gentle shading: lowlands by the coast a little lighter, the interior a
                // little darker, so the land reads as rising away from the sea
                const rim = clamp01(1 - d / 6) * 0.18;
                const inland = clamp01((d - 6) / 120) * 0.1;
                pic.set(x, y, mix(mix(base, [250, 248, 236], rim), [90, 100, 70], inland));
            }
        }
    for (const line of graticule())
        drawPolyline(line, (x, y) => {
            if (x < 0 || y < 0 || x >= W || y >= H) return;
            pic.blend(x, y, [255, 255, 255], land[y * W + x] ? 0.18 : 0.3);
        });
    for (const line of countryBorders())
        drawPolyline(projectLine(line), (x, y) => {
            if (x < 0 || y < 0 || x >= W || y >= H || !land[y * W + x]) return;
            pic.blend(x, y, [150, 90, 100], 0.55);
        });
    // coastline: the land cells next to the sea
    for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x) {
            const i = y * W + x;
            if (land[i] && dist[i] === 1) pic.blend(x, y, [60, 96, 130], 0.75);
        }
    return pic;
}

// A set of soft colours for the zones, neighbours never sharing one.
const zonePalette = [
    [238, 190, 150],
    [172, 210, 150],
    [240, 222, 140],
    [160, 196, 222],
    [214, 170, 206],
    [246, 170, 160],
    [186, 220, 204],
    [222, 204, 170],
    [200, 200, 240],
];

function zoneColours(zones) {
    const neighbours = new Map();
    const link = (a, b) => {
        if (a === b || a === seaCode || b === seaCode) return;
        if (!neighbours.has(a)) neighbours.set(a, new Set());
        if (!neighbours.has(b)) neighbours.set(b, new Set());
        neighbours.get(a).add(b);
        neighbours.get(b).add(a);
    };
    const present = new Set();
    for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x) {
            const z = zones[y * W + x];
            if (z === seaCode) continue;
            present.add(z);
            if (x + 1 < W) link(z, zones[y * W + x + 1]);
            if (y + 1 < H) link(z, zones[(y + 1) * W + x]);
        }
    const order = [...present].sort((a, b) => (neighbours.get(b)?.size ?? 0) - (neighbours.get(a)?.size ?? 0) || a - b);
    const colour = new Map();
    for (const z of order) {
        const used = new Set([...(neighbours.get(z) ?? [])].map((n) => colour.get(n)));
        let k = z % zonePalette.length;
        for (let tries = 0; used.has(k) && tries < zonePalette.length; ++tries) k = (k + 1) % zonePalette.length;
        colour.set(z, k);
    }
    return colour;
}

// The climate zones over the plain map: each zone filled with its colour, zone borders
// as thin darker lines.
export function drawZoneMap(plain, land, zones) {
    const pic = plain.copy();
    const colour = zoneColours(zones);
    for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x) {
            const i = y * W + x;
            const z = zones[i];
            if (z === seaCode) continue;
            const c = zonePalette[colour.get(z)];
            const border =
                (x + 1 < W && zones[i + 1] !== z && zones[i + 1] !== seaCode) ||
                (y + 1 < H && zones[i + W] !== z && zones[i + W] !== seaCode);
            if (border) pic.set(x, y, mix(c, [70, 60, 60], 0.6));
            else pic.blend(x, y, c, 0.72);
        }
    return pic;
}

// Station markers and names. Each label goes to the first of eight places around its
// marker that overlaps nothing drawn before, or to the least crowded one.
export function drawStations(base, stations) {
    const pic = base.copy();
    const boxes = [];
    const markers = stations
        .map((s) => ({ s, cell: mapCell(s.lat, s.lon) }))
        .filter(({ cell: [x, y] }) => x >= 0 && y >= 0 && x < W && y < H);
    for (const { cell: [x, y] } of markers) boxes.push([x - 3, y - 3, x + 3, y + 3]);
    const overlap = (a, b) =>
        Math.max(0, Math.min(a[2], b[2]) - Math.max(a[0], b[0])) * Math.max(0, Math.min(a[3], b[3]) - Math.max(a[1], b[1]));
    const ordered = [...markers].sort((a, b) => b.s.noise - a.s.noise || a.s.zone - b.s.zone);
    const labels = [];
    for (const { s, cell: [mx, my] } of ordered) {
        const text = layoutText(s.name);
        const w = text.width;
        const h = 9; // rows 2..10 hold the letters; accents reach rows 0..1
        const places = [
            [mx + 5, my - 6], [mx - 5 - w, my - 6], [mx - (w >> 1), my - 14], [mx - (w >> 1), my + 4],
            [mx + 4, my - 13], [mx + 4, my + 1], [mx - 4 - w, my - 13], [mx - 4 - w, my + 1],
        ];
        let best = null;
        for (const [lx, ly] of places) {
            const box = [lx - 1, ly, lx + w + 1, ly + 2 + h];
            let score = boxes.reduce((a, b) => a + overlap(box, b), 0);
            if (box[0] < 0 || box[1] < 0 || box[2] >= W || box[3] >= H) score += 1e6;
            if (!best || score < best.score) best = { lx, ly, box, score };
            if (score === 0) break;
        }
        boxes.push(best.box);
        labels.push({ text, x: best.lx, y: best.ly });
    }
    // halo first, then letters, then markers on top
    const ink = new Uint8Array(W * H);
    for (const { text, x, y } of labels)
        for (const [px, py] of text.pixels) {
            const X = x + px;
            const Y = y + py;
            if (X >= 0 && Y >= 0 && X < W && Y < H) ink[Y * W + X] = 1;
        }
    for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x) {
            if (ink[y * W + x]) continue;
            let near = false;
            for (let dy = -1; dy <= 1 && !near; ++dy)
                for (let dx = -1; dx <= 1 && !near; ++dx) {
                    const X = x + dx;
                    const Y = y + dy;
                    near = X >= 0 && Y >= 0 && X < W && Y < H && ink[Y * W + X] === 1;
                }
            if (near) pic.blend(x, y, [255, 255, 250], 0.75);
        }
    for (let i = 0; i < W * H; ++i) if (ink[i]) pic.set(i % W, (i / W) | 0, [36, 36, 44]);
    for (const { cell: [x, y] } of markers)
        for (let dy = -2; dy <= 2; ++dy)
            for (let dx = -2; dx <= 2; ++dx) {
                if (Math.abs(dx) === 2 && Math.abs(dy) === 2) continue;
                const rim = Math.abs(dx) === 2 || Math.abs(dy) === 2;
                pic.set(x + dx, y + dy, rim ? [70, 20, 20] : [214, 40, 36]);
            }
    return pic;
}

// The marker of the chosen point, 64 x 32: picture in the left half (black where
// transparent: it is combined by OR), mask in the right half (black where the marker
// is, white elsewhere: it is combined by AND). Its tip is pixel (4, 31).
export function drawMarker() {
    const pic = new Picture(64, 32);
    const shape = [];
    const put = (x, y, c) => shape.push([x, y, c]);
    const outline = [40, 30, 30];
    const wall = [236, 226, 200];
    const roof = [196, 52, 40];
    const stem = [60, 60, 70];
    // stem from the tip up to the house
    for (let y = 17; y <= 31; ++y) {
        put(4, y, stem);
        put(5, y, stem);
    }
    put(3, 31, stem);
    // walls with outline, door and window
    for (let y = 10; y <= 18; ++y)
        for (let x = 3; x <= 21; ++x) put(x, y, x === 3 || x === 21 || y === 18 ? outline : wall);
    for (let y = 13; y <= 17; ++y) for (let x = 8; x <= 10; ++x) put(x, y, [120, 80, 50]);
    for (let y = 12; y <= 14; ++y) for (let x = 14; x <= 18; ++x) put(x, y, y === 13 || x === 16 ? outline : [150, 200, 235]);
    // chimney, then the roof over it: a triangle from (0, 10) to (24, 10) with its apex
    // at (12, 1), outlined wherever it borders the outside
    for (let y = 2; y <= 6; ++y) for (let x = 17; x <= 19; ++x) put(x, y, x === 17 || x === 19 || y === 2 ? outline : roof);
    const inRoof = (x, y) => y >= 1 && y <= 10 && Math.abs(x - 12) <= Math.round(((y - 1) * 12) / 9);
    for (let y = 1; y <= 10; ++y)
        for (let x = 0; x <= 24; ++x) {
            if (!inRoof(x, y)) continue;
            const edge = y === 10 || !inRoof(x, y - 1) || !inRoof(x - 1, y) || !inRoof(x + 1, y);
            put(x, y, edge ? outline : roof);
        }
    for (let y = 0; y < 32; ++y)
        for (let x = 0; x < 32; ++x) {
            pic.set(x, y, [0, 0, 0]);
            pic.set(32 + x, y, [255, 255, 255]);
        }
    for (const [x, y, c] of shape) {
        pic.set(x, y, c);
        pic.set(32 + x, y, [0, 0, 0]);
    }
    return pic;
}
