// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the station table and the seasonal normals (plain CSV, '#' starts a comment line).
import { readFileSync } from 'node:fs';

export const seasonNames = ['spring', 'summer', 'autumn', 'winter'];

function readCsv(path) {
    const lines = readFileSync(path, 'utf8')
        .split('\n')
        .map((l) => l.trim())
        .filter((l) => l !== '' && !l.startsWith('#'));
    const header = lines[0].split(',');
    return lines.slice(1).map((line, i) => {
        const cells = line.split(',');
        if (cells.length !== header.length)
            throw new Error(`${path}: row ${i + 1} has ${cells.length} cells, expected ${header.length}`);
        return Object.fromEntries(header.map((h, k) => [h, cells[k]]));
    });
}

function number(row, key, path) {
    const v = Number(row[key]);
    if (!Number.isFinite(v)) throw new Error(`${path}: ${key} of zone ${row.zone} is not a number`);
    return v;
}

// Stations sorted by zone code, each with its four seasons of normals.
export function readStations(stationsPath, normalsPath) {
    const stations = readCsv(stationsPath).map((r) => ({
        zone: number(r, 'zone', stationsPath),
        name: r.name,
        country: r.country,
        lat: number(r, 'lat', stationsPath),
        lon: number(r, 'lon', stationsPath),
        elev: number(r, 'elev', stationsPath),
        noise: number(r, 'noise', stationsPath),
        ddV: number(r, 'ddV', stationsPath),
        source: r.source,
        seasons: [null, null, null, null],
    }));
    const byZone = new Map();
    for (const s of stations) {
        if (!Number.isInteger(s.zone) || s.zone < 0 || s.zone > 254)
            throw new Error(`zone code ${s.zone} outside 0..254`);
        if (byZone.has(s.zone)) throw new Error(`zone ${s.zone} used twice`);
        byZone.set(s.zone, s);
    }
    for (const r of readCsv(normalsPath)) {
        const s = byZone.get(Number(r.zone));
        if (!s) throw new Error(`${normalsPath}: zone ${r.zone} has no station`);
        const k = seasonNames.indexOf(r.season);
        if (k < 0) throw new Error(`${normalsPath}: unknown season ${r.season}`);
        const n = {};
        for (const key of ['T', 'dT', 'RH', 'V', 'dir', 'sun', 'ghi']) n[key] = number(r, key, normalsPath);
        s.seasons[k] = n;
    }
    for (const s of stations)
        if (s.seasons.some((x) => x === null)) throw new Error(`zone ${s.zone} lacks a season`);
    return stations.sort((a, b) => a.zone - b.zone);
}
