#include "engine/core/log.h"

int main() {
    engine::Log::Info("ropeslide");
    return 0;
}
