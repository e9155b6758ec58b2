// js_imports.h - the functions the JavaScript platform layer gives the C++ side.
//
// They are implemented in library_ll.js, which Emscripten links in (--js-library); each one
// forwards to the platform object of platform.js (window.llPlatform). Strings go in as
// UTF-8 C strings; a string coming back is allocated with malloc and freed by the caller.
// Numbers for playback ids are doubles because JavaScript numbers are (ids stay below 2^53).
// Depends on: nothing (library_ll.js at link time).
#pragma once

extern "C" {

// -- sound (Web Audio) --------------------------------------------------------------------------
// Starts a playback of the asset; 0 when the asset is unknown.
double ll_js_sound_play(const char* asset, int loops, float volume);
void ll_js_sound_set_volume(double id, float volume);
void ll_js_sound_stop(double id);
void ll_js_sound_stop_all();
void ll_js_sound_set_global_volume(float volume);
// `names`: asset names, each followed by a newline.
void ll_js_sound_prepare(const char* names);

// -- persistent record (localStorage) -----------------------------------------------------------
// The stored text of a record, malloc'd, or null when there is none (or storage is refused).
char* ll_js_record_read(const char* name);
// Returns 1 when stored, 0 when the browser refused (quota, private mode).
int ll_js_record_write(const char* name, const char* text);

// -- web view (a sandboxed iframe over the canvas) and browser ---------------------------------
// Shows `url` in the frame over the given rectangle of the design area (app units).
void ll_js_webview_show(const char* url, const char* shippedCopy, float x, float y, float width, float height);
void ll_js_webview_hide();
// Returns the frame to the page it showed before a followed link (a cancelled navigation);
// a frame that only reported a link (and stayed) is left as it is.
void ll_js_webview_stay();
// 1: the frame steps out of sight (and takes no input) until 0; kept for frames shown later.
void ll_js_webview_cover(int covered);
// Opens an address in a new browser tab (noopener); 1 when the browser opened it.
int ll_js_browser_open(const char* url);

// -- loads (fetch, createImageBitmap) and XML (DOMParser) ---------------------------------------
// Starts load `id` of `url`: text (image 0) or a picture (image 1), at most `maxBytes` of body,
// `maxPixels` pixels of picture, `timeoutMs` in all. The page answers later with
// ll_web_load_text, ll_web_load_image or ll_web_load_failed (web_main.cpp).
void ll_js_load_start(int id, const char* url, int image, double maxBytes, double maxPixels, double timeoutMs,
                      int fitWidth, int fitHeight);
// Parses `size` bytes of UTF-8 XML. Returns the root element's tree in the JSON form of
// xmlToJson (engine/services/xml.h; texts not yet trimmed), malloc'd, or null for a malformed
// document or one nested deeper than `maxDepth`; ll_js_xml_error then tells why (malloc'd).
char* ll_js_xml_parse(const char* text, int size, int maxDepth);
char* ll_js_xml_error();

// -- the random source's seed ----------------------------------------------------------------------
// 32 bits from crypto.getRandomValues.
unsigned ll_js_random_word();

// -- the app --------------------------------------------------------------------------------------
// The game has ended: the page shows its goodbye screen and stops the frame loop.
void ll_js_app_quit();
}
