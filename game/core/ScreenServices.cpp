/*
 * Hands out one shared table, built on the first call with its slots empty.
 */
#include "game/core/ScreenServices.h"

ScreenServices& ScreenServices::Get() {
    static ScreenServices services;
    return services;
}
