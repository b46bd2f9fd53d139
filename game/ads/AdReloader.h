#pragma once
// How an adapter loads one ad format again. Both networks keep, per format, a
// count of failed (or missing) loads in a row, the last load's outcome and a
// guard that merges overlapping delayed reloads; they differ only in when they
// reload and how many failures they tolerate, so the adapter says which of
// these it wants and the reloader keeps the bookkeeping.
//
// The counters stay the adapter's own public fields (the facade shows the
// rewarded count to the player); the reloader works on them in place.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <functional>

namespace game {

class AdReloader {
public:
    struct Fields {
        int& failures;        // loads failed or missing in a row
        bool& error;          // the last load failed
        bool& reloadPending;  // a delayed reload waits
    };

    // `load` asks the network for a new ad of this format; routines run on `adapter`.
    AdReloader(engine::Behaviour& adapter, Fields fields, std::function<void()> load)
        : adapter_(adapter), fields_(fields), load_(std::move(load)) {}
    AdReloader(const AdReloader&) = delete;
    AdReloader& operator=(const AdReloader&) = delete;

    // The load delivered an ad: the count starts again and the error clears.
    void Loaded();
    // The load failed: one more failure in a row.
    void Failed();
    // A readiness check found no ad: counted like a failure, the error left as it was.
    void Missed() { ++fields_.failures; }
    // The ad was shown or went away: the count starts again.
    void ResetCount() { fields_.failures = 0; }

    // Loads again now, but only while at most `limit` failures ran in a row.
    void LoadWithin(int limit);
    // The same, after `seconds`: the count is read when the wait is over.
    void RetryAfter(double seconds, int limit);
    // Loads again after `seconds`; asking again while one waits adds nothing.
    void ReloadAfter(double seconds);

private:
    engine::Routine Retry(double seconds, int limit);
    engine::Routine Reload(double seconds);

    engine::Behaviour& adapter_;
    Fields fields_;
    std::function<void()> load_;
};

}  // namespace game
