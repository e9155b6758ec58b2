// engines.mjs - the three browser engines of the browser tests, all from Debian, each driven by
// its own WebDriver, behind the part of Playwright's interface that harness.mjs uses
// (browser.newContext, context.newPage and close, page.goto, evaluate, waitForFunction,
// touchscreen.tap, keyboard.press, reload, goBack, url, isVisible, on('console'|'pageerror')):
//
//   chromium  Debian's chromium, through playwright-core (chromium.mjs)
//   firefox   Debian's firefox-esr, through puppeteer-core over WebDriver BiDi; each context
//             is a container of its own (storage, caches, service workers)
//   webkit    WebKitGTK, the engine of Safari: Debian's webkit2gtk-driver (WebKitWebDriver)
//             starting its MiniBrowser, through selenium-webdriver (WebDriver classic); each
//             context is a browser of its own, started with an empty home (a fresh profile and
//             cold caches); it needs a display (the tests run it under xvfb-run)
//
//   const browser = await launchEngine('firefox');
//   const game = await openGame(browser, url);    // harness.mjs
//
// What an engine's driver cannot do is said by its `can` flags, which the tests read:
//   touch   taps are real touches (pointerType "touch"); otherwise a mouse's left button
//   logs    the page's console lines and uncaught errors reach the test
//   offline the context can be cut off from the network (otherwise the tests stop the server)
//   sound   the browser has an audio device to play to (Firefox's has none without a sound
//           server: its audio context stays suspended, so only the asking is tested)
//   routes  requests to other servers can be answered by the test (the maker's server)
// Depends on: playwright-core, puppeteer-core, selenium-webdriver (npm); chromium, firefox-esr,
// webkit2gtk-driver (Debian).
import { spawn } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, Capabilities } from 'selenium-webdriver';
import { waitForServer } from 'selenium-webdriver/http/util.js';
import { Command } from 'selenium-webdriver/lib/command.js';
import portprober from 'selenium-webdriver/net/portprober.js';
import { launchChromium } from './chromium.mjs';

const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const POLL_MS = 50;

export const ENGINES = ['chromium', 'firefox', 'webkit'];

export async function launchEngine(name) {
  if (name === 'chromium') {
    const browser = await launchChromium();
    browser.engine = 'chromium';
    browser.can = { touch: true, logs: true, offline: true, routes: true, sound: true };
    return browser;
  }
  if (name === 'firefox') return FirefoxBrowser.launch();
  if (name === 'webkit') return new WebKitBrowser();
  throw new Error(`no browser engine '${name}' (one of ${ENGINES.join(', ')})`);
}

// How long a browser or a session may take to close before its processes are killed: a close
// that never ends (a driver that waits for a wedged browser) would hold the test file's
// process until CTest's limit.
const CLOSE_MS = 20000;

// Whether `promise` settled within `ms` (its own failure counts as settled: `error`).
async function settles(promise, ms) {
  let timer;
  const late = new Promise((resolve) => {
    timer = setTimeout(() => resolve({ inTime: false }), ms);
  });
  try {
    return await Promise.race([promise.then(() => ({ inTime: true }), (error) => ({ inTime: true, error })), late]);
  } finally {
    clearTimeout(timer);
  }
}

// Ends a browser's whole process group (it and its helper processes), if any of it is left.
function killGroup(pid) {
  try {
    process.kill(-pid, 'SIGKILL');
  } catch {
    // gone already
  }
}

