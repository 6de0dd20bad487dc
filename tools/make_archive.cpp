// Makes the shipped food archive. Not built yet.
int main() { return 0; }
