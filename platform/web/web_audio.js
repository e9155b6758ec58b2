// web_audio.js - the game's sound on Web Audio: every asset decoded once, one
// AudioBufferSourceNode and one GainNode per playback, one master GainNode for the global
// volume, playbacks named by the ids handed back to the C++ side.
//
// Browsers allow no sound before the page's first touch or key. Until unlock() runs in such
// an event, playbacks are only noted (with the time they started); once the context runs,
// each is started from where it would be by then, and one-shot effects that would have ended
// are dropped. A playback started before its asset has been decoded starts the same way once
// it has. Every volume change and stop is a short ramp (3 ms), so nothing clicks.
// The spoken lines are the voice pack's (voice/voice.json: id -> file): each is the asset
// "voice/ID", fetched and decoded only when the game says it is about to be needed (prepare(), on
// the entry of the screen it belongs to), so a lesson's lines are decoded with the lesson (the
// offline cache's worker holds their files from its install on, sw.js.in).
// Depends on: the page's sounds/sounds.json (asset names) and sounds/NAME.ogg or NAME.mp3,
// voice/voice.json and the files it names (each as .ogg and .mp3).
'use strict';

class WebAudioSound {
  constructor() {
    this.context = null;
    this.master = null;
    this.names = new Set();
    this.buffers = new Map(); // name -> AudioBuffer, once decoded
    this.playbacks = new Map(); // id -> playback
    this.nextId = 1;
    this.globalVolume = 1;
    this.unlocked = false;
    this.suspended = false;
    this.ext = 'ogg';
    this.base = '';
    this.loading = false;
    this.voiceFiles = new Map(); // "voice/ID" -> file path below the site, without its extension
    this.decoding = new Set();
    this.wanted = new Set(); // spoken lines asked for before the audio context was made
  }

  static get RAMP_S() { return 0.003; }

  // The format this browser decodes: Ogg Vorbis, else MP3 (Safari before Ogg support).
  static chooseExtension() {
    const probe = document.createElement('audio');
    return probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') ? 'ogg' : 'mp3';
  }

  // Reads the list of assets (before the game starts, so that unknown names are refused at
  // once). The assets themselves are fetched and decoded by loadAll().
  async loadList(base) {
    this.base = base;
    this.ext = WebAudioSound.chooseExtension();
    const response = await fetch(base + 'sounds.json');
    const list = await response.json();
    for (const name of list.assets) this.names.add(name);
    await this.loadVoiceList('voice/');
  }

  // Makes the audio context, once: making one can take tens of milliseconds (the browser
  // starts its audio service), so it waits for loadAll() after the game's first frame, or for
  // a touch that comes before it (unlock()). The spoken lines asked for until then are fetched
  // now. False when the browser has no Web Audio.
  openContext() {
    if (this.context) return true;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return false;
    try {
      this.context = new AudioContextClass();
    } catch (e) {
      console.log('sound: no audio context: ' + e);
      return false;
    }
    this.master = this.context.createGain();
    this.master.gain.value = this.globalVolume;
    this.master.connect(this.context.destination);
    const wanted = Array.from(this.wanted);
    this.wanted.clear();
    this.prepare(wanted);
    return true;
  }

  // Reads the voice pack's manifest; a site without one simply has no spoken lines.
  async loadVoiceList(base) {
    try {
      const response = await fetch(base + 'voice.json');
      if (!response.ok) throw new Error('HTTP ' + response.status);
      const manifest = await response.json();
      for (const [id, line] of Object.entries(manifest.lines || {})) {
        const file = typeof line === 'string' ? line : line && line.file;
        if (typeof file !== 'string' || file.includes('/') || file.includes('..')) continue;
        this.voiceFiles.set('voice/' + id, base + file.replace(/\.[A-Za-z0-9]+$/, ''));
      }
    } catch (e) {
      console.log('voice: no voice pack: ' + e);
    }
  }

  // Fetches and decodes every sound asset in the background (once; the page calls it once the
  // game shows its first frame, so that the sounds take nothing from the start).
  loadAll() {
    if (this.loading || !this.openContext()) return;
    this.loading = true;
    for (const name of this.names) this.decode(this.base + name, name);
  }

  // Fetches and decodes the named spoken lines that are not in yet.
  prepare(names) {
    if (!this.context) {
      for (const name of names) this.wanted.add(name);
      return;
    }
    for (const name of names) {
      const file = this.voiceFiles.get(name);
      if (file && !this.buffers.has(name) && !this.decoding.has(name)) this.decode(file, name);
    }
  }

