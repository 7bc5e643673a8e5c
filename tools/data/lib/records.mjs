// SPDX-License-Identifier: GPL-3.0-or-later
// The climate database file: 256 records of 1040 bytes, little-endian.
import { seasonDayTypes } from './climate.mjs';

export const recordSize = 1040;
export const recordCount = 256;
const seasonOffset = 528;
const seasonSize = 128;
const durations = [92, 92, 91, 90];
const valueOrder = ['R', 'T', 'dT', 'Hrel', 'Vspeed', 'dV', 'ddV', 'E', 'L'];

// Windows-1252 bytes of a Latin-1 text; other characters become '?'.
export function windows1252(text) {
    return Buffer.from([...text].map((ch) => (ch.codePointAt(0) <= 0xff ? ch.codePointAt(0) : 0x3f)));
}

function writeText(buf, offset, width, text) {
    const bytes = windows1252(text);
    if (bytes.length >= width) throw new Error(`text too long: ${text}`);
    bytes.copy(buf, offset);
    buf[offset + bytes.length] = 0;
}

// The program's built-in defaults: "UNUSED", zeros, 91-day seasons "ABCABCABCABCAB".
function writeDefaults(buf, base) {
    writeText(buf, base + 8, 255, 'UNUSED');
    writeText(buf, base + 263, 255, 'UNUSED');
    for (let s = 0; s < 4; ++s) {
        const o = base + seasonOffset + seasonSize * s;
        buf.writeFloatLE(91, o + 108);
        writeText(buf, o + 112, 16, 'ABCABCABCABCAB');
    }
}

export function buildDatabase(stations) {
    const buf = Buffer.alloc(recordSize * recordCount);
    for (let i = 0; i < recordCount; ++i) writeDefaults(buf, i * recordSize);
    const summary = [];
    for (const st of stations) {
        const base = st.zone * recordSize;
        buf.fill(0, base, base + recordSize);
        buf.writeInt32LE(st.zone, base + 4); // the record's own zone code
        writeText(buf, base + 8, 255, st.name);
        writeText(buf, base + 263, 255, st.country);
        // site heights are kept at 0 or above by the program, so a station below sea level
        // counts as sea level
        buf.writeFloatLE(Math.max(0, st.elev), base + 520);
        const seasons = [];
        for (let s = 0; s < 4; ++s) {
            const o = base + seasonOffset + seasonSize * s;
            const d = seasonDayTypes(st, s);
            ['A', 'B', 'C'].forEach((k, t) => {
                valueOrder.forEach((v, i) => buf.writeFloatLE(d.types[k][v], o + 36 * t + 4 * i));
            });
            buf.writeFloatLE(durations[s], o + 108);
            writeText(buf, o + 112, 16, d.sequence);
            seasons.push(d);
        }
        summary.push({ station: st, seasons });
    }
    return { buffer: buf, summary };
}
