#include "game/ads/IcoPresent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"

#include <curl/curl.h>

#include <atomic>
#include <optional>
#include <thread>

#include <dlfcn.h>

namespace game {

OLDHOUSE_REGISTER(IcoPresent)
OLDHOUSE_OPERATION(IcoPresent, ShowRewad)

namespace {

constexpr long kTimeoutMs = 3000;
// Used when the configuration names no address.
constexpr const char* kFallbackAddress = "https://example.com/";

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// libcurl, opened the first time the network is asked. Linked directly it pulls
// some thirty libraries (TLS, Kerberos, LDAP, SSH) into every start, though most
// runs never probe at all. Null when the library is not there: the probe then
// reads as offline, as a missing network would.
struct CurlApi {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_cleanup) easyCleanup;
};

const CurlApi* Curl() {
    static const std::optional<CurlApi> api = []() -> std::optional<CurlApi> {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return std::nullopt;
        auto sym = [lib](const char* name) { return dlsym(lib, name); };
        CurlApi a{reinterpret_cast<decltype(a.globalInit)>(sym("curl_global_init")),
                  reinterpret_cast<decltype(a.easyInit)>(sym("curl_easy_init")),
                  reinterpret_cast<decltype(a.easySetopt)>(sym("curl_easy_setopt")),
                  reinterpret_cast<decltype(a.easyPerform)>(sym("curl_easy_perform")),
                  reinterpret_cast<decltype(a.easyCleanup)>(sym("curl_easy_cleanup"))};
        if (!a.globalInit || !a.easyInit || !a.easySetopt || !a.easyPerform || !a.easyCleanup) return std::nullopt;
        a.globalInit(CURL_GLOBAL_DEFAULT);
        return a;  // the library stays loaded for the rest of the run
    }();
    return api ? &*api : nullptr;
}

}  // namespace

bool ProbeAddress(const std::string& url) {
    const CurlApi* api = Curl();
    if (!api) return false;
    CURL* curl = api->easyInit();
    if (!curl) return false;
    api->easySetopt(curl, CURLOPT_URL, url.c_str());
    api->easySetopt(curl, CURLOPT_HTTPGET, 1L);
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // no alarm signals on a worker thread
    api->easySetopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode result = api->easyPerform(curl);
    api->easyCleanup(curl);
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