  async decode(path, name) {
    this.decoding.add(name);
    try {
      const response = await fetch(path + '.' + this.ext);
      const data = await response.arrayBuffer();
      const buffer = await new Promise((resolve, reject) => this.context.decodeAudioData(data, resolve, reject));
      this.buffers.set(name, buffer);
      for (const p of this.playbacks.values()) if (p.name === name && !p.source) this.begin(p);
    } catch (e) {
      console.log('sound: could not load ' + name + ': ' + e);
    }
    this.decoding.delete(name);
  }

  // Called from every touch, click or key event: the one moment a browser lets sound start.
  // Not only the first: iOS stops the context on its own (a phone call, the screen locked, an
  // alarm: state "interrupted" or "suspended") and lets it run again only from a later touch.
  // Older iOS versions also want a sound started within the touch itself: a silent sample is.
  unlock() {
    if (!this.openContext()) return;
    this.unlocked = true;
    if (this.suspended || this.context.state === 'running') return;
    const silence = this.context.createBufferSource();
    silence.buffer = this.context.createBuffer(1, 1, this.context.sampleRate);
    silence.connect(this.context.destination);
    silence.start(0);
    this.context
      .resume()
      .then(() => {
        for (const p of this.playbacks.values()) if (!p.source) this.begin(p);
      })
      .catch((e) => console.log('sound: the audio device will not start: ' + e));
  }

  // The page hidden (true) or shown: the context stops and goes on with the page.
  setSuspended(suspended) {
    this.suspended = suspended;
    if (!this.context || !this.unlocked) return;
    if (suspended) this.context.suspend();
    else this.context.resume();
  }

  running() {
    return this.context && this.unlocked && this.context.state === 'running';
  }

  play(name, loops, volume) {
    if (!this.names.has(name) && !this.voiceFiles.has(name)) return 0;
    // A line the screen's entry did not ask for is fetched now (it starts once decoded).
    if (this.voiceFiles.has(name)) this.prepare([name]);
    const p = { id: this.nextId++, name, loops: Math.max(1, loops), volume, startedAt: performance.now(), source: null, gain: null };
    this.playbacks.set(p.id, p);
    if (this.running()) this.begin(p);
    return p.id;
  }

  // Starts the playback's source from where it would be by now.
  begin(p) {
    const buffer = this.buffers.get(p.name);
    if (!buffer || !this.running()) return;
    const total = buffer.duration * p.loops;
    const elapsed = (performance.now() - p.startedAt) / 1000;
    // A one-shot effect noted a moment ago is still worth hearing from its start. A spoken line
    // is heard from its start or not at all: half a word is no word, and the game has moved on.
    const offset = p.loops === 1 && elapsed < 0.25 ? 0 : elapsed;
    if (offset >= total || (offset > 0 && p.name.startsWith('voice/'))) {
      this.playbacks.delete(p.id);
      return;
    }
    const now = this.context.currentTime;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    const gain = this.context.createGain();
    gain.gain.value = p.volume;
    source.connect(gain).connect(this.master);
    if (p.loops > 1) {
      source.loop = true;
      source.start(now, offset % buffer.duration);
      source.stop(now + total - offset);
    } else {
      source.start(now, offset);
    }
    source.onended = () => {
      if (this.playbacks.get(p.id) === p) this.playbacks.delete(p.id);
    };
    p.source = source;
    p.gain = gain;
  }

  ramp(param, value) {
    const now = this.context.currentTime;
    param.cancelScheduledValues(now);
    param.setValueAtTime(param.value, now);
    param.linearRampToValueAtTime(value, now + WebAudioSound.RAMP_S);
  }

  setVolume(id, volume) {
    const p = this.playbacks.get(id);
    if (!p) return;
    p.volume = volume;
    if (p.gain) this.ramp(p.gain.gain, volume);
  }

  stop(id) {
    const p = this.playbacks.get(id);
    if (!p) return;
    this.playbacks.delete(id);
    if (!p.source) return;
    this.ramp(p.gain.gain, 0);
    try {
      p.source.stop(this.context.currentTime + WebAudioSound.RAMP_S);
    } catch (e) {
      // Already past its scheduled end: nothing left to stop.
    }
  }

  stopAll() {
    for (const id of Array.from(this.playbacks.keys())) this.stop(id);
  }

  setGlobalVolume(volume) {
    this.globalVolume = volume;
    if (this.master) this.ramp(this.master.gain, volume);
  }

  // Whether a touch has asked for sound, and the audio context's state, for the browser tests.
  state() {
    return { unlocked: this.unlocked, context: this.context ? this.context.state : 'none' };
  }

  // What is playing, for the browser tests: [{name, loops, volume}].
  describe() {
    return Array.from(this.playbacks.values(), (p) => ({ name: p.name, loops: p.loops, volume: p.volume, started: !!p.source }));
  }
}
