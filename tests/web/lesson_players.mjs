// lesson_players.mjs - plays the game in the browser as a child would: real touches through
// Chromium's input (the DevTools protocol's Input domain, so each one passes through the
// browser's own input pipeline and the page's Pointer Events), at the places the page's probe
// names (the stage's piece look-up, as the headless scenarios use it), with the same order and
// waits as the headless autoplay (platform/players): a button is pressed once it is live and has
// come to rest, a stroke is traced from its guide's start checkpoint to its end one, a frame
// step between moves.
//
//   const play = new GamePlay(game, await context.newCDPSession(game.page));
//   await play.throughEveryLesson();   // the start screen's Play .. the closing screen's replay
//   play.failure                       // what was awaited in vain, or ''
//
// Waits count the game's frame steps (24 a second), never wall-clock time; a wait that does not
// come within its limit (in the game's time) fails the play with a message naming what it
// awaited. Used by figures.mjs; not a test.
// Depends on: harness.mjs (Game), the page's window.llProbe (platform.js).

const FRAME_MS = 1000 / 24;
const MOVES_PER_STROKE = 8;

const lerp = (a, b, t) => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
const point = (xy) => (xy ? { x: xy[0], y: xy[1] } : null);
const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

// One finger on the touch screen, through the browser's input pipeline.
class Finger {
  constructor(cdp) {
    this.cdp = cdp;
  }
  touch(type, p) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 1, radiusY: 1, force: 1 }];
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  down(p) {
    return this.touch('touchStart', p);
  }
  moveTo(p) {
    return this.touch('touchMove', p);
  }
  up() {
    return this.touch('touchEnd');
  }
}

// What every lesson's player does (platform/players/lesson_player.h): `guide` is the lesson's
// trace guide, `tracingFrames` the drag cursor's frames that trace with it.
class LessonPlayer {
  constructor(play, guide = null, tracingFrames = []) {
    this.play = play;
    this.game = play.game;
    this.finger = play.finger;
    this.guide = guide;
    this.tracingFrames = tracingFrames;
    this.strokes = 0;
  }

  fail(what) {
    if (!this.play.failure) this.play.failure = what;
    return false;
  }
  // The named piece's state (web_host.h, pieceState), or null.
  piece(name) {
    return this.game.probe((n) => window.llProbe.piece(n), name);
  }
  pieces(names) {
    return this.game.probe((ns) => ns.map((n) => window.llProbe.piece(n)), names);
  }
  // One frame step of waiting, as long as a child takes to see what came up.
  aFrame(count = 1) {
    return this.game.probe(
      (n) =>
        new Promise((resolve) => {
          const target = window.llProbe.steps() + n;
          const check = () => (window.llProbe.steps() >= target ? resolve() : requestAnimationFrame(check));
          check();
        }),
      count
    );
  }
  wait(ms) {
    return this.aFrame(Math.max(1, Math.round(ms / FRAME_MS)));
  }
  async waitFor(what, ready, limitMs = 6000) {
    for (let waited = 0; !(await ready()); waited += FRAME_MS) {
      if (waited >= limitMs) return this.fail(`waited in vain for ${what} (screen '${await this.game.label()}')`);
      await this.aFrame();
    }
    return true;
  }

  static isLive(s) {
    return !!s && s.live && s.settled && s.atInStage;
  }
  async live(name) {
    return LessonPlayer.isLive(await this.piece(name));
  }
  waitUntilLive(name, limitMs = 6000) {
    return this.waitFor(`'${name}' to be live`, () => this.live(name), limitMs);
  }
  // Presses the live button `name`, once it has come to rest.
  async press(name) {
    await this.aFrame();
    if (!(await this.waitUntilLive(name))) return false;
    // A child presses a button that came sliding in once it has come to rest.
    for (let f = 0; f < 36; f++) {
      const before = point((await this.piece(name))?.centre);
      await this.aFrame();
      const after = point((await this.piece(name))?.centre);
      if (!before || !after || (Math.abs(after.x - before.x) < 0.4 && Math.abs(after.y - before.y) < 0.4)) break;
    }
    const s = await this.piece(name);
    if (!LessonPlayer.isLive(s)) return this.press(name);
    const at = point(s.at);
    await this.finger.down(at);
    await this.finger.up();
    this.play.taps++;
    await this.play.sample();
    return true;
  }
  // Presses on `from`, moves to `to` a frame at a time in `moves` steps, and lifts there.
  async drag(from, to, moves = 6) {
    await this.finger.down(from);
    for (let i = 1; i <= moves; i++) {
      await this.aFrame();
      await this.finger.moveTo(lerp(from, to, i / moves));
    }
    await this.finger.up();
    this.play.drags++;
  }
  // Each of a page's activities played and its next button pressed, then the final badge's.
  async playInTurn(first, second, done) {
    return (await first.play()) && (await this.press(first.next)) && (await second.play()) && (await this.press(second.next)) && this.press(done);
  }

