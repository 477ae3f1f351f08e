#include "screens/level_select.h"

bool SelectLevel() {
    return false;
}
