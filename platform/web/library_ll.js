// library_ll.js - the C++ side's imports (js_imports.h), linked in by Emscripten with
// --js-library. Each forwards to the page's platform layer, Module.llPlatform (platform.js),
// turning C strings into JavaScript strings and back.
// Depends on: platform.js (at run time).

mergeInto(LibraryManager.library, {
  ll_js_sound_play: function (asset, loops, volume) {
    return Module['llPlatform'].sound.play(UTF8ToString(asset), loops, volume);
  },
  ll_js_sound_set_volume: function (id, volume) {
    Module['llPlatform'].sound.setVolume(id, volume);
  },
  ll_js_sound_stop: function (id) {
    Module['llPlatform'].sound.stop(id);
  },
  ll_js_sound_stop_all: function () {
    Module['llPlatform'].sound.stopAll();
  },
  ll_js_sound_set_global_volume: function (volume) {
    Module['llPlatform'].sound.setGlobalVolume(volume);
  },
  ll_js_sound_prepare: function (names) {
    Module['llPlatform'].sound.prepare(UTF8ToString(names).split('\n').filter((n) => n));
  },

  ll_js_record_read__deps: ['malloc'],
  ll_js_record_read: function (name) {
    var text = Module['llPlatform'].records.read(UTF8ToString(name));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  ll_js_record_write: function (name, text) {
    return Module['llPlatform'].records.write(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
  },

  ll_js_webview_show: function (url, shippedCopy, x, y, width, height) {
    Module['llPlatform'].webView.show(UTF8ToString(url), UTF8ToString(shippedCopy), x, y, width, height);
  },
  ll_js_webview_hide: function () {
    Module['llPlatform'].webView.hide();
  },
  ll_js_webview_stay: function () {
    Module['llPlatform'].webView.stay();
  },
  ll_js_webview_cover: function (covered) {
    Module['llPlatform'].webView.cover(covered !== 0);
  },
  ll_js_browser_open: function (url) {
    return Module['llPlatform'].openInBrowser(UTF8ToString(url)) ? 1 : 0;
  },

  ll_js_load_start: function (id, url, image, maxBytes, maxPixels, timeoutMs, fitWidth, fitHeight) {
    Module['llPlatform'].loads.start(id, UTF8ToString(url), image !== 0, maxBytes, maxPixels, timeoutMs, fitWidth, fitHeight);
  },
  ll_js_xml_parse__deps: ['malloc'],
  ll_js_xml_parse: function (text, size, maxDepth) {
    var result = Module['llPlatform'].parseXml(UTF8ToString(text, size), maxDepth);
    Module['llXmlError'] = result.error;
    if (result.tree === undefined) return 0;
    var bytes = lengthBytesUTF8(result.tree) + 1;
    var ptr = _malloc(bytes);
    stringToUTF8(result.tree, ptr, bytes);
    return ptr;
  },
  ll_js_xml_error__deps: ['malloc'],
  ll_js_xml_error: function () {
    var error = Module['llXmlError'] || '';
    var bytes = lengthBytesUTF8(error) + 1;
    var ptr = _malloc(bytes);
    stringToUTF8(error, ptr, bytes);
    return ptr;
  },

  // 32 random bits from the browser's cryptographic source.
  ll_js_random_word: function () {
    var word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
  },

  ll_js_app_quit: function () {
    Module['llPlatform'].quit();
  },
});
