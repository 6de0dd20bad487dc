// Builds the real platform and runs the program. Not built yet.
int main() { return 0; }