// What a page adapter shares: waiting by polling the page, which works the same over every
// driver (Playwright's own waitForFunction polls too).
class PolledPage {
  async waitForFunction(fn, arg, { timeout = 20000, polling = POLL_MS } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(fn, arg);
      } catch (e) {
        // A page between two documents (a reload) has no scripts to run for a moment.
        if (!/navigat|context|document|unload|detached|destroyed/i.test(e.message)) throw e;
      }
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${timeout} ms`);
      await new Promise((resolve) => setTimeout(resolve, polling));
    }
  }
  isVisible(selector) {
    return this.evaluate((s) => {
      const e = document.querySelector(s);
      return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    }, selector);
  }
}

// -- Firefox ESR over WebDriver BiDi ----------------------------------------------------------

class FirefoxBrowser {
  static async launch() {
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      protocol: 'webDriverBiDi',
      // Nothing of the browser's own reaches the network.
      extraPrefsFirefox: {
        'app.update.enabled': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'extensions.getAddons.cache.enabled': false,
      },
    });
    return new FirefoxBrowser(browser);
  }
  constructor(browser) {
    this.browser = browser;
    this.engine = 'firefox';
    // Touch through BiDi's pointer actions; no offline switch or request interception of
    // other origins that the tests can lean on in this driver.
    this.can = { touch: true, logs: true, offline: false, routes: false, sound: false };
  }
  async newContext(options = {}) {
    return new FirefoxContext(await this.browser.createBrowserContext(), options);
  }
  // Puppeteer starts Firefox in a process group of its own and kills it once the browser has
  // said it closes; a browser that never says so is killed here.
  async close() {
    const closed = await settles(this.browser.close(), CLOSE_MS);
    if (closed.inTime && !closed.error) return;
    console.error(`engines: Firefox did not close (${closed.error?.message ?? `not within ${CLOSE_MS / 1000} s`}); killing it`);
    const pid = this.browser.process()?.pid;
    if (pid) killGroup(pid);
  }
}

class FirefoxContext {
  constructor(context, options) {
    this.context = context;
    this.options = options;
  }
  async newPage() {
    const page = await this.context.newPage();
    const { viewport = { width: 1180, height: 820 }, deviceScaleFactor = 1, hasTouch = false } = this.options;
    await page.setViewport({ ...viewport, deviceScaleFactor, hasTouch });
    return FirefoxPage.open(page);
  }
  close() {
    return this.context.close();
  }
}

class FirefoxPage extends PolledPage {
  static async open(page) {
    const adapter = new FirefoxPage(page);
    // Puppeteer reports every error line of Firefox's console as a page error (a blocked
    // request, DOMParser's note on a malformed document); the page's own uncaught errors are
    // caught in the page instead, from its first script on.
    await page.exposeFunction('llReportPageError', (message) => adapter.pageErrors.forEach((h) => h({ message })));
    await page.evaluateOnNewDocument(() => {
      window.addEventListener('error', (e) => window.llReportPageError(String(e.message)));
      window.addEventListener('unhandledrejection', (e) => window.llReportPageError(String(e.reason)));
    });
    return adapter;
  }
  constructor(page) {
    super();
    this.page = page;
    this.touchscreen = page.touchscreen;
    this.keyboard = page.keyboard;
    this.pageErrors = [];
  }
  on(event, handler) {
    if (event === 'pageerror') this.pageErrors.push(handler);
    else this.page.on(event, handler);
  }
  goto(url) {
    return this.page.goto(url);
  }
  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  reload() {
    return this.page.reload();
  }
  goBack() {
    return this.page.goBack();
  }
  url() {
    return this.page.url();
  }
}

// -- WebKitGTK over WebDriver classic ---------------------------------------------------------

class WebKitBrowser {
  constructor() {
    this.engine = 'webkit';
    // WebKitGTK's driver has no touch pointer (taps are the mouse's), no BiDi for the page's
    // console, no offline switch and no request interception.
    this.can = { touch: false, logs: false, offline: false, routes: false, sound: true };
    this.contexts = new Set();
  }
  async newContext(options = {}) {
    const context = await WebKitContext.start(options);
    this.contexts.add(context);
    context.closed = () => this.contexts.delete(context);
    return context;
  }
  async close() {
    await Promise.all(Array.from(this.contexts, (c) => c.close()));
  }
}

// The browser's helper processes may still be writing into its home (its caches) for a
// moment after it has closed: a home that will not go at once goes when the tests end.
const leftHomes = new Set();
process.on('exit', () => leftHomes.forEach((home) => rmSync(home, { recursive: true, force: true })));
function removeHome(home) {
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 3 });
  } catch {
    leftHomes.add(home);
  }
}

// How long a MiniBrowser may take to start: its driver waits for good for one that never comes
// (one that exited at once, say because it could not open the display), and the test with it.
const LAUNCH_MS = 60000;

// Driver process groups still running, ended with the test process whatever way it ends.
const driverGroups = new Set();
process.on('exit', () => driverGroups.forEach(killGroup));

// One MiniBrowser with its own driver and an empty home of its own. The driver runs in a
// process group of its own, which the browser and the browser's helper processes it starts
// join, so that a close ends them all.
class WebKitContext {
  static async start(options) {
    const home = mkdtempSync(path.join(os.tmpdir(), 'll-webkit-'));
    const env = { ...process.env, HOME: home, XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data'), XDG_CONFIG_HOME: path.join(home, 'config') };
    const port = await portprober.findFreePort();
    // What the driver and the browser print goes to a file in the home, shown when the start fails.
    const logFile = path.join(home, 'driver.log');
    const log = openSync(logFile, 'w');
    const driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`], { env, stdio: ['ignore', log, log], detached: true });
    closeSync(log);
    // Nothing of the driver's keeps the test process alive: it is ended with the close.
    driverProcess.unref();
    const pid = driverProcess.pid;
    if (pid) driverGroups.add(pid);
    const said = () => readFileSync(logFile, 'utf8').trim().split('\n').slice(-5).join(' | ') || 'nothing';
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`MiniBrowser did not start within ${LAUNCH_MS / 1000} s (its driver and it printed: ${said()})`)), LAUNCH_MS);
      driverProcess.once('error', reject);
      driverProcess.once('exit', (code, signal) => reject(new Error(`WebKitWebDriver ended at its start (${signal ?? `status ${code}`}; it printed: ${said()})`)));
    });
    try {
      const address = `http://127.0.0.1:${port}/`;
      // The wait for the driver's server stops polling once the start has failed.
      await Promise.race([waitForServer(address, LAUNCH_MS, late.catch(() => {})), late]);
      const capabilities = new Capabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      });
      const driver = await Promise.race([new Builder().usingServer(address).withCapabilities(capabilities).build(), late]);
      const { viewport = { width: 1180, height: 820 } } = options;
      await driver.manage().window().setRect({ width: viewport.width, height: viewport.height });
      return new WebKitContext(driver, pid, home);
    } catch (e) {
      endGroup(pid);
      removeHome(home);
      throw e;
    } finally {
      clearTimeout(timer);
      late.catch(() => {});
      driverProcess.removeAllListeners('exit');
    }
  }
  constructor(driver, pid, home) {
    this.driver = driver;
    this.pid = pid;
    this.home = home;
    this.closed = () => {};
  }
  async newPage() {
    return new WebKitPage(this.driver);
  }
  // Ends the session (the driver closes the browser), then the driver's process group, the
  // driver and whatever of the browser is left with it.
  async close() {
    this.closed();
    const quit = await settles(this.driver.quit(), CLOSE_MS);
    if (!quit.inTime || quit.error) console.error(`engines: WebKit's session did not end (${quit.error?.message ?? `not within ${CLOSE_MS / 1000} s`}); killing its driver and browser`);
    endGroup(this.pid);
    removeHome(this.home);
  }
}

function endGroup(pid) {
  if (!pid) return;
  killGroup(pid);
  driverGroups.delete(pid);
}

class WebKitPage extends PolledPage {
  constructor(driver) {
    super();
    this.driver = driver;
    this.touchscreen = { tap: (x, y) => this.click(x, y) };
    this.keyboard = { press: (key) => this.press(key) };
  }
  on() {
    // Console lines and page errors do not reach WebDriver classic.
  }
  goto(url) {
    return this.driver.get(url);
  }
  evaluate(fn, arg) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, ...(arg === undefined ? [] : [arg]));
  }
  reload() {
    return this.driver.navigate().refresh();
  }
  goBack() {
    return this.driver.navigate().back();
  }
  url() {
    return this.driver.getCurrentUrl();
  }
  // The W3C actions, sent as they stand.
  actions(actions) {
    return this.driver.execute(new Command('actions').setParameter('actions', actions));
  }
  click(x, y) {
    return this.actions([
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      },
    ]);
  }
  press(key) {
    const value = { Escape: '\uE00C', Enter: '\uE007', Space: ' ' }[key] ?? key;
    return this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }]);
  }
}
