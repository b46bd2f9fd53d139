/*
 * Updates the adapter's counters through references and runs delayed loads as coroutines on that
 * adapter.
 */
#include "game/ads/AdReloader.h"

namespace game {

void AdReloader::Loaded() {
    fields_.failures = 0;
    fields_.error = false;
}

void AdReloader::Failed() {
    fields_.error = true;
    ++fields_.failures;
}

void AdReloader::LoadWithin(int limit) {
    // The limit is inclusive: with 3, a count of 3 still loads and 4 does not.
    if (fields_.failures <= limit) load_();
}

void AdReloader::RetryAfter(double seconds, int limit) { adapter_.StartCoroutine(Retry(seconds, limit)); }

void AdReloader::ReloadAfter(double seconds) { adapter_.StartCoroutine(Reload(seconds)); }

engine::Routine AdReloader::Retry(double seconds, int limit) {
    co_await engine::WaitForSeconds(seconds);
    LoadWithin(limit);
}

engine::Routine AdReloader::Reload(double seconds) {
    if (fields_.reloadPending) co_return;
    fields_.reloadPending = true;
    co_await engine::WaitForSeconds(seconds);
    // Cleared before load_, so a load that fails at once can queue another wait.
    fields_.reloadPending = false;
    load_();
}

}  // namespace game
