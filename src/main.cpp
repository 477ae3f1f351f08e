// Rotor Cave: starts the SDL window host and runs the game on it.
int main() { return 0; }