  async armed() {
    if (!this.guide) return false;
    const [guide, pen] = await this.pieces([this.guide, 'dragMc']);
    return !!guide && !!pen && guide.frame !== 1 && this.tracingFrames.includes(pen.frame);
  }
  waitUntilArmed(limitMs = 6000) {
    return this.waitFor('an arrow to be armed', () => this.armed(), limitMs);
  }
  // Traces the arrow that is armed now: down on its start checkpoint, along to its end one, and
  // (with `lift`) up there; the finger stops as soon as the arrow takes.
  async traceArmedStroke(lift = true) {
    const [guide, start, end] = await this.pieces([this.guide, `${this.guide}.arrowhit1`, `${this.guide}.arrowhit4`]);
    if (!(await this.armed()) || !start?.centre || !end?.centre) return this.fail('an arrow to trace, but none is armed');
    const guideFrame = guide.frame;
    const taken = async () => {
      const g = await this.piece(this.guide);
      return !g || g.frame !== guideFrame || !(await this.armed());
    };
    const a = point(start.centre);
    const b = point(end.centre);
    await this.finger.down(a);
    // A touch that does not move makes no move event: the first move is a pixel along.
    await this.finger.moveTo({ x: a.x + 1, y: a.y });
    for (let i = 1; i <= MOVES_PER_STROKE + 1 && !(await taken()); i++) {
      await this.aFrame();
      await this.finger.moveTo(i <= MOVES_PER_STROKE ? lerp(a, b, i / MOVES_PER_STROKE) : { x: b.x + 1, y: b.y });
    }
    if (lift) await this.finger.up();
    if (!(await taken())) return this.fail(`the arrow on guide frame ${guideFrame} did not take`);
    this.strokes++;
    this.play.strokes++;
    return true;
  }
}

// The letter lesson ("page4"): the snake activity's four sheets, the letter activity's four
// groups of letters (platform/players/letter_lesson_player.h).
class LetterPlayer extends LessonPlayer {
  constructor(play) {
    super(play, 'dragarr4', [25, 54]);
  }
  async traceUntil(what, end1, end2) {
    for (;;) {
      let more = false;
      const ok = await this.waitFor(`${what}'s next stroke or its end`, async () => (more = await this.armed()) || (await this.live(end1)) || this.live(end2));
      if (!ok) return false;
      if (!more) return true;
      if (!(await this.traceArmedStroke())) return false;
    }
  }
  async playSnake() {
    if (!(await this.press('things7'))) return false;
    for (let k = 1; k <= 4; k++) {
      if (!(await this.press(`itemM${k}`)) || !(await this.traceUntil(`sheet ${k}`, 'nextarrow', 'nextBut7'))) return false;
      if (k < 4 && !(await this.press('nextarrow'))) return false;
    }
    return this.waitUntilLive('nextBut7');
  }
  async playLetters() {
    if (!(await this.press('things8'))) return false;
    let n = 0;
    for (let g = 1; g <= 4; g++) {
      if (!(await this.press(`itemS${g}`))) return false;
      // The letters of the group, until the next arrow leads back to the group buttons.
      for (let inGroup = true; inGroup; ) {
        n++;
        if (!(await this.press('iconMc2')) || !(await this.traceUntil(`letter ${n}`, 'nextarrow1', 'nextBut8'))) return false;
        if (await this.live('nextBut8')) return true;
        if (!(await this.press('nextarrow1'))) return false;
        let nextLetter = false;
        const ok = await this.waitFor('the next letter or the next group', async () => (nextLetter = await this.live('iconMc2')) || (g < 4 && this.live(`itemS${g + 1}`)));
        if (!ok) return false;
        inGroup = nextLetter;
      }
    }
    return this.waitFor('the skip button', () => this.live('skipbtn'));
  }
  async playPage() {
    const ok = await this.playInTurn({ play: () => this.playSnake(), next: 'nextBut7' }, { play: () => this.playLetters(), next: 'nextBut8' }, 'nextButt4');
    return ok && this.waitFor('the menu', async () => (await this.piece('iconMc1')) !== null);
  }
}

