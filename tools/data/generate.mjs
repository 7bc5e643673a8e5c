// SPDX-License-Identifier: GPL-3.0-or-later
// Regenerates the zone map, the climate database and the location bitmaps from the
// station table and Natural Earth land (npm package world-atlas). Installs its npm
// packages first when they are missing. Run from anywhere: node tools/data/generate.mjs
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
if (!existsSync(join(here, 'node_modules', 'world-atlas')) || !existsSync(join(here, 'node_modules', 'pngjs')))
    execFileSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: here, stdio: 'inherit' });

const { main } = await import('./lib/main.mjs');
main(join(here, '..', '..'));
