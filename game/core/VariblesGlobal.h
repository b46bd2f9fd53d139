#pragma once
// The one record of state that behaviours share across the whole process. Fields
// are plain statics, read and assigned directly by name: no accessors, no change
// notifications. Loading another scene does not touch them; the chapter bootstrap
// resets the per-run subset itself, through ResetRun().
//
// Every field is written exactly once, in VARIBLES_GLOBAL_FIELDS below, as
// X(scope, type, name, initial). The scope says how long a value lives:
//   Process  until the program ends (mode, progress, what one chapter hands the next)
//   Run      back to its initial value at every chapter start
// The members, ResetToInitial(), ResetRun() and Fields() are all generated from
// that list, so a field cannot be declared and then forgotten by a reset or by the
// dump. The list's order is the dump's order, and so part of every state hash.
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

// `_DEBUG` is one of the field names. Toolchains that define a `_DEBUG` macro for
// debug builds would silently turn the member into garbage, so stop here instead.
#if defined(_DEBUG)
#error "VariblesGlobal has a field named _DEBUG; build without the _DEBUG macro"
#endif

// clang-format off
#define VARIBLES_GLOBAL_FIELDS(X)                                                      \
    /* Device, settings and language */                                                \
    X(Process, std::string,       _Device,                "mobile")                    \
    X(Process, float,             Sensitivity,            0.7f)                        \
    X(Process, std::string,       SelectLanguage,         "")                          \
    X(Process, bool,              _DEBUG,                 false)                       \
                                                                                       \
    /* Mode and progress: survive scene changes */                                     \
    X(Process, int,               GameMode,               0)                           \
    X(Process, std::string,       _GameMode,              "easy")                      \
    X(Process, int,               GameModeNightmare,      0)                           \
    X(Process, int,               GameModeHelloween,      0)                           \
    X(Process, bool,              GameContinue,           false)                       \
    X(Process, int,               Level,                  0)                           \
    X(Process, int,               MainMenuLoadCols,       0)                           \
    X(Process, std::string,       LoadScene,              "")                          \
    X(Process, int,               BadEndNumber,           0)                           \
    X(Process, int,               BadEndDog1,             0)                           \
    X(Process, int,               game1_Final,            0)                           \
    X(Process, int,               game2_Final,            0)                           \
    X(Process, int,               Achievement1,           0)                           \
    X(Process, int,               Achievement2,           0)                           \
    X(Process, int,               Achievement3,           0)                           \
    X(Process, int,               Achievement4,           0)                           \
    X(Process, int,               Achievement5,           0)                           \
    X(Process, int,               Achievement6,           0)                           \
    X(Process, int,               Achievement7,           0)                           \
    X(Process, int,               Achievement8,           0)                           \
    X(Process, int,               AdmobNPA,               0)                           \
    X(Process, engine::ObjectRef, _Canvas,                engine::ObjectRef())         \
                                                                                       \
    /* Player state during a run */                                                    \
    X(Run,     bool,              _PlayerDeath,           false)                       \
    X(Run,     int,               Death,                  0)                           \
    X(Process, int,               _Lifes,                 99999)                       \
    X(Run,     int,               PlayerHide,             0)                           \
    X(Process, int,               MaSee,                  0)                           \
    X(Process, int,               PaSee,                  0)                           \
    X(Process, int,               DogSee,                 0)                           \
    X(Process, int,               SonSee,                 0)                           \
    X(Run,     float,             TimeGamePlay,           0.f)                         \
    X(Run,     bool,              PauseGame,              false)                       \
    X(Process, bool,              _GamePause,             false)                       \
    X(Run,     int,               tCanvasBlood,           0)                           \
    X(Run,     int,               tCanvasUpDown,          0)                           \
    X(Process, bool,              PositionUP,             false)                       \
    X(Process, bool,              Moved,                  false)                       \
    X(Process, int,               MeLand,                 0)                           \
    X(Process, float,             SpeedKick,              350.f)                       \
    X(Process, float,             _TimerTrap,             0.f)                         \
    X(Run,     int,               _TrapCols,              0)                           \
    X(Run,     int,               _SkipPromo,             0)                           \
    X(Process, int,               ActionDropDown,         0)                           \
    X(Run,     std::string,       SelectObject,           "")                          \
    X(Run,     std::string,       SelectObjectOld,        "")                          \
    X(Process, std::string,       _ItemInHand,            "")                          \
    X(Process, std::string,       infoboxText,            "Test")                      \
    X(Run,     float,             EnergySpeed,            0.f)                         \
    X(Run,     int,               BankaEnergy,            0)                           \
    X(Process, float,             BankaEnergyTime,        0.f)                         \
    X(Process, int,               PumpkinEnergy,          0)                           \
                                                                                       \
    /* Items, puzzles and chapter flags */                                             \
    X(Run,     int,               Ammo,                   0)                           \
    X(Process, int,               Ammo2,                  0)                           \
    X(Process, int,               Money,                  0)                           \
    X(Process, int,               PartPistol,             0)                           \
    X(Run,     int,               colPitards,             0)                           \
    X(Process, std::string,       CODEnumberGenerate,     "")                          \
    X(Process, std::string,       CODEnumber,             "")                          \
    X(Run,     std::string,       CODEnumberGenerateOpen, "CLOSE")                     \
    X(Process, std::string,       CODEnumberGenerate2,    "")                          \
    X(Process, std::string,       CODEnumber2,            "")                          \
    X(Process, std::string,       OldNameB,               "#")                         \
    X(Run,     int,               Wrench,                 0)                           \
    X(Run,     int,               Wrench2,                0)                           \
    X(Run,     int,               Wrench3,                0)                           \
    X(Run,     int,               Wrench4,                0)                           \
    X(Run,     int,               BlueZamok,              0)                           \
    X(Run,     int,               Camera01,               0)                           \
    X(Run,     int,               Camera02,               0)                           \
    X(Process, int,               Camera05activate,       0)                           \
    X(Process, int,               game1_OpenDoor,         0)                           \
    X(Run,     int,               game2_OpenDoor,         0)                           \
    X(Run,     int,               game2_PosGrandPA,       0)                           \
    X(Process, engine::Vec3,      game2_meatCoor,         engine::Vec3(0.f))           \
    X(Run,     int,               carKoleso,              0)                           \
    X(Run,     int,               carBenzin,              0)                           \
    X(Run,     int,               carKluch,               0)                           \
    X(Run,     int,               game2_Gvozdi,           0)                           \
    X(Process, int,               MeatTablet,             0)                           \
    X(Run,     int,               DogSleep,               0)                           \
    X(Run,     int,               NewYearColsPresent,     0)                           \
    X(Run,     int,               NewYearFireWorks,       0)                           \
    X(Run,     int,               NewYearFireWorksSetup,  0)                           \
                                                                                       \
    /* Advertising. The unit ids are the networks' public test units until  */         \
    /* the real ones are read from configuration.                            */        \
    X(Process, std::string,       ADbanner,               "ca-app-pub-3940256099942544/6300978111") \
    X(Process, std::string,       ADinter,                "ca-app-pub-3940256099942544/1033173712") \
    X(Process, std::string,       ADrewad,                "ca-app-pub-3940256099942544/5224354917") \
    X(Process, std::string,       ADbannerYandex,         "demo-banner-yandex")        \
    X(Process, std::string,       ADinterYandex,          "demo-interstitial-yandex")  \
    X(Process, std::string,       ADrewadYandex,          "demo-rewarded-yandex")      \
    X(Process, int,               ADcounter,              0)
// clang-format on

namespace game {

struct VariblesGlobal {
#define VARIBLES_GLOBAL_DECLARE(scope, type, name, initial) static inline type name = initial;
    VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_DECLARE)
#undef VARIBLES_GLOBAL_DECLARE

    // Puts every field back to the value it has when the process starts. The game
    // itself never calls this (the record lives as long as the process); it lets
    // tests start from a fresh process without being one.
    static void ResetToInitial();

    // Puts the Run fields back to their initial values; the chapter bootstrap
    // calls it as each chapter starts. Process fields keep what they hold.
    static void ResetRun();

    // Binds every field under its own name, for dumping the record and for tools.
    static void Fields(engine::FieldBinder& f);
};

}  // namespace game