// The colour lesson ("page2"): the ten pictures painted with the brush and their arrows traced,
// then the nine colour families found (platform/players/colour_lesson_player.h).
const PANEL = 'panelMc2';
const BRUSH_FRAME = 24;
const PICTURES = 10;
// The stems of each family's items and of their companions, in the order they are asked for.
const FAMILIES = [['greenMc', 'g'], ['violet', 'v'], ['blue', 'b'], ['orange', 'o'], ['brown', 'br'], ['yellow', 'y'], ['red', 'r'], ['orangee', 'oe'], ['pink', 'p']];
// Played to its end: not on frame 1 and stopped.
const playedOut = (s) => !!s && s.frame > 1 && !s.playing;

class ColourPlayer extends LessonPlayer {
  constructor(play) {
    super(play, 'dragarr2', [25]);
  }
  // The colour whose prompt shows, come to rest (1..10), or 0.
  async prompted() {
    const prompt = await this.piece(`${PANEL}.drmM`);
    if (!prompt || !prompt.settled) return 0;
    const k = prompt.frame - 1;
    return k >= 1 && k <= PICTURES ? k : 0;
  }
  async brushInHand() {
    const drag = await this.piece('dragMc');
    return !!drag && drag.frame === BRUSH_FRAME && drag.followed;
  }
  // With the brush in hand: down where the brush is, along to the middle of `name`, up there.
  async dragBrushTo(name) {
    const [drag, target] = await this.pieces(['dragMc', name]);
    if (!drag?.origin || !target?.centre) return this.fail(`a brush and '${name}' to carry it to`);
    await this.drag(point(drag.origin), point(target.centre), 8);
    return true;
  }
  async paint(k) {
    const picture = `${PANEL}.color${k}`;
    if (!(await this.waitFor(`the brush in hand and the prompt for colour ${k}`, async () => (await this.brushInHand()) && (await this.prompted()) === k, 8000))) return false;
    if (!(await this.dragBrushTo(picture))) return false;
    if (!(await this.waitFor(`picture ${k} painted`, async () => (await this.piece(picture))?.frame === 2, 500))) return false;
    if (!(await this.waitUntilArmed()) || !(await this.traceArmedStroke())) return false;
    return this.waitFor(`picture ${k}'s reward`, async () => playedOut(await this.piece(picture)));
  }
  async playTracing() {
    if (!(await this.press('things3')) || !(await this.press('iconMc'))) return false;
    for (let k = 1; k <= PICTURES; k++) if (!(await this.paint(k))) return false;
    return this.waitUntilLive('nextBut3');
  }
  async findFamily(k) {
    const [items, companions] = FAMILIES[k - 1];
    for (let n = 1; n <= 4; n++) if (!(await this.press(`${items}${n}`))) return false;
    const names = range(1, 4).flatMap((n) => [`${PANEL}.${items}${n}`, `${PANEL}.${companions}${n}`]);
    return this.waitFor(`family ${k} shown found`, async () => (await this.pieces(names)).every(playedOut));
  }
  async playFinding() {
    if (!(await this.press('things4'))) return false;
    for (let k = 1; k <= FAMILIES.length; k++) if (!(await this.findFamily(k))) return false;
    return this.waitUntilLive('nextBut4');
  }
  async playPage() {
    const ok = await this.playInTurn({ play: () => this.playTracing(), next: 'nextBut3' }, { play: () => this.playFinding(), next: 'nextBut4' }, 'nextButt2');
    return ok && this.waitFor('the menu', async () => (await this.piece('iconMc1')) !== null);
  }
}

// The animal lesson ("page3"): the find-the-place game's eighteen pieces carried to their
// places over the viewer's six pages, then the animal game's four turns
// (platform/players/animal_lesson_player.h).
// The pages in the order they are filled, and the button that turns to each from the one before.
const PAGE_ORDER = [[6, 'v2'], [1, 'v3'], [2, 'v1'], [3, 'v3'], [4, 'v1'], [5, 'v3']];
const CARRY_STEPS = 8;

