#pragma once
// The one record of state that behaviours share across the whole process. Fields
// are plain statics, read and assigned directly by name: no accessors, no change
// notifications. Loading another scene does not touch them; the chapter bootstrap
// resets the per-run subset itself.
//
// Every field is written exactly once, in VARIBLES_GLOBAL_FIELDS below, as
// X(type, name, initial). The members, ResetToInitial() and Fields() are all
// generated from that list, so a field cannot be declared and then forgotten by
// the reset or by the dump.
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
#define VARIBLES_GLOBAL_FIELDS(X)                                              \
    /* Device, settings and language */                                        \
    X(std::string,       _Device,                "mobile")                     \
    X(float,             Sensitivity,            0.7f)                         \
    X(std::string,       SelectLanguage,         "")                           \
    X(bool,              _DEBUG,                 false)                        \
                                                                               \
    /* Mode and progress: survive scene changes */                             \
    X(int,               GameMode,               0)                            \
    X(std::string,       _GameMode,              "easy")                       \
    X(int,               GameModeNightmare,      0)                            \
    X(int,               GameModeHelloween,      0)                            \
    X(bool,              GameContinue,           false)                        \
    X(int,               Level,                  0)                            \
    X(int,               MainMenuLoadCols,       0)                            \
    X(std::string,       LoadScene,              "")                           \
    X(int,               BadEndNumber,           0)                            \
    X(int,               BadEndDog1,             0)                            \
    X(int,               game1_Final,            0)                            \
    X(int,               game2_Final,            0)                            \
    X(int,               Achievement1,           0)                            \
    X(int,               Achievement2,           0)                            \
    X(int,               Achievement3,           0)                            \
    X(int,               Achievement4,           0)                            \
    X(int,               Achievement5,           0)                            \
    X(int,               Achievement6,           0)                            \
    X(int,               Achievement7,           0)                            \
    X(int,               Achievement8,           0)                            \
    X(int,               AdmobNPA,               0)                            \
    X(engine::ObjectRef, _Canvas,                engine::ObjectRef())          \
                                                                               \
    /* Player state during a run */                                            \
    X(bool,              _PlayerDeath,           false)                        \
    X(int,               Death,                  0)                            \
    X(int,               _Lifes,                 99999)                        \
    X(int,               PlayerHide,             0)                            \
    X(int,               MaSee,                  0)                            \
    X(int,               PaSee,                  0)                            \
    X(int,               DogSee,                 0)                            \
    X(int,               SonSee,                 0)                            \
    X(float,             TimeGamePlay,           0.f)                          \
    X(bool,              PauseGame,              false)                        \
    X(bool,              _GamePause,             false)                        \
    X(int,               tCanvasBlood,           0)                            \
    X(int,               tCanvasUpDown,          0)                            \
    X(bool,              PositionUP,             false)                        \
    X(bool,              Moved,                  false)                        \
    X(int,               MeLand,                 0)                            \
    X(float,             SpeedKick,              350.f)                        \
    X(float,             _TimerTrap,             0.f)                          \
    X(int,               _TrapCols,              0)                            \
    X(int,               _SkipPromo,             0)                            \
    X(int,               ActionDropDown,         0)                            \
    X(std::string,       SelectObject,           "")                           \
    X(std::string,       SelectObjectOld,        "")                           \
    X(std::string,       _ItemInHand,            "")                           \
    X(std::string,       infoboxText,            "Test")                       \
    X(float,             EnergySpeed,            0.f)                          \
    X(int,               BankaEnergy,            0)                            \
    X(float,             BankaEnergyTime,        0.f)                          \
    X(int,               PumpkinEnergy,          0)                            \
                                                                               \
    /* Items, puzzles and chapter flags */                                     \
    X(int,               Ammo,                   0)                            \
    X(int,               Ammo2,                  0)                            \
    X(int,               Money,                  0)                            \
    X(int,               PartPistol,             0)                            \
    X(int,               colPitards,             0)                            \
    X(std::string,       CODEnumberGenerate,     "")                           \
    X(std::string,       CODEnumber,             "")                           \
    X(std::string,       CODEnumberGenerateOpen, "CLOSE")                      \
    X(std::string,       CODEnumberGenerate2,    "")                           \
    X(std::string,       CODEnumber2,            "")                           \
    X(std::string,       OldNameB,               "#")                          \
    X(int,               Wrench,                 0)                            \
    X(int,               Wrench2,                0)                            \
    X(int,               Wrench3,                0)                            \
    X(int,               Wrench4,                0)                            \
    X(int,               BlueZamok,              0)                            \
    X(int,               Camera01,               0)                            \
    X(int,               Camera02,               0)                            \
    X(int,               Camera05activate,       0)                            \
    X(int,               game1_OpenDoor,         0)                            \
    X(int,               game2_OpenDoor,         0)                            \
    X(int,               game2_PosGrandPA,       0)                            \
    X(engine::Vec3,      game2_meatCoor,         engine::Vec3(0.f))            \
    X(int,               carKoleso,              0)                            \
    X(int,               carBenzin,              0)                            \
    X(int,               carKluch,               0)                            \
    X(int,               game2_Gvozdi,           0)                            \
    X(int,               MeatTablet,             0)                            \
    X(int,               DogSleep,               0)                            \
    X(int,               NewYearColsPresent,     0)                            \
    X(int,               NewYearFireWorks,       0)                            \
    X(int,               NewYearFireWorksSetup,  0)                            \
                                                                               \
    /* Advertising. The unit ids are the networks' public test units until  */ \
    /* the real ones are read from configuration.                            */ \
    X(std::string,       ADbanner,               "ca-app-pub-3940256099942544/6300978111") \
    X(std::string,       ADinter,                "ca-app-pub-3940256099942544/1033173712") \
    X(std::string,       ADrewad,                "ca-app-pub-3940256099942544/5224354917") \
    X(std::string,       ADbannerYandex,         "demo-banner-yandex")         \
    X(std::string,       ADinterYandex,          "demo-interstitial-yandex")   \
    X(std::string,       ADrewadYandex,          "demo-rewarded-yandex")       \
    X(int,               ADcounter,              0)
// clang-format on

namespace game {

struct VariblesGlobal {
#define VARIBLES_GLOBAL_DECLARE(type, name, initial) static inline type name = initial;
    VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_DECLARE)
#undef VARIBLES_GLOBAL_DECLARE

    // Puts every field back to the value it has when the process starts. The game
    // itself never calls this (the record lives as long as the process); it lets
    // tests start from a fresh process without being one.
    static void ResetToInitial();

    // Binds every field under its own name, for dumping the record and for tools.
    static void Fields(engine::FieldBinder& f);
};

}  // namespace game
