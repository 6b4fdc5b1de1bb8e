#include "frame/game_config.h"

void GameConfig::ResetDefaults() {
    CPITESTING = false;
    USERIGGEDMESH = false;
    USERIGGEDMESHONROPE = false;
    USERIGGEDMESHONLAND = false;
    RANKEDPEOPLE = false;
    ZROTATION = false;
    SETPLAYERPOSITIONSIDESORIGIN = false;
    LIMITEDROPE = true;
    ITEMSHOP = true;
    DIAMONDBOOSTER = true;
    NEWBETTERFPS = false;
    MARCHFIREVERSION = false;
    MARCHFIRELEVEL = false;
    UNIFORMARMY = false;
    MOREINTERCALLS = true;
    LEVELENDPREDICTION = true;
    SHOWMULTIPLIEDAMOUNT = false;
    TIKTOKVERSION = false;
    FREQUENTBONUS = false;
    NEWLEVELORDER = false;
    GIANTMARCHFIREVERSION = true;
    INFINITEPEOPLEWITHOUTFOG = false;
    MULTIPLIERGAMEFEEL = false;
}
