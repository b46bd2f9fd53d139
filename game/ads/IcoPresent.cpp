#include "game/ads/IcoPresent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace game {

OLDHOUSE_REGISTER(IcoPresent)
OLDHOUSE_OPERATION(IcoPresent, ShowRewad)

namespace {

constexpr long kTimeoutMs = 3000;
// Used when the configuration names no address.
constexpr const char* kFallbackAddress = "https://example.com/";

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

bool ProbeAddress(const std::string& url) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no alarm signals on a worker thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

// Shared with the worker, which may outlive the icon: it only ever writes here.
struct IcoPresent::Pending {
    std::atomic<bool> done{false};
    std::atomic<bool> online{false};
};

void IcoPresent::Lookups(engine::LookupBinder& l) const {
    l.Template(kOfferPanel);
    l.Optional().Object(kHint);  // only some chapters point at the gift
}

void IcoPresent::Start() {
    std::string url = GameConfig::Get(GameConfig::Address::ConnectivityProbe);
    if (url.empty()) url = kFallbackAddress;
    Probe check = probe ? probe : Probe(ProbeAddress);
    pending_ = std::make_shared<Pending>();
    std::thread([pending = pending_, check = std::move(check), url = std::move(url)] {
        const bool online = check(url);
        pending->online.store(online);
        pending->done.store(true, std::memory_order_release);
    }).detach();
}

void IcoPresent::Update() {
    if (answered_ || !pending_ || !pending_->done.load(std::memory_order_acquire)) return;
    answered_ = true;
    if (pending_->online.load()) return;
    if (engine::GameObject* hint = Find(kHint)) Destroy(hint);
    Destroy(&gameObject());
}

void IcoPresent::ShowRewad() { Instantiate(kOfferPanel, VariblesGlobal::_Canvas.Get()); }

}  // namespace game
