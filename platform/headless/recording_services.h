// recording_services.h - the services of the headless target: each does what a device would
// (as far as a test can tell) and records every call with the stage time it came at.
//
// Depends on: engine/services.
#pragma once

#include "engine/services/loader.h"
#include "engine/services/platform_services.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ll {

// A time source for the records (the stage's time in ms).
using TimeSource = std::function<double()>;

class RecordingSound final : public SoundService {
public:
    struct Entry {
        enum class Kind { Play, Stop, StopAll, Volume, GlobalVolume };
        Kind kind;
        double atMs;
        std::string asset;  // Play (and Stop/Volume: the playback's asset)
        int loops = 0;
        float volume = 0;
        PlaybackId id = PlaybackId::None;
    };

    explicit RecordingSound(TimeSource now) : m_now(std::move(now)) {}
    // With a list of known assets, an unknown one is refused as a real backend refuses it.
    void setKnownAssets(std::set<std::string> assets) { m_known = std::move(assets); }

    PlaybackId play(std::string_view asset, int loops, float volume) override;
    void setVolume(PlaybackId id, float volume) override;
    void stop(PlaybackId id) override;
    void stopAll() override;
    void setGlobalVolume(float volume) override;

    const std::vector<Entry>& log() const { return m_log; }
    // Playbacks started and not stopped (the recorder does not know how long assets last).
    std::vector<std::string> playing() const;
    bool isPlaying(std::string_view asset) const;
    // How many playbacks of `asset` started at or after `sinceMs`.
    int starts(std::string_view asset, double sinceMs = 0) const;
    // How many playbacks of `asset` started from log entry `fromEntry` on (see log()).
    int startsFrom(std::string_view asset, size_t fromEntry) const;
    float globalVolume() const { return m_global; }
    float volumeOf(PlaybackId id) const;

private:
    struct Active {
        std::string asset;
        float volume;
    };
    TimeSource m_now;
    std::optional<std::set<std::string>> m_known;
    std::vector<Entry> m_log;
    std::map<PlaybackId, Active> m_active;
    uint64_t m_nextId = 1;
    float m_global = 1;
};

// Records in memory, stored in their text form so that tests can plant a corrupt one.
class MemoryRecordStore final : public RecordStore {
public:
    Record read(std::string_view name) override;
    bool write(std::string_view name, const Record& entries) override;
    void setRaw(const std::string& name, std::string text) { m_texts[name] = std::move(text); }
    std::optional<std::string> raw(const std::string& name) const;
    int writes() const { return m_writes; }

private:
    std::map<std::string, std::string> m_texts;
    int m_writes = 0;
};

class RecordingWebView final : public WebView {
public:
    using WebView::show;
    void show(const std::string& url, Rect viewport, const std::string& shippedCopy) override;
    void hide() override;
    void onLocationChanging(std::function<void(NavigationRequest&)> handler) override { m_handler = std::move(handler); }
    void setCovered(bool covered) override { m_covered = covered; }
    // What a child following a link in the page would cause: the handler may cancel it.
    // Returns whether the view went to `url`.
    bool followLink(const std::string& url);
    bool shown() const { return m_shown; }
    bool covered() const { return m_covered; }
    const std::string& url() const { return m_url; }
    // The page shipped with the game that the latest show() named for when `url` cannot load.
    const std::string& shippedCopy() const { return m_shippedCopy; }
    Rect viewport() const { return m_viewport; }
    int showCount() const { return m_shows; }

private:
    std::function<void(NavigationRequest&)> m_handler;
    bool m_shown = false;
    bool m_covered = false;
    std::string m_url, m_shippedCopy;
    Rect m_viewport;
    int m_shows = 0;
};

class RecordingBrowser final : public Browser {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return m_opened; }
    const std::vector<std::string>& refused() const { return m_refused; }

private:
    std::vector<std::string> m_opened, m_refused;
};

// Loads of headless runs and scenario tests. Every call is recorded (kind, address, stage time).
// An address the test gave an answer for gets that answer; any other goes to the loader set
// with forwardTo (the headless run's real one), or, without one, fails as an unreachable server
// would, with its one log line. Answers and failures arrive in the next frame step, as real ones
// do; an address that is not http or https is refused as every backend refuses it.
class RecordingLoader final : public Loader {
public:
    struct Request {
        enum class Kind { Text, Image };
        Kind kind;
        std::string url;
        double atMs;
    };
    using Post = std::function<void(std::function<void()>)>;

    RecordingLoader(TimeSource now, Post post) : m_now(std::move(now)), m_post(std::move(post)) {}
    void loadText(const std::string& url, TextDone done) override;
    void loadImage(const std::string& url, PictureBox shownIn, ImageDone done) override;

    // The answer to every later load of `url` (replacing an earlier one).
    void answerText(const std::string& url, std::string body) { m_texts[url] = std::move(body); }
    void answerImage(const std::string& url, Image image) {
        m_images[url] = std::make_shared<const Image>(std::move(image));
    }
    // Where loads without an answer go; null: nowhere (they fail).
    void forwardTo(Loader* loader) { m_forward = loader; }
    const std::vector<Request>& requests() const { return m_requests; }

private:
    TimeSource m_now;
    Post m_post;
    Loader* m_forward = nullptr;
    std::map<std::string, std::string> m_texts;
    std::map<std::string, std::shared_ptr<const Image>> m_images;
    std::vector<Request> m_requests;
};

}  // namespace ll
