// chromium.mjs - starts Debian's Chromium for the browser tests and tools: found on PATH
// (no browser download), headless, with everything that would reach the network turned off
// and a fresh profile.
// Depends on: playwright-core (npm), the chromium package.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

// The absolute path of the first chromium (or chromium-browser) on PATH, or null.
export function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

// A headless browser with a fresh profile of its own (Playwright makes one in a temporary
// folder and removes it on close, and passes --no-sandbox itself).
export async function launchChromium() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('chromium is not on PATH (Debian package chromium)');
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  return chromium.launch({ executablePath, headless: true, args });
}
