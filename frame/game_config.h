#pragma once

#include <span>
#include <string_view>

enum class EffectorShape { RoundedCube = 0, Sphere = 1, Ring = 2, Gate = 3, Scroll = 4, Cube = 5 };

// Tag names, rope constants and the game's variant switches. The switches take
// their defaults at start; a few are rewritten by each level's game manager.
class GameConfig {
public:
    static constexpr const char* GROUPTAG = "Group";
    static constexpr const char* PERSONTAG = "Person";
    static constexpr const char* ROPEEND = "Player";
    static constexpr const char* COLLECTABLE = "Collectable";
    static constexpr const char* GOODEFFECTOR = "GoodEffector";
    static constexpr const char* BADEFFECTOR = "BadEffector";
    static constexpr const char* ROPETENSER = "RopeTenser";
    static constexpr const char* PEG = "Peg";

    static constexpr bool SEPERATEGROUPCOLLIDER = true;
    static constexpr EffectorShape EFFECTORSHAPE = EffectorShape::Sphere;
    static constexpr float ROPETHRESHOLDTENSION = 0.62f;
    static constexpr float ROPETHRESHOLDTENSIONBETTERFPS = 0.58f;
    // Declared for the solver before the tensioner rests; nothing applies it.
    static constexpr int SOLVERSUBSTEPSBEFORETENSERATREST = 6;
    static constexpr int SOLVERSUBSTEPSAFTERTESERATREST = 4;
    static constexpr int SOLVERSUBSTEPSAFTERTESERATRESTBETTERFPS = 2;

    static inline bool CPITESTING = false;
    static inline bool USERIGGEDMESH = false;
    static inline bool USERIGGEDMESHONROPE = false;
    static inline bool USERIGGEDMESHONLAND = false;
    static inline bool RANKEDPEOPLE = false;
    static inline bool ZROTATION = false;
    static inline bool SETPLAYERPOSITIONSIDESORIGIN = false;
    static inline bool LIMITEDROPE = true;
    static inline bool ITEMSHOP = true;
    static inline bool DIAMONDBOOSTER = true;
    static inline bool NEWBETTERFPS = false;
    static inline bool MARCHFIREVERSION = false;
    static inline bool MARCHFIRELEVEL = false;
    static inline bool UNIFORMARMY = false;
    static inline bool MOREINTERCALLS = true;
    static inline bool LEVELENDPREDICTION = true;
    static inline bool SHOWMULTIPLIEDAMOUNT = false;
    static inline bool TIKTOKVERSION = false;
    static inline bool FREQUENTBONUS = false;
    static inline bool NEWLEVELORDER = false;
    static inline bool GIANTMARCHFIREVERSION = true;
    static inline bool INFINITEPEOPLEWITHOUTFOG = false;
    static inline bool MULTIPLIERGAMEFEEL = false;

    // Back to the start-of-run values (a new run, or a test).
    static void ResetDefaults();

    // The switches by name, so a run can choose a variant from outside
    // (the command line, the level checker, a benchmark).
    struct Switch {
        const char* name;
        bool* value;
        bool defaultValue;
        bool perLevel;  // each level's game manager writes it again at the level's start
    };
    static std::span<const Switch> Switches();
    static const Switch* FindSwitch(std::string_view name);
    // False for a name that is not a switch.
    static bool SetSwitch(std::string_view name, bool value);
    // Reads "NAME", "NAME=on" or "NAME=off"; null for an unknown name or value.
    static const Switch* ParseSetting(std::string_view text, bool& value);
};