class AnimalPlayer extends LessonPlayer {
  constructor(play) {
    super(play, 'dragarr3', [25, 45]);
  }
  // The viewer's box at home, or null while it turns.
  async shownBox() {
    const boxes = await this.pieces(['boxMc1', 'boxMc2']);
    const i = boxes.findIndex((b) => b && b.x === 36 && b.y === -9);
    return i < 0 ? null : { name: `boxMc${i + 1}`, page: boxes[i].frame };
  }
  async shownPage() {
    return (await this.shownBox())?.page ?? 0;
  }
  async turnPage(button) {
    const before = await this.shownPage();
    if (!(await this.press(button))) return false;
    return this.waitFor(`the page turn of ${button}`, async () => {
      const page = await this.shownPage();
      return page !== 0 && page !== before;
    });
  }
  // Presses `name` where it is, carries what that gave the finger to `to`, and lets go there.
  async carry(name, to) {
    const c = await this.piece(name);
    if (c?.centre) await this.drag(point(c.centre), to, CARRY_STEPS);
  }
  async placePiece(n) {
    const name = `bb${n}`;
    if (!(await this.waitUntilLive(name))) return false;
    const box = await this.shownBox();
    const place = box && (await this.piece(`${box.name}.b${n}`));
    if (!place?.centre) return this.fail(`the place of piece ${n} on the shown page`);
    await this.carry(name, point(place.centre));
    if ((await this.piece(`${box.name}.b${n}`))?.frame !== 2) return this.fail(`piece ${n} did not fill its place`);
    return true;
  }
  async playFind() {
    if (!(await this.press('things6'))) return false;
    if (!(await this.waitFor('the viewer', async () => (await this.shownPage()) === 1))) return false;
    for (const [page, button] of PAGE_ORDER) {
      if (!(await this.turnPage(button))) return false;
      if ((await this.shownPage()) !== page) return this.fail(`the viewer shows page ${await this.shownPage()}`);
      for (const n of range(3 * page - 2, 3 * page)) if (!(await this.placePiece(n))) return false;
      await this.wait(1600);  // the last place's elastic zoom settles
    }
    return this.waitUntilLive('nextBut5');
  }
  // Presses what the tray offers and carries it to where it goes (or, for the second tool,
  // lifts the finger at once: the tool stays on the cursor).
  async useTray() {
    if (!(await this.waitUntilLive('iconMc1', 8000))) return false;
    const from = point((await this.piece('iconMc1')).centre);
    await this.finger.down(from);
    const carried = (await this.piece('dragMc'))?.frame ?? 1;
    if (carried === 45) {
      await this.finger.up();
      return true;
    }
    const target = await this.piece(carried === 44 || carried >= 57 ? 'tin1' : 'hitS');
    if (!target?.centre) return this.fail(`where the tray's thing goes (cursor frame ${carried})`);
    const to = point(target.centre);
    for (let i = 1; i <= CARRY_STEPS; i++) {
      await this.aFrame();
      await this.finger.moveTo(lerp(from, to, i / CARRY_STEPS));
    }
    await this.finger.up();
    this.play.drags++;
    if ((await this.piece('dragMc'))?.frame !== 1) return this.fail(`the drop of cursor frame ${carried} did not take`);
    return true;
  }
  async playTurns(turns = 4) {
    for (let turn = 1; turn <= turns; ) {
      let tray = false;
      let arrow = false;
      let next = false;
      const ok = await this.waitFor(
        `the next step of turn ${turn}`,
        async () => (tray = await this.live('iconMc1')) || (arrow = await this.armed()) || (next = (await this.live('NextButM')) || (await this.live('nextBut6'))),
        12000
      );
      if (!ok) return false;
      if (next) {
        if (++turn > turns) break;
        if (!(await this.press('NextButM'))) return false;
      } else if (arrow) {
        if (!(await this.traceArmedStroke())) return false;
      } else if (tray && !(await this.useTray())) {
        return false;
      }
    }
    return true;
  }
  async playAnimals() {
    return (await this.press('things5')) && (await this.playTurns(4)) && this.waitUntilLive('nextBut6');
  }
  async playPage() {
    const ok = await this.playInTurn({ play: () => this.playFind(), next: 'nextBut5' }, { play: () => this.playAnimals(), next: 'nextBut6' }, 'nextButt3');
    return ok && this.waitFor('the menu', async () => (await this.piece('Mc1')) !== null);
  }
}

// The counting lesson ("page1"): the ten numbers counted into their cards, an item each time
// the prompt asks for one, then the fourteen pictures matched to their shadows
// (platform/players/counting_lesson_player.h).
const NUMBERS = 10;
const MATCHES = 14;
const T = (n) => (n * (n + 1)) / 2;
const promptFrame = (n, k) => 1 + T(n - 1) + k;  // the prompt asks for item k of number n

