#include "screens/intro_menu.h"

void ShowIntro() {
}

void MainMenu() {
}