class CountingPlayer extends LessonPlayer {
  // Whether the prompt asks for an item of number n.
  async asking(n) {
    const prompt = await this.piece('panelMc1.drmMc');
    return !!prompt && prompt.settled && prompt.frame >= promptFrame(n, 1) && prompt.frame <= promptFrame(n, n);
  }
  // A waiting item of number n that a press would take now, or null.
  async liveItem(n) {
    const items = await this.pieces(range(T(n - 1) + 1, T(n)).map((i) => `panelMc1.Num${i}`));
    return items.find(LessonPlayer.isLive) || null;
  }
  async placeItem(n) {
    let item = null;
    if (!(await this.waitFor(`an item of ${n} to be asked for`, async () => (await this.asking(n)) && (item = await this.liveItem(n)) !== null))) return false;
    const [target, hit] = await this.pieces([`panelMc1.NumM${n}`, `panelMc1.NumM${n}.hit`]);
    if (!item.at || !hit?.centre) return this.fail(`no place to drag an item of ${n} to`);
    await this.drag(point(item.at), point(hit.centre));
    const after = await this.piece(`panelMc1.NumM${n}`);
    if (!after || !after.playing || after.frame === target?.frame) return this.fail(`target ${n} did not take the item`);
    return true;
  }
  async playNumbers() {
    for (let n = 1; n <= NUMBERS; n++) {
      for (let k = 1; k <= n; k++) if (!(await this.placeItem(n))) return false;
      if (!(await this.waitFor(`target ${n}'s last landing`, async () => (await this.piece(`panelMc1.NumM${n}`))?.playing === false))) return false;
    }
    return this.waitUntilLive('nextBut2');
  }
  async playPictures() {
    for (let m = 1; m <= MATCHES; m++) {
      const name = `panelMc1.a${m}`;
      if (!(await this.waitUntilLive(name))) return false;
      const [picture, place] = await this.pieces([name, `panelMc1.b${m}`]);
      if (!picture?.at || !place?.centre) return this.fail(`picture ${m} or its place is not there`);
      await this.drag(point(picture.at), point(place.centre));
      if ((await this.piece(`panelMc1.b${m}`))?.frame !== 2) return this.fail(`place ${m} did not take its picture`);
    }
    return this.waitUntilLive('nextBut1');
  }
  async playPage() {
    const ok = await this.playInTurn(
      { play: async () => (await this.press('things1')) && this.playNumbers(), next: 'nextBut2' },
      { play: async () => (await this.press('things2')) && this.playPictures(), next: 'nextBut1' },
      'nextButt1'
    );
    return ok && this.waitFor('the closing screen', async () => (await this.game.label()) === 'finalPage');
  }
}

// The whole game once through: Play, the four lessons in the menu's order (each opens the next),
// the closing screen's replay, back to the start screen.
export class GamePlay {
  constructor(game, cdp, { onLesson } = {}) {
    this.game = game;
    this.finger = new Finger(cdp);
    this.onLesson = onLesson || (() => {});
    this.failure = '';
    this.taps = 0;
    this.drags = 0;
    this.strokes = 0;
    this.lessons = [];
    this.peakHeapInUse = 0;
  }

  // Keeps the most of the module's heap in use seen at a press.
  async sample() {
    this.peakHeapInUse = Math.max(this.peakHeapInUse, await this.game.probe(() => window.llProbe.heapInUse()));
  }

  async throughEveryLesson() {
    const p = new LessonPlayer(this);
    await this.game.toStartScreen();
    if (!(await p.press('playbut'))) return false;
    // The menu's icon of each lesson, its player, and the icon it opens.
    const visits = [
      ['Mc1', 'page4', new LetterPlayer(this), 'Mc2'],
      ['Mc2', 'page2', new ColourPlayer(this), 'Mc3'],
      ['Mc3', 'page3', new AnimalPlayer(this), 'Mc4'],
      ['Mc4', 'page1', new CountingPlayer(this), null],
    ];
    for (const [icon, page, player, next] of visits) {
      if (!(await p.waitFor('the menu', async () => (await this.game.label()) === 'menupage', 3000))) return false;
      this.onLesson(page);
      if (!(await player.press(icon)) || !(await player.playPage())) return false;
      this.lessons.push(page);
      if (next) {
        await p.wait(300);
        if ((await this.game.label()) !== 'menupage') return p.fail(`the menu after ${page}`);
        if ((await p.piece(next))?.frame !== 1) return p.fail(`${next} open after ${page}`);
      }
    }
    return (await p.press('replayBut')) && p.waitFor('the start screen', async () => (await this.game.label()) === 'startpage', 3000);
  }
}
